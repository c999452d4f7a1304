#!/usr/bin/env python3
"""The module-order, headers-alone and UIVar-name checks and the map's size on small trees of
their own: each fault they guard against is planted once and must be reported, and its sound
twin must pass."""

import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_module_order as order  # noqa: E402

# Lowest first: `low` may include `base`, `high` may include both.
LEVEL_OF = {"base": 0, "low": 1, "rec": 1, "high": 2}


def write(root, relative, text=""):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text))
    return path


class TextIncludes(unittest.TestCase):
    """Includes read as text, so a header no source of its own target includes is seen too."""

    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        for relative, text in files.items():
            write(root, relative, text)
        # base, low and high each compile one source of their folder; rec is a library of
        # headers alone that owns one header in low's folder.
        targets = {
            name: ("STATIC_LIBRARY", os.path.join(root, name), [],
                   [os.path.join(root, name, name.capitalize() + ".cpp")], [])
            for name in ("base", "low", "high")}
        targets["rec"] = ("INTERFACE_LIBRARY", os.path.join(root, "low"), ["base"],
                          [os.path.join(root, "low", "records", "Rec.h")], [])
        production = set(targets)
        owner = order.header_owners(targets, production, root)
        includes = order.read_text_include_edges(list(order.production_files(root)),
                                                 production, owner)
        return root, owner, order.text_include_faults(includes, LEVEL_OF, root)

    def test_includes_of_headers_above_fail_and_below_pass(self):
        cases = [
            # (name, the include in low/Low.h, faults expected)
            ("a header above", '#include "High.h"\n', ["low includes high"]),
            ("a header below", '#include "Base.h"\n', []),
            ("its own header", '#include "Other.h"\n', []),
            # The same name beside the includer is the one the compiler takes.
            ("a name beside it that a higher folder has too", '#include "Common.h"\n', []),
            # A name two folders hold: the compiler may find the one below.
            ("a name one folder below holds too", '#include "x/Shared.h"\n', []),
            ("a name only folders above hold", '#include "y/Only.h"\n', ["low includes high"]),
        ]
        for name, include, expected in cases:
            with self.subTest(name):
                root, _, faults = self.tree({
                    "base/Base.cpp": "", "base/Base.h": "", "base/x/Shared.h": "",
                    "low/Low.cpp": '#include "Low.h"\n', "low/Low.h": include,
                    "low/Other.h": "", "low/Common.h": "",
                    "high/High.cpp": "", "high/High.h": "", "high/Common.h": "",
                    "high/x/Shared.h": "", "high/y/Only.h": "",
                    "low/records/Rec.h": ""})
                self.assertEqual([f.split(" (")[0].replace(", which is not below it in the "
                                                           "order", "") for f in faults],
                                 expected)
                if expected:
                    self.assertIn("low/Low.h", faults[0])

    def test_a_library_of_headers_alone_owns_its_header_and_is_checked(self):
        root, owner, faults = self.tree({
            "base/Base.cpp": "", "base/Base.h": "", "low/Low.cpp": "", "high/High.cpp": "",
            "high/High.h": "",
            # The records header stands in low's folder but belongs to rec; it may not
            # include a header above rec.
            "low/records/Rec.h": '#include "High.h"\n'})
        self.assertEqual(owner(os.path.join(root, "low", "records", "Rec.h")),
                         frozenset({"rec"}))
        self.assertEqual(len(faults), 1)
        self.assertTrue(faults[0].startswith("rec includes high"), faults[0])


class TestCodeLinks(unittest.TestCase):
    """A module's test support serves its own tests and those of the modules above it; no
    production target links test code."""

    ROOT = "/src"

    def faults(self, links):
        # base and high are modules with a production target each; base's CMakeLists.txt also
        # defines base_test_support and base_tests, high's high_test_support and high_tests.
        targets = {}
        for name, folder in [("base", "base"), ("high", "high"),
                             ("base_test_support", "base"), ("base_tests", "base"),
                             ("high_test_support", "high"), ("high_tests", "high")]:
            kind = "EXECUTABLE" if name.endswith("_tests") else "STATIC_LIBRARY"
            targets[name] = (kind, os.path.join(self.ROOT, folder), links.get(name, []), [], [])
        production = order.production_targets(targets, self.ROOT)
        self.assertEqual(production, {"base", "high"})
        return order.link_faults(targets, production, {"base": 0, "high": 1})

    def test_tests_of_a_module_may_use_the_test_support_of_its_own_module_and_those_below(self):
        self.assertEqual(self.faults({
            "base_test_support": ["base"],
            "base_tests": ["base", "base_test_support"],
            "high_test_support": ["high", "base_test_support"],
            "high_tests": ["high", "base_test_support", "high_test_support"],
            "high": ["base"]}), [])

    def test_links_against_the_order_fail(self):
        cases = [
            ("a production target links a test support", {"high": ["base_test_support"]},
             "high links base_test_support, which is test code"),
            ("a production target links a test program", {"base": ["base_tests"]},
             "base links base_tests, which is test code"),
            ("the tests of a lower module use a higher test support",
             {"base_tests": ["base", "high_test_support"]},
             "base_tests links high_test_support, which stands above it in the order"),
            ("a test support uses a higher module", {"base_test_support": ["high"]},
             "base_test_support links high, which stands above it in the order"),
            ("a test support uses a higher test support",
             {"base_test_support": ["high_test_support"]},
             "base_test_support links high_test_support, which stands above it in the order"),
        ]
        for name, links, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(links), [expected])


class HeadersAlone(unittest.TestCase):
    """Every header compiles as the only include of a source, with its target's command, unless
    a source of its target that is compiled alone includes it first."""

    def run_check(self, leaning_text, lib_text='#include "Good.h"\n#include "Leaning.h"\n',
                  batch=None):
        root = tempfile.mkdtemp()
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        build = os.path.join(root, "build")
        os.makedirs(build)
        source = write(root, "lib/Lib.cpp", lib_text)
        other = write(root, "lib/Other.cpp", "int other = 1;\n")
        write(root, "lib/Good.h", "#pragma once\n#include <string>\nstd::string Good();\n")
        write(root, "lib/Leaning.h", leaning_text)
        # Without a batch each source is compiled alone; with one, Lib.cpp stands after
        # Other.cpp in it (and is compiled alone by the compile-alone check instead).
        compiled = [source, other]
        if batch:
            compiled = [write(root, "build/unity/lib/batch_0.cpp",
                              '#include "../../../lib/Other.cpp"\n'
                              '#include "../../../lib/Lib.cpp"\n')]
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump([{"directory": build, "file": path,
                        "command": f"g++ -std=c++20 -I{root}/lib -MD -MT x -MF x.d "
                                   f"-o CMakeFiles/lib.dir/{os.path.basename(path)}.o "
                                   f"-c {path}"} for path in compiled], f)
        tsv = write(root, "build/targets.tsv",
                    f"lib\tSTATIC_LIBRARY\t{root}/lib\t\t{source};{other}\t{root}/lib\n")
        environment = {k: v for k, v in os.environ.items() if k != "CCACHE_DIR"}
        return subprocess.run(
            [sys.executable, os.path.join(HERE, "check_headers_alone.py"), "--targets", tsv,
             "--build-dir", build, "--source-root", root, "--jobs", "2"],
            capture_output=True, text=True, env=environment)

    def test_a_header_that_needs_its_includer_first_fails(self):
        # Leaning.h uses std::string and counts on Lib.cpp having included Good.h first.
        leaning = "#pragma once\nstd::string Leaning();\n"
        for batch in (False, True):
            with self.subTest(batch=batch):
                result = self.run_check(leaning, batch=batch)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("lib/Leaning.h (lib) does not compile on its own", result.stdout)
                self.assertNotIn("lib/Good.h (lib)", result.stdout)
                # Good.h opens Lib.cpp, compiled alone by the build or the compile-alone check.
                self.assertIn("1 headers compiled on their own", result.stdout)
                self.assertIn("1 more compiled first by a source of their own", result.stdout)

    def test_a_header_is_compiled_alone_unless_a_source_includes_it_before_anything_else(self):
        cases = [
            # (what Lib.cpp opens with, whether Leaning.h is compiled alone by the check)
            ('// Lib\n\n#include "Leaning.h"\n', False),
            ('#include <string>\n#include "Leaning.h"\n', True),
            ('/* Lib */\n#include "Leaning.h"\n', True),
        ]
        for lib_text, checked_alone in cases:
            with self.subTest(lib_text=lib_text):
                # Built from a Leaning.h that compiles, so only the check's choice is seen.
                result = self.run_check("#pragma once\n#include <string>\n"
                                        "std::string Leaning();\n", lib_text)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                checked = 2 if checked_alone else 1
                self.assertIn(f"{checked} headers compiled on their own", result.stdout)

    def test_headers_that_include_what_they_use_pass(self):
        result = self.run_check("#pragma once\n#include <string>\nstd::string Leaning();\n")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("1 headers compiled on their own", result.stdout)


class UIVarNames(unittest.TestCase):
    """A "UIVar" item's name is spelled in the protocol headers only."""

    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            for relative, text in files.items():
                write(root, relative, text)
            result = subprocess.run(
                [sys.executable, os.path.join(HERE, "check_uivar_names.py"), "--source-root",
                 root], capture_output=True, text=True)
        lines = result.stdout.splitlines()
        self.assertEqual(result.returncode, 1 if len(lines) > 1 else 0, result.stdout)
        return [line.split(": the UIVar ")[0] + " " + line.split('"')[1] for line in lines[:-1]]

    def test_a_name_spelled_outside_the_protocol_headers_fails(self):
        cases = [
            # (what, the code on line 3, the line and name reported)
            ("read", 'table.GetUIVar(CString(L"Status"));', "3 Status"),
            ("written", 'g_Table.SetUIVar(L"Reference", tab->GetAttribute(L"Reference"));',
             "3 Reference"),
            ("appended", 'AppendUIVar(L"ApplyAll")->SetAttribute(L"Value", L"1");', "3 ApplyAll"),
            ("handed to a helper", 'TakeUIVar(style, chosen, L"StyleID");', "3 StyleID"),
            ("looked up in the list, over two lines",
             'FindItemByAttribute(style.GetUIVarList(false), L"Name",\n'
             '                    L"CounterMaterial");', "4 CounterMaterial"),
            ("in a table's text",
             'CString t(L"<Root><UIVar Name=\\"HasBase\\" Value=\\"1\\"/>");', "3 HasBase"),
        ]
        for name, code, spelled in cases:
            with self.subTest(name):
                self.assertEqual(self.faults({"app/Doc.cpp": "// Doc\n\n" + code + "\n"}),
                                 [f"app/Doc.cpp:{spelled}"])

    def test_names_taken_from_the_headers_and_other_names_pass(self):
        code = """\
            // GetUIVar(L"Status") in a comment, /* SetUIVar(L"Multiple", v) */
            table.GetUIVar(CString(InsertionProtocol::kStatus));
            table.SetUIVar(StyleProtocol::kStyleId, L"1");
            InsertionProtocol::WriteReference(table, tab->GetAttribute(L"Reference"));
            AddItemToList(table.CreateItem(L"UIVar"), table.GetUIVarList(true))
                ->SetAttribute(L"Name", StyleProtocol::kChosen);
            root->FindChildList(L"UIVar");
            doors->GetAttribute(L"FrontNumberID");
            """
        protocol = 'inline const wchar_t* const kStatus = L"Status";\n'
        fixture = 'EXPECT_EQ(result.UIVar(L"Status"), L"7");\n'
        self.assertEqual(self.faults({
            "app/Doc.cpp": code,
            # The headers name them; tests and benchmarks spell the stored texts.
            "scene/arch/records/InsertionProtocol.h": protocol,
            "app/tests/DocTest.cpp": fixture,
            "bench/doc_bench.cpp": 'CString t(L"<Root><UIVar Name=\\"Status\\"/>");\n'}), [])


class MapSize(unittest.TestCase):
    """docs/ARCHITECTURE.md stays a map: at most 300 lines and 20,000 characters."""

    def test_a_map_over_either_limit_fails(self):
        line = "A line of the map.\n"
        cases = [
            # (what, the map's text, whether it is too long)
            ("300 lines", line * 300, False),
            ("301 lines", line * 301, True),
            ("20,000 characters", "x" * 19999 + "\n", False),
            ("20,001 characters on one line", "x" * 20000 + "\n", True),
        ]
        for name, text, too_long in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                guide = write(root, "docs/ARCHITECTURE.md", text)
                targets = write(root, "build/targets.tsv")
                result = subprocess.run(
                    [sys.executable, os.path.join(HERE, "check_guides.py"), "--targets",
                     targets, "--source-root", root, guide], capture_output=True, text=True)
                self.assertEqual(result.returncode, 1 if too_long else 0, result.stdout)
                self.assertEqual("more than the map's 300 and 20000" in result.stdout, too_long)


class ReadmePictures(unittest.TestCase):
    """The README check's list of the pictures the gallery tests write."""

    def test_names_are_read_from_the_tests_wherever_the_checkout_stands(self):
        import check_readme
        # Each checkout folder: the names in its tests count, those in its build folders do not.
        for checkout in ("vellicor", "build", "buildcost", "my.build"):
            with self.subTest(checkout=checkout), tempfile.TemporaryDirectory() as work:
                root = os.path.join(work, checkout)
                write(root, "app/tests/GalleryTest.cpp", 'Save("Vellicor_Plan");\n')
                write(root, "tests/gallery/Gallery.h", 'const char* k = "Orvex_List";\n')
                write(root, "build/app/tests/Copy.cpp", 'Save("Vellicor_Stale");\n')
                write(root, "build-check/tests/Copy.cpp", 'Save("Pathlume_Stale");\n')
                write(root, "app/Frame.cpp", 'Save("Vellicor_NotATest");\n')
                self.assertEqual(check_readme.gallery_names(root),
                                 {"Vellicor_Plan", "Orvex_List"})


if __name__ == "__main__":
    unittest.main()
