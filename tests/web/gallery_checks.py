"""Sharing the picture and the picture gallery, played in a Chromium of their own: the page's share sheet, downloads
and clipboard are caught in the page, so the checks see exactly which file went where."""
import json
import os
import shutil
import tempfile

import browser_test as bt

DENSITY = 2
# Landscape is a tablet on its side: a phone held sideways shows the turn-your-phone picture, not the game.
PHONE, TABLET, LANDSCAPE = (390, 844), (820, 1180), (1180, 820)
FINGER_PX = 48  # the smallest thing a child's finger should have to hit, in CSS pixels
LINK_START = 'https://'
# The snapshot panel: the picture (768 x 1024) shown at 0.7 around the design centre, its buttons pulsing to 1.1.
PANEL_SCALE, PULSE = 0.7, 1.1
PANEL_BUTTONS = {  # centre in the picture's own points, size in pixels
    'share': ((384 - 125, 38), (104, 108)),
    'next': ((384 + 125, 38), (104, 108)),
    'cancel': ((768 - 20, 1024 - 20), (72, 76)),
}
CAMERA_AT, PLAY_AT, MAKEUP_CARD_AT = (710, 870), (600, 450), (450, 512)
LOADING_WAIT_S = 30
# Chromium lets a page act on a gesture for 5 s after it: the file share waits that out, so only a share run at the
# share touch's own end counts as inside the gesture.
GESTURE_LIFESPAN_S = 5.5

# Caught before the page runs: downloads (name and size of what the link points to), copied text, and the share
# sheet, which says it takes files only while window.fileShare is true.
CATCH = r"""
window.caught = {downloads: [], copied: [], shared: []};
window.fileShare = false;
HTMLAnchorElement.prototype.click = function () {
  if (!this.download) return;
  const got = {name: this.download, size: -1};
  caught.downloads.push(got);
  fetch(this.href).then(r => r.blob()).then(b => { got.size = b.size; });
};
Clipboard.prototype.writeText = function (text) { caught.copied.push(text); return Promise.resolve(); };
Object.defineProperty(navigator, 'canShare', {configurable: true,
  value: d => window.fileShare && !!(d && d.files && d.files.length)});
Object.defineProperty(navigator, 'share', {configurable: true, value: d => {
  caught.shared.push({title: d.title, url: d.url, gesture: navigator.userActivation.isActive,
                      files: (d.files || []).map(f => ({name: f.name, type: f.type, size: f.size}))});
  return Promise.resolve();
}});
"""

LAYOUT = r"""(() => {
  const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
  const all = s => Array.from(document.querySelectorAll(s));
  const button = document.getElementById('gallery-button');
  const message = document.getElementById('starlume-message');
  return {
    area: (a => [a.left, a.top, a.width, a.height])(Module.starlumeLook.gameArea()),
    button: button && !button.hidden ? box(button) : null,
    open: Module.starlumeGallery.isOpen(),
    sheet: all('#gallery .gallery-sheet').map(box)[0] || null,
    names: all('#gallery .card').map(c => c.dataset.name),
    thumbs: all('#gallery .thumb').map(box),
    shown: all('#gallery .thumb').slice(0, 1).map(i => i.complete && i.naturalWidth > 0),
    controls: all('#gallery button').map(box),
    save: all('#gallery .save').map(box),
    share: all('#gallery .share').map(box),
    close: all('#gallery .close').map(box)[0] || null,
    message: message && !message.hidden ? {box: box(message), text: message.textContent,
                                           touches: getComputedStyle(message).pointerEvents} : null,
  };
})()"""


def fit_of(view):
    return min(view[0] / bt.DESIGN_W, view[1] / bt.DESIGN_H)


def to_css(view, x, y):
    """Design points (origin bottom-left) to CSS pixels in a viewport of `view`."""
    fit = fit_of(view)
    return ((view[0] - bt.DESIGN_W * fit) / 2 + x * fit, (view[1] - bt.DESIGN_H * fit) / 2 + (bt.DESIGN_H - y) * fit)


def panel_button_box(view, name):
    (x, y), (w, h) = PANEL_BUTTONS[name]
    cx = bt.DESIGN_W / 2 + (x - bt.DESIGN_W / 2) * PANEL_SCALE
    cy = bt.DESIGN_H / 2 + (y - bt.DESIGN_H / 2) * PANEL_SCALE
    fit = fit_of(view)
    left, top = to_css(view, cx, cy)
    hw, hh = w * PANEL_SCALE * PULSE * fit / 2, h * PANEL_SCALE * PULSE * fit / 2
    return [left - hw, top - hh, 2 * hw, 2 * hh]


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def inside(inner, outer, slack=0.5):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and
            inner[0] + inner[2] <= outer[0] + outer[2] + slack and inner[1] + inner[3] <= outer[1] + outer[3] + slack)


def centre(box):
    return box[0] + box[2] / 2, box[1] + box[3] / 2


class GalleryRun:
    def __init__(self, run, b, url):
        self.run, self.b, self.url, self.view = run, b, url, PHONE

    def view_as(self, view):
        self.view = view
        angle = 90 if view[0] > view[1] else 0
        self.b.call('Emulation.setDeviceMetricsOverride', width=view[0], height=view[1], deviceScaleFactor=DENSITY,
                    mobile=True, screenOrientation={'type': 'landscapePrimary' if angle else 'portraitPrimary',
                                                    'angle': angle})

    def turn(self, view):
        self.view_as(view)
        self.b.play_for(0.4)

    def tap_css(self, x, y):
        self.b.touch('touchStart', x, y)
        self.b.next_frame()
        self.b.touch('touchEnd', x, y)

    def tap(self, x, y):
        self.tap_css(*to_css(self.view, x, y))

    def layout(self):
        return self.b.eval(LAYOUT)

    def scene(self, name, action, timeout=10):
        since = len(self.b.console)
        action()
        self.b.wait_console('[scene] replace ' + name, timeout, since)

    def snapshot(self, count):
        self.tap(*CAMERA_AT)
        self.b.wait_for('snapshot %d in storage' % count,
                        lambda: self.b.eval('Module.starlumePage.persisted') >= count, 10)
        self.b.play_for(1.0)

    def panel_share(self):
        since = len(self.b.console)
        self.tap(*panel_centre('share'))
        self.b.wait_console('[share] ', 5, since)
        self.b.play_for(0.3)

    def caught(self, what):
        return self.b.eval('caught.%s.slice(-1)[0] || null' % what)

    def size_of(self, name):
        return self.b.eval('FS.stat("/writable/%s").size' % name)

    def check_message_clear(self, where):
        m = self.layout()['message']
        boxes = {n: panel_button_box(self.view, n) for n in PANEL_BUTTONS}
        covered = [n for n, box in boxes.items() if m and overlaps(m['box'], box)]
        self.run.check('%s: the share message is short, clear of the panel\'s buttons and takes no touches' % where,
                       m and m['text'] == 'Picture saved, link copied' and not covered and m['touches'] == 'none',
                       '%s at %s, covers %s' % (m and m['text'], m and [round(v) for v in m['box']], covered))

    def play(self):
        b, check = self.b, self.run.check
        for domain in ('Runtime', 'Log', 'Page'):
            b.call(domain + '.enable')
        b.call('Page.addScriptToEvaluateOnNewDocument', source=CATCH)
        b.call('Browser.setDownloadBehavior', behavior='deny')
        self.view_as(PHONE)
        b.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
        since = len(b.console)
        b.call('Page.navigate', url=self.url)
        b.wait_for('the game', lambda: b.eval('typeof Module !== "undefined" && !!Module.starlumePage && '
                                              '!!Module.starlumePage.firstFrameMs'), bt.STARTUP_TIMEOUT_S)
        b.wait_console('[scene] replace HelloWorld', bt.HOME_WAIT_S, since)
        b.play_for(2.0)

        # Two snapshots in the makeup: the second is the newest.
        self.scene('Level_Screen', lambda: self.tap(*PLAY_AT))
        b.play_for(3.0)
        check('the gallery button stays off the chooser', self.layout()['button'] is None)
        b.drag(700, 300, 200, 300, 0.5)
        b.play_for(2.5)
        self.scene('MakeUp_Girl', lambda: self.tap(*MAKEUP_CARD_AT))
        b.play_for(2.0)
        self.snapshot(1)
        self.tap(*panel_centre('cancel'))
        b.play_for(1.0)
        self.snapshot(2)
        newest = 'screenshot2.png'

        b.eval('window.fileShare = true')
        b.pump(GESTURE_LIFESPAN_S)
        self.panel_share()
        shared = self.caught('shared')
        files = shared and shared['files']
        check('where files can be shared, share sends the newest picture with the title and link, in the gesture',
              shared and files == [{'name': newest, 'type': 'image/png', 'size': self.size_of(newest)}] and
              shared['title'] == 'Starlume' and (shared['url'] or '').startswith(LINK_START) and shared['gesture'],
              str(shared))

        b.eval('window.fileShare = false')
        for view, where in ((PHONE, 'portrait'), (LANDSCAPE, 'landscape')):
            self.turn(view)
            self.panel_share()
            got, copied = self.caught('downloads'), self.caught('copied')
            check('%s, without file sharing: the newest picture is downloaded and the link copied' % where,
                  got == {'name': newest, 'size': self.size_of(newest)} and LINK_START in (copied or ''),
                  '%s, %s' % (got, copied))
            self.check_message_clear(where)
            b.shot(os.path.join(self.run.shots, 'share_message_%s.png' % where))
        # The message is still up: the next button under it takes the tap.
        self.scene('LoadingScreen', lambda: self.tap(*panel_centre('next')), 3)
        self.turn(PHONE)

        self.scene('Dreesup_View', lambda: None, LOADING_WAIT_S)
        b.play_for(1.5)
        self.scene('Level_Screen', lambda: b.key('Escape', 27), 5)
        b.play_for(1.0)
        self.scene('HelloWorld', lambda: b.key('Escape', 27), 5)
        b.play_for(1.5)
        self.gallery(newest)

    def open_gallery(self):
        button = self.layout()['button']
        if not button:
            raise bt.Failure('no gallery button on the home screen')
        self.tap_css(*centre(button))
        self.b.wait_for('the gallery', lambda: self.layout()['open'], 5)
        self.b.play_for(0.3)
        return self.layout()

    def check_layout(self, where, at, button):
        """The button, the sheet and what shows in it (not what is scrolled below it) lie in the game's area."""
        area, sheet = at['area'], at['sheet']
        parts = at['thumbs'] + at['controls']
        shown = [p for p in parts if sheet and p[1] + p[3] <= sheet[1] + sheet[3]]
        small = [[round(v) for v in p] for p in parts if p[2] < FINGER_PX or p[3] < FINGER_PX]
        ok = (sheet and button and inside(sheet, area) and inside(button, area) and
              all(inside(p, area) for p in shown) and not small and all(at['shown']))
        self.run.check('%s: the gallery button, its thumbnails and buttons are finger-sized, inside the game\'s area'
                       % where, ok, 'area %s, button %s, sheet %s, too small %s' % (
                           [round(v) for v in area], button and [round(v) for v in button],
                           sheet and [round(v) for v in sheet], small))

    def gallery(self, newest):
        b, check = self.b, self.run.check
        before = self.layout()
        b.shot(os.path.join(self.run.shots, 'gallery_button_phone.png'))
        at = self.open_gallery()
        self.check_layout('phone', at, before['button'])
        names = b.eval('Module.starlumeShare.pictures()')
        check('the gallery shows every picture, newest first', at['names'] == ['screenshot2.png', 'screenshot1.png']
              and names == at['names'], ', '.join(at['names']))
        b.shot(os.path.join(self.run.shots, 'gallery_phone.png'))

        since = len(b.console)
        self.tap(*PLAY_AT)
        b.play_for(1.5)
        check('while the gallery is open the game takes no touches',
              not any('[scene] replace' in line for _, line in b.console[since:]) and self.layout()['open'])

        downloads = b.eval('caught.downloads.length')
        self.tap_css(*centre(at['save'][0]))
        b.wait_for('a download', lambda: b.eval('caught.downloads.length') > downloads, 5)
        b.play_for(0.3)
        got = self.caught('downloads')
        check('save in the gallery downloads that picture', got == {'name': newest, 'size': self.size_of(newest)},
              str(got))

        b.eval('window.fileShare = true')
        shares = b.eval('caught.shared.length')
        self.tap_css(*centre(at['share'][1]))
        b.wait_for('a share', lambda: b.eval('caught.shared.length') > shares, 5)
        shared = self.caught('shared')
        older = 'screenshot1.png'
        check('share in the gallery sends that picture with the game\'s title and link',
              shared['files'] == [{'name': older, 'type': 'image/png', 'size': self.size_of(older)}] and
              shared['title'] == 'Starlume' and (shared['url'] or '').startswith(LINK_START), str(shared))

        thumbs = b.eval('Array.from(document.querySelectorAll("#gallery .thumb")).map(i => i.src)')
        self.tap_css(*centre(at['close']))
        b.wait_for('the gallery to close', lambda: not self.layout()['open'], 5)
        errors = len(b.errors)
        gone = b.eval('Promise.all(%s.map(u => fetch(u).then(() => false, () => true)))' % json.dumps(thumbs))
        b.pump(0.2)
        del b.errors[errors:]  # the failed loads of the let-go addresses are what this asks for
        check('the close control closes the gallery and lets its thumbnails go',
              gone and all(gone) and b.eval('Module.starlumeGallery.openUrls()') == 0, '%d thumbnails' % len(thumbs))

        # On the tablet the close control closes it; in landscape the back key does, and goes no further (on the
        # home screen the game would ask to leave).
        closings = ((TABLET, 'tablet', 'the close control', lambda at: self.tap_css(*centre(at['close']))),
                    (LANDSCAPE, 'landscape', 'the back key', lambda at: b.key('Escape', 27)))
        for view, where, closer, close in closings:
            self.turn(view)
            before = self.layout()
            at = self.open_gallery()
            self.check_layout(where, at, before['button'])
            b.shot(os.path.join(self.run.shots, 'gallery_%s.png' % where))
            since = len(b.console)
            close(at)
            b.wait_for('the gallery to close', lambda: not self.layout()['open'], 5)
            b.play_for(0.5)
            check('%s: %s closes the gallery, and the game does not see it' % (where, closer),
                  b.eval('document.getElementById("leave").hidden') and
                  not any('exitByBackKey' in line for _, line in b.console[since:]))
        self.run.check('gallery: no console errors', not b.errors, '; '.join(b.errors[:5]))


def panel_centre(name):
    (x, y), _ = PANEL_BUTTONS[name]
    return (bt.DESIGN_W / 2 + (x - bt.DESIGN_W / 2) * PANEL_SCALE, bt.DESIGN_H / 2 + (y - bt.DESIGN_H / 2) * PANEL_SCALE)


def run_checks(run, url):
    """Plays the share and gallery checks in a browser of their own; a failure is one failed check, not a crash."""
    profile = tempfile.mkdtemp(prefix='starlume-gallery-')
    b = None
    try:
        b = bt.Browser(profile)
        GalleryRun(run, b, url).play()
    except bt.Failure as e:
        run.check('gallery: the run went through', False, '%s | console: %s | errors: %s' % (
            e, '; '.join(t for _, t in b.console[-6:]) if b else '', '; '.join(b.errors[:5]) if b else ''))
    finally:
        if b:
            b.close()
        shutil.rmtree(profile, ignore_errors=True)
