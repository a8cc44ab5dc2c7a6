# Checks of the generated asset folder, one per command:
#   sounds ASSETS CLASSES     every MP3 decodes (lame --decode); the music loop lasts 90 to 150 s
#   particles ASSETS CLASSES  every .plist parses, is a gravity emitter and names an existing texture
#   names ASSETS CLASSES      every asset file name the game's code uses exists in ASSETS
#   formats ASSETS CLASSES    PNGs are 8 bits per channel; the JPEG backgrounds fill 768 x 1024
import glob
import os
import plistlib
import re
import subprocess
import sys
import tempfile
import wave

ASSET_EXTENSIONS = ("png", "jpg", "mp3", "plist", "ttf")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*\.(?:%s))"' % "|".join(ASSET_EXTENSIONS))
FAMILY = range(1, 9)
# Files the game writes into its writable folder rather than reads from the assets.
WRITTEN = {"screenshot%d.png"}
MUSIC = "BG_Sound.mp3"
MUSIC_SECONDS = (90.0, 150.0)
REQUIRED_PLIST_KEYS = (
    "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
    "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
    "tangentialAcceleration", "tangentialAccelVariance", "startParticleSize", "startParticleSizeVariance",
    "finishParticleSize", "finishParticleSizeVariance", "startColorRed", "startColorGreen", "startColorBlue",
    "startColorAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "sourcePositionVariancex", "sourcePositionVariancey", "blendFuncSource", "blendFuncDestination",
    "textureFileName")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def expand(name):
    if "%d" in name or "%zd" in name:
        return [name.replace("%zd", "%d") % n for n in FAMILY]
    return [name]


def names_in_code(classes_dir):
    """Asset names used by the game's sources, with numbered formats expanded, mapped to a source."""
    used = {}
    for path in sorted(glob.glob(os.path.join(classes_dir, "*.cpp")) + glob.glob(os.path.join(classes_dir, "*.h"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            for literal in LITERAL.findall(f.read()):
                if literal in WRITTEN:
                    continue
                for name in expand(literal):
                    used.setdefault(name, os.path.basename(path))
    return used


def check_names(assets, classes):
    used = names_in_code(classes)
    missing = sorted((n, src) for n, src in used.items() if not os.path.isfile(os.path.join(assets, n)))
    for n, src in missing:
        print("missing asset: %s (used in %s)" % (n, src))
    print("%d asset names in the game's code, %d missing" % (len(used), len(missing)))
    return not missing


def is_mp3(path):
    with open(path, "rb") as f:
        head = f.read(3)
    return head == b"ID3" or (len(head) >= 2 and head[0] == 0xFF and (head[1] & 0xE0) == 0xE0)


def decoded_seconds(path):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        r = subprocess.run(["lame", "--quiet", "--decode", path, out], capture_output=True, text=True)
        if r.returncode != 0 or not os.path.isfile(out):
            return None, (r.stderr.strip() or "lame exited with %d" % r.returncode)
        with wave.open(out) as w:
            return w.getnframes() / float(w.getframerate()), None


def check_sounds(assets, classes):
    ok = True
    files = sorted(glob.glob(os.path.join(assets, "*.mp3")))
    if not files:
        print("no MP3 files in %s" % assets)
        return False
    for path in files:
        name = os.path.basename(path)
        if not is_mp3(path):
            print("%s: not an MP3 stream (no ID3 tag or frame sync at the start)" % name)
            ok = False
            continue
        seconds, why = decoded_seconds(path)
        if seconds is None or seconds <= 0:
            print("%s: does not decode: %s" % (name, why or "no samples"))
            ok = False
        elif name == MUSIC and not MUSIC_SECONDS[0] <= seconds <= MUSIC_SECONDS[1]:
            print("%s: lasts %.1f s, outside %g to %g s" % (name, seconds, *MUSIC_SECONDS))
            ok = False
    print("%d MP3 files checked" % len(files))
    return ok


def check_particles(assets, classes):
    ok = True
    files = sorted(glob.glob(os.path.join(assets, "*.plist")))
    if not files:
        print("no property lists in %s" % assets)
        return False
    for path in files:
        name = os.path.basename(path)
        try:
            with open(path, "rb") as f:
                d = plistlib.load(f)
        except Exception as e:  # any parse failure is this file's fault
            print("%s: does not parse: %s" % (name, e))
            ok = False
            continue
        missing = [k for k in REQUIRED_PLIST_KEYS if k not in d]
        if missing:
            print("%s: lacks keys %s" % (name, ", ".join(missing)))
            ok = False
        if d.get("emitterType", 0) != 0:
            print("%s: emitterType %r, expected gravity mode 0" % (name, d.get("emitterType")))
            ok = False
        texture = d.get("textureFileName", "")
        tex_path = os.path.join(assets, texture)
        if not texture or not os.path.isfile(tex_path):
            print("%s: texture %r does not exist" % (name, texture))
            ok = False
            continue
        with open(tex_path, "rb") as f:
            if f.read(8) != PNG_SIGNATURE:
                print("%s: texture %s is not a PNG" % (name, texture))
                ok = False
    print("%d property lists checked" % len(files))
    return ok


def png_depth(path):
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    return head[24]


def jpeg_size(path):
    """(width, height) from the first start-of-frame marker, or None."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"\xff\xd8":
        return None
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            return None
        marker, length = data[i + 1], int.from_bytes(data[i + 2:i + 4], "big")
        if marker in (0xC0, 0xC1, 0xC2):
            return int.from_bytes(data[i + 7:i + 9], "big"), int.from_bytes(data[i + 5:i + 7], "big")
        i += 2 + length
    return None


SCREEN = (768, 1024)


def check_formats(assets, classes):
    ok = True
    pngs = sorted(glob.glob(os.path.join(assets, "*.png")))
    for path in pngs:
        depth = png_depth(path)
        if depth != 8:
            print("%s: %s" % (os.path.basename(path), "not a PNG" if depth is None else "%d bits per channel" % depth))
            ok = False
    jpgs = sorted(glob.glob(os.path.join(assets, "*.jpg")))
    for path in jpgs:
        size = jpeg_size(path)
        if size != SCREEN:
            print("%s: %s, expected a %d x %d JPEG" % (os.path.basename(path), size or "not a JPEG", *SCREEN))
            ok = False
    print("%d PNG and %d JPEG files checked" % (len(pngs), len(jpgs)))
    return ok and bool(pngs)


CHECKS = {"sounds": check_sounds, "particles": check_particles, "names": check_names, "formats": check_formats}


def main(argv):
    if len(argv) != 3 or argv[0] not in CHECKS:
        print("usage: check_assets.py {%s} ASSETS_DIR CLASSES_DIR" % ",".join(CHECKS), file=sys.stderr)
        return 2
    check, assets, classes = argv
    if not os.path.isdir(assets):
        print("asset folder %s does not exist (build the starlume_assets target first)" % assets)
        return 1
    return 0 if CHECKS[check](assets, classes) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
