# Review sheets (not read by the game): contact sheets of every picture on a checkerboard with its
# name, and composites of each scene's layers at their placements, read back from the written files.
import math
import os
import subprocess
import tempfile

import cairo

import art_makeup as M
import art_spa as S
import art_ui as U
import catalog
import paint as P
from catalog import CHOOSER, DRESS, HOME, LOADING, MAKEUP, SPA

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


def spots(load, name, where):
    """Every (x, y, scale, mirror) at which scene `where` shows picture `name`, in scene points."""
    out = []
    for p in catalog.by_name()[name][0].shown_in(where):
        if not p.within:
            out.append((p.at[0], p.at[1], p.scale, p.mirror))
            continue
        parent = load(p.within)
        for x, y, k, _mirror in spots(load, p.within, where):
            out.append((x + k * (p.at[0] - parent.get_width() / 2), y + k * (p.at[1] - parent.get_height() / 2),
                        k * p.scale, p.mirror))
    return out


def put(ctx, load, where, name):
    """Draws a picture wherever scene `where` shows it."""
    for x, y, k, mirror in spots(load, name, where):
        place(ctx, load(name), x, y, k, mirror)


def scene(load, where, layers, extra=None):
    """A composite of scene `where`: each layer a picture name, drawn wherever the scene shows it, or
    (name, (x, y), place's keywords) for a spot of the review's own."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    ctx = cairo.Context(surf)
    for layer in layers:
        if isinstance(layer, str):
            put(ctx, load, where, layer)
        else:
            name, (x, y), kw = layer[0], layer[1], (layer[2] if len(layer) > 2 else {})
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
SPA_BAR = ["Spa_girl_bottom_panel.png", "next_previous.png", "panel_tool1.png", "panel_tool1_1.png",
           "panel_shower.png", "panel_towel.png", "home_btn.png", "more_btn.png"]
MAKEUP_BASE = ["Girl_Makeup_BG.jpg", "Girl_Makeup_char.png", "girl_makeup_dflt_white_eyes.png"]
MAKEUP_BAR = ["makeup_bottom_panel.png", "next_previous.png", "eyebrow_tool.png", "eyeshadow_box.png",
              "use_eyeshadow_tool.png", "home_btn.png", "view_btn.png", "more_btn.png"]
DRESS_TOOLS = ["dhair_tool.png", "ddress_tool.png", "dneckless_tool.png", "dbracelate_tool.png", "dpurse_tool.png",
               "dshoes_tool.png"]


def makeup_face(styles):
    """Layers of the makeup face wearing style n of each family given."""
    layers = list(MAKEUP_BASE)
    for fam in ("Eyebrow", "Eyeshadow", "Eyeball", "Blush", "Lips", "Maskara"):
        if fam in styles:
            layers.append("Girl_Makeup_Use_%s_%d.png" % (fam, styles[fam]))
    layers.append("girl_makeup_dflt_hair.png")
    if "Earring" in styles:
        layers.append("Girl_Makeup_Use_Earring_%d.png" % styles["Earring"])
    return layers


# The makeup face as the scene composes it before any choice: her own brows, eyes and lashes are pictures
# of their own, under every style overlay of their family.
MAKEUP_DEFAULTS = {"Eyebrow": M.DEFAULT_EYEBROW, "Eyeball": M.DEFAULT_EYEBALL, "Maskara": M.DEFAULT_MASCARA}


def painted_fully(family, n):
    """The makeup face with style n of `family` painted everywhere, over the defaults as the scene stacks them."""
    layers = MAKEUP_BASE + ["Girl_Makeup_Use_Eyebrow_%d.png" % M.DEFAULT_EYEBROW,
                            "Girl_Makeup_Use_Eyeball_%d.png" % M.DEFAULT_EYEBALL, "girl_makeup_dflt_lips.png"]
    if family == "Eyebrow":
        layers.append("Girl_Makeup_Use_Eyebrow_%d.png" % n)
    layers.append("Girl_Makeup_Use_Maskara_%d.png" % M.DEFAULT_MASCARA)
    if family == "Maskara":
        layers.append("Girl_Makeup_Use_Maskara_%d.png" % n)
    return layers + ["girl_makeup_dflt_hair.png"]


EYES_VIEW = (140, 470, 460, 210)   # the makeup's eyes and brows: left, bottom, width, height in scene points


def layered_sheet(load, family):
    """The eight styles of `family`, each painted fully over the default face, cut to the eyes, 1:1, four a row."""
    x0, y0, w, h = EYES_VIEW
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 4 * w, 2 * h)
    ctx = cairo.Context(surf)
    for k in range(8):
        face = scene(load, MAKEUP, painted_fully(family, k + 1))
        ctx.save()
        ctx.translate((k % 4) * w, (k // 4) * h)
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        ctx.set_source_surface(face, -x0, -(H - y0 - h))
        ctx.paint()
        ctx.restore()
        text(ctx, str(k + 1), (k % 4) * w + 20, H - (k // 4) * h - 24, 24)
    return surf


def dress_layers(n, makeup):
    layers = ["dbg3.jpg", "dressup_character.png", "d_white_eyes.png"]
    for fam in ("Eyeball", "Eyebrow", "Lips", "Eyeshadow", "Maskara", "Blush"):
        layers.append("Girl_Makeup_Use_%s_%d.png" % (fam, makeup[fam]))
    return layers + ["duse_bracelate%d.png" % n, "duse_dress%d.png" % n, "d_deflt_eyeliner.png",
                     "duse_neckless%d.png" % n, "duse_purse%d.png" % n, "duse_hair%d.png" % n, "duse_shoes%d.png" % n,
                     "Girl_Makeup_Use_Earring_%d.png" % makeup["Earring"]]


WARDROBE = ["hair", "dress", "neckless", "bracelate", "purse", "shoes"]
WARDROBE_CELL = (85, 150)       # every grid's cell, whatever its thumbnail's size
WARDROBE_PANEL = (0.96, 0.93, 1.0)


def wardrobe(load):
    """Every wardrobe thumbnail, one column per category in cells as the grids lay them out, on the panel's
    colour, with the six tools above: each item must stand out from its card."""
    cw, ch = WARDROBE_CELL
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, len(WARDROBE) * (cw + 20) + 20, 8 * ch + 140)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(*WARDROBE_PANEL)
    ctx.paint()
    for k, kind in enumerate(WARDROBE):
        x = 20 + k * (cw + 20)
        tool = load(DRESS_TOOLS[k])
        ctx.set_source_surface(tool, x + (cw - tool.get_width()) / 2.0, 20)
        ctx.paint()
        for i in range(8):
            img = load("dpanel_%s%d.png" % (kind, i + 1))
            ctx.set_source_surface(img, x, 130 + i * ch + (ch - img.get_height()) / 2.0)
            ctx.paint()
    return surf


def grid_cells(load, ctx, fmt, left, cell_h, x_in_cell, y_in_cell, scale=1.0, count=5, top=765):
    for i in range(count):
        place_bottom_left(ctx, load(fmt % (i + 1)), left + x_in_cell, top - (i + 1) * cell_h + y_in_cell, scale)


# The tools on each page of the tool bars, by name: the table says where each page shows them.
SPA_PAGES = [
    ["panel_tool1.png", "panel_tool1_1.png", "panel_shower.png", "panel_towel.png"],
    ["panel_tool2.png", "panel_soap.png", "panel_shower.png", "panel_towel.png"],
    ["spa_plate.png", "plate_pumpkin.png", "panel_steamer.png", "dot_remover_m4.png"],
    ["eyebrw_remover.png", "pimple_remover.png"],
]
MAKEUP_PAGES = [
    ["eyebrow_tool.png", "eyeshadow_box.png", "use_eyeshadow_tool.png"],
    ["panel_maskara_tool.png", "lips_tool.png"],
    ["blusher_box.png", "blusher_tool.png", "eyeball_tool.png"],
    ["earring_tool.png"],
]
BAR_H = 300


def tool_pages(load, where, background, panel, pages):
    """Each page of a tool bar, one band per page, bottom 300 points of the scene."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, BAR_H * len(pages))
    ctx = cairo.Context(out)
    for k, tools in enumerate(pages):
        band = scene(load, where, [background, panel, "next_previous.png"] + tools)
        ctx.set_source_surface(band, 0, k * BAR_H - (H - BAR_H))
        ctx.rectangle(0, k * BAR_H, W, BAR_H)
        ctx.fill()
    return out


def hold(ctx, load, name, finger, held, tip=None):
    """A tool's picture where the scene holds it under a finger, the finger and the tool's tip marked."""
    place(ctx, load(name), finger[0] + held[0], finger[1] + held[1])
    mark(ctx, *finger, MARK_FINGER)
    if tip:
        mark(ctx, finger[0] + tip[0], finger[1] + tip[1], MARK_TIP)


def write_all(out_dir):
    load = Loader(out_dir)
    rd = os.path.join(out_dir, "review")
    os.makedirs(rd, exist_ok=True)
    contact_sheets(load, rd)
    sheets = {}

    def loading_extra(ctx):
        text(ctx, "99 %", *U.PERCENT_LABEL_AT)

    sheets["loading"] = scene(load, LOADING, ["ms_bg.jpg", "loading_portrait.png", "Loadinddot.png",
                                              "Loadindbar_1.png", "Loadindbar_2.png"], loading_extra)
    sheets["home"] = scene(load, HOME, ["ms_bg.jpg", "start_blink.png", "girl_txt.png", "ms_girl.png",
                                        "play_btn.png", "more_btn.png", "sound_btn.png"])
    sheets["chooser"] = scene(load, CHOOSER, ["ls_bg.jpg", "ls_spaview.png", "home_btn.png", "more_btn.png"])
    sheets["chooser_strip"] = scene(load, CHOOSER, ["ls_bg.jpg", ("ls_spaview.png", (130, 512), {"scale": 0.33}),
                                                    ("ls_makeupview.png", (384, 512), {"scale": 0.33}),
                                                    ("ls_dressupview.png", (638, 512), {"scale": 0.33})])
    sheets["spa"] = scene(load, SPA, SPA_FACE + ["Dirty_face.png", "head_towel.png", "spa_pimple.png",
                                                 "extra_hair1.png", "extra_hair2.png"] + SPA_BAR)

    def half_masks(ctx):
        # the green mask on her right half, the pink one on her left, split where they are centred
        split = catalog.MASK_AT[0]
        for name, x0, x1 in (("mask1.png", 0, split), ("mask2.png", split, W)):
            ctx.save()
            ctx.rectangle(x0, 0, x1, H)
            ctx.clip()
            put(ctx, load, SPA, name)
            ctx.restore()

    masked = scene(load, SPA, SPA_FACE[:2])
    c = cairo.Context(masked)
    half_masks(c)
    sheets["spa_masks"] = masked
    over = scene(load, SPA, SPA_FACE[2:] + ["head_towel.png", "Drops.png"])
    c.set_source_surface(over, 0, 0)
    c.paint()

    def spa_tools(ctx):
        put(ctx, load, SPA, "use_pumpkin.png")
        hold(ctx, load, "use_shower.png", (600, 640), S.SHOWER_HELD, S.SHOWER_WATER)
        hold(ctx, load, "eyebrw_remover.png", (330, 520), S.TWEEZERS_HELD, S.TWEEZERS_TIP)   # over the left brow
        hold(ctx, load, "pimple_remover.png", (420, 220), S.PIMPLE_TOOL_HELD, S.PIMPLE_TOOL_TIP)
        hold(ctx, load, "use_tool1.png", (560, 300), S.TOOL1_HELD, S.TOOL1_TIP)
        t = (150, 250)                                   # sprayer with its mist
        place(ctx, load("dot_remover_m4.png"), *t)
        img = load("dot_remover_m4.png")
        place(ctx, load("V3_spray_1.png"), t[0] - img.get_width() / 2 + S.SPRAY_IN_SPRAYER[0],
              t[1] - img.get_height() / 2 + S.SPRAY_IN_SPRAYER[1])
        t = (640, 420)                                   # steamer, its nozzle marked
        img = load("use_steamer.png")
        x, y = t[0] + S.STEAMER_HELD[0], t[1] + S.STEAMER_HELD[1]
        place(ctx, img, x, y)
        mark(ctx, x - img.get_width() / 2 + S.STEAM_IN_STEAMER[0], y - img.get_height() / 2 + S.STEAM_IN_STEAMER[1],
             MARK_TIP)
        put(ctx, load, SPA, "spa_plate.png")
        put(ctx, load, SPA, "plate_pumpkin.png")

    sheets["spa_tools"] = scene(load, SPA, SPA_FACE + ["spa_close_eyes.png", "head_towel.png",
                                                       "Spa_girl_bottom_panel.png"], spa_tools)
    sheets["makeup_default"] = scene(load, MAKEUP, makeup_face(MAKEUP_DEFAULTS) +
                                     ["girl_makeup_dflt_lips.png"] + MAKEUP_BAR)
    styles = {"Eyebrow": 1, "Eyeshadow": 2, "Eyeball": 4, "Blush": 1, "Lips": 2, "Maskara": 2, "Earring": 3}

    def makeup_panel(ctx):
        put(ctx, load, MAKEUP, "side_panel.png")
        grid_cells(load, ctx, "Girl_Makeup_Side_Lips_%d.png", 660, 110, 0, 0)
        hold(ctx, load, "lips_tool.png", (250, 300), (0, 50), (0, 50))

    sheets["makeup"] = scene(load, MAKEUP, makeup_face(styles) + MAKEUP_BAR, makeup_panel)

    def makeup_tools(ctx):
        for name, t, off, tip in (("eyebrow_tool.png", (200, 560), (0, 60), (0, 50)),
                                  ("use_eyeshadow_tool.png", (150, 460), (50, 25), (125, 40)),
                                  ("use_maskara_tool.png", (560, 480), (-50, 0), (0, 50)),
                                  ("blusher_tool.png", (560, 360), (-50, 50), (0, 50))):
            hold(ctx, load, name, t, off, tip)
        put(ctx, load, MAKEUP, "side_panel.png")
        grid_cells(load, ctx, "Girl_Makeup_Side_Eyebrow_%d.png", 660, 110, 5, 0, 0.6)

    sheets["makeup_tools"] = scene(load, MAKEUP, makeup_face(MAKEUP_DEFAULTS) +
                                   ["makeup_bottom_panel.png", "panel_maskara_tool.png", "lips_tool.png"], makeup_tools)
    for n in range(1, 9):
        sheets["makeup_style%d" % n] = scene(load, MAKEUP, makeup_face({f: n for f in (
            "Eyebrow", "Eyeshadow", "Eyeball", "Blush", "Lips", "Maskara", "Earring")}))
    for family in ("Eyebrow", "Maskara"):
        sheets["makeup_%s_over_default" % family.lower()] = layered_sheet(load, family)
    defaults = {"Eyeball": 1, "Eyebrow": 1, "Lips": 3, "Eyeshadow": 2, "Maskara": 1, "Blush": 1, "Earring": 3}

    def dress_panel(ctx):
        put(ctx, load, DRESS, "d_panel.png")
        grid_cells(load, ctx, "dpanel_dress%d.png", 640, 150, 0, 45, top=706, count=3)
        for name in DRESS_TOOLS + ["view_btn.png", "more_btn.png", "home_btn.png"]:
            put(ctx, load, DRESS, name)

    sheets["dress"] = scene(load, DRESS, dress_layers(1, defaults), dress_panel)
    for n in range(2, 9):
        sheets["dress_set%d" % n] = scene(load, DRESS, dress_layers(n, {f: n for f in defaults}))
    sheets["dress_plain"] = scene(load, DRESS, ["dbg3.jpg", "dressup_character.png", "d_white_eyes.png",
                                                "d_dfl_eyeball.png", "d_eye_brow.png", "d_lips.png",
                                                "d_deflt_eyeliner.png", "duse_hair8.png"])
    sheets["dress_wardrobe"] = wardrobe(load)
    sheets["snapshot"] = scene(load, MAKEUP, makeup_face(styles) + ["frame_1.png"])
    sheets["spa_pages"] = tool_pages(load, SPA, "Spa_bg.jpg", "Spa_girl_bottom_panel.png", SPA_PAGES)
    sheets["makeup_pages"] = tool_pages(load, MAKEUP, "Girl_Makeup_BG.jpg", "makeup_bottom_panel.png", MAKEUP_PAGES)
    for name, surf in sheets.items():
        surf.write_to_png(os.path.join(rd, name + ".png"))
    zoom_sheet(sheets, rd)
    screens_sheet(sheets, rd)


SCREENS = ("loading", "home", "chooser_strip", "spa", "makeup_default", "makeup", "dress")
SCREEN_SCALE = 0.4


def screens_sheet(sheets, rd):
    """Every screen side by side, where one girl in one style must show."""
    w, h = int(W * SCREEN_SCALE), int(H * SCREEN_SCALE)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * len(SCREENS), h)
    ctx = cairo.Context(surf)
    for k, name in enumerate(SCREENS):
        ctx.save()
        ctx.translate(k * w, 0)
        ctx.scale(SCREEN_SCALE, SCREEN_SCALE)
        ctx.set_source_surface(sheets[name], 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_BEST)
        ctx.paint()
        ctx.restore()
    surf.write_to_png(os.path.join(rd, "screens.png"))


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
