# The dress-up: the full-figure girl (her face from girl.DRESS, the makeup face at 0.19), her eight
# hairstyles, dresses, necklaces, bracelets, purses and shoes, their wardrobe thumbnails and the tools.
import math

import girl as G
import paint as P

g = G.DRESS
WHITE = (1.0, 1.0, 1.0)
SKIN = G.SKIN
LW = 1.6

# The body, in dress-up scene points (the head comes from girl.DRESS: eyes at about (407, 836)).
NECK_X = 407.0
SHOULDER_Y = 766.0
WAIST = (655.0, 21.0)       # y, half width
HIP = (592.0, 35.0)
L_ARM = [(374, 758), (334, 692), (272, 636), (258, 618)]
R_ARM = [(440, 758), (476, 664), (503, 568), (511, 548)]
FEET = ((388.0, 150.0), (426.0, 150.0))


def _tapered(ctx, pts, widths, color=SKIN):
    """A limb as one smooth outline around a centre line, `widths` half-widths at the points."""
    left, right = [], []
    for i, (p, w) in enumerate(zip(pts, widths)):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, len(pts) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    P.smooth_path(ctx, left + list(reversed(right)))
    ctx.set_source(P.lgrad(pts[0][0] - 20, pts[0][1], pts[0][0] + 20, pts[0][1],
                           [(0, P.darker(color, 0.06)), (0.5, color), (1, P.darker(color, 0.1))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, LW)


def _legs(ctx):
    for s, (fx, fy) in zip((-1, 1), FEET):
        pts = [(NECK_X + s * 17, 598), (NECK_X + s * 18, 480), (fx - s * 1, 372), (fx, 290), (fx, 200),
               (fx, fy + 10)]
        _tapered(ctx, pts, [19, 15.5, 10.5, 12, 7.5, 6.5])
        P.ellipse(ctx, fx, fy + 4, 9, 7)
        P.fill(ctx, SKIN)
        P.ellipse(ctx, fx, fy + 4, 9, 7)
        P.stroke(ctx, P.OUTLINE, LW * 0.8)


def _arms(ctx):
    for pts in (L_ARM, R_ARM):
        _tapered(ctx, pts, [9.5, 7.5, 6.0, 5.5])
        P.circle(ctx, *pts[-1], 7.5)
        P.fill(ctx, SKIN)
        P.circle(ctx, *pts[-1], 7.5)
        P.stroke(ctx, P.OUTLINE, LW * 0.8)


def _torso(ctx, color=SKIN):
    x = NECK_X
    ctx.move_to(x - 36, SHOULDER_Y)
    ctx.curve_to(x - 20, SHOULDER_Y + 10, x + 20, SHOULDER_Y + 10, x + 36, SHOULDER_Y)
    ctx.curve_to(x + 40, 730, x + 24, 690, x + WAIST[1], WAIST[0])
    ctx.curve_to(x + 26, 630, x + HIP[1], 615, x + HIP[1], HIP[0])
    ctx.curve_to(x + 20, 570, x - 20, 570, x - HIP[1], HIP[0])
    ctx.curve_to(x - HIP[1], 615, x - 26, 630, x - WAIST[1], WAIST[0])
    ctx.curve_to(x - 24, 690, x - 40, 730, x - 36, SHOULDER_Y)
    ctx.close_path()
    ctx.set_source(P.lgrad(x - 40, 0, x + 40, 0, [(0, P.darker(color, 0.06)), (0.45, color), (1, P.darker(color, 0.1))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, LW)


def character(ctx, n=None):
    _legs(ctx)
    _arms(ctx)
    _torso(ctx)
    # a plain white slip underneath everything she tries on
    x = NECK_X
    ctx.move_to(x - 30, 742)
    ctx.curve_to(x - 10, 730, x + 10, 730, x + 30, 742)
    ctx.curve_to(x + 30, 700, x + 20, 680, x + WAIST[1], WAIST[0])
    ctx.curve_to(x + 30, 620, x + 40, 560, x + 42, 540)
    ctx.curve_to(x + 10, 530, x - 10, 530, x - 42, 540)
    ctx.curve_to(x - 40, 560, x - 30, 620, x - WAIST[1], WAIST[0])
    ctx.curve_to(x - 20, 680, x - 30, 700, x - 30, 742)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#fff5fa"), (x, 660, 80), LW)
    for s in (-1, 1):
        ctx.move_to(x + s * 24, 740)
        ctx.line_to(x + s * 26, SHOULDER_Y - 2)
        P.stroke(ctx, P.rgb("#ffc2dd"), 3)
    G.draw_head(ctx, g)


def dressed_face(ctx):
    """Her face with the default makeup, for pictures that show her without the scene's layers."""
    G.draw_eye_whites(ctx, g)
    default_eyeball(ctx)
    default_eyeliner(ctx)
    default_brows(ctx)
    default_lips(ctx)


def white_eyes(ctx, n=None):
    G.draw_eye_whites(ctx, g)


def default_eyeball(ctx, n=None):
    G.draw_irises(ctx, g, P.rgb("#8a5a3a"))


def default_eyeliner(ctx, n=None):
    G.draw_eyeliner(ctx, g, width=5, wing=8)


def default_brows(ctx, n=None):
    G.draw_brows(ctx, g, P.rgb("#8a4a2c"), 12, 22)


def default_lips(ctx, n=None):
    G.draw_lips(ctx, g, P.rgb("#f58a9a"), 0.45)


# ---- hair ---------------------------------------------------------------------------------------
HAIRS = [  # colour, back length (canonical y), volume, fringe, extra
    ("#5a3420", -420, 1.0, "side", None),
    ("#f2c45a", 380, 0.95, "swept", "ponytail"),
    ("#b5532a", 120, 1.25, "curly", None),
    ("#2b1f24", 330, 0.95, "straight", "buns"),
    ("#ff8fc0", -560, 1.1, "side", "waves"),
    ("#3b2216", 420, 0.9, "pixie", None),
    ("#efe3c8", 300, 0.95, "swept", "braid"),
    ("#8a4a2c", -300, 1.0, "side", None),
]


def _outside_face(ctx, girl):
    """Clip to everything but the face, so hair behind the head never hides it."""
    ctx.rectangle(-2000, -4000, 6000, 8000)
    with girl.frame(ctx):
        G.face_path(ctx)
    ctx.set_fill_rule(1)
    ctx.clip()
    ctx.set_fill_rule(0)


def _fringe(ctx, kind, color):
    x = G.CENTRE[0]
    if kind == "pixie":
        P.smooth_path(ctx, [(x - 250, 560), (x - 230, 760), (x, 830), (x + 240, 760), (x + 250, 580),
                            (x + 150, 680), (x, 690), (x - 120, 640)])
    elif kind == "curly":
        ctx.new_sub_path()
        for i in range(9):
            a = math.pi * (0.05 + 0.9 * i / 8)
            P.circle(ctx, x - 230 * math.cos(a), 600 + 170 * math.sin(a), 62)
    elif kind == "straight":
        ctx.move_to(x - 250, 450)
        ctx.curve_to(x - 270, 700, x - 150, 820, x, 820)
        ctx.curve_to(x + 150, 820, x + 270, 700, x + 250, 450)
        ctx.line_to(x + 215, 520)
        ctx.line_to(x + 200, 650)
        ctx.line_to(x - 200, 650)
        ctx.line_to(x - 215, 520)
        ctx.close_path()
    elif kind == "swept":
        ctx.move_to(x - 250, 480)
        ctx.curve_to(x - 270, 700, x - 150, 820, x, 822)
        ctx.curve_to(x + 160, 820, x + 270, 700, x + 250, 480)
        ctx.curve_to(x + 220, 600, x + 150, 680, x + 40, 690)
        ctx.curve_to(x - 60, 690, x - 170, 640, x - 215, 560)
        ctx.close_path()
    else:
        G.bangs_path(ctx)
    G.hair_fill(ctx, g, color)


def draw_hair(ctx, style, girl=g):
    color_hex, length, vol, fringe, extra = HAIRS[style - 1]
    color = P.rgb(color_hex)
    x = G.CENTRE[0]
    ctx.save()
    _outside_face(ctx, girl)
    with girl.frame(ctx):
        w = 285 * vol
        right = [(x + 0.75 * w, 790), (w + x, 620), (x + w * 1.02, 440)]
        if extra == "waves":
            for i in range(6):
                right.append((x + w * (1.06 if i % 2 else 0.92), 380 - i * (380 - length) / 5.0))
        else:
            right += [(x + w, length + 90), (x + w * 0.86, length)]
        if length < 200:      # long: two curtains of hair that leave the neck and chest free
            right += [(x + w * 0.6, length + 30), (x + w * 0.55, 170), (x + w * 0.42, 215)]
            bottom = (x, 215)
        else:                 # short: the hair ends in a line at the cheeks
            right += [(x + w * 0.6, length + 20)]
            bottom = (x, length + 20)
        left = [(2 * x - px, py) for px, py in reversed(right)]
        P.smooth_path(ctx, [(x, 850 + 20 * vol)] + right + [bottom] + left)
        G.hair_fill(ctx, girl, color)
        if extra == "ponytail":
            P.smooth_path(ctx, [(x + 60, 840), (x + 260, 900), (x + 360, 700), (x + 330, 300), (x + 380, -60),
                                (x + 250, 260), (x + 230, 640), (x + 120, 780)])
            G.hair_fill(ctx, girl, color, x + 300, 500, 300)
            P.circle(ctx, x + 90, 830, 34)
            P.glossy(ctx, P.rgb("#ff6fa8"), (x + 90, 830, 34), girl.lw(3))
        if extra == "buns":
            for s in (-1, 1):
                P.circle(ctx, x + s * 200, 790, 105)
                G.hair_fill(ctx, girl, color, x + s * 200, 790, 110)
                ctx.new_sub_path()
                ctx.arc(x + s * 200, 790, 70, 0.5, 2.4)
                P.stroke(ctx, P.lighter(color, 0.3), girl.lw(4), 0.6)
        if extra == "braid":
            for i in range(9):
                cx, cy = x + 250 - 12 * i, 340 - 85 * i
                P.ellipse(ctx, cx, cy, 62 - 2 * i, 52, 0.35 if i % 2 else -0.35)
                G.hair_fill(ctx, girl, color, cx, cy, 70)
            P.circle(ctx, x + 150, -440, 26)
            P.glossy(ctx, P.rgb("#a77bf3"), (x + 150, -440, 26), girl.lw(3))
    ctx.restore()
    with girl.frame(ctx):
        _fringe(ctx, fringe, color)
        if style == 1:
            P.flower(ctx, x - 200, 700, 60)
            P.glossy(ctx, P.rgb("#ffffff"), (x - 200, 700, 60), girl.lw(3))
            P.circle(ctx, x - 200, 700, 20)
            P.fill(ctx, P.rgb("#ffc94d"))
        if style == 5:
            P.star(ctx, x + 170, 760, 60, 26)
            P.glossy(ctx, P.rgb("#ffc94d"), (x + 170, 760, 60), girl.lw(3))
        if style == 4:
            for s in (-1, 1):
                P.heart(ctx, x + s * 200, 700, 34)
                P.glossy(ctx, P.rgb("#ff4f9c"), (x + s * 200, 700, 34), girl.lw(3))


def hair(ctx, n):
    draw_hair(ctx, n)


# ---- dresses ------------------------------------------------------------------------------------
DRESSES = [  # colour, accent, hem y, hem half width, neckline, pattern
    ("#ff8fc0", "#ffd1e6", 262, 112, "sweetheart", "bows"),
    ("#e0263e", "#ff8a9a", 470, 58, "strap", None),
    ("#5aa0ff", "#ffffff", 380, 80, "strap", "dots"),
    ("#9b59d0", "#d7b4ff", 200, 70, "sweetheart", "mermaid"),
    ("#ffd24d", "#ffffff", 420, 92, "puff", "flowers"),
    ("#6fe0c0", "#d4fff2", 400, 110, "strap", "tiers"),
    ("#2e2438", "#ffffff", 420, 96, "puff", "bigdots"),
    ("#28b9c9", "#c7f6ff", 215, 96, "oneshoulder", "sparkles"),
]


def draw_dress(ctx, n):
    c_hex, a_hex, hem, hw, neck, pattern = DRESSES[n - 1]
    c, a = P.rgb(c_hex), P.rgb(a_hex)
    x = NECK_X
    top = 740
    ctx.new_path()
    start = {"oneshoulder": (x - 32, top - 4), "puff": (x - 34, SHOULDER_Y - 4)}.get(neck, (x - 32, top))
    if neck == "oneshoulder":
        ctx.move_to(*start)
        ctx.line_to(x + 20, SHOULDER_Y + 2)
        ctx.line_to(x + 36, SHOULDER_Y - 4)
    elif neck == "puff":
        ctx.move_to(x - 34, SHOULDER_Y - 4)
        ctx.curve_to(x - 14, 748, x + 14, 748, x + 34, SHOULDER_Y - 4)
    else:
        ctx.move_to(x - 32, top)
        ctx.curve_to(x - 20, top + 12, x - 6, top + 8, x, top)
        ctx.curve_to(x + 6, top + 8, x + 20, top + 12, x + 32, top)
    ctx.curve_to(x + 32, 700, x + 24, 680, x + WAIST[1] + 1, WAIST[0])
    if pattern == "mermaid":
        ctx.curve_to(x + 38, 600, x + 34, 420, x + 24, 300)
        ctx.curve_to(x + 40, 250, x + hw, 220, x + hw, hem)
        ctx.curve_to(x + hw * 0.4, hem - 14, x - hw * 0.4, hem - 14, x - hw, hem)
        ctx.curve_to(x - hw, 220, x - 40, 250, x - 24, 300)
        ctx.curve_to(x - 34, 420, x - 38, 600, x - WAIST[1] - 1, WAIST[0])
    else:
        ctx.curve_to(x + hw * 0.5, WAIST[0] - 40, x + hw, hem + 60, x + hw, hem)
        if pattern == "tiers" or pattern == "bows":
            for i in range(6, -7, -1):
                ctx.line_to(x + hw * i / 6.0, hem - (8 if i % 2 else 0))
        else:
            ctx.curve_to(x + hw * 0.5, hem - 12, x - hw * 0.5, hem - 12, x - hw, hem)
        ctx.curve_to(x - hw, hem + 60, x - hw * 0.5, WAIST[0] - 40, x - WAIST[1] - 1, WAIST[0])
    ctx.curve_to(x - 24, 680, x - 32, 700, *start)
    ctx.close_path()
    P.glossy(ctx, c, (x - 20, 600, 200), LW)
    ctx.save()
    ctx.append_path(_dress_outline(ctx, n))
    ctx.clip()
    if pattern in ("dots", "bigdots", "flowers", "sparkles"):
        r = {"dots": 3, "bigdots": 6, "flowers": 6, "sparkles": 4}[pattern]
        for j, yy in enumerate(range(int(hem), 760, int(r * 4.5))):
            for xx in range(int(x - hw - 10), int(x + hw + 10), int(r * 5)):
                px = xx + (j % 2) * r * 2.5
                if pattern == "flowers":
                    P.flower(ctx, px, yy, r)
                    P.fill(ctx, a)
                    P.circle(ctx, px, yy, r * 0.35)
                    P.fill(ctx, P.rgb("#ff8a65"))
                elif pattern == "sparkles":
                    P.sparkle(ctx, px, yy, r, a, 0.9)
                else:
                    P.circle(ctx, px, yy, r)
                    P.fill(ctx, a)
    if pattern == "tiers":
        for yy in (560, 480):
            ctx.move_to(x - hw, yy)
            ctx.curve_to(x - hw / 2, yy - 12, x + hw / 2, yy - 12, x + hw, yy)
            P.stroke(ctx, a, 5)
    ctx.rectangle(x - 60, WAIST[0] - 6, 120, 12)      # a waist band in the accent colour
    P.fill(ctx, a, 0.95)
    ctx.restore()
    if pattern == "bows":
        for bx, by, s in ((x, WAIST[0], 9), (x - hw * 0.5, hem + 40, 7), (x + hw * 0.5, hem + 60, 7)):
            for d in (-1, 1):
                ctx.move_to(bx, by)
                ctx.line_to(bx + d * s * 1.4, by + s * 0.8)
                ctx.line_to(bx + d * s * 1.4, by - s * 0.8)
                ctx.close_path()
            P.glossy(ctx, a, (bx, by, s * 1.5), LW * 0.8)
    if neck == "puff":
        for s in (-1, 1):
            P.ellipse(ctx, x + s * 38, SHOULDER_Y - 8, 13, 11)
            P.glossy(ctx, c, (x + s * 38, SHOULDER_Y - 8, 13), LW)
    elif neck == "strap":
        for s in (-1, 1):
            ctx.move_to(x + s * 24, top + 2)
            ctx.line_to(x + s * 26, SHOULDER_Y + 2)
            P.stroke(ctx, c, 3.5)


def _dress_outline(ctx, n):
    """The dress's own outline path, for clipping its pattern (drawn and taken back at once)."""
    ctx.save()
    ctx.new_path()
    c_hex, a_hex, hem, hw, neck, pattern = DRESSES[n - 1]
    x = NECK_X
    ctx.move_to(x - 34, SHOULDER_Y)
    ctx.line_to(x + 34, SHOULDER_Y)
    ctx.curve_to(x + 32, 700, x + 24, 680, x + WAIST[1] + 1, WAIST[0])
    if pattern == "mermaid":
        ctx.curve_to(x + 38, 600, x + 34, 420, x + 24, 300)
        ctx.curve_to(x + 40, 250, x + hw, 220, x + hw, hem)
        ctx.line_to(x - hw, hem)
        ctx.curve_to(x - hw, 220, x - 40, 250, x - 24, 300)
        ctx.curve_to(x - 34, 420, x - 38, 600, x - WAIST[1] - 1, WAIST[0])
    else:
        ctx.curve_to(x + hw * 0.5, WAIST[0] - 40, x + hw, hem + 60, x + hw, hem - 6)
        ctx.line_to(x - hw, hem - 6)
        ctx.curve_to(x - hw, hem + 60, x - hw * 0.5, WAIST[0] - 40, x - WAIST[1] - 1, WAIST[0])
    ctx.close_path()
    path = ctx.copy_path()
    ctx.new_path()
    ctx.restore()
    return path


def dress(ctx, n):
    draw_dress(ctx, n)


# ---- jewellery, purses, shoes --------------------------------------------------------------------
NECKLACES = ["pearls", "heart", "star", "choker", "gem", "flower", "layers", "moon"]


def draw_necklace(ctx, n):
    kind = NECKLACES[n - 1]
    x, y0, y1 = NECK_X, 770.0, 748.0
    gold = P.rgb("#ffc94d")
    if kind == "choker":
        ctx.move_to(x - 9, 785)
        ctx.curve_to(x - 4, 780, x + 4, 780, x + 9, 785)
        P.stroke(ctx, P.rgb("#2e2438"), 4)
        P.circle(ctx, x, 780, 3)
        P.fill(ctx, P.rgb("#ff4f9c"))
        return
    layers = (0, 9) if kind == "layers" else (0,)
    for d in layers:
        ctx.move_to(x - 18, y0 + 4)
        ctx.curve_to(x - 14, y1 - d, x + 14, y1 - d, x + 18, y0 + 4)
        if kind in ("pearls", "layers"):
            ctx.new_path()        # beads only: the curve above just sets where they go
            for i in range(13):
                t = i / 12.0
                px = (1 - t) ** 3 * (x - 18) + 3 * (1 - t) ** 2 * t * (x - 14) + 3 * (1 - t) * t * t * (x + 14) + t ** 3 * (x + 18)
                py = (1 - t) ** 3 * (y0 + 4) + 3 * (1 - t) ** 2 * t * (y1 - d) + 3 * (1 - t) * t * t * (y1 - d) + t ** 3 * (y0 + 4)
                P.circle(ctx, px, py, 2.2)
            P.fill(ctx, P.rgb("#fbf6ff") if kind == "pearls" else gold)
        else:
            P.stroke(ctx, gold, 1.6)
    py = y1 - 8
    if kind == "heart":
        P.heart(ctx, x, py, 7)
        P.glossy(ctx, P.rgb("#ff4f9c"), (x, py, 7), 1.0, P.rgb("#9b2a6a"))
    elif kind == "star":
        P.star(ctx, x, py, 8, 3.5)
        P.glossy(ctx, gold, (x, py, 8), 1.0, P.rgb("#9a6a10"))
    elif kind == "gem":
        ctx.move_to(x, py + 7)
        ctx.line_to(x + 6, py)
        ctx.line_to(x, py - 8)
        ctx.line_to(x - 6, py)
        ctx.close_path()
        P.glossy(ctx, P.rgb("#3fd07a"), (x, py, 8), 1.0, P.rgb("#1d6a3a"))
    elif kind == "flower":
        P.flower(ctx, x, py, 7)
        P.glossy(ctx, P.rgb("#a77bf3"), (x, py, 7), 0.8)
        P.circle(ctx, x, py, 2.4)
        P.fill(ctx, gold)
    elif kind == "moon":
        ctx.new_sub_path()
        ctx.arc(x, py, 7, math.pi * 0.35, math.pi * 1.65)
        ctx.arc_negative(x + 3, py, 5.4, math.pi * 1.55, math.pi * 0.45)
        ctx.close_path()
        P.glossy(ctx, P.rgb("#dfe6ef"), (x, py, 7), 1.0, P.rgb("#6a7890"))
    elif kind == "pearls":
        P.circle(ctx, x, py + 2, 4)
        P.glossy(ctx, P.rgb("#fbf6ff"), (x, py + 2, 4), 0.8, P.rgb("#b9a9c9"))


def necklace(ctx, n):
    draw_necklace(ctx, n)


BRACELETS = [("#ffc94d", "band"), ("#fbf6ff", "beads"), ("#ff6fa8", "beads"), ("#dfe6ef", "band"),
             ("#3fd07a", "charms"), ("#a77bf3", "beads"), ("#ff8a65", "charms"), ("#5fc8ff", "band")]
WRIST = (268.0, 632.0)
FOREARM_ANGLE = math.atan2(690 - 634, 332 - 270)


def draw_bracelet(ctx, n):
    c_hex, kind = BRACELETS[n - 1]
    c = P.rgb(c_hex)
    ctx.save()
    ctx.translate(*WRIST)
    ctx.rotate(FOREARM_ANGLE)
    if kind == "band":
        P.rrect(ctx, -4, -8, 8, 16, 3)
        P.glossy(ctx, c, (0, 0, 8), 1.0, P.darker(c, 0.5))
        P.circle(ctx, 0, 0, 1.8)
        P.fill(ctx, WHITE)
    else:
        for i in range(5):
            P.circle(ctx, 0, -7 + 3.5 * i, 2.6)
            P.glossy(ctx, c, (0, -7 + 3.5 * i, 2.6), 0.6, P.darker(c, 0.5))
        if kind == "charms":
            P.heart(ctx, -4, -10, 3.4)
            P.fill(ctx, P.rgb("#ffc94d"))
    ctx.restore()


def bracelet(ctx, n):
    draw_bracelet(ctx, n)


PURSES = [("#ff6fa8", "tote"), ("#e0263e", "clutch"), ("#a77bf3", "round"), ("#ffc94d", "heart"),
          ("#3fb6f0", "tote"), ("#2e2438", "clutch"), ("#6fe0c0", "round"), ("#ff8a65", "heart")]
HAND = (512.0, 546.0)


def draw_purse(ctx, n, at=(520.0, 493.0)):
    c_hex, kind = PURSES[n - 1]
    c = P.rgb(c_hex)
    x, y = at
    ctx.move_to(HAND[0] - 4, HAND[1] + 2)
    ctx.curve_to(x - 22, y + 30, x - 18, y + 16, x - 14, y + 12)
    ctx.move_to(HAND[0] + 4, HAND[1] + 2)
    ctx.curve_to(x + 18, y + 30, x + 18, y + 16, x + 14, y + 12)
    P.stroke(ctx, P.darker(c, 0.35), 2.4)
    if kind == "tote":
        ctx.move_to(x - 22, y + 14)
        ctx.line_to(x + 22, y + 14)
        ctx.line_to(x + 26, y - 18)
        ctx.line_to(x - 26, y - 18)
        ctx.close_path()
    elif kind == "clutch":
        P.rrect(ctx, x - 26, y - 12, 52, 28, 6)
    elif kind == "round":
        P.circle(ctx, x, y - 2, 20)
    else:
        P.heart(ctx, x, y - 4, 20)
    P.glossy(ctx, c, (x, y, 26), LW)
    if kind == "clutch":
        ctx.move_to(x - 26, y + 10)
        ctx.line_to(x, y - 2)
        ctx.line_to(x + 26, y + 10)
        P.stroke(ctx, P.darker(c, 0.3), 1.4)
    P.circle(ctx, x, y + 4, 3)
    P.glossy(ctx, P.rgb("#ffc94d"), (x, y + 4, 3), 0.8)


def purse(ctx, n):
    draw_purse(ctx, n)


SHOE_SCALE = 1.3
SHOES = [("#ff6fa8", "heels"), ("#ffffff", "sneakers"), ("#ffb3d1", "flats"), ("#8a4a2c", "boots"),
         ("#ffc94d", "sandals"), ("#c9a6ff", "glitter"), ("#e0263e", "maryjanes"), ("#3fb6f0", "platforms")]


def draw_shoes(ctx, n):
    c_hex, kind = SHOES[n - 1]
    c = P.rgb(c_hex)
    for s, (fx, fy) in zip((-1, 1), FEET):
        ctx.save()
        ctx.translate(fx, fy)
        ctx.scale(SHOE_SCALE, SHOE_SCALE)
        ctx.translate(-fx, -fy)
        _shoe(ctx, kind, c, s, fx, fy)
        ctx.restore()


def _shoe(ctx, kind, c, s, fx, fy):
    if kind == "boots":
        P.rrect(ctx, fx - 9, fy - 2, 18, 70, 6)
        P.glossy(ctx, c, (fx, fy + 30, 30), LW)
    ctx.new_path()
    if kind in ("heels", "glitter", "maryjanes"):
        P.ellipse(ctx, fx + s * 2, fy - 6, 12, 7)
        P.glossy(ctx, c, (fx, fy - 6, 12), LW)
        ctx.move_to(fx - s * 8, fy - 10)
        ctx.line_to(fx - s * 8, fy - 22)
        P.stroke(ctx, P.darker(c, 0.35), 3)
    elif kind == "platforms":
        P.rrect(ctx, fx - 12, fy - 24, 24, 12, 4)
        P.glossy(ctx, P.darker(c, 0.2), (fx, fy - 18, 12), LW)
        P.ellipse(ctx, fx + s * 2, fy - 6, 12, 8)
        P.glossy(ctx, c, (fx, fy - 6, 12), LW)
    elif kind == "sneakers":
        P.rrect(ctx, fx - 12, fy - 14, 24, 20, 8)
        P.glossy(ctx, c, (fx, fy - 4, 14), LW)
        ctx.rectangle(fx - 12, fy - 16, 24, 5)
        P.fill(ctx, P.rgb("#ff6fa8"))
        for i in range(3):
            ctx.move_to(fx - 5, fy - 2 + i * 4)
            ctx.line_to(fx + 5, fy - 2 + i * 4)
        P.stroke(ctx, P.rgb("#3fb6f0"), 1.4)
    elif kind == "sandals":
        P.ellipse(ctx, fx + s * 2, fy - 8, 12, 5)
        P.glossy(ctx, P.darker(c, 0.15), (fx, fy - 8, 12), LW)
        for dy in (0, 8):
            ctx.move_to(fx - 8, fy - 6 + dy)
            ctx.line_to(fx + 8, fy - 2 + dy)
        P.stroke(ctx, c, 3)
    else:
        P.ellipse(ctx, fx + s * 2, fy - 6, 12, 6)
        P.glossy(ctx, c, (fx, fy - 6, 12), LW)
        P.circle(ctx, fx + s * 2, fy - 2, 3)
        P.fill(ctx, WHITE)
    if kind == "glitter":
        for dx, dy in ((-5, -6), (3, -4), (6, -8)):
            P.sparkle(ctx, fx + dx, fy + dy, 3)
    if kind == "maryjanes":
        ctx.move_to(fx - 9, fy - 2)
        ctx.line_to(fx + 9, fy + 2)
        P.stroke(ctx, P.darker(c, 0.3), 2.4)


def shoes(ctx, n):
    draw_shoes(ctx, n)


# ---- thumbnails and tools -----------------------------------------------------------------------
# The scene region each category's item occupies (centre x, centre y, size in points) for the cards.
ITEM_VIEW = {
    "hair": (407.0, 830.0, 170.0), "dress": (407.0, 520.0, 600.0), "necklace": (407.0, 760.0, 52.0),
    "bracelet": (268.0, 632.0, 26.0), "purse": (517.0, 505.0, 80.0), "shoes": (407.0, 160.0, 75.0),
}
ITEM_DRAW = {"hair": draw_hair, "dress": draw_dress, "necklace": draw_necklace, "bracelet": draw_bracelet,
             "purse": draw_purse, "shoes": draw_shoes}
CARD_COLORS = {"hair": "#ff9ec4", "dress": "#c9a6ff", "necklace": "#ffd36b", "bracelet": "#9fe3dc",
               "purse": "#ffb08a", "shoes": "#7fc6ef"}


def item_view(kind, n):
    """The scene region (centre x, centre y, width, height) that item n occupies, for its card."""
    if kind == "dress":
        hem, hw = DRESSES[n - 1][2], DRESSES[n - 1][3]
        return NECK_X, (775 + hem) / 2.0, 2 * hw + 30, 790 - hem
    cx, cy, size = ITEM_VIEW[kind]
    return cx, cy, size, size


def _view_item(ctx, kind, n, w, h, fill=0.86):
    cx, cy, vw, vh = item_view(kind, n)
    z = fill * min(w / vw, h / vh)
    ctx.save()
    ctx.scale(z, z)
    ctx.translate(-cx, -cy)
    if kind == "hair":
        G.draw_head(ctx, g)
        dressed_face(ctx)
        draw_hair(ctx, n)
    else:
        ITEM_DRAW[kind](ctx, n)
    ctx.restore()


def thumbnail(kind, w, h):
    def draw(ctx, n):
        color = P.rgb(CARD_COLORS[kind])
        P.rrect(ctx, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, 14)
        ctx.set_source(P.vgrad(h / 2, -h / 2, [(0, (1, 1, 1)), (1, P.lighter(color, 0.75))]))
        ctx.fill_preserve()
        P.stroke(ctx, color, 3.5)
        ctx.save()
        P.rrect(ctx, -w / 2 + 5, -h / 2 + 5, w - 10, h - 10, 12)
        ctx.clip()
        _view_item(ctx, kind, n, w, h)
        ctx.restore()
        P.circle(ctx, w / 2 - 13, h / 2 - 13, 9)
        P.fill(ctx, color)
        P.text(ctx, str(n), w / 2 - 13, h / 2 - 18, 12, (1, 1, 1))
    draw.__name__ = "thumbnail_" + kind
    return draw


def tool(kind, item):
    def draw(ctx, n=None):
        color = P.rgb(CARD_COLORS[kind])
        P.circle(ctx, 0, -3, 46)
        P.fill(ctx, P.darker(color, 0.35))
        P.circle(ctx, 0, 0, 46)
        ctx.set_source(P.rgrad(-14, 18, 70, [(0, (1, 1, 1)), (0.6, P.lighter(color, 0.5)), (1, color)]))
        ctx.fill_preserve()
        P.stroke(ctx, P.darker(color, 0.4), 4)
        ctx.save()
        P.circle(ctx, 0, 0, 40)
        ctx.clip()
        _view_item(ctx, kind, item, 80, 80, 0.95)
        ctx.restore()
        P.shine(ctx, -14, 24, 20, 8, 0.3, 0.5)
    draw.__name__ = "tool_" + kind
    return draw
