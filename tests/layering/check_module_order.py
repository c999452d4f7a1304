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

A production target missing from the order is a fault too: the map must name every target.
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


def is_production(name, source_dir, source_root):
    relative = os.path.relpath(source_dir, source_root)
    first = relative.split(os.sep)[0]
    if first in ("tests", "bench", "fuzz") or "/tests" in "/" + relative:
        return False
    return not (name.endswith("_tests") or name.endswith("_bench"))


def header_owners(targets, production, source_root):
    """Maps a header path to the set of production targets that own it (twins such as
    `platform` and `platform_core` compile the same sources, so they own their headers alike).
    A folder without sources that a target offers as its public include folder (Orvex's
    include/) belongs to that target."""
    by_stem = defaultdict(set)
    by_folder = defaultdict(Counter)
    by_public_folder = defaultdict(set)
    for name in production:
        for folder in targets[name][4]:
            by_public_folder[os.path.realpath(folder)].add(name)
        for source in targets[name][3]:
            if not source.endswith((".cpp", ".c", ".cc")):
                continue
            stem = os.path.splitext(source)[0]
            by_stem[stem].add(name)
            by_folder[os.path.dirname(source)][name] += 1

    def owner(header):
        header = os.path.realpath(header)
        if not header.startswith(source_root + os.sep):
            return frozenset()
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
    production = {name for name, (kind, folder, _, _, _) in targets.items()
                  if kind != "UTILITY" and is_production(name, folder, source_root)}
    faults = []

    for name in sorted(production - set(level_of)):
        faults.append(f"{name}: a production target the module order does not name")
    for name in sorted(set(level_of) - set(targets)):
        faults.append(f"{name}: named in the module order but no such target")

    def check(user, used, how):
        if user in level_of and used in level_of and level_of[used] >= level_of[user]:
            faults.append(f"{user} {how} {used}, which is not below it in the order")

    for name in sorted(production):
        for link in targets[name][2]:
            if link in production:
                check(name, link, "links")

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

    for fault in faults:
        print(fault)
    print(f"{len(production)} production targets, {sum(seen_objects.values())} objects, "
          f"{len(edges)} include edges between targets: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
