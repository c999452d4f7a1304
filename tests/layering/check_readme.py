#!/usr/bin/env python3
"""Checks that README.md keeps its word: every picture it shows is one the gallery tests write
(copied by tools/copy-doc-pictures.sh) and stands in docs/pictures; every script, program and
build target its commands name exists.
"""

import argparse
import os
import re
import sys


def gallery_names(source_root):
    """Picture names the gallery tests write: "Vellicor_X" texts in the tests' sources."""
    names = set()
    for folder, _, files in os.walk(source_root):
        # Judged by the path below the checkout: the checkout's own folder may be named
        # anything, "buildcost" too.
        parts = os.path.relpath(folder, source_root).split(os.sep)
        if parts[0].startswith("build") or parts[0] == ".git" or "tests" not in parts:
            continue
        for name in files:
            if name.endswith((".cpp", ".h")):
                text = open(os.path.join(folder, name), encoding="utf-8", errors="replace").read()
                names.update(re.findall(r'"((?:Vellicor|Orvex|Pathlume|VlcrSetup)_[A-Za-z0-9_]+)', text))
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--readme", required=True)
    parser.add_argument("--targets", required=True)
    parser.add_argument("--source-root", required=True)
    args = parser.parse_args()
    root = args.source_root
    text = open(args.readme, encoding="utf-8").read()
    targets = {line.split("\t", 1)[0] for line in open(args.targets, encoding="utf-8")}
    written = gallery_names(root)
    faults = []

    pictures = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", text)
    if not pictures:
        faults.append("the README shows no picture")
    for picture in pictures:
        stem = os.path.splitext(os.path.basename(picture))[0]
        if not os.path.isfile(os.path.join(root, picture)):
            faults.append(f"{picture}: no such file")
        if not any(stem == name or stem.startswith(name) for name in written):
            faults.append(f"{picture}: not a picture the gallery writes")

    code = "\n".join(re.findall(r"```[a-z]*\n(.*?)```", text, re.S) + re.findall(r"`([^`\n]+)`", text))
    for script in set(re.findall(r"\b((?:scripts|tools)/[\w.-]+\.(?:sh|py))\b", code)):
        path = os.path.join(root, script)
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            faults.append(f"{script}: no such program")
    for program in set(re.findall(r"\bbuild/bin/([\w.-]+)", code)):
        if program not in targets:
            faults.append(f"build/bin/{program}: no such program is built")
    for target in set(re.findall(r"--target\s+([\w.-]+)", code)):
        if target not in targets:
            faults.append(f"--target {target}: no such build target")

    for fault in faults:
        print(fault)
    print(f"{len(pictures)} pictures, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
