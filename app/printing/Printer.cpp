/*
 * Draws the text, lines and boxes of a page from one PrintState and writes the measured text
 * position back into it. MeasureText and RenderText share Render, so both use the same font and
 * layout formats and fill the same result fields. Render lays text out in device pixels and
 * converts the measured box back to page units at the end. Lines, boxes and fills take their
 * coordinates straight from the state. Without a context nothing is drawn.
 */
#include "Printer.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

int StockBrushOfFill(int fill)
{
    if (fill & FILL_GRAY)
        return GRAY_BRUSH;
    if (fill & FILL_LIGHTGRAY)
        return LTGRAY_BRUSH;
    if (fill & FILL_DARKGRAY)
        return DKGRAY_BRUSH;
    if (fill & FILL_BLACK)
        return BLACK_BRUSH;
    return HOLLOW_BRUSH;
}

UINT LayoutFormatOfFlags(int flags)
{
    UINT format = DT_NOPREFIX;
    // Centering wins when both flags are set; with neither, the text is left aligned, which needs
    // no format bit.
    if (flags & PTF_CENTER)
        format |= DT_CENTER;
    else if (flags & PTF_RIGHT)
        format |= DT_RIGHT;
    if (flags & PTF_VCENTER)
        format |= DT_VCENTER;
    if (flags & PTF_TABS)
        format |= DT_EXPANDTABS;
    if (flags & PTF_NOCLIP)
        format |= DT_NOCLIP;
    format |= (flags & PTF_SINGLELINE) ? DT_SINGLELINE : DT_WORDBREAK;
    return format;
}

LOGFONT FontOfState(const PrintState& state)
{
    LOGFONT font;
    const int dpiY = state.dc->GetDeviceCaps(LOGPIXELSY);
    // A negative height asks for the character height without internal leading. 10 points at 600
    // dpi give 10 * 600 / 72 = 83.33, so -83 pixels; Render selects the font in MM_TEXT, where one
    // unit is one pixel.
    font.lfHeight = -static_cast<int>(std::lround(state.pointSize * dpiY / 72.0));
    font.lfWeight = (state.flags & PTF_BOLD) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (state.flags & PTF_ITALIC) ? 1 : 0;
    font.lfUnderline = (state.flags & PTF_UNDERLINE) ? 1 : 0;
    font.lfStrikeOut = (state.flags & PTF_STRIKEOUT) ? 1 : 0;
    std::wcsncpy(font.lfFaceName, state.fontFace.GetString(), 31);
    return font;
}

namespace
{
// Dashed wins over dotted. A box with a dash-dot style gets a solid outline, because forBox
// returns before those styles are tested.
int PenStyleOfLine(int lineStyle, bool forBox)
{
    if (lineStyle & LINE_DASHED)
        return PS_DASH;
    if (lineStyle & LINE_DOTTED)
        return PS_DOT;
    if (forBox)
        return PS_SOLID;
    if (lineStyle & LINE_DASHDOT)
        return PS_DASHDOT;
    if (lineStyle & LINE_DASHDOTDOT)
        return PS_DASHDOTDOT;
    return PS_SOLID;
}

// Stores the measured box (in drawn coordinates) into the state, in page units.
void KeepMeasured(PrintState& state, RECT measured)
{
    // Render adds the offset on its next call, so it must come out here: left 100 with offset 50
    // is drawn at 150 and kept as 100.
    measured.left -= state.offset;
    measured.right -= state.offset;
    state.textHeight = measured.bottom - measured.top;
    state.lastText = measured;
    state.endColumn = measured.right;
    state.nextRow = measured.bottom;
}

int Render(PrintState& state, double spacing, bool draw)
{
    const int result = static_cast<int>(state.pointSize * spacing);
    if (state.text.IsEmpty() || !state.dc)
        return 2 * state.pointSize;
    CPrintDC& dc = *state.dc;
    RECT box = {state.left + state.offset, state.top, state.rightLimit + state.offset,
                state.bottomLimit};
    // Drawn text also stops at the page width less the offset: page width 1000, offset 50 and
    // limit 980 end the box at 950, not 1030.
    if (draw)
        box.right = std::min(state.rightLimit + state.offset, state.pageWidth - state.offset);
    // The conversion needs the page's own mapping, so it comes before the switch to MM_TEXT.
    dc.LPtoDP(&box);
    const int saved = dc.SaveDC();
    const int oldMode = dc.SetMapMode(MM_TEXT);
    dc.SelectFont(FontOfState(state));
    UINT format = LayoutFormatOfFlags(state.flags);
    if (state.endEllipsis && (format & DT_SINGLELINE) && !(format & DT_NOCLIP))
        format |= DT_END_ELLIPSIS;
    // With both limits 0 the caller gave no box, so the text sizes it first; the frame and the
    // text then use that size.
    if (state.rightLimit == 0 && state.bottomLimit == 0)
        dc.DrawText(state.text, &box, format | DT_CALCRECT);
    if (draw)
    {
        COLORREF oldColor = dc.GetTextColor();
        int oldBk = OPAQUE;
        const bool framed = (state.flags & PTF_FRAMED) != 0;
        // These are exact values, not bit tests: a combined fill such as 6 gets a brush but keeps
        // the current text color and background mode.
        const bool transparent = framed && (state.fill == 2 || state.fill == 4 || state.fill == 8);
        if (transparent)
            oldBk = dc.SetBkMode(TRANSPARENT);
        if (framed && (state.fill == 4 || state.fill == 8))
            oldColor = dc.SetTextColor(RGB(255, 255, 255));
        if (framed)
        {
            dc.SelectStockBrush(StockBrushOfFill(state.fill));
            const POINT corners[] = {{box.left, box.top},
                                     {box.right, box.top},
                                     {box.right, box.bottom},
                                     {box.left, box.bottom}};
            dc.Polygon(corners, 4);
        }
        dc.DrawText(state.text, &box, format);
        if (transparent)
            dc.SetBkMode(oldBk);
        dc.SetTextColor(oldColor);
        if (state.metrics)
            dc.GetTextMetrics(state.metrics);
    }
    // Measures a copy, after drawing, because DT_CALCRECT changes the rectangle it is given.
    RECT measured = box;
    dc.DrawText(state.text, &measured, format | DT_CALCRECT);
    dc.SetMapMode(oldMode);
    dc.RestoreDC(saved);
    // The way back to page units needs the original mapping, so it must follow the restore.
    dc.DPtoLP(&measured);
    KeepMeasured(state, measured);
    return result;
}
} // namespace

int CPrinter::MeasureText(PrintState& state, double spacing)
{
    return Render(state, spacing, false);
}

int CPrinter::RenderText(PrintState& state, double spacing)
{
    return Render(state, spacing, true);
}

void CPrinter::RenderLine(PrintState& state, int penWidth)
{
    if (!state.dc)
        return;
    state.dc->SelectPen(PenStyleOfLine(state.lineStyle, false), penWidth,
                        state.dc->GetTextColor());
    const POINT line[] = {{state.left + state.offset, state.top},
                          {state.rightLimit + state.offset, state.bottomLimit}};
    state.dc->Polyline(line, 2);
}

void CPrinter::RenderBox(PrintState& state, int penWidth)
{
    if (!state.dc)
        return;
    CPrintDC& dc = *state.dc;
    const int saved = dc.SaveDC();
    dc.SelectStockBrush(StockBrushOfFill(state.fill));
    dc.SelectPen(PenStyleOfLine(state.lineStyle, true), penWidth, dc.GetTextColor());
    const int l = state.left + state.offset, r = state.rightLimit + state.offset;
    const POINT corners[] = {{l, state.top}, {r, state.top}, {r, state.bottomLimit},
                             {l, state.bottomLimit}};
    // A pen width of 0 draws the thinnest line, as a printer does.
    dc.Polygon(corners, 4);
    dc.RestoreDC(saved);
}

void CPrinter::FillBox(PrintState& state)
{
    if (!state.dc)
        return;
    const RECT box = {state.left + state.offset, state.top, state.rightLimit + state.offset,
                      state.bottomLimit};
    state.dc->FillRect(&box, StockBrushOfFill(state.fill));
}
