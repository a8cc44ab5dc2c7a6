# Measurable checks of the generated pictures, read from the built PNGs and placed where the generator's
# placement table says the scenes show them. Usage: check_art.py CHECK ASSETS GENERATOR_DIR (CHECK or "all").
import math
import os
import subprocess
import sys
import tempfile

import cairo

VISIBLE = 8                # alpha (of 255) from which a pixel counts as drawn
COVERED = 250              # alpha from which a pixel hides what lies under it
MIN_TEXT_CONTRAST = 4.5
MIN_CONTROL_GAP = 6.0      # points between two frame controls stacked in the spa
GLOW_CHANGE = 40           # of 255 in some channel: a change a player sees
GLOW_MIN_AREA = 0.04       # of the screen that the blink must change that much
MIN_ON_BODY = 0.7          # of a necklace's or bracelet's pixels that must lie on the body part they are worn on
MIN_FOOT_COVERED = 0.5     # of each foot that a pair of shoes must hide
SHOWS = 0.03               # of a colour left in a pixel under what covers it: more is seen
ITEM_CHANGE = 24           # of 255 in some channel: where a wardrobe card's item is drawn over the card
MIN_ITEM_DELTA_E = 20.0    # CIE76 colour difference from the card that half an item's pixels must reach


class Picture:
    """A built PNG in straight alpha, readable by design point once placed: centre at `at`, one pixel is
    `scale` points."""

    def __init__(self, path, at=(0.0, 0.0), scale=1.0):
        surf = cairo.ImageSurface.create_from_png(path)
        self.w, self.h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
        data = bytes(surf.get_data())
        self.rows = [data[y * stride:y * stride + 4 * self.w] for y in range(self.h)]
        self.at, self.scale, self.name = at, scale, os.path.basename(path)

    def alpha(self, px, py):
        return self.rows[py][4 * px + 3] if 0 <= px < self.w and 0 <= py < self.h else 0

    def rgb(self, px, py):
        """Colour of a pixel, un-premultiplied, 0 to 1."""
        b, g, r, a = self.rows[py][4 * px:4 * px + 4]
        return (0.0, 0.0, 0.0) if a == 0 else (r / a, g / a, b / a)

    def to_design(self, px, py):
        return (self.at[0] + (px + 0.5 - self.w / 2.0) * self.scale,
                self.at[1] + (self.h / 2.0 - py - 0.5) * self.scale)

    def to_pixel(self, x, y):
        return (int(math.floor((x - self.at[0]) / self.scale + self.w / 2.0)),
                int(math.floor(self.h / 2.0 - (y - self.at[1]) / self.scale)))

    def drawn(self, threshold=VISIBLE):
        out = []
        for py, row in enumerate(self.rows):
            alphas = row[3::4]
            first = len(alphas) - len(alphas.lstrip(b"\0"))    # empty rows and margins cost nothing
            last = len(alphas.rstrip(b"\0"))
            out += [(px, py) for px in range(first, last) if alphas[px] >= threshold]
        return out

    def box(self, threshold=1):
        """The design-point box (left, bottom, right, top) of the pixels with any alpha."""
        pts = self.drawn(threshold)
        if not pts:
            return None
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        x0, y0 = self.to_design(min(xs), max(ys))
        x1, y1 = self.to_design(max(xs), min(ys))
        h = self.scale / 2.0
        return (x0 - h, y0 - h, x1 + h, y1 + h)


def luminance(c):
    lin = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def lab(c):
    """CIE L*a*b* (D65) of an sRGB colour, 0 to 1."""
    lin = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
    xyz = [sum(m * v for m, v in zip(row, lin)) / white for row, white in (
        ((0.4124, 0.3576, 0.1805), 0.95047), ((0.2126, 0.7152, 0.0722), 1.0), ((0.0193, 0.1192, 0.9505), 1.08883))]
    f = [t ** (1 / 3.0) if t > 216 / 24389.0 else (24389 / 27.0 * t + 16) / 116.0 for t in xyz]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e(a, b):
    return math.dist(lab(a), lab(b))


def components(pic, threshold=VISIBLE):
    """How many separate pieces a picture's drawn pixels make (touching at an edge or a corner)."""
    todo = set(pic.drawn(threshold))
    count = 0
    while todo:
        count += 1
        stack = [todo.pop()]
        while stack:
            px, py = stack.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (px + dx, py + dy)
                    if q in todo:
                        todo.remove(q)
                        stack.append(q)
    return count


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Checks:
    def __init__(self, assets, generator):
        sys.path.insert(0, generator)
        import art_dressup
        import art_makeup
        import paint
        import art_spa
        import art_ui
        import catalog
        import girl
        import particles
        self.assets, self.catalog, self.ui, self.girl = assets, catalog, art_ui, girl
        self.dress, self.spa, self.makeup, self.particles, self.paint = art_dressup, art_spa, art_makeup, particles, paint
        self.entries = catalog.by_name()
        self.failures = []

    def fail(self, text):
        self.failures.append(text)

    def placed(self, name, scene):
        entry, _n = self.entries[name]
        p = [s for s in entry.shown if s.scene == scene and not s.within][0]
        return Picture(os.path.join(self.assets, name), p.at, p.scale)

    def lids(self):
        """Every lash and liner pixel of the open eyes lies under an opaque pixel of the closed lids."""
        liner = self.placed("spa_eyeliner.png", self.catalog.SPA)
        lids = self.placed("spa_close_eyes.png", self.catalog.SPA)
        bare = [(px, py) for px, py in liner.drawn()
                if lids.alpha(*lids.to_pixel(*liner.to_design(px, py))) < COVERED]
        if bare:
            x, y = liner.to_design(*bare[0])
            self.fail("closed eyes leave %d lash or liner pixels showing, first at (%.0f, %.0f)" % (len(bare), x, y))

    def towel(self):
        """The head towel draws nothing outside its outline: the terry dots stay on the towel."""
        towel = self.placed("head_towel.png", self.catalog.SPA)
        inside = cairo.ImageSurface(cairo.FORMAT_A8, towel.w, towel.h)
        ctx = cairo.Context(inside)
        ctx.translate(towel.w / 2.0, towel.h / 2.0)
        ctx.scale(1 / towel.scale, -1 / towel.scale)
        ctx.translate(-towel.at[0], -towel.at[1])
        g = self.girl.SPA
        with g.frame(ctx):
            self.girl.head_towel_path(ctx)
            self.girl.head_towel_twist_path(ctx)
            ctx.set_line_width(g.lw(self.girl.LINE_W) + 2)
            ctx.stroke_preserve()
            ctx.fill()
        inside.flush()
        stride, mask = inside.get_stride(), bytes(inside.get_data())
        out = [(px, py) for px, py in towel.drawn() if mask[py * stride + px] == 0]
        if out:
            x, y = towel.to_design(*out[0])
            self.fail("the head towel draws %d pixels outside its outline, first at (%.0f, %.0f)" % (len(out), x, y))

    def glow(self):
        """The home screen's blink, at full strength over its background, changes a fair part of the screen."""
        with tempfile.TemporaryDirectory() as tmp:
            bg_png = os.path.join(tmp, "bg.png")
            subprocess.run(["/usr/bin/convert", os.path.join(self.assets, "ms_bg.jpg"), "-depth", "8",
                            "PNG32:" + bg_png], check=True)
            bg = Picture(bg_png)
        blink = Picture(os.path.join(self.assets, "start_blink.png"))
        changed = 0
        for py in range(0, bg.h, 2):
            for px in range(0, bg.w, 2):
                a = blink.alpha(px, py) / 255.0
                if a == 0:
                    continue
                under, over = bg.rgb(px, py), blink.rgb(px, py)
                if max(abs(a * (o - u)) for o, u in zip(over, under)) * 255 >= GLOW_CHANGE:
                    changed += 1
        area = changed / float((bg.w // 2) * (bg.h // 2))
        if area < GLOW_MIN_AREA:
            self.fail("the blink changes %.1f %% of the home screen visibly (at least %.0f %% wanted)"
                      % (100 * area, 100 * GLOW_MIN_AREA))

    def outlines(self):
        """The chooser cards and the spa's sprayer, never cropped, draw nothing on their outermost rows and
        columns: every outline is whole, nothing is cut off at the picture's edge."""
        for name in ("ls_spaview.png", "ls_makeupview.png", "ls_dressupview.png", "dot_remover_m4.png"):
            pic = Picture(os.path.join(self.assets, name))
            edge = [(px, py) for px, py in pic.drawn(1) if px in (0, pic.w - 1) or py in (0, pic.h - 1)]
            if edge:
                self.fail("%s draws %d pixels on its edge, first at pixel %s" % (name, len(edge), edge[0]))

    def tool_bar(self):
        """Each picture the spa shows on its tool bar, at its home position, stays inside the bar's picture."""
        spa = self.catalog.SPA
        bar = self.placed("Spa_girl_bottom_panel.png", spa)
        left, bottom = bar.to_design(0, bar.h - 1)
        right, top = bar.to_design(bar.w - 1, 0)
        left, bottom, right, top = left - 0.5, bottom - 0.5, right + 0.5, top + 0.5
        for name, (entry, _n) in sorted(self.entries.items()):
            for p in entry.shown:
                if name == bar.name or p.scene != spa or p.within or not (bottom <= p.at[1] <= top):
                    continue
                box = Picture(os.path.join(self.assets, name), p.at, p.scale).box()
                if box and (box[0] < left or box[1] < bottom or box[2] > right or box[3] > top):
                    self.fail("%s at (%g, %g) reaches (%.0f, %.0f)-(%.0f, %.0f), outside the tool bar's "
                              "(%.0f, %.0f)-(%.0f, %.0f)" % ((name,) + p.at + box + (left, bottom, right, top)))

    def controls(self):
        """The spa's more control and the home control under it keep a gap between their pictures."""
        more = self.placed("more_btn.png", self.catalog.SPA).box()
        home = self.placed("home_btn.png", self.catalog.SPA).box()
        gap = more[1] - home[3]
        if gap < MIN_CONTROL_GAP:
            self.fail("the spa's more and home controls are %.1f points apart (at least %g wanted)"
                      % (gap, MIN_CONTROL_GAP))

    def label(self):
        """The white percent label reads on its pill: every pill pixel under the label contrasts 4.5 to 1."""
        pic = Picture(os.path.join(self.assets, "loading_portrait.png"), self.catalog.CENTRE)
        (lx, ly), (w, h) = self.ui.PERCENT_LABEL_AT, self.ui.LABEL_PILL
        worst = None
        for y in range(int(ly - h / 2 + 4), int(ly + h / 2 - 4)):
            for x in range(int(lx - w / 2 + h / 2), int(lx + w / 2 - h / 2)):
                px, py = pic.to_pixel(x + 0.5, y + 0.5)
                c = contrast((1.0, 1.0, 1.0), pic.rgb(px, py))
                worst = c if worst is None else min(worst, c)
        if worst is None or worst < MIN_TEXT_CONTRAST:
            self.fail("the percent label's pill gives white text a contrast of %s (at least %g wanted)"
                      % ("nothing" if worst is None else "%.2f" % worst, MIN_TEXT_CONTRAST))


    def _mask(self, pic, *paths):
        """An A8 mask over `pic`'s pixels of the generator's paths (functions of a context in design points)."""
        surf = cairo.ImageSurface(cairo.FORMAT_A8, pic.w, pic.h)
        ctx = cairo.Context(surf)
        ctx.translate(pic.w / 2.0, pic.h / 2.0)
        ctx.scale(1 / pic.scale, -1 / pic.scale)
        ctx.translate(-pic.at[0], -pic.at[1])
        for path in paths:
            path(ctx)
            ctx.fill()
        surf.flush()
        stride, data = surf.get_stride(), bytes(surf.get_data())
        return lambda px, py: data[py * stride + px] >= 128

    def figure(self):
        """Every worn item lands on the dress-up figure's body model: each dress hides her torso from the
        neckline down to the legs' tops, the shoes hide her feet, the necklace lies on her neck and chest,
        the bracelet on her wrist, and the purse's handle reaches her hand."""
        d, scene = self.dress, self.catalog.DRESS
        for n in self.catalog.FAMILY:
            pic = self.placed("duse_dress%d.png" % n, scene)
            torso = self._mask(pic, d.torso_path)
            top = min(d.neck_tops(d.DRESSES[n - 1][4]) + (d.NECKLINE_Y,)) - 4
            bare = [(px, py) for py in range(pic.h) for px in range(pic.w)
                    if torso(px, py) and d.HIP_Y <= pic.to_design(px, py)[1] <= top and pic.alpha(px, py) < COVERED]
            if bare:
                self.fail("duse_dress%d.png leaves %d pixels of her torso bare, first at (%.0f, %.0f)"
                          % ((n, len(bare)) + pic.to_design(*bare[0])))
        for n in self.catalog.FAMILY:
            pic = self.placed("duse_shoes%d.png" % n, scene)
            for s in (-1, 1):
                foot = self._mask(pic, lambda ctx: d.foot_path(ctx, s))
                px_foot = [(px, py) for py in range(pic.h) for px in range(pic.w) if foot(px, py)]
                hidden = sum(1 for p in px_foot if pic.alpha(*p) >= COVERED) / float(len(px_foot) or 1)
                if hidden < MIN_FOOT_COVERED:
                    self.fail("duse_shoes%d.png hides %.0f %% of her %s foot (at least %.0f %% wanted)"
                              % (n, 100 * hidden, "left" if s < 0 else "right", 100 * MIN_FOOT_COVERED))
        worn = (("duse_neckless%d.png", "neck and chest", (d.neck_path, d.torso_path)),
                ("duse_bracelate%d.png", "wrist", (lambda ctx: d.arm_path(ctx, d.LEFT_ARM),)))
        for fmt, part, paths in worn:
            for n in self.catalog.FAMILY:
                pic = self.placed(fmt % n, scene)
                on = self._mask(pic, *paths)
                drawn = pic.drawn()
                share = sum(1 for p in drawn if on(*p)) / float(len(drawn) or 1)
                if share < MIN_ON_BODY:
                    self.fail("%s puts %.0f %% of its pixels on her %s (at least %.0f %% wanted)"
                              % (fmt % n, 100 * share, part, 100 * MIN_ON_BODY))
        for n in self.catalog.FAMILY:
            pic = self.placed("duse_purse%d.png" % n, scene)
            hand = self._mask(pic, lambda ctx: d.hand_path(ctx, d.RIGHT_ARM))
            if not any(hand(*p) for p in pic.drawn(COVERED)):
                self.fail("duse_purse%d.png does not reach her hand at (%.0f, %.0f)" % ((n,) + d.GRIP_AT))

    def _render(self, name, draw, number=None):
        """A picture drawn by the generator's own function `draw` as the catalog row of `name` places it."""
        entry, _n = self.entries[name]
        surf, ctx = self.paint.new_image(entry.w, entry.h, entry.at, entry.scale, entry.local)
        draw(ctx, number)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "render.png")
            surf.write_to_png(path)
            return Picture(path, entry.at, entry.scale)

    def slip(self):
        """Her slip never shows under a dress: composed as the scene stacks them, every pixel the slip draws
        lies under an opaque pixel of each of the eight dresses."""
        slip = self._render("dressup_character.png", lambda ctx, _n: self.dress.draw_slip(ctx))
        drawn = slip.drawn()
        for n in self.catalog.FAMILY:
            dress = self.placed("duse_dress%d.png" % n, self.catalog.DRESS)
            bare = [p for p in drawn if dress.alpha(*dress.to_pixel(*slip.to_design(*p))) < COVERED]
            if bare:
                self.fail("duse_dress%d.png lets %d pixels of her slip show, first at (%.0f, %.0f)"
                          % ((n, len(bare)) + slip.to_design(*bare[0])))

    def one_piece(self):
        """Each necklace, bracelet and purse is one piece: a pendant hangs from its chain, a charm from its
        band, a bag from the handle in her hand; nothing floats apart."""
        for fmt in ("duse_neckless%d.png", "duse_bracelate%d.png", "duse_purse%d.png"):
            for n in self.catalog.FAMILY:
                pieces = components(Picture(os.path.join(self.assets, fmt % n)))
                if pieces != 1:
                    self.fail("%s is %d separate pieces" % (fmt % n, pieces))

    def cards(self):
        """Every wardrobe thumbnail stands out from its card: over half of the pixels its item changes differ
        from the card under them by a colour difference a child sees at a glance."""
        for name, (entry, n) in sorted(self.entries.items()):
            if not name.startswith("dpanel_"):
                continue
            kind = entry.draw.__name__[len("thumbnail_"):]
            card = self._render(name, self.dress.card(kind, entry.w, entry.h), n)
            cell = Picture(os.path.join(self.assets, name))
            diffs = []
            for py in range(cell.h):
                for px in range(cell.w):
                    a, b = cell.rows[py][4 * px:4 * px + 4], card.rows[py][4 * px:4 * px + 4]
                    if max(abs(x - y) for x, y in zip(a, b)) >= ITEM_CHANGE:
                        diffs.append(delta_e(cell.rgb(px, py), card.rgb(px, py)))
            diffs.sort()
            median = diffs[len(diffs) // 2] if diffs else 0.0
            if median < MIN_ITEM_DELTA_E:
                self.fail("%s: its item differs from the card by a median colour difference of %.1f "
                          "(at least %g wanted)" % (name, median, MIN_ITEM_DELTA_E))

    def layering(self):
        """Each eyebrow and mascara style, painted fully over her own brows and lashes (the scene's default
        pictures, under every style of their family), hides them: wherever the default draws, the style is
        opaque enough that almost nothing of the default's colour is left. The eyebrow styles cover only brow: nothing that the face draws after the brows (the eyes,
        her lashes) lies under them."""
        makeup, m = self.catalog.MAKEUP, self.makeup
        fmt = "Girl_Makeup_Use_%s_%d.png"
        for family, default in (("Eyebrow", m.DEFAULT_EYEBROW), ("Maskara", m.DEFAULT_MASCARA)):
            own = self.placed(fmt % (family, default), makeup)
            own_px = own.drawn()
            for n in self.catalog.FAMILY:
                if n == default:
                    continue    # the default over itself looks the same
                style = self.placed(fmt % (family, n), makeup)
                # the share of her own colour left in the pixel once the style lies over it
                shows = [p for p in own_px
                         if own.alpha(*p) * (255 - style.alpha(*style.to_pixel(*own.to_design(*p)))) > SHOWS * 255 * 255]
                if shows:
                    self.fail("%s leaves %d pixels of her own %s showing, first at (%.0f, %.0f)"
                              % ((style.name, len(shows), family.lower()) + own.to_design(*shows[0])))
        later = [self.placed(name, makeup) for name in ("girl_makeup_dflt_white_eyes.png",
                                                      fmt % ("Eyeball", m.DEFAULT_EYEBALL),
                                                      fmt % ("Maskara", m.DEFAULT_MASCARA))]
        for n in self.catalog.FAMILY:
            style = self.placed(fmt % ("Eyebrow", n), makeup)
            for pic in later:
                over = [p for p in style.drawn(1) if pic.alpha(*pic.to_pixel(*style.to_design(*p))) > 0]
                if over:
                    self.fail("%s draws over %d pixels of %s, first at (%.0f, %.0f)"
                              % ((style.name, len(over), pic.name) + style.to_design(*over[0])))

    def shower(self):
        """The shower's water leaves the head's rose downwards and falls on the face: every emission points
        down, gravity pulls down, the source lies under the rose drawn in the in-hand picture, and with the
        finger on her nose the whole fan lands inside her face at the height of her mouth."""
        plist = self.particles.PLISTS["Water_Shawer.plist"]
        with open(os.path.join(self.assets, "Water_Shawer.plist"), "rb") as f:
            import plistlib
            built = plistlib.load(f)
        if built != plist:
            self.fail("the built Water_Shawer.plist is not the generator's")
        lo, hi = built["angle"] - built["angleVariance"], built["angle"] + built["angleVariance"]
        if not (180 < lo and hi < 360):
            self.fail("the shower emits between %g and %g degrees: not every drop leaves downwards" % (lo, hi))
        if built["gravityy"] >= 0 or abs(built["gravityx"]) > 0.1 * abs(built["gravityy"]):
            self.fail("the shower's gravity (%g, %g) does not pull straight down" % (built["gravityx"], built["gravityy"]))
        # the rose, in the in-hand picture, right above each end of the source's spread
        held, water = self.spa.SHOWER_HELD, self.spa.SHOWER_WATER
        pic = Picture(os.path.join(self.assets, "use_shower.png"), held)   # the finger is at (0, 0)
        var_x = built["sourcePositionVariancex"]
        for dx in (-var_x, 0.0, var_x):
            x = water[0] + dx
            column = [pic.alpha(*pic.to_pixel(x, water[1] + dy)) for dy in range(0, 16)]
            if max(column) < COVERED:
                self.fail("no shower head above the water's source at %+.0f points from its middle" % dx)
        # the fan's edges, at the mean speed, where they cross the height of her mouth (finger on her nose)
        g = self.girl.SPA
        nose, lips = g.to_scene(*self.girl.NOSE), g.to_scene(*self.girl.LIPS)
        source = (nose[0] + water[0], nose[1] + water[1])
        drop = source[1] - lips[1]
        speed, gy = built["speed"], -built["gravityy"]
        half_face = 0.9 * max(x for x, y in self.girl.FACE_HALF if y <= self.girl.LIPS[1] + 60) * g.k
        life = built["particleLifespan"] - built["particleLifespanVariance"]
        for a in (lo, hi):
            vx, vy = speed * math.cos(math.radians(a)), -speed * math.sin(math.radians(a))
            t = (-vy + math.sqrt(vy * vy + 2 * gy * drop)) / gy
            x = source[0] + (var_x if a > 270 else -var_x) + vx * t
            if abs(x - lips[0]) > half_face or t > life:
                self.fail("the shower's drops at %g degrees reach her mouth's height at x %.0f after %.2f s: "
                          "not on her face (within %.0f of %.0f) while they live (%.2f s)"
                          % (a, x, t, half_face, lips[0], life))


CHECKS = ("lids", "towel", "glow", "outlines", "tool_bar", "controls", "label", "figure", "slip", "one_piece",
          "cards", "shower", "layering")


def main(argv):
    if len(argv) != 3 or argv[0] not in CHECKS + ("all",):
        print("usage: check_art.py {%s|all} ASSETS GENERATOR_DIR" % "|".join(CHECKS), file=sys.stderr)
        return 2
    checks = Checks(argv[1], argv[2])
    for name in CHECKS if argv[0] == "all" else (argv[0],):
        getattr(checks, name)()
    for f in checks.failures:
        print(f)
    print("%s: %s" % (argv[0], "failed" if checks.failures else "ok"))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
