#!/usr/bin/python3
"""The web build played in headless Chromium: served from 127.0.0.1, driven with touch events through the DevTools
protocol, checked on the console, the page's state and screenshots (kept in the shots folder to look at)."""
import argparse
import base64
import functools
import gzip
import http.server
import io
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import cairo
import websocket

import bars_checks

# A phone in portrait: the letterbox shows above and below the 3:4 design area.
VIEW_W, VIEW_H, DENSITY = 390, 844, 2
DESIGN_W, DESIGN_H = 768, 1024
# Targets the run reports against; timings are measured and printed, never a reason for the test to fail.
FIRST_FRAME_TARGET_MS = 2000
SPA_FRAME_TARGET_MS = 8.0
DOWNLOAD_LIMIT_BYTES = 8 * 1024 * 1024
MOVE_STEP_S = 1 / 60  # one move a frame, as the headless runner's drag
STARTUP_TIMEOUT_S = 30
HOME_WAIT_S = 40
POLL_S = 0.01
SHARE_AT = (296, 181)
HIDE_PAGE = ("Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});"
             "document.dispatchEvent(new Event('visibilitychange'))")  # the snapshot panel's share control in the makeup, in design points
GAME_TIME_SLACK = 4  # a waited stretch of game time may take this many times as long on the wall clock


def design_to_css(x, y):
    """Design points (origin bottom-left) to the page's CSS pixels through the show-all letterbox."""
    fit = min(VIEW_W / DESIGN_W, VIEW_H / DESIGN_H)
    left = (VIEW_W - DESIGN_W * fit) / 2
    top = (VIEW_H - DESIGN_H * fit) / 2
    return left + x * fit, top + (DESIGN_H - y) * fit


# Headless Chromium grants full screen and then loses its phone emulation (touches become scrolls the page cannot
# stop): the page is refused, as a browser may refuse it, which it must take quietly. The requests are counted.
REFUSE_FULL_SCREEN = """
window.starlumeFullScreenRequests = 0;
Element.prototype.requestFullscreen = function () {
  window.starlumeFullScreenRequests++;
  return Promise.reject(new DOMException('refused by the test', 'NotAllowedError'));
};
"""


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = socketserver.ThreadingTCPServer(('127.0.0.1', 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """One headless Chromium with one tab, spoken to over the DevTools protocol."""

    def __init__(self, profile):
        self.proc = subprocess.Popen(
            ['chromium', '--headless=new', '--no-sandbox', '--disable-gpu', '--remote-debugging-address=127.0.0.1',
             '--remote-debugging-port=0', '--user-data-dir=' + profile, '--no-first-run',
             '--no-default-browser-check', '--mute-audio', 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, 'DevToolsActivePort')
        deadline = time.time() + STARTUP_TIMEOUT_S
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.proc.poll() is not None:
                raise Failure('Chromium did not open its DevTools port')
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        tabs = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json' % port))
        tab = next(t for t in tabs if t['type'] == 'page')
        # Chromium refuses a DevTools connection that carries an Origin header.
        self.ws = websocket.create_connection(tab['webSocketDebuggerUrl'], suppress_origin=True, timeout=60)
        self.next_id = 0
        self.events = []
        self.console = []   # (level, text)
        self.errors = []    # console errors, exceptions, failed loads
        self.call('Page.addScriptToEvaluateOnNewDocument', source=REFUSE_FULL_SCREEN)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()

    def _take(self, message):
        method = message.get('method')
        params = message.get('params', {})
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params.get('args', []))
            self.console.append((params['type'], text))
            if params['type'] in ('error', 'assert'):
                self.errors.append('console.error: ' + text)
        elif method == 'Runtime.exceptionThrown':
            d = params['exceptionDetails']
            self.errors.append('exception: ' + d.get('exception', {}).get('description', d.get('text', '')))
        elif method == 'Log.entryAdded' and params['entry']['level'] == 'error':
            self.errors.append('log: %s %s' % (params['entry']['text'], params['entry'].get('url', '')))
        elif method:
            self.events.append(message)

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({'id': ident, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get('id') == ident:
                if 'error' in message:
                    raise Failure('%s: %s' % (method, message['error']))
                return message.get('result', {})
            self._take(message)

    def play_for(self, seconds):
        """Lets the game's clock run `seconds`: on a slow machine that takes longer than the wall clock."""
        until = self.eval('Module.starlumePage.gameSeconds') + seconds
        self.wait_for('%g s of game time' % seconds, lambda: self.eval('Module.starlumePage.gameSeconds') >= until,
                      seconds * GAME_TIME_SLACK + 10)

    def next_frame(self):
        """Waits until the game has made one more frame, so a touch's phases land in separate frames."""
        count = self.eval('Module.starlumePage.frames')
        self.wait_for('a frame', lambda: self.eval('Module.starlumePage.frames') > count, 10)

    def pump(self, seconds):
        """Lets the page run, collecting its console, for about `seconds`."""
        end = time.time() + seconds
        while True:
            left = end - time.time()
            if left <= 0:
                return
            self.ws.settimeout(left)
            try:
                self._take(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                return
            finally:
                self.ws.settimeout(60)

    def eval(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise Failure('evaluating %s: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def wait_for(self, what, predicate, timeout):
        end = time.time() + timeout
        while time.time() < end:
            if predicate():
                return
            self.pump(POLL_S)
        raise Failure('timed out waiting for ' + what)

    def wait_console(self, text, timeout, since=0):
        self.wait_for('"%s" in the console' % text,
                      lambda: any(text in line for _, line in self.console[since:]), timeout)

    def touch(self, kind, x, y):
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': 1}]
        self.call('Input.dispatchTouchEvent', type=kind, touchPoints=points)

    def tap(self, x, y):
        cx, cy = design_to_css(x, y)
        self.touch('touchStart', cx, cy)
        self.next_frame()
        self.touch('touchEnd', cx, cy)

    def drag(self, x1, y1, x2, y2, seconds):
        steps = max(1, round(seconds / MOVE_STEP_S))
        self.touch('touchStart', *design_to_css(x1, y1))
        for i in range(1, steps + 1):
            t = i / steps
            self.next_frame()
            self.touch('touchMove', *design_to_css(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t))
        self.touch('touchEnd', *design_to_css(x2, y2))

    def key(self, name, code):
        for kind in ('keyDown', 'keyUp'):
            self.call('Input.dispatchKeyEvent', type=kind, key=name, code=name, windowsVirtualKeyCode=code)

    def shot(self, path):
        data = base64.b64decode(self.call('Page.captureScreenshot', format='png')['data'])
        with open(path, 'wb') as f:
            f.write(data)
        return cairo.ImageSurface.create_from_png(io.BytesIO(data))


def changed_fraction(a, b, box):
    """The share of pixels in a CSS-pixel box (x, y, w, h) that differ between two screenshots of one size."""
    x0, y0, w, h = (int(v * DENSITY) for v in box)
    da, db = a.get_data(), b.get_data()
    stride = a.get_stride()
    changed = 0
    for y in range(y0, y0 + h):
        row = y * stride
        ra, rb = da[row + x0 * 4: row + (x0 + w) * 4], db[row + x0 * 4: row + (x0 + w) * 4]
        changed += sum(1 for i in range(0, len(ra), 4) if ra[i:i + 3] != rb[i:i + 3])
    return changed / (w * h)


def mean_brightness(image, box):
    x0, y0, w, h = (int(v * DENSITY) for v in box)
    data, stride = image.get_data(), image.get_stride()
    total = 0
    for y in range(y0, y0 + h, 4):
        row = data[y * stride + x0 * 4: y * stride + (x0 + w) * 4]
        total += sum(row[i] + row[i + 1] + row[i + 2] for i in range(0, len(row), 16))
    return total / (3 * len(range(y0, y0 + h, 4)) * len(range(0, w * 4, 16)))


def download_size(folder):
    """What a server with gzip sends for the page: each file compressed at level 6, as web servers usually do."""
    sizes = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), 'rb') as f:
            raw = f.read()
        sizes[name] = (len(raw), len(gzip.compress(raw, 6)))
    return sizes


class Run:
    def __init__(self, site, shots):
        self.site, self.shots = site, shots
        self.checks = []
        self.figures = {}

    def check(self, name, ok, detail=''):
        self.checks.append((name, bool(ok), detail))
        print('%s %s%s' % ('ok  ' if ok else 'FAIL', name, (': ' + detail) if detail else ''), flush=True)

    def measure(self, name, value, within_target):
        print('figure %s: %s (%s)' % (name, value, 'within target' if within_target else 'OVER TARGET'), flush=True)

    def path(self, name):
        return os.path.join(self.shots, name)

    def scene_wait(self, b, scene, since, timeout=HOME_WAIT_S):
        b.wait_console('[scene] replace %s' % scene, timeout, since)

    def load(self, b, url):
        since = len(b.console)
        start = time.time()
        b.call('Page.navigate', url=url)
        drawn = 'typeof Module !== "undefined" && !!(Module.starlumePage && Module.starlumePage.firstFrameMs)'
        b.wait_for('the first frame', lambda: b.eval(drawn), STARTUP_TIMEOUT_S)
        first = b.eval('Module.starlumePage.firstFrameMs')
        return since, first, time.time() - start

    def play(self, b, url):
        sizes = download_size(self.site)
        total = sum(z for _, z in sizes.values())
        self.figures['download'] = {n: {'bytes': r, 'gzip': z} for n, (r, z) in sizes.items()}
        self.check('download within 8 MB compressed', total <= DOWNLOAD_LIMIT_BYTES, '%.2f MB' % (total / 2**20))

        b.call('Runtime.enable')
        b.call('Log.enable')
        b.call('Page.enable')
        b.call('Emulation.setDeviceMetricsOverride', width=VIEW_W, height=VIEW_H, deviceScaleFactor=DENSITY,
               mobile=True)
        b.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
        origin = url.split('/index.html')[0]
        b.call('Browser.grantPermissions', origin=origin, permissions=['clipboardReadWrite', 'clipboardSanitizedWrite'])
        b.call('Browser.setDownloadBehavior', behavior='deny')  # a share saves the picture: not into this machine

        since, first_ms, _ = self.load(b, url)
        loading = b.shot(self.path('01_loading.png'))
        self.figures['first_frame_ms'] = round(first_ms)
        self.measure('time to the loading screen\'s first frame', '%d ms' % first_ms, first_ms <= FIRST_FRAME_TARGET_MS)
        # The design area is lit (the bars around it are bars_checks' to look at).
        area = (20, design_to_css(0, DESIGN_H)[1] + 20, VIEW_W - 40, 200)
        self.check('the loading screen shows', mean_brightness(loading, area) > 20,
                   'picture %.1f' % mean_brightness(loading, area))

        self.scene_wait(b, 'HelloWorld', since)
        b.play_for(2.5)
        home = b.shot(self.path('02_home.png'))
        self.check('the home screen follows the loading screen',
                   changed_fraction(loading, home, area) > 0.2, 'home screen')

        since = len(b.console)
        b.tap(600, 450)
        self.scene_wait(b, 'Level_Screen', since, 10)
        b.play_for(3.5)
        chooser = b.shot(self.path('03_chooser.png'))
        self.check('a touch on the play control opens the chooser', changed_fraction(home, chooser, area) > 0.2)
        sound = b.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"')
        self.check('the sound runs after the first touch', sound == 'running', 'audio context ' + str(sound))

        since = len(b.console)
        b.tap(350, 512)
        self.scene_wait(b, 'Spa_Girl', since, 10)
        b.play_for(2.0)
        before = b.shot(self.path('04_spa.png'))
        b.eval('Module.starlumePage.frameMs.length = 0')
        b.drag(230, 80, 395, 440, 0.6)
        b.drag(230, 80, 300, 600, 0.6)
        b.play_for(0.5)
        stroke = b.shot(self.path('05_spa_stroke.png'))
        face = design_to_css(250, 650) + tuple(v * min(VIEW_W / DESIGN_W, VIEW_H / DESIGN_H) for v in (280, 300))
        face_box = (face[0], face[1], face[2], face[3])
        self.check('a spa stroke changes the face', changed_fraction(before, stroke, face_box) > 0.02,
                   '%.1f %% of the face' % (100 * changed_fraction(before, stroke, face_box)))
        frames = sorted(b.eval('Module.starlumePage.frameMs.slice()'))
        if frames:
            median, worst = frames[len(frames) // 2], frames[-1]
            p95 = frames[min(len(frames) - 1, int(len(frames) * 0.95))]
            self.figures['spa_frame_ms'] = {'frames': len(frames), 'median': round(median, 2), 'p95': round(p95, 2),
                                            'max': round(worst, 2)}
            self.measure('spa frames during strokes',
                         'median %.2f ms, 95th %.2f ms, max %.2f ms over %d frames' % (median, p95, worst, len(frames)),
                         median <= SPA_FRAME_TARGET_MS)

        since = len(b.console)
        b.key('Escape', 27)
        self.scene_wait(b, 'Level_Screen', since, 5)
        b.play_for(2.0)
        b.shot(self.path('06_back_to_chooser.png'))
        self.check('the back key (Escape) leaves the spa for the chooser', True)

        # The chooser's strip, on to the makeup, where the camera takes a snapshot.
        since = len(b.console)
        b.drag(700, 300, 200, 300, 0.5)
        b.play_for(2.5)
        b.tap(450, 512)
        self.scene_wait(b, 'MakeUp_Girl', since, 10)
        b.play_for(2.0)
        b.tap(710, 870)
        b.wait_for('the snapshot in storage', lambda: b.eval('Module.starlumePage.persisted') >= 1, 10)
        b.play_for(1.0)
        b.shot(self.path('07_snapshot.png'))
        names = b.eval('FS.readdir("/writable").filter(n => n.endsWith(".png"))')
        self.check('a snapshot is saved and offered in the gallery',
                   names and b.eval('Module.starlumeShare.pictures().length') == len(names),
                   ', '.join(names or []))

        # The panel's share control: headless Chromium cannot share files, so the picture is saved, the link copied.
        since = len(b.console)
        b.tap(*SHARE_AT)
        b.wait_console('[share] ', 5, since)
        b.play_for(0.3)
        said = b.eval('(m => m && !m.hidden ? m.textContent : "")(document.getElementById("starlume-message"))')
        self.check('share saves the picture and copies the link', said == 'Picture saved, link copied', said)

        since, first_ms, _ = self.load(b, url)
        self.scene_wait(b, 'HelloWorld', since)
        b.play_for(2.0)
        kept = b.eval('FS.readdir("/writable").filter(n => n.endsWith(".png"))')
        self.check('the snapshot is still there after a reload', set(names) <= set(kept), ', '.join(kept))
        self.figures['first_frame_ms_reload'] = round(first_ms)

        since = len(b.console)
        b.tap(384, 200)  # a touch anywhere first: the history entry that catches the back gesture needs one
        b.key('Escape', 27)
        b.wait_console('exitByBackKey', 5, since)
        b.play_for(0.5)
        b.shot(self.path('08_leave_prompt.png'))
        self.check('the back key on the home screen asks before leaving', b.eval('!leave.hidden'))
        b.eval('document.getElementById("stay").click()')
        since = len(b.console)
        b.eval('history.back()')
        b.wait_console('exitByBackKey', 5, since)
        self.check('the browser\'s back gesture is the back key', b.eval('!leave.hidden'))

        # Another tab or a locked phone hides the page: the game goes to the background and comes back. Headless
        # Chromium never hides a tab, so the page is told it is hidden the way the browser would tell it.
        since = len(b.console)
        b.eval(HIDE_PAGE % 'true')
        b.wait_console('[web] background', 5, since)
        b.eval(HIDE_PAGE % 'false')
        b.wait_console('[web] foreground', 5, since)
        self.check('a hidden page is the background, shown again the foreground', True)

        b.eval('document.getElementById("stay").click()')
        bars_checks.check(self, b)

        self.check('no console errors', not b.errors, '; '.join(b.errors[:5]))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('site', help='the built page folder (build/web/site)')
    parser.add_argument('--shots', default=None, help='where the screenshots go (default: SITE/../shots)')
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    shots = os.path.abspath(args.shots or os.path.join(site, '..', 'shots'))
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    server = serve(site)
    profile = tempfile.mkdtemp(prefix='starlume-chromium-')
    run = Run(site, shots)
    browser = None
    started = time.time()
    url = 'http://127.0.0.1:%d/index.html' % server.server_address[1]
    try:
        browser = Browser(profile)
        run.play(browser, url)
    except Failure as e:
        run.check('the run went through', False, str(e))
        if browser:
            run.check('console so far', False, '; '.join(t for _, t in browser.console[-8:]) +
                      ' | errors: ' + '; '.join(browser.errors[:5]))
    finally:
        if browser:
            browser.close()
        import gallery_checks  # sharing the picture and the gallery, in a browser of their own
        gallery_checks.run_checks(run, url)
        shutil.rmtree(profile, ignore_errors=True)
    try:
        import webperf_checks  # a browser of its own, on a throttled processor, once the first one is gone
        webperf_checks.run_checks(run, url)
    finally:
        server.shutdown()
    import pwa_checks  # here, not at the top: it builds on this module
    pwa_checks.run_all(run)
    import sound_checks  # the sounds decoded by this build's libraries, in a browser of their own
    sound_checks.run_checks(run)
    run.figures['test_seconds'] = round(time.time() - started, 1)
    with open(os.path.join(shots, 'figures.json'), 'w') as f:
        json.dump(run.figures, f, indent=1)
    print('figures:', json.dumps({k: v for k, v in run.figures.items() if k != 'download'}))
    print('screenshots in', shots)
    failed = [c for c in run.checks if not c[1]]
    print('%d checks, %d failed' % (len(run.checks), len(failed)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
