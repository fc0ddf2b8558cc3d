#!/usr/bin/python3
"""Draws the pictures of the sample catalog: circle-cut pages in PDATA and hall maps with
their genre overlays in MDATA.

The pictures follow the catalog's text files in CDATA: one page picture for every page
number the circle files use, laid out by the *cutInfo row (cut width, height, and columns
and rows of cuts per page), and for every day of *ComiketDate (at most three) a hall map and a
genre overlay of each hall part of *ComiketMap, with the spaces of C??MAP.TXT drawn on them.
Everything is drawn from fixed values, so running the script again gives the same pictures.

usage: /usr/bin/python3 tools/gen_sample_pictures.py [CATALOG_FOLDER]   (default samples/catalog)
needs: Pillow (Debian package python3-pil)
"""
import glob
import os
import sys
import unicodedata

from PIL import Image, ImageDraw

HALL_PARTS = ["E123", "E456", "W12"]
MAP_SIZE = (960, 600)  # the hall layout positions are scaled by 3
# Background colours of the cut frames and genre colours of the overlay blocks.
TONES = [(250, 226, 226), (226, 240, 250), (232, 250, 226), (250, 244, 214), (238, 228, 250)]
GENRE_COLOURS = [(255, 96, 96), (96, 160, 255), (96, 200, 96), (240, 200, 40), (200, 96, 220)]


def read_table(path):
    with open(path, "rb") as f:
        text = f.read().decode("cp932")
    return [line.split("\t") for line in text.replace("\r\n", "\n").split("\n") if line]


def sections(rows):
    current = None
    out = {}
    for row in rows:
        if row[0].startswith("*"):
            current = row[0].upper()
            out.setdefault(current, [])
        elif current and not row[0].startswith("#"):
            out[current].append(row)
    return out


def find(folder, pattern):
    hits = sorted(glob.glob(os.path.join(folder, pattern)))
    if not hits:
        raise SystemExit("no %s in %s: make the catalog's text files first" % (pattern, folder))
    return hits[0]


def draw_page(number, cut_w, cut_h, columns, rows, circles):
    """A page of columns x rows cut frames; the frames of the page's circles carry a face,
    the circle's space and its cut number."""
    page = Image.new("RGB", (cut_w * columns, cut_h * rows), (255, 255, 255))
    d = ImageDraw.Draw(page)
    for cut in range(columns * rows):
        x0, y0 = (cut % columns) * cut_w, (cut // columns) * cut_h
        d.rectangle([x0, y0, x0 + cut_w - 1, y0 + cut_h - 1], outline=(0, 0, 0), width=2)
        circle = circles.get(cut + 1)
        if not circle:
            continue
        tone = TONES[(number + cut) % len(TONES)]
        d.rectangle([x0 + 4, y0 + 4, x0 + cut_w - 5, y0 + cut_h // 5], fill=tone)
        d.text((x0 + 10, y0 + 10), "%04d-%d  %s" % (number, cut + 1, circle), fill=(0, 0, 0))
        # A face: head, eyes, mouth, and a few strokes of hair.
        cx, cy, r = x0 + cut_w // 2, y0 + cut_h // 2 + 20, cut_w // 4
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=(40, 40, 40), width=3, fill=(255, 240, 228))
        for ex in (-r // 3, r // 3):
            d.ellipse([cx + ex - 6, cy - 12, cx + ex + 6, cy + 4], fill=(30, 30, 60))
        d.arc([cx - r // 2, cy, cx + r // 2, cy + r // 2], 20, 160, fill=(160, 40, 40), width=3)
        for k in range(7):
            d.line([cx - r + k * r // 3, cy - r, cx - r + 10 + k * r // 3, cy - r - 30], fill=(60, 40, 20), width=4)
        d.rectangle([x0 + 8, y0 + cut_h - 50, x0 + cut_w - 9, y0 + cut_h - 9], fill=(90, 90, 90))
        d.text((x0 + 14, y0 + cut_h - 40), "NEW BOOK", fill=(255, 255, 255))
    return page


def draw_map(day, part, spaces, overlay):
    """A hall map (grey floor, black space frames, labels) or its genre overlay (white, with
    the spaces of each block filled in that block's genre colour)."""
    img = Image.new("RGB", MAP_SIZE, (255, 255, 255))
    d = ImageDraw.Draw(img)
    if not overlay:
        d.rectangle([6, 6, MAP_SIZE[0] - 7, MAP_SIZE[1] - 7], outline=(0, 0, 0), width=8, fill=(236, 236, 236))
        d.text((28, 24), "DAY %d  HALL %s" % (day, part), fill=(0, 0, 0))
    for b, (block, x, y) in enumerate(spaces):
        if overlay:
            if (b // 8 + day) % 3 != 0:
                d.rectangle([x, y, x + 74, y + 74], fill=GENRE_COLOURS[(b // 8 + day) % len(GENRE_COLOURS)])
        else:
            d.rectangle([x, y, x + 74, y + 74], outline=(0, 0, 0), width=3, fill=(255, 255, 255))
            d.text((x + 8, y + 8), "%s%d" % (block, b % 8 + 1), fill=(0, 0, 0))
    return img


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "samples", "catalog")
    cdata = os.path.join(root, "CDATA")
    definition = sections(read_table(find(cdata, "C??DEF.TXT")))
    cut_info = [int(v) for v in definition["*CUTINFO"][-1][0:6]]
    cut_w, cut_h, columns, rows = cut_info[0], cut_info[1], cut_info[4], cut_info[5]
    days = len(definition.get("*COMIKETDATE", []))
    parts = [row[0] for row in definition.get("*COMIKETMAP", [])] or HALL_PARTS

    # Circles by page and cut position, from every circle file.
    pages = {}
    for path in sorted(glob.glob(os.path.join(cdata, "C??ROM?.TXT"))):
        for row in sections(read_table(path)).get("*CIRCLE", []):
            page, cut = int(row[1]), int(row[2])
            block = unicodedata.normalize("NFKC", row[5])
            if not block.isascii():
                block = "#%X" % ord(block[0])
            pages.setdefault(page, {})[cut] = "%s-%s" % (block, row[6])
    pdata = os.path.join(root, "PDATA")
    os.makedirs(pdata, exist_ok=True)
    for number, circles in sorted(pages.items()):
        if 1 <= number <= 9999:
            draw_page(number, cut_w, cut_h, columns, rows, circles).save(
                os.path.join(pdata, "%04d.png" % number), optimize=True)

    # Space positions of each hall part: blocks of C??MAP.TXT grouped by the area's map key.
    areas = definition.get("*COMIKETAREA", [])
    block_part = {}
    for area in areas:
        for ch in area[2]:
            block_part[ch] = area[1]
    spaces = {p: [] for p in parts}
    for row in read_table(find(cdata, "C??MAP.TXT")):
        if len(row) >= 4 and row[0] in block_part and block_part[row[0]] in spaces:
            block = unicodedata.normalize("NFKC", row[0])
            block = block if block.isascii() else "K%d" % (ord(block[0]) % 100)
            spaces[block_part[row[0]]].append((block, int(row[2]) * 3, int(row[3]) * 3))
    mdata = os.path.join(root, "MDATA")
    os.makedirs(mdata, exist_ok=True)
    for day in range(1, min(days, 3) + 1):
        for part in HALL_PARTS:
            draw_map(day, part, spaces.get(part, []), False).save(os.path.join(mdata, "MAP%d%s.png" % (day, part)), optimize=True)
            draw_map(day, part, spaces.get(part, []), True).save(os.path.join(mdata, "GNR%d%s.png" % (day, part)), optimize=True)
    print("%d cut pages in %s, %d days of hall maps in %s" % (len(pages), pdata, min(days, 3), mdata))


if __name__ == "__main__":
    main()
