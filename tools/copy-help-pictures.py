#!/usr/bin/env python3
"""Copies the gallery pictures the help pages show into the demo data's help/pictures/.

Usage: tools/copy-help-pictures.py [<gallery folder>]   (default: build/gallery)

The pictures are the ones the pages name (<img src="...pictures/NAME.png">): the English page
help/Vlcr.html shows the ENU pictures, the Spanish page help/ESP/Vlcr.html the ESP ones. Run the
gallery tests first, on a display:
  ctest --test-dir build -R \
    "GalleryPictures|MainWindowShowsTheSample|PathlumeGallery|PreviewShowsEachSheet|ThePreviewSpeaks"
A picture the gallery has not written is reported and the script ends with 1, leaving the pictures it could copy. Pictures the pages no longer
show are removed from help/pictures/.
"""
import os
import re
import shutil
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HELP = os.path.join(SOURCE, "demo-data", "folder", "help")
PAGES = [os.path.join(HELP, "Vlcr.html"), os.path.join(HELP, "ESP", "Vlcr.html")]


def shown_pictures():
    names = set()
    for page in PAGES:
        with open(page, encoding="utf-8") as f:
            names.update(re.findall(r'<img[^>]*\bsrc="(?:\.\./)?pictures/([^"/]+\.png)"', f.read()))
    return sorted(names)


def main(argv):
    gallery = argv[1] if len(argv) > 1 else os.path.join(SOURCE, "build", "gallery")
    target = os.path.join(HELP, "pictures")
    os.makedirs(target, exist_ok=True)
    names = shown_pictures()
    missing = []
    for name in names:
        picture = os.path.join(gallery, name)
        if os.path.isfile(picture):
            shutil.copyfile(picture, os.path.join(target, name))
        else:
            missing.append(name)
    for old in os.listdir(target):
        if old not in names:
            os.remove(os.path.join(target, old))
    for name in missing:
        print(f"not in the gallery: {name}")
    print(f"{len(names) - len(missing)} of {len(names)} pictures copied to {target}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
