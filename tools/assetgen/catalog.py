# The one table of every picture the game reads: file name, size, drawing function, and each placement a
# scene gives it. The generator draws through it, the review sheets compose from it, and the placement test
# compares it with what the scenes show. Sounds live in sounds.py, the particle lists in particles.py.
import collections

import art_dressup as D
import art_guide as GD
import art_icon as I
import art_makeup as M
import art_spa as S
import art_ui as U
import girl as G
import particles

FAMILY = range(1, 9)
FULL = (768, 1024)
CENTRE = (384, 512)

# The scenes, by the class of their layer, as a scene dump names them.
LOADING, HOME, CHOOSER = "LoadingScreen", "HelloWorld", "Level_Screen"
SPA, MAKEUP, DRESS = "Spa_Girl", "MakeUp_Girl", "Dreesup_View"
CONTROL = 0.8          # the frame controls (home, more, camera) are shown at 0.8 of the design scale
MASK_AT = (395, 491)   # both spa face masks


class In:
    """A node of `scene` shows the picture centred at (x, y) design points, at `scale`, mirrored or not.
    With `within`, (x, y) is in the pixels of the parent node's picture, from its bottom-left corner."""

    def __init__(self, scene, x=CENTRE[0], y=CENTRE[1], scale=1.0, within=None, mirror=False):
        self.scene, self.at, self.scale, self.within, self.mirror = scene, (x, y), scale, within, mirror


class Entry:
    """One picture or numbered family and every placement the scenes give it. A picture drawn in scene
    points is drawn through its first placement: its centre is that node's position, one point is 1/scale
    pixels. A `local` picture (controls, icons, tools) is drawn around its own centre at `scale`, wherever
    it is shown. `crop` trims transparent margins symmetrically. `dense` pictures are also drawn at twice the
    density, for screens of more than one pixel a point; a picture made for one exact pixel size is not."""

    def __init__(self, name, size, draw, *shown, local=False, scale=None, crop=True, dense=True):
        self.name, self.w, self.h, self.draw, self.shown = name, size[0], size[1], draw, list(shown)
        self.local, self.crop, self.dense = local, crop, dense
        if local:
            self.at, self.scale = (0, 0), 1.0 if scale is None else scale
            return
        if not shown or shown[0].within or scale is not None:
            raise ValueError("%s is drawn in scene points: its first placement must be a scene position, "
                             "and it sets the scale" % name)
        self.at, self.scale = shown[0].at, shown[0].scale

    def numbers(self):
        return list(FAMILY) if "%" in self.name else [None]

    def file_name(self, n=None):
        return self.name.replace("%zd", "%d") % n if n is not None else self.name

    def shown_in(self, scene):
        return [p for p in self.shown if p.scene == scene]


def L(name, size, draw, *shown, **kw):
    """A local picture: drawn around its centre; its placements only say where the scenes show it."""
    return Entry(name, size, draw, *shown, local=True, **kw)


def every(scene, points, **kw):
    return [In(scene, x, y, **kw) for x, y in points]


def overlay(family, makeup_at=G.MAKEUP_OVERLAY_AT, dress_at=G.DRESS_OVERLAY_AT):
    """A makeup style overlay: drawn through the makeup's placement, worn small in the dress-up."""
    return Entry("Girl_Makeup_Use_%s_%%d.png" % family, FULL, M.overlay(family), In(MAKEUP, *makeup_at),
                 In(DRESS, *dress_at, G.DRESS_OVERLAY_SCALE))


PIMPLES = [(398, 566), (217, 421), (292, 364), (331, 260), (535, 406), (514, 324)]
HAIRS1 = [(296, 553), (233, 569), (482, 550), (535, 567)]
HAIRS2 = [(507, 582), (445, 562), (213, 584), (266, 582)]
DROPS = [(313, 640), (444, 628), (240, 469), (286, 331), (349, 447), (463, 435), (531, 381), (449, 309),
         (381, 571), (215, 395)]
LOADING_DOTS = U.LOADING_DOTS
SPA_EYES = [(x, y) for x, y, _side in G.EYES]   # the spa is the girl's own space: her eyes are its targets

IMAGES = [
    # -- loading and home
    Entry("ms_bg.jpg", FULL, U.bg_home, In(HOME), In(LOADING)),
    Entry("loading_portrait.png", FULL, U.loading_portrait, In(LOADING), crop=False),
    L("Loadinddot.png", (16, 16), U.loading_dot, *every(LOADING, LOADING_DOTS)),
    L("Loadindbar_1.png", (444, 52), U.bar_frame, In(LOADING, 392, 455)),
    L("Loadindbar_2.png", (424, 34), U.bar_fill, In(LOADING, 396, 455)),
    Entry("start_blink.png", FULL, U.glow, In(HOME), crop=False),
    L("girl_txt.png", (700, 270), U.title, In(HOME, *U.TITLE_AT)),
    Entry("ms_girl.png", (560, 640), U.home_girl, In(HOME, 260, 304)),
    L("play_btn.png", (160, 160), U.btn_play, In(HOME, 600, 450)),
    L("more_btn.png", (112, 112), U.btn_more, In(HOME, 600, 300), In(CHOOSER, 82, 877),
      In(SPA, 82, 890, CONTROL), In(MAKEUP, 82, 890, CONTROL), In(DRESS, 82, 875, CONTROL)),
    L("sound_btn.png", (104, 104), U.btn_sound, In(HOME, 688, 60)),
    L("mute_btn.png", (104, 104), U.btn_mute, In(HOME, 688, 60)),
    # -- chooser
    Entry("ls_bg.jpg", FULL, U.bg_chooser, In(CHOOSER)),
    L("ls_spaview.png", (500, 616), U.view_spa, In(CHOOSER, 350, 512), crop=False),
    L("ls_makeupview.png", (500, 616), U.view_makeup, In(CHOOSER, 1180, 512), crop=False),
    L("ls_dressupview.png", (500, 616), U.view_dressup, In(CHOOSER, 2080, 512), crop=False),
    L("home_btn.png", (132, 132), U.btn_home, In(CHOOSER, 692, 877, CONTROL), In(SPA, 82, 800, CONTROL),
      In(MAKEUP, 82, 800, CONTROL), In(DRESS, 180, 875, CONTROL), scale=CONTROL),
    # -- snapshot and frame controls
    L("view_btn.png", (148, 148), U.btn_camera, In(MAKEUP, 710, 870, CONTROL), In(DRESS, 702, 875, CONTROL),
      scale=CONTROL),
    Entry("frame_1.png", FULL, U.photo_frame, In(MAKEUP), In(DRESS), crop=False),
    Entry("flash.png", FULL, U.flash, In(MAKEUP), In(DRESS), crop=False),
    L("unsaved_mark.png", (104, 96), U.mark_unsaved),
    L("cancel_btn.png", (76, 76), U.btn_cancel),
    L("share_btn.png", (108, 108), U.btn_share),
    # -- the web page's gallery button and the save button of its pictures
    L("gallery_btn.png", (132, 132), U.btn_gallery),
    L("save_btn.png", (108, 108), U.btn_save),
    L("next_btn.png", (108, 108), U.btn_next, In(SPA, 700, 800)),
    # -- spa: the face, in the order the scene stacks it
    Entry("Spa_bg.jpg", FULL, U.bg_spa, In(SPA)),
    Entry("Spa_Girl_char.png", FULL, S.char, In(SPA)),
    Entry("mask1.png", FULL, S.mask1, In(SPA, *MASK_AT)),
    Entry("mask2.png", FULL, S.mask2, In(SPA, *MASK_AT)),
    Entry("spa_whiteeye.png", FULL, S.white_eyes, In(SPA, 384, 510)),
    Entry("spa_girl_lips.png", FULL, S.lips, In(SPA)),
    Entry("spa_eyeball.png", FULL, S.eyeballs, In(SPA)),
    Entry("spa_eyeliner.png", FULL, S.eyeliner, In(SPA)),
    Entry("spa_eye_brow.png", FULL, S.brows, In(SPA)),
    Entry("spa_close_eyes.png", FULL, S.closed_eyes, In(SPA, 390, 497)),
    Entry("Dirty_face.png", FULL, S.dirty_face, In(SPA)),
    Entry("head_towel.png", FULL, S.head_towel, In(SPA)),
    L("spa_pimple.png", (34, 34), S.pimple, *every(SPA, PIMPLES)),
    L("extra_hair1.png", (24, 36), S.stray_hair, *every(SPA, HAIRS1)),
    L("extra_hair2.png", (30, 36), S.stray_hairs, *every(SPA, HAIRS2)),
    L("Drops.png", (24, 32), S.drop, *every(SPA, DROPS)),
    # -- spa: the tool bar and tools, each where its page of the bar shows it
    L("Spa_girl_bottom_panel.png", (768, 160), U.spa_bottom_panel, In(SPA, 384, 80)),
    L("next_previous.png", (72, 76), U.arrow, In(SPA, 45, 55), In(SPA, 715, 55, mirror=True), In(MAKEUP, 50, 75),
      In(MAKEUP, 720, 75, mirror=True)),
    L("panel_tool1.png", (110, 110), S.tool1_base, In(SPA, 178, 80)),
    L("panel_tool1_1.png", (140, 140), S.tool1_icon, In(SPA, 230, 80)),
    L("use_tool1.png", (200, 200), S.tool1_in_hand),
    L("panel_shower.png", (120, 120), S.shower_icon, In(SPA, 385, 53)),
    L("use_shower.png", (380, 1300), S.shower_in_hand),
    L("panel_towel.png", (130, 90), S.towel_icon, In(SPA, 595, 55)),
    L("usel_towel.png", (170, 130), S.towel_in_hand),
    L("panel_tool2.png", (130, 90), S.tool2_base, In(SPA, 166, 97)),
    L("panel_soap.png", (80, 60), S.soap_icon, In(SPA, 177, 84)),
    L("use_tool2.png", (170, 170), S.tool2_in_hand),
    L("spa_plate.png", (220, 120), S.plate, In(SPA, 210, 50), crop=False),
    L("plate_pumpkin.png", (80, 52), S.plate_pumpkin, In(SPA, 68, 84, within="spa_plate.png"),
      In(SPA, 150, 76, within="spa_plate.png")),
    L("use_pumpkin.png", (104, 82), S.use_pumpkin, *every(SPA, SPA_EYES, scale=S.PUMPKIN_ON_EYE_SCALE)),
    L("panel_steamer.png", (90, 180), S.steamer_icon, In(SPA, 445, 80)),
    L("use_steamer.png", (200, 240), S.steamer_in_hand, crop=False),
    L("dot_remover_m4.png", (110, 150), S.sprayer, In(SPA, 618, 125), crop=False),
    L("V3_spray_%d.png", (260, 150), S.spray_frame),
    L("eyebrw_remover.png", (190, 84), S.tweezers_open, In(SPA, 244, 52)),
    L("eyebrw_remover1.png", (190, 84), S.tweezers_closed),   # swapped in on the tweezers as they pluck
    L("pimple_remover.png", (210, 90), S.pimple_tool, In(SPA, 552, 60)),
    L("CloseNormal.png", (56, 56), U.close_marker),
    L("Main_Brush_1.png", (46, 46), U.brush),
    # -- makeup: the default face, then the style overlays
    Entry("Girl_Makeup_BG.jpg", FULL, U.bg_makeup, In(MAKEUP)),
    Entry("Girl_Makeup_char.png", FULL, M.char, In(MAKEUP)),
    Entry("girl_makeup_dflt_white_eyes.png", FULL, M.white_eyes, In(MAKEUP)),
    Entry("girl_makeup_dflt_lips.png", FULL, M.default_lips, In(MAKEUP, 377, 566)),
    overlay("Eyebrow", dress_at=(408, 820)),
    overlay("Eyeshadow"),
    overlay("Eyeball", makeup_at=(365, 456)),
    overlay("Blush"),
    overlay("Lips", dress_at=(409, 820)),
    overlay("Maskara"),
    L("makeup_bottom_panel.png", (768, 380), U.makeup_bottom_panel, In(MAKEUP, 384, 190)),
    Entry("girl_makeup_dflt_hair.png", FULL, M.default_hair, In(MAKEUP)),
    overlay("Earring"),
    L("side_panel.png", (156, 606), U.side_panel, In(MAKEUP, 700, 529)),
    L("eyebrow_tool.png", (120, 190), M.eyebrow_tool, In(MAKEUP, 170, 82)),
    L("eyeshadow_box.png", (130, 110), M.eyeshadow_box, In(MAKEUP, 540, 97)),
    L("use_eyeshadow_tool.png", (184, 70), M.eyeshadow_tool, In(MAKEUP, 568, 75)),
    L("panel_maskara_tool.png", (44, 130), M.mascara_tube, In(MAKEUP, 197, 100)),
    L("use_maskara_tool.png", (136, 136), M.mascara_wand),
    L("lips_tool.png", (50, 174), M.lipstick, In(MAKEUP, 555, 100)),
    L("blusher_box.png", (110, 110), M.blusher_box, In(MAKEUP, 210, 65)),
    L("blusher_tool.png", (140, 50), M.blusher_tool, In(MAKEUP, 286, 67)),
    L("eyeball_tool.png", (130, 70), M.lens_case, In(MAKEUP, 562, 62)),
    L("earring_tool.png", (100, 110), M.earring_box, In(MAKEUP, 380, 126)),
    L("Girl_Makeup_Side_Eyeball_%zd.png", (80, 104), M.side_eyeball, crop=False),
    L("Girl_Makeup_Side_Eyebrow_%zd.png", (130, 170), M.side_eyebrow, crop=False),
    L("Girl_Makeup_Side_Eyeshadow_%zd.png", (80, 104), M.side_eyeshadow, crop=False),
    L("Girl_Makeup_Side_Maskara_%zd.png", (80, 104), M.side_mascara, crop=False),
    L("Girl_Makeup_Side_Earring_%zd.png", (80, 104), M.side_earring, crop=False),
    L("Girl_Makeup_Side_Blush_%zd.png", (80, 104), M.side_blush, crop=False),
    L("Girl_Makeup_Side_Lips_%zd.png", (84, 104), M.side_lips, crop=False),
    # -- dress-up
    Entry("dbg3.jpg", FULL, U.bg_dressup, In(DRESS)),
    Entry("dressup_character.png", FULL, D.character, In(DRESS)),
    Entry("d_white_eyes.png", (300, 300), D.white_eyes, In(DRESS, 411, 840)),
    Entry("d_dfl_eyeball.png", (300, 300), D.default_eyeball, In(DRESS, 410, 840)),
    Entry("d_eye_brow.png", (300, 300), D.default_brows, In(DRESS, 367, 819)),
    Entry("d_lips.png", (300, 300), D.default_lips, In(DRESS, 366, 777)),
    Entry("duse_bracelate%d.png", (160, 160), D.bracelet, In(DRESS, *D.BRACELET_AT)),
    Entry("duse_dress%d.png", FULL, D.dress, In(DRESS)),
    Entry("d_deflt_eyeliner.png", (300, 300), D.default_eyeliner, In(DRESS, 411, 840)),
    Entry("duse_neckless%d.png", (200, 200), D.necklace, In(DRESS, *D.NECKLACE_AT)),
    Entry("duse_purse%d.png", (200, 200), D.purse, In(DRESS, *D.PURSE_AT)),
    Entry("duse_hair%d.png", FULL, D.hair, In(DRESS)),
    Entry("duse_shoes%d.png", (200, 240), D.shoes, In(DRESS, *D.SHOES_AT)),
    L("dhair_tool.png", (100, 100), D.tool("hair", 8), In(DRESS, 80, 750)),
    L("ddress_tool.png", (100, 100), D.tool("dress", 1), In(DRESS, 80, 630)),
    L("dneckless_tool.png", (100, 100), D.tool("necklace", 2), In(DRESS, 80, 510)),
    L("dbracelate_tool.png", (100, 100), D.tool("bracelet", 1), In(DRESS, 80, 390)),
    L("dpurse_tool.png", (100, 100), D.tool("purse", 1), In(DRESS, 80, 270)),
    L("dshoes_tool.png", (100, 100), D.tool("shoes", 1), In(DRESS, 80, 150)),
    L("d_panel.png", (160, 684), U.dress_panel, In(DRESS, 692, 473)),
    L("dpanel_hair%zd.png", (85, 150), D.thumbnail("hair", 85, 150), crop=False),
    L("dpanel_dress%zd.png", (85, 105), D.thumbnail("dress", 85, 105), crop=False),
    L("dpanel_neckless%zd.png", (70, 95), D.thumbnail("necklace", 70, 95), crop=False),
    L("dpanel_bracelate%zd.png", (60, 90), D.thumbnail("bracelet", 60, 90), crop=False),
    L("dpanel_purse%zd.png", (70, 95), D.thumbnail("purse", 70, 95), crop=False),
    L("dpanel_shoes%zd.png", (70, 95), D.thumbnail("shoes", 70, 95), crop=False),
    # -- the guide: the hand that shows the next step, and the girl's closed eyes where she blinks
    L("guide_hand.png", (200, 240), GD.hand),
    Entry("closed_eyes_home.png", FULL, GD.closed_eyes_home, In(HOME, 260, 304)),
    Entry("closed_eyes_makeup.png", FULL, GD.closed_eyes_makeup, In(MAKEUP, 368, 548)),
    Entry("closed_eyes_dress.png", FULL, GD.closed_eyes_dress, In(DRESS, 407, 837)),
    # -- particle textures (named inside the property lists)
    L(particles.WATER_TEXTURE, (32, 32), particles.water_texture, crop=False),
    L(particles.SMOKE_TEXTURE, (64, 64), particles.smoke_texture),
    L(particles.SPARKLE_TEXTURE, (32, 32), particles.sparkle_texture),
    L(particles.STAR_TEXTURE, (40, 40), particles.star_texture),
    # -- the launcher's and the window's icon (no scene shows it)
    *[L(I.file_name(px), (px, px), I.icon, scale=I.scale_for(px), crop=False, dense=False) for px in I.SIZES],
]


def by_name():
    return {e.file_name(n): (e, n) for e in IMAGES for n in e.numbers()}


# What a scene must show: `file` in `scene` at `at` and `scale`; `within` as in In; `drawn` when the
# picture is drawn through this placement, so a scene placing it elsewhere would misalign it.
Placement = collections.namedtuple("Placement", "file scene at scale within drawn")


def placements():
    """Every placement of every picture file, numbered families expanded, in the table's order."""
    return [Placement(e.file_name(n), p.scene, p.at, p.scale, p.within, not e.local and i == 0)
            for e in IMAGES for n in e.numbers() for i, p in enumerate(e.shown)]
