// Pictures made in code for the resources of the deliverables: icon images (as the class
// library's icon loaders read them), icon files and bitmap files, each painted pixel by pixel by a
// function. The built-in pictures of the dialogs (ticks, crosses, arrows) are drawn this way.
#pragma once

#include "BitmapBytes.h" // MakeIconFile, for the images painted here
#include "ui/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

// A pixel left out of an icon (its mask bit set).
constexpr COLORREF kClearPixel = 0xFFFFFFFF;
// The colour of the pixel at x, y (top-left origin), or kClearPixel.
using PixelPainter = std::function<COLORREF(int x, int y)>;

// One icon image: a bitmap header whose height counts the colour and the mask rows (twice the
// icon's height), the colour table, the colour rows and the mask rows, bottom row first.
// bitsPerPixel 4 or 8; colours beyond the table's size share its last entry.
std::string PaintIconImage(int size, int bitsPerPixel, const PixelPainter& painter);
// An icon file of images made by PaintIconImage: MakeIconFile (BitmapBytes.h).
// A bitmap file of 24 bits per pixel.
std::string PaintBitmapFile(int width, int height, const PixelPainter& painter);

// Shapes for the painters, in a square of the given size.
namespace shapes
{
// A tick (check mark) or a diagonal cross, two pixels wide.
bool Tick(int x, int y, int size);
bool Cross(int x, int y, int size);
// A solid arrow pointing 0 up, 1 down, 2 left, 3 right.
bool Arrow(int x, int y, int size, int direction);
// The rim of a circle (a turn sign) with the gap at the top.
bool Turn(int x, int y, int size);
// The turn sign with an arrow head at one end of the gap: counter-clockwise (the head at the
// right end, pointing left) or clockwise (its mirror image).
bool TurnArrow(int x, int y, int size, bool counterClockwise);
} // namespace shapes
