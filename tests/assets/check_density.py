# Checks that the twice-dense set agrees with the 1x set: every picture has its twin, exactly twice its size, and
# the twin shrunk by two (2 x 2 averages) differs from the 1x picture only by antialiasing.
# Usage: check_density.py ASSETS DENSE_FOLDER [GENERATOR_DIR] (with the generator, its pictures made for one exact
# pixel size need no twin).
import glob
import os
import subprocess
import sys

import cairo
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_assets  # noqa: E402

CONVERT = "/usr/bin/convert"
# Mean absolute difference per channel, of 255, that antialiasing at two densities leaves (measured below 1);
# a twin drawn elsewhere, at another scale or from another drawing differs by far more.
MAX_MEAN_DIFFERENCE = 2.0


def picture_size(path):
    if path.endswith(".jpg"):
        return check_assets.jpeg_size(path)
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != check_assets.PNG_SIGNATURE:
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def pixels(path, size):
    """Premultiplied BGRA as floats, h x w x 4 (a JPEG is opaque, so its straight colours are premultiplied)."""
    w, h = size
    if path.endswith(".jpg"):
        raw = subprocess.run([CONVERT, path, "-depth", "8", "bgra:-"], capture_output=True, check=True).stdout
        return np.frombuffer(raw, np.uint8).reshape(h, w, 4).astype(np.float32)
    surf = cairo.ImageSurface.create_from_png(path)
    rows = np.frombuffer(bytes(surf.get_data()), np.uint8).reshape(h, surf.get_stride() // 4, 4)
    return rows[:, :w].astype(np.float32)


def halved(p):
    return (p[0::2, 0::2] + p[1::2, 0::2] + p[0::2, 1::2] + p[1::2, 1::2]) / 4.0


def single_density_names(generator):
    if not generator:
        return set()
    sys.path.insert(0, generator)
    import catalog
    return {e.file_name(n) for e in catalog.IMAGES if not e.dense for n in e.numbers()}


def problem(one, two):
    """What is wrong with the twin `two` of picture `one`, or None."""
    if not os.path.exists(two):
        return "has no twin in the dense folder"
    size1, size2 = picture_size(one), picture_size(two)
    if size1 is None or size2 is None:
        return "is not a readable PNG or JPEG" if size1 is None else "has a twin that is not a PNG or JPEG"
    if size2 != (2 * size1[0], 2 * size1[1]):
        return "is %d x %d but its twin %d x %d, not twice that" % (*size1, *size2)
    mean = float(np.abs(halved(pixels(two, size2)) - pixels(one, size1)).mean())
    if mean > MAX_MEAN_DIFFERENCE:
        return "differs from its twin shrunk by two by %.2f of 255 on average (at most %.1f)" % (
            mean, MAX_MEAN_DIFFERENCE)
    return None


def check(assets, dense_folder, generator=None):
    dense = os.path.join(assets, dense_folder)
    single = single_density_names(generator)
    names = sorted(os.path.basename(p) for p in glob.glob(os.path.join(assets, "*.png")) +
                   glob.glob(os.path.join(assets, "*.jpg")))
    names = [n for n in names if n not in single]
    failures = [(n, problem(os.path.join(assets, n), os.path.join(dense, n))) for n in names]
    failures = [(n, why) for n, why in failures if why]
    strays = sorted(set(os.listdir(dense) if os.path.isdir(dense) else []) - set(names))
    failures += [(n, "is in the dense folder but not in the 1x set") for n in strays]
    for n, why in failures:
        print("%s %s" % (n, why))
    print("%d pictures and their twins checked" % len(names))
    return bool(names) and not failures


def main(argv):
    if len(argv) not in (2, 3):
        print("usage: check_density.py ASSETS DENSE_FOLDER [GENERATOR_DIR]", file=sys.stderr)
        return 2
    return 0 if check(*argv) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
