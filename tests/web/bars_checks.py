"""The page around the game in the browser: no black bars on a phone held upright (the bars show the scene's own
colours), a "turn your phone" picture with the game resting behind it when the phone is held sideways, the game going
on when it is turned back, a tablet on its side playing with its bars at the sides, and the first touch asking for
full screen. Called from browser_test.py's run with its Run and Browser (whose pages refuse full screen and count the requests)."""
import browser_test as bt  # imported in turn by it: its names are read when the checks run

TABLET_W, TABLET_H = 1180, 820  # a tablet on its side: too tall for the sideways picture
BARS_MIN_BRIGHTNESS = 40         # far from black
HUE_DISTANCE = 0.05               # how far the bars' mean hue (colour over brightness) may lie from the scene's
BARS_BRIGHTNESS_RANGE = (0.5, 1.1)  # of the scene's beside them: the bars may be dimmed, never brighter
PICTURE_MIN_BRIGHTNESS = 150     # the sideways picture is pastel
PAUSE_WATCH_S = 1.0              # how long the paused game is watched for frames
SIGNAL_TIMEOUT_S = 5
BAND_CSS = 24                    # the strip of the design area compared with the bar beside it


def mean_colour(image, box):
    """Mean (r, g, b) over a CSS-pixel box (x, y, w, h) of a screenshot, every fourth pixel each way."""
    x0, y0, w, h = (int(v * bt.DENSITY) for v in box)
    data, stride = image.get_data(), image.get_stride()
    total, count = [0, 0, 0], 0
    for y in range(y0, y0 + h, 4):
        row = data[y * stride + x0 * 4: y * stride + (x0 + w) * 4]
        for i in range(0, len(row), 16):
            total[0] += row[i + 2]
            total[1] += row[i + 1]
            total[2] += row[i]
            count += 1
    return tuple(t / max(count, 1) for t in total)


def brightness(colour):
    return sum(colour) / 3


def hue_distance(a, b):
    """How far apart two colours are once their brightness is taken out."""
    ha, hb = ([c / max(sum(colour), 1) for c in colour] for colour in (a, b))
    return sum((x - y) ** 2 for x, y in zip(ha, hb)) ** 0.5


def set_view(b, width, height, landscape):
    orientation = {'type': 'landscapePrimary', 'angle': 90} if landscape else {'type': 'portraitPrimary', 'angle': 0}
    b.call('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=bt.DENSITY, mobile=True,
           screenOrientation=orientation)


def bars_like_the_scene(run, b, name, bars, beside):
    """Each bar is lit and near in colour to the strip of the design area beside it (the scene's backdrop)."""
    shot = b.shot(run.path(name))
    details, ok = [], True
    for bar, strip in zip(bars, beside):
        got, scene = mean_colour(shot, bar), mean_colour(shot, strip)
        ratio = brightness(got) / max(brightness(scene), 1)
        ok = (ok and brightness(got) > BARS_MIN_BRIGHTNESS and hue_distance(got, scene) < HUE_DISTANCE and
              BARS_BRIGHTNESS_RANGE[0] <= ratio <= BARS_BRIGHTNESS_RANGE[1])
        details.append('bar (%d, %d, %d) beside (%d, %d, %d)' % (got + scene))
    return ok, '; '.join(details)


def check(run, b):
    # Upright: the bars above and below the design area.
    top = bt.design_to_css(0, bt.DESIGN_H)[1]
    bottom = bt.design_to_css(0, 0)[1]
    ok, detail = bars_like_the_scene(
        run, b, '09_bars_upright.png',
        [(0, 0, bt.VIEW_W, top - 2), (0, bottom + 2, bt.VIEW_W, bt.VIEW_H - bottom - 2)],
        [(0, top + 2, bt.VIEW_W, BAND_CSS), (0, bottom - 2 - BAND_CSS, bt.VIEW_W, BAND_CSS)])
    run.check('no black bars on a phone held upright: they show the scene\'s colours', ok, detail)
    run.check('the first touch asked for full screen, and took the refusal quietly',
              b.eval('window.starlumeFullScreenRequests') >= 1)

    # Sideways: the picture covers the game, which rests: no frames while it shows.
    since = len(b.console)
    set_view(b, bt.VIEW_H, bt.VIEW_W, True)
    b.wait_console('[web] background', SIGNAL_TIMEOUT_S, since)
    frames = b.eval('Module.starlumePage.frames')
    b.pump(PAUSE_WATCH_S)
    still = b.eval('Module.starlumePage.frames') == frames
    shot = b.shot(run.path('10_sideways.png'))
    picture = brightness(mean_colour(shot, (0, 0, bt.VIEW_H, bt.VIEW_W)))
    shown = b.eval('getComputedStyle(document.getElementById("turn")).display') == 'flex'
    run.check('a phone held sideways sees the "turn your phone" picture, the game paused behind it',
              shown and still and picture > PICTURE_MIN_BRIGHTNESS,
              'picture %s, brightness %.0f, %s' % ('shown' if shown else 'hidden', picture,
                                                    'no frames' if still else 'frames went on'))

    # Turned back: the picture goes and the game goes on.
    since = len(b.console)
    set_view(b, bt.VIEW_W, bt.VIEW_H, False)
    b.wait_console('[web] foreground', SIGNAL_TIMEOUT_S, since)
    b.play_for(0.5)
    hidden = b.eval('getComputedStyle(document.getElementById("turn")).display') == 'none'
    run.check('turned back upright, the picture goes and the game goes on', hidden)

    # A tablet on its side is no phone: it plays, the bars at the sides, not black.
    set_view(b, TABLET_W, TABLET_H, True)
    b.play_for(0.5)
    fit = min(TABLET_W / bt.DESIGN_W, TABLET_H / bt.DESIGN_H)
    side = (TABLET_W - bt.DESIGN_W * fit) / 2
    bars = [(0, 0, side - 2, TABLET_H), (TABLET_W - side + 2, 0, side - 2, TABLET_H)]
    beside = [(side + 2, 0, BAND_CSS, TABLET_H), (TABLET_W - side - 2 - BAND_CSS, 0, BAND_CSS, TABLET_H)]
    ok, detail = bars_like_the_scene(run, b, '11_tablet_sideways.png', bars, beside)
    covered = b.eval('getComputedStyle(document.getElementById("turn")).display') != 'none'
    run.check('a tablet on its side plays, its bars at the sides in the scene\'s colours', ok and not covered, detail)
    set_view(b, bt.VIEW_W, bt.VIEW_H, False)
    b.play_for(0.3)
