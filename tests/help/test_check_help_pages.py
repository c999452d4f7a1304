#!/usr/bin/env python3
"""The help pages' check finds each fault it is there for.

Usage: test_check_help_pages.py <source folder>

Each case copies the data folder's help pages and pictures into a temporary data folder, spoils
them in one way (the text replaced wherever the page has it) and expects the check to fail
naming that fault; the unspoilt copy passes.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# (name, page, text to replace, replacement, the fault line's words)
CASES = [
    ("Unspoilt", None, None, None, None),
    ("CommandTextDiffers", "help/Vlcr.html",
     'data-key="IDT_DOOR">Door<', 'data-key="IDT_DOOR">Doors<',
     'ArchTool/IDT_DOOR reads "Doors", the program shows "Door"'),
    ("MenuLetterMarkOnThePage", "help/Vlcr.html",
     'data-key="IDR_MENU_FILE">File<', 'data-key="IDR_MENU_FILE">&amp;File<',
     'MainMenu/IDR_MENU_FILE reads "&File", the program shows "File"'),
    ("SpanishTextInTheEnglishPage", "help/Vlcr.html",
     'data-key="IDT_WINDOW">Window<', 'data-key="IDT_WINDOW">Ventana<',
     'ArchTool/IDT_WINDOW reads "Ventana"'),
    ("KeyNotInTheTable", "help/ESP/Vlcr.html",
     'data-key="IDT_PILLAR"', 'data-key="IDT_COLUMN"',
     "ArchTool/IDT_COLUMN is not a key of the UI text table"),
    ("FlyoutCommandNotExplained", "help/ESP/Vlcr.html",
     'data-group="ViewsTool" data-key="IDT_SAVE_VIEW"', 'data-group="ViewsTool" data-key="x"',
     "the command ViewsTool/IDT_SAVE_VIEW is not explained"),
    ("MenuCommandNotExplained", "help/Vlcr.html",
     'class="cmd" data-group="MainMenu" data-key="ID_FILE_SAVE_AS"', 'class="x"',
     "the command MainMenu/ID_FILE_SAVE_AS is not explained"),
    ("BarCommandNotExplained", "help/Vlcr.html",
     'class="cmd" data-group="BottomBar" data-key="IDT_HOME"', 'class="x"',
     "the command BottomBar/IDT_HOME is not explained"),
    ("PictureMissing", "help/Vlcr.html",
     "pictures/Vellicor_DlgLights_ENU.png", "pictures/Vellicor_DlgLamps_ENU.png",
     "pictures/Vellicor_DlgLamps_ENU.png does not exist"),
    ("PictureTheGalleryDoesNotWrite", "help/Vlcr.html",
     '<img src="pictures/Vellicor_DlgLights_ENU.png"', '<img src="pictures/handmade.png"',
     "pictures/handmade.png is not one the gallery writes"),
    ("PictureOutsideThePicturesFolder", "help/Vlcr.html",
     "pictures/Vellicor_DlgLights_ENU.png", "Vellicor_DlgLights_ENU.png",
     "is not a .png of help/pictures"),
    ("PictureOfTheOtherLanguage", "help/ESP/Vlcr.html",
     "../pictures/Vellicor_DlgLights_ESP.png", "../pictures/Vellicor_DlgLights_ENU.png",
     "Vellicor_DlgLights_ENU.png is in ENU, the page in ESP"),
    ("SpanishPageMissing", "help/ESP/Vlcr.html", None, None, "help/ESP/Vlcr.html: missing"),
    ("NotACommandOfItsGroup", "help/Vlcr.html",
     'data-group="DlgInputText" data-key="IDF_BACKGROUND"',
     'data-group="TopBar" data-key="IDF_BACKGROUND"',
     "TopBar/IDF_BACKGROUND is not a command of the menus, bars or flyouts"),
    ("PlacementTheDialogsHide", "help/Vlcr.html",
     'data-key="IDT_RIGHT">Right of the base unit</span>',
     'data-key="IDT_RIGHT">Right of the base unit</span>, <span class="cmd" '
     'data-group="DlgChildPad" data-key="IDT_DOWN">Below the base unit</span>',
     "DlgChildPad/IDT_DOWN names a placement no insertion dialog shows"),
    ("PictureOnlyInEnglish", "help/ESP/Vlcr.html",
     '<img src="../pictures/Vellicor_PrintPreview_ESP.png"', '<img src="../pictures/x.png"',
     "help/ESP/Vlcr.html: the picture Vellicor_PrintPreview of the English page is not shown"),
]


def run_case(source, case):
    name, page, old, new, fault = case
    with tempfile.TemporaryDirectory() as data:
        shutil.copytree(os.path.join(source, "demo-data", "folder", "help"),
                        os.path.join(data, "help"))
        if page and old is None:
            os.remove(os.path.join(data, page))
        elif page:
            path = os.path.join(data, page)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if old not in text:
                return f"{name}: the page has no {old!r} to spoil"
            # A picture renamed on the page is also renamed in the folder, so only its name
            # is at fault.
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace(old, new))
            if name == "PictureTheGalleryDoesNotWrite":
                shutil.copyfile(os.path.join(data, "help/pictures/Vellicor_DlgLights_ENU.png"),
                                os.path.join(data, "help/pictures/handmade.png"))
        result = subprocess.run([sys.executable, os.path.join(HERE, "check_help_pages.py"),
                                 source, data], capture_output=True, text=True)
        if fault is None:
            return None if result.returncode == 0 else f"{name}: fails:\n{result.stdout}"
        if result.returncode == 0:
            return f"{name}: passes"
        if fault not in result.stdout:
            return f"{name}: no line with {fault!r}:\n{result.stdout}"
        return None


def main(argv):
    source = argv[1]
    errors = [e for e in (run_case(source, case) for case in CASES) if e]
    for error in errors:
        print(error)
    print(f"{len(CASES) - len(errors)} of {len(CASES)} cases right")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
