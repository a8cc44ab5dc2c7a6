# Drawing helpers shared by every picture: the placement transform, cropping, saving, and the
# few shapes and fills that give the art its one soft cartoon look.
import math
import os
import subprocess
import tempfile

import cairo

CONVERT = "/usr/bin/convert"
JPEG_QUALITY = 90
CROP_PAD_PX = 2          # transparent margin kept around the content after cropping
OUTLINE = (0.36, 0.20, 0.22)   # the warm dark brown every outline uses
FONT = "Comfortaa"
# Hinting would snap letters and their advances to whole pixels, a different snap at each density: the letters of
# the 2x picture would then stand apart from those of its 1x twin.
UNHINTED = cairo.FontOptions()
UNHINTED.set_hint_metrics(cairo.HINT_METRICS_OFF)
UNHINTED.set_hint_style(cairo.HINT_STYLE_NONE)


def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0), t)


def new_image(w, h, at=(0.0, 0.0), scale=1.0, local=False, density=1):
    """A surface of w x h points times density pixels (size it for the drawing at 1/scale) and a context in scene
    points (y up) whose point `at` is the image centre and one point is density/scale pixels; local pictures draw
    around (0, 0). The same drawing at density 2 is its 1x picture at twice the pixels, centre for centre."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w) * density, int(h) * density)
    ctx = cairo.Context(surf)
    ctx.translate(int(w) * density / 2.0, int(h) * density / 2.0)
    ctx.scale(density / scale, -density / scale)
    if not local:
        ctx.translate(-at[0], -at[1])
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_font_options(UNHINTED)
    return surf, ctx


def crop_margins(surf):
    """The transparent margins (x, y) to trim equally from opposite sides, so the centre stays the centre and
    CROP_PAD_PX of clear pixels stay around the content; (0, 0) for a picture with nothing drawn."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = bytes(surf.get_data())
    top = bottom = None
    left, right = w, -1
    for y in range(h):
        row = data[y * stride + 3:y * stride + 4 * w:4]
        stripped = row.lstrip(b"\0")
        if not stripped:
            continue
        if top is None:
            top = y
        bottom = y
        left = min(left, w - len(stripped))
        right = max(right, len(row.rstrip(b"\0")) - 1)
    if top is None:
        return 0, 0
    return (max(0, min(left, w - 1 - right) - CROP_PAD_PX), max(0, min(top, h - 1 - bottom) - CROP_PAD_PX))


def crop_to(surf, margins):
    """The surface without `margins` (x, y) pixels on each side."""
    mx, my = margins
    if mx == 0 and my == 0:
        return surf
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, surf.get_width() - 2 * mx, surf.get_height() - 2 * my)
    c = cairo.Context(out)
    c.set_source_surface(surf, -mx, -my)
    c.paint()
    return out


def crop_symmetric(surf):
    """Trims transparent margins equally on opposite sides, so the centre stays the centre."""
    return crop_to(surf, crop_margins(surf))


def save(surf, path, margins=None):
    """Writes a PNG, or a JPEG (flattened on white) for a ".jpg" path; a PNG loses `margins` first (a JPEG is
    never cropped: its picture fills the screen)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith(".jpg"):
        with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as tmp:
            tmp_name = tmp.name
        try:
            surf.write_to_png(tmp_name)
            subprocess.run([CONVERT, tmp_name, "-background", "white", "-alpha", "remove",
                            "-alpha", "off", "-quality", str(JPEG_QUALITY), path], check=True)
        finally:
            os.unlink(tmp_name)
        return surf
    if margins is not None:
        surf = crop_to(surf, margins)
    surf.write_to_png(path)
    return surf


# ---- shapes -------------------------------------------------------------------------------------

def ellipse(ctx, x, y, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, x, y, r):
    ctx.new_sub_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)


def rrect(ctx, x, y, w, h, r):
    """Rounded rectangle with (x, y) its bottom-left corner."""
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def star(ctx, x, y, r_out, r_in, points=5, rot=math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        ctx.line_to(x + r * math.cos(a), y + r * math.sin(a))
    ctx.close_path()


def heart(ctx, x, y, s):
    ctx.new_sub_path()
    ctx.move_to(x, y - s)
    ctx.curve_to(x - 1.2 * s, y - 0.2 * s, x - 0.9 * s, y + 0.9 * s, x, y + 0.45 * s)
    ctx.curve_to(x + 0.9 * s, y + 0.9 * s, x + 1.2 * s, y - 0.2 * s, x, y - s)
    ctx.close_path()


def flower(ctx, x, y, r, petals=5):
    for i in range(petals):
        a = i * 2 * math.pi / petals + math.pi / 2
        circle(ctx, x + 0.55 * r * math.cos(a), y + 0.55 * r * math.sin(a), 0.5 * r)


def smooth_path(ctx, pts, closed=True):
    """A Catmull-Rom curve through the points: organic outlines from a handful of numbers."""
    n = len(pts)
    if n < 2:
        return
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


# ---- fills ---------------------------------------------------------------------------------------

def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *(c + (1.0,) if len(c) == 3 else c))
    return g


def lgrad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *(c + (1.0,) if len(c) == 3 else c))
    return g


def rgrad(x, y, r, stops, fx=None, fy=None):
    g = cairo.RadialGradient(x if fx is None else fx, y if fy is None else fy, 0, x, y, r)
    for t, c in stops:
        g.add_color_stop_rgba(t, *(c + (1.0,) if len(c) == 3 else c))
    return g


def glossy(ctx, color, box, line=3.0, outline=OUTLINE, light_dir=(-0.35, 0.45)):
    """Fills the current path with a soft top-lit gradient of `color` and strokes it.
    box = (cx, cy, radius) sets the gradient's reach."""
    cx, cy, r = box
    g = rgrad(cx + light_dir[0] * r, cy + light_dir[1] * r, 1.6 * r,
              [(0, lighter(color, 0.45)), (0.55, color), (1, darker(color, 0.22))])
    ctx.set_source(g)
    if line > 0:
        ctx.fill_preserve()
        stroke(ctx, outline, line)
    else:
        ctx.fill()


def fill(ctx, color, alpha=1.0, preserve=False):
    ctx.set_source_rgba(*color, alpha)
    ctx.fill_preserve() if preserve else ctx.fill()


def stroke(ctx, color=OUTLINE, width=3.0, alpha=1.0, preserve=False):
    ctx.set_source_rgba(*color, alpha)
    ctx.set_line_width(width)
    ctx.stroke_preserve() if preserve else ctx.stroke()


def shine(ctx, x, y, rx, ry, angle=-0.5, alpha=0.55):
    ellipse(ctx, x, y, rx, ry, angle)
    ctx.set_source(rgrad(x, y, max(rx, ry), [(0, (1, 1, 1, alpha)), (1, (1, 1, 1, 0))]))
    ctx.fill()


def soft_dot(ctx, x, y, r, color, alpha=1.0):
    circle(ctx, x, y, r)
    ctx.set_source(rgrad(x, y, r, [(0, color + (alpha,)), (1, color + (0.0,))]))
    ctx.fill()


def text(ctx, s, x, y, size, color=(1, 1, 1), outline=None, outline_w=0.0, bold=True,
         align="center", spread_to=None):
    """Text in a y-up context: flips locally so letters stand upright; (x, y) is the baseline.
    `color` is an RGB triple or a list of (t, colour) stops running from the letters' top down.
    With `spread_to`, the letters are spaced out so that the word is that wide."""
    ctx.save()
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    gap = 0.0
    if spread_to is not None and len(s) > 1:
        gap = max(0.0, (spread_to - ext.x_advance) / (len(s) - 1))
    width = ext.x_advance + gap * (len(s) - 1)
    ctx.translate(x, y)
    ctx.scale(1, -1)
    pen = {"center": -width / 2.0, "left": 0, "right": -width}[align]
    for ch in (s if gap else [s]):
        ctx.move_to(pen, 0)
        ctx.text_path(ch)
        pen += ctx.text_extents(ch).x_advance + gap
    if outline is not None and outline_w > 0:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(outline_w)
        ctx.stroke_preserve()
    if isinstance(color, tuple):
        ctx.set_source_rgb(*color)
    else:
        ctx.set_source(vgrad(-0.75 * size, 0, color))
    ctx.fill()
    ctx.restore()


def sparkle(ctx, x, y, r, color=(1, 1, 1), alpha=1.0):
    """A four-pointed glint."""
    ctx.new_sub_path()
    ctx.move_to(x, y + r)
    for a, b in (((x, y), (x + r, y)), ((x, y), (x, y - r)), ((x, y), (x - r, y)), ((x, y), (x, y + r))):
        ctx.curve_to(a[0] + 0.08 * r, a[1] + 0.08 * r, a[0] + 0.08 * r, a[1] + 0.08 * r, *b)
    ctx.close_path()
    ctx.set_source_rgba(*color, alpha)
    ctx.fill()


def hsv(h, s, v):
    """Hue in turns; a small helper for families of eight distinct colours."""
    h = (h % 1.0) * 6
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
