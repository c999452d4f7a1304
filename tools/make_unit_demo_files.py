#!/usr/bin/python3
"""Demo files the furniture units read from the Aldermoor catalog: molding profiles, the
catalog's own ("HM") material pictures and the selection marker picture. No packages needed.

Profiles: X across the run (away from the run's line), Y upwards, in metres. The plinth and
the crown stand out in front of the unit's front edges; the backsplash lies on the room's side
of the wall line (X negative); the light rail hangs under the wall unit (Y negative).
"""
import os
import shutil
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo-data")
CATALOG = os.path.join(ROOT, "lib.dll", "catalog", "Aldermoor")

PROFILES = {
    "plinth": ("A plinth 10 cm high, 1.8 cm thick.",
               [(0, 0), (0.018, 0), (0.018, 0.1), (0, 0.1)]),
    "backsplash": ("An upstand 10 cm high, 1.5 cm thick, on the room's side of the wall.",
                   [(0, 0), (0, 0.1), (-0.012, 0.1), (-0.015, 0.097), (-0.015, 0)]),
    "lightrail": ("A light rail 4 cm deep under the unit, 2 cm thick.",
                  [(0, 0), (0.02, 0), (0.02, -0.04), (0, -0.04)]),
    "crown": ("A stepped cornice 6 cm high standing out 4 cm.",
              [(0, 0), (0.02, 0), (0.02, 0.03), (0.04, 0.03), (0.04, 0.06), (0, 0.06)]),
}


def write_profiles():
    folder = os.path.join(CATALOG, "blocks", "molding")
    os.makedirs(folder, exist_ok=True)
    for name, (comment, points) in PROFILES.items():
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 "<!-- %s X across the run, Y upwards, in metres. -->" % comment,
                 '<Profile Name="%s">' % name]
        lines += ['  <P X="%g" Y="%g" Z="0"/>' % p for p in points]
        lines.append("</Profile>")
        with open(os.path.join(folder, name + ".xml"), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")


def copy_material_pictures():
    source = os.path.join(ROOT, "common.dll", "common", "material", "high")
    target = os.path.join(CATALOG, "material", "high")
    os.makedirs(target, exist_ok=True)
    for name in ("carcass_white.jpg", "carcass_oak.jpg", "carcass_grey.jpg"):
        shutil.copyfile(os.path.join(source, name), os.path.join(target, name))


def write_marker(path, size=16, colour=(255, 140, 0), border=(90, 40, 0)):
    """A 24-bit BMP: an orange square with a dark border."""
    row = (size * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(size):
        line = bytearray()
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            r, g, b = border if edge else colour
            line += bytes((b, g, r))
        pixels += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


if __name__ == "__main__":
    write_profiles()
    copy_material_pictures()
    write_marker(os.path.join(ROOT, "Vlcr.dll", "images", "selectedunit.bmp"))
