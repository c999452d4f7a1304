/*
 * Turns each request to draw on a sheet into fields of one shared state, m_state, which the
 * printer back end or the picture code then draws from. The inch forms convert their measures and
 * end in the unit forms; the region forms move the place by the region's current top and text left
 * first. Row text leaves its row, column, flags and size in the state, while shapes, text boxes
 * and region drawing run under a CStateGuard that puts the state back. A text source has to be set
 * before texts can be printed by id, and a table printed before its cells.
 */
#include "Page.h"

#include "PrintPicture.h"
#include "PrintTable.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
// Truncation that does not lose a whole unit to the binary fraction (4960 / 600 * 600).
int Truncate(double value)
{
    // The tolerance lifts a product such as 4959.99999999 to 4960, while a real fraction such as
    // 4959.9 still goes down to 4959.
    return static_cast<int>(std::floor(value + 1e-7));
}
} // namespace

// Formats in two passes, the first to measure and the second to write, so no fixed buffer limits
// the text. A null format, an empty result and a formatting error all give an empty string.
CString FormatPrintText(const char* format, va_list args)
{
    if (!format)
        return CString();
    // vsnprintf uses up the argument list it is given, so the measuring pass works on a copy and
    // args is still unread for the second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return CString();
    // The extra character is room for the terminating zero that vsnprintf writes; the resize below
    // takes it off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return FromUtf8(text);
}

// Declares the named text in the calling function, whose last named parameter must be the format
// because va_start needs it. It also declares args_, so it can stand just once in a scope.
#define VLCR_FORMAT(text, format)                                                            \
    va_list args_;                                                                           \
    va_start(args_, format);                                                                 \
    const CString text = FormatPrintText(format, args_);                                     \
    va_end(args_)

CPage::CPage(CPrintDC* dc, int left, int top, int right, int bottom)
    : CPage(dc, left, top, right, bottom, std::make_unique<CPrinter>())
{
}

// A null printer is replaced by the standard one, so m_printer can be dereferenced without a test
// in the drawing methods.
CPage::CPage(CPrintDC* dc, int left, int top, int right, int bottom,
             std::unique_ptr<CPrinter> printer)
    : m_printer(printer ? std::move(printer) : std::make_unique<CPrinter>()), m_dc(dc)
{
    if (m_dc)
    {
        // In this mode one unit is one device pixel, and InchToUnits converts by the dots per
        // inch.
        m_dc->SetMapMode(MM_TEXT);
        // A context that is not printing has orientation 0 and so takes the portrait branch of the
        // offset below.
        m_orientation = m_dc->IsPrinting() ? m_dc->GetOrientation() : 0;
        m_dpiX = m_dc->GetDeviceCaps(LOGPIXELSX);
        m_dpiY = m_dc->GetDeviceCaps(LOGPIXELSY);
    }
    // Without a context, or with one that reports no resolution, 600 dots per inch keeps the
    // divisions below valid.
    if (m_dpiX <= 0)
        m_dpiX = 600;
    if (m_dpiY <= 0)
        m_dpiY = 600;
    // The page size is measured from the origin to right and bottom, not from left and top, which
    // merely give the starting position.
    m_widthUnits = right;
    m_heightUnits = bottom;
    m_widthInch = static_cast<double>(right) / m_dpiX;
    m_heightInch = static_cast<double>(bottom) / m_dpiY;

    m_state.dc = m_dc;
    m_state.left = left;
    m_state.top = top;
    m_state.rightLimit = right;
    m_state.bottomLimit = bottom;
    m_state.pageWidth = right;
    m_state.pageHeight = bottom;
    // The state holds a pointer to the page's metrics, so the copies on the stack share that one
    // structure and popping does not bring back older metrics.
    m_state.metrics = &m_metrics;
    // A letter-wide print area centred on wider paper.
    if (m_orientation == DMORIENT_LANDSCAPE)
    {
        // A sheet 11 inches wide at 600 dots per inch has 0.5 inch over the 10.5 inch area: 300
        // units, so an offset of 150. Between 10.5 and 10.9 inches the offset is left alone. In
        // portrait 8.5 inches against 8.0 gives the same 150.
        if (m_widthInch > 10.9)
            m_state.offset = InchToUnitsX(m_widthInch - 10.5) / 2;
    }
    else if (m_widthInch > 8.0)
        m_state.offset = InchToUnitsX(m_widthInch - 8.0) / 2;
}

// Defined here because the header merely declares CPrintRegion, and destroying the owned regions
// needs the whole type. Region pointers handed out by CreateRegion end with the page.
CPage::~CPage() = default;

// At 600 dots per inch 1.5 inches give 900 units. Negative lengths become 0, so a caller for which
// -1 has a meaning has to test for it before converting, as the limit setters do.
int CPage::InchToUnits(double inches, int dpi, double inchesPerUnit) const
{
    if (inches <= 0)
        return 0;
    if (!m_dc || m_dc->GetMapMode() == MM_TEXT)
        return Truncate(inches * dpi);
    return Truncate(inches / inchesPerUnit);
}

int CPage::InchToUnitsX(double inches) const
{
    return InchToUnits(inches, m_dpiX, m_widthInch / m_widthUnits);
}

int CPage::InchToUnitsY(double inches) const
{
    return InchToUnits(inches, m_dpiY, m_heightInch / m_heightUnits);
}

double CPage::UnitsToInchX(int units) const
{
    return units < 1 ? 0.0 : static_cast<double>(units) / m_dpiX;
}

double CPage::UnitsToInchY(int units) const
{
    return units < 1 ? 0.0 : static_cast<double>(units) / m_dpiY;
}

// m_top is the index of the last saved state, -1 when there is none, so ten states fit and the
// eleventh push is refused. The line spacing, the remembered end column and the context's colours
// are not part of what is saved. Call PopState only for a push that returned true.
bool CPage::PushState()
{
    // A full stack refuses the push; the drawing goes on in the current state.
    if (m_top + 1 >= kStackDepth)
        return false;
    m_stack[++m_top] = m_state;
    return true;
}

bool CPage::PopState()
{
    if (m_top < 0)
        return false;
    m_state = m_stack[m_top--];
    return true;
}

// Saves the state for one operation and restores it when the operation ends; a refused push
// restores nothing.
class CStateGuard
{
public:
    // The result of the push is kept because popping after a refused one would take the state
    // saved by an outer operation and leave the stack out of step.
    explicit CStateGuard(CPage& page) : m_page(page), m_pushed(page.PushState()) {}
    ~CStateGuard()
    {
        if (m_pushed)
            m_page.PopState();
    }

private:
    CPage& m_page;
    bool m_pushed;
};

// Sets the text's place and style in the state, has it rendered and returns the row below it. The
// flags and size stay set afterwards, so a later call with PTF_KEEP and size 0 prints in the same
// style.
int CPage::PrintAtColumn(const CString& text, int column, int flags, int size)
{
    // A text that would start beyond a limit is skipped and its own row is returned; one that
    // starts exactly on the limit is still printed.
    if (column > m_state.rightLimit || m_state.top > m_state.bottomLimit)
        return m_state.top;
    m_state.text = text;
    if (size > 0)
        m_state.pointSize = size;
    if (flags != PTF_KEEP)
        m_state.flags = flags;
    // -1 continues from the end column in the state. Texts printed under a guard do not move that
    // one, since the pop puts the earlier value back; GetNextColumn reads the page's own copy,
    // which they do move.
    m_state.left = column == -1 ? m_state.endColumn : column;
    m_printer->RenderText(m_state, m_spacing);
    // Copied out of the state so that the value survives when a surrounding guard pops.
    RememberEndColumn();
    return m_state.nextRow;
}

// The extra distance is the part of the spacing above 1.0 times the height of the point size. With
// 12 points at 600 dots per inch the height is 100 units, so a spacing of 1.5 adds 50. A spacing
// of 1.0 or less adds nothing.
int CPage::SpacingGap() const
{
    if (m_spacing <= 1.0)
        return 0;
    return static_cast<int>((m_spacing - 1.0) * InchToUnitsY(m_state.pointSize / 72.0));
}

// The row-based texts of the page pass through here: the row goes into the state because
// PrintAtColumn has no parameter for it, and the line-spacing gap is added to the row it returns.
int CPage::RowText(int row, int column, int flags, int size, const CString& text)
{
    m_state.top = row;
    return PrintAtColumn(text, column, flags, size) + SpacingGap();
}

double CPage::RowTextInch(double row, double column, int flags, int size, const CString& text)
{
    return UnitsToInchY(RowText(InchToUnitsY(row), InchToUnitsX(column), flags, size, text));
}

CString CPage::SourceText(int id) const
{
    return m_source ? FromUtf8(m_source(id)) : CString();
}

int CPage::PrintText(int row, int column, const char* format, ...)
{
    VLCR_FORMAT(text, format);
    // PTF_KEEP and size 0 leave the current flags and point size as the last styled text or setter
    // left them.
    return RowText(row, column, PTF_KEEP, 0, text);
}

double CPage::PrintTextInch(double row, double column, const char* format, ...)
{
    VLCR_FORMAT(text, format);
    return RowTextInch(row, column, PTF_KEEP, 0, text);
}

int CPage::PrintStyled(int row, int column, int flags, int size, const char* format, ...)
{
    VLCR_FORMAT(text, format);
    return RowText(row, column, flags, size, text);
}

double CPage::PrintStyledInch(double row, double column, int flags, int size,
                              const char* format, ...)
{
    VLCR_FORMAT(text, format);
    return RowTextInch(row, column, flags, size, text);
}

int CPage::PrintAdvance(int row, int& column, int flags, int size, const char* format, ...)
{
    VLCR_FORMAT(text, format);
    const int next = RowText(row, column, flags, size, text);
    // Without the gap the next text starts right where this one ended, so any space between them
    // has to be in the texts.
    column = GetNextColumn(false);
    return next;
}

double CPage::PrintAdvanceInch(double row, double& column, int flags, int size,
                               const char* format, ...)
{
    VLCR_FORMAT(text, format);
    const int next = RowText(InchToUnitsY(row), InchToUnitsX(column), flags, size, text);
    column = GetNextColumnInch(false);
    return UnitsToInchY(next);
}

// Without a text source nothing is printed and the result is 0, not a row below the given one, so
// set the source before chaining rows by the return value.
int CPage::PrintSource(int row, int column, int id)
{
    return m_source ? RowText(row, column, PTF_KEEP, 0, SourceText(id)) : 0;
}

double CPage::PrintSourceInch(double row, double column, int id)
{
    return m_source ? RowTextInch(row, column, PTF_KEEP, 0, SourceText(id)) : 0.0;
}

int CPage::PrintSourceStyled(int row, int column, int flags, int size, int id)
{
    return m_source ? RowText(row, column, flags, size, SourceText(id)) : 0;
}

double CPage::PrintSourceStyledInch(double row, double column, int flags, int size, int id)
{
    return m_source ? RowTextInch(row, column, flags, size, SourceText(id)) : 0.0;
}

// A filled region prints its text on a transparent background, white on the darker fills; the
// context's colour and mode come back when the printing in the region is done.
class CPage::CRegionFill
{
public:
    // m_dc stays null for a region without a fill, which turns both the constructor and the
    // destructor into no-ops.
    CRegionFill(CPrintDC* dc, const CPrintRegion& region) : m_dc(region.fill ? dc : nullptr)
    {
        if (!m_dc)
            return;
        m_oldColor = m_dc->GetTextColor();
        m_oldBk = m_dc->SetBkMode(TRANSPARENT);
        // Fills 1 and 2 keep the caller's text colour; from 3 up the text turns white.
        if (region.fill > 2)
            m_dc->SetTextColor(RGB(255, 255, 255));
    }
    ~CRegionFill()
    {
        if (!m_dc)
            return;
        m_dc->SetBkMode(m_oldBk);
        m_dc->SetTextColor(m_oldColor);
    }
    // A copy would put the colour and mode back a second time, possibly in the middle of other
    // printing.
    CRegionFill(const CRegionFill&) = delete;
    CRegionFill& operator=(const CRegionFill&) = delete;

private:
    CPrintDC* m_dc;
    COLORREF m_oldColor = 0;
    int m_oldBk = OPAQUE;
};

template <class Draw>
void CPage::DrawInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                            Draw draw)
{
    if (!region)
        return;
    // The corners are passed by reference, so from here on they are page positions, already
    // clipped to the region.
    RegionBox(region, top, left, bottom, right);
    // This has to be a named object: it must live until draw has returned, or the colours would be
    // reset before anything is printed.
    CRegionFill fill(m_dc, *region);
    draw(top, left, bottom, right);
}

// Rows go in and come out relative to the region's current top, so the result can serve as the
// next row. With a current top of 1000, row 50 prints at 1050; if the next row on the page is
// 1150, 150 is returned.
int CPage::RegionText(CPrintRegion* region, int row, int column, int flags, int size,
                      const CString& text)
{
    if (!region)
        return 0;
    CStateGuard guard(*this);
    CRegionFill fill(m_dc, *region);
    // For this one text the region's edges replace the page limits, so the check in PrintAtColumn
    // is made against the region.
    m_state.rightLimit = region->right;
    m_state.bottomLimit = region->bottom;
    m_state.top = row + region->currentTop;
    const int next = PrintAtColumn(text, column + region->textLeft, flags, size) + SpacingGap();
    return next - region->currentTop;
}

double CPage::RegionTextInch(CPrintRegion* region, double row, double column, int flags,
                             int size, const CString& text)
{
    return UnitsToInchY(
        RegionText(region, InchToUnitsY(row), InchToUnitsX(column), flags, size, text));
}

int CPage::PrintInRegion(CPrintRegion* region, int row, int column, int flags, int size,
                         const char* format, ...)
{
    VLCR_FORMAT(text, format);
    return RegionText(region, row, column, flags, size, text);
}

double CPage::PrintInRegionInch(CPrintRegion* region, double row, double column, int flags,
                                int size, const char* format, ...)
{
    VLCR_FORMAT(text, format);
    return RegionTextInch(region, row, column, flags, size, text);
}

int CPage::PrintSourceInRegion(CPrintRegion* region, int row, int column, int flags, int size,
                               int id)
{
    return m_source ? RegionText(region, row, column, flags, size, SourceText(id)) : 0;
}

double CPage::PrintSourceInRegionInch(CPrintRegion* region, double row, double column,
                                      int flags, int size, int id)
{
    return m_source ? RegionTextInch(region, row, column, flags, size, SourceText(id)) : 0.0;
}

void CPage::BoxText(int top, int left, int bottom, int right, int flags, int size,
                    const CString& text)
{
    CStateGuard guard(*this);
    // PTF_KEEP leaves the line style alone; the flags parameter here is for the text and is
    // applied below.
    SetShapeState(top, left, bottom, right, PTF_KEEP);
    m_state.text = text;
    if (flags != PTF_KEEP)
        m_state.flags = flags;
    if (size > 0)
        m_state.pointSize = size;
    m_printer->RenderText(m_state, m_spacing);
    // Must run before the guard pops at the end of the method, while the state still holds this
    // text's end column.
    RememberEndColumn();
}

void CPage::PrintInBox(int top, int left, int bottom, int right, int flags, int size,
                       const CString& text)
{
    // Tests just the top left corner against the current limits; a box that starts inside may
    // reach past them, because BoxText then makes the box's own edges the limits. Boxes in regions
    // go straight to BoxText and skip this test.
    if (left > m_state.rightLimit || top > m_state.bottomLimit)
        return;
    BoxText(top, left, bottom, right, flags, size, text);
}

void CPage::PrintInBoxInch(double top, double left, double bottom, double right, int flags,
                           int size, const CString& text)
{
    PrintInBox(InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom), InchToUnitsX(right),
               flags, size, text);
}

void CPage::PrintSourceInBox(int top, int left, int bottom, int right, int flags, int size,
                             int id)
{
    if (m_source)
        PrintInBox(top, left, bottom, right, flags, size, SourceText(id));
}

void CPage::PrintSourceInBoxInch(double top, double left, double bottom, double right,
                                 int flags, int size, int id)
{
    if (m_source)
        PrintInBoxInch(top, left, bottom, right, flags, size, SourceText(id));
}

// Moves the box by the region's current top and text left, then cuts it at the right and bottom
// edges. With a text left of 300 and a right edge of 2000, a box from 0 to 1900 becomes 300 to
// 2000, not 2200. The region must not be null; DrawInRegionBox tests that.
void CPage::RegionBox(CPrintRegion* region, int& top, int& left, int& bottom, int& right) const
{
    top += region->currentTop;
    bottom += region->currentTop;
    left += region->textLeft;
    right += region->textLeft;
    if (right > region->right)
        right = region->right;
    if (bottom > region->bottom)
        bottom = region->bottom;
}

void CPage::PrintInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                             int flags, int size, const CString& text)
{
    DrawInRegionBox(region, top, left, bottom, right, [&](int t, int l, int b, int r)
                    { BoxText(t, l, b, r, flags, size, text); });
}

void CPage::PrintInRegionBoxInch(CPrintRegion* region, double top, double left, double bottom,
                                 double right, int flags, int size, const CString& text)
{
    PrintInRegionBox(region, InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom),
                     InchToUnitsX(right), flags, size, text);
}

void CPage::PrintSourceInRegionBox(CPrintRegion* region, int top, int left, int bottom,
                                   int right, int flags, int size, int id)
{
    if (m_source)
        PrintInRegionBox(region, top, left, bottom, right, flags, size, SourceText(id));
}

void CPage::PrintSourceInRegionBoxInch(CPrintRegion* region, double top, double left,
                                       double bottom, double right, int flags, int size, int id)
{
    if (m_source)
        PrintInRegionBoxInch(region, top, left, bottom, right, flags, size, SourceText(id));
}

// A spacing of 0 or less just reads the current one. The spacing is not in the state, so PopState
// does not restore it: pass the returned value back in to undo a change.
double CPage::SetLineSpacing(double spacing)
{
    const double previous = m_spacing;
    if (spacing > 0)
        m_spacing = spacing;
    return previous;
}

// The face belongs to the state, so one set after PushState is undone by PopState.
CString CPage::SetFontFace(const CString& face)
{
    const CString previous = m_state.fontFace;
    if (!face.IsEmpty())
        m_state.fontFace = face;
    return previous;
}

int CPage::GetNextColumn(bool addGap)
{
    int column = m_endColumn;
    if (addGap && m_dc)
    {
        // The widest character of the last text's font.
        const int saved = m_dc->SaveDC();
        m_dc->SelectFont(FontOfState(m_state));
        TEXTMETRIC metrics;
        m_dc->GetTextMetrics(&metrics);
        // Takes the font selected for measuring out of the context again.
        m_dc->RestoreDC(saved);
        column += metrics.tmMaxCharWidth;
    }
    return column;
}

double CPage::GetNextColumnInch(bool addGap)
{
    return UnitsToInchX(GetNextColumn(addGap));
}

// The colour lives in the context, not in the state, so the state stack does not bring it back.
COLORREF CPage::SetTextColor(COLORREF color)
{
    return m_dc ? m_dc->SetTextColor(color) : 0;
}

// Unlike the spacing, face and limit setters, this one stores whatever value it is given.
int CPage::SetPointSize(int points)
{
    const int previous = m_state.pointSize;
    m_state.pointSize = points;
    return previous;
}

namespace
{
// A limit above 0 replaces the field, -1 resets it to the page's size; the previous is returned.
int ReplaceLimit(int& field, int pageSize, int limit)
{
    const int previous = field;
    if (limit == -1)
        field = pageSize;
    else if (limit > 0)
        field = limit;
    return previous;
}
} // namespace

int CPage::SetRightLimit(int limit)
{
    return ReplaceLimit(m_state.rightLimit, m_state.pageWidth, limit);
}

double CPage::SetRightLimitInch(double limit)
{
    // -1 is passed on unconverted: InchToUnitsX would turn it into 0, which reads the limit
    // instead of resetting it.
    return UnitsToInchX(SetRightLimit(limit == -1 ? -1 : InchToUnitsX(limit)));
}

int CPage::SetBottomLimit(int limit)
{
    return ReplaceLimit(m_state.bottomLimit, m_state.pageHeight, limit);
}

double CPage::SetBottomLimitInch(double limit)
{
    return UnitsToInchY(SetBottomLimit(limit == -1 ? -1 : InchToUnitsY(limit)));
}

// The limits double as the bottom and right corners of a shape, so this overwrites them. Call it
// under a CStateGuard, as its callers do, or later texts would be held to the shape's edges.
void CPage::SetShapeState(int top, int left, int bottom, int right, int lineStyle)
{
    m_state.top = top;
    m_state.left = left;
    m_state.bottomLimit = bottom;
    m_state.rightLimit = right;
    if (lineStyle != PTF_KEEP)
        m_state.lineStyle = lineStyle;
}

void CPage::Line(int top, int left, int bottom, int right, int penWidth, int lineStyle)
{
    CStateGuard guard(*this);
    SetShapeState(top, left, bottom, right, lineStyle);
    m_printer->RenderLine(m_state, penWidth);
}

void CPage::Box(int top, int left, int bottom, int right, int penWidth, int fill, int lineStyle)
{
    CStateGuard guard(*this);
    SetShapeState(top, left, bottom, right, lineStyle);
    // The fill is changed under the guard, so it applies to this box and not to the next one drawn
    // with PTF_KEEP.
    if (fill != PTF_KEEP)
        m_state.fill = fill;
    m_printer->RenderBox(m_state, penWidth);
}

void CPage::DrawLine(int top, int left, int bottom, int right, int penWidth, int lineStyle)
{
    Line(top, left, bottom, right, penWidth, lineStyle);
}

void CPage::DrawLineInch(double top, double left, double bottom, double right, int penWidth,
                         int lineStyle)
{
    Line(InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom), InchToUnitsX(right),
         penWidth, lineStyle);
}

void CPage::DrawLineInRegion(CPrintRegion* region, int top, int left, int bottom, int right,
                             int penWidth, int lineStyle)
{
    DrawInRegionBox(region, top, left, bottom, right, [&](int t, int l, int b, int r)
                    { Line(t, l, b, r, penWidth, lineStyle); });
}

void CPage::DrawLineInRegionInch(CPrintRegion* region, double top, double left, double bottom,
                                 double right, int penWidth, int lineStyle)
{
    DrawLineInRegion(region, InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom),
                     InchToUnitsX(right), penWidth, lineStyle);
}

void CPage::DrawBox(int top, int left, int bottom, int right, int penWidth, int fill,
                    int lineStyle)
{
    Box(top, left, bottom, right, penWidth, fill, lineStyle);
}

void CPage::DrawBoxInch(double top, double left, double bottom, double right, int penWidth,
                        int fill, int lineStyle)
{
    Box(InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom), InchToUnitsX(right),
        penWidth, fill, lineStyle);
}

void CPage::DrawBoxInRegion(CPrintRegion* region, int top, int left, int bottom, int right,
                            int penWidth, int fill, int lineStyle)
{
    DrawInRegionBox(region, top, left, bottom, right, [&](int t, int l, int b, int r)
                    { Box(t, l, b, r, penWidth, fill, lineStyle); });
}

void CPage::DrawBoxInRegionInch(CPrintRegion* region, double top, double left, double bottom,
                                double right, int penWidth, int fill, int lineStyle)
{
    DrawBoxInRegion(region, InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom),
                    InchToUnitsX(right), penWidth, fill, lineStyle);
}

// The square's sides are the point size in units: 12 points at 600 dots per inch make 100. A label
// on the right starts two widths from the column, which leaves one width free between square and
// label.
void CPage::DrawCheckBox(const CString& label, bool marked, int row, int column, int size,
                         bool labelFirst, int penWidth, int checkFill, int flags)
{
    const int w = InchToUnitsX(size / 72.0);
    const int v = InchToUnitsY(size / 72.0);
    int x = column;
    if (labelFirst)
    {
        PrintStyled(row, column, flags, size, "%s", ToUtf8(label.Str()).c_str());
        // Has to follow the label's printing, since it reads where that text ended and adds the
        // widest character of its font as the gap.
        x = GetNextColumn(true);
    }
    else
        PrintStyled(row, column + 2 * w, flags, size, "%s", ToUtf8(label.Str()).c_str());
    // The fill and line style are given outright, not as PTF_KEEP, so settings left in the state
    // do not change the look of the empty square.
    DrawBox(row, x, row + v, x + w, penWidth, FILL_NONE, 0);
    if (!marked)
        return;
    // A mark is either the same square drawn again with the fill, or, with a fill of 0, a cross
    // made of its two diagonals.
    if (checkFill)
        DrawBox(row, x, row + v, x + w, penWidth, checkFill, 0);
    else
    {
        DrawLine(row, x, row + v, x + w, penWidth, 0);
        DrawLine(row + v, x, row, x + w, penWidth, 0);
    }
}

void CPage::DrawCheckBoxInch(const CString& label, bool marked, double row, double column,
                             int size, bool labelFirst, int penWidth, int checkFill, int flags)
{
    DrawCheckBox(label, marked, InchToUnitsY(row), InchToUnitsX(column), size, labelFirst,
                 penWidth, checkFill, flags);
}

// Moves the place to page positions and uses the plain form. The region's edges limit the label;
// the square sets its own corners and is not cut to the region. The guard also undoes the size and
// flags that the plain form leaves in the state.
void CPage::DrawCheckBoxInRegion(CPrintRegion* region, const CString& label, bool marked,
                                 int row, int column, int size, bool labelFirst, int penWidth,
                                 int checkFill, int flags)
{
    if (!region)
        return;
    CStateGuard guard(*this);
    CRegionFill fill(m_dc, *region);
    m_state.rightLimit = region->right;
    m_state.bottomLimit = region->bottom;
    DrawCheckBox(label, marked, row + region->currentTop, column + region->textLeft, size,
                 labelFirst, penWidth, checkFill, flags);
}

void CPage::DrawCheckBoxInRegionInch(CPrintRegion* region, const CString& label, bool marked,
                                     double row, double column, int size, bool labelFirst,
                                     int penWidth, int checkFill, int flags)
{
    DrawCheckBoxInRegion(region, label, marked, InchToUnitsY(row), InchToUnitsX(column), size,
                         labelFirst, penWidth, checkFill, flags);
}

void CPage::PrintTable(PrintTableDef& def)
{
    if (def.noHeader == 1)
        def.headerRows = 0;
    // The measures are converted in place, so after this the definition holds units. To print the
    // same definition again in inches, set its top, left, right and column widths anew.
    if (def.inInches)
    {
        def.top = InchToUnitsY(def.top);
        def.left = InchToUnitsX(def.left);
        def.right = InchToUnitsX(def.right);
        for (int i = 0; i < def.Columns(); ++i)
            def.columns[i].width = InchToUnitsX(def.columns[i].width);
    }
    // A table that reaches past the right limit is not printed at all, and the definition keeps
    // the table and bottom it had.
    if (m_state.rightLimit < def.right)
        return;
    // Printing a definition again replaces its earlier table, so def.table must be null or a table
    // made with new.
    delete def.table;
    def.table = new CPrintTable(this, &def);
    {
        CStateGuard guard(*this);
        def.table->Print();
    }
    // The bottom is given back in inches, so the caller can place what follows the table in its
    // own measure.
    if (def.inInches)
        def.bottom = UnitsToInchY(static_cast<int>(def.bottom));
}

void CPage::PrintTableCell(PrintTableDef& def, int row, int column, int size, int flags,
                           const char* format, ...)
{
    if (!def.table)
        return;
    VLCR_FORMAT(text, format);
    CStateGuard guard(*this);
    if (def.freeRows)
        def.table->PrintFreeCell(text, row, column, size, flags);
    else
        def.table->PrintCell(text, row, column, size, flags);
}

CPrintRegion* CPage::CreateRegion(int top, int left, int bottom, int right, int fill)
{
    auto region = std::make_unique<CPrintRegion>();
    region->fill = fill;
    // Create takes right before bottom, the other way round from this method. If it fails, the
    // unique_ptr frees the region on return.
    if (!region->Create(this, top, left, right, bottom))
        return nullptr;
    // The page owns the region. The vector holds pointers, so its growth does not move regions
    // already handed out.
    m_regions.push_back(std::move(region));
    return m_regions.back().get();
}

CPrintRegion* CPage::CreateRegionInch(double top, double left, double bottom, double right,
                                      int fill)
{
    return CreateRegion(InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom),
                        InchToUnitsX(right), fill);
}

bool CPage::PrintBitmap(int top, int left, int bottom, int right, const CString& file)
{
    CStateGuard guard(*this);
    SetShapeState(top, left, bottom, right, PTF_KEEP);
    // The file's path travels to the picture code in the state's text field; the guard puts the
    // previous text back.
    m_state.text = file;
    return PrintPictureFile(m_state);
}

bool CPage::PrintBitmapInch(double top, double left, double bottom, double right,
                            const CString& file)
{
    return PrintBitmap(InchToUnitsY(top), InchToUnitsX(left), InchToUnitsY(bottom),
                       InchToUnitsX(right), file);
}

void CPage::GetPageSizeInch(double& width, double& height) const
{
    // The size was fixed at construction and does not follow changes to the right and bottom
    // limits.
    width = m_widthInch;
    height = m_heightInch;
}
