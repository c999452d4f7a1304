#!/usr/bin/env python3
"""Checks that every production target uses only targets below it in the module order.

The order is the fenced block marked "module-order" in docs/ARCHITECTURE.md: one level a line,
lowest first, "level name: target target ...". A target may link and include only targets of
lower levels. Two graphs are checked:

- links: each target's LINK_LIBRARIES, as CMake wrote them at configure time (targets.tsv);
- includes: the headers each object file was compiled with, as the compiler reported them to
  Ninja (`ninja -t deps`). Header names resolve through include folders, so only the compiler
  knows which folder a header came from. A header belongs to the target that compiles the
  source beside it (same folder, same stem), else to the target whose sources share its folder,
  else to the nearest parent folder's target.

- headers: the `#include "..."` lines of every production source and header, read as text, so a
  header that no source of its own target includes is checked too. A name resolves first beside
  the including file, else to every file of the tree whose path ends with it; an include is a
  fault only when every file it may name belongs to a target above the includer's.

A library of headers alone (INTERFACE) stands in the order like any other target: it owns the
headers it lists, and what it links is checked as its own links.

A production target missing from the order is a fault too: the map must name every target.

Test code stands beside the order, not in it: test programs, benchmarks, and the test support
of a module, a library named "<something>_test_support" that the module's CMakeLists.txt defines
for its own tests and the tests of the modules above it. Their links are checked thus:

- no production target links test code;
- test code stands at the highest level of the production targets its folder's CMakeLists.txt
  defines (outside a module's folder, at the highest of what it links). A test support links
  only production targets of its level or below, and is linked only by test code of its level
  or above: the tests of a module may use the test support of a module below it, never the
  other way.
Exit status 0 when all is in order; otherwise every offending edge is printed.
"""

import argparse
import functools
import os
import re
import subprocess
import sys
from collections import Counter, defaultdict


def read_order(map_path):
    text = open(map_path, encoding="utf-8").read()
    match = re.search(r"```module-order\n(.*?)```", text, re.S)
    if not match:
        sys.exit(f"{map_path}: no ```module-order block")
    level_of = {}
    for number, line in enumerate(match.group(1).splitlines()):
        if not line.strip():
            continue
        _, _, names = line.partition(":")
        for name in names.split():
            if name in level_of:
                sys.exit(f"{map_path}: {name} stands in the order twice")
            level_of[name] = number
    return level_of


def read_targets(tsv_path):
    """target -> (type, source dir, [links], [absolute sources], [public include folders])"""
    targets = {}
    for line in open(tsv_path, encoding="utf-8"):
        name, kind, source_dir, links, sources, public = line.rstrip("\n").split("\t")
        targets[name] = (kind, source_dir, [l for l in links.split(";") if l],
                         [s for s in sources.split(";") if s],
                         [f for f in public.split(";") if f and not f.startswith("$<")])
    return targets


def is_test_support(name):
    return name.endswith("_test_support")


def is_production(name, source_dir, source_root):
    relative = os.path.relpath(source_dir, source_root)
    first = relative.split(os.sep)[0]
    if first in ("tests", "bench", "fuzz") or "/tests" in "/" + relative:
        return False
    return not (name.endswith("_tests") or name.endswith("_bench") or is_test_support(name))


def production_targets(targets, source_root):
    return {name for name, (kind, folder, _, _, _) in targets.items()
            if kind != "UTILITY" and is_production(name, folder, source_root)}


def link_faults(targets, production, level_of):
    """Links that go up the order, and links between production and test code (see above)."""
    faults = []
    for name in sorted(production):
        for link in targets[name][2]:
            if link in production:
                if name in level_of and link in level_of and level_of[link] >= level_of[name]:
                    faults.append(f"{name} links {link}, which is not below it in the order")
            elif link in targets and targets[link][0] != "UTILITY":
                faults.append(f"{name} links {link}, which is test code")

    # A folder stands at the highest level of the production targets defined there.
    folder_level = {}
    for name in production:
        if name in level_of:
            folder = os.path.realpath(targets[name][1])
            folder_level[folder] = max(folder_level.get(folder, -1), level_of[name])

    def level(name):
        if name in production:
            return level_of.get(name)
        here = folder_level.get(os.path.realpath(targets[name][1]))
        if here is not None:
            return here
        # Test code outside a module's folder stands with the highest of what it tests.
        return max((level_of[link] for link in targets[name][2]
                    if link in production and link in level_of), default=None)

    for name in sorted(set(targets) - production):
        own = level(name)
        for link in targets[name][2]:
            if link not in targets:
                continue
            used = level(link)
            checked = is_test_support(link) or (is_test_support(name) and link in production)
            if checked and own is not None and used is not None and used > own:
                faults.append(f"{name} links {link}, which stands above it in the order")
    return faults


def header_owners(targets, production, source_root):
    """Maps a header path to the set of production targets that own it (twins such as
    `platform` and `platform_core` compile the same sources, so they own their headers alike).
    A folder without sources that a target offers as its public include folder (Orvex's
    include/) belongs to that target."""
    by_stem = defaultdict(set)
    by_header = defaultdict(set)
    by_folder = defaultdict(Counter)
    by_public_folder = defaultdict(set)
    for name in production:
        for folder in targets[name][4]:
            by_public_folder[os.path.realpath(folder)].add(name)
        for source in targets[name][3]:
            if source.endswith((".h", ".hpp")):
                by_header[os.path.realpath(source)].add(name)
            if not source.endswith((".cpp", ".c", ".cc")):
                continue
            stem = os.path.splitext(source)[0]
            by_stem[stem].add(name)
            by_folder[os.path.dirname(source)][name] += 1

    def owner(header):
        header = os.path.realpath(header)
        if not header.startswith(source_root + os.sep):
            return frozenset()
        if header in by_header:
            return frozenset(by_header[header])
        stem = os.path.splitext(header)[0]
        if stem in by_stem:
            return frozenset(by_stem[stem])
        folder = os.path.dirname(header)
        if not by_folder.get(folder) and by_public_folder.get(folder):
            return frozenset(by_public_folder[folder])
        while folder.startswith(source_root):
            counts = by_folder.get(folder)
            if counts:
                most = max(counts.values())
                return frozenset(n for n, c in counts.items() if c == most)
            if folder == source_root:
                break
            folder = os.path.dirname(folder)
        return frozenset()

    return functools.lru_cache(maxsize=None)(owner)


def read_include_edges(build_dir, production, owner):
    """(target, header owner) -> one example (object, header)"""
    output = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True,
                            capture_output=True, text=True).stdout
    edges = {}
    seen_objects = Counter()
    current = None
    object_line = re.compile(r"^(\S.*?\.o): #deps")
    for line in output.splitlines():
        match = object_line.match(line)
        if match:
            current = None
            target = re.search(r"CMakeFiles/([^/]+)\.dir/", match.group(1))
            if target and target.group(1) in production:
                current = target.group(1)
                seen_objects[current] += 1
                current_object = match.group(1)
            continue
        if current and line.startswith("    "):
            header = line.strip()
            if not os.path.isabs(header):
                header = os.path.join(build_dir, header)
            owners = owner(header)
            for used in owners:
                if current not in owners:
                    edges.setdefault((current, used), (current_object, header))
    return edges, seen_objects


INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".cc")


def production_files(source_root):
    """Every source and header of the tree outside tests, benchmarks, fuzz targets and builds."""
    skipped = {"tests", "bench", "fuzz", "docs", "scripts"}
    for folder, children, files in os.walk(source_root):
        relative = os.path.relpath(folder, source_root)
        parts = [] if relative == "." else relative.split(os.sep)
        children[:] = [c for c in children if not c.startswith(".") and c != "tests"
                       and not (not parts and (c in skipped or c.startswith("build")))]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def read_text_include_edges(files, production, owner):
    """[(file, its targets, [(candidate, its targets)])] for each quoted include that can only
    name files of other targets than the including file's."""
    by_suffix = defaultdict(list)
    for path in files:
        parts = path.split(os.sep)
        for k in range(1, len(parts)):
            by_suffix[os.sep.join(parts[-k:])].append(path)
    includes = []
    for path in files:
        users = owner(path) & production
        if not users:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for name in INCLUDE_LINE.findall(text):
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            if os.path.isfile(beside):
                candidates = [beside]
            else:
                candidates = by_suffix.get(os.path.normpath(name), [])
            owners = [owner(c) & production for c in candidates]
            if not candidates or any(not o or o & users for o in owners):
                continue
            includes.append((path, users, list(zip(candidates, owners))))
    return includes


def text_include_faults(includes, level_of, source_root):
    """An include read as text is a fault only when every file it may name is above the
    includer."""
    faults = []
    for path, users, candidates in includes:
        for user in sorted(users):
            above = [(c, used) for c, owners in candidates for used in sorted(owners)
                     if user in level_of and used in level_of
                     and level_of[used] >= level_of[user]]
            if len(above) == sum(len(o) for _, o in candidates):
                header, used = above[0]
                faults.append(f"{user} includes {used}, which is not below it in the order "
                              f"({os.path.relpath(path, source_root)} includes "
                              f"{os.path.relpath(header, source_root)})")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--map", required=True)
    parser.add_argument("--targets", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--source-root", required=True)
    args = parser.parse_args()
    source_root = os.path.realpath(args.source_root)

    level_of = read_order(args.map)
    targets = read_targets(args.targets)
    production = production_targets(targets, source_root)
    faults = []

    for name in sorted(production - set(level_of)):
        faults.append(f"{name}: a production target the module order does not name")
    for name in sorted(set(level_of) - set(targets)):
        faults.append(f"{name}: named in the module order but no such target")

    def check(user, used, how):
        if user in level_of and used in level_of and level_of[used] >= level_of[user]:
            faults.append(f"{user} {how} {used}, which is not below it in the order")

    faults += link_faults(targets, production, level_of)

    owner = header_owners(targets, production, source_root)
    edges, seen_objects = read_include_edges(args.build_dir, production, owner)
    compiled = {n for n in production if any(s.endswith((".cpp", ".c")) for s in targets[n][3])}
    for name in sorted(compiled - set(seen_objects)):
        faults.append(f"{name}: no compiler dependency record (build everything before this test)")
    for (user, used), (obj, header) in sorted(edges.items()):
        before = len(faults)
        check(user, used, "includes")
        if len(faults) > before:
            faults[-1] += f" ({os.path.basename(obj)} includes {header})"

    includes = read_text_include_edges(list(production_files(source_root)), production, owner)
    faults += text_include_faults(includes, level_of, source_root)

    for fault in faults:
        print(fault)
    print(f"{len(production)} production targets, {sum(seen_objects.values())} objects, "
          f"{len(edges)} include edges between targets, {len(includes)} includes of other "
          f"targets' headers read as text: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
