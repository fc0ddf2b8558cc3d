#!/usr/bin/env python3
"""Writes the reference table of the PNG test images in tests/data/pngsuite/.

Usage: tools/pngsuite_pixels.py JSON_FOLDER > tests/data/pngsuite/pixels.txt

JSON_FOLDER holds one NAME.json per valid image of the suite: its RGBA samples as one flat
array (16-bit images give 16-bit samples). For every tests/data/pngsuite/NAME.png whose name
does not start with "x" (the corrupt files), the table gets one line

    NAME PIXELS SHA256

PIXELS is width times height; SHA256 is the digest of the picture the decoder must give:
row by row, three bytes R, G, B a pixel, each sample taken to 8 bits (16-bit samples keep
their high byte) and blended over white with its alpha as (c*a + (255-a)*255 + 255) >> 8.
Run it once when the images change; the tests read only the table.
"""
import hashlib
import json
import pathlib
import sys


def blend(c, a):
    return (c * a + (255 - a) * 255 + 255) >> 8


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    json_folder = pathlib.Path(sys.argv[1])
    images = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "pngsuite"
    print("# name pixels sha256 of the RGB bytes blended over white (tools/pngsuite_pixels.py)")
    for png in sorted(images.glob("*.png")):
        name = png.stem
        if name.startswith("x"):
            continue
        rgba = json.loads((json_folder / (name + ".json")).read_text())
        if len(rgba) % 4:
            sys.exit(f"{name}: {len(rgba)} samples, not a whole number of pixels")
        shift = 8 if name.endswith("16") else 0
        rgb = bytearray()
        for i in range(0, len(rgba), 4):
            a = rgba[i + 3] >> shift
            rgb.extend(blend(rgba[i + k] >> shift, a) for k in range(3))
        print(name, len(rgba) // 4, hashlib.sha256(rgb).hexdigest())


if __name__ == "__main__":
    main()
