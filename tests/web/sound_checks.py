"""The sounds as the browser decodes them: the sound probe (tests/web/sound_probe), built with the web build's own
libraries, decodes every MP3 in Chromium as the game's effects are decoded, and reports, as the desktop's tests
check, whether each starts at once, holds the encoded samples and nothing else, and, for the loops, wraps without a
gap or a click. Called from browser_test.py's run, in a browser of its own."""
import os
import shutil
import tempfile

import browser_test as bt

PROBE_TIMEOUT_S = 30
# The music: the looping sound whose gap a player hears every 96 s.
MUSIC = 'BG_Sound.mp3'


def probe_folder(site):
    return os.path.join(os.path.dirname(site), 'sound_probe')


def check_findings(run, findings):
    sounds = findings.get('sounds', [])
    run.check('sounds: the probe decoded the game\'s MP3s', sounds, '%d files' % len(sounds))
    problems = []
    for s in sounds:
        for what in ('error', 'onset', 'length', 'seam'):
            if s.get(what):
                problems.append('%s: %s' % (s['name'], s[what]))
    run.check('sounds: every one starts at once and holds the encoded samples, every loop wraps without a gap',
              not problems, '; '.join(problems))
    music = next((s for s in sounds if s['name'] == MUSIC), None)
    run.check('sounds: the music is among them and loops', music is not None and 'seam' in music)
    if music and 'frames' in music:
        run.measure('the music\'s decoded length', '%d samples at %d Hz' % (music['frames'], music['rateHz']), True)


def run_checks(run):
    """Opens the probe in a browser of its own; a failure is one failed check, not a crash."""
    folder = probe_folder(run.site)
    if not os.path.exists(os.path.join(folder, 'sound_probe.html')):
        run.check('sounds: the probe was built', False, 'nothing in ' + folder)
        return
    server = bt.serve(folder)
    profile = tempfile.mkdtemp(prefix='starlume-sounds-')
    b = None
    try:
        b = bt.Browser(profile)
        b.call('Runtime.enable')
        b.call('Page.enable')
        b.call('Page.navigate', url='http://127.0.0.1:%d/sound_probe.html' % server.server_address[1])
        b.wait_for('the sound probe\'s findings', lambda: b.eval('typeof window.soundProbe === "object"'),
                   PROBE_TIMEOUT_S)
        check_findings(run, b.eval('window.soundProbe'))
        run.check('sounds: no console errors', not b.errors, '; '.join(b.errors[:5]))
    except bt.Failure as e:
        run.check('sounds: the probe went through', False, '%s | console: %s' % (
            e, '; '.join(t for _, t in b.console[-6:]) if b else ''))
    finally:
        if b:
            b.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
