#!/usr/bin/env python3
"""Renders the demo data folder's pictures: the GUI font as an engine bitmap font and the
program's textures and markers. Run from the checkout's root; writes into demo-data/.

The bitmap font is the engine's format: glyphs of the characters 32 to 255 in order, each
rectangle marked by a top-left pixel of the colour of pixel (0,0) and a lower-right pixel of the
colour of pixel (1,0) (just outside the glyph), on the background colour of pixel (2,0).
Needs python3-pil and fonts-dejavu-core (Debian).
"""
import math
import pathlib
import random

from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data"
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

TOP_LEFT = (255, 0, 0)
LOWER_RIGHT = (255, 255, 0)
BACKGROUND = (0, 0, 0)
INK = (255, 255, 255)


def glyph_width(font, code):
    if 127 <= code <= 159:  # no glyph: a small box, which also stands for unknown characters
        return 6
    return max(1, round(font.getlength(chr(code))))


def render_font(path, size=11, image_width=256):
    font = ImageFont.truetype(FONT_FILE, size)
    ascent, descent = font.getmetrics()
    height = ascent + descent
    codes = range(32, 256)

    # Lay out: a glyph of width w takes w + 2 columns (top-left marker column, glyph, lower-right
    # marker column) and a row of glyphs height + 1 lines (the last holds lower-right markers).
    places, x, y = [], 0, 0
    for code in codes:
        w = glyph_width(font, code)
        if x + w + 2 > image_width:
            x, y = 0, y + height + 1
        places.append((code, x, y, w))
        x += w + 2
    image = Image.new("RGB", (image_width, y + height + 1), BACKGROUND)
    draw = ImageDraw.Draw(image)
    draw.fontmode = "1"  # no anti-aliasing: every pixel is ink or background
    for code, x, y, w in places:
        if 127 <= code <= 159:
            draw.rectangle([x + 1, y + 3, x + w - 1, y + height - 3], outline=INK)
        else:
            draw.text((x + 1, y), chr(code), font=font, fill=INK)
        image.putpixel((x, y), TOP_LEFT)
        image.putpixel((x + w + 1, y + height), LOWER_RIGHT)
    image.putpixel((1, 0), LOWER_RIGHT)  # the engine reads the marker colours from (0,0)-(2,0)
    image.putpixel((2, 0), BACKGROUND)
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path)


def radial(path, colour, size=64):
    image = Image.new("RGB", (size, size))
    centre = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - centre, y - centre) / centre
            k = max(0.0, 1.0 - d) ** 1.5
            image.putpixel((x, y), tuple(round(c * k) for c in colour))
    save(image, path)


def checker(path, a, b, size=64, cells=8):
    image = Image.new("RGB", (size, size))
    step = size // cells
    for y in range(size):
        for x in range(size):
            image.putpixel((x, y), a if (x // step + y // step) % 2 == 0 else b)
    save(image, path)


def plaster(path, base, seed, size=128, spread=10):
    rng = random.Random(seed)
    image = Image.new("RGB", (size, size))
    for y in range(size):
        for x in range(size):
            n = rng.randint(-spread, spread)
            image.putpixel((x, y), tuple(max(0, min(255, c + n)) for c in base))
    save(image, path)


def grid(path, face, line, size=64, step=16):
    image = Image.new("RGB", (size, size), face)
    draw = ImageDraw.Draw(image)
    for i in range(0, size, step):
        draw.line([(i, 0), (i, size - 1)], fill=line)
        draw.line([(0, i), (size - 1, i)], fill=line)
    save(image, path)


def pine(path, size=128, seed=7):
    rng = random.Random(seed)
    image = Image.new("RGB", (size, size))
    phase = [rng.uniform(0, math.tau) for _ in range(3)]
    for y in range(size):
        for x in range(size):
            ring = math.sin(x * 0.35 + 2.5 * math.sin(y * 0.05 + phase[0]) + phase[1])
            k = 0.82 + 0.12 * ring + rng.uniform(-0.03, 0.03)
            image.putpixel((x, y), (round(222 * k), round(184 * k), round(135 * k)))
    save(image, path)


def door(path, window=False, width=64, height=128, glass=(150, 195, 230)):
    if window:
        image = Image.new("RGB", (width, height), (245, 245, 245))
        draw = ImageDraw.Draw(image)
        for top in (6, height // 2 + 2):
            draw.rectangle([6, top, width - 7, top + height // 2 - 10], fill=glass)
    else:
        image = Image.new("RGB", (width, height), (150, 100, 60))
        draw = ImageDraw.Draw(image)
        for top in (8, height // 2 + 4):
            draw.rectangle([8, top, width - 9, top + height // 2 - 14], outline=(110, 70, 40))
        draw.ellipse([width - 14, height // 2 - 3, width - 8, height // 2 + 3], fill=(200, 190, 120))
    save(image, path)


def glazed_door(path, width=64, height=128):
    image = Image.new("RGB", (width, height), (236, 236, 230))
    draw = ImageDraw.Draw(image)
    draw.rectangle([4, 4, width - 5, height - 5], outline=(90, 90, 90), width=3)
    draw.rectangle([12, 12, width - 13, height * 2 // 3], fill=(160, 205, 235))
    draw.line([width // 2, 12, width // 2, height * 2 // 3], fill=(90, 90, 90), width=2)
    draw.ellipse([width - 14, height // 2 + 8, width - 8, height // 2 + 14], fill=(120, 120, 120))
    save(image, path)


def double_door(path, width=128, height=128):
    image = Image.new("RGB", (width, height), (150, 100, 60))
    draw = ImageDraw.Draw(image)
    draw.line([width // 2, 0, width // 2, height], fill=(90, 55, 30), width=3)
    for left in (6, width // 2 + 6):
        draw.rectangle([left, 10, left + width // 2 - 14, height - 12], outline=(110, 70, 40))
    for x in (width // 2 - 10, width // 2 + 5):
        draw.ellipse([x, height // 2 - 3, x + 5, height // 2 + 3], fill=(200, 190, 120))
    save(image, path)


def potted_plant(path, size, pot, leaves, background=(250, 250, 246)):
    """A plant in a pot on a plain background: the decoration catalog's photos."""
    width, height = size
    image = Image.new("RGB", size, background)
    draw = ImageDraw.Draw(image)
    cx = width // 2
    pot_top = height * 3 // 5
    pot_w = min(width, height) // 3
    draw.polygon([(cx - pot_w, pot_top), (cx + pot_w, pot_top),
                  (cx + pot_w * 3 // 4, height - 4), (cx - pot_w * 3 // 4, height - 4)], fill=pot)
    for i in range(9):
        angle = math.pi * (0.1 + 0.8 * i / 8)
        reach = pot_top * 0.9
        x = cx - math.cos(angle) * reach * 0.9
        y = pot_top - math.sin(angle) * reach
        draw.line([(cx, pot_top), (x, y)], fill=leaves, width=max(2, width // 40))
        draw.ellipse([x - 6, y - 4, x + 6, y + 4], fill=leaves)
    return image


def orchid(path, size, petals, pot=(236, 236, 232), background=(244, 246, 250)):
    """An orchid in a pot: a few broad leaves at the pot's rim, one arching stem of flowers."""
    width, height = size
    image = Image.new("RGB", size, background)
    draw = ImageDraw.Draw(image)
    cx = width // 2
    pot_top = height * 2 // 3
    pot_w = width // 4
    draw.polygon([(cx - pot_w, pot_top), (cx + pot_w, pot_top),
                  (cx + pot_w * 3 // 4, height - 4), (cx - pot_w * 3 // 4, height - 4)], fill=pot)
    leaf = (50, 120, 50)
    for side in (-1, 1):
        draw.ellipse([cx + side * pot_w - pot_w, pot_top - 10, cx + side * pot_w + pot_w,
                      pot_top + 2], fill=leaf)
    # The stem rises from the pot, arches over and falls to one side; flowers hang along the
    # arch, each with a thin outline so white petals stand out from the background.
    def bezier(t, p0, p1, p2):
        return tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c for a, b, c in zip(p0, p1, p2))
    stem = [bezier(i / 24, (cx, pot_top - 4), (cx - width * 0.05, 0), (cx + width * 0.38, height * 0.3))
            for i in range(25)]
    draw.line(stem, fill=(70, 100, 40), width=2)
    centre = (200, 60, 120) if min(petals) > 230 else (250, 240, 120)
    r = max(5, width // 12)
    for x, y in stem[10::4]:
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            px, py = x + dx * r * 0.6, y + dy * r * 0.6
            draw.ellipse([px - r * 0.65, py - r * 0.65, px + r * 0.65, py + r * 0.65], fill=petals,
                         outline=(170, 150, 170))
        draw.ellipse([x - r * 0.3, y - r * 0.3, x + r * 0.3, y + r * 0.3], fill=centre)
    return image


def bowl(path, size, colour, background=(246, 246, 250)):
    width, height = size
    image = Image.new("RGB", size, background)
    draw = ImageDraw.Draw(image)
    draw.pieslice([8, -height // 2, width - 8, height - 6], 0, 180, fill=colour)
    for i, fruit in enumerate([(220, 60, 40), (240, 190, 40), (90, 170, 60)]):
        x = width // 4 + i * width // 4
        draw.ellipse([x - 10, height // 2 - 22, x + 10, height // 2 - 2], fill=fruit)
    return image


def save(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix.lower() == ".jpg":
        image.save(path, quality=90)
    else:
        image.save(path)


def main():
    render_font(ROOT / "data.dll/font/verdana_8.bmp")
    vlcr = ROOT / "Vlcr.dll"
    radial(vlcr / "images/particlered.bmp", (255, 40, 20))
    radial(vlcr / "images/particlewhite.bmp", (255, 255, 255))
    # The camera markers are drawn additively around the cameras themselves: dark, so they tint
    # the view only faintly while still showing from the other cameras.
    checker(vlcr / "images/dd2.jpg", (46, 12, 8), (0, 0, 0))
    checker(vlcr / "images/dd2d2.jpg", (8, 18, 44), (0, 0, 0))
    grid(vlcr / "textures/NoTexture.jpg", (200, 200, 200), (150, 150, 150))
    plaster(vlcr / "textures/wall.bmp", (236, 232, 222), seed=3)
    plaster(vlcr / "textures/t-blue.jpg", (170, 200, 228), seed=5, spread=6)
    pine(ROOT / "common.dll/textures/wpine1.jpg")
    blocks = ROOT / "lib.dll/lib/arch/doors/blocks"
    door(blocks / "ad1.jpg")
    door(blocks / "aw1.jpg", window=True)
    # The glazed door's face: its type names a model ("XPRM"), whose picture the scene asks for
    # under the model file's name ("glazeddoor.xprm" + ".pgj").
    glazed_door(blocks / "glazeddoor.xprm.jpg")
    # The door and window types' photos: the second door only as a ".pgj" container (pgj.txt),
    # the second window only under its "ID".
    photos = ROOT / "lib.dll/lib/arch/doors/photos"
    door(photos / "ad1.jpg")
    double_door(photos / "ad2.jpg")
    glazed_door(photos / "ad3.jpg")
    door(photos / "aw1.jpg", window=True)
    door(photos / "AW2.bmp", window=True, width=80, height=110, glass=(195, 220, 240))
    # The accessories catalog's photos: one BMP (wider than high), one TGA, one stored only as
    # a ".pgj" container (pgj.txt), one named after its reference, and a JPEG per orchid colour.
    ornel = ROOT / "folder/Catalog/accessories/photos/ornel"
    save(potted_plant(ornel / "fern.bmp", (160, 80), (196, 98, 60), (40, 140, 60)),
         ornel / "fern.bmp")
    save(potted_plant(ornel / "fern_white.tga", (96, 120), (240, 240, 236), (40, 150, 70),
                      background=(230, 236, 244)), ornel / "fern_white.tga")
    save(potted_plant(ornel / "palm.jpg", (90, 140), (150, 120, 90), (30, 110, 40)),
         ornel / "palm.jpg")
    save(orchid(ornel / "orchid_white.jpg", (90, 130), (252, 252, 250)), ornel / "orchid_white.jpg")
    save(orchid(ornel / "orchid_pink.jpg", (90, 130), (236, 120, 180)), ornel / "orchid_pink.jpg")
    save(bowl(ornel / "TW-BOWL-G.bmp", (96, 64), (170, 210, 230)), ornel / "TW-BOWL-G.bmp")


if __name__ == "__main__":
    main()
