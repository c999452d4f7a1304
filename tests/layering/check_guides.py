#!/usr/bin/env python3
"""Checks that the guides name only what exists: docs/ARCHITECTURE.md, README.md and every
module's README.md.

What is checked, word by word (a "word" is a text between backticks, or, for paths, also a word
of the running text):

Target names
  - Each word after `--target ` or `build/bin/`, and in the map each backticked word (one word,
    no spaces) of the "targets" column of its table of folders and each word of its
    module-order block, must be a CMake target of this build.
  - A backticked word that is the name of a target is taken as that target, not checked as
    anything else.

Paths
  - A word whose first part (before the first "/") is a top-level entry of the repository
    ("platform/ui/Print.h", "tests/layering", ".ci/run"), or is a folder beside the guide
    ("view/DriverPreload" in scene/README.md), must exist relative to the repository or to the
    guide's folder. Backticked or not.
  - A path may leave out the extension of a file; "*", "..." and "<...>" stand for any text.
  - A backticked text with spaces is one path when the whole of it is one ("folder/Docs/Sample
    kitchen.vlp"); else each of its words is looked at alone (a command's script).
  - A backticked file name ending in .h, .cpp, .py, .sh or .cmake, with no "/", must be the name
    of a file somewhere in the repository, or of a header in /usr/include or a folder just below
    it (the engine's and the toolkit's).
  - A path that climbs with ".." is read from the guide's folder (the map's, docs/ARCHITECTURE.md,
    from the repository's root, as all its paths are written); one that leaves the repository
    is a fault: what a guide sends the reader to is part of the repository, or it names none.
  - Not paths of the repository, not checked: words under build/ (what the build makes), words
    starting with "/", "~" or "$", texts in double quotes in the running text (the names the
    program asks the data folder for: "data/default.xml"), and other paths (of the data folder,
    of the archives, of the user's home).

The map's size
  - docs/ARCHITECTURE.md is a map: at most MAP_LINES lines and MAP_CHARACTERS characters; what
    it need not say in full goes to the module READMEs it points to.

C++ names
  - A backticked C++ name: an identifier or a qualified name "A::B", perhaps followed by
    "(arguments)" or "<arguments>", with one of the forms of this code's names: a class,
    interface, struct, template or enum ("CUnit", "IPlanDialogs", "SModelIds", "TFollowed",
    "EToolFlyout"), a member, global or constant ("m_dElevation", "g_strLanguage",
    "kMaxXmlNesting"), a function or type in CamelCase ("BuildItemList") or camelCase
    ("setDirty", a call of the engine). A shorthand "OnKeyDown/Up" is checked by its first name.
  - It must occur as a whole word in a C++ source of the repository outside comments: every
    source compiles, so a name used in code is declared, and a name gone from the code occurs
    nowhere. Words inside string literals count: the guides also name the XML elements, registry
    values and test cases the code spells in strings.
  - For "A::B", B must also occur as "A::B" or in a source that declares the class, struct or
    namespace A.
  - Not checked: a name with "Xxx" in it (a placeholder: "CDlgXxx"), names of other libraries
    our code does not use but a guide names to explain a choice (FOREIGN_NAMES below), names of
    the standard library ("std::..."), words all in capitals (macros, Windows constants,
    environment variables, keywords of our CMake functions), words with a "." (test names, file
    names), words with spaces (commands, code).

Other lower-case names
  - A backticked word of lower-case letters, digits, "_" and "-" with at least one "_" or "-"
    (the form of our target names) must be a CMake target or occur as a whole word outside
    comments in a source (C++, CMake, Python, shell): a test script's function, a benchmark's
    counter, a CMake function.
"""

import argparse
import glob
import os
import re
import sys

CPP_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
SCRIPT_SUFFIXES = (".py", ".sh", ".cmake")
SOURCE_FILE_SUFFIXES = (".h", ".cpp", ".py", ".sh", ".cmake")
IDENTIFIER = r"[A-Za-z_]\w*"
# Names of other libraries, not used by our code, that a guide names to explain a choice.
FOREIGN_NAMES = {
    "xmlChar": "the engine's irrXML.h, which we do not include",
}

CPP_TOKENS = re.compile(r'R"([^(\s]*)\(.*?\)\1"'          # raw string
                        r'|"(?:\\.|[^"\\\n])*"'           # string
                        r"|(?<!\w)'(?:\\.|[^'\\\n])+'"    # character (not a digit separator)
                        r"|//[^\n]*|/\*.*?\*/", re.S)
# A class, struct, union, namespace or enum with its body (not a forward declaration).
DECLARES = re.compile(r"\b(?:class|struct|union|namespace|enum(?:\s+class)?)\s+(?:\w+\s+)?("
                      + IDENTIFIER + r")\b(?=[^;{()]*\{)")


def skipped_folder(root, folder):
    relative = os.path.relpath(folder, root)
    first = relative.split(os.sep)[0]
    return first.startswith("build") or (first.startswith(".") and first not in (".", ".ci"))


def source_files(root):
    for folder, folders, files in os.walk(root):
        if skipped_folder(root, folder):
            folders[:] = []
            continue
        for name in files:
            yield os.path.join(folder, name)


def without_cpp_comments(text):
    """The code with its comments blanked; string literals are kept."""
    return CPP_TOKENS.sub(lambda m: " " if m.group(0).startswith("/") else m.group(0), text)


def without_hash_comments(text):
    """A script's text without "#" comments (a "#" that starts a line or follows a space)."""
    return re.sub(r"(^|\s)#[^\n]*", r"\1", text)


class Code:
    """What the sources define: the C++ words, per file and in all, and every file name."""

    def __init__(self, root):
        self.cpp_words = set()
        self.qualified = set()
        self.declared_in = {}      # declared class/struct/namespace name -> list of word sets
        self.script_words = set()
        self.file_names = set()
        for path in source_files(root):
            name = os.path.basename(path)
            self.file_names.add(name)
            if name.endswith(CPP_SUFFIXES):
                code = without_cpp_comments(open(path, encoding="utf-8", errors="replace").read())
                words = set(re.findall(IDENTIFIER, code))
                self.cpp_words |= words
                self.qualified.update(re.findall(IDENTIFIER + r"\s*::\s*" + IDENTIFIER, code))
                for declared in set(DECLARES.findall(code)):
                    self.declared_in.setdefault(declared, []).append(words)
            elif name.endswith(SCRIPT_SUFFIXES) or name == "CMakeLists.txt":
                text = without_hash_comments(open(path, encoding="utf-8", errors="replace").read())
                self.script_words.update(re.findall(r"[\w-]+", text))
        self.qualified = {re.sub(r"\s+", "", q) for q in self.qualified}

    def defines(self, name):
        parts = name.split("::")
        if not all(part in self.cpp_words for part in parts):
            return False
        for outer, inner in zip(parts, parts[1:]):
            if f"{outer}::{inner}" in self.qualified:
                continue
            if not any(inner in words for words in self.declared_in.get(outer, [])):
                return False
        return True


# Members and globals (m_, g_), constants (k), CamelCase (classes with their C, I, S, T, E and
# functions), camelCase (the engine's calls). Words all in capitals are left out before.
CPP_NAME_FORM = re.compile(r"(m_|g_)[A-Za-z]|k[A-Z]|[A-Z]\w*[a-z]|[a-z]+[A-Z]")
QUALIFIED = re.compile(IDENTIFIER + r"(::" + IDENTIFIER + r")+")


def is_cpp_name(word):
    if "::" in word:
        return not word.startswith("std::") and bool(QUALIFIED.fullmatch(word))
    if not re.fullmatch(IDENTIFIER, word) or word.upper() == word:
        return False
    return bool(CPP_NAME_FORM.match(word))


def cpp_name_of(word):
    """The name a backticked word gives, without its arguments; None when it gives none."""
    word = re.sub(r"\(.*\)$", "", word.strip())
    word = re.sub(r"<.*>$", "", word)
    if "/" in word and re.fullmatch(IDENTIFIER + r"(/\w+)+", word):
        word = word.split("/")[0]
    if "Xxx" in word or word in FOREIGN_NAMES:
        return None
    return word if is_cpp_name(word) else None


def path_pattern(path):
    """A regular expression for the file names a path of a guide stands for."""
    pattern = ""
    for piece in re.split(r"(\*|\.\.\.|<[^>]*>)", path.rstrip("/")):
        pattern += "[^/]*" if piece in ("*", "...") or piece.startswith("<") else re.escape(piece)
    return pattern


def path_exists(base, path):
    if not re.search(r"\*|\.\.\.|<", path):
        full = os.path.join(base, path)
        if os.path.isdir(full) if path.endswith("/") else os.path.exists(full):
            return True
    folder = os.path.join(base, os.path.dirname(path.rstrip("/")))
    if not os.path.isdir(folder):
        # A placeholder in a folder's name: match the path as a whole.
        pattern = re.compile(path_pattern(path) + r"(\.\w+)?")
        return any(pattern.fullmatch(os.path.relpath(p, base)) for p in source_files(base))
    leaf = re.compile(path_pattern(os.path.basename(path.rstrip("/"))) + r"(\.\w+)?")
    return any(leaf.fullmatch(entry) for entry in os.listdir(folder))


MAP = os.path.join("docs", "ARCHITECTURE.md")
MAP_LINES, MAP_CHARACTERS = 300, 20000


class Guide:
    def __init__(self, root, path):
        self.root = root
        self.path = path
        self.folder = os.path.dirname(path)
        self.name = os.path.relpath(path, root)
        # The folder its paths are written from: the map's are all written from the root.
        self.home = root if self.name == MAP else self.folder
        self.text = open(path, encoding="utf-8").read()

    def backticked(self):
        return re.findall(r"`([^`\n]+)`", self.text)

    def path_words(self):
        """Backticked texts and words of the running text that may be paths, each as a list of
        the ways to read it: a backticked text with spaces is one path or several."""
        running = re.sub(r'`[^`\n]+`|"[^"\n]*"', " ", self.text)
        readings = [[word] for word in re.findall(r"[\w.~$<>*/-]+/[\w.<>*/-]*", running)]
        for text in self.backticked():
            words = [w.strip('"') for w in text.split()]
            readings.append([text] if len(words) == 1 else [text] + words)
        return readings

    def map_targets(self):
        """Target names the map names as such: its folder table's column and its module order."""
        names = []
        for row in re.findall(r"^\|([^|\n]*)\|([^|\n]*)\|", self.text, re.M):
            if row[0].strip().endswith("/"):
                words = re.findall(r"`([^`]+)`", row[1])
                names += [word for word in words if re.fullmatch(r"[\w.-]+", word)]
        block = re.search(r"```module-order\n(.*?)```", self.text, re.S)
        if block:
            for line in block.group(1).splitlines():
                names += line.split(":", 1)[1].split()
        return names


def repository_base(guide, word):
    """The folder a path of the guide is relative to; None when the word is no path of the
    repository."""
    if "/" not in word or word.startswith(("/", "~", "$")):
        return None
    first = word.split("/")[0]
    if first == "..":
        return guide.home
    if first == "build" or first.startswith("build-"):
        return None
    if first in os.listdir(guide.root):
        return guide.root
    if guide.folder != guide.root and os.path.isdir(os.path.join(guide.folder, first)):
        return guide.folder
    return None


def leaves_repository(guide, base, word):
    full = os.path.normpath(os.path.join(base, word))
    return os.path.relpath(full, guide.root).split(os.sep)[0] == ".."


def system_header(name):
    return any(os.path.isfile(os.path.join(folder, name))
               for folder in ["/usr/include"] + glob.glob("/usr/include/*/"))


def check_paths(guide, code, faults):
    for reading in guide.path_words():
        reading = [w if w.endswith("...") else w.rstrip(".,;:") for w in reading]
        whole, words = reading[0], reading[1:] or reading
        base = repository_base(guide, whole)
        if (len(reading) > 1 and base and not leaves_repository(guide, base, whole)
                and path_exists(base, whole)):
            continue
        for word in words:
            base = repository_base(guide, word)
            if base and leaves_repository(guide, base, word):
                faults.append(f"{guide.name}: path `{word}` leaves the repository")
            elif base and not path_exists(base, word):
                faults.append(f"{guide.name}: path `{word}` does not exist")
    for word in guide.backticked():
        if "/" not in word and " " not in word and word.endswith(SOURCE_FILE_SUFFIXES):
            if word not in code.file_names and not system_header(word):
                faults.append(f"{guide.name}: no source file is named `{word}`")


def check_names(guide, code, targets, faults):
    for word in guide.backticked():
        if word in targets:
            continue
        name = cpp_name_of(word)
        if name and not code.defines(name):
            faults.append(f"{guide.name}: C++ name `{name}` is defined in no source")
        elif re.fullmatch(r"[a-z0-9]+(?:[_-][a-z0-9]+)+", word):
            if word not in code.cpp_words and word not in code.script_words:
                faults.append(f"{guide.name}: `{word}` is neither a target nor a name of a source")
    named = re.findall(r"(?:--target\s+|\bbuild/bin/)([\w.-]+)", guide.text)
    if guide.name == MAP:
        named += guide.map_targets()
    for name in named:
        name = name.rstrip(".")
        if name not in targets:
            faults.append(f"{guide.name}: `{name}` is not a CMake target")


def check_map_size(guide, faults):
    lines, characters = guide.text.count("\n"), len(guide.text)
    if guide.name == MAP and (lines > MAP_LINES or characters > MAP_CHARACTERS):
        faults.append(f"{guide.name}: {lines} lines and {characters} characters, more than the "
                      f"map's {MAP_LINES} and {MAP_CHARACTERS}: the detail goes to the module "
                      "READMEs")


def guides(root):
    found = [os.path.join(root, "docs", "ARCHITECTURE.md")]
    for path in source_files(root):
        if os.path.basename(path) == "README.md":
            found.append(path)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--targets", required=True, help="targets.tsv written by the configure")
    parser.add_argument("--source-root", required=True)
    parser.add_argument("guide", nargs="*", help="guides to check (default: all)")
    args = parser.parse_args()
    root = os.path.abspath(args.source_root)
    targets = {line.split("\t", 1)[0] for line in open(args.targets, encoding="utf-8")}
    code = Code(root)
    faults = []
    checked = [os.path.abspath(g) for g in args.guide] or guides(root)
    for path in checked:
        guide = Guide(root, path)
        check_paths(guide, code, faults)
        check_names(guide, code, targets, faults)
        check_map_size(guide, faults)
    for fault in faults:
        print(fault)
    print(f"{len(checked)} guides, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
