#!/usr/bin/env python3
"""The platform layer keeps GTK, GDK, cairo and X to itself: no header of platform/ includes
theirs (a module would see the toolkit), and every source of platform/ that includes X's headers
(directly or through gdk/gdkx.h) stands outside the unity batches (cmake/UnitySources.cmake):
they define macros (None, Status, Bool, WhenMapped...) that break the sources after them in a
batch."""
import argparse
import pathlib
import re
import sys

TOOLKIT = re.compile(r'^\s*#\s*include\s*<(gtk/|gdk/|glib|cairo|pango/|X11/)', re.M)
X_HEADERS = re.compile(r'^\s*#\s*include\s*<(X11/|gdk/gdkx\.h)', re.M)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--source-root', required=True)
    root = pathlib.Path(parser.parse_args().source_root)
    unity = (root / 'cmake' / 'UnitySources.cmake').read_text()
    kept_alone = set(re.findall(r'platform/[\w/]+\.cpp', unity))
    problems = []
    for path in sorted((root / 'platform').rglob('*')):
        if path.suffix not in ('.h', '.cpp') or 'tests' in path.relative_to(root).parts:
            continue
        text = path.read_text(errors='replace')
        name = path.relative_to(root).as_posix()
        if path.suffix == '.h' and TOOLKIT.search(text):
            problems.append(f'{name}: a header of the layer includes a toolkit header')
        elif path.suffix == '.cpp' and X_HEADERS.search(text) and name not in kept_alone:
            problems.append(f'{name}: includes X\'s headers but is not kept out of the unity '
                            'batches (cmake/UnitySources.cmake)')
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
