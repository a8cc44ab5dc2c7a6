# The one table of every picture the game reads: file name, placement (where its node sits in the
# game, so the picture is drawn through it) and drawing function. Sounds live in sounds.py, the
# particle lists in particles.py.
import art_dressup as D
import art_makeup as M
import art_spa as S
import art_ui as U
import particles

FAMILY = range(1, 9)
FULL = (768, 1024)
CENTRE = (384.0, 512.0)


class Entry:
    """One picture or numbered family. `at`/`scale`: the node's placement in its scene. A `local`
    picture is drawn around its own centre in pixels (controls, icons); `places` lists every spot
    the scene shows it at (for the review composites); `crop` trims margins symmetrically."""

    def __init__(self, name, size, draw, at=CENTRE, scale=1.0, local=False, crop=True, places=None):
        self.name, self.w, self.h, self.draw = name, size[0], size[1], draw
        self.at, self.scale, self.local, self.crop = at, scale, local, crop
        self.places = places or [at]

    def numbers(self):
        return list(FAMILY) if "%" in self.name else [None]

    def file_name(self, n=None):
        return self.name.replace("%zd", "%d") % n if n is not None else self.name


def L(name, size, draw, at=CENTRE, **kw):
    """A local picture: drawn around its centre, `at` only says where the scene shows it."""
    return Entry(name, size, draw, at, local=True, **kw)


PIMPLES = [(398, 566), (217, 421), (292, 364), (331, 260), (535, 406), (514, 324)]
HAIRS1 = [(296, 553), (233, 569), (482, 550), (535, 567)]
HAIRS2 = [(507, 582), (445, 562), (213, 584), (266, 582)]
DROPS = [(313, 640), (444, 628), (240, 469), (286, 331), (349, 447), (463, 435), (531, 381), (449, 309),
         (381, 571), (215, 395)]

IMAGES = [
    # -- loading and home
    Entry("ms_bg.jpg", FULL, U.bg_home),
    Entry("loading_portrait.png", FULL, U.loading_portrait, crop=False),
    L("Loadinddot.png", (16, 16), U.loading_dot, (568, 615), places=[(568, 615), (588, 615), (610, 615)]),
    L("Loadindbar_1.png", (444, 52), U.bar_frame, (392, 455)),
    L("Loadindbar_2.png", (424, 34), U.bar_fill, (396, 455)),
    Entry("start_blink.png", FULL, U.glow, crop=False),
    L("girl_txt.png", (700, 270), U.title, (383, 741)),
    Entry("ms_girl.png", (560, 640), U.home_girl, (260, 304)),
    L("play_btn.png", (160, 160), U.btn_play, (600, 450)),
    L("more_btn.png", (112, 112), U.btn_more, (600, 300)),
    L("sound_btn.png", (104, 104), U.btn_sound, (688, 60)),
    L("mute_btn.png", (104, 104), U.btn_mute, (688, 60)),
    # -- chooser
    Entry("ls_bg.jpg", FULL, U.bg_chooser),
    L("ls_spaview.png", (500, 616), U.view_spa, (350, 512), crop=False),
    L("ls_makeupview.png", (500, 616), U.view_makeup, (1180, 512), crop=False),
    L("ls_dressupview.png", (500, 616), U.view_dressup, (2080, 512), crop=False),
    L("home_btn.png", (132, 132), U.btn_home, (692, 877), scale=0.8),
    # -- snapshot and frame controls
    L("view_btn.png", (148, 148), U.btn_camera, (710, 870), scale=0.8),
    Entry("frame_1.png", FULL, U.photo_frame, crop=False),
    Entry("flash.png", FULL, U.flash, crop=False),
    L("cancel_btn.png", (76, 76), U.btn_cancel),
    L("share_btn.png", (108, 108), U.btn_share),
    L("next_btn.png", (108, 108), U.btn_next, (700, 800)),
    # -- spa: the face, in the order the scene stacks it
    Entry("Spa_bg.jpg", FULL, U.bg_spa),
    Entry("Spa_Girl_char.png", FULL, S.char),
    Entry("mask1.png", FULL, S.mask1, (395, 491)),
    Entry("mask2.png", FULL, S.mask2, (395, 491)),
    Entry("spa_whiteeye.png", FULL, S.white_eyes, (384, 510)),
    Entry("spa_girl_lips.png", FULL, S.lips),
    Entry("spa_eyeball.png", FULL, S.eyeballs),
    Entry("spa_eyeliner.png", FULL, S.eyeliner),
    Entry("spa_eye_brow.png", FULL, S.brows),
    Entry("spa_close_eyes.png", FULL, S.closed_eyes, (390, 497)),
    Entry("Dirty_face.png", FULL, S.dirty_face),
    Entry("head_towel.png", FULL, S.head_towel),
    L("spa_pimple.png", (34, 34), S.pimple, PIMPLES[0], places=PIMPLES),
    L("extra_hair1.png", (24, 36), S.stray_hair, HAIRS1[0], places=HAIRS1),
    L("extra_hair2.png", (30, 36), S.stray_hairs, HAIRS2[0], places=HAIRS2),
    L("Drops.png", (24, 32), S.drop, DROPS[0], places=DROPS),
    # -- spa: the tool bar and tools
    L("Spa_girl_bottom_panel.png", (768, 160), U.spa_bottom_panel, (384, 80)),
    L("next_previous.png", (72, 76), U.arrow, (45, 55), places=[(45, 55)]),
    L("panel_tool1.png", (110, 110), S.tool1_base, (178, 80)),
    L("panel_tool1_1.png", (140, 140), S.tool1_icon, (230, 80)),
    L("use_tool1.png", (200, 200), S.tool1_in_hand, (1280, 75)),
    L("panel_shower.png", (120, 120), S.shower_icon, (385, 53)),
    L("use_shower.png", (380, 1300), S.shower_in_hand, (1200, 70)),
    L("panel_towel.png", (130, 90), S.towel_icon, (595, 55)),
    L("usel_towel.png", (170, 130), S.towel_in_hand, (1200, 70)),
    L("panel_tool2.png", (130, 90), S.tool2_base, (166, 97)),
    L("panel_soap.png", (80, 60), S.soap_icon, (177, 84)),
    L("use_tool2.png", (170, 170), S.tool2_in_hand, (1260, 85)),
    L("spa_plate.png", (220, 120), S.plate, (210, 50), crop=False),
    L("plate_pumpkin.png", (80, 52), S.plate_pumpkin),
    L("use_pumpkin.png", (104, 82), S.use_pumpkin),
    L("panel_steamer.png", (90, 180), S.steamer_icon, (445, 80)),
    L("use_steamer.png", (200, 240), S.steamer_in_hand, crop=False),
    L("dot_remover_m4.png", (110, 150), S.sprayer, (618, 125), crop=False),
    L("V3_spray_%d.png", (260, 150), S.spray_frame),
    L("eyebrw_remover.png", (190, 84), S.tweezers_open, (244, 52)),
    L("eyebrw_remover1.png", (190, 84), S.tweezers_closed, (244, 52)),
    L("pimple_remover.png", (210, 90), S.pimple_tool, (552, 60)),
    L("CloseNormal.png", (56, 56), U.close_marker),
    L("Main_Brush_1.png", (46, 46), U.brush),
    # -- makeup: the default face, then the style overlays
    Entry("Girl_Makeup_BG.jpg", FULL, U.bg_makeup),
    Entry("Girl_Makeup_char.png", FULL, M.char),
    Entry("girl_makeup_dflt_white_eyes.png", FULL, M.white_eyes),
    Entry("girl_makeup_dflt_lips.png", FULL, M.default_lips, (377, 566)),
    Entry("Girl_Makeup_Use_Eyebrow_%d.png", FULL, M.overlay("Eyebrow"), (368, 456)),
    Entry("Girl_Makeup_Use_Eyeshadow_%d.png", FULL, M.overlay("Eyeshadow"), (368, 456)),
    Entry("Girl_Makeup_Use_Eyeball_%d.png", FULL, M.overlay("Eyeball"), (365, 456)),
    Entry("Girl_Makeup_Use_Blush_%d.png", FULL, M.overlay("Blush"), (368, 456)),
    Entry("Girl_Makeup_Use_Lips_%d.png", FULL, M.overlay("Lips"), (368, 456)),
    Entry("Girl_Makeup_Use_Maskara_%d.png", FULL, M.overlay("Maskara"), (368, 456)),
    L("makeup_bottom_panel.png", (768, 380), U.makeup_bottom_panel, (384, 190)),
    Entry("girl_makeup_dflt_hair.png", FULL, M.default_hair),
    Entry("Girl_Makeup_Use_Earring_%d.png", FULL, M.overlay("Earring"), (368, 456)),
    L("side_panel.png", (156, 606), U.side_panel, (700, 529)),
    L("eyebrow_tool.png", (120, 190), M.eyebrow_tool, (170, 82)),
    L("eyeshadow_box.png", (130, 110), M.eyeshadow_box, (540, 97)),
    L("use_eyeshadow_tool.png", (184, 70), M.eyeshadow_tool, (568, 75)),
    L("panel_maskara_tool.png", (44, 130), M.mascara_tube, (197, 100)),
    L("use_maskara_tool.png", (136, 136), M.mascara_wand),
    L("lips_tool.png", (50, 174), M.lipstick, (555, 100)),
    L("blusher_box.png", (110, 110), M.blusher_box, (210, 65)),
    L("blusher_tool.png", (140, 50), M.blusher_tool, (286, 67)),
    L("eyeball_tool.png", (130, 70), M.lens_case, (562, 62)),
    L("earring_tool.png", (100, 110), M.earring_box, (380, 126)),
    L("Girl_Makeup_Side_Eyeball_%zd.png", (80, 104), M.side_eyeball, crop=False),
    L("Girl_Makeup_Side_Eyebrow_%zd.png", (130, 170), M.side_eyebrow, crop=False),
    L("Girl_Makeup_Side_Eyeshadow_%zd.png", (80, 104), M.side_eyeshadow, crop=False),
    L("Girl_Makeup_Side_Maskara_%zd.png", (80, 104), M.side_mascara, crop=False),
    L("Girl_Makeup_Side_Earring_%zd.png", (80, 104), M.side_earring, crop=False),
    L("Girl_Makeup_Side_Blush_%zd.png", (80, 104), M.side_blush, crop=False),
    L("Girl_Makeup_Side_Lips_%zd.png", (84, 104), M.side_lips, crop=False),
    # -- dress-up
    Entry("dbg3.jpg", FULL, U.bg_dressup),
    Entry("dressup_character.png", FULL, D.character),
    Entry("d_white_eyes.png", (300, 300), D.white_eyes, (411, 840)),
    Entry("d_dfl_eyeball.png", (300, 300), D.default_eyeball, (410, 840)),
    Entry("d_eye_brow.png", (300, 300), D.default_brows, (367, 819)),
    Entry("d_lips.png", (300, 300), D.default_lips, (366, 777)),
    Entry("duse_bracelate%d.png", (100, 100), D.bracelet, (267, 630)),
    Entry("duse_dress%d.png", FULL, D.dress),
    Entry("d_deflt_eyeliner.png", (300, 300), D.default_eyeliner, (411, 840)),
    Entry("duse_neckless%d.png", (200, 200), D.necklace, (415, 738)),
    Entry("duse_purse%d.png", (200, 200), D.purse, (520, 493)),
    Entry("duse_hair%d.png", FULL, D.hair),
    Entry("duse_shoes%d.png", (200, 240), D.shoes, (400, 145)),
    L("dhair_tool.png", (100, 100), D.tool("hair", 8), (80, 750)),
    L("ddress_tool.png", (100, 100), D.tool("dress", 1), (80, 630)),
    L("dneckless_tool.png", (100, 100), D.tool("necklace", 2), (80, 510)),
    L("dbracelate_tool.png", (100, 100), D.tool("bracelet", 1), (80, 390)),
    L("dpurse_tool.png", (100, 100), D.tool("purse", 1), (80, 270)),
    L("dshoes_tool.png", (100, 100), D.tool("shoes", 1), (80, 150)),
    L("d_panel.png", (160, 684), U.dress_panel, (692, 473)),
    L("dpanel_hair%zd.png", (85, 150), D.thumbnail("hair", 85, 150), crop=False),
    L("dpanel_dress%zd.png", (85, 105), D.thumbnail("dress", 85, 105), crop=False),
    L("dpanel_neckless%zd.png", (70, 95), D.thumbnail("necklace", 70, 95), crop=False),
    L("dpanel_bracelate%zd.png", (60, 90), D.thumbnail("bracelet", 60, 90), crop=False),
    L("dpanel_purse%zd.png", (70, 95), D.thumbnail("purse", 70, 95), crop=False),
    L("dpanel_shoes%zd.png", (70, 95), D.thumbnail("shoes", 70, 95), crop=False),
    # -- particle textures (named inside the property lists)
    L(particles.WATER_TEXTURE, (24, 24), particles.water_texture),
    L(particles.SMOKE_TEXTURE, (64, 64), particles.smoke_texture),
    L(particles.SPARKLE_TEXTURE, (32, 32), particles.sparkle_texture),
    L(particles.STAR_TEXTURE, (40, 40), particles.star_texture),
]


def by_name():
    return {e.file_name(n): (e, n) for e in IMAGES for n in e.numbers()}
