"""The web game as an app, in a browser of its own: the progress bar on a slowed network, installability, an offline
start with the server gone, a download broken off after 1 MB and its retry, and a new version taken on the next
visit. Each check serves the site on a port of its own, so each starts as a first visit (a new origin)."""
import email.utils
import os
import re
import shutil
import socket
import socketserver
import subprocess
import tempfile
import threading
import time

import browser_test as B

HERE = os.path.dirname(os.path.abspath(__file__))
WEB_SOURCES = os.path.join(HERE, '..', '..', 'hosts', 'web')
STAMP = os.path.join(WEB_SOURCES, 'stamp_site.py')
CUT_BYTES = 1024 * 1024          # the broken server stops sending the data after this much
CUT_PAUSE_S = 0.5                # and breaks the connection off this much later
SLOW_BYTES_PER_S = 1.5e6         # the slowed network: about 12 Mbps, so the bar is watched for about 5 s
SLOW_LATENCY_MS = 40
SAMPLE_S = 0.1
MIN_PROGRESS_STEPS = 5           # distinct bar positions strictly between empty and full on the slowed network
LOAD_TIMEOUT_S = 60
PROBLEM_TIMEOUT_S = 20
WORKER_TIMEOUT_S = 30
SUBFOLDER = 'games/starlume'

# Resolves to true when all the files of this page's version (their number filled in) are in the service worker's
# cache and the worker is in charge.
KEPT = """(async () => {
  if (!navigator.serviceWorker.controller) return false;
  const name = 'starlume-' + Module.starlumeLoader.version;
  if (!(await caches.keys()).includes(name)) return false;
  return (await (await caches.open(name)).keys()).length === %d;
})()"""
WAITING = "navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))"
RETRY_BUTTON = ("(() => { const r = document.getElementById('load-retry').getBoundingClientRect();"
                " return [r.x + r.width / 2, r.y + r.height / 2]; })()")


class RangeHandler(B.QuietHandler):
    """A static host as most are: byte ranges with If-Range, Last-Modified, no caching without asking. It can break
    a file off once after some bytes (`server.cut`), as a phone's network does: closing the line, or holding it
    open in silence (`server.hold`)."""
    extensions_map = {**B.QuietHandler.extensions_map, '.webmanifest': 'application/manifest+json'}

    def do_GET(self):
        name = self.path.split('?')[0].lstrip('/')
        if name == '' or name.endswith('/'):
            name += 'index.html'
        path = os.path.normpath(os.path.join(self.server.folder, name))
        if not path.startswith(self.server.folder + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, 'rb') as f:
            data = f.read()
        modified = email.utils.formatdate(os.path.getmtime(path), usegmt=True)
        asked = re.fullmatch(r'bytes=(\d+)-', self.headers.get('Range') or '')
        start = int(asked[1]) if asked and self.headers.get('If-Range') in (None, modified) else 0
        self.server.requests.append((name, self.headers.get('Range'), 206 if start else 200))
        self.send_response(206 if start else 200)
        if start:
            self.send_header('Content-Range', 'bytes %d-%d/%d' % (start, len(data) - 1, len(data)))
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(len(data) - start))
        self.send_header('Last-Modified', modified)
        self.send_header('Accept-Ranges', 'bytes')
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        cut = self.server.cut.pop(name, None) if not start else None
        try:
            self.wfile.write(data[start:] if cut is None else data[:cut])
            self.wfile.flush()
            if cut is None:
                return
            # The bytes sent reach the page before the line breaks; a held line stays silent until the host stops.
            self.server.stopping.wait(None if self.server.hold else CUT_PAUSE_S)
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:  # the page has gone
            pass


class Host(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, folder, cut=None, hold=False):
        super().__init__(('127.0.0.1', 0), RangeHandler)
        self.folder, self.cut, self.hold, self.requests = os.path.abspath(folder), dict(cut or {}), hold, []
        self.stopping = threading.Event()
        threading.Thread(target=self.serve_forever, daemon=True).start()
        self.url = 'http://127.0.0.1:%d/' % self.server_address[1]

    def stop(self):
        self.stopping.set()
        self.shutdown()
        self.server_close()


def phone(b):
    for domain in ('Runtime', 'Log', 'Page', 'Network'):
        b.call(domain + '.enable')
    b.call('Emulation.setDeviceMetricsOverride', width=B.VIEW_W, height=B.VIEW_H, deviceScaleFactor=B.DENSITY,
           mobile=True)
    b.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)


def navigate(b, url):
    b.call('Page.navigate', url=url)


def game_starts(b, timeout=LOAD_TIMEOUT_S):
    """Waits for the game's first frame on the canvas; the loader's state then."""
    b.wait_for('the game\'s first frame', lambda: b.eval('!!(window.Module && Module.starlumePage && '
                                                       'Module.starlumePage.firstFrameMs)'), timeout)
    return b.eval('Module.starlumeLoader')


def kept_offline(b, site):
    kept = sum(len(files) for _, _, files in os.walk(site)) - 1  # all but the worker itself
    b.wait_for('the service worker to keep the site', lambda: b.eval(KEPT % kept), WORKER_TIMEOUT_S)


def uncaught(b):
    return [e for e in b.errors if e.startswith('exception:')]


def slowed_first_visit(run, b, figures):
    host = Host(run.site)
    try:
        b.call('Network.emulateNetworkConditions', offline=False, latency=SLOW_LATENCY_MS,
               downloadThroughput=SLOW_BYTES_PER_S, uploadThroughput=SLOW_BYTES_PER_S)
        start = time.time()
        navigate(b, host.url)
        b.wait_for('the loading card', lambda: b.eval('!!window.Module && !!Module.starlumeLoader'),
                   B.STARTUP_TIMEOUT_S)
        card = b.shot(run.path('pwa_01_first_paint.png'))
        samples = []
        while not b.eval('document.body.classList.contains("running")'):
            samples.append(b.eval('Module.starlumeLoader.fraction'))
            if len(samples) == 3:
                b.shot(run.path('pwa_02_progress.png'))
            if time.time() - start > LOAD_TIMEOUT_S:
                raise B.Failure('the slowed download did not finish')
            b.pump(SAMPLE_S)
        samples.append(b.eval('Module.starlumeLoader.fraction'))  # the game runs: every byte is in
        figures['slowed_load_s'] = round(time.time() - start, 1)
        steps = sorted({s for s in samples if 0 < s < 1})
        run.check('the bar counts the real bytes on a slowed network',
                  samples == sorted(samples) and samples[-1] == 1 and len(steps) >= MIN_PROGRESS_STEPS,
                  '%d positions between empty and full over %.1f s, %s at the end%s' %
                  (len(steps), figures['slowed_load_s'], samples[-1], '' if samples == sorted(samples) else
                   ', moving back'))
        pink = B.mean_brightness(card, (0, 0, B.VIEW_W, 80))
        run.check('the first paint shows the loading card in the game\'s colours', pink > 200, 'brightness %.0f' % pink)
        b.call('Network.emulateNetworkConditions', offline=False, latency=0, downloadThroughput=-1,
               uploadThroughput=-1)
        game_starts(b)

        kept_offline(b, run.site)
        errors = b.call('Page.getInstallabilityErrors').get('installabilityErrors', [])
        manifest = b.call('Page.getAppManifest')
        run.check('Chromium finds the game installable', not errors,
                  '; '.join(e.get('errorId', str(e)) for e in errors) or manifest.get('url', ''))
        run.check('the manifest reads without errors', not manifest.get('errors'), str(manifest.get('errors', '')))
    finally:
        host.stop()

    # The server is gone: the game starts from the service worker's cache alone.
    navigate(b, host.url)
    loader = game_starts(b)
    first = b.eval('Module.starlumePage.firstFrameMs')
    figures['offline_first_frame_ms'] = round(first)
    b.play_for(1.0)
    b.shot(run.path('pwa_03_offline.png'))
    run.check('with the server gone, the game starts offline', loader['attempts'] == 1 and not loader['problem'],
              'first frame after %d ms' % first)


# How a download goes wrong: the line closes after 1 MB, or stays open and silent (the loader gives up after 15 s).
INTERRUPTIONS = (  # how, the file, the line held open
    ('broken off', 'starlume.data', False),
    ('stalled', 'starlume.wasm', True),
)


def interrupted_downloads(run, b, figures):
    for how, name, hold in INTERRUPTIONS:
        host = Host(run.site, cut={name: CUT_BYTES}, hold=hold)
        try:
            began = time.time()
            navigate(b, host.url)
            b.wait_for('the loading problem', lambda: b.eval('!!(window.Module && Module.starlumeLoader && '
                                                             'Module.starlumeLoader.problem)'), PROBLEM_TIMEOUT_S)
            figures['%s_problem_after_s' % how.replace(' ', '_')] = round(time.time() - began, 1)
            b.pump(0.3)
            b.shot(run.path('pwa_04_%s.png' % how.replace(' ', '_')))
            shown = b.eval('getComputedStyle(document.querySelector(".load-problem")).display !== "none" && '
                           'document.getElementById("load-problem-title").textContent')
            run.check('a download %s after 1 MB says so, with a retry' % how, bool(shown), str(shown))
            x, y = b.eval(RETRY_BUTTON)
            b.touch('touchStart', x, y)
            b.touch('touchEnd', x, y)
            loader = game_starts(b)
            # The page's two tries; the service worker asks for the whole file later, to keep it.
            tries = [(r, status) for n, r, status in host.requests if n == name][:2]
            resumed = len(tries) == 2 and tries[1][1] == 206 and re.fullmatch(r'bytes=[1-9]\d*-', tries[1][0] or '')
            run.check('the retry after the %s download resumes %s and the game starts' % (how, name),
                      resumed and loader['attempts'] == 2, str(tries))
        finally:
            host.stop()
    run.check('an interrupted download throws nothing uncaught', not uncaught(b), '; '.join(uncaught(b)[:3]))


def new_version_next_visit(run, b, figures):
    folder = tempfile.mkdtemp(prefix='starlume-site-')
    host = None
    try:
        # Served from a folder deep in the host, as a static host serves one site among others.
        site = os.path.join(folder, SUBFOLDER)
        shutil.copytree(run.site, site)
        host = Host(folder)
        host.url += SUBFOLDER + '/'
        navigate(b, host.url)
        old = game_starts(b)['version']
        kept_offline(b, site)
        # A new build: one file changes, the stamp gives the site a new version.
        with open(os.path.join(site, 'manifest.webmanifest'), 'a') as f:
            f.write('\n')
        subprocess.run(['/usr/bin/python3', STAMP, site, os.path.join(WEB_SOURCES, 'loader.js'),
                        os.path.join(WEB_SOURCES, 'sw.js'), os.path.join(folder, 'version.txt')],
                       check=True, stdout=subprocess.DEVNULL)
        navigate(b, host.url)
        during = game_starts(b)['version']
        b.wait_for('the new version to wait', lambda: b.eval(WAITING), WORKER_TIMEOUT_S)
        navigate(b, host.url)
        after = game_starts(b)
        caches = b.eval('caches.keys()')
        run.check('a new build is taken on the next visit, whole (served from a subfolder)',
                  during == old != after['version'] and caches == ['starlume-' + after['version']]
                  and not after['problem'],
                  '%s, then %s; caches %s' % (old, after['version'], caches))
    finally:
        if host:
            host.stop()
        shutil.rmtree(folder, ignore_errors=True)


def run_all(run):
    """Runs the app checks in a browser of their own; their figures go under "pwa"."""
    profile = tempfile.mkdtemp(prefix='starlume-pwa-')
    figures = run.figures.setdefault('pwa', {})
    b = None
    try:
        b = B.Browser(profile)
        phone(b)
        for check in (slowed_first_visit, interrupted_downloads, new_version_next_visit):
            try:
                began = time.time()
                check(run, b, figures)
                figures[check.__name__ + '_s'] = round(time.time() - began, 1)
            except Exception as e:  # one check's trouble (a timeout, a closed connection) is its failure alone
                run.check(check.__name__.replace('_', ' ') + ' went through', False, '%s: %s' % (type(e).__name__, e))
    finally:
        if b:
            b.close()
        shutil.rmtree(profile, ignore_errors=True)
    for name, value in figures.items():
        print('figure pwa %s: %s' % (name, value), flush=True)
