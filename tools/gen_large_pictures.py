#!/usr/bin/python3
"""Writes the pictures of a large benchmark catalog: full-size circle-cut pages in PDATA and
the nine hall maps (three days, three hall parts) with their genre overlays in MDATA.

A page is a 1266 x 1800 greyscale picture of 6 x 6 cuts of 211 x 300 pixels, each with a
frame, a title band, line drawing, filled shapes in several greys, screen-tone dots and a
patch of scanner-like grain, so that it compresses about as a scanned catalog page does.
Everything comes from a fixed seed: running the script again gives the same pictures.
The text tables of such a catalog come from tools/gen_large_catalog.py; this script only
adds the pictures beside them.

usage: /usr/bin/python3 tools/gen_large_pictures.py OUTPUT_FOLDER [--pages N] [--first N]
       [--maps-only | --cuts-only]
  --pages  number of cut pages (default 1800 - first + 1, at most up to number 1800)
  --first  number of the first page (default 2)
needs: Pillow (Debian package python3-pil)
"""
import argparse
import os
import random

from PIL import Image, ImageDraw

CUT_W, CUT_H = 211, 300
COLUMNS, ROWS = 6, 6
PAGE_SIZE = (CUT_W * COLUMNS, CUT_H * ROWS)
MAP_SIZE = (1600, 1200)
HALL_PARTS = ["E123", "E456", "W12"]
GENRE_COLOURS = [(255, 120, 120), (120, 170, 255), (120, 220, 120), (250, 210, 60), (210, 120, 230),
                 (250, 160, 90), (90, 210, 210)]


def grain_tile(rng):
    """A grey grain patch, made once, pasted at different offsets."""
    tile = Image.new("L", (CUT_W * 2, CUT_H))
    tile.putdata([max(0, min(255, int(rng.gauss(170, 40)))) for _ in range(CUT_W * 2 * CUT_H)])
    return tile


def tone_tile(step, radius):
    tile = Image.new("L", (CUT_W, CUT_H), 255)
    d = ImageDraw.Draw(tile)
    for y in range(0, CUT_H, step):
        for x in range((y // step % 2) * step // 2, CUT_W, step):
            d.ellipse([x - radius, y - radius, x + radius, y + radius], fill=40)
    return tile


def draw_cut(page, d, rng, x0, y0, grain, tones):
    d.rectangle([x0, y0, x0 + CUT_W - 1, y0 + CUT_H - 1], outline=0, width=2)
    if rng.random() < 0.06:
        return  # an empty cut frame
    d.rectangle([x0 + 4, y0 + 4, x0 + CUT_W - 5, y0 + 44], fill=rng.choice([200, 220, 235]))
    d.text((x0 + 10, y0 + 14), "CIRCLE %05d" % rng.randrange(100000), fill=0)
    # Screen tone behind the figure.
    tone = rng.choice(tones)
    box = (x0 + 6, y0 + 50, x0 + CUT_W - 6, y0 + 50 + rng.randrange(60, 150))
    page.paste(tone.crop((0, 0, box[2] - box[0], box[3] - box[1])), box)
    # Scanner grain on some cuts.
    if rng.random() < 0.5:
        gx = rng.randrange(CUT_W)
        gh = rng.randrange(40, 120)
        box = (x0 + 8, y0 + CUT_H - 8 - gh, x0 + CUT_W - 8, y0 + CUT_H - 8)
        page.paste(grain.crop((gx, 0, gx + box[2] - box[0], gh)), box)
    # Line drawing: a figure of ellipses and strokes in several greys.
    cx, cy = x0 + CUT_W // 2 + rng.randrange(-30, 30), y0 + 150 + rng.randrange(-20, 20)
    r = rng.randrange(35, 70)
    d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=0, width=3, fill=rng.choice([255, 245, 230]))
    for _ in range(rng.randrange(8, 30)):
        ax, ay = cx + rng.randrange(-90, 90), cy + rng.randrange(-100, 110)
        bx, by = ax + rng.randrange(-60, 60), ay + rng.randrange(-60, 60)
        d.line([ax, ay, bx, by], fill=rng.choice([0, 0, 40, 90, 140]), width=rng.choice([1, 2, 3]))
    for _ in range(rng.randrange(1, 5)):
        ax, ay = x0 + rng.randrange(10, CUT_W - 40), y0 + rng.randrange(60, CUT_H - 40)
        d.polygon([(ax, ay), (ax + rng.randrange(10, 40), ay + rng.randrange(-20, 20)),
                   (ax + rng.randrange(-10, 30), ay + rng.randrange(10, 40))], fill=rng.randrange(0, 256))
    for k in range(rng.randrange(0, 4)):
        d.text((x0 + 12, y0 + 230 + 14 * k), "".join(rng.choice("ABCDEFGHIJKLMNOP ") for _ in range(24)), fill=0)


def make_page(number, grain, tones):
    rng = random.Random(number * 7919)
    page = Image.new("L", PAGE_SIZE, 255)
    d = ImageDraw.Draw(page)
    for row in range(ROWS):
        for col in range(COLUMNS):
            draw_cut(page, d, rng, col * CUT_W, row * CUT_H, grain, tones)
    d.text((8, PAGE_SIZE[1] - 14), "PAGE %04d" % number, fill=0)
    return page


def make_map(day, part, overlay):
    rng = random.Random(day * 100 + HALL_PARTS.index(part))
    img = Image.new("RGB", MAP_SIZE, (255, 255, 255))
    d = ImageDraw.Draw(img)
    if not overlay:
        d.rectangle([10, 10, MAP_SIZE[0] - 11, MAP_SIZE[1] - 11], outline=(0, 0, 0), width=6, fill=(232, 232, 232))
        d.text((30, 24), "DAY %d HALL %s" % (day, part), fill=(0, 0, 0))
    for block in range(24):
        bx, by = 80 + (block % 8) * 185, 90 + (block // 8) * 360
        colour = GENRE_COLOURS[rng.randrange(len(GENRE_COLOURS))]
        for s in range(24):
            x, y = bx + (s // 12) * 40, by + (s % 12) * 26
            if overlay:
                if rng.random() < 0.7:
                    d.rectangle([x, y, x + 38, y + 24], fill=colour)
            else:
                d.rectangle([x, y, x + 38, y + 24], outline=(0, 0, 0), width=2, fill=(255, 255, 255))
                d.text((x + 6, y + 6), "%02d" % (s + 1), fill=(60, 60, 60))
    return img


def main():
    ap = argparse.ArgumentParser(description="pictures of a large benchmark catalog")
    ap.add_argument("output")
    ap.add_argument("--pages", type=int)
    ap.add_argument("--first", type=int, default=2)
    ap.add_argument("--maps-only", action="store_true")
    ap.add_argument("--cuts-only", action="store_true")
    args = ap.parse_args()
    last = 1800 if args.pages is None else min(1800, args.first + args.pages - 1)

    if not args.maps_only:
        pdata = os.path.join(args.output, "PDATA")
        os.makedirs(pdata, exist_ok=True)
        grain = grain_tile(random.Random(1))
        tones = [tone_tile(step, radius) for step, radius in ((6, 1), (8, 2), (10, 3))]
        for n in range(args.first, last + 1):
            make_page(n, grain, tones).save(os.path.join(pdata, "%04d.png" % n))
        print("%d pages %04d..%04d in %s" % (last - args.first + 1, args.first, last, pdata))
    if not args.cuts_only:
        mdata = os.path.join(args.output, "MDATA")
        os.makedirs(mdata, exist_ok=True)
        for day in (1, 2, 3):
            for part in HALL_PARTS:
                make_map(day, part, False).save(os.path.join(mdata, "MAP%d%s.png" % (day, part)))
                make_map(day, part, True).save(os.path.join(mdata, "GNR%d%s.png" % (day, part)))
        print("9 hall maps and overlays in %s" % mdata)


if __name__ == "__main__":
    main()
