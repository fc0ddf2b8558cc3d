#!/usr/bin/python3
"""Saves a box of the X display once two grabs a moment apart are the same (the window has
finished drawing). grab_settled.py OUT.png LEFT TOP RIGHT BOTTOM; exits 1 if it never settles."""
import sys
import time

from PIL import ImageGrab

out, box = sys.argv[1], tuple(int(v) for v in sys.argv[2:6])
previous = None
for _ in range(40):
    time.sleep(0.5)
    shot = ImageGrab.grab(xdisplay=None).crop(box)
    if shot.tobytes() == previous:
        shot.save(out)
        print(f"saved {out} ({box[2] - box[0]}x{box[3] - box[1]})")
        sys.exit(0)
    previous = shot.tobytes()
sys.exit("the window did not settle")
