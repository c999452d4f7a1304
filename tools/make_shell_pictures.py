#!/usr/bin/python3
"""Draws the pictures of Vellicor's main window: the bar buttons (bitmaps on the magenta colour
key), the flyout and start-dialog icons (PNG with transparency), and the wall drawing panel
with its hover pictures for the data folder. Run from the checkout's root; writes
app/resources/art/ (bitmap_<n>.png, icon_<n>.png, one per resource number) and
demo-data/Vlcr.dll/images/. The output is committed, so the build needs no Python.
Needs python3-pil and fonts-dejavu-core (Debian).
"""
import math
import pathlib

from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
ART = ROOT / "app" / "resources" / "art"
# Pictures the plan's tools draw: in data.dll, the one archive the plan device mounts.
PLAN_IMAGES = ROOT / "demo-data" / "data.dll" / "images"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

KEY = (255, 0, 255)
INK = (17, 54, 102)
BLUE = (40, 110, 190)
WOOD = (196, 140, 80)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
GREY = (120, 120, 120)
YELLOW = (240, 200, 40)
S = 4  # drawn at 4 times the size, then reduced: smooth edges


def canvas():
    image = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def box(x0, y0, x1, y1):
    return [x0 * S, y0 * S, x1 * S, y1 * S]


def pts(points):
    return [(x * S, y * S) for x, y in points]


def arrow(d, direction, colour=BLUE, centre=(16, 16), size=11):
    cx, cy = centre
    shape = [(0, -size), (size, 0), (size // 2, 0), (size // 2, size), (-size // 2, size),
             (-size // 2, 0), (-size, 0)]
    turns = {"up": 0, "right": 1, "down": 2, "left": 3}[direction]
    out = []
    for x, y in shape:
        for _ in range(turns):
            x, y = -y, x
        out.append((cx + x, cy + y))
    d.polygon(pts(out), fill=colour, outline=INK)


def turn(d, direction, colour=GREEN):
    # An open circle with an arrow head at one end: the direction the view turns.
    d.arc(box(5, 5, 27, 27), 200, 520, fill=colour, width=3 * S)
    heads = {"left": [(3, 12), (11, 12), (7, 19)], "right": [(21, 12), (29, 12), (25, 19)],
             "up": [(12, 3), (12, 11), (19, 7)], "down": [(12, 29), (12, 21), (19, 25)]}
    d.polygon(pts(heads[direction]), fill=colour, outline=INK)


def magnifier(d, plus):
    d.ellipse(box(4, 4, 22, 22), fill=(230, 240, 255), outline=INK, width=2 * S)
    d.line(pts([(19, 19), (28, 28)]), fill=INK, width=4 * S)
    d.line(pts([(8, 13), (18, 13)]), fill=INK, width=2 * S)
    if plus:
        d.line(pts([(13, 8), (13, 18)]), fill=INK, width=2 * S)


def house(d):
    d.polygon(pts([(16, 4), (29, 15), (3, 15)]), fill=RED, outline=INK)
    d.rectangle(box(7, 15, 25, 28), fill=(250, 240, 220), outline=INK, width=S)
    d.rectangle(box(14, 20, 19, 28), fill=WOOD, outline=INK)


def cabinet(d, x0=5, y0=6, x1=27, y1=28):
    d.rectangle(box(x0, y0, x1, y1), fill=WOOD, outline=INK, width=S)
    mid = (x0 + x1) // 2
    d.line(pts([(mid, y0 + 2), (mid, y1 - 2)]), fill=INK, width=S)
    d.line(pts([(mid - 3, y0 + 8), (mid - 3, y0 + 12)]), fill=INK, width=S)
    d.line(pts([(mid + 3, y0 + 8), (mid + 3, y0 + 12)]), fill=INK, width=S)


def plus_badge(d):
    d.ellipse(box(18, 18, 31, 31), fill=GREEN, outline=INK)
    d.line(pts([(21, 24.5), (28, 24.5)]), fill="white", width=2 * S)
    d.line(pts([(24.5, 21), (24.5, 28)]), fill="white", width=2 * S)


def pencil(d):
    d.polygon(pts([(28, 10), (31, 13), (17, 27), (13, 28), (14, 24)]), fill=YELLOW, outline=INK)


def wall(d):
    for row in range(4):
        y = 6 + row * 5
        d.rectangle(box(3, y, 29, y + 5), fill=(190, 80, 60), outline=(240, 230, 220))
        offset = 0 if row % 2 else 6
        for x in range(3 + offset, 29, 12):
            d.line(pts([(x, y), (x, y + 5)]), fill=(240, 230, 220), width=S)


def door(d):
    d.rectangle(box(8, 3, 24, 29), fill=WOOD, outline=INK, width=S)
    d.ellipse(box(19, 15, 22, 18), fill=YELLOW)


def window(d):
    d.rectangle(box(4, 5, 28, 27), fill=(180, 220, 250), outline=INK, width=2 * S)
    d.line(pts([(16, 5), (16, 27)]), fill=INK, width=2 * S)
    d.line(pts([(4, 16), (28, 16)]), fill=INK, width=2 * S)


def four_arrows(d):
    for direction, centre in (("up", (16, 9)), ("down", (16, 23)), ("left", (9, 16)),
                              ("right", (23, 16))):
        arrow(d, direction, BLUE, centre, 6)


def text_t(d, text, colour=INK, size=20, font=FONT_BOLD):
    f = ImageFont.truetype(font, size * S)
    w, h = d.textbbox((0, 0), text, font=f)[2:]
    d.text(((32 * S - w) / 2, (32 * S - h) / 2 - S), text, font=f, fill=colour)


def brush(d):
    d.line(pts([(26, 4), (14, 18)]), fill=WOOD, width=3 * S)
    d.polygon(pts([(11, 16), (17, 21), (10, 29), (4, 28), (6, 22)]), fill=BLUE, outline=INK)


def eye(d):
    d.ellipse(box(3, 9, 29, 23), fill="white", outline=INK, width=2 * S)
    d.ellipse(box(11, 10, 21, 22), fill=BLUE)
    d.ellipse(box(14, 13, 18, 19), fill=INK)


def bulb(d):
    d.ellipse(box(8, 3, 24, 20), fill=YELLOW, outline=INK, width=S)
    d.rectangle(box(12, 19, 20, 27), fill=GREY, outline=INK)
    d.line(pts([(12, 23), (20, 23)]), fill=INK, width=S)


def camera(d):
    d.rectangle(box(3, 10, 23, 25), fill=GREY, outline=INK, width=S)
    d.polygon(pts([(23, 14), (30, 9), (30, 26), (23, 21)]), fill=GREY, outline=INK)
    d.ellipse(box(7, 4, 14, 11), fill=INK)
    d.ellipse(box(14, 4, 21, 11), fill=INK)


def sheet(d, lines=True):
    d.polygon(pts([(7, 3), (21, 3), (26, 8), (26, 29), (7, 29)]), fill="white", outline=INK)
    d.polygon(pts([(21, 3), (21, 8), (26, 8)]), fill=(220, 220, 220), outline=INK)
    if lines:
        for y in (12, 16, 20, 24):
            d.line(pts([(10, y), (23, y)]), fill=GREY, width=S)


def folder(d):
    d.polygon(pts([(3, 8), (12, 8), (14, 11), (29, 11), (29, 27), (3, 27)]), fill=YELLOW,
              outline=INK)
    d.line(pts([(3, 14), (29, 14)]), fill=INK, width=S)


def disk(d):
    d.rectangle(box(4, 4, 28, 28), fill=BLUE, outline=INK, width=S)
    d.rectangle(box(9, 4, 23, 13), fill="white", outline=INK)
    d.rectangle(box(8, 18, 24, 28), fill=(220, 220, 220), outline=INK)


def printer(d):
    d.rectangle(box(9, 3, 23, 12), fill="white", outline=INK)
    d.rectangle(box(3, 11, 29, 23), fill=GREY, outline=INK, width=S)
    d.rectangle(box(9, 19, 23, 29), fill="white", outline=INK)
    d.ellipse(box(24, 14, 27, 17), fill=GREEN)


def picture(d):
    d.rectangle(box(3, 6, 29, 26), fill=(180, 220, 250), outline=INK, width=S)
    d.polygon(pts([(4, 25), (13, 14), (20, 22), (24, 17), (28, 25)]), fill=GREEN)
    d.ellipse(box(21, 8, 26, 13), fill=YELLOW)


def wand(d):
    d.line(pts([(5, 27), (20, 12)]), fill=INK, width=3 * S)
    for x, y in ((22, 6), (26, 12), (16, 4), (27, 3)):
        d.polygon(pts([(x, y - 3), (x + 1, y - 1), (x + 3, y), (x + 1, y + 1), (x, y + 3),
                       (x - 1, y + 1), (x - 3, y), (x - 1, y - 1)]), fill=YELLOW, outline=INK)


def pillar(d):
    d.rectangle(box(11, 4, 21, 28), fill=(210, 210, 200), outline=INK, width=S)
    d.rectangle(box(8, 3, 24, 6), fill=(180, 180, 170), outline=INK)
    d.rectangle(box(8, 26, 24, 29), fill=(180, 180, 170), outline=INK)


def fridge(d):
    d.rectangle(box(8, 2, 24, 30), fill=(235, 240, 245), outline=INK, width=S)
    d.line(pts([(8, 12), (24, 12)]), fill=INK, width=S)
    d.line(pts([(20, 6), (20, 9)]), fill=INK, width=S)
    d.line(pts([(20, 15), (20, 21)]), fill=INK, width=S)


def vase(d):
    d.polygon(pts([(12, 12), (20, 12), (24, 22), (20, 29), (12, 29), (8, 22)]), fill=BLUE,
              outline=INK)
    d.line(pts([(16, 12), (16, 4)]), fill=GREEN, width=S)
    d.ellipse(box(12, 2, 20, 8), fill=RED)


def palette(d):
    d.ellipse(box(3, 5, 29, 27), fill=(240, 225, 200), outline=INK, width=S)
    for (x, y), colour in zip(((9, 11), (16, 9), (23, 12), (9, 18)), (RED, GREEN, BLUE, YELLOW)):
        d.ellipse(box(x - 3, y - 3, x + 3, y + 3), fill=colour)
    d.ellipse(box(18, 18, 24, 24), fill=(255, 255, 255, 0))


def swatches(d, colours):
    for i, colour in enumerate(colours):
        x = 4 + (i % 2) * 13
        y = 4 + (i // 2) * 13
        d.rectangle(box(x, y, x + 11, y + 11), fill=colour, outline=INK)


def tiles(d):
    for i in range(3):
        for j in range(3):
            colour = (230, 230, 220) if (i + j) % 2 else (150, 120, 90)
            d.rectangle(box(4 + i * 8, 4 + j * 8, 12 + i * 8, 12 + j * 8), fill=colour,
                        outline=INK)


def cross(d):
    d.line(pts([(7, 7), (25, 25)]), fill=RED, width=4 * S)
    d.line(pts([(25, 7), (7, 25)]), fill=RED, width=4 * S)


def rotate_unit(d):
    cabinet(d, 9, 9, 23, 23)
    d.arc(box(2, 2, 30, 30), 180, 420, fill=GREEN, width=2 * S)
    d.polygon(pts([(23, 28), (30, 24), (30, 31)]), fill=GREEN)


def cube(d):
    d.polygon(pts([(16, 4), (28, 10), (16, 16), (4, 10)]), fill=(200, 220, 245), outline=INK)
    d.polygon(pts([(4, 10), (16, 16), (16, 29), (4, 23)]), fill=(140, 170, 210), outline=INK)
    d.polygon(pts([(28, 10), (16, 16), (16, 29), (28, 23)]), fill=(90, 130, 190), outline=INK)


def film(d):
    d.ellipse(box(3, 3, 29, 29), fill=GREY, outline=INK, width=S)
    for angle in range(0, 360, 60):
        x = 16 + 8 * math.cos(math.radians(angle))
        y = 16 + 8 * math.sin(math.radians(angle))
        d.ellipse(box(x - 3, y - 3, x + 3, y + 3), fill="white")
    d.ellipse(box(14, 14, 18, 18), fill=INK)


def question(d):
    d.ellipse(box(2, 2, 30, 30), fill=BLUE, outline=INK, width=S)
    text_t(d, "?", "white", 20)


def cart(d):
    d.line(pts([(2, 6), (7, 6), (11, 22), (26, 22)]), fill=INK, width=2 * S)
    d.polygon(pts([(8, 9), (29, 9), (26, 19), (10, 19)]), fill=GREEN, outline=INK)
    d.ellipse(box(10, 24, 15, 29), fill=INK)
    d.ellipse(box(21, 24, 26, 29), fill=INK)


def app_icon(d):
    d.rounded_rectangle(box(1, 1, 31, 31), radius=5 * S, fill=(240, 245, 250), outline=INK,
                        width=S)
    cabinet(d, 6, 10, 26, 27)
    d.rectangle(box(4, 7, 28, 10), fill=(90, 90, 90), outline=INK)


def with_badge(main, badge):
    def draw(d):
        main(d)
        badge(d)
    return draw


def two_d(d):
    text_t(d, "2D", INK, 15)


def three_d(d):
    text_t(d, "3D", BLUE, 15)


def estimate(d):
    sheet(d)
    text_t(d, "€", GREEN, 14)


def save_view(d):
    camera(d)
    d.rectangle(box(18, 18, 30, 30), fill=BLUE, outline=INK)
    d.rectangle(box(21, 18, 27, 22), fill="white")


def load_view(d):
    camera(d)
    d.polygon(pts([(16, 20), (22, 20), (23, 22), (31, 22), (31, 31), (16, 31)]), fill=YELLOW,
              outline=INK)


def moving(main):
    def draw(d):
        main(d)
        d.line(pts([(2, 29), (14, 29)]), fill=BLUE, width=2 * S)
        d.polygon(pts([(14, 26), (19, 29), (14, 32)]), fill=BLUE)
    return draw


def editing(main):
    def draw(d):
        main(d)
        pencil(d)
    return draw


def small_frame(colour):
    def draw(d):
        d.rectangle(box(6, 6, 26, 26), fill=colour, outline=INK, width=S)
    return draw


# Bar buttons: "BITMAP" resources drawn over the colour key.
BITMAPS = {
    204: lambda d: arrow(d, "left"), 202: lambda d: arrow(d, "right"),
    205: lambda d: arrow(d, "up"), 203: lambda d: arrow(d, "down"),
    216: lambda d: turn(d, "left"), 217: lambda d: turn(d, "right"),
    219: lambda d: turn(d, "up"), 218: lambda d: turn(d, "down"),
    221: lambda d: magnifier(d, True), 222: lambda d: magnifier(d, False),
    173: house, 151: cube, 179: bulb, 183: small_frame((200, 200, 200)),
    185: small_frame((160, 160, 160)),
    131: folder, 134: wall, 252: editing(wall), 233: with_badge(cabinet, plus_badge),
    246: editing(cabinet), 167: four_arrows, 148: rotate_unit, 136: cross,
    258: lambda d: text_t(d, "T", INK, 24), 172: two_d, 171: three_d, 194: brush, 188: eye,
    210: bulb, 225: camera, 177: estimate,
}

# Flyout and start-dialog buttons: "ICON" resources with transparency.
ICONS = {
    138: lambda d: sheet(d, False), 139: folder, 132: disk, 141: printer, 234: picture,
    134: wall, 197: wand, 232: pillar, 142: door, 143: window,
    254: editing(door), 255: moving(door), 257: editing(window), 256: moving(window),
    133: with_badge(cabinet, plus_badge), 149: with_badge(fridge, plus_badge),
    166: with_badge(vase, plus_badge),
    198: editing(cabinet), 248: editing(fridge), 249: editing(vase),
    147: palette, 266: lambda d: swatches(d, [WOOD, (240, 240, 240), (90, 90, 90), BLUE]),
    146: wall, 145: tiles, 265: lambda d: swatches(d, [RED, GREEN, BLUE, YELLOW]),
    225: camera, 228: save_view, 227: load_view,
    128: app_icon, 243: film, 244: question, 245: cart,
}


def render(draw):
    image, d = canvas()
    draw(d)
    return image.resize((32, 32), Image.LANCZOS)


def on_key(image):
    # Pixels more than half covered take their colour; the rest become the colour key.
    out = Image.new("RGB", image.size, KEY)
    for y in range(image.height):
        for x in range(image.width):
            r, g, b, a = image.getpixel((x, y))
            if a >= 128:
                out.putpixel((x, y), (r, g, b) if (r, g, b) != KEY else (254, 0, 254))
    return out


def wall_panel():
    """The wall drawing tool's panel, 232 x 315, with five buttons whose labels the program
    writes itself; and each button's hover picture (220 x 50)."""
    panel = Image.new("RGB", (232, 315), (236, 240, 246))
    d = ImageDraw.Draw(panel)
    d.rectangle([0, 0, 231, 314], outline=INK, width=2)
    title = ImageFont.truetype(FONT_BOLD, 11)
    d.text((10, 4), "Walls", font=title, fill=INK)
    marks = ["m", "°", "↶", "✓", "✗"]
    glyph = ImageFont.truetype(FONT_BOLD, 22)
    hover = {}
    names = ["M", "ANGLE", "UNDO", "OK", "CANCEL"]
    for i, top in enumerate((21, 79, 137, 195, 253)):
        d.rounded_rectangle([10, top, 229, top + 49], radius=6, fill=(250, 252, 255),
                            outline=INK, width=1)
        d.ellipse([18, top + 9, 50, top + 41], fill=(196, 222, 240), outline=INK)
        d.text((34, top + 25), marks[i], font=glyph, fill=INK, anchor="mm")
        over = Image.new("RGBA", (220, 50), (0, 0, 0, 0))
        o = ImageDraw.Draw(over)
        o.rounded_rectangle([0, 0, 219, 49], radius=6, fill=(196, 222, 240, 140),
                            outline=INK + (255,), width=2)
        hover[names[i]] = over
    return panel, hover


def main():
    ART.mkdir(parents=True, exist_ok=True)
    for number, draw in BITMAPS.items():
        on_key(render(draw)).save(ART / f"bitmap_{number}.png", optimize=True)
    for number, draw in ICONS.items():
        render(draw).save(ART / f"icon_{number}.png", optimize=True)
    PLAN_IMAGES.mkdir(parents=True, exist_ok=True)
    panel, hover = wall_panel()
    panel.save(PLAN_IMAGES / "archt2.png", optimize=True)
    for name, picture_ in hover.items():
        picture_.save(PLAN_IMAGES / f"{name}_OVER.png", optimize=True)


if __name__ == "__main__":
    main()
