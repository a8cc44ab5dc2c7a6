#!/usr/bin/python3
"""The web build under a monkey: seeded random touches, drags and back keys on the page in headless Chromium for a
while, with no console error and the game's memory flat once the first scenes have been seen; or, with
--snapshots N, N snapshots in one makeup visit with the memory after the first 10 and after all of them."""
import argparse
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import (DENSITY, DESIGN_H, DESIGN_W, VIEW_H, VIEW_W, Browser, Failure,  # noqa: E402
                          design_to_css, serve)

STARTUP_TIMEOUT_S = 30
# Memory is sampled this often; the first part of the run (its scenes loaded for the first time) is the baseline.
SAMPLE_EVERY_S = 5
WARM_UP_SHARE = 1 / 3
FLAT_GROWTH_MB = 16  # the wasm heap after the warm-up may grow this much at most
# The controls the scenes show most (design points), aimed at half the time; the rest is anywhere on the screen.
HOT_SPOTS = [(600, 450), (350, 512), (450, 512), (82, 800), (180, 875), (82, 890), (700, 800), (710, 870),
             (702, 875), (639, 856), (300, 80), (700, 80), (384, 150), (692, 877)]
SNAP_CAMERA, SNAP_CANCEL = (710, 870), (639, 856)
SNAPSHOTS_FIRST = 10
SNAPSHOT_TRIES = 3  # camera taps per snapshot at most, before the run gives up


def wasm_mb(b):
    return b.eval('HEAPU8.buffer.byteLength') / 2**20


def js_mb(b):
    return b.call('Runtime.getHeapUsage')['usedSize'] / 2**20


def open_page(b, url):
    b.call('Runtime.enable')
    b.call('Log.enable')
    b.call('Page.enable')
    b.call('Emulation.setDeviceMetricsOverride', width=VIEW_W, height=VIEW_H, deviceScaleFactor=DENSITY, mobile=True)
    b.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
    b.call('Page.navigate', url=url)
    drawn = 'typeof Module !== "undefined" && !!(Module.starlumePage && Module.starlumePage.firstFrameMs)'
    b.wait_for('the first frame', lambda: b.eval(drawn), STARTUP_TIMEOUT_S)


def random_point(rng):
    if rng.random() < 0.5:
        x, y = rng.choice(HOT_SPOTS)
        return x + rng.uniform(-20, 20), y + rng.uniform(-20, 20)
    return rng.uniform(0, DESIGN_W), rng.uniform(0, DESIGN_H)


def one_event(b, rng):
    """One random piece of play: a tap, a drag, a touch held for a while, a burst of taps, or the back key."""
    kind = rng.random()
    x, y = random_point(rng)
    if kind < 0.55:
        b.tap(x, y)
    elif kind < 0.8:
        x2, y2 = random_point(rng)
        b.drag(x, y, x2, y2, rng.uniform(0.05, 0.6))
    elif kind < 0.88:
        b.touch('touchStart', *design_to_css(x, y))
        b.play_for(rng.uniform(0.2, 1.5))
        b.touch('touchEnd', *design_to_css(x, y))
    elif kind < 0.95:
        for _ in range(rng.randint(2, 6)):  # several taps in one frame
            b.touch('touchStart', *design_to_css(x, y))
            b.touch('touchEnd', *design_to_css(x, y))
    else:
        b.key('Escape', 27)
        b.play_for(0.1)
        if b.eval('!document.getElementById("leave").hidden'):  # the back key on the home screen asks first: stay
            b.eval('document.getElementById("stay").click()')
    b.play_for(rng.uniform(0, 0.25))


def scenes_seen(b):
    return sorted({line.split()[2] for _, line in b.console if line.startswith('[scene] replace ')})


def monkey(b, url, seconds, seed):
    rng = random.Random(seed)
    open_page(b, url)
    started = time.time()
    samples, events = [], 0
    next_sample = started
    while time.time() - started < seconds:
        one_event(b, rng)
        events += 1
        if time.time() >= next_sample:
            samples.append((time.time() - started, wasm_mb(b), js_mb(b)))
            next_sample += SAMPLE_EVERY_S
    samples.append((time.time() - started, wasm_mb(b), js_mb(b)))
    warm = [s for s in samples if s[0] <= seconds * WARM_UP_SHARE] or samples[:1]
    baseline = max(s[1] for s in warm)
    end = samples[-1][1]
    print('figure monkey: seed %d, %d events in %.0f s; scenes: %s' % (seed, events, samples[-1][0],
                                                                       ', '.join(scenes_seen(b))))
    print('figure wasm heap: %.1f MB after the warm-up, %.1f MB at the end; JS heap %.1f MB to %.1f MB' %
          (baseline, end, warm[-1][2], samples[-1][2]))
    ok = True
    if b.errors:
        print('FAIL console errors: ' + '; '.join(b.errors[:5]))
        ok = False
    if end - baseline > FLAT_GROWTH_MB:
        print('FAIL the wasm heap grew %.1f MB after the warm-up' % (end - baseline))
        ok = False
    return ok


def snapshots(b, url, count):
    """count snapshots in one makeup visit, each closed with cancel; the wasm heap after 10 and after count."""
    open_page(b, url)
    b.wait_console('[scene] replace HelloWorld', 40)
    b.play_for(2.5)
    for step in (lambda: b.tap(600, 450), lambda: b.drag(700, 300, 200, 300, 0.5), lambda: b.tap(450, 512)):
        step()
        b.play_for(3)
    b.wait_console('[scene] replace MakeUp_Girl', 10)
    b.play_for(1.5)
    after = {}
    saved = 0
    for _ in range(count * SNAPSHOT_TRIES):
        if saved == count:
            break
        since = len(b.console)
        b.tap(*SNAP_CAMERA)
        try:  # a tap while the camera still fades back, or on a panel left up, starts nothing: try again
            b.wait_console('[file] screenshot', 3, since)
        except Failure:
            b.tap(*SNAP_CANCEL)
            b.play_for(0.8)
            continue
        saved += 1
        b.play_for(0.8)  # snap runs 0.1 s after the capture, and the panel grows for 0.5 s more
        b.tap(*SNAP_CANCEL)
        b.play_for(0.8)  # the camera fades back in 0.6 s
        if saved in (SNAPSHOTS_FIRST, count):
            after[saved] = (wasm_mb(b), js_mb(b))
    saved = b.eval('FS.readdir("/writable").filter(n => n.endsWith(".png")).length')  # all kept, none replaced
    if count not in after:
        print('FAIL only %d of %d snapshots were taken' % (saved, count))
        return False
    first = after.get(SNAPSHOTS_FIRST, after[count])
    print('figure browser snapshots: %d saved; wasm heap %.1f MB after %d, %.1f MB after %d; JS heap %.1f MB, %.1f MB'
          % (saved, first[0], SNAPSHOTS_FIRST, after[count][0], count, first[1], after[count][1]))
    ok = saved >= count and not b.errors
    if b.errors:
        print('FAIL console errors: ' + '; '.join(b.errors[:5]))
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('site', help='the built page folder (build/web/site)')
    parser.add_argument('--seconds', type=float, default=180, help='how long the monkey plays (default 180)')
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--snapshots', type=int, default=0, help='instead of the monkey: this many snapshots')
    args = parser.parse_args()
    server = serve(os.path.abspath(args.site))
    profile = tempfile.mkdtemp(prefix='starlume-monkey-')
    url = 'http://127.0.0.1:%d/index.html' % server.server_address[1]
    browser = None
    ok = False
    try:
        browser = Browser(profile)
        ok = snapshots(browser, url, args.snapshots) if args.snapshots else monkey(browser, url, args.seconds,
                                                                                  args.seed)
    except Failure as e:
        print('FAIL the run did not go through: %s' % e)
        if browser:
            print('console so far: ' + '; '.join(t for _, t in browser.console[-8:]))
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print('ok' if ok else 'FAILED')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
