#!/usr/bin/env python3
"""Renders the pictures of the kitchen models: the door photos of the universal and Aldermoor
catalogs' model doors, both catalogs' handle photos, and the Aldermoor worktop
materials' pictures (copies of the common worktop textures). Run from the checkout's root;
writes into demo-data/. Needs python3-pil (Debian).
"""
import pathlib
import shutil

from PIL import Image, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parent.parent / "demo-data"


def save(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, quality=90)


def front(path, face, frame=None, handle=(90, 90, 90), width=72, height=128):
    """A cabinet door: a flat face, or a raised frame around a recessed panel."""
    image = Image.new("RGB", (width, height), face)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, width - 1, height - 1], outline=tuple(c - 40 for c in face))
    if frame:
        draw.rectangle([10, 10, width - 11, height - 11], outline=frame, width=3)
    draw.rectangle([width - 10, 18, width - 7, 48], fill=handle)
    save(image, path)


def handle(path, kind):
    """A handle on a light background: a bar, a long bar, a full-width bar, a round knob or a
    profile rail."""
    image = Image.new("RGB", (64, 64), (244, 244, 240))
    draw = ImageDraw.Draw(image)
    metal = (120, 120, 128)
    if kind == "knob":
        draw.ellipse([20, 20, 44, 44], fill=metal)
    elif kind == "full":
        draw.rectangle([2, 28, 61, 36], fill=metal)
    elif kind == "profile":
        draw.rectangle([2, 22, 61, 27], fill=metal)
        draw.rectangle([2, 22, 7, 42], fill=metal)
        draw.rectangle([2, 37, 61, 42], fill=metal)
    else:
        reach = 26 if kind == "long" else 16
        draw.rectangle([32 - reach, 28, 32 + reach, 36], fill=metal)
        draw.rectangle([32 - reach, 24, 32 - reach + 4, 40], fill=metal)
        draw.rectangle([32 + reach - 4, 24, 32 + reach, 40], fill=metal)
    save(image, path)


def main():
    universal = ROOT / "folder/Catalog/Universal/photos"
    front(universal / "door/plain.jpg", (200, 214, 230))
    front(universal / "door/frame.jpg", (176, 196, 168), frame=(140, 160, 132))
    handle(universal / "handle/bar.jpg", "bar")
    handle(universal / "handle/bar_long.jpg", "long")
    handle(universal / "handle/knob.jpg", "knob")

    aldermoor = ROOT / "folder/Catalog/Aldermoor"
    front(aldermoor / "photos/door/linea.jpg", (240, 240, 240))
    front(aldermoor / "photos/door/shaker.jpg", (200, 210, 190), frame=(160, 172, 150))
    front(aldermoor / "photos/door/nova.jpg", (196, 160, 112))
    front(aldermoor / "photos/door/plank.jpg", (150, 110, 80), frame=(120, 84, 60))
    handle(aldermoor / "photos/handle/hb-128.jpg", "bar")
    handle(aldermoor / "photos/handle/hb-192.jpg", "long")
    handle(aldermoor / "photos/handle/hb-bar.jpg", "full")
    handle(aldermoor / "photos/handle/hk-30.jpg", "knob")
    handle(aldermoor / "photos/handle/hg-prof.jpg", "profile")
    high = aldermoor / "material/high"
    high.mkdir(parents=True, exist_ok=True)
    for name in ("worktop_stone.jpg", "worktop_oak.jpg"):
        shutil.copyfile(ROOT / "common.dll/common/material/high" / name, high / name)


if __name__ == "__main__":
    main()
