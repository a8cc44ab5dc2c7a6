# The one parametric girl: every face, feature and cosmetic is drawn from the same geometry in
# "canonical" points (the spa's scene coordinates) and carried into each scene by a similarity transform.
import collections
import contextlib
import math

import paint as P

# Canonical geometry: the spa scene, where the eye targets sit at (282, 486) and (512, 486).
CENTRE = (397.0, 486.0)              # between the eyes
EYES = ((282.0, 486.0, -1), (512.0, 486.0, 1))   # x, y, outward direction
EYE_RX, EYE_RY = 64.0, 46.0
IRIS_R = 33.5
BROW_Y = 570.0
LIPS = (397.0, 316.0)
CHEEKS = ((258.0, 392.0), (536.0, 392.0))
EARS = ((163.0, 448.0, -1), (631.0, 448.0, 1))
NOSE = (397.0, 398.0)
FACE_HALF = [(0, 718), (118, 706), (198, 650), (230, 550), (234, 450), (222, 362),
             (186, 284), (118, 222), (0, 202)]

SKIN = P.rgb("#ffdcc8")
SKIN_SHADE = P.rgb("#f3b9a3")
HAIR = P.rgb("#8a4a2c")
LINE_W = 3.2
MASK_INSET = 0.945     # a face mask stops just inside the face outline

# A brow and a set of lashes, as the makeup's styles describe them (colours as hex text).
Brow = collections.namedtuple("Brow", "color thick arch taper length lift angle feather")
Lashes = collections.namedtuple("Lashes", "count length curl width color lower liner wing")

# Her own face: every picture of her shows these, and the makeup's default styles are these.
HER_IRIS = "#8a5a3a"
HER_BROW = Brow("#8a4a2c", 11, 22, 0.4, 1.0, 0, 0, False)
HER_LASHES = Lashes(5, 16, 0.4, 2.2, "#3a2020", 0, 3.2, 6)
HER_LIPS = ("#f58a9a", 0.45)     # colour, gloss
HER_CHEEKS = ("#ff9aa8", 0.28, 50, 28)   # colour, strength, radii: her own rosy cheeks, clear of the closed lids
HAIR_LENGTH = -200.0             # the lowest canonical y her long hair reaches, behind her shoulders
# A style worn over her own brow or lashes reaches this far past them, beyond the edge's smoothing, so that
# none of hers shows under it.
COVER_MARGIN = 1.0


def lash_args(lashes):
    """A Lashes as the keyword arguments of lash_strokes (everything but the colour)."""
    d = lashes._asdict()
    del d["color"]
    return d


SPA_LASHES = lash_args(HER_LASHES)   # the lashes the spa's open and closed eyes share


class Girl:
    """Where the canonical girl lands in a scene: canonical CENTRE goes to `at`, sizes times k."""

    def __init__(self, at, k):
        self.at, self.k = at, k
        # Small copies keep outlines readable: never thinner than about 0.9 scene points.
        self.lw_boost = max(1.0, 0.28 / k)

    def lw(self, w):
        return w * self.lw_boost

    def to_scene(self, x, y):
        return (self.at[0] + self.k * (x - CENTRE[0]), self.at[1] + self.k * (y - CENTRE[1]))

    @contextlib.contextmanager
    def frame(self, ctx):
        ctx.save()
        ctx.translate(*self.at)
        ctx.scale(self.k, self.k)
        ctx.translate(-CENTRE[0], -CENTRE[1])
        try:
            yield
        finally:
            ctx.restore()


# Where each scene shows her. The makeup overlays are placed at (368, 456) in the makeup and at
# 0.19 around (407, 820) in the dress-up, so the dress-up face is the makeup face through that map.
SPA = Girl((397.0, 486.0), 1.0)
MAKEUP = Girl((368.0, 548.0), 0.86)
DRESS_OVERLAY_SCALE = 0.19
DRESS_OVERLAY_AT = (407.0, 820.0)
MAKEUP_OVERLAY_AT = (368.0, 456.0)
DRESS = Girl((DRESS_OVERLAY_AT[0] + DRESS_OVERLAY_SCALE * (MAKEUP.at[0] - MAKEUP_OVERLAY_AT[0]),
              DRESS_OVERLAY_AT[1] + DRESS_OVERLAY_SCALE * (MAKEUP.at[1] - MAKEUP_OVERLAY_AT[1])),
             MAKEUP.k * DRESS_OVERLAY_SCALE)
HOME = Girl((262.0, 395.0), 0.58)


def mirrored(half):
    pts = [(CENTRE[0] + x, y) for x, y in half]
    pts += [(CENTRE[0] - x, y) for x, y in reversed(half[1:-1])]
    return pts


def face_path(ctx, shrink=1.0):
    """The face outline; `shrink` pulls it in towards the centre (a mask sits inside the outline)."""
    P.smooth_path(ctx, [(CENTRE[0] + (x - CENTRE[0]) * shrink, CENTRE[1] + (y - CENTRE[1]) * shrink)
                        for x, y in mirrored(FACE_HALF)])


# ---- head -----------------------------------------------------------------------------------------

def neck_path(ctx):
    ctx.move_to(345, 260)
    ctx.curve_to(345, 220, 342, 190, 336, 150)
    ctx.line_to(458, 150)
    ctx.curve_to(452, 190, 449, 220, 449, 260)
    ctx.close_path()


def draw_neck(ctx, g, skin=SKIN):
    """The neck's sides only: its lower end disappears into the shoulders drawn before it."""
    with g.frame(ctx):
        neck_path(ctx)
        ctx.set_source(P.lgrad(0, 260, 0, 150, [(0, P.darker(skin, 0.12)), (1, skin)]))
        ctx.fill()
        for a, b, c in (((345, 260), (345, 220), (338, 172)), ((449, 260), (449, 220), (456, 172))):
            ctx.move_to(*a)
            ctx.curve_to(*b, *b, *c)
            P.stroke(ctx, P.OUTLINE, g.lw(LINE_W))


def draw_ears(ctx, g, skin=SKIN):
    with g.frame(ctx):
        for x, y, s in EARS:
            P.ellipse(ctx, x, y, 28, 46, s * 0.15)
            ctx.set_source_rgb(*skin)
            ctx.fill_preserve()
            P.stroke(ctx, P.OUTLINE, g.lw(LINE_W))
            P.ellipse(ctx, x + s * 4, y, 13, 26, s * 0.15)
            P.fill(ctx, SKIN_SHADE, 0.8)


def draw_face(ctx, g, skin=SKIN, nose=True):
    with g.frame(ctx):
        face_path(ctx)
        ctx.set_source(skin_source(skin))
        ctx.fill_preserve()
        P.stroke(ctx, P.OUTLINE, g.lw(LINE_W))
    color, alpha, rx, ry = HER_CHEEKS
    draw_cheeks(ctx, g, P.rgb(color), alpha, rx, ry)
    with g.frame(ctx):
        if nose:
            x, y = NOSE
            ctx.move_to(x - 9, y - 4)
            ctx.curve_to(x - 4, y - 12, x + 4, y - 12, x + 9, y - 4)
            P.stroke(ctx, P.darker(SKIN_SHADE, 0.25), g.lw(2.6))
            P.shine(ctx, x - 6, y + 14, 5, 9, 0, 0.5)


def draw_head(ctx, g, skin=SKIN, nose=True):
    draw_neck(ctx, g, skin)
    draw_ears(ctx, g, skin)
    draw_face(ctx, g, skin, nose)


# ---- eyes -----------------------------------------------------------------------------------------

def eye_path(ctx, ex, ey, s, grow=1.0):
    rx, ry = EYE_RX * grow, EYE_RY * grow
    ctx.new_sub_path()
    ctx.move_to(ex - s * rx, ey)
    ctx.curve_to(ex - s * 0.55 * rx, ey + 1.28 * ry, ex + s * 0.62 * rx, ey + 1.32 * ry, ex + s * rx, ey + 8)
    ctx.curve_to(ex + s * 0.55 * rx, ey - 0.95 * ry, ex - s * 0.55 * rx, ey - 0.9 * ry, ex - s * rx, ey)
    ctx.close_path()


def draw_eye_whites(ctx, g):
    with g.frame(ctx):
        for ex, ey, s in EYES:
            eye_path(ctx, ex, ey, s)
            ctx.set_source(P.vgrad(ey + 50, ey - 40, [(0, P.rgb("#e9e4f2")), (0.35, (1, 1, 1)), (1, (1, 1, 1))]))
            ctx.fill_preserve()
            P.stroke(ctx, P.OUTLINE, g.lw(2.2), 0.8)


def draw_irises(ctx, g, color, pupil="round", ring=None):
    """Iris, pupil and catch-lights, clipped to the eye shape."""
    with g.frame(ctx):
        for ex, ey, s in EYES:
            ctx.save()
            eye_path(ctx, ex, ey, s, 0.98)
            ctx.clip()
            cx, cy = ex + s * 2, ey + 3
            P.circle(ctx, cx, cy, IRIS_R)
            ctx.set_source(P.rgrad(cx, cy - 6, IRIS_R, [(0, P.lighter(color, 0.5)), (0.6, color),
                                                        (1, P.darker(color, 0.45))]))
            ctx.fill_preserve()
            P.stroke(ctx, ring or P.darker(color, 0.6), g.lw(2.4))
            ctx.set_source_rgb(*P.darker(color, 0.75))
            if pupil == "heart":
                P.heart(ctx, cx, cy, 11)
            elif pupil == "star":
                P.star(ctx, cx, cy, 14, 6)
            else:
                P.circle(ctx, cx, cy, 13)
            ctx.fill()
            # the top of the iris sits in the lid's shadow
            ctx.rectangle(cx - IRIS_R, cy + 8, 2 * IRIS_R, IRIS_R)
            ctx.set_source(P.vgrad(cy + 8, cy + IRIS_R, [(0, (0, 0, 0, 0)), (1, (0.1, 0.05, 0.1, 0.35))]))
            ctx.fill()
            P.circle(ctx, cx + 10, cy + 11, 8.5)
            P.fill(ctx, (1, 1, 1), 0.95)
            P.circle(ctx, cx - 10, cy - 10, 4)
            P.fill(ctx, (1, 1, 1), 0.8)
            ctx.restore()


def upper_lid(ctx, ex, ey, s, lift=0.0):
    rx, ry = EYE_RX, EYE_RY
    ctx.move_to(ex - s * rx, ey + lift)
    ctx.curve_to(ex - s * 0.55 * rx, ey + 1.28 * ry + lift, ex + s * 0.62 * rx, ey + 1.32 * ry + lift,
                 ex + s * rx, ey + 8 + lift)


def liner_strokes(ex, ey, s, width, wing):
    """The lash line: (points, width) with the points a move, then Bezier triples, then plain line ends."""
    rx, ry = EYE_RX, EYE_RY
    return [([(ex - s * rx, ey), (ex - s * 0.55 * rx, ey + 1.28 * ry), (ex + s * 0.62 * rx, ey + 1.32 * ry),
              (ex + s * rx, ey + 8)], width),
            ([(ex + s * rx, ey + 8), (ex + s * (EYE_RX + wing), ey + 8 + wing * 0.9)], width)]


def lash_strokes(ex, ey, s, count=5, length=18.0, curl=0.5, width=3.2, lower=0, liner=5.0, wing=8.0):
    """Every stroke of an eye's liner and lashes: the open eye draws them, the closed lid covers them."""
    strokes = liner_strokes(ex, ey, s, liner, wing)
    for i in range(count):
        t = 0.35 + 0.65 * i / max(count - 1, 1)
        a = math.pi * (0.62 - 0.5 * t) if s > 0 else math.pi * (0.38 + 0.5 * t)
        bx = ex + s * EYE_RX * (2 * t - 1) * 0.95
        by = ey + EYE_RY * (1.15 - 0.95 * (2 * t - 1) ** 2) + 6 * t
        ln = length * (0.7 + 0.5 * t)
        tx, ty = bx + ln * math.cos(a), by + ln * math.sin(a)
        strokes.append(([(bx, by), (bx + 0.5 * ln * math.cos(a), by + 0.5 * ln * math.sin(a)),
                         (tx - s * curl * 8, ty - curl * 2), (tx + s * curl * 6, ty - curl * 6)], width))
    for i in range(lower):
        t = (i + 1) / (lower + 1)
        bx = ex + s * EYE_RX * (0.9 * t - 0.1)
        by = ey - EYE_RY * 0.82 * (1 - (2 * t - 1) ** 2 * 0.6)
        strokes.append(([(bx, by), (bx + s * 4, by - 9)], width * 0.6))
    return strokes


def _trace(ctx, pts):
    """A stroke's points as lash_strokes gives them: four are a Bezier curve, two a line."""
    ctx.move_to(*pts[0])
    if len(pts) == 4:
        ctx.curve_to(*pts[1], *pts[2], *pts[3])
    else:
        ctx.line_to(*pts[1])


def draw_eyeliner(ctx, g, color=P.OUTLINE, width=6.0, wing=10.0):
    with g.frame(ctx):
        for ex, ey, s in EYES:
            for pts, w in liner_strokes(ex, ey, s, width, wing):
                _trace(ctx, pts)
                P.stroke(ctx, color, g.lw(w))


def draw_lashes(ctx, g, count=5, length=18.0, curl=0.5, width=3.2, color=P.OUTLINE, lower=0,
                liner=5.0, wing=8.0):
    """Mascara: a lash line along the upper lid and curled lashes fanning out past the outer corner."""
    with g.frame(ctx):
        for ex, ey, s in EYES:
            for pts, w in lash_strokes(ex, ey, s, count, length, curl, width, lower, liner, wing):
                _trace(ctx, pts)
                P.stroke(ctx, color, g.lw(w))


def _hull(pts):
    """Convex hull, counter-clockwise (monotone chain)."""
    pts = sorted(set(pts))

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (p[1] - out[-2][1]) -
                                     (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(p)
        return out[:-1]
    return half(pts) + half(list(reversed(pts)))


def skin_source(skin=SKIN):
    """The face's own shading, so that skin drawn over it later (a lid) does not show a seam."""
    return P.rgrad(CENTRE[0] - 40, 520, 300, [(0, P.lighter(skin, 0.35)), (0.65, skin), (1, P.darker(skin, 0.06))])


LID_MARGIN = 2.0    # points of skin beyond the widest lash stroke


def draw_closed_eyes(ctx, g, skin=SKIN, lashes=None):
    """Closed lids over both eyes, then a smiling lash line. Each lid is the hull of the eye and of every
    control point of the open eye's liner and lashes (`lashes`, the arguments of lash_strokes; hers when
    not given), widened by
    the thickest stroke: a Bezier curve stays inside the hull of its control points, so the lid covers them."""
    with g.frame(ctx):
        for ex, ey, s in EYES:
            strokes = lash_strokes(ex, ey, s, **(lashes or SPA_LASHES))
            pts = [p for st, _w in strokes for p in st]
            pts += [(ex + EYE_RX * 1.1 * math.cos(a), ey + EYE_RY * 1.45 * math.sin(a))
                    for a in (i * math.pi / 12 for i in range(24))]
            hull = _hull(pts)
            ctx.move_to(*hull[0])
            for p in hull[1:]:
                ctx.line_to(*p)
            ctx.close_path()
            ctx.set_source(skin_source(skin))
            ctx.set_line_width(2 * (g.lw(max(w for _st, w in strokes)) / 2 + LID_MARGIN))
            ctx.stroke_preserve()
            ctx.fill()
            # the lid's crease, then the closed lash line smiling below it
            ctx.move_to(ex - s * EYE_RX * 0.8, ey + 22)
            ctx.curve_to(ex - s * 0.3 * EYE_RX, ey + 40, ex + s * 0.4 * EYE_RX, ey + 40,
                         ex + s * EYE_RX * 0.85, ey + 24)
            P.stroke(ctx, SKIN_SHADE, g.lw(3), 0.8)
            ctx.move_to(ex - s * EYE_RX, ey - 2)
            ctx.curve_to(ex - s * 0.4 * EYE_RX, ey - 26, ex + s * 0.5 * EYE_RX, ey - 24, ex + s * EYE_RX, ey + 4)
            P.stroke(ctx, P.OUTLINE, g.lw(5))
            for i in range(4):
                t = 0.3 + 0.2 * i
                bx = ex + s * EYE_RX * (2 * t - 1)
                by = ey - 20 * (1 - (2 * t - 1) ** 2) - 2
                ctx.move_to(bx, by)
                ctx.line_to(bx + s * 5, by - 10)
                P.stroke(ctx, P.OUTLINE, g.lw(3))


def draw_eyeshadow(ctx, g, colors, spread=1.0, shimmer=False):
    """Shadow on the lids, fading up towards the brows; colors = (lid, crease)."""
    lid, crease = colors
    with g.frame(ctx):
        for ex, ey, s in EYES:
            ctx.save()
            ctx.new_sub_path()
            ctx.move_to(ex - s * (EYE_RX + 4), ey + 2)
            ctx.curve_to(ex - s * 0.6 * EYE_RX, ey + 2.35 * EYE_RY * spread,
                         ex + s * 0.7 * EYE_RX, ey + 2.4 * EYE_RY * spread,
                         ex + s * (EYE_RX + 22 * spread), ey + 16 + 10 * spread)
            ctx.line_to(ex + s * EYE_RX, ey + 6)
            ctx.curve_to(ex + s * 0.6 * EYE_RX, ey + 1.3 * EYE_RY, ex - s * 0.55 * EYE_RX, ey + 1.28 * EYE_RY,
                         ex - s * EYE_RX, ey)
            ctx.close_path()
            ctx.set_source(P.vgrad(ey + 30, ey + 95 * spread,
                                   [(0, lid + (0.92,)), (0.55, crease + (0.7,)), (1, crease + (0.0,))]))
            ctx.fill()
            if shimmer:
                for i in range(7):
                    a = 0.2 + i * 0.37
                    P.sparkle(ctx, ex + s * (-30 + 11 * i), ey + 48 + 10 * math.sin(a * 5), 4.5, (1, 1, 0.9), 0.9)
            ctx.restore()


def _brow_curve(ex, s, length, lift, angle, arch):
    """The brow's centre line, a quadratic Bezier from its inner end over the peak (its control) to the outer end."""
    inner = (ex - s * 62 * length, BROW_Y - 6 + lift)
    peak = (ex + s * (12 + 12 * angle), BROW_Y + arch + lift)
    outer = (ex + s * 78 * length, BROW_Y + 4 + lift - 6 * angle)

    def at(t):
        return tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c for a, b, c in zip(inner, peak, outer))
    return inner, outer, at


def brow_path(ctx, ex, s, thick=11.0, arch=22.0, taper=0.1, length=1.0, lift=0.0, angle=0.0):
    """One brow's outline: a rounded head at the inner end, widest before the arch, thinning to a point."""
    inner, outer, at = _brow_curve(ex, s, length, lift, angle, arch)
    pts_top, pts_bot = [], []
    for i in range(15):
        t = i / 14.0
        x, y = at(t)
        w = thick * (1 - (1 - taper) * t ** 1.3) * (0.6 + 0.4 * math.sin(min(t * 3, 1) * math.pi / 2))
        pts_top.append((x, y + w / 2))
        pts_bot.append((x, y - w / 2))
    P.smooth_path(ctx, pts_top + list(reversed(pts_bot)))
    return inner, outer, at


FEATHER_LW = 1.6


def draw_brows(ctx, g, color, thick=11.0, arch=22.0, taper=0.1, length=1.0, lift=0.0, angle=0.0,
               feather=False):
    with g.frame(ctx):
        for ex, _ey, s in EYES:
            inner, outer, at = brow_path(ctx, ex, s, thick, arch, taper, length, lift, angle)
            ctx.set_source(P.lgrad(inner[0], 0, outer[0], 0, [(0, P.lighter(color, 0.15)), (0.4, color),
                                                               (1, P.darker(color, 0.2))]))
            ctx.fill()
            if feather:
                for i in range(12):
                    x, y = at(i / 11.0)
                    ctx.move_to(x - s * 3, y - thick * 0.5)
                    ctx.line_to(x + s * 5, y + thick * 0.7)
                    P.stroke(ctx, P.darker(color, 0.3), g.lw(FEATHER_LW))


def draw_brow_style(ctx, g, brow):
    draw_brows(ctx, g, P.rgb(brow.color), *brow[1:])


def draw_her_brows(ctx, g):
    draw_brow_style(ctx, g, HER_BROW)


def cover_her_brows(ctx, g):
    """Skin, shaded as her face, over her own brows and a margin: a brow style drawn over it replaces hers."""
    b = HER_BROW
    # feathering reaches past the top edge by a fifth of the thickness and half a stroke
    reach = COVER_MARGIN + ((0.2 * b.thick + FEATHER_LW) if b.feather else 0.0)
    with g.frame(ctx):
        for ex, _ey, s in EYES:
            brow_path(ctx, ex, s, b.thick, b.arch, b.taper, b.length, b.lift, b.angle)
            ctx.set_source(skin_source())
            ctx.set_line_width(2 * g.lw(reach))
            ctx.stroke_preserve()
            ctx.fill()


def draw_lash_style(ctx, g, lashes):
    draw_lashes(ctx, g, color=P.rgb(lashes.color), **lash_args(lashes))


def draw_her_lashes(ctx, g):
    draw_lash_style(ctx, g, HER_LASHES)


def coat_her_lashes(ctx, g, color):
    """Her own liner and lashes in a mascara's colour, each stroke wider by the cover margin on both sides:
    the mascara coats her lashes, so none of them shows beside the style's own."""
    with g.frame(ctx):
        for ex, ey, s in EYES:
            for pts, w in lash_strokes(ex, ey, s, **lash_args(HER_LASHES)):
                _trace(ctx, pts)
                P.stroke(ctx, color, g.lw(w + 2 * COVER_MARGIN))


def draw_her_irises(ctx, g):
    draw_irises(ctx, g, P.rgb(HER_IRIS))


def draw_her_liner(ctx, g):
    """Her lash line alone, for faces too small to show single lashes."""
    draw_eyeliner(ctx, g, width=HER_LASHES.liner, wing=HER_LASHES.wing)


def draw_her_lips(ctx, g):
    color, gloss = HER_LIPS
    draw_lips(ctx, g, P.rgb(color), gloss)


def draw_her_features(ctx, g, lashes=True):
    """Her eyes, lashes (or the lash line alone), brows and lips over a head drawn before."""
    draw_eye_whites(ctx, g)
    draw_her_irises(ctx, g)
    if lashes:
        draw_her_lashes(ctx, g)
    else:
        draw_her_liner(ctx, g)
    draw_her_brows(ctx, g)
    draw_her_lips(ctx, g)


def draw_portrait(ctx, g, top, straps=False):
    """Her whole, as the title, the loading card and the icon show her: hair, shoulders in a `top`, head, face."""
    draw_back_hair(ctx, g)
    draw_shoulders(ctx, g, top, straps=straps)
    draw_head(ctx, g)
    draw_her_features(ctx, g)
    draw_bangs(ctx, g)


# ---- mouth and cheeks -----------------------------------------------------------------------------

SMILE = 9.0    # how far the mouth's corners turn up, in points


def lips_path(ctx, w=1.0, full=1.0):
    x, y = LIPS
    hw = 62 * w
    ctx.new_sub_path()
    ctx.move_to(x - hw, y + SMILE)
    ctx.curve_to(x - 0.6 * hw, y + 22 * full, x - 0.3 * hw, y + 28 * full, x - 0.12 * hw, y + 24 * full)
    ctx.curve_to(x - 0.05 * hw, y + 22 * full, x + 0.05 * hw, y + 22 * full, x + 0.12 * hw, y + 24 * full)
    ctx.curve_to(x + 0.3 * hw, y + 28 * full, x + 0.6 * hw, y + 22 * full, x + hw, y + SMILE)
    ctx.curve_to(x + 0.6 * hw, y - 30 * full, x - 0.6 * hw, y - 30 * full, x - hw, y + SMILE)
    ctx.close_path()


def draw_lips(ctx, g, color, gloss=0.6, w=1.0, full=1.0, ombre=None, line=True):
    x, y = LIPS
    with g.frame(ctx):
        lips_path(ctx, w, full)
        if ombre:
            ctx.set_source(P.rgrad(x, y, 62 * w, [(0, ombre), (1, color)]))
        else:
            ctx.set_source(P.vgrad(y + 25, y - 25, [(0, P.darker(color, 0.1)), (0.5, color),
                                                     (1, P.lighter(color, 0.1))]))
        ctx.fill_preserve()
        if line:
            P.stroke(ctx, P.darker(color, 0.45), g.lw(2.2), 0.8)
        else:
            ctx.new_path()
        ctx.move_to(x - 60 * w, y + SMILE)
        ctx.curve_to(x - 25 * w, y - 10, x + 25 * w, y - 10, x + 60 * w, y + SMILE)
        P.stroke(ctx, P.darker(color, 0.5), g.lw(2.4))
        for side in (-1, 1):    # the smile's dimples just past the corners
            ctx.move_to(x + side * (62 * w + 2), y + SMILE + 8)
            ctx.curve_to(x + side * (62 * w + 9), y + SMILE + 2, x + side * (62 * w + 8), y + SMILE - 4,
                         x + side * (62 * w + 3), y + SMILE - 8)
            P.stroke(ctx, P.darker(SKIN_SHADE, 0.2), g.lw(2.2), 0.8)
        if gloss > 0:
            P.shine(ctx, x - 16 * w, y - 13 * full, 16 * w, 5 * full, -0.1, gloss)
            P.shine(ctx, x + 22 * w, y + 14 * full, 7 * w, 3 * full, 0.2, gloss * 0.8)


def draw_cheeks(ctx, g, color, alpha=0.55, rx=54, ry=34, shape="round"):
    with g.frame(ctx):
        for cx, cy in CHEEKS:
            if shape == "hearts":
                for dx, dy, s in ((-18, 6, 12), (14, -4, 15), (-2, -20, 9)):
                    P.heart(ctx, cx + dx, cy + dy, s)
                    P.fill(ctx, color, 0.8)
                continue
            ctx.save()
            ctx.translate(cx, cy)
            if shape == "swept":
                ctx.rotate(0.35 if cx > CENTRE[0] else -0.35)
            ctx.scale(rx, ry)
            P.circle(ctx, 0, 0, 1)
            ctx.set_source(P.rgrad(0, 0, 1, [(0, color + (alpha,)), (0.6, color + (alpha * 0.6,)),
                                             (1, color + (0,))]))
            ctx.fill()
            ctx.restore()
            if shape == "freckles":
                for dx, dy in ((-20, 8), (-6, 14), (8, 6), (20, 12), (-12, -4), (4, -8), (16, -2)):
                    P.circle(ctx, cx + dx, cy + dy, 2.6)
                    P.fill(ctx, P.rgb("#b0704c"), 0.8)
            if shape == "glow":
                P.sparkle(ctx, cx + 18, cy + 14, 9, (1, 1, 1), 0.9)


# ---- hair -----------------------------------------------------------------------------------------

def hair_fill(ctx, g, color, cx=CENTRE[0], cy=650.0, r=360.0):
    """Outline first, at twice the width, then the fill over it: a path of many overlapping
    pieces (curls, buns) shows only its outer outline."""
    P.stroke(ctx, P.darker(color, 0.55), g.lw(2 * LINE_W), preserve=True)
    ctx.set_source(P.rgrad(cx - 0.3 * r, cy + 0.3 * r, 1.3 * r,
                           [(0, P.lighter(color, 0.3)), (0.5, color), (1, P.darker(color, 0.3))]))
    ctx.fill()


def hair_strands(ctx, g, color, curves):
    for c in curves:
        ctx.move_to(*c[0])
        ctx.curve_to(*c[1], *c[2], *c[3])
        P.stroke(ctx, P.lighter(color, 0.35), g.lw(3.0), 0.55)


def draw_back_hair(ctx, g, color=HAIR, length=HAIR_LENGTH):
    """Long hair behind the head and shoulders; `length` is the lowest y it reaches."""
    with g.frame(ctx):
        x = CENTRE[0]
        P.smooth_path(ctx, [(x, 850), (x + 200, 800), (x + 285, 640), (x + 290, 430), (x + 300, length + 60),
                            (x + 240, length), (x + 150, length + 40), (x + 120, 330),
                            (x - 120, 330), (x - 150, length + 40), (x - 240, length), (x - 300, length + 60),
                            (x - 290, 430), (x - 285, 640), (x - 200, 800)])
        hair_fill(ctx, g, color)


def bangs_path(ctx):
    """The default side-swept fringe, in canonical points."""
    x = CENTRE[0]
    ctx.new_sub_path()
    ctx.move_to(x - 245, 430)
    ctx.curve_to(x - 260, 620, x - 210, 790, x, 805)
    ctx.curve_to(x + 200, 800, x + 262, 640, x + 246, 430)
    ctx.curve_to(x + 228, 520, x + 214, 590, x + 180, 640)
    ctx.curve_to(x + 150, 660, x + 60, 640, x - 10, 660)
    ctx.curve_to(x - 70, 670, x - 150, 650, x - 190, 620)
    ctx.curve_to(x - 215, 580, x - 226, 510, x - 245, 430)
    ctx.close_path()


def draw_bangs(ctx, g, color=HAIR):
    """Front hair: a soft side-swept fringe that frames the face and leaves the brows free."""
    with g.frame(ctx):
        x = CENTRE[0]
        bangs_path(ctx)
        hair_fill(ctx, g, color)
        hair_strands(ctx, g, color, [((x - 150, 760), (x - 60, 790), (x + 40, 770), (x + 120, 730)),
                                     ((x - 200, 700), (x - 140, 740), (x - 60, 730), (x, 700)),
                                     ((x + 60, 780), (x + 150, 760), (x + 200, 700), (x + 220, 620))])


def head_towel_twist_path(ctx):
    x = CENTRE[0]
    P.smooth_path(ctx, [(x - 80, 850), (x - 10, 930), (x + 110, 940), (x + 150, 870), (x + 40, 860)])


def head_towel_path(ctx):
    x = CENTRE[0]
    P.smooth_path(ctx, [(x - 250, 600), (x - 268, 720), (x - 200, 830), (x - 60, 890), (x + 90, 885),
                        (x + 220, 830), (x + 272, 720), (x + 252, 600), (x + 150, 650), (x, 665),
                        (x - 150, 650)])


TERRY_INSET = 14.0     # the terry dots keep this far above the towel's lower edge


def draw_head_towel(ctx, g, color=P.rgb("#fbd2e0")):
    with g.frame(ctx):
        x = CENTRE[0]
        head_towel_path(ctx)
        P.glossy(ctx, color, (x, 760, 260), g.lw(LINE_W))
        # the twist on top and the terry folds
        head_towel_twist_path(ctx)
        P.glossy(ctx, P.lighter(color, 0.15), (x + 40, 900, 90), g.lw(LINE_W))
        for dy in (0, 1, 2):
            ctx.move_to(x - 230 + 20 * dy, 680 + 45 * dy)
            ctx.curve_to(x - 120, 730 + 45 * dy, x + 110, 735 + 45 * dy, x + 230 - 20 * dy, 680 + 45 * dy)
            P.stroke(ctx, P.darker(color, 0.18), g.lw(2.6), 0.7)
        # the terry dots sit on the towel, clipped to it, a row above its lower edge
        ctx.save()
        head_towel_path(ctx)
        ctx.clip()
        for i in range(9):
            P.circle(ctx, x - 200 + 50 * i, 660 + TERRY_INSET + 14 * math.sin(i * 1.3) + abs(i - 4) * 4, 4)
            P.fill(ctx, P.darker(color, 0.12), 0.7)
        ctx.restore()


# ---- bust -----------------------------------------------------------------------------------------

def draw_shoulders(ctx, g, top=P.rgb("#f7a8c4"), skin=SKIN, straps=False):
    with g.frame(ctx):
        x = CENTRE[0]
        ctx.move_to(x - 60, 175)
        ctx.curve_to(x - 150, 160, x - 250, 140, x - 300, 60)
        ctx.line_to(x - 330, -300)
        ctx.line_to(x + 330, -300)
        ctx.line_to(x + 300, 60)
        ctx.curve_to(x + 250, 140, x + 150, 160, x + 60, 175)
        ctx.close_path()
        ctx.set_source(P.lgrad(0, 170, 0, 0, [(0, skin), (1, P.darker(skin, 0.05))]))
        ctx.fill_preserve()
        P.stroke(ctx, P.OUTLINE, g.lw(LINE_W))
        # the top: a soft scooped neckline
        ctx.move_to(x - 310, 20)
        ctx.curve_to(x - 200, 90, x - 150, 60, x - 110, 40)
        ctx.curve_to(x - 50, -10, x + 50, -10, x + 110, 40)
        ctx.curve_to(x + 150, 60, x + 200, 90, x + 310, 20)
        ctx.line_to(x + 335, -300)
        ctx.line_to(x - 335, -300)
        ctx.close_path()
        P.glossy(ctx, top, (x, 0, 300), g.lw(LINE_W))
        if straps:
            for s in (-1, 1):
                ctx.move_to(x + s * 130, 50)
                ctx.line_to(x + s * 175, 150)
                P.stroke(ctx, P.darker(top, 0.2), g.lw(10))


def draw_bathrobe(ctx, g, color=(1, 1, 1)):
    with g.frame(ctx):
        x = CENTRE[0]
        for s in (-1, 1):
            ctx.move_to(x + s * 20, -300)
            ctx.line_to(x + s * 70, 160)
            ctx.curve_to(x + s * 180, 180, x + s * 260, 150, x + s * 330, 40)
            ctx.line_to(x + s * 350, -300)
            ctx.close_path()
            P.glossy(ctx, color if s < 0 else P.darker(color, 0.03), (x + s * 150, 50, 260), g.lw(LINE_W))
            ctx.move_to(x + s * 72, 150)
            ctx.line_to(x - s * 10, -200)
            P.stroke(ctx, P.rgb("#f4b9cc"), g.lw(16))
