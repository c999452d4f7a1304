#!/usr/bin/env bash
# Takes the pictures that README.md shows from the gallery of a built tree: run the gallery tests
# first (ctest --test-dir build -R Gallery, or the whole suite), then this, then look at them.
set -euo pipefail
cd "$(dirname "$0")/.."
gallery="${1:-build/gallery}"
for picture in docs/pictures/*.png; do
    cp "$gallery/$(basename "$picture")" "$picture"
done
echo "copied $(ls docs/pictures/*.png | wc -l) pictures from $gallery"
