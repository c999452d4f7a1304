#!/usr/bin/env python3
"""Checks that every header of every production module compiles on its own.

A header that leans on what its includer included before it builds today and breaks the day an
includer changes its order or drops that include. Each header is compiled alone, as the only
include of a source of its own, with the compile command of the target that owns it (the same
include folders, definitions and options as that target's sources), by the compiler's syntax
check: no object is written.

A header that a source of its own target includes first, before anything else, is compiled alone
already wherever that source is: the header check would only repeat it. Such a source is compiled
on its own by the build (a source outside the unity batches, or the first of a batch), or, when
it stands after another in a batch, by scripts/compile-alone.py, which CI runs on every build of
batches. Those headers are named as covered by their source and not compiled again; this cuts the
check from some four hundred compiles to a few dozen.

Ownership is the module-order test's (check_module_order.py): the target that compiles the
source beside the header, else the target whose sources share its folder. A header of a library
of headers alone (INTERFACE) is compiled with the command of a target that links it. Through the
compiler cache when the build uses one: a header unchanged since the last check, with all it
includes, is not read again. Exit status 0 when all compile; otherwise each failure's errors.
"""

import argparse
import glob
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

import check_module_order as order


def compile_entries(build_dir):
    """[(target, folder, compile command words, source path)] of the build's C++ sources."""
    found = []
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
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            found.append((target, entry["directory"], words, source))
    return found


def commands_by_target(entries):
    """target -> (folder, compile command words) of one of its C++ sources."""
    found = {}
    for target, directory, words, _ in entries:
        found.setdefault(target, (directory, words))
    return found


def sources_compiled_alone(entries):
    """[(target, folder, command words, source)] of every source compiled as a translation unit
    of its own: by the build, or by scripts/compile-alone.py for the sources that a unity batch
    (<build>/unity/<target>/batch_<n>.cpp) includes after another."""
    alone = []
    for target, directory, words, source in entries:
        if os.path.basename(os.path.dirname(os.path.dirname(source))) != "unity":
            alone.append((target, directory, words, source))
            continue
        with open(source, encoding="utf-8") as f:
            for name in re.findall(r'^#include "([^"]+)"', f.read(), re.M):
                path = os.path.realpath(os.path.join(os.path.dirname(source), name))
                alone.append((target, directory, words, path))
    return alone


def first_include(source):
    """The name of the include that opens `source` (only comments and blank lines before it),
    else None."""
    with open(source, encoding="utf-8", errors="replace") as f:
        for line in f:
            text = line.strip()
            if not text or text.startswith("//"):
                continue
            match = re.match(r'#\s*include\s*[<"]([^">]+)[">]', text)
            return match.group(1) if match else None
    return None


def include_folders(directory, words):
    folders = []
    for index, word in enumerate(words):
        if word in ("-I", "-isystem", "-iquote") and index + 1 < len(words):
            folders.append(words[index + 1])
        elif word.startswith("-I") and len(word) > 2:
            folders.append(word[2:])
    return [os.path.join(directory, folder) for folder in folders]


def headers_opening_a_source(entries):
    """header path -> targets that compile on its own a source that includes it first."""
    opened = {}
    for target, directory, words, source in sources_compiled_alone(entries):
        name = first_include(source) if os.path.isfile(source) else None
        if name is None:
            continue
        # Resolved as the compiler does: beside the source first, then the include folders.
        for folder in [os.path.dirname(source)] + include_folders(directory, words):
            path = os.path.realpath(os.path.join(folder, name))
            if os.path.isfile(path):
                opened.setdefault(path, set()).add(target)
                break
    return opened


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
    entries = compile_entries(build_dir)
    commands = commands_by_target(entries)
    opened = headers_opening_a_source(entries)
    # A library of headers alone compiles nothing: its users' commands stand in for its own.
    for name in sorted(production):
        for link in targets[name][2]:
            if link in production and link not in commands and name in commands:
                commands[link] = commands[name]

    checks = []
    missing = []
    covered = 0
    folder = os.path.join(build_dir, "header-check")
    for header in sorted(order.production_files(source_root)):
        if not header.endswith(".h"):
            continue
        owners = sorted(o for o in owner(header) & production if o in commands)
        if not owners:
            if owner(header) & production:
                missing.append(header)
            continue
        # Compiled first by a source of its own target, where that source is compiled alone.
        if opened.get(os.path.realpath(header), set()) & set(owners):
            covered += 1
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
          f"({total:.1f} s of compiler time, {args.jobs} at a time): {len(failed)} failed; "
          f"{covered} more compiled first by a source of their own")
    return 1 if failed or missing else 0


if __name__ == "__main__":
    sys.exit(main())
