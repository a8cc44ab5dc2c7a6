# Builds every asset the game reads (art, sounds, particle lists, font) and the review sheets into one
# folder, every picture also at twice the density into a folder inside it.
# Usage: /usr/bin/python3 generate.py OUT_DIR --dense-folder NAME [--only SUBSTRING] [--no-review] [--jobs N]
import argparse
import multiprocessing
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalog  # noqa: E402
import paint  # noqa: E402
import particles  # noqa: E402
import review  # noqa: E402
import sounds  # noqa: E402

FONT_SOURCE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"   # rounded and bold, made for play
FONT_TARGET = "fonts/arial.ttf"
DENSITY = 2   # pixels per point of the dense set


def draw_image(entry, number, density):
    surf, ctx = paint.new_image(entry.w, entry.h, entry.at, entry.scale, entry.local, density)
    entry.draw(ctx, number)
    return surf


def render_image(job):
    """The picture, and its twin at twice the density in the dense folder: the twin is trimmed by twice the
    1x picture's margins, so it is exactly twice the 1x picture's size and their centres agree."""
    index, number, out_dir, dense_dir = job
    entry = catalog.IMAGES[index]
    name = entry.file_name(number)
    try:
        surf = draw_image(entry, number, 1)
        margins = paint.crop_margins(surf) if entry.crop else (0, 0)
        paint.save(surf, os.path.join(out_dir, name), margins)
        if entry.dense:
            paint.save(draw_image(entry, number, DENSITY), os.path.join(dense_dir, name),
                       tuple(DENSITY * m for m in margins))
    except Exception as e:  # reported with the file's name, all failures at once
        return name, "%s: %s" % (type(e).__name__, e)
    return name, None


def render_sound(job):
    index, out_dir = job
    name = sounds.SOUNDS[index].name
    try:
        sounds.write(index, out_dir)
    except Exception as e:
        return name, "%s: %s" % (type(e).__name__, e)
    return name, None


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("out_dir")
    ap.add_argument("--dense-folder", required=True,
                    help="the folder inside OUT_DIR for the pictures at twice the density (the build names it)")
    ap.add_argument("--only", default="", help="only the files whose name contains this text")
    ap.add_argument("--no-review", action="store_true")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    args = ap.parse_args(argv)
    out = os.path.abspath(args.out_dir)
    os.makedirs(out, exist_ok=True)
    start = time.time()

    dense = os.path.join(out, args.dense_folder)
    image_jobs = [(i, n, out, dense) for i, e in enumerate(catalog.IMAGES) for n in e.numbers()
                  if args.only in e.file_name(n)]
    sound_jobs = [(i, out) for i, s in enumerate(sounds.SOUNDS) if args.only in s.name]
    # Sounds are the slowest single jobs: start them first so they overlap the pictures.
    with multiprocessing.Pool(args.jobs) as pool:
        pending_sounds = pool.map_async(render_sound, sound_jobs, chunksize=1)
        made = pool.map(render_image, image_jobs, chunksize=1)
        results = made + pending_sounds.get()
    failed = [(n, why) for n, why in results if why]
    for n, why in failed:
        print("assetgen: cannot make %s: %s" % (n, why), file=sys.stderr)
    if failed:
        return 1
    made = [n for n, _ in results]
    if not args.only:
        made += particles.write_all(out)
        os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
        shutil.copyfile(FONT_SOURCE, os.path.join(out, FONT_TARGET))
        made.append(FONT_TARGET)
        if not args.no_review:
            review.write_all(out)
    print("assetgen: %d files in %.1f s -> %s" % (len(made), time.time() - start, out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
