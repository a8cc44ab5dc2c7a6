# The guide's pictures: the pointing hand that shows a child the next step, and the closed eyes that make
# the girl blink on the title, in the makeup and in the dress-up, drawn with the girl's own model.
import math

import art_makeup as M
import girl as G
import paint as P

WHITE = (1, 1, 1)
GLOVE = P.rgb("#fff7fb")
GLOVE_SHADE = P.rgb("#ffd3e6")
CUFF = P.rgb("#ff7eb3")

# Where the tip of the pointing finger lies from the hand picture's centre, in points (y up). The game
# anchors the hand there, so the fingertip is the spot it shows; it must agree with kHandTip in Guide.cpp.
HAND_TIP = (-58.0, 84.0)
HAND_TILT = math.radians(28)   # the hand leans so the finger points up and to the left


def _finger(ctx, x, y, w, h):
    P.rrect(ctx, x - w / 2, y, w, h, w / 2)


def hand(ctx, n=None):
    """A cartoon glove pointing its index finger, with a pink cuff: big, round and outlined like every
    control, so a child sees at once where it points."""
    ctx.save()
    # The fingertip is HAND_TIP: the hand is drawn with its tip at (0, 104) before the tilt and the shift.
    tip = (0.0, 104.0)
    c, s = math.cos(HAND_TILT), math.sin(HAND_TILT)
    rx, ry = tip[0] * c - tip[1] * s, tip[0] * s + tip[1] * c
    ctx.translate(HAND_TIP[0] - rx, HAND_TIP[1] - ry)
    ctx.rotate(HAND_TILT)
    lw = 4.0
    # the folded fingers, then the palm, the thumb and the pointing finger over them
    for dx, top in ((22, 34), (40, 26), (56, 16)):
        _finger(ctx, dx, -6, 22, top)
        P.glossy(ctx, GLOVE, (dx, top / 2, 16), lw)
    P.rrect(ctx, -26, -58, 92, 74, 30)
    ctx.set_source(P.vgrad(16, -58, [(0, GLOVE), (1, GLOVE_SHADE)]))
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, lw)
    P.ellipse(ctx, -30, -20, 15, 28, -0.6)
    ctx.set_source(P.vgrad(8, -48, [(0, GLOVE), (1, GLOVE_SHADE)]))
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, lw)
    _finger(ctx, 0, -6, 32, tip[1] + 6)
    ctx.set_source(P.lgrad(-16, 0, 16, 0, [(0, GLOVE), (1, GLOVE_SHADE)]))
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, lw)
    P.shine(ctx, -7, 76, 5, 14, 0.0, 0.8)
    # the cuff
    P.rrect(ctx, -30, -86, 100, 32, 14)
    P.glossy(ctx, CUFF, (20, -70, 50), lw)
    ctx.restore()


def _largest_mascara():
    """The lashes of the longest mascara style, so the lids cover every style the makeup can paint."""
    cnt, ln, curl, w, _c, lower, liner, wing = max(M.MASCARAS, key=lambda m: (m[1], m[7], m[3]))
    return dict(count=cnt, length=ln, curl=curl, width=w, lower=lower, liner=liner, wing=wing)


def closed_eyes_home(ctx, n=None):
    G.draw_closed_eyes(ctx, G.HOME)   # over her own lashes, as the title shows them


def closed_eyes_makeup(ctx, n=None):
    G.draw_closed_eyes(ctx, G.MAKEUP, lashes=_largest_mascara())


def closed_eyes_dress(ctx, n=None):
    G.draw_closed_eyes(ctx, G.DRESS, lashes=_largest_mascara())
