#!/usr/bin/python3
"""Door pictures, door masks and bar handle blocks of the Aldermoor demo catalog.

Door picture ("blocks/door/<name>.jpg"): a grey-scale shading laid over the door's material
(white keeps the material, darker lines are the bevels and grooves of the door's face).
Door mask ("blocks/door/m/<name>.png", lossless): white where the first door material shows
(the panel), red where the second (the frame), black where the third (the edge band); any
other colour stays as drawn (glass). Both 128 x 128 like the material pictures.

Bar handles ("blocks/handle/hb-<mm>.xvl"): a bar of that length, 1.2 cm square, on two feet,
standing out of the door along the block's −y like the catalog's other handles.
Needs python3-pil (Debian's /usr/bin/python3).
"""
import pathlib

from PIL import Image, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data"
DOORS = ROOT / "lib.dll" / "catalog" / "Aldermoor" / "blocks" / "door"
HANDLES = ROOT / "lib.dll" / "catalog" / "Aldermoor" / "blocks" / "handle"
SIZE = 128
WHITE, RED, BLACK = (255, 255, 255), (255, 0, 0), (0, 0, 0)


def shading(frame, groove):
    image = Image.new("RGB", (SIZE, SIZE), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, SIZE - 1, SIZE - 1], outline=(170, 170, 170), width=2)
    if frame:
        draw.rectangle([frame, frame, SIZE - 1 - frame, SIZE - 1 - frame],
                       outline=(150, 150, 150), width=3)
    if groove:
        for y in range(groove, SIZE - groove, groove):
            draw.line([(frame + 4, y), (SIZE - frame - 5, y)], fill=(200, 200, 200), width=1)
    return image


def mask(frame, glass=None):
    image = Image.new("RGB", (SIZE, SIZE), BLACK)
    draw = ImageDraw.Draw(image)
    draw.rectangle([3, 3, SIZE - 4, SIZE - 4], fill=RED if frame else WHITE)
    if frame:
        draw.rectangle([frame, frame, SIZE - 1 - frame, SIZE - 1 - frame],
                       fill=glass if glass else WHITE)
    return image


DOOR_PICTURES = {
    # name: (frame width in pixels, groove spacing, glass colour)
    "linea": (0, 0, None),
    "shaker": (20, 0, None),
    "nova": (0, 16, None),
    "glass": (18, 0, (150, 190, 200)),
    "panel": (0, 0, None),
}


def write_doors():
    (DOORS / "m").mkdir(parents=True, exist_ok=True)
    for name, (frame, groove, glass) in DOOR_PICTURES.items():
        shading(frame, groove).save(DOORS / f"{name}.jpg", quality=92)
        mask(frame, glass).save(DOORS / "m" / f"{name}.png")


def box_faces(x0, y0, z0, x1, y1, z1):
    corners = lambda xs, ys, zs: [f"{x},{y},{z}" for x, y, z in zip(xs, ys, zs)]
    return [
        corners([x0, x1, x1, x0], [y0, y0, y1, y1], [z0, z0, z0, z0]),
        corners([x0, x1, x1, x0], [y0, y0, y1, y1], [z1, z1, z1, z1]),
        corners([x0, x1, x1, x0], [y0, y0, y0, y0], [z0, z0, z1, z1]),
        corners([x0, x1, x1, x0], [y1, y1, y1, y1], [z0, z0, z1, z1]),
        corners([x0, x0, x0, x0], [y0, y1, y1, y0], [z0, z0, z1, z1]),
        corners([x1, x1, x1, x1], [y0, y1, y1, y0], [z0, z0, z1, z1]),
    ]


def write_bar(length_mm):
    # DXF axes: x along the bar, −y out of the door (the units place a block's y = 0 on the
    # door's face and its −y away from it), z across; in millimetres.
    faces = box_faces(0, -32, 0, length_mm, -20, 12)
    for foot in (8, length_mm - 20):
        faces += box_faces(foot, -20, 2, foot + 12, 0, 10)
    lines = ['\ufeff<?xml version="1.0" encoding="utf-8" ?>', "<Root >"]
    for p in faces:
        lines.append(f'<Face L="Handle" P1="{p[0]}" P2="{p[1]}" P3="{p[2]}" P4="{p[3]}" />')
    lines.append('<Layer L="Handle" />')
    lines.append('<Polyline nVextex="4" >')
    for x, y in ((0, 0), (length_mm, 0), (length_mm, -32), (0, -32)):
        lines.append(f'<Point P="{x},{y},0" />')
    lines.append("</Polyline>")
    lines.append(f'<Scale sx="{length_mm}mm" sy="32mm" sz="12mm" Factor="0.1" Units="mm" />')
    lines.append("</Root>")
    (HANDLES / f"hb-{length_mm}.xvl").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    write_doors()
    for length in (300, 600, 900):
        write_bar(length)
