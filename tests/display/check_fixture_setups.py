#!/usr/bin/env python3
"""Checks that every test fixture's set-up that calls its base's set-up stops when that one
failed: the next statement is `if (HasFatalFailure()) return;` (or there is none). A base that
could not get a display, a folder or a device stops with a fatal check, and a derived set-up
that went on would use the window or device that was never made, and crash the program.
"""

import os
import re
import sys

SETUP = re.compile(r"void\s+(?:(\w+)::)?SetUp\(\)\s*(override)?\s*(?=\{)")
BASE_CALL = re.compile(r"(\w+)::SetUp\(\)\s*;")
STOPS = re.compile(r"if\s*\(\s*(?:::testing::Test::)?HasFatalFailure\(\)\s*\)\s*\{?\s*return\s*;")


def body(text, start):
    """The text between the brace at or after start and its matching brace."""
    first = text.index("{", start)
    depth = 0
    for i in range(first, len(text)):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        if depth == 0:
            return text[first + 1 : i]
    return text[first + 1 :]


def faults_in(path, text):
    faults = []
    for setup in SETUP.finditer(text):
        if not setup.group(1) and not setup.group(2):
            continue  # a function of that name that overrides nothing
        code = body(text, setup.end())
        for call in BASE_CALL.finditer(code):
            after = code[call.end() :].strip()
            if after and not STOPS.match(after):
                line = text.count("\n", 0, setup.start()) + 1
                faults.append(f"{path}:{line}: goes on after {call.group(1)}::SetUp() failed")
    return faults


def main():
    root = sys.argv[1]
    faults = []
    for folder, folders, files in os.walk(root):
        folders[:] = [f for f in folders if not f.startswith((".", "build"))]
        if "tests" not in folder.split(os.sep):
            continue
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    faults += faults_in(os.path.relpath(path, root), source.read())
    for fault in faults:
        print(fault)
    print(f"{len(faults)} derived set-ups go on after their base's failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
