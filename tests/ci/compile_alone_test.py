#!/usr/bin/env python3
"""scripts/compile-alone.py against a small unity batch of hand-written sources: a source that
compiles only thanks to the sources before it fails the check, whether it forgot one of our
headers or one of the standard library's, directly or in a header of ours it includes. The
same without the compiler cache and through an empty one in its "depend" mode, which finds
each compile by the compiler's list of the files it read and never runs the preprocessor
first."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SOURCES = {
    "lib/Thing.h": "#pragma once\nstruct Thing { int size = 0; };\n",
    # First in the batch: brings <vector>, <map> and Thing.h to every source after it.
    "first.cpp": '#include <map>\n#include <vector>\n#include "Thing.h"\n'
                 "std::vector<int> g_first;\nstd::map<int, int> g_firstMap;\n",
    # Includes all it uses: right.
    "whole.cpp": "#include <algorithm>\n#include <functional>\n#include <memory>\n"
                 "#include <string>\n#include <vector>\n"
                 "int Whole() { std::vector<int> v{2, 1}; std::sort(v.begin(), v.end());"
                 " return v[0]; }\n",
    # Uses Thing without including its header.
    "no_header.cpp": "int NoHeader() { Thing thing; return thing.size; }\n",
    # Uses std::vector, but includes only <string>.
    "no_vector.cpp": "#include <string>\nint NoVector() { std::vector<int> v; return v.size(); }\n",
    # Includes a header of ours that brings much of the standard library, but not <map>.
    "lib/Set.h": "#pragma once\n#include <algorithm>\n#include <functional>\n#include <memory>\n"
                 "#include <string>\n#include <vector>\n",
    "no_map.cpp": '#include "Set.h"\nint NoMap() { std::map<int, int> m; return m.size(); }\n',
}
EXPECTED_FAILED = {"no_header.cpp", "no_vector.cpp", "no_map.cpp"}


def check(script, work, alone, order, cache):
    """The check's run on the fixture, without the compiler cache or through an empty one in its
    depend mode: what is wrong with it, a line each."""
    environment = {k: v for k, v in os.environ.items() if not k.startswith("CCACHE_")}
    if cache:
        environment.update(CCACHE_DIR=os.path.join(work, "cache"), CCACHE_DEPEND="1")
    result = subprocess.run([sys.executable, script, os.path.join(work, "unity-build"), alone,
                             "2"], capture_output=True, text=True, env=environment)
    output = result.stdout + result.stderr
    failed = {name for name in order if f"src/{name} does not compile on its own" in output}
    problems = []
    if failed != EXPECTED_FAILED:
        problems.append(f"failed {sorted(failed)}, expected {sorted(EXPECTED_FAILED)}")
    if result.returncode != 1:
        problems.append(f"exit status {result.returncode}, expected 1")
    if "4 sources of unity batches compiled on their own" not in output:
        problems.append("the summary does not count the four sources after the first")
    if cache:
        stats = subprocess.run(["ccache", "--print-stats"], capture_output=True, text=True,
                               env=environment).stdout
        counts = dict(line.split("\t") for line in stats.splitlines() if "\t" in line)
        # Every compile missed the empty cache, and none was preprocessed to look it up.
        if int(counts.get("direct_cache_miss", 0)) != 4:
            problems.append(f"{counts.get('direct_cache_miss')} compiles missed, expected 4")
        if int(counts.get("preprocessed_cache_miss", 0)) != 0:
            problems.append(f"{counts['preprocessed_cache_miss']} compiles were preprocessed "
                            "to look them up in the cache")
    if problems:
        print(output)
    return problems


def main():
    script = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        for name, text in SOURCES.items():
            path = os.path.join(work, "src", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        order = ["first.cpp", "whole.cpp", "no_header.cpp", "no_vector.cpp", "no_map.cpp"]
        batch = os.path.join(work, "unity-build", "unity", "fixture", "batch_0.cpp")
        os.makedirs(os.path.dirname(batch))
        with open(batch, "w") as f:
            f.write("".join(f'#include "../../../src/{name}"\n' for name in order))
        alone = os.path.join(work, "alone-build")
        os.makedirs(alone)
        entries = [{"directory": alone, "file": os.path.join(work, "src", name),
                    "command": f"/usr/bin/c++ -I{work}/src/lib -O2 -fPIC -std=c++20 -Wall "
                               f"-o {name}.o -c {work}/src/{name}"} for name in order]
        with open(os.path.join(alone, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        problems = []
        for cache in ([False, True] if shutil.which("ccache") else [False]):
            problems += [f"{'through the cache' if cache else 'without the cache'}: {problem}"
                         for problem in check(script, work, alone, order, cache)]
        if problems:
            print("\n".join(problems))
            return 1
        print("compile-alone: the three leaning sources fail, the sound one passes")
        return 0


if __name__ == "__main__":
    sys.exit(main())
