// Pixel rules of the library's controls, apart from the windows that apply them: thumbnails
// fitted into their cell, the photo list's cell width, the caption strip's buttons and the
// place of the progress bar in a status pane, the background of a photo list's entry.
#pragma once

#include "ui/Geometry.h"

#include <vector>

// Where a picture of width x height goes in a thumbnail of cellWidth x cellHeight on white:
// scaled by the smaller ratio, centred along the other side (offsets and size truncated).
// An empty picture or cell gives an empty rectangle.
CRect FitThumbnail(int width, int height, int cellWidth, int cellHeight);

// The photo list's cell width for a cell asked as width: width x (screen height / screen
// width) / 0.8, truncated; the width itself when the factor comes out 0.
int PhotoCellWidth(int width, int screenWidth, int screenHeight);

// The caption strip's square buttons in a strip of rect: side = height - 2 x margin, top at
// rect.top + margin, the last button's right edge at rect.right - gap, each earlier button
// side + gap further left. Index i is button i.
std::vector<CRect> LayoutStripButtons(const CRect& rect, int count, int margin, int gap);

// The progress bar inside its status pane: right of the message (its width plus four space
// widths when there is one), never left of minLeft; the given share (per cent) of what is
// left; a tenth of the height off the top and the bottom.
CRect PlaceProgressBar(const CRect& pane, int messageWidth, int spaceWidth, int widthShare,
                       int minLeft);

// The background of a photo list's entry at rect, whose labels differ in height: the entry as it
// is when it is the tallest seen so far (tallest grows to it), else filled down to tallest.
CRect EntryBackground(CRect rect, int& tallest);
