# Review sheets (not read by the game): contact sheets of every picture on a checkerboard with its
# name, and composites of each scene's layers at their placements, read back from the written files.
import math
import os
import subprocess
import tempfile

import cairo

import catalog
import paint as P

W, H = 768, 1024
CELL_W, CELL_H, COLS, ROWS = 170, 190, 10, 6
MARK_FINGER = (1.0, 0.1, 0.1)
MARK_TIP = (0.1, 0.4, 1.0)


class Loader:
    def __init__(self, assets):
        self.assets, self.cache = assets, {}

    def __call__(self, name):
        if name not in self.cache:
            path = os.path.join(self.assets, name)
            if name.endswith(".jpg"):
                with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as tmp:
                    png = tmp.name
                subprocess.run([P.CONVERT, path, "-depth", "8", png], check=True)
                self.cache[name] = cairo.ImageSurface.create_from_png(png)
                os.unlink(png)
            else:
                self.cache[name] = cairo.ImageSurface.create_from_png(path)
        return self.cache[name]


def place(ctx, img, x, y, scale=1.0, mirror=False, alpha=1.0, sx=None):
    """Draws a picture as the engine would: centred on scene point (x, y), y up."""
    w, h = img.get_width(), img.get_height()
    ctx.save()
    ctx.translate(x, H - y)
    ctx.scale((sx or scale) * (-1 if mirror else 1), scale)
    ctx.set_source_surface(img, -w / 2.0, -h / 2.0)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def place_bottom_left(ctx, img, x, y, scale=1.0):
    ctx.save()
    ctx.translate(x, H - y)
    ctx.scale(scale, scale)
    ctx.set_source_surface(img, 0, -img.get_height())
    ctx.paint()
    ctx.restore()


def mark(ctx, x, y, color):
    ctx.arc(x, H - y, 5, 0, 2 * math.pi)
    ctx.set_source_rgb(*color)
    ctx.fill()


def checker(ctx, x, y, w, h, s=10):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    for j in range(int(h // s) + 1):
        for i in range(int(w // s) + 1):
            ctx.rectangle(x + i * s, y + j * s, s, s)
            ctx.set_source_rgb(*((0.85, 0.85, 0.88) if (i + j) % 2 else (0.97, 0.97, 0.99)))
            ctx.fill()
    ctx.restore()


def contact_sheets(load, out_dir):
    names = [e.file_name(n) for e in catalog.IMAGES for n in e.numbers()]
    per = COLS * ROWS
    for page in range((len(names) + per - 1) // per):
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, COLS * CELL_W, ROWS * CELL_H)
        ctx = cairo.Context(surf)
        ctx.set_source_rgb(1, 1, 1)
        ctx.paint()
        for k, name in enumerate(names[page * per:(page + 1) * per]):
            cx, cy = (k % COLS) * CELL_W, (k // COLS) * CELL_H
            checker(ctx, cx + 5, cy + 5, CELL_W - 10, CELL_H - 30)
            img = load(name)
            iw, ih = img.get_width(), img.get_height()
            z = min((CELL_W - 14) / iw, (CELL_H - 34) / ih, 1.0)
            ctx.save()
            ctx.translate(cx + CELL_W / 2 - iw * z / 2, cy + 7 + (CELL_H - 34) / 2 - ih * z / 2)
            ctx.scale(z, z)
            ctx.set_source_surface(img, 0, 0)
            ctx.paint()
            ctx.restore()
            ctx.set_source_rgb(0.1, 0.1, 0.1)
            ctx.select_font_face(P.FONT)
            ctx.set_font_size(10)
            label = "%s %dx%d" % (name, iw, ih)
            while ctx.text_extents(label).x_advance > CELL_W - 6 and len(label) > 8:
                label = label[:-5] + "..."
            ctx.move_to(cx + 4, cy + CELL_H - 10)
            ctx.show_text(label)
        surf.write_to_png(os.path.join(out_dir, "contact_%02d.png" % (page + 1)))


def scene(load, layers, extra=None):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    ctx = cairo.Context(surf)
    for layer in layers:
        layer = (layer,) if isinstance(layer, str) else layer
        name, rest = layer[0], layer[1:]
        entry, _n = catalog.by_name()[name]
        if not rest:
            for x, y in entry.places:
                place(ctx, load(name), x, y, entry.scale)
        else:
            (x, y), kw = rest[0], (rest[1] if len(rest) > 1 else {})
            place(ctx, load(name), x, y, **kw)
    if extra:
        extra(ctx)
    return surf


def text(ctx, s, x, y, size=30):
    ctx.select_font_face(P.FONT)
    ctx.set_font_size(size)
    ctx.set_source_rgb(1, 1, 1)
    ctx.move_to(x - ctx.text_extents(s).x_advance / 2, H - y + size / 3)
    ctx.show_text(s)


SPA_FACE = ["Spa_bg.jpg", "Spa_Girl_char.png", "spa_whiteeye.png", "spa_girl_lips.png", "spa_eyeball.png",
            "spa_eyeliner.png", "spa_eye_brow.png"]
SPA_BAR = ["Spa_girl_bottom_panel.png", ("next_previous.png", (45, 55), {"alpha": 150 / 255.0}),
           ("next_previous.png", (715, 55), {"mirror": True}), "panel_tool1.png", "panel_tool1_1.png",
           "panel_shower.png", "panel_towel.png", ("home_btn.png", (82, 800), {"scale": 0.8}),
           ("more_btn.png", (82, 890), {"scale": 0.8})]
MAKEUP_BASE = ["Girl_Makeup_BG.jpg", "Girl_Makeup_char.png", "girl_makeup_dflt_white_eyes.png"]
MAKEUP_BAR = ["makeup_bottom_panel.png", ("next_previous.png", (50, 75), {"alpha": 150 / 255.0}),
              ("next_previous.png", (720, 75), {"mirror": True}), "eyebrow_tool.png", "eyeshadow_box.png",
              "use_eyeshadow_tool.png", ("home_btn.png", (82, 800), {"scale": 0.8}),
              ("view_btn.png", (710, 870), {"scale": 0.8}), ("more_btn.png", (82, 890), {"scale": 0.8})]
M_AT, E_AT, DRESS_AT = (368, 456), (365, 456), {"Eyeball": (407, 820), "Eyebrow": (408, 820),
                                                "Lips": (409, 820)}
DRESS_TOOLS = ["dhair_tool.png", "ddress_tool.png", "dneckless_tool.png", "dbracelate_tool.png", "dpurse_tool.png",
               "dshoes_tool.png"]


def makeup_face(styles):
    """Layers of the makeup face wearing style n of each family given."""
    layers = list(MAKEUP_BASE)
    for fam in ("Eyebrow", "Eyeshadow", "Eyeball", "Blush", "Lips", "Maskara"):
        if fam in styles:
            layers.append(("Girl_Makeup_Use_%s_%d.png" % (fam, styles[fam]), E_AT if fam == "Eyeball" else M_AT))
    layers.append("girl_makeup_dflt_hair.png")
    if "Earring" in styles:
        layers.append(("Girl_Makeup_Use_Earring_%d.png" % styles["Earring"], M_AT))
    return layers


def dress_layers(n, makeup):
    k = {"scale": 0.19}
    layers = ["dbg3.jpg", "dressup_character.png", "d_white_eyes.png"]
    for fam in ("Eyeball", "Eyebrow", "Lips", "Eyeshadow", "Maskara", "Blush"):
        layers.append(("Girl_Makeup_Use_%s_%d.png" % (fam, makeup[fam]), DRESS_AT.get(fam, (407, 820)), k))
    layers += [("duse_bracelate%d.png" % n, (267, 630)), ("duse_dress%d.png" % n, (384, 512)), "d_deflt_eyeliner.png",
               ("duse_neckless%d.png" % n, (415, 738)), ("duse_purse%d.png" % n, (520, 493)),
               ("duse_hair%d.png" % n, (384, 512)), ("duse_shoes%d.png" % n, (400, 145)),
               ("Girl_Makeup_Use_Earring_%d.png" % makeup["Earring"], (407, 820), k)]
    return layers


def grid_cells(load, ctx, fmt, left, cell_h, x_in_cell, y_in_cell, scale=1.0, count=5, top=765):
    for i in range(count):
        place_bottom_left(ctx, load(fmt % (i + 1)), left + x_in_cell, top - (i + 1) * cell_h + y_in_cell, scale)


SPA_PAGES = [
    [("panel_tool1.png", (178, 80)), ("panel_tool1_1.png", (230, 80)), ("panel_shower.png", (385, 53)),
     ("panel_towel.png", (595, 55))],
    [("panel_tool2.png", (166, 97)), ("panel_soap.png", (177, 84)), ("panel_shower.png", (385, 53)),
     ("panel_towel.png", (595, 55))],
    [("spa_plate.png", (210, 50)), ("panel_steamer.png", (445, 80)), ("dot_remover_m4.png", (618, 125))],
    [("eyebrw_remover.png", (244, 52)), ("pimple_remover.png", (552, 60))],
]
MAKEUP_PAGES = [
    [("eyebrow_tool.png", (170, 82)), ("eyeshadow_box.png", (540, 97)), ("use_eyeshadow_tool.png", (568, 75))],
    [("panel_maskara_tool.png", (197, 100)), ("lips_tool.png", (555, 100))],
    [("blusher_box.png", (210, 65)), ("blusher_tool.png", (286, 67)), ("eyeball_tool.png", (562, 62))],
    [("earring_tool.png", (380, 126))],
]
BAR_H = 300


def tool_pages(load, background, panel, pages, arrows_y):
    """Each page of a tool bar, one band per page, bottom 300 points of the scene."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, BAR_H * len(pages))
    ctx = cairo.Context(out)
    for k, tools in enumerate(pages):
        band = scene(load, [background, panel, ("next_previous.png", (45, arrows_y)),
                            ("next_previous.png", (723, arrows_y), {"mirror": True})] + tools)
        if k == 2:
            img = load("spa_plate.png")
            for px, py in ((68, 84), (150, 76)) if tools[0][0] == "spa_plate.png" else ():
                c = cairo.Context(band)
                place(c, load("plate_pumpkin.png"), 210 - img.get_width() / 2 + px, 50 - img.get_height() / 2 + py)
        ctx.set_source_surface(band, 0, k * BAR_H - (H - BAR_H))
        ctx.rectangle(0, k * BAR_H, W, BAR_H)
        ctx.fill()
    return out


def write_all(out_dir):
    load = Loader(out_dir)
    rd = os.path.join(out_dir, "review")
    os.makedirs(rd, exist_ok=True)
    contact_sheets(load, rd)
    sheets = {}

    def loading_extra(ctx):
        text(ctx, "99 %", 392, 540)

    sheets["loading"] = scene(load, ["ms_bg.jpg", "loading_portrait.png", "Loadinddot.png", "Loadindbar_1.png",
                                     "Loadindbar_2.png"], loading_extra)
    sheets["home"] = scene(load, ["ms_bg.jpg", "start_blink.png", "girl_txt.png", "ms_girl.png", "play_btn.png",
                                  "more_btn.png", "sound_btn.png"])
    sheets["chooser"] = scene(load, ["ls_bg.jpg", "ls_spaview.png",
                                     ("home_btn.png", (692, 877), {"scale": 0.8}), ("more_btn.png", (82, 877))])
    sheets["chooser_strip"] = scene(load, ["ls_bg.jpg", ("ls_spaview.png", (130, 512), {"scale": 0.33}),
                                           ("ls_makeupview.png", (384, 512), {"scale": 0.33}),
                                           ("ls_dressupview.png", (638, 512), {"scale": 0.33})])
    sheets["spa"] = scene(load, SPA_FACE + ["Dirty_face.png", "head_towel.png", "spa_pimple.png",
                                            "extra_hair1.png", "extra_hair2.png"] + SPA_BAR)

    def half_masks(ctx):
        for name, x0 in (("mask1.png", 0), ("mask2.png", 395)):
            ctx.save()
            ctx.rectangle(x0, 0, 395 if x0 == 0 else W, H)
            ctx.clip()
            place(ctx, load(name), 395, 491)
            ctx.restore()

    masked = scene(load, SPA_FACE[:2])
    c = cairo.Context(masked)
    half_masks(c)
    sheets["spa_masks"] = masked
    over = scene(load, SPA_FACE[2:] + ["head_towel.png", "Drops.png"])
    c.set_source_surface(over, 0, 0)
    c.paint()

    def spa_tools(ctx):
        for x, y in ((282, 486), (512, 486)):
            place(ctx, load("use_pumpkin.png"), x, y, 1.5)
        t = (600, 640)                                   # shower held at t
        place(ctx, load("use_shower.png"), t[0] + 55, t[1] - 450)
        mark(ctx, *t, MARK_FINGER)
        mark(ctx, t[0] - 60, t[1] + 130, MARK_TIP)
        t = (330, 520)                                   # tweezers over the left brow
        place(ctx, load("eyebrw_remover.png"), t[0] - 70, t[1] + 20)
        mark(ctx, *t, MARK_FINGER)
        mark(ctx, t[0] - 150, t[1] + 50, MARK_TIP)
        t = (420, 220)                                   # pimple remover
        place(ctx, load("pimple_remover.png"), t[0] - 50, t[1] + 20)
        mark(ctx, *t, MARK_FINGER)
        mark(ctx, t[0] - 140, t[1] + 50, MARK_TIP)
        t = (560, 300)                                   # tool 1
        place(ctx, load("use_tool1.png"), t[0] + 55, t[1] + 60)
        mark(ctx, *t, MARK_FINGER)
        mark(ctx, t[0] + 80, t[1] + 110, MARK_TIP)
        t = (150, 250)                                   # sprayer with its mist
        place(ctx, load("dot_remover_m4.png"), *t)
        img = load("dot_remover_m4.png")
        place(ctx, load("V3_spray_1.png"), t[0] - img.get_width() / 2 - 114, t[1] - img.get_height() / 2 + 173)
        t = (640, 420)                                   # steamer
        place(ctx, load("use_steamer.png"), t[0], t[1] + 80)
        mark(ctx, t[0], t[1] + 80 + 80, MARK_TIP)
        place(ctx, load("spa_plate.png"), 210, 50)
        img = load("spa_plate.png")
        for px, py in ((68, 84), (150, 76)):
            place(ctx, load("plate_pumpkin.png"), 210 - img.get_width() / 2 + px, 50 - img.get_height() / 2 + py)

    sheets["spa_tools"] = scene(load, SPA_FACE + ["spa_close_eyes.png", "head_towel.png", "Spa_girl_bottom_panel.png"],
                                spa_tools)
    sheets["makeup_default"] = scene(load, makeup_face({"Eyebrow": 4, "Eyeball": 2, "Maskara": 1}) +
                                     [("girl_makeup_dflt_lips.png", (377, 566))] + MAKEUP_BAR)
    styles = {"Eyebrow": 1, "Eyeshadow": 2, "Eyeball": 4, "Blush": 1, "Lips": 2, "Maskara": 2, "Earring": 3}

    def makeup_panel(ctx):
        place(ctx, load("side_panel.png"), 700, 529)
        grid_cells(load, ctx, "Girl_Makeup_Side_Lips_%d.png", 660, 110, 0, 0)
        for x, y, tip in ((250, 300, None),):
            place(ctx, load("lips_tool.png"), x, y + 50)
            mark(ctx, x, y, MARK_FINGER)
            mark(ctx, x, y + 50, MARK_TIP)

    sheets["makeup"] = scene(load, makeup_face(styles) + MAKEUP_BAR, makeup_panel)

    def makeup_tools(ctx):
        for name, t, off, tip in (("eyebrow_tool.png", (200, 560), (0, 60), (0, 50)),
                                  ("use_eyeshadow_tool.png", (150, 460), (50, 25), (125, 40)),
                                  ("use_maskara_tool.png", (560, 480), (-50, 0), (0, 50)),
                                  ("blusher_tool.png", (560, 360), (-50, 50), (0, 50))):
            place(ctx, load(name), t[0] + off[0], t[1] + off[1])
            mark(ctx, *t, MARK_FINGER)
            mark(ctx, t[0] + tip[0], t[1] + tip[1], MARK_TIP)
        place(ctx, load("side_panel.png"), 700, 529)
        grid_cells(load, ctx, "Girl_Makeup_Side_Eyebrow_%d.png", 660, 110, 5, 0, 0.6)

    sheets["makeup_tools"] = scene(load, makeup_face({"Eyebrow": 4, "Eyeball": 2, "Maskara": 1}) +
                                   ["makeup_bottom_panel.png", ("panel_maskara_tool.png", (197, 100)),
                                    ("lips_tool.png", (555, 100))], makeup_tools)
    for n in range(1, 9):
        sheets["makeup_style%d" % n] = scene(load, makeup_face({f: n for f in ("Eyebrow", "Eyeshadow", "Eyeball", "Blush",
                                                                             "Lips", "Maskara", "Earring")}))
    defaults = {"Eyeball": 1, "Eyebrow": 1, "Lips": 3, "Eyeshadow": 2, "Maskara": 1, "Blush": 1, "Earring": 3}

    def dress_panel(ctx):
        place(ctx, load("d_panel.png"), 692, 473)
        grid_cells(load, ctx, "dpanel_dress%d.png", 640, 150, 0, 45, top=706, count=3)
        for name in DRESS_TOOLS:
            e = catalog.by_name()[name][0]
            place(ctx, load(name), *e.at)
        place(ctx, load("view_btn.png"), 702, 875, 0.8)
        place(ctx, load("more_btn.png"), 82, 875, 0.8)
        place(ctx, load("home_btn.png"), 180, 875, 0.8)

    sheets["dress"] = scene(load, dress_layers(1, defaults), dress_panel)
    for n in range(2, 9):
        sheets["dress_set%d" % n] = scene(load, dress_layers(n, {f: n for f in defaults}))
    sheets["dress_plain"] = scene(load, ["dbg3.jpg", "dressup_character.png", "d_white_eyes.png", "d_dfl_eyeball.png",
                                         "d_eye_brow.png", "d_lips.png", "d_deflt_eyeliner.png", "duse_hair8.png"])
    sheets["snapshot"] = scene(load, makeup_face(styles) + ["frame_1.png"])
    sheets["spa_pages"] = tool_pages(load, "Spa_bg.jpg", "Spa_girl_bottom_panel.png", SPA_PAGES, 55)
    sheets["makeup_pages"] = tool_pages(load, "Girl_Makeup_BG.jpg", "makeup_bottom_panel.png", MAKEUP_PAGES, 75)
    for name, surf in sheets.items():
        surf.write_to_png(os.path.join(rd, name + ".png"))
    zoom_sheet(sheets, rd)


def zoom_sheet(sheets, rd):
    """Faces up close: the makeup faces at 1:1 and the small dress-up face enlarged 4 times."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 4 * 360, 2 * 360)
    ctx = cairo.Context(surf)
    for k in range(8):
        src = sheets["dress" if k == 0 else "dress_set%d" % (k + 1)]
        ctx.save()
        ctx.translate((k % 4) * 360, (k // 4) * 360)
        ctx.rectangle(0, 0, 360, 360)
        ctx.clip()
        ctx.scale(4, 4)
        ctx.set_source_surface(src, -(407 - 45), -(H - 850 - 45))
        ctx.get_source().set_filter(cairo.FILTER_BEST)
        ctx.paint()
        ctx.restore()
    surf.write_to_png(os.path.join(rd, "dress_faces_x4.png"))
