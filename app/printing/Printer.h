// The printer back end: turns a page's drawing state into drawing on the printing context.
// Every x it draws is shifted right by the state's horizontal offset.
#pragma once

#include "PrintState.h"

class CPrinter
{
public:
    virtual ~CPrinter() = default;
    // Both return point size x spacing (truncated) and set the state's text height, last text
    // rectangle, end column and next row from the text as measured; an empty text changes
    // nothing and returns twice the point size. End column and rectangle are in page units
    // (without the offset), so that a text continued at the end column lines up.
    virtual int MeasureText(PrintState& state, double spacing);
    virtual int RenderText(PrintState& state, double spacing);
    // A line from (left, top) to (right limit, bottom limit).
    virtual void RenderLine(PrintState& state, int penWidth);
    // The box (left, top)-(right limit, bottom limit) outlined and filled with the state's fill.
    virtual void RenderBox(PrintState& state, int penWidth);
    // The box filled with the state's fill (none for 0).
    virtual void FillBox(PrintState& state);
};

// The stock brush of a fill: 1 gray, else 2 light gray, else 4 dark gray, else 8 black, else
// hollow.
int StockBrushOfFill(int fill);
// The text layout formats of text flags.
UINT LayoutFormatOfFlags(int flags);
// The font of the state's point size, flags and face at the context's resolution.
LOGFONT FontOfState(const PrintState& state);
