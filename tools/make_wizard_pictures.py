#!/usr/bin/env python3
"""Renders the room wizard's demo pictures into demo-data/Vlcr.dll/images/: the page pictures
(w1.jpg, w2.jpg, w3.jpg, w3'.jpg, w4.jpg: a blue band on the left with a plan drawing, white where
the page's controls stand) and one picture per demo room shape (w48.jpg ... w52.jpg: the
outline walked from its walls). Run from the checkout's root. Needs python3-pil (Debian).
"""
import pathlib

from PIL import Image, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data" / "Vlcr.dll" / "images"
BAND = (38, 92, 150)
INK = (255, 255, 255)

# The demo shapes of data/wizardarch.xml: (photo, walls as (vX, vY, length or None)).
SHAPES = {
    "w48.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 400), (0, 1, 300)],
    "w49.jpg": [(1, 0, 400), (0, -1, 200), (-1, 0, 200), (0, -1, 150), (-1, 0, 200), (0, 1, 350)],
    "w50.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 400), (0, 1, 100), (0, 1, 100), (0, 1, 100)],
    "w51.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 400)],
    "w52.jpg": [(1, 0, 400), (0, -1, 300), (-1, 0, 300), None],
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
    if name == "w50.jpg":  # the partition of the room of shape 2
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


if __name__ == "__main__":
    main()
