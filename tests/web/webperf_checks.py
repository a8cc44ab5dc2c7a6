#!/usr/bin/python3
"""Frame figures on a phone's processor: the web build played through every scene in the phone viewport (390 x 844
at density 3, touch) under the DevTools protocol's CPU throttling, printing frames a second and the 95th percentile
of the frame work (the game's step, its drawing and handing the changed rectangles to the canvas) per scene and
rate. Measured, never asserted. Called from browser_test.py (a short sample at 4x), or on its own as the benchmark:
    webperf_checks.py SITE [--rates 4,6] [--seconds 5]    (scripts/web.sh bench)"""
import argparse
import base64
import contextlib
import json
import math
import os
import shutil
import sys
import tempfile
import time

import cairo

import browser_test as bt

VIEW_W, VIEW_H, DENSITY = 390, 844, 3
# Targets the figures are printed against: at 4x at least 58 fps with a 95th percentile of at most 12 ms of work,
# at 6x at least 50 fps.
FPS_TARGETS = {4: 58, 6: 50}
P95_TARGET_MS = {4: 12.0}
CHECK_RATES, CHECK_SECONDS = (4,), 2.0        # the default browser test: a short sample at 4x
BENCH_RATES, BENCH_SECONDS = (4, 6), 5.0      # the benchmark: the whole table
MOVE_EVERY_S = 1 / 60
FACE_CENTRE, FACE_RADIUS = (395, 491), (180, 220)
BROW_CENTRE, BROW_RADIUS = (370, 600), (120, 40)
SPA_TOOL, BROW_TOOL, BROW_CELL = (230, 80), (170, 82), (702, 600)
MAKEUP_CAMERA = (710, 870)
# The dress-up's tools down the left and a cell of the grid each opens, in turn.
DRESSUP_CHOICES = [(80, 750), (682, 481), (80, 630), (682, 631), (80, 510), (682, 481), (80, 390), (682, 481)]
DRESSUP_CHOICE_S = 1.2
SCENES = ('title', 'chooser scroll', 'spa stroke', 'makeup stroke', 'dress-up choices', 'snapshot')


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))] if ordered else float('nan')


class Sampler:
    """Measures one stretch of play at one CPU throttling rate: the frames the page made over the wall clock, and
    the work each took."""

    def __init__(self, browser, seconds):
        self.b, self.seconds = browser, seconds
        self.table = {}  # (scene, rate) -> figures

    def sample(self, scene, rate, play):
        b = self.b
        b.call('Emulation.setCPUThrottlingRate', rate=rate)
        try:
            start = b.eval('Module.starlumePage.frameMs.length = 0, [Module.starlumePage.frames, performance.now()]')
            play(time.time() + self.seconds)
            end = b.eval('[Module.starlumePage.frames, performance.now(), Module.starlumePage.frameMs.slice()]')
        finally:
            b.call('Emulation.setCPUThrottlingRate', rate=1)
        frames, work = end[0] - start[0], end[2]
        fps = frames * 1000 / max(end[1] - start[1], 1)
        figures = {'fps': round(fps, 1), 'p95_ms': round(percentile(work, 0.95), 2),
                   'median_ms': round(percentile(work, 0.5), 2), 'frames': frames}
        self.table[(scene, rate)] = figures
        return figures

    # What the finger does while a sample runs, until the wall-clock deadline.
    def idle(self, until):
        self.b.pump(max(0, until - time.time()))

    def circle(self, tool, centre, radius):
        def play(until):
            b = self.b
            b.touch('touchStart', *bt.design_to_css(*tool))
            k = 0
            while time.time() < until:
                a = k * 0.05
                point = (centre[0] + radius[0] * math.cos(a), centre[1] + radius[1] * math.sin(a * 0.7))
                b.touch('touchMove', *bt.design_to_css(*point))
                b.pump(MOVE_EVERY_S)
                k += 1
            b.touch('touchEnd', 0, 0)
        return play

    def sweep(self, y, x1, x2, sweep_s):
        def play(until):
            b = self.b
            b.touch('touchStart', *bt.design_to_css(x1, y))
            begun = time.time()
            while time.time() < until:
                phase = ((time.time() - begun) / sweep_s) % 2
                t = phase if phase < 1 else 2 - phase
                b.touch('touchMove', *bt.design_to_css(x1 + (x2 - x1) * t, y))
                b.pump(MOVE_EVERY_S)
            b.touch('touchEnd', 0, 0)
        return play

    def choices(self, play_from):
        def play(until):
            k = play_from[0]
            while time.time() < until:
                x, y = DRESSUP_CHOICES[k % len(DRESSUP_CHOICES)]
                self.b.tap(x, y)
                k += 1
                self.b.pump(min(DRESSUP_CHOICE_S, max(0, until - time.time())))
            play_from[0] = k
        return play

    def tap_then_idle(self, point):
        def play(until):
            self.b.tap(*point)
            self.idle(until)
        return play


# The pictures compared, each at a game frame: the title with its glow part way through a fade, the title text
# breathing and the girl swaying; then the spa after a stroke of its first tool (the mask, uncovered by an erasing
# brush).
# Drawn by the row kernels and pixman's SSE2 paths (both WebAssembly SIMD) and put in changed rectangles, against
# pixman's generic C paths (and the plain kernels for what pixman cannot do) drawing and putting every frame whole.
TITLE_FRAME = 900
PIXEL_CHECK_TIMEOUT_S = 180
STEP_TIMEOUT_S = 60
CHECKED = 'clock=fixed&stopAt=%d' % TITLE_FRAME
REFERENCE = CHECKED + '&kernels=plain&pixman=generic&frames=whole'
# From the title into the spa and one stroke there: frames to run, then the touch given (design points) while the
# game stands, so both pages get every touch at the same frame.
SPA_STROKE_MOVES = 40
SPA_PLAY = ([(0, 'touchStart', 600, 450), (1, 'touchEnd', 600, 450), (200, 'touchStart', 350, 512),
             (1, 'touchEnd', 350, 512), (120, 'touchStart') + SPA_TOOL] +
            [(1, 'touchMove', SPA_TOOL[0] + (395 - SPA_TOOL[0]) * k / SPA_STROKE_MOVES,
              SPA_TOOL[1] + (440 - SPA_TOOL[1]) * k / SPA_STROKE_MOVES) for k in range(1, SPA_STROKE_MOVES + 1)] +
            [(1, 'touchEnd', 395, 440), (20, None, 0, 0)])
READ_CANVAS = """(() => {
  const c = document.getElementById('canvas'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
  return [c.width, c.height, btoa(s)];
})()"""
STOPPED = 'typeof Module !== "undefined" && !!(Module.starlumePage && Module.starlumePage.stopped)'


def canvas_at_stop(b, timeout):
    """The canvas's pixels (R, G, B, A bytes) once the page has stopped at its frame, with its size."""
    b.wait_for('the stop frame', lambda: b.eval(STOPPED), timeout)
    width, height, data = b.eval(READ_CANVAS)
    return width, height, base64.b64decode(data)


def play_stopped(browsers, steps):
    """Plays the steps in every page, each standing between them."""
    for frames, kind, x, y in steps:
        for b in browsers:
            if frames:
                b.eval('Module.starlumeSwitches.runFor(%d)' % frames)
        for b in browsers:
            if frames:
                b.wait_for('%d frames' % frames, lambda: b.eval(STOPPED), STEP_TIMEOUT_S)
            if kind:
                b.touch(kind, *bt.design_to_css(x, y))


def compare(run, what, frame, checked, reference):
    (w, h, got), (rw, rh, want) = checked, reference
    save_rgba(run.path('10_%s_frame_%d.png' % (what.replace(' ', '_'), frame)), w, h, got)
    differ = [] if got == want else [
        i // 4 for i in range(0, min(len(got), len(want)), 4) if got[i:i + 3] != want[i:i + 3]]
    where = ', first at (%d, %d)' % (differ[0] % w, differ[0] // w) if differ else ''
    run.check('the %s on the canvas is what pixman draws whole, pixel for pixel' % what,
              (w, h) == (rw, rh) and got and not differ,
              '%d x %d, frame %d, %d pixels differ%s' % (w, h, frame, len(differ), where))


def save_rgba(path, width, height, rgba):
    image = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    stride, out = image.get_stride(), image.get_data()
    for y in range(height):
        row = rgba[y * width * 4:(y + 1) * width * 4]
        bgra = bytearray(row)
        bgra[0::4], bgra[2::4] = row[2::4], row[0::4]
        out[y * stride:y * stride + width * 4] = bgra
    image.mark_dirty()
    image.write_to_png(path)


@contextlib.contextmanager
def phones(url, queries):
    """A phone's browser on the page for each query of its address, all at once; closed when done."""
    profiles, browsers = [], []
    try:
        for query in queries:
            profiles.append(tempfile.mkdtemp(prefix='starlume-phone-'))
            browsers.append(start_phone(profiles[-1]))
            browsers[-1].call('Page.navigate', url=url + '?' + query)
        yield browsers
    finally:
        for b in browsers:
            b.close()
        for profile in profiles:
            shutil.rmtree(profile, ignore_errors=True)


def check_pixels(run, url):
    """The same frames in two browsers at once, on a fixed clock: the pictures the player gets, and the reference."""
    try:
        with phones(url, (CHECKED, REFERENCE)) as browsers:
            compare(run, 'title', TITLE_FRAME, *(canvas_at_stop(b, PIXEL_CHECK_TIMEOUT_S) for b in browsers))
            since = [len(b.console) for b in browsers]
            play_stopped(browsers, SPA_PLAY)
            for b, start in zip(browsers, since):
                b.wait_console('[scene] replace Spa_Girl', 1, start)  # else two chooser frames would be compared
            frame = TITLE_FRAME + sum(step[0] for step in SPA_PLAY)
            compare(run, 'spa stroke', frame, *(canvas_at_stop(b, STEP_TIMEOUT_S) for b in browsers))
    except bt.Failure as e:
        run.check('the pictures to compare were drawn', False, str(e))


# The title a little after the guide's hand has come (4 idle seconds after the title's fade), with the page's
# guide and with ?no-guide: the hand is the only difference.
GUIDE_FRAME = 1000
GUIDE_SHOWN = 'clock=fixed&stopAt=%d' % GUIDE_FRAME


def check_guide_switch(run, url):
    """The page's ?no-guide keeps the hand away; nothing else on the canvas changes."""
    try:
        with phones(url, (GUIDE_SHOWN, GUIDE_SHOWN + '&no-guide')) as browsers:
            (w, h, shown), (_w, _h, hidden) = (canvas_at_stop(b, PIXEL_CHECK_TIMEOUT_S) for b in browsers)
        save_rgba(run.path('10_title_guide_frame_%d.png' % GUIDE_FRAME), w, h, shown)
        differ = [i // 4 for i in range(0, min(len(shown), len(hidden)), 4) if shown[i:i + 3] != hidden[i:i + 3]]
        xs, ys = [i % w for i in differ], [i // w for i in differ]
        box = (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if differ else (0, 0)
        # The hand is about 200 x 240 design points; the phone's canvas has about one pixel a point.
        run.check('?no-guide keeps the hand away, and the hand is all that differs', differ and max(box) < 400,
                  '%d pixels differ, within %d x %d pixels' % (len(differ), box[0], box[1]))
    except bt.Failure as e:
        run.check('the pages with and without the guide were drawn', False, str(e))


def start_phone(profile):
    b = bt.Browser(profile)
    b.call('Runtime.enable')
    b.call('Page.enable')
    b.call('Emulation.setDeviceMetricsOverride', width=VIEW_W, height=VIEW_H, deviceScaleFactor=DENSITY, mobile=True)
    b.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
    return b


def scene(b, name, since, timeout=15):
    b.wait_console('[scene] replace %s' % name, timeout, since)


def back_to(b, name, settle):
    since = len(b.console)
    b.key('Escape', 27)
    scene(b, name, since)
    b.play_for(settle)


def tap_to(b, point, name, settle):
    since = len(b.console)
    b.tap(*point)
    scene(b, name, since)
    b.play_for(settle)


def play_every_scene(b, url, rates, seconds):
    """One walk through the scenes per rate; each scene's stretch is sampled at that rate, the walk between them
    runs unthrottled. Returns the table: (scene, rate) -> figures."""
    s = Sampler(b, seconds)
    since = len(b.console)
    b.call('Page.navigate', url=url)
    scene(b, 'HelloWorld', since, 60)
    b.play_for(2.5)  # the controls have popped in
    dressup_from = [0]
    for rate in rates:
        s.sample('title', rate, s.idle)
        tap_to(b, (600, 450), 'Level_Screen', 3.0)
        tap_to(b, (350, 512), 'Spa_Girl', 2.0)
        s.sample('spa stroke', rate, s.circle(SPA_TOOL, FACE_CENTRE, FACE_RADIUS))
        back_to(b, 'Level_Screen', 2.5)
        b.drag(700, 300, 200, 300, 0.5)
        b.play_for(2.5)
        tap_to(b, (450, 512), 'MakeUp_Girl', 2.0)
        b.tap(*BROW_TOOL)
        b.play_for(1.3)
        b.tap(*BROW_CELL)
        b.play_for(1.3)
        s.sample('makeup stroke', rate, s.circle(BROW_TOOL, BROW_CENTRE, BROW_RADIUS))
        b.play_for(1.0)
        s.sample('snapshot', rate, s.tap_then_idle(MAKEUP_CAMERA))
        back_to(b, 'Level_Screen', 2.5)
        for _ in range(3):
            b.drag(700, 300, 100, 300, 0.5)
            b.play_for(2.0)
        tap_to(b, (280, 512), 'Dreesup_View', 1.5)
        s.sample('dress-up choices', rate, s.choices(dressup_from))
        back_to(b, 'Level_Screen', 3.0)
        s.sample('chooser scroll', rate, s.sweep(300, 700, 200, 1.0))  # last: the strip is left anywhere
        if rate != rates[-1]:
            back_to(b, 'HelloWorld', 3.5)
    return s.table


def print_table(table, rates, report=print):
    report('%-17s' % 'scene' + ''.join('%22s' % ('%dx: fps / p95 work' % r) for r in rates))
    for name in SCENES:
        cells = []
        for rate in rates:
            f = table.get((name, rate))
            cells.append('%22s' % ('%5.1f / %5.2f ms' % (f['fps'], f['p95_ms']) if f else '-'))
        report('%-17s' % name + ''.join(cells))


def within(rate, figures):
    return (figures['fps'] >= FPS_TARGETS.get(rate, 0) and
            figures['p95_ms'] <= P95_TARGET_MS.get(rate, float('inf')))


def check_frames(run, url, rates=CHECK_RATES, seconds=CHECK_SECONDS):
    """The browser test's part: a short sample of each scene at 4x, printed as figures of the run."""
    profile = tempfile.mkdtemp(prefix='starlume-webperf-')
    b = None
    try:
        b = start_phone(profile)
        table = play_every_scene(b, url, rates, seconds)
        for (name, rate), f in table.items():
            run.measure('%s at %dx throttling' % (name, rate),
                        '%.1f fps, 95th %.2f ms, median %.2f ms over %d frames' % (
                            f['fps'], f['p95_ms'], f['median_ms'], f['frames']), within(rate, f))
        run.figures['throttled_frames'] = {'%s %dx' % k: v for k, v in table.items()}
        run.check('every scene played under CPU throttling', len(table) == len(SCENES) * len(rates),
                  '%d samples' % len(table))
        run.check('no console errors under throttling', not b.errors, '; '.join(b.errors[:5]))
    except bt.Failure as e:
        run.check('the throttled walk through the scenes went through', False, str(e))
    finally:
        if b:
            b.close()
        shutil.rmtree(profile, ignore_errors=True)


def run_checks(run, url):
    """What browser_test.py runs of these: the pictures compared, the guide's switch, then the frame figures at 4x."""
    check_pixels(run, url)
    check_guide_switch(run, url)
    check_frames(run, url)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('site', help='the built page folder (build/web/site)')
    parser.add_argument('--rates', default=','.join(map(str, BENCH_RATES)), help='CPU throttling rates')
    parser.add_argument('--seconds', type=float, default=BENCH_SECONDS, help='wall-clock seconds a sample')
    parser.add_argument('--out', default=None, help='where the figures go (default: SITE/../shots/frames.json)')
    args = parser.parse_args()
    rates = [int(r) for r in args.rates.split(',')]
    site = os.path.abspath(args.site)
    out = os.path.abspath(args.out or os.path.join(site, '..', 'shots', 'frames.json'))
    server = bt.serve(site)
    profile = tempfile.mkdtemp(prefix='starlume-webperf-')
    b = None
    try:
        b = start_phone(profile)
        table = play_every_scene(b, 'http://127.0.0.1:%d/index.html' % server.server_address[1], rates, args.seconds)
    except bt.Failure as e:
        print('webperf: the walk through the scenes stopped: %s' % e, file=sys.stderr)
        return 1
    finally:
        if b:
            b.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print_table(table, rates)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, 'w') as f:
        json.dump({'%s %dx' % k: v for k, v in table.items()}, f, indent=1)
    print('figures in', out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
