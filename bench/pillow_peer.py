#!/usr/bin/python3
"""The peer a user could script instead of the image job: Pillow opens each page,
converts it to RGB and halves it with reduce(2).

usage: /usr/bin/python3 bench/pillow_peer.py PNG...
"""
import sys

from PIL import Image

for path in sys.argv[1:]:
    with Image.open(path) as page:
        page.convert("RGB").reduce(2)
print("%d pages" % (len(sys.argv) - 1))
