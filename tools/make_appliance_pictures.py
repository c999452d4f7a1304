#!/usr/bin/env python3
"""Renders the appliance pictures of the demo data folder: the common materials of appliance
blocks (steel, chrome, glass, enamel) and their reflection picture, the front photos of the
Aldermoor appliances (drawn on their photo boxes), the catalog's own worktop pictures and the
fridge's plan picture "images/frigo_2d.bmp".
Run from anywhere with Debian's python3 (needs python3-pil); writes into demo-data/.
"""
import pathlib
import random

from PIL import Image, ImageDraw, ImageFilter

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data"
SIZE = 128


def plain(colour, noise=4, seed=1, size=(SIZE, SIZE)):
    rng = random.Random(seed)
    image = Image.new("RGB", size, colour)
    pixels = image.load()
    for y in range(size[1]):
        for x in range(size[0]):
            d = rng.randint(-noise, noise)
            pixels[x, y] = tuple(max(0, min(255, c + d)) for c in colour)
    return image


def brushed(base, seed=2):
    """Steel: fine horizontal streaks."""
    rng = random.Random(seed)
    image = plain(base, 2, seed)
    draw = ImageDraw.Draw(image)
    for y in range(SIZE):
        if rng.random() < 0.35:
            shade = rng.randint(-18, 18)
            draw.line([(0, y), (SIZE, y)], fill=tuple(max(0, min(255, c + shade)) for c in base))
    return image.filter(ImageFilter.GaussianBlur(0.5))


def sky():
    """A reflection picture: bright sky over a darker floor."""
    image = Image.new("RGB", (SIZE, SIZE))
    draw = ImageDraw.Draw(image)
    for y in range(SIZE):
        if y < SIZE // 2:
            t = y / (SIZE / 2)
            colour = (int(170 + 60 * t), int(200 + 40 * t), 250)
        else:
            t = (y - SIZE / 2) / (SIZE / 2)
            colour = (int(120 - 50 * t), int(110 - 45 * t), int(100 - 40 * t))
        draw.line([(0, y), (SIZE, y)], fill=colour)
    return image


def front(body, panel=None, window=None, handle=(200, 200, 205), lines=(), streaks=False):
    """An appliance's front photo, 128 wide and 160 high: the body colour, an optional panel
    at the top, an optional window, a handle bar and extra horizontal seams."""
    w, h = SIZE, 160
    image = plain(body, 3, 5, (w, h))
    draw = ImageDraw.Draw(image)
    if streaks:
        rng = random.Random(7)
        for y in range(h):
            if rng.random() < 0.3:
                shade = rng.randint(-14, 14)
                draw.line([(0, y), (w, y)], fill=tuple(max(0, min(255, c + shade)) for c in body))
    if panel:
        draw.rectangle([0, 0, w, 22], fill=panel)
        for x in (20, 44, 84, 108):
            draw.ellipse([x - 5, 6, x + 5, 16], fill=(210, 210, 210))
    if window:
        draw.rounded_rectangle([16, 48, w - 16, h - 24], radius=8, fill=window,
                               outline=(30, 30, 30), width=3)
    for y in lines:
        draw.line([(0, y), (w, y)], fill=(90, 90, 95), width=2)
    draw.rectangle([14, 30, w - 14, 36], fill=handle, outline=(80, 80, 80))
    return image


def top(base, rings):
    """A hob or sink seen from above: rings or bowls on the base colour."""
    image = plain(base, 3, 9)
    draw = ImageDraw.Draw(image)
    for (x, y, r) in rings:
        draw.ellipse([x - r, y - r, x + r, y + r], outline=(200, 60, 40), width=3)
    return image


def wood(light, dark, seed=11):
    rng = random.Random(seed)
    image = plain(light, 4, seed)
    draw = ImageDraw.Draw(image)
    x = 0
    while x < SIZE:
        draw.line([(x, 0), (x + rng.randint(-3, 3), SIZE)], fill=dark, width=rng.randint(1, 3))
        x += rng.randint(4, 11)
    return image.filter(ImageFilter.GaussianBlur(0.8))


def stone(base, seed=3):
    rng = random.Random(seed)
    image = plain(base, 14, seed)
    draw = ImageDraw.Draw(image)
    for _ in range(60):
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        shade = rng.randint(-40, 40)
        draw.ellipse([x, y, x + rng.randint(1, 4), y + rng.randint(1, 4)],
                     fill=tuple(max(0, min(255, c + shade)) for c in base))
    return image.filter(ImageFilter.GaussianBlur(0.6))


def fridge_plan():
    """The fridge's plan picture: pale blue with a snowflake."""
    image = Image.new("RGB", (64, 64), (200, 225, 245))
    draw = ImageDraw.Draw(image)
    centre = 32
    for dx, dy in ((24, 0), (0, 24), (17, 17), (17, -17)):
        draw.line([(centre - dx, centre - dy), (centre + dx, centre + dy)], fill=(40, 90, 160),
                  width=3)
    draw.rectangle([0, 0, 63, 63], outline=(40, 90, 160), width=2)
    return image


PICTURES = {
    "common.dll/common/material/high": {
        "steel.jpg": lambda: brushed((188, 190, 194)),
        "steel_satin.jpg": lambda: brushed((170, 172, 176), 4),
        "chrome.jpg": lambda: brushed((222, 224, 228), 6),
        "appliance_black.jpg": lambda: plain((30, 30, 34), 3),
        "appliance_white.jpg": lambda: plain((242, 242, 240), 2),
        "leaves.jpg": lambda: plain((70, 130, 60), 14),
        "fruit.jpg": lambda: plain((220, 120, 40), 18),
        "paper.jpg": lambda: plain((235, 230, 215), 5),
    },
    "common.dll/common/material/high/reflection": {
        "sky.jpg": sky,
    },
    "lib.dll/catalog/Aldermoor/material/high": {
        # Oven: black glass door with a window; fridge and dishwashers: stainless fronts.
        "ov-60.jpg": lambda: front((28, 28, 32), panel=(60, 60, 66), window=(70, 50, 40)),
        "mw-60.jpg": lambda: front((36, 36, 40), panel=(70, 70, 76), window=(60, 56, 50)),
        "fr-int.jpg": lambda: front((160, 164, 170), handle=(60, 60, 64), lines=(100,),
                                    streaks=True),
        "dw-60.jpg": lambda: front((150, 154, 160), panel=(50, 50, 56), handle=(60, 60, 64),
                                   streaks=True),
        "dw-45.jpg": lambda: front((150, 154, 160), panel=(50, 50, 56), handle=(60, 60, 64),
                                   streaks=True),
        "hd-60.jpg": lambda: front((190, 192, 196), handle=(190, 192, 196)),
        "hd-90.jpg": lambda: front((190, 192, 196), handle=(190, 192, 196)),
        "sk-1b.jpg": lambda: top((190, 192, 196), [(64, 64, 40)]),
        "sk-15b.jpg": lambda: top((190, 192, 196), [(44, 64, 36), (100, 64, 22)]),
        "tp-mix.jpg": lambda: brushed((222, 224, 228), 8),
        "hb-ind60.jpg": lambda: top((25, 25, 28), [(36, 36, 22), (92, 36, 22), (36, 92, 26),
                                                   (92, 92, 18)]),
        "hb-gas70.jpg": lambda: top((50, 50, 54), [(36, 36, 16), (92, 36, 16), (36, 92, 20),
                                                   (92, 92, 14)]),
        # The worktops a style may choose, in the catalog's own folder.
        "worktop_oak.jpg": lambda: wood((180, 135, 80), (140, 98, 55)),
        "worktop_stone.jpg": lambda: stone((130, 130, 128)),
    },
}


def main():
    for folder, pictures in PICTURES.items():
        target = ROOT / folder
        target.mkdir(parents=True, exist_ok=True)
        for name, make in pictures.items():
            make().save(target / name, "JPEG", quality=85)
    # The appliance dialogs' photos: the fronts again, under the catalog's photo folder.
    photos = ROOT / "folder" / "Catalog" / "Aldermoor" / "photos" / "appliance"
    photos.mkdir(parents=True, exist_ok=True)
    for name, make in PICTURES["lib.dll/catalog/Aldermoor/material/high"].items():
        if not name.startswith(("worktop", "carcass")):
            make().save(photos / name, "JPEG", quality=85)
    images = ROOT / "data.dll" / "images"
    images.mkdir(parents=True, exist_ok=True)
    fridge_plan().save(images / "frigo_2d.bmp", "BMP")


if __name__ == "__main__":
    main()
