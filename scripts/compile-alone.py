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
source unchanged since the last check, with all it includes, is not read again.
SOURCE... limits the check to those sources (a quick look before a push).

Most of a check's time goes on the test framework's and the standard library's headers, so a
source reads a set of them precompiled (PRECOMPILED) when, and only when, the source or one of
our headers it includes (followed through our own include lines, without the compiler) names
every header of that set itself: a declaration the precompiled headers bring is then one the
source reaches on its own as well, and a forgotten include, of ours or of others', still fails.
What this cannot see: a header of ours that uses a name of such a set before the include line
that brings it (the precompiled headers come first); a header that compiles alone has none.
A source that fails with its precompiled headers is checked again without them, and only that
failure counts.
"""
import glob
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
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


# Headers of others read precompiled, largest set first; a source takes the first set whose every
# header its own include lines name.
PRECOMPILED = [
    ("gmock/gmock.h", "gtest/gtest.h"),
    ("gtest/gtest.h",),
    ("algorithm", "functional", "memory", "string", "vector"),
    ("memory", "string", "vector"),
    ("string", "vector"),
]


def check_command(entry):
    """The compile command of a source as clang's syntax check (its words after the
    compiler), and its code-generation flags: those a precompiled header must share."""
    words = shlex.split(entry["command"])
    if os.path.basename(words[0]) == "ccache":
        words = words[1:]
    # The object is not written.
    out = words.index("-o")
    del words[out:out + 2]
    words = words[1:]
    flags = []
    skip_next = False
    for word in words:
        if skip_next:
            skip_next = False
        elif word in ("-c", "-MT", "-MF", "-I", "-isystem"):
            skip_next = True
        elif not word.startswith(("-I", "-W", "-MD")) and os.path.basename(word) != \
                os.path.basename(entry["file"]):
            flags.append(word)
    # GCC's warning options that clang does not know are passed over.
    return words + ["-fsyntax-only", "-Wno-unknown-warning-option"], tuple(flags)


def include_folders(words, folder):
    """The folders of our headers: those a compile command names with -I (others' headers
    come through -isystem and the compiler's own folders)."""
    found = []
    for index, word in enumerate(words):
        if word == "-I" and index + 1 < len(words):
            found.append(words[index + 1])
        elif word.startswith("-I") and len(word) > 2:
            found.append(word[2:])
    return [os.path.join(folder, path) for path in found]


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


class NamedIncludes:
    """The headers of others that a source and our headers it includes name in their include
    lines; our headers are those found beside the includer or in an -I folder."""

    def __init__(self):
        self.lines = {}

    def includes_of(self, path):
        if path not in self.lines:
            try:
                with open(path, errors="replace") as f:
                    self.lines[path] = INCLUDE.findall(f.read())
            except OSError:
                self.lines[path] = []
        return self.lines[path]

    def named(self, source, folders):
        names, seen, todo = set(), set(), [os.path.realpath(source)]
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            for kind, name in self.includes_of(path):
                places = ([os.path.dirname(path)] if kind == '"' else []) + folders
                for place in places:
                    candidate = os.path.realpath(os.path.join(place, name))
                    if os.path.isfile(candidate):
                        todo.append(candidate)
                        break
                else:
                    names.add(name)
        return names


def make_precompiled(headers, flags, folder):
    """The precompiled header of HEADERS made with FLAGS in FOLDER; None if it cannot be made
    (its sources are then checked without it)."""
    key = hashlib.sha1(repr((headers, flags)).encode()).hexdigest()[:16]
    header = os.path.join(folder, key + ".h")
    with open(header, "w") as f:
        f.write("".join(f"#include <{name}>\n" for name in headers))
    output = os.path.join(folder, key + ".pch")
    result = subprocess.run(["clang++", *flags, "-x", "c++-header", header, "-o", output],
                            capture_output=True, text=True)
    return output if result.returncode == 0 else None


def main():
    unity_build, alone_build = sys.argv[1], sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count()
    ccache = shutil.which("ccache")
    launcher = [ccache] if ccache and os.environ.get("CCACHE_DIR") else []
    after_another = sources_after_another(os.path.join(unity_build, "unity"))
    if len(sys.argv) > 4:
        after_another &= {os.path.realpath(source) for source in sys.argv[4:]}
    named = NamedIncludes()
    seen = set()
    checks = []
    for entry in commands(alone_build):
        path = os.path.realpath(entry["file"])
        if path not in after_another:
            continue
        words, flags = check_command(entry)
        key = (path, tuple(words))
        if key not in seen:
            seen.add(key)
            names = named.named(path, include_folders(words, entry["directory"]))
            headers = next((set_ for set_ in PRECOMPILED if names.issuperset(set_)), None)
            checks.append((path, entry["directory"], words, headers, flags))
    pch_folder = os.path.join(alone_build, "compile-alone-pch")
    os.makedirs(pch_folder, exist_ok=True)
    with ThreadPoolExecutor(jobs) as pool:
        wanted = {(headers, flags) for _, _, _, headers, flags in checks if headers}
        made = dict(zip(wanted, pool.map(lambda key: make_precompiled(*key, pch_folder), wanted)))
    compiler = launcher + ["clang++"]

    def run(check):
        path, folder, words, headers, flags = check
        start = time.time()
        pch = made.get((headers, flags))
        result = None
        if pch:
            result = subprocess.run(compiler + words + ["-include-pch", pch], cwd=folder,
                                    capture_output=True, text=True)
        if result is None or result.returncode != 0:
            result = subprocess.run(compiler + words, cwd=folder, capture_output=True, text=True)
        return path, result, time.time() - start

    failed = []
    total = 0.0
    with_pch = sum(1 for check in checks if made.get(check[3:5]))
    with ThreadPoolExecutor(jobs) as pool:
        for done in as_completed([pool.submit(run, check) for check in checks]):
            path, result, seconds = done.result()
            total += seconds
            if result.returncode != 0:
                failed.append(os.path.relpath(path))
                print(f"{failed[-1]} does not compile on its own:\n{result.stdout}{result.stderr}",
                      flush=True)
    print(f"{len(checks)} sources of unity batches compiled on their own, {with_pch} of them "
          f"with precompiled headers ({total:.0f} s of compiler time): {len(failed)} failed")
    for path in failed:
        print(f"  {path}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
