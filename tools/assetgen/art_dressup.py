# The dress-up: the full-figure girl (her face from girl.DRESS, the makeup face at 0.19), her eight
# hairstyles, dresses, necklaces, bracelets, purses and shoes, their wardrobe thumbnails and the tools.
import math

import girl as G
import paint as P

g = G.DRESS
WHITE = (1.0, 1.0, 1.0)
SKIN = G.SKIN
LW = 1.6
DETAIL_W = 0.9           # the thin lines inside a shape: knees, fingers, laces

# ---- her body -----------------------------------------------------------------------------------
# One model of the body, in dress-up scene points: the figure and every worn item are drawn from it, so a
# dress follows the torso and covers the legs' tops, the shoes the feet, the bracelet the wrist and the
# purse's handle the hand. The head is girl.DRESS, where the makeup overlays land. The proportions are a
# young child's under that head: shoulders hardly wider than the head, a straight torso with a round
# tummy and no waist, sturdy limbs that hardly taper, small hands; the arms hang relaxed, a little away
# from her sides, mirror images of each other, so that every dress shows whole.
NECK_X = 407.0
TORSO = [(787, 9), (785, 19), (780, 29), (773, 36.5), (762, 41.5), (746, 43.5), (722, 44), (690, 45),
         (660, 47.5), (630, 50.5), (600, 52.5), (570, 53), (545, 52.5), (520, 51.5), (500, 50.5), (485, 44),
         (470, 30), (460, 15), (456, 0)]   # (y, half width) down her right side
WAIST_Y = 660.0          # where a dress's bodice meets its skirt: high, as children's dresses are cut
NECKLINE_Y = 735.0       # the top of a strapless dress
SHOULDER_Y = 765.0       # where sleeves and one-shoulder straps sit
EASE = 3.0               # points a dress stands off the body: her slip fits inside that
HIP_Y, LEG_X = 495.0, 22.5   # the legs' tops: centres LEG_X either side of the middle
LEG = [(495, 27.5), (430, 25.5), (365, 22.0), (345, 22.0), (300, 23.0), (245, 19.5), (192, 16.0)]  # (y, half)
KNEE_Y = 355.0
FEET = ((382.0, 156.0), (432.0, 156.0))    # each foot's centre x and sole y
# A foot seen from the front, toes towards us and a little outwards: (outward, up from the sole) points.
FOOT = [(-13.5, 38.0), (-14.0, 26.0), (-16.5, 14.0), (-17.5, 6.0), (-13.5, 0.5), (0.0, -0.5), (13.0, 0.0),
        (18.5, 4.5), (19.0, 12.0), (15.0, 26.0), (14.5, 38.0)]
FOOT_TOP = 24.0          # up from the sole: where the foot meets the ankle, the height a closed shoe reaches
LEFT_ARM = [(373.0, 757.0), (344.0, 670.0), (320.0, 590.0)]    # shoulder, elbow, wrist (the bracelet)
RIGHT_ARM = [(2 * NECK_X - x, y) for x, y in LEFT_ARM]         # the purse's hand
ARM_HALF = (13.5, 11.5, 9.5)
# The hand, in (along the forearm from the wrist, outwards from her side) points: ellipses (centre along,
# centre out, half length, half width, turn) of the palm, four fingers held together and the thumb, which
# points forwards along her side.
PALM = (9.5, 0.5, 9.5, 8.5, 0.0)
FINGERS = [(17.5, 5.7, 6.0, 2.5, 0.12), (19.3, 1.9, 6.5, 2.5, 0.04), (19.3, -1.9, 6.5, 2.5, -0.02),
           (17.8, -5.6, 6.0, 2.4, -0.1)]
THUMB = (10.0, -8.0, 6.0, 3.0, -0.6)
FINGER_LINES = [((14.5, 3.8), (21.5, 3.9)), ((15.0, 0.0), (22.5, 0.0)), ((14.5, -3.8), (21.5, -3.8))]
GRIP = 17.0              # along the forearm: where a held handle passes through the closed fingers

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


def arm_side(arm):
    return -1 if arm[-1][0] < NECK_X else 1


def hand_point(arm, along, out):
    """A point of the hand's own (along the forearm, outwards) frame, in scene points."""
    ux, uy = _unit(arm[-2], arm[-1])
    nx, ny = -uy, ux                     # a normal of the forearm; turned to point away from her side
    if nx * arm_side(arm) < 0:
        nx, ny = -nx, -ny
    wx, wy = arm[-1]
    return wx + ux * along + nx * out, wy + uy * along + ny * out


def hand_centre(arm):
    return hand_point(arm, 12.0, 0.0)


def forearm_angle(arm):
    ux, uy = _unit(arm[-2], arm[-1])
    return math.atan2(uy, ux)


GRIP_AT = hand_point(RIGHT_ARM, GRIP, 0.0)
WRIST = LEFT_ARM[-1]


def _tapered_path(ctx, pts, widths):
    """A limb as one smooth outline around a centre line, `widths` half-widths at the points."""
    left, right = [], []
    for i, (p, w) in enumerate(zip(pts, widths)):
        nx, ny = _unit(pts[max(i - 1, 0)], pts[min(i + 1, len(pts) - 1)])
        left.append((p[0] - ny * w, p[1] + nx * w))
        right.append((p[0] + ny * w, p[1] - nx * w))
    P.smooth_path(ctx, left + list(reversed(right)))


LEG_STEP = 6.0           # points between the straight pieces of a leg's sides


def leg_path(ctx, s):
    """A leg exactly as body_half models it, from its top down to the ankle, where the foot takes over: many
    short straight pieces, so no curve bulges past the width a dress or the slip is cut to."""
    top, bottom = LEG[0][0], LEG[-1][0]
    steps = int(math.ceil((top - bottom) / LEG_STEP))
    ys = [top - (top - bottom) * i / float(steps) for i in range(steps + 1)]
    ctx.new_sub_path()
    for y in ys:
        ctx.line_to(leg_centre(s, y) + _lerp_table(LEG, y), y)
    for y in reversed(ys):
        ctx.line_to(leg_centre(s, y) - _lerp_table(LEG, y), y)
    ctx.close_path()


def foot_point(s, dx, dy):
    fx, sole = FEET[0 if s < 0 else 1]
    return fx + s * dx, sole + dy


def foot_path(ctx, s):
    P.smooth_path(ctx, [foot_point(s, dx, dy) for dx, dy in FOOT])


def arm_path(ctx, arm):
    _tapered_path(ctx, arm, ARM_HALF)


def _hand_piece(ctx, arm, piece):
    along, out, rl, rw, turn = piece
    x, y = hand_point(arm, along, out)
    P.ellipse(ctx, x, y, rl, rw, forearm_angle(arm) - arm_side(arm) * turn)


def hand_pieces(arm):
    return [PALM, THUMB] + FINGERS


def hand_path(ctx, arm):
    for piece in hand_pieces(arm):
        _hand_piece(ctx, arm, piece)


def neck_path(ctx):
    with g.frame(ctx):
        G.neck_path(ctx)


def torso_path(ctx):
    right = [(NECK_X + w, y) for y, w in TORSO]
    left = [(NECK_X - w, y) for y, w in reversed(TORSO[1:-1])]
    P.smooth_path(ctx, right + left)


def _skin_fill(ctx, x0, x1, y):
    ctx.set_source(P.lgrad(x0, y, x1, y, [(0, P.darker(SKIN, 0.05)), (0.45, SKIN), (1, P.darker(SKIN, 0.1))]))


def _skin(ctx, x0, x1, y):
    _skin_fill(ctx, x0, x1, y)
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, LW)


def _limb(ctx, paths, x0, x1, y):
    """Pieces of one limb as one shape: the outline is stroked at twice its width, then the fill covers
    its inner half, so only the limb's outer edge shows, never the seams where its pieces meet. Each piece
    is filled on its own: two pieces wound opposite ways would cancel where they overlap."""
    for path in paths:
        path(ctx)
    P.stroke(ctx, P.OUTLINE, 2 * LW)
    _skin_fill(ctx, x0, x1, y)
    for path in paths:
        path(ctx)
        ctx.fill()


def _detail(ctx, a, b, c, d):
    ctx.move_to(*a)
    ctx.curve_to(*b, *c, *d)
    P.stroke(ctx, P.darker(G.SKIN_SHADE, 0.1), DETAIL_W, 0.9)


def _legs(ctx):
    for s in (-1, 1):
        x = leg_centre(s, KNEE_Y)
        _limb(ctx, (lambda c: leg_path(c, s), lambda c: foot_path(c, s)), x - 22, x + 22, KNEE_Y)
        _detail(ctx, (x - 6, KNEE_Y), (x - 3, KNEE_Y - 5), (x + 3, KNEE_Y - 5), (x + 6, KNEE_Y))   # a soft knee
        # the toes' line, where the foot turns towards us
        _detail(ctx, foot_point(s, -9, 7), foot_point(s, -3, 10), foot_point(s, 5, 10), foot_point(s, 12, 7))


def draw_hand_lines(ctx, arm):
    for a, b in FINGER_LINES:
        p0, p1 = hand_point(arm, *a), hand_point(arm, *b)
        _detail(ctx, p0, p0, p1, p1)


def _arms(ctx):
    for arm in (LEFT_ARM, RIGHT_ARM):
        ex = arm[1][0]
        pieces = [lambda c: arm_path(c, arm)] + [lambda c, p=p: _hand_piece(c, arm, p) for p in hand_pieces(arm)]
        _limb(ctx, pieces, ex - 16, ex + 16, arm[1][1])
        draw_hand_lines(ctx, arm)


def _torso(ctx):
    torso_path(ctx)
    _skin(ctx, NECK_X - 50, NECK_X + 50, 650)
    _detail(ctx, (NECK_X - 2, 598), (NECK_X - 3, 594), (NECK_X + 3, 594), (NECK_X + 2, 598))   # her navel


# ---- her slip -----------------------------------------------------------------------------------
# She wears a plain slip until a dress is chosen. It is cut inside every dress: its own outline sits
# below the lowest neckline and above the highest hem, and it is clipped to where all eight dresses
# overlap, so no dress lets any of it show.
SLIP_TOP_Y = 718.0
SLIP_HEM_Y = 432.0
SLIP = P.rgb("#fff5fa")
SLIP_TRIM = P.rgb("#ffb3d1")
SLIP_STEPS = 16
SLIP_EASE = 1.0    # points the slip stands off her body: its outline covers hers, and stays a pixel inside
                   # every dress's edge


def slip_path(ctx):
    """The slip's own cut: the body's width from a straight top to a scalloped hem."""
    ys = [SLIP_TOP_Y - i * (SLIP_TOP_Y - SLIP_HEM_Y) / float(SLIP_STEPS) for i in range(SLIP_STEPS + 1)]
    right = [(NECK_X + body_half(y) + SLIP_EASE, y) for y in ys]
    ctx.new_sub_path()
    ctx.move_to(NECK_X - right[0][0] + NECK_X, right[0][1])
    ctx.line_to(*right[0])
    for p in right[1:]:
        ctx.line_to(*p)
    hw, scallops = right[-1][0] - NECK_X, 8
    for i in range(scallops):
        x0 = NECK_X + hw - 2 * hw * i / scallops
        x1 = NECK_X + hw - 2 * hw * (i + 1) / scallops
        ctx.curve_to(x0, SLIP_HEM_Y - 5, x1, SLIP_HEM_Y - 5, x1, SLIP_HEM_Y)
    for px, py in reversed(right[:-1]):
        ctx.line_to(2 * NECK_X - px, py)
    ctx.close_path()


def inside_every_dress(ctx):
    """Clips to where all eight dresses overlap."""
    for n in range(1, len(DRESSES) + 1):
        dress_path(ctx, n)
        ctx.clip()


def draw_slip(ctx):
    ctx.save()
    inside_every_dress(ctx)
    slip_path(ctx)
    ctx.set_source(P.vgrad(SLIP_HEM_Y, SLIP_TOP_Y, [(0, P.mix(SLIP, SLIP_TRIM, 0.35)), (1, SLIP)]))
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, LW)
    ctx.move_to(NECK_X - body_half(SLIP_TOP_Y - 5), SLIP_TOP_Y - 5)      # a ribbon along the top
    ctx.line_to(NECK_X + body_half(SLIP_TOP_Y - 5), SLIP_TOP_Y - 5)
    P.stroke(ctx, SLIP_TRIM, 2.4)
    draw_bow(ctx, NECK_X, SLIP_TOP_Y - 6, 5, SLIP_TRIM)
    ctx.restore()


def draw_bow(ctx, x, y, s, color):
    for d in (-1, 1):
        ctx.move_to(x, y)
        ctx.line_to(x + d * s * 1.4, y + s * 0.8)
        ctx.line_to(x + d * s * 1.4, y - s * 0.8)
        ctx.close_path()
    P.glossy(ctx, color, (x, y, s * 1.5), LW * 0.6)
    P.circle(ctx, x, y, s * 0.35)
    P.fill(ctx, P.darker(color, 0.15))


def character(ctx, n=None):
    _legs(ctx)
    _arms(ctx)
    _torso(ctx)
    draw_slip(ctx)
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


HAIR_VOLUME = 1.18    # fuller than the face alone needs: a child's head is big for her body
HAIR_CROWN = 45.0     # canonical points the hair rises above the face's top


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
        w = 285 * vol * HAIR_VOLUME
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
        P.smooth_path(ctx, [(x, 850 + 20 * vol + HAIR_CROWN)] + right + [bottom] + left)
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
    ("#ff8fc0", "#ffd1e6", 280, 122, "sweetheart", "bows"),
    ("#e0263e", "#ff8a9a", 420, 80, "strap", None),
    ("#5aa0ff", "#ffffff", 385, 92, "strap", "dots"),
    ("#9b59d0", "#d7b4ff", 262, 128, "sweetheart", "tiers"),
    ("#ffd24d", "#ffffff", 405, 96, "puff", "flowers"),
    ("#6fe0c0", "#d4fff2", 395, 108, "strap", "tiers"),
    ("#2e2438", "#ffffff", 410, 98, "puff", "bigdots"),
    ("#28b9c9", "#c7f6ff", 290, 112, "oneshoulder", "sparkles"),
]
SKIRT_FLARE = 0.85        # below 1 the skirt widens fast under the waist, as a child's party dress does
SIDE_STEPS = 28           # straight pieces down each side of a dress: smooth at the sizes it is shown
TIERS = 3                 # frills of a tiered skirt


def dress_half(n, y):
    """Half the width of dress n at height y: its own cut, never closer to her than EASE."""
    hem, hw = DRESSES[n - 1][2], DRESSES[n - 1][3]
    if y >= WAIST_Y:
        cut = torso_half(y)
    else:
        ww = torso_half(WAIST_Y)
        cut = ww + (hw - ww) * ((WAIST_Y - y) / (WAIST_Y - hem)) ** SKIRT_FLARE
    return max(cut, body_half(y)) + EASE


def neck_tops(neck):
    """The heights where the dress's right and left sides begin."""
    return {"puff": (SHOULDER_Y, SHOULDER_Y), "oneshoulder": (SHOULDER_Y, 728.0)}.get(neck, (NECKLINE_Y, NECKLINE_Y))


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
        ctx.curve_to(x - 26, SHOULDER_Y - 16, x + 26, SHOULDER_Y - 16, x + wr, top_r)
    elif neck == "oneshoulder":
        ctx.line_to(x + 20, SHOULDER_Y + 10)
        ctx.curve_to(x + 30, SHOULDER_Y + 12, x + wr, SHOULDER_Y + 6, x + wr, top_r)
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
        for j, yy in enumerate(range(int(hem), 790, int(r * 4.5))):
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
        for i in range(1, TIERS):
            yy = WAIST_Y - (WAIST_Y - hem) * i / float(TIERS)
            w = dress_half(n, yy)
            ctx.move_to(x - w, yy)
            for k in range(-5, 6):
                ctx.line_to(x + w * k / 5.0, yy - (6 if k % 2 else 0))
            P.stroke(ctx, a, 3.5)
    ctx.rectangle(x - 70, WAIST_Y - 6, 140, 12)      # a waist band in the accent colour
    P.fill(ctx, a, 0.95)
    ctx.restore()
    if pattern == "bows":
        for bx, by, s in ((x, WAIST_Y, 10), (x - hw * 0.5, hem + 40, 8), (x + hw * 0.5, hem + 60, 8)):
            draw_bow(ctx, bx, by, s, a)
    if neck == "puff":
        for s in (-1, 1):
            P.ellipse(ctx, x + s * 44, SHOULDER_Y - 6, 15, 12, s * 0.3)
            P.glossy(ctx, c, (x + s * 44, SHOULDER_Y - 6, 15), LW)
    elif neck == "strap":
        for s in (-1, 1):
            ctx.move_to(x + s * 28, NECKLINE_Y)
            ctx.line_to(x + s * 31, 779)
            P.stroke(ctx, c, 4.5)


def dress(ctx, n):
    draw_dress(ctx, n)


# ---- jewellery, purses, shoes --------------------------------------------------------------------
NECKLACES = ["pearls", "heart", "star", "choker", "gem", "flower", "layers", "moon"]
# The chain lies round the neck's base and dips onto her chest: a curve from one side of the neck to the
# other, its lowest point where a pendant hangs from a small ring (its bail) the chain runs through.
CHAIN_ENDS = (11.0, 784.0)        # half the distance between its ends, their height
CHAIN_PULL = (15.0, 744.0)        # the curve's control points: how far out and how low they pull it
LAYER_DROP = 12.0                 # the second chain of a layered necklace hangs this much lower
BAIL_R = 1.7
PEARL_R = 2.4
BEAD_SPACING = 1.6                # bead centres this many radii apart along the chain: they touch
PEARL = P.rgb("#fbf6ff")
PEARL_SHADE = P.rgb("#9c86b8")    # the pearls' outline and shading: white pearls read on light cards
GOLD = P.rgb("#ffc94d")
GOLD_DARK = P.rgb("#9a6a10")
PENDANT_R = 8.0
# How far each pendant reaches above its own centre, so that its top meets the bail.
PENDANT_REACH = {"heart": 0.62, "star": 1.0, "gem": 0.9, "flower": 1.05, "moon": 1.0, "pearls": 0.6}


def chain_point(t, drop=0.0):
    """A point of the chain's curve, t from 0 (her right) to 1."""
    (w, y0), (pw, py) = CHAIN_ENDS, CHAIN_PULL
    xs = (NECK_X - w, NECK_X - pw, NECK_X + pw, NECK_X + w)
    ys = (y0, py - drop, py - drop, y0)
    k = ((1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3)
    return sum(a * b for a, b in zip(k, xs)), sum(a * b for a, b in zip(k, ys))


def chain_length(drop=0.0, steps=40):
    pts = [chain_point(i / float(steps), drop) for i in range(steps + 1)]
    return sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))


def chain_path(ctx, drop=0.0):
    (w, y0), (pw, py) = CHAIN_ENDS, CHAIN_PULL
    ctx.move_to(NECK_X - w, y0)
    ctx.curve_to(NECK_X - pw, py - drop, NECK_X + pw, py - drop, NECK_X + w, y0)


def draw_pearl(ctx, x, y, r):
    P.circle(ctx, x, y, r)
    P.glossy(ctx, PEARL, (x, y, r), 0.6, PEARL_SHADE)


def draw_pendant(ctx, kind, x, py, r):
    if kind == "heart":
        P.heart(ctx, x, py, r)
        P.glossy(ctx, P.rgb("#ff4f9c"), (x, py, r), 1.0, P.rgb("#9b2a6a"))
    elif kind == "star":
        P.star(ctx, x, py, r * 1.1, r * 0.5)
        P.glossy(ctx, GOLD, (x, py, r), 1.0, GOLD_DARK)
    elif kind == "gem":
        ctx.move_to(x, py + r * 0.9)
        ctx.line_to(x + r * 0.8, py + r * 0.1)
        ctx.line_to(x, py - r * 1.1)
        ctx.line_to(x - r * 0.8, py + r * 0.1)
        ctx.close_path()
        P.glossy(ctx, P.rgb("#3fd07a"), (x, py, r), 1.0, P.rgb("#1d6a3a"))
    elif kind == "flower":
        P.flower(ctx, x, py, r)
        P.glossy(ctx, P.rgb("#a77bf3"), (x, py, r), 0.8)
        P.circle(ctx, x, py, r * 0.32)
        P.fill(ctx, GOLD)
    elif kind == "moon":
        ctx.new_sub_path()
        ctx.arc(x, py, r, math.pi * 0.35, math.pi * 1.65)
        ctx.arc_negative(x + r * 0.42, py, r * 0.78, math.pi * 1.55, math.pi * 0.45)
        ctx.close_path()
        P.glossy(ctx, P.rgb("#dfe6ef"), (x, py, r), 1.0, P.rgb("#6a7890"))
    elif kind == "pearls":
        draw_pearl(ctx, x, py, r)


def hang_pendant(ctx, kind, top, r):
    """A pendant on a bail whose ring the chain runs through at `top`, the chain's lowest point."""
    x, y = top
    reach = PENDANT_REACH[kind] * r
    ctx.new_sub_path()
    ctx.arc(x, y - BAIL_R * 0.6, BAIL_R, 0, 2 * math.pi)
    P.stroke(ctx, GOLD_DARK, 1.1)
    draw_pendant(ctx, kind, x, y - BAIL_R * 1.6 - reach + 0.8, r)


def draw_necklace(ctx, n):
    kind = NECKLACES[n - 1]
    if kind == "choker":
        ctx.move_to(NECK_X - 9, 789)      # round the neck, as wide as it is
        ctx.curve_to(NECK_X - 4, 785, NECK_X + 4, 785, NECK_X + 9, 789)
        P.stroke(ctx, P.rgb("#2e2438"), 3.6)
        hang_pendant(ctx, "heart", (NECK_X, 786), 3.6)
        return
    drops = (0.0, LAYER_DROP) if kind == "layers" else (0.0,)
    for d in drops:
        if kind in ("pearls", "layers"):
            r = PEARL_R if kind == "pearls" else 2.0
            beads = int(math.ceil(chain_length(d) / (BEAD_SPACING * r))) + 1
            for i in range(beads):
                draw_pearl(ctx, *chain_point(i / (beads - 1.0), d), r)
        else:
            chain_path(ctx, d)
            P.stroke(ctx, GOLD_DARK, 2.2)
            chain_path(ctx, d)
            P.stroke(ctx, GOLD, 1.3)
    if kind in PENDANT_REACH:
        hang_pendant(ctx, kind, chain_point(0.5), PENDANT_R if kind != "pearls" else 4.2)
    elif kind == "layers":
        hang_pendant(ctx, "heart", chain_point(0.5, LAYER_DROP), 5.0)


def necklace(ctx, n):
    draw_necklace(ctx, n)


BRACELETS = [("#ffc94d", "band"), ("#fbf6ff", "beads"), ("#ff6fa8", "beads"), ("#dfe6ef", "band"),
             ("#3fd07a", "charms"), ("#a77bf3", "beads"), ("#ff8a65", "charms"), ("#5fc8ff", "band")]
BRACELET_ON = -3.0         # along her forearm from the wrist: just above the hand
BRACELET_BOW = 2.5         # how far the band's front curves towards the hand: it goes round the wrist
BRACELET_BAND = 3.4        # half the width of a band
BEAD_R = 2.6
BEADS_FRONT = 6


def _bracelet_colors(n):
    c_hex, kind = BRACELETS[n - 1]
    c = P.rgb(c_hex)
    return c, P.darker(c, 0.5) if c_hex != "#fbf6ff" else PEARL_SHADE, kind


def draw_bracelet(ctx, n):
    """Round her wrist: the front of the ring, curving towards the hand in the middle, a little wider than
    the wrist; a charm bracelet's heart hangs from the band on a ring."""
    c, edge, kind = _bracelet_colors(n)
    arm, half = LEFT_ARM, ARM_HALF[-1] + 1.5

    def at(along, out):
        bow = BRACELET_BOW * (1 - (out / half) ** 2)
        return hand_point(arm, BRACELET_ON + along + bow, out)

    if kind == "band":
        steps = 10
        side = [at(-BRACELET_BAND, half - 2 * half * i / steps) for i in range(steps + 1)]
        side += [at(BRACELET_BAND, -half + 2 * half * i / steps) for i in range(steps + 1)]
        ctx.move_to(*side[0])
        for p in side[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        P.glossy(ctx, c, (*at(0, 0), half), 0.9, edge)
        P.circle(ctx, *at(0, 0), 1.8)
        P.glossy(ctx, P.rgb("#ff4f9c") if n != 8 else WHITE, (*at(0, 0), 1.8), 0.5)
        return
    for i in range(BEADS_FRONT):
        out = half - BEAD_R * 0.6 - (2 * half - BEAD_R * 1.2) * i / (BEADS_FRONT - 1.0)
        bx, by = at(0, out)
        P.circle(ctx, bx, by, BEAD_R)
        P.glossy(ctx, c, (bx, by, BEAD_R), 0.6, edge)
    if kind == "charms":
        ring = at(BEAD_R + BAIL_R * 0.5, 0)
        P.circle(ctx, *ring, BAIL_R)
        P.stroke(ctx, GOLD_DARK, 0.9)
        draw_pendant(ctx, "heart", ring[0], ring[1] - BAIL_R - 0.62 * 4.0 + 0.5, 4.0)


def draw_bracelet_loop(ctx, n, x, y, r):
    """A bracelet on its own, lying as a ring seen from a little above: for the wardrobe's pictures."""
    c, edge, kind = _bracelet_colors(n)
    ry = 0.55 * r
    if kind == "band":
        P.ellipse(ctx, x, y, r, ry)
        P.ellipse(ctx, x, y + 0.6, r - 5.0, ry - 4.0)
        ctx.set_fill_rule(1)
        P.glossy(ctx, c, (x, y, r), 1.2, edge)
        ctx.set_fill_rule(0)
        P.circle(ctx, x, y - ry + 2.0, 3.0)
        P.glossy(ctx, P.rgb("#ff4f9c") if n != 8 else WHITE, (x, y - ry + 2.0, 3.0), 0.8)
        return
    beads = 16
    order = sorted(range(beads), key=lambda i: -math.sin(2 * math.pi * i / beads))   # the far ones first
    for i in order:
        a = 2 * math.pi * i / beads
        front = -math.sin(a)                       # 1 nearest us, -1 furthest
        br = 3.4 + 0.6 * front
        bx, by = x + r * math.cos(a), y + ry * math.sin(a)
        P.circle(ctx, bx, by, br)
        P.glossy(ctx, c if front > -0.3 else P.darker(c, 0.12), (bx, by, br), 0.8, edge)
    if kind == "charms":
        ring = (x, y - ry - 3.6)
        P.circle(ctx, *ring, 2.2)
        P.stroke(ctx, GOLD_DARK, 1.2)
        draw_pendant(ctx, "heart", ring[0], ring[1] - 2.2 - 0.62 * 7 + 0.8, 7.0)


def bracelet(ctx, n):
    draw_bracelet(ctx, n)


PURSES = [("#ff6fa8", "tote"), ("#e0263e", "clutch"), ("#a77bf3", "round"), ("#ffc94d", "heart"),
          ("#3fb6f0", "tote"), ("#2e2438", "clutch"), ("#6fe0c0", "round"), ("#ff8a65", "heart")]
PURSE_HANDLE = 40.0       # points from the fingers down to the bag's top
PURSE_HALF = (23.0, 16.0)  # the bag's half width and half height
PURSE_BAG = (GRIP_AT[0] - 2.0, GRIP_AT[1] - PURSE_HANDLE - PURSE_HALF[1])   # it hangs straight below her hand


def draw_fingers(ctx, arm):
    """Her fingers closed over what she holds: the figure's own fingers, drawn again on top of it."""
    x, y = hand_point(arm, GRIP, 0)
    _limb(ctx, [lambda c, p=p: _hand_piece(c, arm, p) for p in FINGERS], x - 9, x + 9, y)
    draw_hand_lines(ctx, arm)


def draw_purse(ctx, n, at=None):
    """The purse hangs by its handle from her right hand, whose fingers close over the handle."""
    c_hex, kind = PURSES[n - 1]
    c = P.rgb(c_hex)
    x, y = at or PURSE_BAG
    hw, hh = PURSE_HALF
    gx, gy = GRIP_AT if at is None else (x + 2.0, y + hh + PURSE_HANDLE)
    top = y + hh - (4 if kind in ("round", "heart") else 0)
    for d in (-1, 1):
        ctx.move_to(gx + d * 1.5, gy)
        ctx.curve_to(gx + d * 4, gy - 10, x + d * (hw - 6), top + 14, x + d * (hw - 7), top - 2)
    P.stroke(ctx, P.darker(c, 0.45), 3.6)
    for d in (-1, 1):
        ctx.move_to(gx + d * 1.5, gy)
        ctx.curve_to(gx + d * 4, gy - 10, x + d * (hw - 6), top + 14, x + d * (hw - 7), top - 2)
    P.stroke(ctx, P.lighter(c, 0.1), 1.6)
    if kind == "tote":
        ctx.move_to(x - hw + 3, y - hh)
        ctx.line_to(x + hw - 3, y - hh)
        ctx.line_to(x + hw, y + hh)
        ctx.line_to(x - hw, y + hh)
        ctx.close_path()
    elif kind == "clutch":
        P.rrect(ctx, x - hw, y - hh * 0.8, 2 * hw, 1.8 * hh, 6)
    elif kind == "round":
        P.circle(ctx, x, y, hh * 1.2)
    else:
        P.heart(ctx, x, y + 2, hh * 1.25)
    P.glossy(ctx, c, (x, y, hw), LW)
    if kind == "clutch":
        ctx.move_to(x - hw, y + hh * 0.7)
        ctx.line_to(x, y - 1)
        ctx.line_to(x + hw, y + hh * 0.7)
        P.stroke(ctx, P.darker(c, 0.3), 1.4)
    P.circle(ctx, x, y + 3, 3)
    P.glossy(ctx, GOLD, (x, y + 3, 3), 0.8)
    if at is None:
        draw_fingers(ctx, RIGHT_ARM)


def purse(ctx, n):
    draw_purse(ctx, n)


# Shoes seen from the front, drawn on each foot in its (outward, up from the sole) points.
SHOES = [("#ff6fa8", "heels"), ("#ffffff", "sneakers"), ("#ffb3d1", "flats"), ("#8a4a2c", "boots"),
         ("#ffc94d", "sandals"), ("#c9a6ff", "glitter"), ("#e0263e", "maryjanes"), ("#3fb6f0", "platforms")]
BOOT_TOP = 92.0
SHOE_EASE = 1.0           # points a shoe stands off the foot


def _shoe_path(ctx, s, pts):
    P.smooth_path(ctx, [foot_point(s, dx, dy) for dx, dy in pts])


def foot_edge(side, dy):
    """How far her foot reaches inwards (side -1) or outwards (side 1) at `dy` above the sole."""
    pts = sorted((py, abs(px)) for px, py in FOOT if px * side > 0)
    for (y0, w0), (y1, w1) in zip(pts, pts[1:]):
        if y0 <= dy <= y1:
            return w0 + (w1 - w0) * (dy - y0) / (y1 - y0)
    return pts[0][1] if dy < pts[0][0] else pts[-1][1]


def _across(dy, ease=SHOE_EASE):
    """The inner and outer edges of a shoe's part at `dy` above the sole: the foot's, plus `ease`."""
    return -foot_edge(-1, dy) - ease, foot_edge(1, dy) + ease


def _toe_box(ctx, s, c, top, lift=0.0):
    """The shoe's front over her toes, up to `top` above the sole; `lift` raises it onto a thick sole."""
    pts = [(_across(dy)[0], lift + dy) for dy in (0.0, 6.0, 13.0)] + [(_across(top)[0] + 1.0, top), (0, top + 2.5)]
    pts += [(_across(top)[1] - 1.0, top)] + [(_across(dy)[1], lift + dy) for dy in (13.0, 6.0, 0.0)]
    _shoe_path(ctx, s, pts)
    P.glossy(ctx, c, (*foot_point(s, 0, top * 0.5), 18), LW)


def _sole(ctx, s, c, h):
    inner, outer = _across(0.0, SHOE_EASE + 1.0)
    _shoe_path(ctx, s, [(inner, -2.0), (inner - 0.5, h), (0, h + 0.5), (outer, h), (outer, -2.0), (0, -2.5)])
    P.glossy(ctx, c, (*foot_point(s, 0, 0), 18), LW * 0.8)


def _band(ctx, s, y0, y1, color, left=None, right=None):
    """A strap across the foot from `y0` to `y1` above the sole, edge to edge unless told otherwise."""
    inner, outer = _across((y0 + y1) / 2.0)
    left, right = inner if left is None else left, outer if right is None else right
    _shoe_path(ctx, s, [(left, y0), (left, y1), (0, y1 + 1.0), (right, y1), (right, y0), (0, y0 + 1.0)])
    P.glossy(ctx, color, (*foot_point(s, 0, y1), 14), LW * 0.8)


def _boot_shaft(ctx, s, c, y0, y1):
    """A boot's leg, round her leg from the ankle up, as wide as the leg and a little more."""
    fx, sole = FEET[0 if s < 0 else 1]
    ys = [sole + y0 + (y1 - y0) * i / 6.0 for i in range(7)]
    half = [max(_lerp_table(LEG, y), foot_edge(1, FOOT_TOP)) + SHOE_EASE for y in ys]
    right = [(leg_centre(s, y) + h, y) for y, h in zip(ys, half)]
    left = [(leg_centre(s, y) - h, y) for y, h in reversed(list(zip(ys, half)))]
    ctx.move_to(*right[0])
    for p in right[1:] + left:
        ctx.line_to(*p)
    ctx.close_path()
    P.glossy(ctx, c, (fx, sole + (y0 + y1) / 2.0, 30), LW)


def _line(ctx, s, a, b, color, w):
    ctx.move_to(*foot_point(s, *a))
    ctx.line_to(*foot_point(s, *b))
    P.stroke(ctx, color, w)


def _shoe(ctx, kind, c, s):
    dark = P.darker(c, 0.3)
    if kind == "boots":
        _boot_shaft(ctx, s, c, 14.0, BOOT_TOP)
        _boot_shaft(ctx, s, P.lighter(c, 0.35), BOOT_TOP - 9, BOOT_TOP + 1)
        _toe_box(ctx, s, c, 20.0)
        _sole(ctx, s, dark, 3.5)
    elif kind == "sneakers":
        _toe_box(ctx, s, c, 27.0)
        _sole(ctx, s, P.rgb("#ff6fa8"), 5.0)
        _line(ctx, s, (_across(10)[0] + 2, 10), (_across(10)[1] - 2, 10), P.rgb("#c9c3d6"), DETAIL_W)
        for dy in (15.0, 19.0, 23.0):
            _line(ctx, s, (-5, dy), (6, dy + 1), P.rgb("#3fb6f0"), 1.4)
    elif kind == "platforms":
        _toe_box(ctx, s, c, 22.0, 6.0)
        _sole(ctx, s, P.lighter(c, 0.55), 8.0)
        _line(ctx, s, (_across(0)[0], 3.5), (_across(0)[1], 3.5), P.darker(c, 0.1), 1.4)
    elif kind == "sandals":
        _sole(ctx, s, P.darker(c, 0.25), 3.0)
        _band(ctx, s, 3.0, 14.0, c)                          # the wide strap over her toes
        _band(ctx, s, 13.0, 28.0, c, -2.0, 2.5)              # the T up the instep
        _band(ctx, s, 27.0, 31.0, c)                         # round the ankle
        P.flower(ctx, *foot_point(s, 0, 14.0), 5.0)
        P.glossy(ctx, WHITE, (*foot_point(s, 0, 14), 5), 0.6)
    else:
        _toe_box(ctx, s, c, {"flats": 12.0, "heels": 15.0}.get(kind, 16.0))
        _sole(ctx, s, dark, 2.5)
        if kind in ("maryjanes", "glitter"):
            _band(ctx, s, 20.0, 23.5, c)
            P.circle(ctx, *foot_point(s, _across(22)[1] - 3.0, 21.8), 1.8)
            P.fill(ctx, WHITE)
        if kind in ("heels", "flats"):
            draw_bow(ctx, *foot_point(s, 0, 15.0 if kind == "heels" else 12.0), 4.0, P.lighter(c, 0.4)
                     if kind == "flats" else WHITE)
        if kind == "glitter":
            for dx, dy in ((-8, 7), (2, 11), (10, 5), (4, 3)):
                P.sparkle(ctx, *foot_point(s, dx, dy), 2.6)


def draw_shoes(ctx, n):
    c_hex, kind = SHOES[n - 1]
    for s in (-1, 1):
        _shoe(ctx, kind, P.rgb(c_hex), s)


def shoes(ctx, n):
    draw_shoes(ctx, n)


# ---- thumbnails and tools -----------------------------------------------------------------------
# The scene region each category's item occupies (centre x, centre y, size in points) for the cards; the
# bracelet is shown on its own, as a ring, around (0, 0).
ITEM_VIEW = {
    "hair": (407.0, 830.0, 170.0), "necklace": (NECK_X, 768.0, 48.0), "bracelet": (0.0, 0.0, 44.0),
    "purse": (PURSE_BAG[0], (PURSE_BAG[1] - PURSE_HALF[1] + GRIP_AT[1]) / 2.0, 84.0),
    "shoes": (NECK_X, FEET[0][1] + FOOT_TOP * 0.6, 104.0),
}
BOOTS_VIEW = (NECK_X, FEET[0][1] + BOOT_TOP * 0.45, 112.0)   # boots reach up her calves: their card shows more
BRACELET_LOOP_R = 16.0
CARD_COLORS = {"hair": "#ff9ec4", "dress": "#c9a6ff", "necklace": "#ffd36b", "bracelet": "#9fe3dc",
               "purse": "#ffb08a", "shoes": "#7fc6ef"}
CARD_TINT = (0.3, 0.62)   # how far the card's gradient lightens its colour, bottom and top: never white,
                           # so that a white pearl or sneaker shows on it


def item_view(kind, n):
    """The scene region (centre x, centre y, width, height) that item n occupies, for its card."""
    if kind == "dress":
        hem = DRESSES[n - 1][2]
        return NECK_X, (790 + hem) / 2.0, 2 * dress_half(n, hem) + 30, 800 - hem
    cx, cy, size = BOOTS_VIEW if kind == "shoes" and SHOES[n - 1][1] == "boots" else ITEM_VIEW[kind]
    return cx, cy, size, size


def _hair_item(ctx, n):
    G.draw_head(ctx, g)
    dressed_face(ctx)
    draw_hair(ctx, n)


def _bracelet_item(ctx, n):
    draw_bracelet_loop(ctx, n, 0.0, 0.0, BRACELET_LOOP_R)


def _purse_item(ctx, n):
    draw_purse(ctx, n, PURSE_BAG)


ITEM_DRAW = {"hair": _hair_item, "dress": draw_dress, "necklace": draw_necklace, "bracelet": _bracelet_item,
             "purse": _purse_item, "shoes": draw_shoes}


def _view_item(ctx, kind, n, w, h, fill=0.86):
    cx, cy, vw, vh = item_view(kind, n)
    z = fill * min(w / vw, h / vh)
    ctx.save()
    ctx.scale(z, z)
    ctx.translate(-cx, -cy)
    ITEM_DRAW[kind](ctx, n)
    ctx.restore()


def _card_back(ctx, kind, w, h):
    color = P.rgb(CARD_COLORS[kind])
    P.rrect(ctx, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, 14)
    ctx.set_source(P.vgrad(-h / 2, h / 2, [(0, P.lighter(color, CARD_TINT[0])),
                                           (1, P.lighter(color, CARD_TINT[1]))]))
    ctx.fill_preserve()
    P.stroke(ctx, color, 3.5)


def _card_badge(ctx, kind, w, h, n):
    P.circle(ctx, w / 2 - 13, h / 2 - 13, 9)
    P.fill(ctx, P.darker(P.rgb(CARD_COLORS[kind]), 0.15))
    P.text(ctx, str(n), w / 2 - 13, h / 2 - 18, 12, (1, 1, 1))


def card(kind, w, h):
    """A wardrobe cell's picture without its item: what the item must stand out from."""
    def draw(ctx, n):
        _card_back(ctx, kind, w, h)
        _card_badge(ctx, kind, w, h, n)
    return draw


def thumbnail(kind, w, h):
    def draw(ctx, n):
        _card_back(ctx, kind, w, h)
        ctx.save()
        P.rrect(ctx, -w / 2 + 5, -h / 2 + 5, w - 10, h - 10, 12)
        ctx.clip()
        _view_item(ctx, kind, n, w, h)
        ctx.restore()
        _card_badge(ctx, kind, w, h, n)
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
