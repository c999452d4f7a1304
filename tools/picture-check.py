#!/usr/bin/python3
"""Checks pictures the project's tests write.

holes PNG...  the background colour (the most common colour on the border) must not show as an
              enclosed region: a hole in a floor or a wall face seen from outside the room.
              Prints the largest enclosed background region as a share of the picture.
black PNG...  share of pure black pixels (a block painted over a dialog's picture).
Exit 1 when a picture is over its limit (HOLE_MAX, BLACK_MAX in per cent).
Needs Debian's python3-pil and python3-numpy."""
import os
import sys
from collections import Counter

import numpy as np
from PIL import Image

HOLE_MAX = float(os.environ.get("HOLE_MAX", "1.5"))
BLACK_MAX = float(os.environ.get("BLACK_MAX", "5"))


def load(path):
    return np.asarray(Image.open(path).convert("RGB")).astype(np.int16)


def largest_enclosed_background(img, tol=6):
    h, w, _ = img.shape
    border = np.concatenate([img[0], img[-1], img[:, 0], img[:, -1]])
    bg = np.array(Counter(map(tuple, border)).most_common(1)[0][0], dtype=np.int16)
    mask = (np.abs(img - bg).max(axis=2) <= tol)
    seen = np.zeros_like(mask)
    # Flood the background from the border; what is left of it is enclosed.
    stack = [(y, x) for y in (0, h - 1) for x in range(w) if mask[y, x]]
    stack += [(y, x) for x in (0, w - 1) for y in range(h) if mask[y, x]]
    for y, x in stack:
        seen[y, x] = True
    while stack:
        y, x = stack.pop()
        for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
            if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not seen[ny, nx]:
                seen[ny, nx] = True
                stack.append((ny, nx))
    left = mask & ~seen
    best = 0
    done = np.zeros_like(left)
    for y, x in zip(*np.nonzero(left)):
        if done[y, x]:
            continue
        size, comp = 0, [(y, x)]
        done[y, x] = True
        while comp:
            cy, cx = comp.pop()
            size += 1
            for ny, nx in ((cy + 1, cx), (cy - 1, cx), (cy, cx + 1), (cy, cx - 1)):
                if 0 <= ny < h and 0 <= nx < w and left[ny, nx] and not done[ny, nx]:
                    done[ny, nx] = True
                    comp.append((ny, nx))
        best = max(best, size)
    return 100.0 * best / (h * w)


def main():
    mode, paths = sys.argv[1], sys.argv[2:]
    bad = 0
    for p in paths:
        img = load(p)
        if mode == "holes":
            share = largest_enclosed_background(img)
            over = share > HOLE_MAX
        else:
            share = 100.0 * float(np.all(img == 0, axis=2).mean())
            over = share > BLACK_MAX
        bad += over
        print(f"{'OVER' if over else 'ok  '} {share:5.1f}% {os.path.basename(p)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
