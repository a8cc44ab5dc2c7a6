# The dress-up: the full-figure girl (her face from girl.DRESS, the makeup face at 0.19), her eight
# hairstyles, dresses, necklaces, bracelets, purses and shoes, their wardrobe thumbnails and the tools.
import math

import girl as G
import paint as P

g = G.DRESS
WHITE = (1.0, 1.0, 1.0)
SKIN = G.SKIN
LW = 1.6

# ---- her body -----------------------------------------------------------------------------------
# One model of the body, in dress-up scene points: the figure and every worn item are drawn from it, so a
# dress follows the torso and covers the legs' tops, the shoes the feet, the bracelet the wrist and the
# purse's handle the hand. The head is girl.DRESS, where the makeup overlays land; the wrist, the hand and
# the feet sit where the scene shows the bracelet, the purse and the shoes. The proportions are a cartoon
# child's: a round torso without a waist, low hips, short chubby limbs that hardly taper, round hands and feet.
NECK_X = 407.0
TORSO = [(779, 11), (776, 30), (768, 45), (752, 53), (725, 54), (690, 53), (650, 53), (610, 56), (575, 58),
         (545, 56), (520, 44), (505, 22), (500, 0)]   # (y, half width) down her right side: a round tummy
WAIST_Y = 650.0          # where a dress's bodice meets its skirt
NECKLINE_Y = 738.0       # the top of a strapless dress or of her slip
EASE = 2.0               # points a dress stands off the body
SLIP_HEM_Y = 488.0
HIP_Y, LEG_X = 545.0, 27.0   # the legs' tops: centres LEG_X either side of the middle
LEG = [(545, 28.0), (460, 27.0), (370, 21.0), (300, 22.0), (220, 16.5), (174, 14.5)]   # (y, half width)
FEET = ((379.0, 152.0), (435.0, 152.0))    # each foot's centre x and sole y
FOOT = (18.0, 11.0, 3.0)  # half length, half height, how far the toes point outward
LEFT_ARM = [(362.0, 748.0), (314.0, 690.0), (268.0, 632.0)]    # shoulder, elbow, wrist (the bracelet)
RIGHT_ARM = [(452.0, 748.0), (485.0, 670.0), (500.0, 597.0)]   # shoulder, elbow, wrist (the purse's hand)
ARM_HALF = (14.5, 13.0, 11.0)
HAND_R = 13.0

# Where the scene shows the items worn on her (the catalog's rows read these).
NECKLACE_AT = (415.0, 738.0)
BRACELET_AT = (267.0, 630.0)
PURSE_AT = (520.0, 493.0)
SHOES_AT = (400.0, 145.0)


def _lerp_table(table, y):
    """The half width a (y, half width) table gives at y, straight between its rows, zero outside."""
    for (y0, w0), (y1, w1) in zip(table, table[1:]):
        if y1 <= y <= y0:
            return w0 + (w1 - w0) * (y0 - y) / float(y0 - y1)
    return 0.0


def torso_half(y):
    return _lerp_table(TORSO, y)


def leg_centre(s, y):
    fx = FEET[0 if s < 0 else 1][0]
    t = (HIP_Y - y) / (HIP_Y - LEG[-1][0])
    return NECK_X + s * LEG_X + (fx - NECK_X - s * LEG_X) * t


def body_half(y):
    """How far her body (torso or legs) reaches either side of the middle at height y."""
    legs = max(abs(leg_centre(s, y) - NECK_X) + _lerp_table(LEG, y) for s in (-1, 1)) if y <= HIP_Y else 0.0
    return max(torso_half(y), legs)


def _unit(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy) or 1.0
    return dx / ln, dy / ln


def hand_centre(arm):
    ux, uy = _unit(arm[-2], arm[-1])
    return arm[-1][0] + ux * HAND_R * 0.9, arm[-1][1] + uy * HAND_R * 0.9


def forearm_angle(arm):
    ux, uy = _unit(arm[-2], arm[-1])
    return math.atan2(uy, ux)


HAND = hand_centre(RIGHT_ARM)
WRIST = LEFT_ARM[-1]


def _tapered_path(ctx, pts, widths):
    """A limb as one smooth outline around a centre line, `widths` half-widths at the points."""
    left, right = [], []
    for i, (p, w) in enumerate(zip(pts, widths)):
        nx, ny = _unit(pts[max(i - 1, 0)], pts[min(i + 1, len(pts) - 1)])
        left.append((p[0] - ny * w, p[1] + nx * w))
        right.append((p[0] + ny * w, p[1] - nx * w))
    P.smooth_path(ctx, left + list(reversed(right)))


def leg_path(ctx, s):
    pts = [(leg_centre(s, y), y) for y, _w in LEG]
    _tapered_path(ctx, pts, [w for _y, w in LEG])


def foot_path(ctx, s):
    fx, sole = FEET[0 if s < 0 else 1]
    P.ellipse(ctx, fx + s * FOOT[2], sole + FOOT[1], FOOT[0], FOOT[1])


def arm_path(ctx, arm):
    _tapered_path(ctx, arm, ARM_HALF)


def hand_path(ctx, arm):
    P.circle(ctx, *hand_centre(arm), HAND_R)


def neck_path(ctx):
    with g.frame(ctx):
        G.neck_path(ctx)


def torso_path(ctx):
    right = [(NECK_X + w, y) for y, w in TORSO]
    left = [(NECK_X - w, y) for y, w in reversed(TORSO[1:-1])]
    P.smooth_path(ctx, right + left)


def _skin(ctx, x0, x1, y):
    ctx.set_source(P.lgrad(x0, y, x1, y, [(0, P.darker(SKIN, 0.05)), (0.45, SKIN), (1, P.darker(SKIN, 0.1))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, LW)


def _legs(ctx):
    for s in (-1, 1):
        leg_path(ctx, s)
        x = leg_centre(s, 380)
        _skin(ctx, x - 24, x + 24, 380)
        # a soft knee
        ctx.move_to(x - 7, 372)
        ctx.curve_to(x - 3, 366, x + 3, 366, x + 7, 372)
        P.stroke(ctx, G.SKIN_SHADE, LW * 0.9, 0.8)
        foot_path(ctx, s)
        _skin(ctx, FEET[0][0] - 20, FEET[1][0] + 20, FEET[0][1])


def _arms(ctx):
    for arm in (LEFT_ARM, RIGHT_ARM):
        arm_path(ctx, arm)
        _skin(ctx, arm[1][0] - 14, arm[1][0] + 14, arm[1][1])
        hand_path(ctx, arm)
        _skin(ctx, arm[-1][0] - 12, arm[-1][0] + 12, arm[-1][1])


def _torso(ctx):
    torso_path(ctx)
    _skin(ctx, NECK_X - 56, NECK_X + 56, 650)


def _slip_path(ctx):
    """Her plain white slip: the torso's shape from the neckline to just below the hips."""
    ys = [NECKLINE_Y - 2 - i * (NECKLINE_Y - 2 - SLIP_HEM_Y) / 16.0 for i in range(17)]
    right = [(NECK_X + max(torso_half(y), body_half(y)) + 1.5, y) for y in ys]
    ctx.new_sub_path()
    ctx.move_to(*right[0])
    for p in right[1:]:
        ctx.line_to(*p)
    ctx.curve_to(NECK_X + 20, SLIP_HEM_Y - 5, NECK_X - 20, SLIP_HEM_Y - 5, 2 * NECK_X - right[-1][0], right[-1][1])
    for px, py in reversed(right[:-1]):
        ctx.line_to(2 * NECK_X - px, py)
    ctx.curve_to(NECK_X - 20, NECKLINE_Y - 8, NECK_X + 20, NECKLINE_Y - 8, *right[0])
    ctx.close_path()


def character(ctx, n=None):
    _legs(ctx)
    _arms(ctx)
    _torso(ctx)
    _slip_path(ctx)
    P.glossy(ctx, P.rgb("#fff5fa"), (NECK_X, 660, 90), LW)
    for s in (-1, 1):
        ctx.move_to(NECK_X + s * 30, NECKLINE_Y - 4)
        ctx.line_to(NECK_X + s * 34, 770)
        P.stroke(ctx, P.rgb("#ffc2dd"), 3.5)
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
    G.draw_her_irises(ctx, g)


def default_eyeliner(ctx, n=None):
    G.draw_her_liner(ctx, g)


def default_brows(ctx, n=None):
    G.draw_her_brows(ctx, g)


def default_lips(ctx, n=None):
    G.draw_her_lips(ctx, g)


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
    ("#e0263e", "#ff8a9a", 470, 64, "strap", None),
    ("#5aa0ff", "#ffffff", 380, 84, "strap", "dots"),
    ("#9b59d0", "#d7b4ff", 200, 74, "sweetheart", "mermaid"),
    ("#ffd24d", "#ffffff", 420, 92, "puff", "flowers"),
    ("#6fe0c0", "#d4fff2", 400, 110, "strap", "tiers"),
    ("#2e2438", "#ffffff", 420, 96, "puff", "bigdots"),
    ("#28b9c9", "#c7f6ff", 215, 96, "oneshoulder", "sparkles"),
]
MERMAID_KNEE_Y = 320.0    # where the mermaid dress stops hugging her and flares
SIDE_STEPS = 28           # straight pieces down each side of a dress: smooth at the sizes it is shown


def dress_half(n, y):
    """Half the width of dress n at height y: its own cut, never closer to her than EASE."""
    _c, _a, hem, hw, _neck, pattern = DRESSES[n - 1]
    if y >= WAIST_Y:
        cut = torso_half(y)
    elif pattern == "mermaid":
        cut = body_half(y) if y > MERMAID_KNEE_Y else \
            body_half(MERMAID_KNEE_Y) + (hw - body_half(MERMAID_KNEE_Y)) * ((MERMAID_KNEE_Y - y) / (MERMAID_KNEE_Y - hem)) ** 1.6
    else:
        ww = torso_half(WAIST_Y)
        cut = ww + (hw - ww) * ((WAIST_Y - y) / (WAIST_Y - hem)) ** 0.85
    return max(cut, body_half(y)) + EASE


def neck_tops(neck):
    """The heights where the dress's right and left sides begin."""
    return {"puff": (765.0, 765.0), "oneshoulder": (765.0, 728.0)}.get(neck, (NECKLINE_Y, NECKLINE_Y))


def dress_path(ctx, n):
    """The dress's outline: down her right side to the hem, across, up her left side, then the neckline."""
    _c, _a, hem, hw, neck, pattern = DRESSES[n - 1]
    x = NECK_X
    top_r, top_l = neck_tops(neck)
    ctx.new_sub_path()
    ctx.move_to(x + dress_half(n, top_r), top_r)
    for i in range(1, SIDE_STEPS + 1):
        y = top_r - (top_r - hem) * i / float(SIDE_STEPS)
        ctx.line_to(x + dress_half(n, y), y)
    hw = dress_half(n, hem)
    if pattern in ("tiers", "bows"):
        for i in range(6, -7, -1):
            ctx.line_to(x + hw * i / 6.0, hem - (8 if i % 2 else 0))
    else:
        ctx.curve_to(x + hw * 0.5, hem - 12, x - hw * 0.5, hem - 12, x - hw, hem)
    for i in range(SIDE_STEPS - 1, -1, -1):
        y = top_l - (top_l - hem) * i / float(SIDE_STEPS)
        ctx.line_to(x - dress_half(n, y), y)
    wl, wr = dress_half(n, top_l), dress_half(n, top_r)
    if neck == "sweetheart":
        ctx.curve_to(x - wl + 8, top_l + 12, x - 14, top_l + 16, x, top_l + 3)
        ctx.curve_to(x + 14, top_r + 16, x + wr - 8, top_r + 12, x + wr, top_r)
    elif neck == "puff":
        ctx.curve_to(x - 30, 748, x + 30, 748, x + wr, top_r)
    elif neck == "oneshoulder":
        ctx.line_to(x + 22, 773)
        ctx.curve_to(x + 34, 776, x + wr, 772, x + wr, top_r)
    else:
        ctx.curve_to(x - wl * 0.4, top_l + 5, x + wr * 0.4, top_r + 5, x + wr, top_r)
    ctx.close_path()


def draw_dress(ctx, n):
    c_hex, a_hex, hem, hw, neck, pattern = DRESSES[n - 1]
    c, a = P.rgb(c_hex), P.rgb(a_hex)
    x = NECK_X
    hw = dress_half(n, hem)
    dress_path(ctx, n)
    P.glossy(ctx, c, (x - 20, 600, 200), LW)
    ctx.save()
    dress_path(ctx, n)
    ctx.clip()
    if pattern in ("dots", "bigdots", "flowers", "sparkles"):
        r = {"dots": 3, "bigdots": 6, "flowers": 6, "sparkles": 4}[pattern]
        for j, yy in enumerate(range(int(hem), 775, int(r * 4.5))):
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
    ctx.rectangle(x - 70, WAIST_Y - 6, 140, 12)      # a waist band in the accent colour
    P.fill(ctx, a, 0.95)
    ctx.restore()
    if pattern == "bows":
        for bx, by, s in ((x, WAIST_Y, 10), (x - hw * 0.5, hem + 40, 8), (x + hw * 0.5, hem + 60, 8)):
            for d in (-1, 1):
                ctx.move_to(bx, by)
                ctx.line_to(bx + d * s * 1.4, by + s * 0.8)
                ctx.line_to(bx + d * s * 1.4, by - s * 0.8)
                ctx.close_path()
            P.glossy(ctx, a, (bx, by, s * 1.5), LW * 0.8)
    if neck == "puff":
        for s in (-1, 1):
            P.ellipse(ctx, x + s * 50, 756, 16, 13)
            P.glossy(ctx, c, (x + s * 50, 756, 16), LW)
    elif neck == "strap":
        for s in (-1, 1):
            ctx.move_to(x + s * 30, NECKLINE_Y)
            ctx.line_to(x + s * 34, 771)
            P.stroke(ctx, c, 4.5)


def dress(ctx, n):
    draw_dress(ctx, n)


# ---- jewellery, purses, shoes --------------------------------------------------------------------
NECKLACES = ["pearls", "heart", "star", "choker", "gem", "flower", "layers", "moon"]
NECKLACE_HALF = 20.0     # the chain lies round the neck's base onto her chest
NECKLACE_TOP, NECKLACE_LOW = 776.0, 752.0


def draw_necklace(ctx, n):
    kind = NECKLACES[n - 1]
    x, y0, y1 = NECK_X, NECKLACE_TOP, NECKLACE_LOW
    w = NECKLACE_HALF
    gold = P.rgb("#ffc94d")
    if kind == "choker":
        ctx.move_to(x - 8, 787)      # round the neck, as wide as it is
        ctx.curve_to(x - 4, 783, x + 4, 783, x + 8, 787)
        P.stroke(ctx, P.rgb("#2e2438"), 3.6)
        P.circle(ctx, x, 783, 3)
        P.fill(ctx, P.rgb("#ff4f9c"))
        return
    layers = (0, 9) if kind == "layers" else (0,)
    for d in layers:
        ctx.move_to(x - w, y0)
        ctx.curve_to(x - w + 4, y1 - d, x + w - 4, y1 - d, x + w, y0)
        if kind in ("pearls", "layers"):
            ctx.new_path()        # beads only: the curve above just sets where they go
            for i in range(15):
                t = i / 14.0
                bx = (1 - t) ** 3 * (x - w) + 3 * (1 - t) ** 2 * t * (x - w + 4) + 3 * (1 - t) * t * t * (x + w - 4) + t ** 3 * (x + w)
                by = (1 - t) ** 3 * y0 + 3 * (1 - t) ** 2 * t * (y1 - d) + 3 * (1 - t) * t * t * (y1 - d) + t ** 3 * y0
                P.circle(ctx, bx, by, 2.4)
            P.fill(ctx, P.rgb("#fbf6ff") if kind == "pearls" else gold)
        else:
            P.stroke(ctx, gold, 1.8)
    py = y1 - 9         # the pendant hangs below the chain's lowest point
    if kind == "heart":
        P.heart(ctx, x, py, 8)
        P.glossy(ctx, P.rgb("#ff4f9c"), (x, py, 8), 1.0, P.rgb("#9b2a6a"))
    elif kind == "star":
        P.star(ctx, x, py, 9, 4)
        P.glossy(ctx, gold, (x, py, 9), 1.0, P.rgb("#9a6a10"))
    elif kind == "gem":
        ctx.move_to(x, py + 8)
        ctx.line_to(x + 7, py)
        ctx.line_to(x, py - 9)
        ctx.line_to(x - 7, py)
        ctx.close_path()
        P.glossy(ctx, P.rgb("#3fd07a"), (x, py, 9), 1.0, P.rgb("#1d6a3a"))
    elif kind == "flower":
        P.flower(ctx, x, py, 8)
        P.glossy(ctx, P.rgb("#a77bf3"), (x, py, 8), 0.8)
        P.circle(ctx, x, py, 2.6)
        P.fill(ctx, gold)
    elif kind == "moon":
        ctx.new_sub_path()
        ctx.arc(x, py, 8, math.pi * 0.35, math.pi * 1.65)
        ctx.arc_negative(x + 3.4, py, 6.2, math.pi * 1.55, math.pi * 0.45)
        ctx.close_path()
        P.glossy(ctx, P.rgb("#dfe6ef"), (x, py, 8), 1.0, P.rgb("#6a7890"))
    elif kind == "pearls":
        P.circle(ctx, x, py + 3, 4.5)
        P.glossy(ctx, P.rgb("#fbf6ff"), (x, py + 3, 4.5), 0.8, P.rgb("#b9a9c9"))


def necklace(ctx, n):
    draw_necklace(ctx, n)


BRACELETS = [("#ffc94d", "band"), ("#fbf6ff", "beads"), ("#ff6fa8", "beads"), ("#dfe6ef", "band"),
             ("#3fd07a", "charms"), ("#a77bf3", "beads"), ("#ff8a65", "charms"), ("#5fc8ff", "band")]


def draw_bracelet(ctx, n):
    """Round her wrist, across the forearm: as long as the wrist is wide and a little more."""
    c_hex, kind = BRACELETS[n - 1]
    c = P.rgb(c_hex)
    half = ARM_HALF[-1] + 2.0
    ctx.save()
    ctx.translate(*WRIST)
    ctx.rotate(forearm_angle(LEFT_ARM))
    ctx.translate(-4.0, 0)           # just above the hand
    if kind == "band":
        P.rrect(ctx, -4.5, -half, 9, 2 * half, 3.5)
        P.glossy(ctx, c, (0, 0, half), 1.0, P.darker(c, 0.5))
        P.circle(ctx, 0, 0, 2)
        P.fill(ctx, WHITE)
    else:
        beads = 6
        for i in range(beads):
            by = -half + 2.6 + (2 * half - 5.2) * i / (beads - 1.0)
            P.circle(ctx, 0, by, 2.9)
            P.glossy(ctx, c, (0, by, 2.9), 0.6, P.darker(c, 0.5))
        if kind == "charms":
            P.heart(ctx, -5, -half + 1, 3.8)
            P.fill(ctx, P.rgb("#ffc94d"))
    ctx.restore()


def bracelet(ctx, n):
    draw_bracelet(ctx, n)


PURSES = [("#ff6fa8", "tote"), ("#e0263e", "clutch"), ("#a77bf3", "round"), ("#ffc94d", "heart"),
          ("#3fb6f0", "tote"), ("#2e2438", "clutch"), ("#6fe0c0", "round"), ("#ff8a65", "heart")]


def draw_purse(ctx, n, at=PURSE_AT):
    """The purse hangs by its handle from her hand, whose fingers close over the handle."""
    c_hex, kind = PURSES[n - 1]
    c = P.rgb(c_hex)
    x, y = at
    hx, hy = HAND
    ctx.move_to(hx - 4, hy)
    ctx.curve_to(x - 22, y + 40, x - 18, y + 16, x - 14, y + 12)
    ctx.move_to(hx + 4, hy)
    ctx.curve_to(x + 18, y + 40, x + 18, y + 16, x + 14, y + 12)
    P.stroke(ctx, P.darker(c, 0.35), 2.6)
    P.ellipse(ctx, hx, hy - 2, 9, 5.5)
    ctx.set_source_rgb(*SKIN)
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, LW * 0.8)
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


# Each shoe is drawn in its own units around (fx, SHOE_CORE_Y), its sole's core an ellipse of SHOE_CORE,
# then scaled so that the core covers the foot.
SHOE_CORE = (12.0, 7.0)
SHOE_CORE_Y = -6.0
SHOE_SCALE = (FOOT[0] + 2.6) / SHOE_CORE[0]
SHOES = [("#ff6fa8", "heels"), ("#ffffff", "sneakers"), ("#ffb3d1", "flats"), ("#8a4a2c", "boots"),
         ("#ffc94d", "sandals"), ("#c9a6ff", "glitter"), ("#e0263e", "maryjanes"), ("#3fb6f0", "platforms")]


def draw_shoes(ctx, n):
    c_hex, kind = SHOES[n - 1]
    c = P.rgb(c_hex)
    for s, (fx, sole) in zip((-1, 1), FEET):
        ctx.save()
        ctx.translate(fx + s * FOOT[2], sole + FOOT[1])
        ctx.scale(SHOE_SCALE, SHOE_SCALE)
        ctx.translate(-fx - s * 2, -SHOE_CORE_Y)
        _shoe(ctx, kind, c, s, fx, 0.0)
        ctx.restore()


def _shoe(ctx, kind, c, s, fx, fy):
    rx, ry = SHOE_CORE
    core = fy + SHOE_CORE_Y
    if kind == "boots":
        P.rrect(ctx, fx - 9, fy - 2, 18, 40, 6)
        P.glossy(ctx, c, (fx, fy + 18, 22), LW)
    ctx.new_path()
    if kind in ("heels", "glitter", "maryjanes"):
        P.ellipse(ctx, fx + s * 2, core, rx, ry)
        P.glossy(ctx, c, (fx, core, rx), LW)
        ctx.move_to(fx - s * 8, core - 4)
        ctx.line_to(fx - s * 8, core - 14)
        P.stroke(ctx, P.darker(c, 0.35), 3)
    elif kind == "platforms":
        P.rrect(ctx, fx - 12, core - 16, 24, 10, 4)
        P.glossy(ctx, P.darker(c, 0.2), (fx, core - 11, 12), LW)
        P.ellipse(ctx, fx + s * 2, core, rx, ry + 1)
        P.glossy(ctx, c, (fx, core, rx), LW)
    elif kind == "sneakers":
        P.rrect(ctx, fx + s * 2 - rx - 1, core - ry - 1, 2 * rx + 2, 2 * ry + 4, 7)
        P.glossy(ctx, c, (fx, core, 14), LW)
        ctx.rectangle(fx + s * 2 - rx - 1, core - ry - 2, 2 * rx + 2, 4)
        P.fill(ctx, P.rgb("#ff6fa8"))
        for i in range(3):
            ctx.move_to(fx - 4, core - 2 + i * 3)
            ctx.line_to(fx + 5, core - 2 + i * 3)
        P.stroke(ctx, P.rgb("#3fb6f0"), 1.3)
    elif kind == "sandals":
        P.ellipse(ctx, fx + s * 2, core - 3, rx, ry * 0.6)
        P.glossy(ctx, P.darker(c, 0.15), (fx, core - 3, rx), LW)
        for dy in (0, 6):
            ctx.move_to(fx - 8, core - 2 + dy)
            ctx.line_to(fx + 9, core + 1 + dy)
        P.stroke(ctx, c, 3)
    else:
        P.ellipse(ctx, fx + s * 2, core, rx, ry)
        P.glossy(ctx, c, (fx, core, rx), LW)
        P.circle(ctx, fx + s * 4, core + 3, 2.6)
        P.fill(ctx, WHITE)
    if kind == "glitter":
        for dx, dy in ((-5, 0), (3, 2), (6, -2)):
            P.sparkle(ctx, fx + dx, core + dy, 3)
    if kind == "maryjanes":
        ctx.move_to(fx - 9, core + 3)
        ctx.line_to(fx + 9, core + 6)
        P.stroke(ctx, P.darker(c, 0.3), 2.4)


def shoes(ctx, n):
    draw_shoes(ctx, n)


# ---- thumbnails and tools -----------------------------------------------------------------------
# The scene region each category's item occupies (centre x, centre y, size in points) for the cards.
ITEM_VIEW = {
    "hair": (407.0, 830.0, 170.0), "dress": (407.0, 520.0, 600.0), "necklace": (NECK_X, 764.0, 56.0),
    "bracelet": (WRIST[0], WRIST[1], 34.0), "purse": (PURSE_AT[0], (PURSE_AT[1] + HAND[1]) / 2.0 - 8, 122.0),
    "shoes": (NECK_X, 178.0, 104.0),
}
ITEM_DRAW = {"hair": draw_hair, "dress": draw_dress, "necklace": draw_necklace, "bracelet": draw_bracelet,
             "purse": draw_purse, "shoes": draw_shoes}
CARD_COLORS = {"hair": "#ff9ec4", "dress": "#c9a6ff", "necklace": "#ffd36b", "bracelet": "#9fe3dc",
               "purse": "#ffb08a", "shoes": "#7fc6ef"}


def item_view(kind, n):
    """The scene region (centre x, centre y, width, height) that item n occupies, for its card."""
    if kind == "dress":
        hem = DRESSES[n - 1][2]
        return NECK_X, (775 + hem) / 2.0, 2 * dress_half(n, hem) + 30, 790 - hem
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
