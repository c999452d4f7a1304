#!/usr/bin/env python3
"""Renders the room wizard's demo pictures into demo-data/Vlcr.dll/images/: the page pictures
(w1.jpg, w2.jpg, w3.jpg, w3'.jpg, w4.jpg: a blue band on the left with a plan drawing, white where
the page's controls stand), the placement steps' side pictures (w51.jpg for the corner units,
w52.jpg for the other elements: the band alone, as tall as the page) and one picture per demo
room shape (shape-*.jpg: the outline walked from its walls). The shapes have names of their own:
the placement page asks for w51.jpg and w52.jpg by name. Run from the checkout's root. Needs
python3-pil (Debian).
"""
import pathlib

from PIL import Image, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data" / "Vlcr.dll" / "images"
BAND = (38, 92, 150)
INK = (255, 255, 255)

# The demo shapes of data/wizardarch.xml: (photo, walls as (vX, vY, length or None)).
SHAPES = {
    "shape-rectangle.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 400), (0, 1, 300)],
    "shape-l.jpg": [(1, 0, 400), (0, -1, 200), (-1, 0, 200), (0, -1, 150), (-1, 0, 200), (0, 1, 350)],
    "shape-partition.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 400), (0, 1, 100), (0, 1, 100),
                            (0, 1, 100)],
    "shape-open-u.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 400)],
    "shape-chamfered.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 300), None],
}


def corners(walls):
    x, y, points = 0, 0, [(0, 0)]
    for wall in walls:
        if wall is None:
            points.append((0, 0))
            break
        vx, vy, length = wall
        x, y = x + vx * length, y - vy * length
        points.append((x, y))
    return points


def shape_picture(name, walls):
    image = Image.new("RGB", (64, 64), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    points = corners(walls)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    scale = 48 / max(max(xs) - min(xs), max(ys) - min(ys))
    screen = [(8 + (px - min(xs)) * scale, 8 + (py - min(ys)) * scale) for px, py in points]
    draw.line(screen, fill=(200, 0, 0), width=4)
    if name == "shape-partition.jpg":  # the partition of the room of shape 2
        x0, y0 = screen[5]
        draw.line([(x0, y0), (x0 + 100 * scale, y0)], fill=(200, 0, 0), width=4)
    image.save(ROOT / name, quality=92)


def page_picture(name, plan, units=()):
    image = Image.new("RGB", (600, 300), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 160, 300], fill=BAND)
    draw.line(plan, fill=INK, width=5)
    for unit in units:
        draw.rectangle(unit, outline=INK, width=2)
    image.save(ROOT / name, quality=92)


def step_picture(name, units, bowl=None):
    """A placement step's side picture, 172 x 300 (the page's picture area): the band on its left
    140 pixels, where the room's corner and the units the step places are drawn, and white on the
    right, where the page's plan preview overlaps the picture."""
    image = Image.new("RGB", (172, 300), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 140, 300], fill=BAND)
    draw.line([(20, 230), (20, 70), (120, 70)], fill=INK, width=5)
    for unit in units:
        draw.polygon(unit, outline=INK, width=2)
    if bowl:
        draw.ellipse(bowl, outline=INK, width=2)
    image.save(ROOT / name, quality=92)


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    for name, walls in SHAPES.items():
        shape_picture(name, walls)
    page_picture("w1.jpg", [(30, 60), (130, 60), (130, 140), (80, 140), (80, 220), (30, 220), (30, 60)])
    page_picture("w2.jpg", [(30, 80), (130, 80), (130, 200), (30, 200), (30, 80)])
    page_picture("w3.jpg", [(30, 80), (130, 80), (130, 200), (30, 200), (30, 80), (30, 120)])
    page_picture("w3'.jpg", [(30, 80), (70, 80), (100, 60), (100, 80), (130, 80), (130, 200), (30, 200),
                             (30, 80)])
    # The furnishing pages: the room with units along two walls.
    page_picture("w4.jpg", [(30, 80), (130, 80), (130, 200), (30, 200), (30, 80)],
                 [(36, 86, 60, 104), (62, 86, 86, 104), (88, 86, 124, 104), (106, 106, 124, 140),
                  (106, 142, 124, 176)])
    # The corner step: an L-shaped corner unit and a unit beside it on each wall.
    step_picture("w51.jpg", [[(24, 74), (74, 74), (74, 98), (48, 98), (48, 124), (24, 124)],
                             [(76, 74), (116, 74), (116, 98), (76, 98)],
                             [(24, 126), (48, 126), (48, 166), (24, 166)]])
    # The element steps: a sink unit under the wall with its bowl.
    step_picture("w52.jpg", [[(36, 74), (104, 74), (104, 112), (36, 112)]], bowl=(52, 80, 88, 106))

if __name__ == "__main__":
    main()
