// The drawing state of a printed page: where the next text or box goes, its limits, font and
// flags. The page keeps the current state and a stack of saved ones.
#pragma once

#include "CString.h"
#include "ui/PrintDc.h"

// Text flags: the program's own bits, translated by the printer back end.
enum : int
{
    PTF_BOLD = 0x001,
    PTF_ITALIC = 0x002,
    PTF_UNDERLINE = 0x004,
    PTF_STRIKEOUT = 0x008,
    PTF_FRAMED = 0x010,
    PTF_LEFT = 0x020,
    PTF_RIGHT = 0x040,
    PTF_CENTER = 0x080,
    PTF_TABS = 0x100,
    PTF_SINGLELINE = 0x200,
    PTF_NOCLIP = 0x400,
    PTF_VCENTER = 0x800,
    PTF_KEEP = 0xFFFF, // a flags or style argument of this value keeps the state's
};
// Fills of boxes, regions and header cells.
enum : int
{
    FILL_NONE = 0,
    FILL_GRAY = 1,
    FILL_LIGHTGRAY = 2,
    FILL_DARKGRAY = 4,
    FILL_BLACK = 8,
};
// Line style bits.
enum : int
{
    LINE_DOTTED = 0x01,
    LINE_DASHED = 0x02,
    LINE_DASHDOT = 0x10,
    LINE_DASHDOTDOT = 0x20,
};

struct PrintState
{
    CPrintDC* dc = nullptr;
    int left = 0;
    int top = 0;
    int rightLimit = 0;
    int bottomLimit = 0;
    int pointSize = 10;
    CString text;
    int flags = PTF_LEFT | PTF_NOCLIP;
    // A table cell's single clipped line ends in "…" when wider than the cell: a reference cut
    // short would read as another one.
    bool endEllipsis = false;
    int fill = FILL_NONE;
    int lineStyle = 0;
    CString fontFace = L"Times New Roman";
    int pageWidth = 0;
    int pageHeight = 0;
    int textHeight = 10;
    RECT lastText = {};
    int endColumn = 0;
    int nextRow = 0;
    int offset = 0;
    TEXTMETRIC* metrics = nullptr;
};
