#!/usr/bin/env python3
"""No "UIVar" item's name is spelled outside the protocol headers (scene/arch/records): the
table's "UIVar" items are the wire between the plan and the library's dialogs, so their names
stand in one place, and every reader and writer takes them from there.

A name is spelled, in a C++ source, where a string literal that reads as a name ("Status",
"StyleID") is
  - an argument of a call whose function names a UIVar (`GetUIVar`, `SetUIVar`, `AddUIVar`,
    `AppendUIVar`, a helper such as `TakeUIVar`), alone or as `CString(L"...")`;
  - an argument of a call that is handed a UIVar list (`FindItemByAttribute(
    table.GetUIVarList(false), L"Name", L"CounterMaterial")`), but for the items' own
    attributes "Name" and "Value";
  - a "UIVar" item written out in a literal's XML text (`<UIVar Name=\\"Status\\" .../>`).
The element's own name "UIVar" and a tab's attributes ("Reference" of `tab->GetAttribute`) are
other names and not looked at.

Not checked: the protocol headers themselves, tests and benchmarks (folders named tests, and
bench/): they hand the program tables as stored files hold them and check what it wrote, so they
spell the stored texts on purpose, and a renamed name fails them."""
import argparse
import os
import re
import sys

PROTOCOL_HEADERS = os.path.join("scene", "arch", "records")
CPP_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
# Comments and literals (strings and characters), in the order the compiler reads them.
TOKENS = re.compile(r'(?:L|u8|u|U)?R"([^(\s]*)\(.*?\)\1"'
                    r'|(?:L|u8|u|U)?"(?:\\.|[^"\\\n])*"'
                    r"|(?<!\w)'(?:\\.|[^'\\\n])+'"
                    r"|//[^\n]*|/\*.*?\*/", re.S)
NAME = re.compile(r"[A-Za-z]\w*")
ITEM_ATTRIBUTES = {"Name", "Value", "UIVar"}
XML_ITEM = re.compile(r'<UIVar\s+Name=\\?["\'](\w+)')
CALL = re.compile(r"\b(\w+)\s*\(")
OPENING, CLOSING = "([{", ")]}"


def checked_sources(root):
    for folder, folders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        parts = [] if relative == "." else relative.split(os.sep)
        if parts and (parts[0].startswith(("build", ".")) or parts[0] == "bench"
                      or "tests" in parts or relative == PROTOCOL_HEADERS):
            folders[:] = []
            continue
        for name in sorted(files):
            if name.endswith(CPP_SUFFIXES):
                yield os.path.join(folder, name)


class Source:
    """A source with its comments blanked and its literals' insides masked, at the same places,
    so calls can be taken apart by their brackets; each literal's text is kept by its place."""

    def __init__(self, text):
        self.text = text
        self.literals = {}  # start -> the literal's contents, without prefix and quotes
        pieces, last = [], 0
        for match in TOKENS.finditer(text):
            token = match.group(0)
            pieces.append(text[last:match.start()])
            if token.startswith("/"):
                pieces.append(re.sub(r"[^\n]", " ", token))
            else:
                quote = token.index(token[-1])
                self.literals[match.start()] = token[quote + 1:-1]
                pieces.append(token[:quote + 1] + re.sub(r"[^\n]", "_", token[quote + 1:-1])
                              + token[-1])
            last = match.end()
        pieces.append(text[last:])
        self.masked = "".join(pieces)

    def line_of(self, position):
        return self.text.count("\n", 0, position) + 1

    def arguments(self, opening):
        """The top-level arguments of the call whose "(" stands at opening, as (start, end)."""
        spans, depth, start = [], 0, opening + 1
        for index in range(opening, len(self.masked)):
            char = self.masked[index]
            if char in OPENING:
                depth += 1
            elif char in CLOSING:
                depth -= 1
                if depth == 0:
                    spans.append((start, index))
                    return spans
            elif char == "," and depth == 1:
                spans.append((start, index))
                start = index + 1
        return spans

    def literal_argument(self, start, end):
        """The place of the literal an argument is, alone or as CString(literal); else None."""
        argument = self.masked[start:end]
        inner = re.fullmatch(r"\s*(?:CString\s*\(\s*)?((?:L|u8|u|U)?\"[^\"]*\")\s*\)?\s*",
                             argument)
        if not inner or (")" in argument) != ("CString" in argument):
            return None
        return start + inner.start(1)

    def spelled_names(self):
        """(place, name) of every UIVar name spelled in the source."""
        found = {}
        for call in CALL.finditer(self.masked):
            spans = self.arguments(call.end() - 1)
            about_uivars = "UIVar" in call.group(1) or any(
                re.search(r"\w*UIVar\w*\s*\(", self.masked[s:e]) for s, e in spans)
            if not about_uivars:
                continue
            for start, end in spans:
                place = self.literal_argument(start, end)
                if place is None:
                    continue
                text = self.literals.get(place)
                if text and NAME.fullmatch(text) and text not in ITEM_ATTRIBUTES:
                    found[place] = text
        for place, text in self.literals.items():
            for item in XML_ITEM.finditer(text):
                found.setdefault(place, item.group(1))
        return sorted(found.items())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-root", required=True)
    root = os.path.abspath(parser.parse_args().source_root)
    faults, count = [], 0
    for path in checked_sources(root):
        count += 1
        source = Source(open(path, encoding="utf-8", errors="replace").read())
        for place, name in source.spelled_names():
            faults.append(f"{os.path.relpath(path, root)}:{source.line_of(place)}: the UIVar "
                          f"\"{name}\" is spelled here; take its name from the protocol headers "
                          f"({PROTOCOL_HEADERS})")
    for fault in faults:
        print(fault)
    print(f"{count} sources, {len(faults)} UIVar names spelled outside the protocol headers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
