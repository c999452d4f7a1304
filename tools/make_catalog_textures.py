#!/usr/bin/env python3
"""Renders the material pictures of the demo data folder's materials libraries and catalogs:
plain finishes, wood grain, stone, tiles and brick, each a small seamless-looking JPEG.
Run from anywhere with Debian's python3 (needs python3-pil); writes into demo-data/.
"""
import pathlib
import random

from PIL import Image, ImageDraw, ImageFilter

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data"
SIZE = 128


def plain(colour, noise=6, seed=1):
    rng = random.Random(seed)
    image = Image.new("RGB", (SIZE, SIZE), colour)
    pixels = image.load()
    for y in range(SIZE):
        for x in range(SIZE):
            d = rng.randint(-noise, noise)
            pixels[x, y] = tuple(max(0, min(255, c + d)) for c in colour)
    return image


def wood(light, dark, seed=2):
    rng = random.Random(seed)
    image = plain(light, 4, seed)
    draw = ImageDraw.Draw(image)
    x = 0
    while x < SIZE:
        width = rng.randint(1, 3)
        draw.line([(x, 0), (x + rng.randint(-3, 3), SIZE)], fill=dark, width=width)
        x += rng.randint(4, 11)
    return image.filter(ImageFilter.GaussianBlur(0.8))


def stone(base, seed=3):
    rng = random.Random(seed)
    image = plain(base, 14, seed)
    draw = ImageDraw.Draw(image)
    for _ in range(60):
        x, y, r = rng.randrange(SIZE), rng.randrange(SIZE), rng.randint(1, 3)
        shade = tuple(max(0, c - rng.randint(20, 60)) for c in base)
        draw.ellipse([x - r, y - r, x + r, y + r], fill=shade)
    return image.filter(ImageFilter.GaussianBlur(0.6))


def tiles(face, joint, columns, rows, offset=False):
    image = Image.new("RGB", (SIZE, SIZE), joint)
    draw = ImageDraw.Draw(image)
    w, h = SIZE // columns, SIZE // rows
    for row in range(rows):
        shift = (w // 2) if offset and row % 2 else 0
        for col in range(-1, columns + 1):
            x = col * w + shift
            draw.rectangle([x + 1, row * h + 1, x + w - 2, row * h + h - 2], fill=face)
    return image


PICTURES = {
    "common.dll/common/material/high": {
        "door_white.jpg": lambda: plain((244, 244, 240), 3),
        "door_grey.jpg": lambda: plain((150, 152, 155), 4),
        "door_navy.jpg": lambda: plain((36, 48, 82), 4),
        "door_sage.jpg": lambda: plain((150, 170, 140), 4),
        "door_cream.jpg": lambda: plain((236, 226, 200), 4),
        "door_oak.jpg": lambda: wood((196, 160, 110), (160, 120, 75)),
        "door_smoked.jpg": lambda: wood((120, 92, 66), (84, 62, 42), 5),
        "carcass_white.jpg": lambda: plain((238, 238, 236), 2),
        "carcass_oak.jpg": lambda: wood((205, 172, 125), (172, 136, 92), 7),
        "carcass_grey.jpg": lambda: plain((120, 122, 124), 3),
        "worktop_oak.jpg": lambda: wood((180, 135, 80), (140, 98, 55), 11),
        "worktop_stone.jpg": lambda: stone((130, 130, 128)),
        "worktop_stone_bump.jpg": lambda: stone((128, 128, 128), 4).convert("L").convert("RGB"),
        "terracotta.jpg": lambda: plain((190, 100, 60), 10),
        "ceramic_white.jpg": lambda: plain((240, 240, 245), 3),
        "glass_clear.jpg": lambda: plain((210, 230, 235), 2),
        "glass_smoked.jpg": lambda: plain((90, 90, 95), 3),
    },
    "lib.dll/lib/arch/material/high": {
        "wall_white.jpg": lambda: plain((235, 233, 228), 3),
        "wall_metro.jpg": lambda: tiles((240, 240, 240), (180, 180, 180), 4, 8, True),
        "wall_brick.jpg": lambda: tiles((160, 72, 50), (200, 195, 185), 4, 8, True),
        "floor_oak.jpg": lambda: wood((190, 150, 100), (150, 110, 70), 13),
        "floor_grey.jpg": lambda: tiles((140, 140, 138), (90, 90, 90), 2, 2),
    },
    "folder/user/material/high": {
        "terrazzo.jpg": lambda: stone((225, 220, 210), 17),
        "copper.jpg": lambda: plain((184, 115, 51), 8),
    },
}


def main():
    for folder, pictures in PICTURES.items():
        target = ROOT / folder
        target.mkdir(parents=True, exist_ok=True)
        for name, make in pictures.items():
            make().save(target / name, "JPEG", quality=82)


if __name__ == "__main__":
    main()
