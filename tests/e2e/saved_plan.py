# The end-to-end scripts' reading of a project decoded by `vlcr-data decode`.
import sys
import xml.etree.ElementTree as ET


def load(path):
    """The decoded project's root element.

    The project's own attribute names "2DColorID" and "2DColorOffset" start with a digit, which
    XML proper does not allow: they are renamed for this reader."""
    text = open(path, encoding="utf-8").read().replace(" 2DColor", " Plan2DColor")
    return ET.fromstring(text)


def vec(element, name):
    """A point or rotation attribute ("x,y,z") as three floats."""
    return tuple(float(v) for v in element.get(name).split(","))


def reference(unit):
    """A "U" element's catalog reference, empty without its table."""
    tab = unit.find("Tab")
    return tab.get("Reference") if tab is not None else ""


def describe(units):
    """One line naming each unit with its place and turn, for the test's log."""
    return f"{len(units)} units: " + ", ".join(
        f"{reference(u)} at {vec(u, 'P')} turned {vec(u, 'R')[1]}" for u in units)


def read_units():
    """The project named by the script's argument and its "U" elements, listed in the log."""
    root = load(sys.argv[1])
    units = root.findall("U")
    print(describe(units))
    return root, units


def report(problems):
    """Prints each problem found and ends the check: passed when there is none."""
    for p in problems:
        print("problem:", p)
    sys.exit(1 if problems else 0)
