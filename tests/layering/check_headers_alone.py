#!/usr/bin/env python3
"""Checks that every header of every production module compiles on its own.

A header that leans on what its includer included before it builds today and breaks the day an
includer changes its order or drops that include. Each header is compiled alone, as the only
include of a source of its own, with the compile command of the target that owns it (the same
include folders, definitions and options as that target's sources), by the compiler's syntax
check: no object is written.

Ownership is the module-order test's (check_module_order.py): the target that compiles the
source beside the header, else the target whose sources share its folder. A header of a library
of headers alone (INTERFACE) is compiled with the command of a target that links it. Through the
compiler cache when the build uses one: a header unchanged since the last check, with all it
includes, is not read again. Exit status 0 when all compile; otherwise each failure's errors.
"""

import argparse
import json
import os
import shlex
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

import check_module_order as order


def commands_by_target(build_dir):
    """target -> (folder, compile command words) of one of its C++ sources."""
    found = {}
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        for entry in json.load(f):
            words = shlex.split(entry["command"])
            if "-o" not in words or not entry["file"].endswith(".cpp"):
                continue
            output = words[words.index("-o") + 1]
            marker = output.find(".dir/")
            if marker < 0:
                continue
            target = os.path.basename(output[:marker])
            found.setdefault(target, (entry["directory"], words))
    return found


def check_command(words, source):
    """The target's command with its source, object and dependency file taken out: a syntax
    check of `source`."""
    kept = []
    skip = 0
    for word in words:
        if skip:
            skip -= 1
            continue
        if word in ("-o", "-MF", "-MT", "-MQ", "-c"):
            skip = 0 if word == "-c" else 1
            continue
        if word in ("-MD", "-MMD") or word.endswith((".cpp", ".cc", ".c")):
            continue
        kept.append(word)
    return kept + ["-fsyntax-only", source]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--targets", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    args = parser.parse_args()
    source_root = os.path.realpath(args.source_root)
    build_dir = os.path.realpath(args.build_dir)

    targets = order.read_targets(args.targets)
    production = {name for name, (kind, folder, _, _, _) in targets.items()
                  if kind != "UTILITY" and order.is_production(name, folder, source_root)}
    owner = order.header_owners(targets, production, source_root)
    commands = commands_by_target(build_dir)
    # A library of headers alone compiles nothing: its users' commands stand in for its own.
    for name in sorted(production):
        for link in targets[name][2]:
            if link in production and link not in commands and name in commands:
                commands[link] = commands[name]

    checks = []
    missing = []
    folder = os.path.join(build_dir, "header-check")
    for header in sorted(order.production_files(source_root)):
        if not header.endswith(".h"):
            continue
        owners = sorted(o for o in owner(header) & production if o in commands)
        if not owners:
            if owner(header) & production:
                missing.append(header)
            continue
        relative = os.path.relpath(header, source_root)
        source = os.path.join(folder, relative + ".cpp")
        os.makedirs(os.path.dirname(source), exist_ok=True)
        # Included by a path relative to the source, so a clone in another folder compiles
        # the same text and finds it in the compiler cache.
        text = f'#include "{os.path.relpath(header, os.path.dirname(source))}"\n'
        if os.path.isfile(source):
            with open(source, encoding="utf-8") as f:
                if f.read() == text:
                    text = None
        if text is not None:
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
        directory, words = commands[owners[0]]
        checks.append((relative, owners[0], directory, check_command(words, source)))

    ccache = shutil.which("ccache")
    launcher = [ccache] if ccache and os.environ.get("CCACHE_DIR") else []

    def run(check):
        relative, target, directory, command = check
        start = time.time()
        result = subprocess.run(launcher + command, cwd=directory, capture_output=True,
                                text=True)
        return relative, target, result, time.time() - start

    failed = []
    started = time.time()
    total = 0.0
    with ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for relative, target, result, seconds in pool.map(run, checks):
            total += seconds
            if result.returncode != 0:
                failed.append(relative)
                print(f"{relative} ({target}) does not compile on its own:\n"
                      f"{result.stdout}{result.stderr}", flush=True)
    for header in missing:
        print(f"{os.path.relpath(header, source_root)}: its target has no compile command")
    print(f"{len(checks)} headers compiled on their own in {time.time() - started:.1f} s "
          f"({total:.1f} s of compiler time, {args.jobs} at a time): {len(failed)} failed")
    return 1 if failed or missing else 0


if __name__ == "__main__":
    sys.exit(main())
