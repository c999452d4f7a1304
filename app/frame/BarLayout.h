// Where the controls of the bottom and right bars go when the bar is sized: the camera buttons
// keep fixed distances from the bottom bar's right edge and from the right bar's bottom edge.
// Pure functions over rectangles in the bar's client coordinates.
#pragma once

#include "ui/Geometry.h"

struct SBottomBarLayout
{
    CRect moveLeft, moveRight, rotateLeft, rotateRight, zoomIn, zoomOut, home;
    CRect tab, slider, plus, minus;
};

// With w x h the size of Move Left and top its top: Rotate Left at cx - 5w - 18, Rotate Right
// at cx - 4w - 18, Move Left at cx - 3w - 10, Move Right at cx - 2w - 10; Home (its own size)
// at cx - its width - 4; the tab control reaches cx - 24; from Rotate Left's left edge L the
// slider ends at L - 16 and "+" at L - 4; "_" starts 6 left of the slider; Zoom Out ends 10
// left of "_", Zoom In 4 left of Zoom Out. Sizes and tops are kept otherwise.
SBottomBarLayout LayOutBottomBar(const SBottomBarLayout& current, int cx);

struct SRightBarLayout
{
    CRect moveUp, moveDown, rotateUp, rotateDown, perspective, lights;
};

// With w x h the size of Rotate Up and x its left edge, from the bottom: Move Down at
// cy - h - 2, Move Up at cy - 2h - 2, Rotate Down at cy - 3h - 10, Rotate Up at cy - 4h - 10,
// Perspective at cy - 5h - 10, Lights at cy - 6h - 10, all w x h at x.
SRightBarLayout LayOutRightBar(const SRightBarLayout& current, int cy);
