#!/usr/bin/env python3
"""Moves the demo appliance and accessory blocks (".xvl" and their ".dxf" sources) into the
frame the program places them in: the block's −y runs into the room (the engine's +x), so
every block lies at y ≤ 0 with its back at y = 0; a sink hangs in the countertop's cut-out
with its rim 20 mm above the block's origin (the worktop's face). Run again, it changes
nothing. Run from anywhere with python3; rewrites the blocks under demo-data/lib.dll/catalog.
"""
import pathlib
import re

CATALOG = pathlib.Path(__file__).resolve().parent.parent / "demo-data/lib.dll/catalog"
FOLDERS = (CATALOG / "Aldermoor/blocks/appliance", CATALOG / "accessories/blocks/ornel")
POINT = re.compile(r'(\bP[1-4]?=")([-0-9.]+),([-0-9.]+),([-0-9.]+)(")')
RIM = 20.0


def number(value):
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def shifts(xvl_text, sink):
    ys = [float(m.group(3)) for m in POINT.finditer(xvl_text)]
    zs = [float(m.group(4)) for m in POINT.finditer(xvl_text) if 'P="' not in m.group(1)]
    dy = -max(ys)
    dz = RIM - max(zs) if sink else 0.0
    return dy, dz


def move_xvl(text, dy, dz):
    def moved(m):
        # Plan polylines ("P") lie at z 0 and stay there.
        z = float(m.group(4)) + (0 if m.group(1) == 'P="' else dz)
        return (m.group(1) + number(float(m.group(2))) + "," +
                number(float(m.group(3)) + dy) + "," + number(z) + m.group(5))
    return POINT.sub(moved, text)


def move_dxf(text, dy, dz):
    lines = text.split("\r\n")
    in_entities = False
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1]
        if code == "2" and value.strip() in ("ENTITIES", "BLOCKS"):
            in_entities = True
        if code == "0" and value.strip() == "ENDSEC":
            in_entities = False
        if not in_entities or not code.isdigit():
            continue
        if 20 <= int(code) <= 23:
            lines[i + 1] = number(float(value) + dy)
        elif 30 <= int(code) <= 33:
            lines[i + 1] = number(float(value) + dz)
    return "\r\n".join(lines)


def main():
    for xvl in sorted(x for folder in FOLDERS for x in folder.glob("*.xvl")):
        text = xvl.read_text(encoding="utf-8-sig")
        dy, dz = shifts(text, xvl.parent.name == "appliance" and xvl.stem.startswith("sk-"))
        if dy == 0 and dz == 0:
            continue
        xvl.write_text("\ufeff" + move_xvl(text, dy, dz), encoding="utf-8")
        dxf = xvl.with_suffix(".dxf")
        if dxf.exists():
            dxf.write_bytes(move_dxf(dxf.read_bytes().decode("latin-1"), dy, dz).encode("latin-1"))


if __name__ == "__main__":
    main()
