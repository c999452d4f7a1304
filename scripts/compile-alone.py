#!/usr/bin/env python3
"""compile-alone.py UNITY_BUILD ALONE_BUILD [JOBS] [COMPILER]: checks that every source a unity
batch of UNITY_BUILD compiles compiles on its own too, with the compile command ALONE_BUILD (the
same options without unity batches, configured only) gives it, by the compiler's syntax check.

A source in a batch sees whatever the sources before it included: one that forgot an include
builds in CI's batches and fails in a build without them. The sources compiled alone in the
unity build are left out: that build compiles them on their own already.
"""
import json
import os
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor


def commands(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        return json.load(f)


def check_command(entry, compiler):
    words = shlex.split(entry["command"])
    # The object is not written: the output and what compiles it are dropped.
    out = words.index("-o")
    del words[out:out + 2]
    if compiler:
        words[0] = compiler
    return words + ["-fsyntax-only"]


def main():
    unity_build, alone_build = sys.argv[1], sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count()
    compiler = sys.argv[4] if len(sys.argv) > 4 else ""
    compiled_alone = {os.path.realpath(e["file"]) for e in commands(unity_build)}
    seen = set()
    checks = []
    for entry in commands(alone_build):
        path = os.path.realpath(entry["file"])
        if path in compiled_alone or not path.endswith((".cpp", ".cc", ".cxx")):
            continue
        command = check_command(entry, compiler)
        key = (path, tuple(command))
        if key not in seen:
            seen.add(key)
            checks.append((path, entry["directory"], command))

    def run(check):
        path, folder, command = check
        start = time.time()
        result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
        return path, result, time.time() - start

    failed = 0
    total = 0.0
    with ThreadPoolExecutor(jobs) as pool:
        for path, result, seconds in pool.map(run, checks):
            total += seconds
            if result.returncode != 0:
                failed += 1
                print(f"FAILED alone: {os.path.relpath(path)}\n{result.stdout}{result.stderr}", flush=True)
    print(f"{len(checks)} batched sources checked alone, {total:.0f} s of compiler time, "
          f"{failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
