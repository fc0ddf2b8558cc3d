#!/usr/bin/env python3
"""Packs card trees into inputs of fuzz_card: [name index][3-byte length][bytes] per file,
the names being those of the table in fuzz_card.cpp (files of other names are left out).
Large files are made small first so that the inputs stay short: a conversion's check file
becomes the import's 1024-slot form, cut pages beyond the first of each day are left out,
and the hall maps are replaced by 8 x 8 pictures with their blank files and mini maps.

usage: python3 fuzz/make_card_corpus.py VESK_DS OUTPUT_FILE [--no-pictures]
"""
import os
import re
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
source = open(os.path.join(here, "fuzz_card.cpp"), encoding="utf-8").read()
table = source[source.index("kNames[] = {"):source.index("};", source.index("kNames[] = {"))]
names = re.findall(r'"([^"]+)"', table)

card, output = sys.argv[1], sys.argv[2]
pictures = "--no-pictures" not in sys.argv
files = {}
for root, _, entries in os.walk(card):
    for e in entries:
        rel = os.path.relpath(os.path.join(root, e), card).replace(os.sep, "/")
        files[rel] = open(os.path.join(root, e), "rb").read()

tiny_map = bytes.fromhex("0B000000080008 00C00100".replace(" ", ""))
out = bytearray()
for i, name in enumerate(names):
    data = files.get(name)
    if name.startswith("MDATA/") and pictures and name.startswith("MDATA/MAP1"):
        if name.endswith(".gdc"):
            data = tiny_map
        elif name.endswith(".rak"):
            data = struct.pack("<HH", 8, 8) + bytes(8 * 8 + 4)
        elif name.endswith("mini.dat"):
            data = struct.pack("<HH", 2, 2) + bytes([1, 1] + [0] * 62) * 2 + bytes(64 * 62)
    if data is None or (not pictures and (name.startswith(("PDATA", "MDATA")) or name in
                                          ("SYSTEM/GrpSize.dat", "SYSTEM/Palette.pal"))):
        continue
    if name.startswith("CheckList/Check"):
        data = data[:2 + 4 * 1024]
    if name.startswith("MDATA/MAP2"):
        continue
    out += struct.pack("<B", i) + struct.pack("<I", len(data))[:3] + data
open(output, "wb").write(out)
print("%s: %d bytes" % (output, len(out)))
