# The makeup: the girl's default face, the eight styles of each cosmetic as face overlays (drawn through
# girl.MAKEUP), their catalogue pictures, and the tools of the tool bar.
import math

import girl as G
import paint as P

g = G.MAKEUP
WHITE = (1.0, 1.0, 1.0)

# ---- the eight styles of each cosmetic -------------------------------------------------------------
# The styles the scene shows before any is chosen: her own brows, eyes and lashes.
DEFAULT_EYEBROW, DEFAULT_EYEBALL, DEFAULT_MASCARA = 4, 2, 1
EYEBROWS = [
    G.Brow("#6e3b22", 11, 20, 0.35, 1.0, 0, 0, False),
    G.Brow("#2b1a14", 6, 30, 0.3, 1.0, 4, 0, False),
    G.Brow("#4a2a1a", 17, 6, 0.6, 1.05, -2, 0, False),
    G.HER_BROW,
    G.Brow("#c9975a", 13, 18, 0.45, 1.0, 0, 0, True),
    G.Brow("#3b2216", 9, 34, 0.25, 0.95, 6, 1.0, False),
    G.Brow("#7b5e57", 15, 26, 0.75, 0.9, 0, -0.4, False),
    G.Brow("#e0559a", 11, 24, 0.35, 1.0, 2, 0, True),
]
EYESHADOWS = [  # lid, crease, spread, shimmer
    ("#ff8fc0", "#ffc2de", 1.0, False), ("#9b59d0", "#d7b4ff", 1.0, False),
    ("#4f8ff0", "#a8d4ff", 1.0, False), ("#47b86b", "#b7f0a8", 0.95, False),
    ("#e6b43c", "#fff0a8", 1.0, True), ("#4d4852", "#a79fb0", 1.2, False),
    ("#ff7a59", "#ffc2a0", 1.0, False), ("#28b9c9", "#c77dff", 1.1, True),
]
EYEBALLS = [  # iris colour, pupil
    ("#4f8ff0", "round"), (G.HER_IRIS, "round"), ("#3fae6a", "round"), ("#9b59d0", "round"),
    ("#8d99ae", "round"), ("#e09a2c", "round"), ("#ff6fa8", "heart"), ("#2fc6d6", "star"),
]
MASCARAS = [
    G.HER_LASHES, G.Lashes(6, 28, 0.6, 3.0, "#1d1214", 0, 5, 6),
    G.Lashes(9, 22, 0.5, 4.4, "#120a0c", 0, 7, 8), G.Lashes(6, 22, 1.6, 3.2, "#2a1a1a", 0, 5, 6),
    G.Lashes(5, 18, 0.4, 3.2, "#120a0c", 0, 9, 26), G.Lashes(6, 20, 0.5, 3.0, "#2a1a1a", 5, 5, 8),
    G.Lashes(7, 24, 0.6, 3.4, "#2f55d0", 3, 6, 10), G.Lashes(7, 26, 0.8, 3.4, "#8a3fc0", 3, 6, 10),
]
BLUSHES = [  # colour, alpha, rx, ry, shape
    ("#ff7fa8", 0.55, 54, 34, "round"), ("#ff8a65", 0.55, 56, 32, "round"),
    ("#ffb08a", 0.6, 60, 38, "round"), ("#e0557f", 0.55, 66, 26, "swept"),
    ("#ff6f9f", 0.8, 50, 30, "hearts"), ("#ffa07a", 0.45, 56, 34, "freckles"),
    ("#c58bff", 0.55, 56, 34, "round"), ("#ff9ec4", 0.6, 56, 34, "glow"),
]
LIPS = [  # colour, gloss, width, fullness, ombre centre
    ("#e0263e", 0.5, 1.0, 1.0, None), ("#ff6fa8", 0.6, 1.0, 1.0, None),
    ("#ff7a59", 0.55, 1.0, 1.0, None), ("#9c2352", 0.4, 1.0, 1.05, None),
    ("#d98c7a", 0.35, 1.0, 1.0, None), ("#8a3fc0", 0.5, 1.0, 1.0, None),
    ("#ff9f8a", 1.0, 1.02, 1.1, None), ("#c2185b", 0.6, 1.0, 1.05, "#ffb3c8"),
]
EARRINGS = ["hoops", "pearls", "hearts", "stars", "chandelier", "flowers", "moons", "diamonds"]
GOLD = P.rgb("#ffc94d")
EARRING_SCALE = 1.4         # on the face
CARD_EARRING_SCALE = 0.62   # a pair side by side in a 76-point card
SILVER = P.rgb("#dfe6ef")


def draw_eyebrow_style(ctx, girl, n):
    """The scene shows a style over her own brows: every other style carries skin over them."""
    if n != DEFAULT_EYEBROW:
        G.cover_her_brows(ctx, girl)
    G.draw_brow_style(ctx, girl, EYEBROWS[n - 1])


def draw_eyeshadow_style(ctx, girl, n):
    lid, crease, spread, shim = EYESHADOWS[n - 1]
    G.draw_eyeshadow(ctx, girl, (P.rgb(lid), P.rgb(crease)), spread, shim)


def draw_eyeball_style(ctx, girl, n):
    c, pupil = EYEBALLS[n - 1]
    G.draw_irises(ctx, girl, P.rgb(c), pupil)


def draw_mascara_style(ctx, girl, n):
    """The scene shows a style over her own lashes: every other style coats them in its colour."""
    lashes = MASCARAS[n - 1]
    if n != DEFAULT_MASCARA:
        G.coat_her_lashes(ctx, girl, P.rgb(lashes.color))
    G.draw_lash_style(ctx, girl, lashes)


def draw_blush_style(ctx, girl, n):
    c, a, rx, ry, shape = BLUSHES[n - 1]
    G.draw_cheeks(ctx, girl, P.rgb(c), a, rx, ry, shape)


def draw_lips_style(ctx, girl, n):
    c, gl, w, full, ombre = LIPS[n - 1]
    G.draw_lips(ctx, girl, P.rgb(c), gl, w, full, P.rgb(ombre) if ombre else None)


def earring(ctx, kind, x, y, s=1.0):
    """One earring hanging from the lobe point (x, y), in canonical points."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    if kind == "hoops":
        P.circle(ctx, 0, -26, 26)
        P.stroke(ctx, P.darker(GOLD, 0.45), 9)
        P.circle(ctx, 0, -26, 26)
        P.stroke(ctx, GOLD, 5)
    elif kind == "pearls":
        P.circle(ctx, 0, -7, 13)
        P.glossy(ctx, P.rgb("#f4ecfb"), (0, -7, 13), 2.4, P.rgb("#9c8ab5"))
    elif kind == "hearts":
        ctx.move_to(0, 0)
        ctx.line_to(0, -14)
        P.stroke(ctx, GOLD, 3)
        P.heart(ctx, 0, -28, 15)
        P.glossy(ctx, P.rgb("#ff4f9c"), (0, -28, 15), 2.4, P.rgb("#9b2a6a"))
    elif kind == "stars":
        P.star(ctx, 0, -8, 15, 6.5)
        P.glossy(ctx, GOLD, (0, -8, 15), 2.4, P.rgb("#b07a1a"))
    elif kind == "chandelier":
        ctx.move_to(0, 0)
        ctx.line_to(0, -12)
        P.stroke(ctx, GOLD, 3)
        ctx.move_to(-16, -14)
        ctx.line_to(16, -14)
        ctx.line_to(0, -50)
        ctx.close_path()
        P.stroke(ctx, GOLD, 3)
        for dx, dy in ((-16, -22), (0, -60), (16, -22), (0, -30)):
            ctx.move_to(dx, dy + 6)
            ctx.line_to(dx, dy - 2)
            P.ellipse(ctx, dx, dy - 6, 5, 8)
            P.glossy(ctx, P.rgb("#b25cff"), (dx, dy - 6, 8), 1.6, P.rgb("#5a2a90"))
    elif kind == "flowers":
        P.flower(ctx, 0, -8, 15)
        P.glossy(ctx, P.rgb("#ff9ec4"), (0, -8, 15), 2, P.rgb("#c2185b"))
        P.circle(ctx, 0, -8, 5)
        P.fill(ctx, GOLD)
    elif kind == "moons":
        ctx.move_to(0, 0)
        ctx.line_to(0, -10)
        P.stroke(ctx, SILVER, 3)
        ctx.new_sub_path()
        ctx.arc(0, -28, 16, math.pi * 0.35, math.pi * 1.65)
        ctx.arc_negative(6, -28, 12, math.pi * 1.55, math.pi * 0.45)
        ctx.close_path()
        P.glossy(ctx, SILVER, (0, -28, 16), 2.4, P.rgb("#6a7890"))
    else:
        ctx.move_to(0, 0)
        ctx.line_to(0, -12)
        P.stroke(ctx, SILVER, 3)
        ctx.move_to(0, -12)
        ctx.line_to(13, -28)
        ctx.line_to(0, -52)
        ctx.line_to(-13, -28)
        ctx.close_path()
        P.glossy(ctx, P.rgb("#5fc8ff"), (0, -30, 20), 2.4, P.rgb("#2a6aa0"))
        P.sparkle(ctx, 4, -26, 7)
    ctx.restore()


def draw_earring_style(ctx, girl, n):
    with girl.frame(ctx):
        for x, y, s in G.EARS:
            earring(ctx, EARRINGS[n - 1], x + s * 2, y - 40, EARRING_SCALE)


STYLE_DRAW = {
    "Eyebrow": draw_eyebrow_style, "Eyeshadow": draw_eyeshadow_style, "Eyeball": draw_eyeball_style,
    "Maskara": draw_mascara_style, "Blush": draw_blush_style, "Lips": draw_lips_style,
    "Earring": draw_earring_style,
}


def overlay(kind):
    def draw(ctx, n):
        STYLE_DRAW[kind](ctx, g, n)
    draw.__name__ = "overlay_" + kind
    return draw


# ---- the default face ---------------------------------------------------------------------------

def char(ctx, n=None):
    G.draw_back_hair(ctx, g)
    G.draw_shoulders(ctx, g, P.rgb("#f7a8c4"))
    G.draw_head(ctx, g)


def default_hair(ctx, n=None):
    G.draw_bangs(ctx, g)


def white_eyes(ctx, n=None):
    G.draw_eye_whites(ctx, g)


def default_lips(ctx, n=None):
    G.draw_her_lips(ctx, g)


# ---- catalogue pictures -------------------------------------------------------------------------
CARD_W, CARD_H = 76, 100


def _card(ctx, w=CARD_W, h=CARD_H, color=P.rgb("#ffb3d1")):
    P.rrect(ctx, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, 16)
    ctx.set_source(P.vgrad(h / 2, -h / 2, [(0, P.rgb("#ffffff")), (1, P.rgb("#fff0f6"))]))
    ctx.fill_preserve()
    P.stroke(ctx, color, 3.5)


def _zoom(x, y, k, at=(0.0, 0.0)):
    """A girl whose canonical point (x, y) lands on `at` at k times size: close-ups for the cards."""
    return G.Girl((at[0] - k * (x - G.CENTRE[0]), at[1] - k * (y - G.CENTRE[1])), k)


def _clip_card(ctx, w=CARD_W, h=CARD_H):
    P.rrect(ctx, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8, 14)
    ctx.clip()


def _label(ctx, n, w=CARD_W, h=CARD_H, color=P.rgb("#ff6fa8")):
    P.circle(ctx, w / 2 - 14, h / 2 - 14, 10)
    P.fill(ctx, color)
    P.text(ctx, str(n), w / 2 - 14, h / 2 - 20, 14, WHITE)


def _eye_closeup(ctx, girl, n, irises=None):
    G.draw_face(ctx, girl, nose=False)
    G.draw_eye_whites(ctx, girl)
    if irises:
        irises(ctx, girl, n)
    else:
        G.draw_her_irises(ctx, girl)


def side_eyeball(ctx, n):
    _card(ctx)
    ctx.save()
    _clip_card(ctx)
    girl = _zoom(282, 490, 0.62, (4, -6))
    _eye_closeup(ctx, girl, n, draw_eyeball_style)
    G.draw_eyeliner(ctx, girl, width=4, wing=6)
    ctx.restore()
    _label(ctx, n)


def side_eyebrow(ctx, n):
    """Shown at 0.6 scale: drawn large and bold so that it still reads at 75 x 100 points."""
    w, h = 126, 166
    _card(ctx, w, h, P.rgb("#d9b48a"))
    ctx.save()
    _clip_card(ctx, w, h)
    girl = _zoom(290, 540, 0.9, (0, -10))
    G.draw_face(ctx, girl, nose=False)
    G.draw_eye_whites(ctx, girl)
    G.draw_her_irises(ctx, girl)
    G.draw_eyeliner(ctx, girl, width=4)
    draw_eyebrow_style(ctx, girl, n)
    ctx.restore()
    _label(ctx, n, w, h, P.rgb("#b98a5a"))


def side_eyeshadow(ctx, n):
    _card(ctx, color=P.rgb("#c9a6ff"))
    lid, crease, _s, shim = EYESHADOWS[n - 1]
    ctx.save()
    _clip_card(ctx)
    girl = _zoom(282, 500, 0.45, (0, -30))
    G.draw_face(ctx, girl, nose=False)
    draw_eyeshadow_style(ctx, girl, n)
    G.draw_eye_whites(ctx, girl)
    G.draw_her_irises(ctx, girl)
    G.draw_eyeliner(ctx, girl, width=4)
    ctx.restore()
    # the pan of powder above the eye
    P.circle(ctx, -8, 24, 17)
    ctx.set_source(P.rgrad(-12, 30, 22, [(0, P.lighter(P.rgb(lid), 0.4)), (0.7, P.rgb(lid)),
                                         (1, P.darker(P.rgb(lid), 0.2))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#b8a0c8"), 3)
    if shim:
        for dx, dy in ((-14, 28), (-2, 18), (2, 32)):
            P.sparkle(ctx, dx, dy, 5)
    _label(ctx, n, color=P.rgb("#a77bf3"))


def side_mascara(ctx, n):
    _card(ctx, color=P.rgb("#9aa3b5"))
    ctx.save()
    _clip_card(ctx)
    girl = _zoom(300, 500, 0.55, (0, -8))
    _eye_closeup(ctx, girl, n)
    draw_mascara_style(ctx, girl, n)
    ctx.restore()
    _label(ctx, n, color=P.rgb("#5a6072"))


def side_blush(ctx, n):
    _card(ctx, color=P.rgb("#ff9e9e"))
    ctx.save()
    _clip_card(ctx)
    girl = _zoom(300, 420, 0.5, (-2, 0))
    G.draw_face(ctx, girl)
    G.draw_eye_whites(ctx, girl)
    G.draw_her_irises(ctx, girl)
    G.draw_eyeliner(ctx, girl, width=4)
    draw_blush_style(ctx, girl, n)
    ctx.restore()
    _label(ctx, n, color=P.rgb("#ff6f6f"))


def side_lips(ctx, n):
    _card(ctx, 80, CARD_H, P.rgb("#ff8fa8"))
    ctx.save()
    _clip_card(ctx, 80, CARD_H)
    girl = _zoom(397, 316, 0.52, (0, -4))
    G.draw_face(ctx, girl)
    draw_lips_style(ctx, girl, n)
    ctx.restore()
    c = P.rgb(LIPS[n - 1][0])
    P.rrect(ctx, -30, 22, 14, 20, 3)
    P.glossy(ctx, c, (-23, 32, 10), 1.6)
    _label(ctx, n, 80, CARD_H, P.rgb("#ff4f7f"))


def side_earring(ctx, n):
    _card(ctx, color=P.rgb("#ffd36b"))
    P.ellipse(ctx, 0, -30, 28, 8)
    P.fill(ctx, P.rgb("#f3d8e8"))
    for dx in (-19, 19):
        earring(ctx, EARRINGS[n - 1], dx, 30, CARD_EARRING_SCALE)
    _label(ctx, n, color=P.rgb("#e0a020"))


# ---- the tools ----------------------------------------------------------------------------------

def _stick(ctx, a, b, width, color, line=2.6):
    ctx.move_to(*a)
    ctx.line_to(*b)
    P.stroke(ctx, P.OUTLINE, width + line * 2)
    ctx.move_to(*a)
    ctx.line_to(*b)
    ctx.set_source(P.lgrad(a[0], a[1], b[0], b[1], [(0, P.lighter(color, 0.25)), (1, color)]))
    ctx.set_line_width(width)
    ctx.stroke()


def eyebrow_tool(ctx, n=None):
    """A brow pencil; its point is where the stamps go, 10 points below the picture's centre."""
    tip, end = (0, -10), (46, 80)
    ang = math.atan2(end[1] - tip[1], end[0] - tip[0])
    cx, cy = math.cos(ang), math.sin(ang)
    ctx.move_to(tip[0], tip[1])
    ctx.line_to(tip[0] + 26 * cx - 8 * cy, tip[1] + 26 * cy + 8 * cx)
    ctx.line_to(tip[0] + 26 * cx + 8 * cy, tip[1] + 26 * cy - 8 * cx)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#f3d2a8"), (tip[0] + 14 * cx, tip[1] + 14 * cy, 14), 2.4)
    ctx.move_to(tip[0], tip[1])
    ctx.line_to(tip[0] + 9 * cx - 3 * cy, tip[1] + 9 * cy + 3 * cx)
    ctx.line_to(tip[0] + 9 * cx + 3 * cy, tip[1] + 9 * cy - 3 * cx)
    ctx.close_path()
    P.fill(ctx, P.rgb("#4a2a1a"))
    _stick(ctx, (tip[0] + 26 * cx, tip[1] + 26 * cy), end, 16, P.rgb("#8a4a2c"))
    _stick(ctx, (end[0] - 10 * cx, end[1] - 10 * cy), end, 16, P.rgb("#ffc94d"))


def eyeshadow_box(ctx, n=None):
    P.rrect(ctx, -58, -40, 116, 56, 12)
    P.glossy(ctx, P.rgb("#2e2438"), (0, -12, 60), 3)
    for i, (lid, _c, _s, _sh) in enumerate(EYESHADOWS[:6]):
        x, y = -38 + (i % 3) * 38, -2 - (i // 3) * 24
        P.circle(ctx, x, y, 10.5)
        P.glossy(ctx, P.rgb(lid), (x, y, 10.5), 1.6, P.rgb("#120a14"))
    # the open lid with its mirror
    ctx.move_to(-58, 16)
    ctx.line_to(58, 16)
    ctx.line_to(52, 46)
    ctx.line_to(-52, 46)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#3a2e46"), (0, 30, 60), 3)
    ctx.move_to(-48, 20)
    ctx.line_to(48, 20)
    ctx.line_to(44, 41)
    ctx.line_to(-44, 41)
    ctx.close_path()
    ctx.set_source(P.lgrad(-40, 40, 40, 20, [(0, P.rgb("#eaf4ff")), (0.5, P.rgb("#ffffff")), (1, P.rgb("#cfe2ff"))]))
    ctx.fill()


def eyeshadow_tool(ctx, n=None):
    """A sponge applicator whose tip is 75 right of and 15 above the picture's centre."""
    tip = (75, 15)
    _stick(ctx, (-60, -18), (tip[0] - 20, tip[1] - 4), 7, P.rgb("#ff7eb3"))
    P.ellipse(ctx, tip[0] - 6, tip[1] - 1, 15, 9, 0.2)
    P.glossy(ctx, P.rgb("#2e2438"), (tip[0] - 6, tip[1], 14), 2.4)
    P.ellipse(ctx, tip[0] - 2, tip[1] + 1, 7, 5, 0.2)
    P.fill(ctx, P.rgb("#ff8fc0"), 0.9)


def _mascara_tube(ctx):
    P.rrect(ctx, -14, -58, 28, 76, 12)
    P.glossy(ctx, P.rgb("#ff6fa8"), (0, -20, 30), 3)
    P.rrect(ctx, -10, -48, 20, 44, 6)
    P.fill(ctx, WHITE, 0.35)
    P.rrect(ctx, -11, 18, 22, 42, 8)
    P.glossy(ctx, P.rgb("#2e2438"), (0, 40, 24), 3)
    P.text(ctx, "M", 0, -30, 16, WHITE)


def mascara_tube(ctx, n=None):
    _mascara_tube(ctx)


def mascara_wand(ctx, n=None):
    """The wand whose brush lies 50 right of and 50 above the picture's centre."""
    tip = (50, 50)
    _stick(ctx, (-52, -52), (-20, -20), 18, P.rgb("#2e2438"))
    _stick(ctx, (-20, -20), (tip[0] - 14, tip[1] - 14), 4, P.rgb("#c4cbd8"), 1.4)
    ctx.save()
    ctx.translate(*tip)
    ctx.rotate(math.pi / 4)
    P.rrect(ctx, -16, -7, 30, 14, 7)
    P.fill(ctx, P.rgb("#120a0c"))
    for i in range(8):
        ctx.move_to(-14 + 4 * i, -9)
        ctx.line_to(-14 + 4 * i, 9)
    P.stroke(ctx, P.rgb("#120a0c"), 1.8)
    ctx.restore()


def lipstick(ctx, n=None):
    """The bullet's tip lies 18 above the centre, close to where the stamps go."""
    color = P.rgb("#ff3f7f")
    P.rrect(ctx, -18, -82, 36, 50, 6)
    P.glossy(ctx, P.rgb("#ffc94d"), (0, -57, 30), 3, P.rgb("#9a6a10"))
    P.rrect(ctx, -14, -34, 28, 18, 3)
    P.glossy(ctx, P.rgb("#ffe08a"), (0, -25, 16), 2.6, P.rgb("#9a6a10"))
    ctx.move_to(-12, -16)
    ctx.line_to(-12, 4)
    ctx.line_to(12, 20)
    ctx.line_to(12, -16)
    ctx.close_path()
    P.glossy(ctx, color, (0, 0, 18), 2.6)
    P.shine(ctx, -5, 0, 3, 10, 0, 0.7)


def blusher_box(ctx, n=None):
    P.ellipse(ctx, 0, 26, 46, 24)
    P.glossy(ctx, P.rgb("#ffd1e6"), (0, 26, 46), 3)
    P.ellipse(ctx, 0, 26, 36, 17)
    ctx.set_source(P.lgrad(-30, 40, 30, 12, [(0, P.rgb("#f6fbff")), (1, P.rgb("#cfe2ff"))]))
    ctx.fill()
    P.ellipse(ctx, 0, -12, 48, 26)
    P.glossy(ctx, P.rgb("#ff9ec4"), (0, -12, 48), 3)
    P.ellipse(ctx, 0, -10, 36, 17)
    P.glossy(ctx, P.rgb("#ff6f91"), (0, -10, 36), 2, P.rgb("#c2185b"))
    P.heart(ctx, 0, -10, 9)
    P.fill(ctx, WHITE, 0.5)


def blusher_tool(ctx, n=None):
    """A fluffy brush whose bristle tip lies 50 right of the centre."""
    _stick(ctx, (-62, -10), (0, -2), 12, P.rgb("#a77bf3"))
    P.rrect(ctx, -4, -10, 16, 18, 3)
    P.glossy(ctx, P.rgb("#ffc94d"), (4, -1, 10), 2.4, P.rgb("#9a6a10"))
    P.smooth_path(ctx, [(12, -10), (30, -20), (52, -12), (60, 0), (52, 12), (30, 18), (12, 8)])
    P.glossy(ctx, P.rgb("#f6d2b8"), (36, 0, 26), 2.6)
    P.smooth_path(ctx, [(40, -12), (55, -8), (60, 0), (55, 8), (40, 10), (44, 0)])
    P.fill(ctx, P.rgb("#ff7fa8"), 0.8)


def lens_case(ctx, n=None):
    ctx.move_to(-20, 0)
    ctx.line_to(20, 0)
    P.stroke(ctx, P.rgb("#3fb6f0"), 14)
    for x, c, label in ((-30, P.rgb("#3fb6f0"), "L"), (30, P.rgb("#ff6fa8"), "R")):
        P.circle(ctx, x, 0, 28)
        P.glossy(ctx, c, (x, 0, 28), 3)
        P.circle(ctx, x, 0, 18)
        P.fill(ctx, WHITE, 0.85)
        P.circle(ctx, x, 0, 11)
        P.glossy(ctx, P.rgb("#7ab8ff"), (x, 0, 11), 1.6)
        P.text(ctx, label, x, 16, 10, P.darker(c, 0.4))


def earring_box(ctx, n=None):
    P.rrect(ctx, -44, -40, 88, 52, 12)
    P.glossy(ctx, P.rgb("#b25cff"), (0, -14, 50), 3)
    ctx.move_to(-44, 8)
    ctx.curve_to(-40, 52, 40, 52, 44, 8)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#c98bff"), (0, 28, 46), 3)
    P.rrect(ctx, -34, -30, 68, 34, 8)
    P.fill(ctx, P.rgb("#fff0f6"))
    for dx in (-14, 14):
        earring(ctx, "hearts", dx, 0, 0.6)
    P.circle(ctx, 0, -40, 6)
    P.glossy(ctx, GOLD, (0, -40, 6), 1.6)
