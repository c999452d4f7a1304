"""Picture checks of desktop_e2e.sh, on screenshots and a window's place x y w h on them.

  white PICTURE X Y W H     the start dialog is seen: its white area covers a good part of it
  flyout PICTURE X Y W H    the flyout is seen and nothing covers it: its button-face fill shows
                            all over and no dark block (a tooltip) lies on it
  same FIRST SECOND X Y W H the window's place shows the same in both pictures (a dialog laid out
                            at its first opening as at its second)
"""
import sys

from PIL import Image


def region(path, x, y, w, h):
    im = Image.open(path).convert("RGB")
    return im, [(px, py) for py in range(y, y + h) for px in range(x, x + w)
                if 0 <= px < im.width and 0 <= py < im.height]


def dark_block(im, x, y, w, h, size=(24, 12)):
    """The first block of size whose pixels are all dark (a tooltip's background), or None."""
    bw, bh = size
    for by in range(y, y + h - bh, 4):
        for bx in range(x, x + w - bw, 4):
            if all(max(im.getpixel((bx + i, by + j))) < 80
                   for j in range(0, bh, 3) for i in range(0, bw, 3)):
                return bx, by
    return None


def main(argv):
    mode = argv[1]
    if mode == "white":
        path, (x, y, w, h) = argv[2], map(int, argv[3:7])
        im, points = region(path, x, y, w, h)
        white = sum(1 for p in points[::7] if im.getpixel(p) == (255, 255, 255))
        share = white / max(1, len(points[::7]))
        print(f"start dialog: {share:.0%} of its place white")
        return 0 if share > 0.4 else 1
    if mode == "flyout":
        path, (x, y, w, h) = argv[2], map(int, argv[3:7])
        im, points = region(path, x, y, w, h)
        # The fill: the colour of the flyout's inside just within its bevels.
        face = im.getpixel((x + 4, y + h // 2))
        same = sum(1 for p in points[::5]
                   if max(abs(a - b) for a, b in zip(im.getpixel(p), face)) <= 6)
        share = same / max(1, len(points[::5]))
        block = dark_block(im, x + 3, y + 3, w - 6, h - 6)
        print(f"flyout: fill {face} on {share:.0%} of it, dark block at {block}")
        return 0 if share > 0.35 and block is None else 1
    if mode == "same":
        first, second, (x, y, w, h) = argv[2], argv[3], map(int, argv[4:8])
        a, points = region(first, x, y, w, h)
        b = Image.open(second).convert("RGB")
        differ = sum(1 for p in points[::3]
                     if max(abs(p1 - p2) for p1, p2 in zip(a.getpixel(p), b.getpixel(p))) > 40)
        share = differ / max(1, len(points[::3]))
        print(f"dialog: {share:.1%} of its place differs between the two openings")
        return 0 if share < 0.03 else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
