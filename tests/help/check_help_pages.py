#!/usr/bin/env python3
"""Checks that the data folder's help pages keep their word.

Usage: check_help_pages.py <source folder> [<data folder>]

For the English page help/Vlcr.html and the Spanish page help/ESP/Vlcr.html it fails (exit 1,
one line per fault) when:
- a command name marked <span class="cmd" data-group=G data-key=K> differs from the text of
  group G, key K of the UI text table (demo-data/data.dll/data/XLabels.xml) in the page's
  language, or the table has no such key;
- a picture the page shows is not in the data folder's help/pictures/, is not a picture the
  gallery tests write, or is of another language than the page;
- a command of the menus, of the bars or of the flyouts is not marked on the page;
- a name marked in a group of the menus, bars or flyouts is not one of their commands (a
  stale key, or a dialog's text passed off as a command);
- the English and the Spanish page do not show the same pictures (each in its language);
- a placement of the insertion pad is named that every insertion dialog hides.
The commands are read from the program's own tables, so a new button needs its line here; the
placements from the pad's own source and the sources of the dialogs that hold a pad.
"""
import html.parser
import os
import re
import sys
import xml.etree.ElementTree as ET

PAGES = [("help/Vlcr.html", "ENU"), ("help/ESP/Vlcr.html", "ESP")]
LANGUAGES = ("ENU", "ESP")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def shown_text(label):
    """A label as a person reads it: "&" only marks the letter typed with Alt ("&&" is one "&")."""
    return re.sub(r"&(.)", r"\1", label)


def label_table(path):
    """(group, key) -> {language: text as shown} of the UI text table."""
    table = {}
    for group in ET.parse(path).getroot().iter("Group"):
        for label in group.iter("Label"):
            table[(group.get("ID"), label.get("ID"))] = {
                name: shown_text(value) for name, value in label.attrib.items()}
    return table


class PageReader(html.parser.HTMLParser):
    """The marked commands (group, key, text) and the pictures (src) of a page."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.commands = []
        self.pictures = []
        self._open = None  # the marked span being read: [group, key, text, depth]

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if self._open is not None:
            self._open[3] += 1
        if tag == "img":
            self.pictures.append(attrs.get("src", ""))
        if tag == "span" and "cmd" in (attrs.get("class") or "").split():
            self._open = [attrs.get("data-group"), attrs.get("data-key"), "", 0]

    def handle_endtag(self, tag):
        if self._open is None:
            return
        if self._open[3] == 0:
            group, key, text, _ = self._open
            self.commands.append((group, key, " ".join(text.split())))
            self._open = None
        else:
            self._open[3] -= 1

    def handle_data(self, data):
        if self._open is not None:
            self._open[2] += data


def program_commands(source):
    """Every (group, key) of a command the user sees: menus, bars and flyouts."""
    commands = set()
    # The flyouts: a label group line, then its buttons {icon, L"key", command}.
    group = None
    for line in read(os.path.join(source, "app/frame/DlgToolFlyout.cpp")).splitlines():
        m = re.match(r'\s*L"(\w+)",\s*$', line)
        if m:
            group = m.group(1)
        for key in re.findall(r'\{\d+,\s*L"(\w+)",\s*ID_\w+\}', line):
            commands.add((group, key))
    # The menus: the bar's and the drop-downs' keys, all of the group "MainMenu".
    tables = read(os.path.join(source, "data/labels/VellicorLabelTables.cpp"))
    for name in ("kMenuBarKeys", "kFileMenuKeys", "kHelpMenuKeys"):
        m = re.search(name + r"\[\]\s*=\s*\{(.*?)\};", tables, re.S)
        for key in re.findall(r'L"(\w+)"', m.group(1)):
            commands.add(("MainMenu", key))
    # The bars: rows {IDC_x, icon, L"name", L"key", command}; a button the bar hides is left out.
    for bar in ("DlgBarTop.cpp", "DlgBarBottom.cpp", "DlgBarRight.cpp"):
        text = read(os.path.join(source, "app/frame", bar))
        group = re.search(r'LabelGroup\(L"(\w+)"\)', text).group(1)
        hidden = set()
        for ids in re.findall(r"for \(int id : \{([^}]*)\}\)[^;]*?SW_HIDE", text, re.S):
            hidden.update(i.strip() for i in ids.split(","))
        for control, key in re.findall(r'\{(IDC_\w+),\s*\w+,\s*L"[^"]*",\s*L"(\w+)"', text):
            if control not in hidden:
                commands.add((group, key))
    return commands


def hidden_placements(source):
    """The keys of the insertion pad's buttons that no dialog holding a pad shows. The pad's
    source pairs each button with its key (its tooltips, {&m_btnUp, L"IDT_UP"}); a dialog holds
    a pad as a member (CDlgChildPad m_pad;) and hides a button in its sources (the files of its
    folder named like its header) with m_pad.m_btnUp.ShowWindow(SW_HIDE)."""
    pad = read(os.path.join(source, "cabinet-dialogs/DlgChildPad.cpp"))
    keys = dict(re.findall(r'\{&(m_btn\w+),\s*L"(\w+)"\}', pad))
    shown_somewhere = set()
    dialogs = 0
    for top in os.listdir(source):
        if top in ("build", ".git") or not os.path.isdir(os.path.join(source, top)):
            continue
        for folder, _, files in os.walk(os.path.join(source, top)):
            for name in files:
                if not name.endswith(".h") or "tests" in folder.split(os.sep):
                    continue
                member = re.search(r"\bCDlgChildPad\s+(\w+);", read(os.path.join(folder, name)))
                if not member:
                    continue
                dialogs += 1
                stem = name[:-2]
                hidden = set()
                for other in files:
                    if other.startswith(stem) and other.endswith(".cpp"):
                        hidden.update(re.findall(
                            re.escape(member.group(1)) + r"\.(m_btn\w+)\.ShowWindow\(SW_HIDE\)",
                            read(os.path.join(folder, other))))
                shown_somewhere.update(set(keys) - hidden)
    if dialogs == 0:
        return set()
    return {key for button, key in keys.items() if button not in shown_somewhere}


def gallery_names(source):
    """The string literals of the sources that write gallery pictures, by file."""
    literals = []
    for top in os.listdir(source):
        if top in ("build", ".git") or not os.path.isdir(os.path.join(source, top)):
            continue
        for folder, _, files in os.walk(os.path.join(source, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                text = read(os.path.join(folder, name))
                if any(w in text for w in ("gallery::WritePicture", "gallery::Folder()",
                                           "GalleryPath(")):
                    literals.append(set(re.findall(r'"([A-Za-z0-9_]+)', text)))
    return literals


def is_gallery_picture(stem, literals):
    """Whether a picture name (without its language) is one a gallery test writes: a literal
    of its source (or one ending in "_" that the language completes), or a literal prefix
    ("Orvex_") joined to a literal of the same source."""
    for names in literals:
        if stem in names or stem + "_" in names:
            return True
        for prefix in names:
            if prefix.endswith("_") and stem.startswith(prefix) and stem[len(prefix):] in names:
                return True
    return False


def check_page(page, language, data, table, commands, literals, shown=None, hidden=frozenset()):
    faults = []
    path = os.path.join(data, page)
    if not os.path.isfile(path):
        return [f"{page}: missing"]
    reader = PageReader()
    reader.feed(read(path))
    marked = set()
    for group, key, text in reader.commands:
        marked.add((group, key))
        texts = table.get((group, key))
        if texts is None:
            faults.append(f"{page}: {group}/{key} is not a key of the UI text table")
        elif (texts.get(language) or "").strip() != text:
            faults.append(f"{page}: {group}/{key} reads \"{text}\", the program shows "
                          f"\"{(texts.get(language) or '').strip()}\"")
    for group, key in sorted(commands - marked):
        faults.append(f"{page}: the command {group}/{key} is not explained")
    for group, key in sorted(marked):
        if group == "DlgChildPad" and key in hidden:
            faults.append(f"{page}: {group}/{key} names a placement no insertion dialog shows")
    command_groups = {group for group, _ in commands}
    for group, key in sorted(marked):
        if group in command_groups and (group, key) not in commands:
            faults.append(f"{page}: {group}/{key} is not a command of the menus, bars or flyouts")
    pictures = os.path.join(data, "help", "pictures")
    for src in reader.pictures:
        file = os.path.normpath(os.path.join(os.path.dirname(path), src))
        name = os.path.basename(file)
        if os.path.dirname(file) != os.path.normpath(pictures) or not name.endswith(".png"):
            faults.append(f"{page}: the picture {src} is not a .png of help/pictures")
            continue
        if not os.path.isfile(file):
            faults.append(f"{page}: the picture {src} does not exist")
        stem = full = name[:-4]
        written = next((l for l in LANGUAGES if stem.endswith("_" + l)), None)
        if written is not None:
            stem = stem[: -len(written) - 1]
            if written != language:
                faults.append(f"{page}: the picture {src} is in {written}, the page in {language}")
        if shown is not None:
            shown.add(stem)
        if not is_gallery_picture(full, literals) and not is_gallery_picture(stem, literals):
            faults.append(f"{page}: the picture {src} is not one the gallery writes")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    source = argv[1]
    data = argv[2] if len(argv) > 2 else os.path.join(source, "demo-data", "folder")
    table = label_table(os.path.join(source, "demo-data/data.dll/data/XLabels.xml"))
    commands = program_commands(source)
    literals = gallery_names(source)
    hidden = hidden_placements(source)
    faults = []
    shown = {}
    for page, language in PAGES:
        shown[page] = set()
        faults += check_page(page, language, data, table, commands, literals, shown[page],
                             hidden)
    (english, _), (spanish, _) = PAGES
    for stem in sorted(shown[english] - shown[spanish]):
        faults.append(f"{spanish}: the picture {stem} of the English page is not shown")
    for stem in sorted(shown[spanish] - shown[english]):
        faults.append(f"{english}: the picture {stem} of the Spanish page is not shown")
    for fault in faults:
        print(fault)
    print(f"{len(commands)} commands, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
