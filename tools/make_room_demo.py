#!/usr/bin/python3
"""Writes the sample room project, its door and window pictures and the molding profiles of the
demo data folder. Run from the checkout's root: /usr/bin/python3 tools/make_room_demo.py.

The projects are written plain here; the demo data build encodes it (encoded.txt: Docs/*.vlp)."""
import math
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "demo-data"
HEIGHT = 250.0
THICKNESS = 12.0

# The room's inner outline (cm, x and z), running so that the walls stand outside it. The wall
# from (520, 260) to (400, 400) is not at a right angle to its neighbours.
OUTLINE = [(0, 0), (0, 340), (160, 340), (160, 400), (400, 400), (520, 260), (520, 0)]

# (wall index, start along the wall, width, height, elevation, window, picture, name, block)
OPENINGS = [
    (0, 60, 82.5, 203, 0, False, "lib/arch/doors/blocks/ad1.jpg", "Single door", "ad1"),
    (4, 20, 82.5, 203, 0, False, "lib/arch/doors/blocks/ad2.bmp", "Double door", "ad2"),
    (6, 80, 100, 120, 100, True, "lib/arch/doors/blocks/aw1.jpg", "Casement window", "aw1"),
    (6, 300, 120, 140, 90, True, "lib/arch/doors/blocks/aw2.bmp", "Tilt and turn window", "aw2"),
]


def num(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def point(x, y, z):
    return f'<Point Value="{num(x)},{num(y)},{num(z)}" />'


def f32(v):
    """The value as the program's single-precision points hold it."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


def written_depth(face_a, face_b, outer_a):
    """A wall's thickness as the program takes it from its points when it reads the wall: how
    far the outer corner above face_a stands off the face line, from the points as written
    (single precision), rounded to a thousandth and written as the program writes it back. On a
    circle the rounded points make some walls 11.999 cm thick, not 12."""
    p0, p1, p4 = ([f32(float(num(c))) for c in p] for p in (face_a, face_b, outer_a))
    fx, fz = p1[0] - p0[0], p1[1] - p0[1]
    cx, cz = p4[0] - p0[0], p4[1] - p0[1]
    thickness = abs(fx * cz - fz * cx) / math.hypot(fx, fz)
    text = f"{math.floor(thickness * 1000.0 + 0.5) / 1000.0:.12f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def outward(a, b):
    """The unit normal of edge a->b pointing out of the room (the outline runs clockwise seen
    from above with x to the right and z down, so the outside is to the right)."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    return (-dz / length, dx / length)


def offset_corner(prev, corner, nxt, distance):
    """The corner of the outline moved outwards by distance (mitred)."""
    n1 = outward(prev, corner)
    n2 = outward(corner, nxt)
    bis = (n1[0] + n2[0], n1[1] + n2[1])
    scale = distance / (1 + n1[0] * n2[0] + n1[1] * n2[1])
    return (corner[0] + bis[0] * scale, corner[1] + bis[1] * scale)


def wall_element(i, openings):
    n = len(OUTLINE)
    a, b = OUTLINE[i], OUTLINE[(i + 1) % n]
    outer_a = offset_corner(OUTLINE[i - 1], a, b, THICKNESS)
    outer_b = offset_corner(a, b, OUTLINE[(i + 2) % n], THICKNESS)
    foot = [a, b, outer_b, outer_a]
    pts = [(x, 0, z) for x, z in foot] + [(x, HEIGHT, z) for x, z in reversed(foot)]
    lines = [f'<Wall Height="{num(HEIGHT)}cm" Depth="{written_depth(a, b, outer_a)}cm" '
             f'Material="textures/t-blue.jpg" Material_Measures="0cm x 0cm" Material_Angle="0" >']
    lines += [point(*p) for p in pts]
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    d = (dx / length, dz / length)
    no = outward(a, b)
    for group in ("D", "W"):
        for (_, start, width, height, elevation, window, picture, name, block) in openings:
            if window != (group == "W"):
                continue
            depth = THICKNESS + 0.2
            q0 = (a[0] + d[0] * start - no[0] * 0.1, a[1] + d[1] * start - no[1] * 0.1)
            q1 = (q0[0] + d[0] * width, q0[1] + d[1] * width)
            q2 = (q1[0] + no[0] * depth, q1[1] + no[1] * depth)
            q3 = (q0[0] + no[0] * depth, q0[1] + no[1] * depth)
            box = [q0, q1, q2, q3]
            opts = [(x, elevation, z) for x, z in box] + \
                [(x, elevation + height, z) for x, z in reversed(box)]
            attrs = (f'Height="{num(height)}" Width="{num(width)}" Depth="{num(depth)}" '
                     f'Material="{picture}" ' + ('IsWindow="1" ' if window else '') +
                     f'DWName="{name}" BlockName="{block}" ')
            lines.append(f"<{group} {attrs}>")
            lines += [point(*p) for p in opts]
            lines.append(f"</{group}>")
    lines.append("</Wall>")
    return lines


def room_element():
    """The room's "A" element as written by hand: floor outline, walls with their openings and
    a pillar."""
    lines = ['<A Wall_Material_Measures="0cm x 0cm" Wall_Material_Angle="0" '
             'Wall_Material="WALL-PAINT-WHITE" Floor_Material_Measures="120cm x 120cm" '
             'Floor_Material_Angle="0" FloorMaterial="textures/wpine1.jpg" >',
             '<Floor Height="1cm" Material="textures/wpine1.jpg" >']
    lines += [point(x, 0, z) for x, z in OUTLINE]
    lines.append("</Floor>")
    for i in range(len(OUTLINE)):
        lines += wall_element(i, [o for o in OPENINGS if o[0] == i])
    lines.append('<Pillar Height="250cm" Depth="30cm" Width="40cm" Position="330,0,170" '
                 'Rotation="0,30,0" Material="textures/wall.bmp" '
                 'Material_Measures="0cm x 0cm" Material_Angle="0" >')
    lines += [point(0, 0, 0), point(0, 0, 40), point(30, 0, 40), point(30, 0, 0)]
    lines.append("</Pillar>")
    lines.append("</A>")
    return lines


def written_room_element():
    """The same room as the program writes it (pinned by the room's tests in
    scene/tests/fixtures/arch/room.written.xml), so that opening the sample and saving it gives
    the same tree."""
    text = (ROOT.parent / "scene/tests/fixtures/arch/room.written.xml").read_text(encoding="utf-8")
    lines = text.splitlines()
    first = next(i for i, line in enumerate(lines) if line.startswith("<A "))
    last = lines.index("</A>")
    return lines[first:last + 1]


# The project's own views, lights, hidden layers and 2D colours, in the program's written form.
PROJECT_SETTINGS = [
    '<View Name="Door" Name_ENU="Door" Name_ESP="Puerta" >',
    '<C P="60,165,-150" T="260,110,200" N="0,1,0" FOV="0.785398163397" />',
    '</View>',
    '<View Name="Window corner" Name_ENU="Window corner" Name_ESP="Rincón de la ventana" >',
    '<C P="450,170,380" T="150,90,60" N="0,1,0" FOV="0.9" />',
    '</View>',
    '<L bUse="1" Name="Ceiling" Name_ESP="Techo" AmbientColor="0.3,0.3,0.3" DiffuseColor="0.85,0.85,0.8" '
    'SpecularColor="0,0,0" PosX="260cm" PosY="200cm" Elevation="240cm" Intensity="0.8" '
    'Attenuation="1,0,0" Shadows="0" />',
    '<L bUse="1" Name="Window" Name_ESP="Ventana" AmbientColor="0.1,0.1,0.1" DiffuseColor="0.5,0.5,0.55" '
    'SpecularColor="0,0,0" PosX="600cm" PosY="150cm" Elevation="200cm" Intensity="0.5" '
    'Attenuation="1,0,0" Shadows="0" />',
    '<O ID="IDS_DIMS" />',
    '<C ID="ID_BASE" Name="Base units" Name_ENU="Base units" Name_ESP="Muebles bajos" Color="0,240,160,110" />',
    '<C ID="ID_WALL" Name="Wall units" Name_ENU="Wall units" Name_ESP="Muebles altos" Color="0,250,190,150" />',
    '<C ID="ID_HOOD" Name="Hoods" Name_ENU="Hoods" Name_ESP="Campanas" Color="0,190,190,190" />',
    '<C ID="ID_SINK" Name="Sinks" Name_ENU="Sinks" Name_ESP="Fregaderos" Color="0,150,200,235" />',
    '<C ID="ID_RANGE" Name="Ranges" Name_ENU="Ranges" Name_ESP="Encimeras de cocción" Color="0,90,90,90" />',
    '<C ID="ID_FRIDGE" Name="Fridges" Name_ENU="Fridges" Name_ESP="Frigoríficos" Color="0,225,235,245" />',
]


def write_project(name, lines):
    path = ROOT / "folder/Docs" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-8"))


def project():
    write_project("Sample room.vlp",
                  ['<?xml version="1.0" encoding="utf-8" ?>',
                   "<!-- The sample room: seven walls (one at an angle), two doors, two windows, "
                   "a pillar and a pine floor; two saved views, two lights. -->",
                   "<Root >"] + written_room_element() + PROJECT_SETTINGS + ["</Root>"])


def large_project(walls=200, radius=1500.0):
    """A room of many walls on a regular polygon, for measuring how long opening takes."""
    global OUTLINE
    saved = OUTLINE
    # Clockwise seen from above (x right, z down), as the sample's outline runs.
    OUTLINE = [(radius + radius * math.cos(-2 * math.pi * i / walls),
                radius + radius * math.sin(-2 * math.pi * i / walls)) for i in range(walls)]
    # In the program's written form, so that opening the project and saving it gives the same
    # tree: the floor's material repeated on the room, the floor outline in the order the
    # program keeps it (from the first point the other way round) and each wall's thickness as
    # its points give it (written_depth).
    lines = ['<A Wall_Material_Measures="0cm x 0cm" Wall_Material_Angle="0" '
             'Floor_Material_Measures="120cm x 120cm" Floor_Material_Angle="0" '
             'FloorMaterial="textures/wpine1.jpg" >',
             '<Floor Height="1cm" Material="textures/wpine1.jpg" >']
    lines += [point(x, 0, z) for x, z in OUTLINE[:1] + OUTLINE[:0:-1]]
    lines.append("</Floor>")
    for i in range(walls):
        lines += wall_element(i, [])
    lines.append("</A>")
    OUTLINE = saved
    write_project(f"{walls} walls.vlp",
                  ['<?xml version="1.0" encoding="utf-8" ?>',
                   f"<!-- A room of {walls} walls on a circle of {radius / 100:g} m radius. -->",
                   "<Root >"] + lines + ["</Root>"])


def bmp(path, width, height, pixel):
    """A 24-bit BMP of pixel(x, y) -> (r, g, b), y from the top."""
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(header + info + data)


def double_door(x, y, w=128, h=128):
    frame = x < 4 or x >= w - 4 or y < 4 or x in (w // 2 - 1, w // 2)
    panel = (12 <= x % (w // 2) < w // 2 - 12) and (14 <= y < h // 2 - 6 or h // 2 + 6 <= y < h - 12)
    if frame:
        return (90, 60, 35)
    return (176, 128, 80) if panel else (150, 100, 60)


def tilt_window(x, y, w=64, h=64):
    if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
        return (240, 240, 240)
    return (160, 205, 235) if (x + y) % 23 else (200, 225, 245)


PROFILES = {
    # name: (comment, points (X, Y) in metres, closed by repeating the first)
    "baseboard.xml": ("A plain baseboard 10 cm high, 1.5 cm thick.",
                      [(0, 0), (0.015, 0), (0.015, 0.09), (0.008, 0.1), (0, 0.1), (0, 0)]),
    "crown.xml": ("A stepped crown 8 cm high.",
                  [(0, 0), (0.02, 0), (0.02, 0.03), (0.04, 0.03), (0.04, 0.06), (0.06, 0.08),
                   (0, 0.08)]),
    "lightrail.xml": ("A light rail 4 cm high, 2 cm deep.",
                      [(0, 0), (0.02, 0), (0.02, 0.04), (0, 0.04)]),
}


def profiles():
    folder = ROOT / "lib.dll/catalog/Universal/blocks/molding"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (comment, points) in PROFILES.items():
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', f"<!-- {comment} X across the run, "
                 "Y upwards, in metres. -->", '<Profile Name="%s">' % name[:-4]]
        lines += [f'  <P X="{x}" Y="{y}" Z="0"/>' for x, y in points]
        lines.append("</Profile>")
        (folder / name).write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    project()
    large_project()
    blocks = ROOT / "lib.dll/lib/arch/doors/blocks"
    bmp(blocks / "ad2.bmp", 128, 128, double_door)
    bmp(blocks / "aw2.bmp", 64, 64, tilt_window)
    profiles()


if __name__ == "__main__":
    main()
