#!/usr/bin/env python3
"""Turns the handheld's picture files back into PNG files for looking at them.

usage: python3 tools/gdc_to_png.py PALETTE.pal PICTURE [PICTURE...] [-o OUTDIR]

PICTURE is a run-length coded .gdc picture or a mini map file (name ending in mini.dat).
Every index is looked up in the 256-entry 15-bit palette (index 0 of a mini map, the cells
outside the map, shows as magenta). Each PNG is written beside its picture (or into OUTDIR)
with ".png" appended to the name. Uses the standard library only.
"""
import os
import struct
import sys
import zlib


def read_palette(path):
    data = open(path, "rb").read()
    if len(data) != 512:
        raise SystemExit("%s: a palette has 512 bytes, this one %d" % (path, len(data)))
    colours = []
    for (c,) in struct.iter_unpack("<H", data):
        r, g, b = c & 31, (c >> 5) & 31, (c >> 10) & 31
        colours.append(bytes(((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2))))
    return colours


def decode_gdc(data, path):
    length, width, height = struct.unpack_from("<IHH", data, 0)
    if length != len(data):
        raise SystemExit("%s: length field %d, file %d bytes" % (path, length, len(data)))
    out = bytearray()
    i = 8
    while True:
        code = data[i]
        i += 1
        if code == 0:
            break
        if code >= 0x80:
            out += bytes((data[i],)) * (code - 0x80)
            i += 1
        else:
            out.append(code)
    if len(out) != width * height:
        raise SystemExit("%s: %d pixels for %d x %d" % (path, len(out), width, height))
    return width, height, bytes(out)


def decode_mini(data, path):
    if len(data) != 4100:
        raise SystemExit("%s: a mini map has 4100 bytes, this one %d" % (path, len(data)))
    return 64, 64, data[4:]


def write_png(path, width, height, rgb_rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rgb_rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    outdir = None
    if "-o" in argv:
        k = argv.index("-o")
        outdir = argv[k + 1]
        del argv[k:k + 2]
    if len(argv) < 2:
        raise SystemExit(__doc__)
    colours = read_palette(argv[0])
    for path in argv[1:]:
        data = open(path, "rb").read()
        mini = path.endswith("mini.dat")
        width, height, indices = (decode_mini if mini else decode_gdc)(data, path)
        lut = list(colours)
        if mini:
            lut[0] = b"\xff\x00\xff"
        rows = [b"".join(lut[v] for v in indices[y * width:(y + 1) * width]) for y in range(height)]
        target = os.path.join(outdir, os.path.basename(path) + ".png") if outdir else path + ".png"
        write_png(target, width, height, rows)
        print("%s: %d x %d -> %s" % (path, width, height, target))


if __name__ == "__main__":
    main(sys.argv[1:])
