# Screens and controls: backgrounds, the title, the loading screen parts, buttons with their icons,
# panels, arrows, the photo frame and flash, and the invisible markers and the brush.
import math
import random

import girl as G
import paint as P

W, H = 768, 1024
PINK = P.rgb("#ff7eb3")
VIOLET = P.rgb("#a77bf3")
TEAL = P.rgb("#3cc8c0")
GOLD = P.rgb("#ffc94d")
CORAL = P.rgb("#ff8a65")
WHITE = (1.0, 1.0, 1.0)


# ---- backgrounds ----------------------------------------------------------------------------------

def _bokeh(ctx, seed, count, colors, rmin=10, rmax=60, alpha=0.35):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(rmin, rmax)
        P.soft_dot(ctx, x, y, r, rnd.choice(colors), alpha * rnd.uniform(0.5, 1))


def _glints(ctx, seed, count, color=WHITE, rmax=14):
    rnd = random.Random(seed)
    for _ in range(count):
        P.sparkle(ctx, rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(4, rmax), color, rnd.uniform(0.5, 0.95))


def bg_home(ctx, n=None):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(P.vgrad(H, 0, [(0, P.rgb("#ffd1e6")), (0.55, P.rgb("#f6c6ff")), (1, P.rgb("#c9b6ff"))]))
    ctx.fill()
    for i in range(12):       # soft rays from the title
        a0 = i * math.pi / 6
        ctx.move_to(384, 741)
        ctx.arc(384, 741, 1200, a0, a0 + math.pi / 14)
        ctx.close_path()
        P.fill(ctx, WHITE, 0.08)
    _bokeh(ctx, 3, 40, [WHITE, P.rgb("#ffe0f0"), P.rgb("#fff3b0")])
    ctx.move_to(0, 0)
    ctx.line_to(0, 190)
    ctx.curve_to(250, 250, 520, 250, W, 170)
    ctx.line_to(W, 0)
    ctx.close_path()
    ctx.set_source(P.vgrad(250, 0, [(0, P.rgb("#ffb3d1")), (1, P.rgb("#f57fb0"))]))
    ctx.fill()
    for i in range(9):
        P.heart(ctx, 40 + 90 * i, 70 + 40 * math.sin(i * 1.7), 12 + 4 * (i % 3))
        P.fill(ctx, WHITE, 0.35)
    _glints(ctx, 4, 30)


def bg_spa(ctx, n=None):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(P.vgrad(H, 0, [(0, P.rgb("#c8f3ef")), (0.6, P.rgb("#9fe3dc")), (1, P.rgb("#7fd3cf"))]))
    ctx.fill()
    for i in range(13):                    # tiles
        ctx.move_to(i * 64, 0)
        ctx.line_to(i * 64, H)
    for j in range(17):
        ctx.move_to(0, j * 64)
        ctx.line_to(W, j * 64)
    P.stroke(ctx, WHITE, 2, 0.35)
    for x in (60, 708):                  # a pink curtain at each side
        ctx.move_to(x - 70, H)
        ctx.curve_to(x - 20, 700, x + 40, 400, x - 10 if x < 384 else x + 10, 0)
        ctx.line_to(x - 70 if x < 384 else x + 70, 0)
        ctx.line_to(x - 70 if x < 384 else x + 70, H)
        ctx.close_path()
    ctx.set_source(P.vgrad(H, 0, [(0, P.rgb("#ffc1d8")), (1, P.rgb("#ff9ec4"))]))
    ctx.fill()
    rnd = random.Random(7)
    for _ in range(28):                  # bubbles
        x, y, r = rnd.uniform(0, W), rnd.uniform(150, H), rnd.uniform(8, 30)
        P.circle(ctx, x, y, r)
        ctx.set_source(P.rgrad(x - r / 3, y + r / 3, r, [(0, (1, 1, 1, 0.05)), (0.8, (1, 1, 1, 0.25)),
                                                         (1, (1, 1, 1, 0.6))]))
        ctx.fill()
        P.shine(ctx, x - r * 0.35, y + r * 0.35, r * 0.25, r * 0.15, -0.6, 0.9)
    _glints(ctx, 8, 14)


def bg_chooser(ctx, n=None):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(P.vgrad(H, 0, [(0, P.rgb("#8f7cf0")), (0.5, P.rgb("#d39cf5")), (1, P.rgb("#ffc6e0"))]))
    ctx.fill()
    _bokeh(ctx, 11, 30, [WHITE, P.rgb("#ffe7ff")], 8, 50, 0.3)
    rnd = random.Random(12)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(300, H)
        P.star(ctx, x, y, rnd.uniform(4, 10), rnd.uniform(2, 4))
        P.fill(ctx, P.rgb("#fff6c2"), rnd.uniform(0.5, 0.9))
    # a scalloped curtain along the top
    ctx.move_to(0, H)
    for i in range(9):
        ctx.curve_to(i * 96 + 20, H - 70, i * 96 + 76, H - 70, (i + 1) * 96, H)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#ff6fa8"), (384, H - 30, 400), 3)
    ctx.rectangle(0, 0, W, 120)
    ctx.set_source(P.vgrad(120, 0, [(0, P.rgb("#ffa5c8")), (1, P.rgb("#f06aa2"))]))
    ctx.fill()


def bg_makeup(ctx, n=None):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(P.vgrad(H, 0, [(0, P.rgb("#ffe3d6")), (1, P.rgb("#ffc9b8"))]))
    ctx.fill()
    for i in range(0, W, 48):             # soft wallpaper stripes
        ctx.rectangle(i, 0, 22, H)
    P.fill(ctx, WHITE, 0.18)
    # the vanity mirror with its bulbs
    P.rrect(ctx, 40, 250, 560, 680, 260)
    ctx.set_source(P.vgrad(930, 250, [(0, P.rgb("#fff7fb")), (1, P.rgb("#f4d7ff"))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#e0a86a"), 16)
    P.rrect(ctx, 40, 250, 560, 680, 260)
    P.stroke(ctx, P.rgb("#ffd796"), 6)
    for i in range(14):
        a = math.pi * i / 13
        x, y = 320 - 300 * math.cos(a), 660 + 300 * math.sin(a)
        P.soft_dot(ctx, x, y, 26, P.rgb("#fff4c2"), 0.8)
        P.circle(ctx, x, y, 10)
        P.glossy(ctx, P.rgb("#fff3b0"), (x, y, 10), 1.5, P.rgb("#e0a86a"))
    ctx.rectangle(0, 0, W, 230)
    ctx.set_source(P.vgrad(230, 0, [(0, P.rgb("#e9a27e")), (1, P.rgb("#c97a5a"))]))
    ctx.fill()
    _glints(ctx, 21, 10)


def bg_dressup(ctx, n=None):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(P.vgrad(H, 0, [(0, P.rgb("#fde2f3")), (1, P.rgb("#f5c0e4"))]))
    ctx.fill()
    for i in range(-2, 14):                # diamond wallpaper
        for j in range(0, 18):
            x, y = i * 64 + (j % 2) * 32, j * 64
            ctx.move_to(x, y + 14)
            ctx.line_to(x + 10, y)
            ctx.line_to(x, y - 14)
            ctx.line_to(x - 10, y)
            ctx.close_path()
    P.fill(ctx, WHITE, 0.35)
    # an arched boutique window behind her
    ctx.move_to(220, 160)
    ctx.line_to(220, 720)
    ctx.arc_negative(400, 720, 180, math.pi, 0)
    ctx.line_to(580, 160)
    ctx.close_path()
    ctx.set_source(P.vgrad(900, 160, [(0, P.rgb("#fff7ff")), (1, P.rgb("#e8d6ff"))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#d88fc0"), 10)
    # the stage she stands on
    P.ellipse(ctx, 400, 130, 260, 50)
    ctx.set_source(P.vgrad(180, 80, [(0, P.rgb("#ffb0d2")), (1, P.rgb("#e77fae"))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#c96797"), 4)
    ctx.rectangle(0, 0, W, 90)
    P.fill(ctx, P.rgb("#e7a0c8"))
    P.ellipse(ctx, 400, 130, 260, 50)
    P.fill(ctx, P.rgb("#ffc2dd"))
    P.ellipse(ctx, 400, 138, 220, 34)
    P.fill(ctx, WHITE, 0.35)
    _glints(ctx, 31, 16)


# ---- title, glow and loading ----------------------------------------------------------------------
TITLE_AT = (383, 741)           # where the home screen shows the title
PERCENT_LABEL_AT = (392, 540)   # the loading screen's percent label, which the engine draws in white
LOADING_DOTS = [(568, 615), (588, 615), (610, 615)]   # where the loading screen shows its three dots
LOADING_DOT_R = 7.0
GLOW_RAYS = 16
HALO_PINK = P.rgb("#ff3d9a")

def title(ctx, n=None):
    y = -34
    P.text(ctx, "Starlume", 0, y - 6, 128, P.rgb("#7a2d6b"), P.rgb("#7a2d6b"), 34)
    P.text(ctx, "Starlume", 0, y, 128, [(0, P.rgb("#ffd6f0")), (0.55, P.rgb("#ff6fb0")), (1, P.rgb("#c43f9b"))],
           WHITE, 20)
    P.text(ctx, "makeover", 150, y - 72, 44, P.rgb("#8a4fd0"), WHITE, 10)
    for x, yy, r in ((-262, y + 102, 30), (272, y + 90, 20)):
        P.star(ctx, x, yy, r, r * 0.42)
        P.glossy(ctx, GOLD, (x, yy, r), 3, P.rgb("#b07a1a"))
    P.sparkle(ctx, 250, y - 20, 16)
    P.sparkle(ctx, -230, y - 40, 12)


def glow(ctx, n=None):
    """Full screen: a coloured halo and a burst of gold and pink rays around the title where the home screen
    shows it, strong enough to read as a blink over the bright background."""
    tx, ty = TITLE_AT
    rnd = random.Random(5)
    for i in range(GLOW_RAYS):
        a = 2 * math.pi * (i + 0.5) / GLOW_RAYS
        ctx.move_to(tx + 150 * math.cos(a - 0.05), ty + 0.62 * 150 * math.sin(a - 0.05))
        ctx.line_to(tx + 390 * math.cos(a), ty + 0.62 * 390 * math.sin(a))
        ctx.line_to(tx + 150 * math.cos(a + 0.05), ty + 0.62 * 150 * math.sin(a + 0.05))
        ctx.close_path()
        ctx.set_source(P.rgrad(tx, ty, 390, [(0.35, (GOLD if i % 2 else HALO_PINK) + (0.9,)),
                                             (1, (GOLD if i % 2 else HALO_PINK) + (0.0,))]))
        ctx.fill()
    ctx.save()
    ctx.translate(tx, ty)
    ctx.scale(1, 0.62)
    P.circle(ctx, 0, 0, 330)
    ctx.set_source(P.rgrad(0, 0, 330, [(0.45, HALO_PINK + (0.0,)), (0.62, HALO_PINK + (0.75,)),
                                       (0.72, GOLD + (0.7,)), (1, GOLD + (0.0,))]))
    ctx.fill()
    ctx.restore()
    for _ in range(22):
        a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(200, 360)
        P.sparkle(ctx, tx + r * math.cos(a), ty + 0.6 * r * math.sin(a), rnd.uniform(10, 22), GOLD, 0.95)


LABEL_PILL = (150, 50)   # behind the percent label


CARD = (98, 380, 588, 610)       # the loading card: x, y, w, h; centred on the bar and the percent label
RING_AT, RING_R = (392.0, 832.0), 138.0
LOADING_GIRL_SCALE = 0.36        # her face fills the ring, her hair and shoulders at its edge
LOADING_WORD = ("Loading", 78)   # text, size


def loading_portrait(ctx, n=None):
    P.rrect(ctx, *CARD, 60)
    P.fill(ctx, WHITE, 0.55)
    P.rrect(ctx, *CARD, 60)
    P.stroke(ctx, WHITE, 6, 0.9)
    P.circle(ctx, *RING_AT, RING_R)
    ctx.set_source(P.rgrad(RING_AT[0], RING_AT[1] + 40, RING_R + 10,
                           [(0, P.rgb("#fff0fa")), (1, P.rgb("#f7b8dc"))]))
    ctx.fill()
    ctx.save()
    P.circle(ctx, *RING_AT, RING_R - 4)
    ctx.clip()
    G.draw_portrait(ctx, G.Girl(RING_AT, LOADING_GIRL_SCALE), P.rgb("#f7a8c4"))
    ctx.restore()
    P.circle(ctx, *RING_AT, RING_R)
    P.stroke(ctx, PINK, 10)
    P.circle(ctx, *RING_AT, RING_R)
    P.stroke(ctx, WHITE, 3)
    # the word ends before the dots, so that word and dots together sit in the card's middle
    word, size = LOADING_WORD
    card_mid = CARD[0] + CARD[2] / 2.0
    left = 2 * card_mid - (LOADING_DOTS[-1][0] + LOADING_DOT_R)
    right = LOADING_DOTS[0][0] - LOADING_DOT_R - 4
    P.text(ctx, word, left, 606, size, P.rgb("#c43f9b"), WHITE, 8, align="left", spread_to=right - left)
    lx, ly = PERCENT_LABEL_AT
    P.rrect(ctx, lx - LABEL_PILL[0] / 2, ly - LABEL_PILL[1] / 2, LABEL_PILL[0], LABEL_PILL[1], LABEL_PILL[1] / 2)
    ctx.set_source(P.vgrad(565, 515, [(0, PILL_TOP), (1, PILL_BOTTOM)]))
    ctx.fill()
    for x, y in ((150, 950), (640, 700), (150, 700), (636, 950)):
        P.sparkle(ctx, x, y, 18, GOLD)


# Deep enough that the engine's white percent text reads on it (contrast above 4.5 to 1).
PILL_TOP, PILL_BOTTOM = P.rgb("#c2267a"), P.rgb("#96125a")


def loading_dot(ctx, n=None):
    P.circle(ctx, 0, 0, LOADING_DOT_R - 1)
    P.glossy(ctx, P.rgb("#e0409a"), (0, 0, LOADING_DOT_R - 1), 1.2, P.rgb("#9b2a6a"))


def bar_frame(ctx, n=None):
    P.rrect(ctx, -218, -22, 436, 44, 22)
    ctx.set_source(P.vgrad(22, -22, [(0, P.rgb("#ffffff")), (1, P.rgb("#f4d9ea"))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#c43f9b"), 4)
    P.rrect(ctx, -210, -15, 420, 30, 15)
    P.fill(ctx, P.rgb("#f1c7dc"))


def bar_fill(ctx, n=None):
    P.rrect(ctx, -210, -15, 420, 30, 15)
    ctx.set_source(P.vgrad(15, -15, [(0, P.rgb("#ffa3cf")), (0.5, P.rgb("#ff4f9c")), (1, P.rgb("#d9347f"))]))
    ctx.fill()
    for i in range(14):
        ctx.move_to(-200 + 30 * i, -15)
        ctx.line_to(-186 + 30 * i, 15)
    P.stroke(ctx, WHITE, 6, 0.25)
    P.rrect(ctx, -204, 3, 408, 8, 4)
    P.fill(ctx, WHITE, 0.45)


# ---- buttons --------------------------------------------------------------------------------------

ICON_R = 56.0     # the radius the icons below are drawn for; smaller buttons scale them down


def round_button(ctx, color, r=ICON_R):
    """A glossy candy button; leaves the context scaled so that icons drawn for ICON_R fit."""
    P.circle(ctx, 0, -4, r)
    P.fill(ctx, P.darker(color, 0.35))
    P.circle(ctx, 0, 0, r)
    P.glossy(ctx, color, (0, 0, r), 4, P.darker(color, 0.45))
    P.circle(ctx, 0, 0, r - 7)
    P.stroke(ctx, WHITE, 3, 0.6)
    P.shine(ctx, -r * 0.3, r * 0.45, r * 0.45, r * 0.2, 0.25, 0.6)
    ctx.scale(r / ICON_R, r / ICON_R)


def icon_style(ctx, lw=5):
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    P.stroke(ctx, P.OUTLINE, lw, 0.55)


def btn_play(ctx, n=None):
    round_button(ctx, P.rgb("#4fcf6f"), 72)
    ctx.move_to(-17, 29)
    ctx.line_to(31, 0)
    ctx.line_to(-17, -29)
    ctx.close_path()
    icon_style(ctx, 6)


def btn_more(ctx, n=None):
    round_button(ctx, P.rgb("#ffb23e"), MORE_R)
    for dx, dy in ((-14, 14), (14, 14), (-14, -14), (14, -14)):
        P.rrect(ctx, dx - 11, dy - 11, 22, 22, 6)
    icon_style(ctx, 4)
    P.text(ctx, "MORE", 0, -43, 21, WHITE, P.darker(P.rgb("#ffb23e"), 0.4), 5)


def speaker(ctx):
    ctx.move_to(-30, 12)
    ctx.line_to(-14, 12)
    ctx.line_to(4, 28)
    ctx.line_to(4, -28)
    ctx.line_to(-14, -12)
    ctx.line_to(-30, -12)
    ctx.close_path()
    icon_style(ctx, 4)


def btn_sound(ctx, n=None):
    round_button(ctx, P.rgb("#3fb6f0"), 46)
    speaker(ctx)
    for r in (14, 26):
        ctx.new_sub_path()
        ctx.arc(6, 0, r, -0.8, 0.8)
        P.stroke(ctx, WHITE, 6)


def btn_mute(ctx, n=None):
    round_button(ctx, P.rgb("#9aa3b5"), 46)
    speaker(ctx)
    for a, b in (((12, 12), (32, -12)), ((12, -12), (32, 12))):
        ctx.move_to(*a)
        ctx.line_to(*b)
        P.stroke(ctx, P.rgb("#ff4d6d"), 7)


# The spa stacks home below more 90 points apart, both at 0.8: these radii leave a clear gap between them.
MORE_R, HOME_R = 48, 38


def btn_home(ctx, n=None):
    round_button(ctx, P.rgb("#ff6fa8"), HOME_R)
    ctx.move_to(-30, 2)
    ctx.line_to(0, 30)
    ctx.line_to(30, 2)
    ctx.line_to(22, 2)
    ctx.line_to(22, -26)
    ctx.line_to(6, -26)
    ctx.line_to(6, -8)
    ctx.line_to(-6, -8)
    ctx.line_to(-6, -26)
    ctx.line_to(-22, -26)
    ctx.line_to(-22, 2)
    ctx.close_path()
    icon_style(ctx, 4)


def btn_next(ctx, n=None):
    round_button(ctx, P.rgb("#4fcf6f"), 48)
    ctx.move_to(-28, 10)
    ctx.line_to(4, 10)
    ctx.line_to(4, 28)
    ctx.line_to(32, 0)
    ctx.line_to(4, -28)
    ctx.line_to(4, -10)
    ctx.line_to(-28, -10)
    ctx.close_path()
    icon_style(ctx, 4)


def btn_camera(ctx, n=None):
    round_button(ctx, P.rgb("#a77bf3"), 52)
    P.rrect(ctx, -34, -22, 68, 46, 10)
    ctx.move_to(-12, 24)
    ctx.line_to(-6, 32)
    ctx.line_to(10, 32)
    ctx.line_to(16, 24)
    ctx.close_path()
    icon_style(ctx, 4)
    P.circle(ctx, 0, 0, 15)
    P.fill(ctx, P.rgb("#6c4fc0"))
    P.circle(ctx, 0, 0, 8)
    P.fill(ctx, P.rgb("#bba6ff"))
    P.circle(ctx, 24, 14, 4)
    P.fill(ctx, P.rgb("#ffcf4d"))


def btn_share(ctx, n=None):
    round_button(ctx, P.rgb("#3fb6f0"), 48)
    pts = ((-20, 0), (18, 20), (18, -20))
    ctx.move_to(*pts[1])
    ctx.line_to(*pts[0])
    ctx.line_to(*pts[2])
    P.stroke(ctx, WHITE, 6)
    for x, y in pts:
        P.circle(ctx, x, y, 10)
        icon_style(ctx, 3)


# The web page's picture gallery: its opening button (two snapshots, one tilted behind the other) and the save
# button of each picture (an arrow down into a tray). The page shows them; no scene does.
GALLERY_R, SAVE_R = 58, 48


def btn_gallery(ctx, n=None):
    round_button(ctx, PINK, GALLERY_R)
    for angle, dx, dy in ((0.28, -8, 6), (-0.12, 4, -4)):
        ctx.save()
        ctx.translate(dx, dy)
        ctx.rotate(angle)
        P.rrect(ctx, -26, -21, 52, 42, 7)
        icon_style(ctx, 4)
        ctx.restore()
    ctx.save()
    ctx.translate(4, -4)
    ctx.rotate(-0.12)
    ctx.move_to(-19, -14)              # a hill and a sun on the front picture
    ctx.curve_to(-8, 4, 4, 4, 19, -14)
    ctx.close_path()
    P.fill(ctx, P.rgb("#7fd3a8"))
    P.circle(ctx, 10, 9, 6)
    P.fill(ctx, GOLD)
    P.heart(ctx, -9, 6, 7)
    P.fill(ctx, PINK)
    ctx.restore()


def btn_save(ctx, n=None):
    round_button(ctx, TEAL, SAVE_R)
    ctx.move_to(-9, 30)
    ctx.line_to(9, 30)
    ctx.line_to(9, 4)
    ctx.line_to(22, 4)
    ctx.line_to(0, -18)
    ctx.line_to(-22, 4)
    ctx.line_to(-9, 4)
    ctx.close_path()
    icon_style(ctx, 4)
    P.rrect(ctx, -28, -32, 56, 10, 5)
    icon_style(ctx, 3)


def btn_cancel(ctx, n=None):
    round_button(ctx, P.rgb("#ff4d6d"), 32)
    for a, b in (((-13, 13), (13, -13)), ((-13, -13), (13, 13))):
        ctx.move_to(*a)
        ctx.line_to(*b)
        P.stroke(ctx, P.OUTLINE, 11, 0.4)
        ctx.move_to(*a)
        ctx.line_to(*b)
        P.stroke(ctx, WHITE, 7)


def mark_unsaved(ctx, n=None):
    """A warning triangle with an exclamation mark: the picture on the panel could not be kept."""
    def triangle():
        ctx.move_to(0, 38)
        ctx.line_to(42, -34)
        ctx.line_to(-42, -34)
        ctx.close_path()
    ctx.set_line_join(1)  # round corners
    triangle()
    P.stroke(ctx, P.OUTLINE, 14, 0.45)
    triangle()
    ctx.set_source_rgb(*P.rgb("#ffb020"))
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    P.glossy(ctx, P.rgb("#ffc83d"), (0, -4, 40), 1, P.rgb("#c77800"))
    ctx.set_line_cap(1)  # round
    ctx.move_to(0, 14)
    ctx.line_to(0, -8)
    P.stroke(ctx, P.rgb("#5a2a00"), 10)
    P.circle(ctx, 0, -22, 6)
    P.fill(ctx, P.rgb("#5a2a00"))


def arrow(ctx, n=None):
    """Points left; the next arrow is the same picture mirrored."""
    ctx.move_to(-30, 0)
    ctx.line_to(8, 34)
    ctx.line_to(8, 14)
    ctx.line_to(30, 14)
    ctx.line_to(30, -14)
    ctx.line_to(8, -14)
    ctx.line_to(8, -34)
    ctx.close_path()
    P.glossy(ctx, P.rgb("#ff6fa8"), (0, 0, 34), 4, P.rgb("#9b2a6a"))
    P.shine(ctx, 4, 16, 12, 5, 0.5, 0.6)


# ---- panels ---------------------------------------------------------------------------------------

def spa_bottom_panel(ctx, n=None):
    P.rrect(ctx, -384, -80, 768, 150, 30)
    ctx.set_source(P.vgrad(70, -80, [(0, P.rgb("#ffffff")), (0.3, P.rgb("#e6fbf8")), (1, P.rgb("#a6e6df"))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#3aa9a1"), 5)
    P.rrect(ctx, -370, -70, 740, 128, 24)
    P.stroke(ctx, WHITE, 3, 0.8)
    for i in range(16):
        P.circle(ctx, -360 + 48 * i, 70, 10)
    P.fill(ctx, P.rgb("#ff9ec4"))


def makeup_bottom_panel(ctx, n=None):
    """A vanity shelf along the bottom: 768 x 185 points from the bottom edge, nothing above it."""
    ctx.move_to(-384, -190)
    ctx.line_to(-384, -30)
    ctx.curve_to(-200, -10, 200, -10, 384, -30)
    ctx.line_to(384, -190)
    ctx.close_path()
    ctx.set_source(P.vgrad(-10, -190, [(0, P.rgb("#fff1f7")), (0.25, P.rgb("#ffc6dc")), (1, P.rgb("#f08ab4"))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#c25188"), 5)
    ctx.move_to(-384, -44)
    ctx.curve_to(-200, -24, 200, -24, 384, -44)
    P.stroke(ctx, WHITE, 4, 0.8)
    for i in range(12):
        P.heart(ctx, -352 + 64 * i, -170, 7)
    P.fill(ctx, WHITE, 0.5)


def side_panel(ctx, n=None, w=150, h=600, color=P.rgb("#ff8fbf")):
    P.rrect(ctx, -w / 2, -h / 2, w, h, 30)
    ctx.set_source(P.lgrad(-w / 2, 0, w / 2, 0, [(0, P.lighter(color, 0.2)), (1, color)]))
    ctx.fill_preserve()
    P.stroke(ctx, P.darker(color, 0.35), 5)
    P.rrect(ctx, -w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 22)
    ctx.set_source(P.vgrad(h / 2, -h / 2, [(0, P.rgb("#fff8fb")), (1, P.rgb("#ffe6f1"))]))
    ctx.fill_preserve()
    P.stroke(ctx, WHITE, 3)
    for i in range(6):
        P.heart(ctx, 0, -h / 2 + 18 + 0 * i, 6)
    P.fill(ctx, color)


def dress_panel(ctx, n=None):
    side_panel(ctx, n, 156, 680, P.rgb("#b68cf5"))


def photo_frame(ctx, n=None):
    ctx.rectangle(0, 0, W, H)
    P.rrect(ctx, 40, 40, W - 80, H - 80, 40)
    ctx.set_fill_rule(1)
    ctx.set_source(P.lgrad(0, H, W, 0, [(0, P.rgb("#ff9ec9")), (0.5, P.rgb("#ffd1e6")), (1, P.rgb("#c9a6ff"))]))
    ctx.fill()
    ctx.set_fill_rule(0)
    P.rrect(ctx, 40, 40, W - 80, H - 80, 40)
    P.stroke(ctx, WHITE, 6)
    for x, y in ((40, 40), (W - 40, 40), (40, H - 40), (W - 40, H - 40)):
        P.heart(ctx, x, y, 26)
        P.glossy(ctx, PINK, (x, y, 26), 3, P.rgb("#9b2a6a"))
    for i in range(1, 9):
        P.star(ctx, i * W / 9, 20, 9, 4)
        P.star(ctx, i * W / 9, H - 20, 9, 4)
    P.fill(ctx, WHITE, 0.9)
    P.text(ctx, "Starlume", W / 2, H - 30, 26, WHITE, P.rgb("#c43f9b"), 6)


def flash(ctx, n=None):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(P.rgrad(W / 2, H / 2, 700, [(0, (1, 1, 1, 1)), (1, (1, 1, 0.96, 0.92))]))
    ctx.fill()


def close_marker(ctx, n=None):
    """Never seen: gives the invisible markers their size."""
    P.circle(ctx, 0, 0, 26)
    P.glossy(ctx, P.rgb("#ff6f9f"), (0, 0, 26), 3)
    for a, b in (((-10, 10), (10, -10)), ((-10, -10), (10, 10))):
        ctx.move_to(*a)
        ctx.line_to(*b)
        P.stroke(ctx, WHITE, 5)


def brush(ctx, n=None):
    """A soft round dab: solid in the middle, fading over the outer third, so strokes blend."""
    P.circle(ctx, 0, 0, 22)
    ctx.set_source(P.rgrad(0, 0, 22, [(0, (1, 1, 1, 1)), (0.6, (1, 1, 1, 1)), (1, (1, 1, 1, 0))]))
    ctx.fill()


# ---- the girl on the home screen and the chooser pictures ---------------------------------------

HOME_TOP = P.rgb("#ff7eb3")


def home_girl(ctx, n=None):
    g = G.HOME
    G.draw_portrait(ctx, g, HOME_TOP, straps=True)
    with g.frame(ctx):
        P.star(ctx, 397 - 190, 760, 46, 20)
        P.glossy(ctx, GOLD, (207, 760, 46), 3 * g.lw_boost, P.rgb("#b07a1a"))


def _view_card(ctx, title_text, color):
    ctx.scale(CARD_SCALE, CARD_SCALE)
    P.rrect(ctx, -262, -322, 524, 644, 46)
    P.fill(ctx, P.darker(color, 0.35))
    P.rrect(ctx, -262, -314, 524, 636, 46)
    ctx.set_source(P.vgrad(322, -314, [(0, P.lighter(color, 0.55)), (1, color)]))
    ctx.fill_preserve()
    P.stroke(ctx, WHITE, 8)
    P.rrect(ctx, *CARD_WINDOW, 34)
    ctx.set_source(P.vgrad(296, -200, [(0, (1, 1, 1)), (1, P.lighter(color, 0.8))]))
    ctx.fill()
    P.rrect(ctx, -200, -300, 400, 84, 42)
    P.glossy(ctx, P.darker(color, 0.15), (0, -258, 200), 4, P.darker(color, 0.5))
    P.text(ctx, title_text, 0, -276, 50, WHITE, P.darker(color, 0.5), 8)


CARD_SCALE = 0.93   # the chooser pictures are 500 x 616 points; the 524 x 644 card, outline and all, sits inside


CARD_WINDOW = (-236, -200, 472, 496)   # the white window of a card, left, bottom, width, height
CARD_GIRL_SCALE = 0.62                  # her head and shoulders fill a card's window


def _card_clip(ctx):
    P.rrect(ctx, *CARD_WINDOW, 34)
    ctx.clip()


def view_spa(ctx, n=None):
    _view_card(ctx, "Spa", TEAL)
    ctx.save()
    _card_clip(ctx)
    g = G.Girl((0.0, 60.0), CARD_GIRL_SCALE)
    G.draw_back_hair(ctx, g)
    G.draw_bathrobe(ctx, g)
    G.draw_head(ctx, g)
    with g.frame(ctx):
        G.face_path(ctx, G.MASK_INSET)
        P.fill(ctx, P.rgb("#9ed87a"), 0.85)
    G.draw_closed_eyes(ctx, g)
    with g.frame(ctx):
        for ex, ey, _s in G.EYES:
            ctx.save()
            ctx.translate(ex, ey)
            ctx.scale(1, 0.8)
            P.circle(ctx, 0, 0, 70)
            P.glossy(ctx, P.rgb("#ff9a3c"), (0, 0, 70), 4, P.rgb("#b2561c"))
            P.circle(ctx, 0, 0, 54)
            P.fill(ctx, P.rgb("#ffc56b"))
            ctx.restore()
    G.draw_her_lips(ctx, g)
    G.draw_head_towel(ctx, g)
    for x, y, r in ((-180, 240, 22), (170, 220, 30), (190, 120, 14), (-200, 130, 16)):
        P.circle(ctx, x, y, r)
        P.stroke(ctx, WHITE, 4, 0.9)
        P.shine(ctx, x - r / 3, y + r / 3, r / 3, r / 5, -0.5, 0.9)
    ctx.restore()


def view_makeup(ctx, n=None):
    import art_makeup as M
    _view_card(ctx, "Makeup", PINK)
    ctx.save()
    _card_clip(ctx)
    g = G.Girl((0.0, 40.0), CARD_GIRL_SCALE)
    G.draw_back_hair(ctx, g)
    G.draw_shoulders(ctx, g, P.rgb("#a77bf3"))
    G.draw_head(ctx, g)
    M.draw_eyeshadow_style(ctx, g, 2)
    G.draw_eye_whites(ctx, g)
    M.draw_eyeball_style(ctx, g, 4)
    M.draw_mascara_style(ctx, g, 2)
    M.draw_eyebrow_style(ctx, g, 4)
    M.draw_blush_style(ctx, g, 1)
    M.draw_lips_style(ctx, g, 2)
    G.draw_bangs(ctx, g)
    M.draw_earring_style(ctx, g, 3)
    ctx.restore()
    ctx.save()
    ctx.translate(170, -120)
    ctx.rotate(-0.3)
    M.lipstick(ctx)
    ctx.restore()
    ctx.save()
    ctx.translate(-160, -140)
    M.eyeshadow_box(ctx)
    ctx.restore()


DRESSUP_CARD_VIEW = ((407.0, 128.0), (407.0, 910.0))   # the dress-up figure's feet and the top of her hair
DRESSUP_CARD_SCALE = 0.56


def view_dressup(ctx, n=None):
    import art_dressup as D
    _view_card(ctx, "Dress Up", VIOLET)
    ctx.save()
    _card_clip(ctx)
    # the whole figure, from her hair to her shoes, in the card's window
    (x0, y0), (x1, y1) = DRESSUP_CARD_VIEW
    z = DRESSUP_CARD_SCALE
    ctx.translate(0, CARD_WINDOW[1] + CARD_WINDOW[3] / 2.0)
    ctx.scale(z, z)
    ctx.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0)
    D.character(ctx)
    D.dressed_face(ctx)
    D.draw_dress(ctx, 1)
    D.draw_hair(ctx, 5)
    D.draw_necklace(ctx, 2)
    D.draw_shoes(ctx, 1)
    D.draw_purse(ctx, 4)
    ctx.restore()
    for x, y in ((-190, 240), (190, 200), (-170, -120), (180, -100)):
        P.sparkle(ctx, x, y, 18, GOLD)
