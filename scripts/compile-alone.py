#!/usr/bin/env python3
"""compile-alone.py UNITY_BUILD ALONE_BUILD [JOBS [SOURCE...]]: checks that every source that a
unity batch of UNITY_BUILD compiles also compiles on its own, with the compile command that
ALONE_BUILD (the same options without unity batches, configured only) gives it, by the
compiler's syntax check.

A source in a batch sees whatever the sources before it declared and included: one that forgot
an include builds in CI's batches and fails in a build without them. Only the sources that stand
after another in a batch (UNITY_BUILD/unity/<target>/batch_<n>.cpp) are checked: the first of a
batch, like a source the unity build keeps apart, is compiled on its own there already.

The check is clang's: it reads a source in about two thirds of GCC's time, with the same
standard library and headers. Through the compiler cache (CCACHE_DIR) when there is one: a
source unchanged since the last check, with all it includes, is not read again. Each check
writes the compiler's list of the files it read (to a folder of its own, removed at the end), so
that the cache's "depend" mode (scripts/build-options.sh) finds it without running the
preprocessor first.
SOURCE... limits the check to those sources (a quick look before a push).
"""
import glob
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed


def commands(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        return json.load(f)


def sources_after_another(folder):
    """The sources that some batch includes after another source (real paths)."""
    found = set()
    for batch in glob.glob(os.path.join(folder, "*", "batch_*.cpp")):
        with open(batch) as f:
            included = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
        for name in included[1:]:
            found.add(os.path.realpath(os.path.join(os.path.dirname(batch), name)))
    return found


def check_command(entry, launcher, depfile=None):
    words = shlex.split(entry["command"])
    # The object is not written.
    out = words.index("-o")
    del words[out:out + 2]
    # GCC's warning options that clang does not know are passed over.
    command = launcher + ["clang++"] + words[1:] + ["-fsyntax-only", "-Wno-unknown-warning-option"]
    # The compiler's list of the files it read, for the cache's "depend" mode (it looks a compile
    # up by that list instead of running the preprocessor first).
    if depfile:
        command += ["-MD", "-MF", depfile]
    return command


def main():
    unity_build, alone_build = sys.argv[1], sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count()
    ccache = shutil.which("ccache")
    launcher = [ccache] if ccache and os.environ.get("CCACHE_DIR") else []
    after_another = sources_after_another(os.path.join(unity_build, "unity"))
    if len(sys.argv) > 4:
        after_another &= {os.path.realpath(source) for source in sys.argv[4:]}
    seen = set()
    checks = []
    depfiles = tempfile.TemporaryDirectory(prefix="compile-alone-")
    for entry in commands(alone_build):
        path = os.path.realpath(entry["file"])
        if path not in after_another:
            continue
        command = check_command(entry, launcher)
        key = (path, tuple(command))
        if key not in seen:
            seen.add(key)
            if launcher:
                command = check_command(entry, launcher,
                                        os.path.join(depfiles.name, f"{len(checks)}.d"))
            checks.append((path, entry["directory"], command))

    def run(check):
        path, folder, command = check
        start = time.time()
        result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
        return path, result, time.time() - start

    failed = []
    total = 0.0
    with ThreadPoolExecutor(jobs) as pool:
        for done in as_completed([pool.submit(run, check) for check in checks]):
            path, result, seconds = done.result()
            total += seconds
            if result.returncode != 0:
                failed.append(os.path.relpath(path))
                print(f"{failed[-1]} does not compile on its own:\n{result.stdout}{result.stderr}",
                      flush=True)
    print(f"{len(checks)} sources of unity batches compiled on their own "
          f"({total:.0f} s of compiler time): {len(failed)} failed")
    for path in failed:
        print(f"  {path}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
