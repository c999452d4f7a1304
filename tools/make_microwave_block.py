#!/usr/bin/env python3
"""Makes the demo microwave's block mw-60.dxf from the built-in oven's: the same body, door and
window, 380 mm high instead of 600. Run from the checkout's root; needs nothing beyond Python.
Run again, it writes the same file. Its document mw-60.xvl is the DXF loader's own: run
scene_tests with VLCR_UPDATE_GOLDEN=1 (DemoBlocks.SourcesMatchTheirDocumentsAndBuild)."""
import pathlib

BLOCKS = pathlib.Path(__file__).resolve().parent.parent / "demo-data/lib.dll/catalog/Aldermoor/blocks/appliance"
SCALE = 380 / 600


def z(value):
    scaled = float(value) * SCALE
    return str(int(round(scaled))) if abs(scaled - round(scaled)) < 1e-9 else f"{scaled:.3f}".rstrip("0")


def dxf(text):
    lines = text.split("\n")
    measures = 0
    for i in range(len(lines) - 1):
        code = lines[i].strip()
        # Heights: the faces' corner z (30 to 33) and the third of the block's measures (140).
        if code == "140":
            measures += 1
        if code in ("30", "31", "32", "33") or (code == "140" and measures == 3):
            ending = "\r" if lines[i + 1].endswith("\r") else ""
            lines[i + 1] = z(lines[i + 1].strip()) + ending
    return "\n".join(lines)


def main():
    source = (BLOCKS / "ov-60.dxf").read_bytes().decode("utf-8")
    (BLOCKS / "mw-60.dxf").write_bytes(dxf(source).encode("utf-8"))


if __name__ == "__main__":
    main()
