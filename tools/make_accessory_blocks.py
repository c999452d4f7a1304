#!/usr/bin/env python3
"""Makes the DXF sources of two decoration blocks of the demo data: the fern in its pot
("fern.dxf", 350 x 350 x 600 mm) and the fruit bowl ("bowl.dxf", 300 x 300 x 120 mm), in the
frame the program places accessories in (millimetres, z up, the block at y <= 0 with its back
at y = 0). Each block has its material layers ("_P_1" the pot and "Leaves" the fronds; "Ceramic"
the bowl and "Fruit"), a plan outline on layer "2D" and its measures record.

Run from anywhere with python3 (nothing beyond Python needed); run again, it writes the same
files. The block documents (".xvl") beside them are the DXF loader's own: run scene_tests with
VLCR_UPDATE_GOLDEN=1 (DemoBlocks.SourcesMatchTheirDocumentsAndBuild) after changing a source.
"""
import math
import pathlib

BLOCKS = (pathlib.Path(__file__).resolve().parent.parent /
          "demo-data/lib.dll/catalog/accessories/blocks/ornel")


def number(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def dxf(layers, faces, outline, measures):
    """The text of a DXF file: faces are (layer, [3 or 4 points]), outline a closed polygon."""
    out = ["0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "9", "$INSUNITS",
           "70", "4", "0", "ENDSEC", "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER",
           "70", str(len(layers) + 2)]
    for handle, name in enumerate(["0", "2D"] + layers, start=16):
        out += ["0", "LAYER", "5", f"{handle:X}", "100", "AcDbSymbolTableRecord", "100",
                "AcDbLayerTableRecord", "2", name, "70", "0", "62", "7", "6", "CONTINUOUS"]
    out += ["0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"]
    for layer, points in faces:
        corners = list(points) + [points[-1]] * (4 - len(points))
        out += ["0", "3DFACE", "100", "AcDbEntity", "8", layer, "100", "AcDbFace"]
        for k, (x, y, z) in enumerate(corners):
            out += [str(10 + k), number(x), str(20 + k), number(y), str(30 + k), number(z)]
    out += ["0", "LWPOLYLINE", "100", "AcDbEntity", "8", "2D", "100", "AcDbPolyline", "90",
            str(len(outline)), "70", "1"]
    for x, y in outline:
        out += ["10", number(x), "20", number(y)]
    out += ["0", "ENDSEC", "0", "SECTION", "2", "OBJECTS", "0", "XRECORD", "100", "AcDbXrecord",
            "1", "BwMeasures", "70", "0", "140", number(measures[0]), "140", number(measures[1]),
            "140", number(measures[2]), "300", "millimeters", "0", "ENDSEC", "0", "EOF"]
    # Group codes right-aligned in three places, values as they are.
    return "".join((f"{line:>3}" if k % 2 == 0 else line) + "\r\n" for k, line in enumerate(out))


def ring(cx, cy, radius, z, count, start=0.0):
    return [(cx + radius * math.cos(start + 2 * math.pi * i / count),
             cy + radius * math.sin(start + 2 * math.pi * i / count), z) for i in range(count)]


def lathe(layer, cx, cy, profile, count):
    """A surface of revolution: profile is a list of (radius, z) from one end to the other."""
    faces = []
    rings = [ring(cx, cy, r, z, count) for r, z in profile]
    for lower, upper in zip(rings, rings[1:]):
        for i in range(count):
            j = (i + 1) % count
            quad = [lower[i], lower[j], upper[j], upper[i]]
            # A ring of radius 0 closes the surface with triangles.
            unique = [p for k, p in enumerate(quad) if p not in quad[:k]]
            if len(unique) >= 3:
                faces.append((layer, unique))
    return faces


def circle_outline(cx, cy, radius, count):
    # Starts at the back (y = cy + radius = 0) so that the block's back lies at y = 0.
    return [(cx + radius * math.cos(math.pi / 2 + 2 * math.pi * i / count),
             cy + radius * math.sin(math.pi / 2 + 2 * math.pi * i / count)) for i in range(count)]


def fern():
    """A terracotta pot with a rim and soil, and twelve arching fronds with serrated edges that
    rise from the soil, spread out to the block's edge and droop at their tips (every other
    one shorter and more upright)."""
    cx, cy = 175.0, -175.0
    sides = 12
    # The pot: foot, flared wall, rolled rim, then down to the soil inside.
    faces = lathe("_P_1", cx, cy, [(0, 0), (62, 0), (70, 10), (92, 150), (100, 155),
                                   (100, 172), (90, 172), (86, 158)], sides)
    # The soil, under the fronds.
    faces += lathe("Leaves", cx, cy, [(86, 158), (0, 158)], sides)
    fronds = 12
    segments = 7
    for f in range(fronds):
        angle = 2 * math.pi * (f + 0.5 * (f % 2)) / fronds
        reach = 172.0 if f % 2 == 0 else 125.0   # the inner fronds shorter and more upright
        rise = 280.0 if f % 2 == 0 else 420.0
        along = (math.cos(angle), math.sin(angle))
        across = (-along[1], along[0])
        spine, left, right = [], [], []
        for s in range(segments + 1):
            t = s / segments
            r = 10 + (reach - 10) * t
            # Up, then over: the tip hangs lower than the frond's highest point.
            z = 158 + rise * math.sin(math.pi * 0.8 * t) - 140 * t * t
            # Serrated: every other point along the edge stands out further.
            half = 50 * math.sin(math.pi * t) * (1.0 if s % 2 else 0.55) + (3 if 0 < s < segments else 0)
            p = (cx + along[0] * r, cy + along[1] * r, z)
            spine.append(p)
            # The blade slopes down from its midrib on both sides.
            left.append((p[0] + across[0] * half, p[1] + across[1] * half, z - 0.3 * half))
            right.append((p[0] - across[0] * half, p[1] - across[1] * half, z - 0.3 * half))
        for s in range(segments):
            faces.append(("Leaves", [spine[s], spine[s + 1], left[s + 1], left[s]]))
            faces.append(("Leaves", [spine[s], right[s], right[s + 1], spine[s + 1]]))
    return ["_P_1", "Leaves"], faces, circle_outline(cx, cy, 175, 16), (350, 350, 600)


def sphere(layer, cx, cy, cz, radius, stacks=4, slices=6):
    profile = [(radius * math.sin(math.pi * k / stacks), cz - radius * math.cos(math.pi * k / stacks))
               for k in range(stacks + 1)]
    return lathe(layer, cx, cy, profile, slices)


def bowl():
    """A round bowl on a foot, its wall thick at the rim, holding five pieces of fruit."""
    cx, cy = 150.0, -150.0
    sides = 12
    faces = lathe("Ceramic", cx, cy, [(0, 0), (55, 0), (62, 8), (100, 22), (132, 55),
                                      (150, 100), (150, 108), (141, 108), (124, 60),
                                      (92, 30), (0, 24)], sides)
    fruit = [(150, -150, 58, 38), (112, -122, 70, 34), (190, -128, 70, 34),
             (128, -190, 68, 35), (182, -184, 66, 33)]
    for x, y, z, radius in fruit:
        faces += sphere("Fruit", x, y, z, radius)
    return ["Ceramic", "Fruit"], faces, circle_outline(cx, cy, 150, 16), (300, 300, 120)


def main():
    for name, make in (("fern", fern), ("bowl", bowl)):
        layers, faces, outline, measures = make()
        (BLOCKS / f"{name}.dxf").write_bytes(dxf(layers, faces, outline, measures).encode("ascii"))


if __name__ == "__main__":
    main()
