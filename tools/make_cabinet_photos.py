#!/usr/bin/python3
"""Photos of the cabinets of the Aldermoor demo catalog ("photos/cabinet/<Photo>", which the
program asks for as "Photos\\Cabinet": names are found without regard to case), shown by the
cabinet insertion dialog beside its browser, and of its mouldings ("photos/molding/<ID>.jpg")
shown by the mouldings dialogs.

Each cabinet photo is a front view drawn from the entry's name: the carcass (base, wall or tall
proportions), its doors, drawers or appliance openings, and the handles. 160 x 160 JPEG.
Needs python3-pil (Debian's /usr/bin/python3).
"""
import pathlib
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data" / "folder" / "Catalog" / "Aldermoor"
CATALOG = ROOT / "Aldermoor.xml"
CABINETS = ROOT / "photos" / "cabinet"
MOULDINGS = ROOT / "photos" / "molding"
SIZE = 160
WOOD = (222, 196, 160)
EDGE = (90, 70, 50)
DARK = (60, 60, 60)
STEEL = (170, 175, 180)
GLASS = (40, 45, 55)


def fronts(name):
    """(kind, rows) of the front: rows of (height share, pieces across, what)."""
    n = name.lower()
    if "drawer" in n or "hob" in n:
        return [(1, 1, "drawer"), (1, 1, "drawer"), (1, 1, "drawer")]
    if "oven" in n and "housing" in n:
        # The heights of its door combination: door, microwave, oven, drawer.
        return [(86, 1, "door"), (38, 1, "microwave"), (60, 1, "oven"), (30, 1, "drawer")]
    if "oven" in n:
        return [(3, 1, "oven"), (1, 1, "drawer")]
    if "fridge" in n:
        return [(3, 1, "door"), (4, 1, "door")]
    if "two doors" in n or "sink" in n or "l-shaped" in n:
        return [(1, 2, "door")]
    if "dishwasher" in n:
        return [(1, 1, "dishwasher")]
    if "filler" in n or "panel" in n:
        return [(1, 1, "plain")]
    if "hood" in n:
        return [(1, 1, "hood")]
    return [(1, 1, "door")]


def proportions(group):
    return {"kWall": (0.55, 0.45), "kTall": (0.45, 0.95), "kTop": (0.55, 0.35)}.get(group, (0.6, 0.55))


def draw_cabinet(name, group):
    image = Image.new("RGB", (SIZE, SIZE), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    width, height = proportions(group)
    narrow = "filler" in name.lower() or "panel" in name.lower()
    w = int(SIZE * (0.15 if narrow else width))
    h = int(SIZE * height)
    left, top = (SIZE - w) // 2, (SIZE - h) // 2
    draw.rectangle([left, top, left + w, top + h], fill=WOOD, outline=EDGE, width=2)
    rows = fronts(name)
    total = sum(share for share, _, _ in rows)
    y = top + 3
    for share, across, what in rows:
        row_h = int((h - 6) * share / total)
        piece_w = (w - 6) // across
        for i in range(across):
            x = left + 3 + i * piece_w
            box = [x + 1, y + 1, x + piece_w - 2, y + row_h - 2]
            if what == "oven":
                draw.rectangle(box, fill=STEEL, outline=DARK)
                draw.rectangle([box[0] + 6, box[1] + 10, box[2] - 6, box[3] - 6], fill=GLASS)
                continue
            if what == "microwave":
                draw.rectangle(box, fill=STEEL, outline=DARK)
                draw.rectangle([box[0] + 4, box[1] + 4, box[2] - 16, box[3] - 4], fill=GLASS)
                continue
            if what == "dishwasher":
                draw.rectangle(box, fill=STEEL, outline=DARK)
                draw.rectangle([box[0] + 8, box[1] + 8, box[2] - 8, box[1] + 12], fill=DARK)
                continue
            if what == "hood":
                draw.polygon([(box[0], box[3]), (box[2], box[3]), (box[2] - 10, box[1]), (box[0] + 10, box[1])],
                             fill=STEEL, outline=DARK)
                continue
            draw.rectangle(box, outline=EDGE, width=1)
            if what == "drawer":
                cx = (box[0] + box[2]) // 2
                draw.rectangle([cx - 10, box[1] + 4, cx + 10, box[1] + 6], fill=DARK)
            elif what == "door":
                hx = box[2] - 6 if across == 1 or i == 0 else box[0] + 4
                if across == 2 and i == 0:
                    hx = box[2] - 6
                draw.rectangle([hx, box[1] + 8, hx + 2, box[1] + 28], fill=DARK)
        y += row_h
    return image


def draw_moulding(kind):
    image = Image.new("RGB", (SIZE, SIZE), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    if kind == "kCrown":
        draw.polygon([(20, 110), (140, 110), (140, 50), (110, 50), (90, 70), (60, 80), (20, 90)],
                     fill=WOOD, outline=EDGE)
    elif kind == "kBaseBoard":
        draw.rectangle([15, 80, 145, 120], fill=(200, 200, 200), outline=DARK)
    elif kind in ("kBackSplash", "kCounter"):
        draw.rectangle([15, 60, 145, 100], fill=(205, 170, 120), outline=EDGE)
    elif kind == "kLightRail":
        draw.rectangle([15, 70, 145, 85], fill=WOOD, outline=EDGE)
    else:
        draw.rectangle([15, 75, 145, 90], fill=(160, 130, 90), outline=EDGE)
    return image


def main():
    CABINETS.mkdir(parents=True, exist_ok=True)
    MOULDINGS.mkdir(parents=True, exist_ok=True)
    root = ET.parse(CATALOG).getroot()
    for category in root.findall("Category"):
        if category.get("K") == "CabinetCatalog":
            for group in category.iter("I"):
                for entry in group.findall("I"):
                    photo = entry.get("Photo")
                    if photo and not entry.findall("I"):
                        draw_cabinet(entry.get("Name", ""), group.get("K")).save(CABINETS / photo, quality=90)
        if category.get("K") == "MoldingCatalog":
            for group in category.findall("I"):
                for entry in group.findall("I"):
                    draw_moulding(group.get("K")).save(MOULDINGS / (entry.get("ID") + ".jpg"), quality=90)


if __name__ == "__main__":
    main()
