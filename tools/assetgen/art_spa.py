# The spa: the girl's face layers, dirt and masks, blemishes, water drops, and the eleven tools with
# their in-hand pictures. Face layers draw through girl.SPA, so they sit where the scene puts them.
import math
import random

import girl as G
import paint as P
import particles

g = G.SPA
MASK_GREEN = P.rgb("#9ed87a")
MASK_PINK = P.rgb("#f7a6c9")
WHITE = (1.0, 1.0, 1.0)

# Where the scene holds a tool's picture while a finger drags it, from the finger, in points, and where the
# tool works (its tip), from the finger too: the in-hand pictures are drawn to fit.
TOOL1_HELD = (55, 60)
TOOL1_TIP = (80, 110)
SHOWER_HELD = (55, -450)
SHOWER_WATER = (-60, 130)        # where the water jet starts
STEAMER_HELD = (0, 80)
STEAM_IN_STEAMER = (100, 200)    # the steam's emitter, in the in-hand picture's pixels from its bottom-left
TWEEZERS_HELD = (-70, 20)
TWEEZERS_TIP = (-150, 50)
PIMPLE_TOOL_HELD = (-50, 20)
PIMPLE_TOOL_TIP = (-140, 50)
SPRAY_IN_SPRAYER = (-114, 173)   # the mist's centre, in the sprayer's pixels from its bottom-left
PUMPKIN_ON_EYE_SCALE = 1.5       # a pumpkin piece laid on an eye


def char(ctx, n=None):
    G.draw_back_hair(ctx, g)
    G.draw_shoulders(ctx, g, P.rgb("#ffffff"))
    G.draw_bathrobe(ctx, g)
    G.draw_head(ctx, g)


def white_eyes(ctx, n=None):
    G.draw_eye_whites(ctx, g)


def eyeballs(ctx, n=None):
    G.draw_her_irises(ctx, g)


def eyeliner(ctx, n=None):
    G.draw_her_lashes(ctx, g)


def brows(ctx, n=None):
    G.draw_her_brows(ctx, g)


def lips(ctx, n=None):
    G.draw_her_lips(ctx, g)


def closed_eyes(ctx, n=None):
    G.draw_closed_eyes(ctx, g)


def head_towel(ctx, n=None):
    G.draw_head_towel(ctx, g)


def _face_clip(ctx):
    with g.frame(ctx):
        G.face_path(ctx)
    ctx.clip()


def dirty_face(ctx, n=None):
    ctx.save()
    _face_clip(ctx)
    rnd = random.Random(17)
    for _ in range(26):
        x, y = rnd.uniform(190, 610), rnd.uniform(230, 690)
        if any(abs(x - ex) < 70 and abs(y - ey) < 48 for ex, ey, _s in G.EYES):
            continue
        r = rnd.uniform(18, 46)
        P.ellipse(ctx, x, y, r, r * rnd.uniform(0.5, 0.9), rnd.uniform(0, 3))
        ctx.set_source(P.rgrad(x, y, r, [(0, P.rgb("#8a6a4f") + (0.55,)), (1, P.rgb("#8a6a4f") + (0.0,))]))
        ctx.fill()
    for _ in range(60):
        x, y = rnd.uniform(190, 610), rnd.uniform(230, 690)
        P.circle(ctx, x, y, rnd.uniform(1.5, 4))
        P.fill(ctx, P.rgb("#6b4e3a"), 0.55)
    ctx.restore()


def _mask_shape(ctx):
    """The face with holes for the eyes and mouth, as a real sheet mask has."""
    with g.frame(ctx):
        G.face_path(ctx, G.MASK_INSET)
        for ex, ey, s in G.EYES:
            G.eye_path(ctx, ex, ey, s, 1.25)
        G.lips_path(ctx, 1.2, 1.3)
        P.circle(ctx, G.NOSE[0], G.NOSE[1] - 8, 14)
    ctx.set_fill_rule(1)


def _mask(ctx, color, seed, bubbles):
    _mask_shape(ctx)
    ctx.set_source(P.rgrad(360, 560, 330, [(0, P.lighter(color, 0.3)), (0.7, color), (1, P.darker(color, 0.12))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.darker(color, 0.3), 3)
    ctx.save()
    _mask_shape(ctx)
    ctx.clip()
    rnd = random.Random(seed)
    for _ in range(90):
        x, y, r = rnd.uniform(180, 620), rnd.uniform(220, 710), rnd.uniform(3, 9)
        P.circle(ctx, x, y, r)
        if bubbles:
            P.stroke(ctx, WHITE, 2, 0.75)
            P.shine(ctx, x - r / 3, y + r / 3, r / 3, r / 5, -0.5, 0.9)
        else:
            P.fill(ctx, P.darker(color, 0.15), 0.45)
    ctx.restore()
    ctx.set_fill_rule(0)


def mask1(ctx, n=None):
    _mask(ctx, MASK_GREEN, 41, False)


def mask2(ctx, n=None):
    _mask(ctx, MASK_PINK, 43, True)


# ---- small blemishes and drops (local pictures) --------------------------------------------------

def pimple(ctx, n=None):
    P.soft_dot(ctx, 0, 0, 15, P.rgb("#ff6b6b"), 0.55)
    P.circle(ctx, 0, 0, 7.5)
    P.glossy(ctx, P.rgb("#f05a5a"), (0, 0, 7.5), 1.4, P.rgb("#b23a3a"))
    P.circle(ctx, -2, 2, 3)
    P.fill(ctx, P.rgb("#fff2c8"), 0.9)


HAIR_ROOT_W, HAIR_TIP_W = 1.7, 0.2    # a stray hair thins from its root to its tip
STRAY_HAIR = P.rgb("#6b3a22")          # the brows' brown, not black


def _tapered_hair(ctx, pts, root_w=HAIR_ROOT_W, tip_w=HAIR_TIP_W, color=STRAY_HAIR):
    """A hair along the Bezier `pts` (root first), filled as a sliver that narrows to its tip."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = pts
    left, right = [], []
    steps = 16
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        x = u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3
        y = u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3
        dx = 3 * u * u * (x1 - x0) + 6 * u * t * (x2 - x1) + 3 * t * t * (x3 - x2)
        dy = 3 * u * u * (y1 - y0) + 6 * u * t * (y2 - y1) + 3 * t * t * (y3 - y2)
        n = math.hypot(dx, dy) or 1.0
        w = (root_w + (tip_w - root_w) * t) / 2
        left.append((x - dy / n * w, y + dx / n * w))
        right.append((x + dy / n * w, y - dx / n * w))
    ctx.move_to(*left[0])
    for p in left[1:] + list(reversed(right)):
        ctx.line_to(*p)
    ctx.close_path()
    P.fill(ctx, color, 0.95)


def stray_hair(ctx, n=None):
    _tapered_hair(ctx, [(-2, -15), (-1, -5), (1, 5), (4, 15)])


def stray_hairs(ctx, n=None):
    for dx, lean in ((-5, 3), (4, 5)):    # two hairs leaning the same way, as hairs grow
        _tapered_hair(ctx, [(dx, -15), (dx, -5), (dx + lean * 0.4, 5), (dx + lean, 15)])


def drop(ctx, n=None):
    ctx.move_to(0, 13)
    ctx.curve_to(3, 6, 9, 0, 9, -5)
    ctx.curve_to(9, -11, 4, -14, 0, -14)
    ctx.curve_to(-4, -14, -9, -11, -9, -5)
    ctx.curve_to(-9, 0, -3, 6, 0, 13)
    ctx.close_path()
    ctx.set_source(P.rgrad(-2, -4, 12, [(0, (1, 1, 1, 0.85)), (0.6, P.rgb("#9fdcff") + (0.75,)),
                                        (1, P.rgb("#4aa8e8") + (0.9,))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#2f86c8"), 1.4, 0.9)
    P.shine(ctx, -3, -3, 3, 5, -0.3, 0.95)


# ---- tools ----------------------------------------------------------------------------------------

def _bowl(ctx, content, y=-8, rx=46, ry=16, depth=30):
    ctx.move_to(-rx, y)
    ctx.curve_to(-rx, y - depth * 1.4, rx, y - depth * 1.4, rx, y)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#ffffff"), (0, y - depth, rx), 3)
    P.ellipse(ctx, 0, y, rx, ry)
    P.glossy(ctx, P.rgb("#f2f7ff"), (0, y, rx), 3)
    P.ellipse(ctx, 0, y - 1, rx - 7, ry - 5)
    P.glossy(ctx, content, (0, y, rx), 2, P.darker(content, 0.35))
    P.ellipse(ctx, 0, y - depth - 4, rx * 0.5, 5)
    P.fill(ctx, (0, 0, 0), 0.08)


def _flat_brush(ctx, tip, angle, length, paint_col):
    """A mask brush: wooden handle, silver ferrule and a flat bristle head ending at `tip`."""
    ctx.save()
    ctx.translate(*tip)
    ctx.rotate(angle)
    # along -x from the tip: bristles, ferrule, handle
    P.rrect(ctx, -length, -6, length * 0.62, 12, 6)
    P.glossy(ctx, P.rgb("#ff8fb8"), (-length * 0.7, 0, length * 0.3), 2.5)
    P.rrect(ctx, -length * 0.42, -10, length * 0.16, 20, 3)
    P.glossy(ctx, P.rgb("#d6dbe6"), (-length * 0.34, 0, 16), 2.5)
    ctx.move_to(-length * 0.27, -10)
    ctx.curve_to(-length * 0.12, -13, -4, -12, 0, -9)
    ctx.line_to(0, 9)
    ctx.curve_to(-4, 12, -length * 0.12, 13, -length * 0.27, 10)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#fff0d8"), (-length * 0.12, 0, 16), 2.5)
    if paint_col:
        ctx.move_to(-length * 0.12, -12)
        ctx.line_to(1, -9)
        ctx.line_to(1, 9)
        ctx.line_to(-length * 0.12, 12)
        ctx.close_path()
        P.glossy(ctx, paint_col, (-6, 0, 12), 2, P.darker(paint_col, 0.4))
    ctx.restore()


def tool1_base(ctx, n=None):
    _bowl(ctx, MASK_GREEN)
    P.text(ctx, "1", 30, 14, 20, WHITE, P.rgb("#3aa9a1"), 6)


def tool1_icon(ctx, n=None):
    _flat_brush(ctx, (22, 48), 1.1, 100, MASK_GREEN)


def tool1_in_hand(ctx, n=None):
    # the tip lies where the stamps go
    _flat_brush(ctx, (TOOL1_TIP[0] - TOOL1_HELD[0], TOOL1_TIP[1] - TOOL1_HELD[1]), 0.95, 130, MASK_GREEN)


def tool2_base(ctx, n=None):
    """The soap dish of tool 2."""
    P.ellipse(ctx, 0, -14, 56, 18)
    P.glossy(ctx, P.rgb("#bfe9ff"), (0, -14, 56), 3)
    P.ellipse(ctx, 0, -10, 44, 11)
    P.fill(ctx, P.rgb("#e8f7ff"))
    for i in range(5):
        P.circle(ctx, -30 + 15 * i, 12 + 6 * math.sin(i * 2.1), 6 + (i % 2) * 3)
        P.stroke(ctx, P.rgb("#7fc6ef"), 2)
        P.shine(ctx, -32 + 15 * i, 14 + 6 * math.sin(i * 2.1), 2, 2, 0, 0.9)


def _soap(ctx, x, y, w, h, foam):
    P.rrect(ctx, x - w / 2, y - h / 2, w, h, h * 0.45)
    P.glossy(ctx, MASK_PINK, (x, y, w / 2), 3)
    P.shine(ctx, x - w * 0.2, y + h * 0.2, w * 0.25, h * 0.12, 0, 0.8)
    P.text(ctx, "SPA", x, y - h * 0.15, h * 0.42, P.darker(MASK_PINK, 0.25))
    if foam:
        for dx, dy, r in ((-w * 0.3, h * 0.55, 10), (0, h * 0.6, 13), (w * 0.3, h * 0.5, 9), (w * 0.1, h * 0.85, 8)):
            P.circle(ctx, x + dx, y + dy, r)
            P.glossy(ctx, WHITE, (x + dx, y + dy, r), 1.6, P.rgb("#d48aa8"))


def soap_icon(ctx, n=None):
    _soap(ctx, 0, 0, 64, 34, False)


def tool2_in_hand(ctx, n=None):
    _soap(ctx, 20, 40, 80, 42, True)


def _shower_head(ctx, x, y, angle, size=1.0, hose_to=None):
    if hose_to is not None:
        ctx.move_to(x, y)
        ctx.curve_to(x + 40 * size, y - 120 * size, hose_to[0] + 60, hose_to[1] + 200, *hose_to)
        P.stroke(ctx, P.rgb("#8c97a8"), 16 * size)
        ctx.move_to(x, y)
        ctx.curve_to(x + 40 * size, y - 120 * size, hose_to[0] + 60, hose_to[1] + 200, *hose_to)
        P.stroke(ctx, P.rgb("#dfe5ee"), 10 * size)
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(size, size)
    P.rrect(ctx, -10, -70, 20, 74, 9)          # the handle
    P.glossy(ctx, P.rgb("#e3e8f0"), (0, -30, 40), 2.6)
    ctx.move_to(-14, 0)
    ctx.line_to(-34, 44)
    ctx.line_to(34, 44)
    ctx.line_to(14, 0)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#cfd6e2"), (0, 20, 40), 2.6)
    P.ellipse(ctx, 0, 46, 38, 12)
    P.glossy(ctx, P.rgb("#3fb6f0"), (0, 46, 38), 2.6)
    for i in range(-2, 3):
        P.circle(ctx, i * 12, 46, 2.5)
        P.fill(ctx, WHITE)
    ctx.restore()


def shower_icon(ctx, n=None):
    """Small enough that, shown low on the tool bar, the handle stays on the bar."""
    _shower_head(ctx, 10, -6, 0.7, 0.62)


def shower_in_hand(ctx, n=None):
    """The finger holds the handle; the head sits where the water jet starts, facing down, and the hose
    falls away below the screen."""
    grip = (-SHOWER_HELD[0], -SHOWER_HELD[1])
    head = (grip[0] + SHOWER_WATER[0], grip[1] + SHOWER_WATER[1])
    ctx.move_to(grip[0] + 8, grip[1] - 50)
    ctx.curve_to(grip[0] + 40, grip[1] - 300, 60, -200, 40, -650)
    for w, c in ((18, P.rgb("#8c97a8")), (12, P.rgb("#dfe5ee"))):
        ctx.save()
        ctx.move_to(grip[0] + 8, grip[1] - 50)
        ctx.curve_to(grip[0] + 40, grip[1] - 300, 60, -200, 40, -650)
        P.stroke(ctx, c, w)
        ctx.restore()
    ctx.new_path()
    neck = (head[0] + particles.SHOWER_ROSE_HALF - 6, head[1] + 30)   # the handle meets the head's back
    ctx.move_to(grip[0] + 8, grip[1] - 60)
    ctx.line_to(*neck)
    P.stroke(ctx, P.OUTLINE, 26)
    ctx.move_to(grip[0] + 8, grip[1] - 60)
    ctx.line_to(*neck)
    ctx.set_source(P.lgrad(grip[0], grip[1], head[0], head[1], [(0, P.rgb("#cfd6e2")), (1, P.rgb("#f4f6fa"))]))
    ctx.set_line_width(20)
    ctx.stroke()
    ctx.save()
    ctx.translate(*head)
    ctx.rotate(math.radians(particles.SHOWER_ANGLE + 90))   # the rose faces the way the water leaves it
    r = particles.SHOWER_ROSE_HALF
    ctx.move_to(-r - 4, 26)
    ctx.curve_to(-r, -4, r, -4, r + 4, 26)
    ctx.curve_to(20, 44, -20, 44, -r - 4, 26)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#cfd6e2"), (0, 20, 44), 3)
    P.ellipse(ctx, 0, 2, r, 11)
    P.glossy(ctx, P.rgb("#3fb6f0"), (0, 2, 40), 3)
    for i in range(-3, 4):
        P.circle(ctx, i * 10, 2 + (i % 2) * 3, 2.4)
        P.fill(ctx, WHITE)
    ctx.restore()


def _towel(ctx, w, h, color, folds):
    for i in range(folds):
        y = -h / 2 + i * h / folds
        P.rrect(ctx, -w / 2, y, w, h / folds + 6, 14)
        P.glossy(ctx, P.darker(color, 0.04 * (folds - i)), (0, y + h / folds / 2, w / 2), 3)
        ctx.move_to(-w / 2 + 8, y + 10)
        ctx.line_to(w / 2 - 8, y + 10)
        P.stroke(ctx, P.rgb("#ff7eb3"), 4, 0.6)


def towel_icon(ctx, n=None):
    _towel(ctx, 110, 70, P.rgb("#ffe0ec"), 3)


def towel_in_hand(ctx, n=None):
    P.smooth_path(ctx, [(-70, 40), (-30, 58), (30, 52), (72, 36), (64, -20), (70, -52), (10, -46), (-40, -56),
                        (-72, -40), (-62, 0)])
    P.glossy(ctx, P.rgb("#ffe0ec"), (0, 0, 80), 3)
    for i in range(3):
        ctx.move_to(-60, -30 + 30 * i)
        ctx.curve_to(-20, -20 + 30 * i, 20, -36 + 30 * i, 60, -26 + 30 * i)
        P.stroke(ctx, P.rgb("#f6b4cc"), 3, 0.8)


def plate(ctx, n=None):
    """220 x 120 and never cropped: the scene lays the two slices in its pixels (catalog.py says where)."""
    # the rim stays 4 pixels above the picture's lower edge, which the tool bar's lower edge meets
    P.ellipse(ctx, 0, -2, 104, 42)
    P.glossy(ctx, P.rgb("#ffffff"), (0, -2, 104), 3)
    P.ellipse(ctx, 0, 1, 80, 28)
    P.fill(ctx, P.rgb("#eaf7f5"))
    P.ellipse(ctx, 0, -2, 104, 42)
    P.stroke(ctx, P.rgb("#7fd3cf"), 4, 0.8)


def _pumpkin_slice(ctx, rx, ry):
    P.ellipse(ctx, 0, 0, rx, ry)
    P.glossy(ctx, P.rgb("#ff9a3c"), (0, 0, rx), 3, P.rgb("#b2561c"))
    P.ellipse(ctx, 0, 0, rx * 0.8, ry * 0.8)
    P.fill(ctx, P.rgb("#ffc56b"))
    for i in range(8):
        a = i * math.pi / 4
        P.ellipse(ctx, rx * 0.45 * math.cos(a), ry * 0.45 * math.sin(a), rx * 0.09, ry * 0.05, a)
        P.fill(ctx, P.rgb("#fff1c9"))
    P.ellipse(ctx, 0, 0, rx * 0.22, ry * 0.22)
    P.fill(ctx, P.rgb("#ffb04d"))
    P.shine(ctx, -rx * 0.35, ry * 0.4, rx * 0.3, ry * 0.14, 0.3, 0.6)


def plate_pumpkin(ctx, n=None):
    _pumpkin_slice(ctx, 36, 22)


def use_pumpkin(ctx, n=None):
    """Drawn at full size in pixels and shown at PUMPKIN_ON_EYE_SCALE, so a piece covers the whole eye."""
    _pumpkin_slice(ctx, 48, 37)


def _steamer(ctx, s):
    ctx.save()
    ctx.scale(s, s)
    P.rrect(ctx, -50, -80, 100, 110, 28)
    P.glossy(ctx, P.rgb("#ffffff"), (0, -30, 60), 3)
    P.rrect(ctx, -40, -62, 80, 30, 12)
    P.fill(ctx, P.rgb("#bde9f5"))
    P.circle(ctx, 0, -47, 8)
    P.fill(ctx, P.rgb("#ff7eb3"))
    ctx.move_to(-14, 30)
    ctx.curve_to(-16, 60, -8, 70, 0, 80)
    ctx.curve_to(8, 70, 16, 60, 14, 30)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#3fb6f0"), (0, 55, 30), 3)
    P.ellipse(ctx, 0, 80, 14, 5)
    P.glossy(ctx, P.rgb("#d6dbe6"), (0, 80, 14), 2)
    ctx.restore()


def steamer_icon(ctx, n=None):
    """Sized to stand on the tool bar: 60 points below the centre to 72 above, puffs included."""
    _steamer(ctx, 0.72)
    for dx in (-14, 8):
        ctx.move_to(dx, 56)
        ctx.curve_to(dx - 9, 62, dx + 9, 68, dx, 72)
        P.stroke(ctx, P.rgb("#9fdcff"), 4, 0.95)


def steamer_in_hand(ctx, n=None):
    """200 x 240 with the nozzle's mouth at STEAM_IN_STEAMER, where the steam is emitted."""
    _steamer(ctx, 1.0)


SPRAY_NOZZLE = (-46, 24)   # in the sprayer picture, from its centre: low enough that the pump stays on the bar
SPRAYER_HALF = (55, 75)     # half the sprayer picture (110 x 150, never cropped)
SPRAYER_BODY = (-30, -71, 60, 50)   # the bottle's body, left, bottom, width, height: whole within the picture


def _spray_bottle(ctx):
    """The bottle stands on the tool bar: its body low in the picture, the pump head under the bar's top."""
    x, y, w, h = SPRAYER_BODY
    P.rrect(ctx, x, y, w, h, 18)
    P.glossy(ctx, P.rgb("#9fe3dc"), (x + w / 2, y + h / 2, 40), 3)
    P.rrect(ctx, x + 9, y + 8, w - 18, h - 20, 8)
    P.fill(ctx, WHITE, 0.85)
    P.heart(ctx, x + w / 2, y + h / 2 - 3, 9)
    P.fill(ctx, P.rgb("#ff7eb3"))
    P.rrect(ctx, -12, y + h - 3, 24, 14, 4)
    P.glossy(ctx, P.rgb("#ff7eb3"), (0, y + h + 4, 12), 2.6)
    nx, ny = SPRAY_NOZZLE
    ctx.move_to(-13, -10)
    ctx.line_to(nx + 6, ny - 8)
    ctx.line_to(nx, ny - 6)
    ctx.line_to(nx, ny + 4)
    ctx.line_to(14, 30)
    ctx.line_to(14, -10)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#ff7eb3"), (0, 10, 30), 2.6)
    ctx.move_to(12, -12)
    ctx.curve_to(26, -16, 30, -26, 24, -36)      # the trigger, in front of the bottle's shoulder
    P.stroke(ctx, P.rgb("#d4558a"), 6)


def sprayer(ctx, n=None):
    _spray_bottle(ctx)


# The sprayer's nozzle seen from the mist's centre, which the scene lays at SPRAY_IN_SPRAYER in the sprayer.
SPRAY_APEX = tuple(nozzle + half - mist for nozzle, half, mist in zip(SPRAY_NOZZLE, SPRAYER_HALF, SPRAY_IN_SPRAYER))


def spray_frame(ctx, n):
    """A cone of mist opening to the left from the nozzle at the picture's right edge."""
    rnd = random.Random(100 + n)
    apex = SPRAY_APEX
    for i in range(110):
        t = rnd.uniform(0.05, 1.0)
        x = apex[0] - t * 200 + (n - 2) * 6
        y = apex[1] + rnd.uniform(-1, 1) * t * 50 + t * 62
        r = 2 + t * rnd.uniform(2, 7)
        P.soft_dot(ctx, x, y, r * 2.4, P.rgb("#e8f8ff"), 0.65)
        P.circle(ctx, x, y, r * 0.7)
        P.fill(ctx, P.rgb("#8fd3ff"), 0.95)
        P.circle(ctx, x, y, r * 0.7)
        P.stroke(ctx, P.rgb("#4aa8e8"), 0.8, 0.7)
    P.soft_dot(ctx, apex[0] - 20, apex[1] + 4, 26, (1, 1, 1), 0.7)


def _tweezers(ctx, open_):
    gap = 11 if open_ else 1.5
    for s in (1, -1):
        ctx.move_to(78, -22)
        ctx.curve_to(30, -18 + s * gap * 0.2, -30, 18 + s * gap, -80, 30 + s * gap * 0.5)
        P.stroke(ctx, P.OUTLINE, 17)
        ctx.move_to(78, -22)
        ctx.curve_to(30, -18 + s * gap * 0.2, -30, 18 + s * gap, -80, 30 + s * gap * 0.5)
        ctx.set_source(P.lgrad(-80, 30, 78, -22, [(0, P.rgb("#ffd6e8")), (0.45, P.rgb("#ff6fa8")),
                                                  (1, P.rgb("#c43f9b"))]))
        ctx.set_line_width(12)
        ctx.stroke()
    P.rrect(ctx, 56, -35, 30, 26, 7)
    P.glossy(ctx, P.rgb("#ffc94d"), (71, -22, 16), 2.6)


def tweezers_open(ctx, n=None):
    _tweezers(ctx, True)


def tweezers_closed(ctx, n=None):
    _tweezers(ctx, False)


def pimple_tool(ctx, n=None):
    """A blemish extractor with its loop at the tip, 90 left of and 30 above the centre."""
    ctx.move_to(84, -26)
    ctx.line_to(-76, 26)
    P.stroke(ctx, P.OUTLINE, 12)
    ctx.move_to(84, -26)
    ctx.line_to(-76, 26)
    P.stroke(ctx, P.rgb("#d6dbe6"), 8)
    P.rrect(ctx, 20, -30, 70, 20, 9)
    P.glossy(ctx, P.rgb("#a77bf3"), (55, -20, 35), 2.6)
    P.circle(ctx, -88, 30, 9)
    P.stroke(ctx, P.OUTLINE, 7)
    P.circle(ctx, -88, 30, 9)
    P.stroke(ctx, P.rgb("#eef1f6"), 4)
