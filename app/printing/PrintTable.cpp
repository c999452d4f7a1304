/*
 * Draws filled regions with captions and ruled tables on a page. Each drawing step pushes the
 * page's state, changes the copy and pops it, so the caller's position, limits and font return;
 * colours set on the device itself are put back by hand. A table is laid out from its definition:
 * the headers settle the column widths, then come the frame and the rules, then the cells. Row and
 * column positions are computed afresh from the definition each time, so cells can be printed in
 * any order once the widths are settled.
 */
#include "PrintTable.h"

#include "Page.h"

#include <algorithm>

int CPrintRegion::Create(CPage* owner, int t, int l, int r, int b)
{
    page = owner;
    top = t, left = l, right = r, bottom = b;
    PrintState& state = page->State();
    // A box that leaves the page is refused and not filled. One that only passes the current
    // limits is accepted and cut down to them below.
    if (top < 0 || left < 0 || right > state.pageWidth || bottom > state.pageHeight)
        return 0;
    bottom = std::min(bottom, state.bottomLimit);
    right = std::min(right, state.rightLimit);
    // Content starts one unit inside the region's edge.
    textLeft = left + 1;
    currentTop = top + 1;
    if (page->PushState())
    {
        PrintState& s = page->State();
        s.top = top, s.left = left, s.rightLimit = right, s.bottomLimit = bottom;
        s.fill = fill;
        page->Printer().FillBox(s);
        page->PopState();
    }
    return 1;
}

void CPrintRegion::PrintCaption(const CString& text, int size, int flags, int captionFill)
{
    if (!page || !page->PushState())
        return;
    PrintState& s = page->State();
    s.top = top, s.left = left, s.rightLimit = right, s.bottomLimit = bottom;
    s.text = text;
    s.pointSize = size;
    if (flags & PTF_FRAMED)
    {
        // A framed caption is as high as its text needs: the text is measured first and the box
        // ends 10 units below the row reached. Position, text and limits are set again afterwards,
        // so drawing does not depend on what measuring left in the state.
        s.bottomLimit = 0;
        s.flags = flags;
        page->Printer().MeasureText(s, 1.0);
        s.bottomLimit = s.nextRow + 10;
        s.rightLimit = right;
    }
    else
        s.bottomLimit = top + page->InchToUnitsY(2.0 * size / 72.0);
    s.flags = flags | PTF_SINGLELINE | PTF_VCENTER;
    s.fill = captionFill;
    s.top = top;
    s.left = left;
    s.text = text;
    page->Printer().RenderText(s, 1.0);
    // Content printed next starts below the caption. It has to be taken before PopState, which
    // ends the state that holds the limit.
    currentTop = s.bottomLimit + 1;
    page->PopState();
}

void CPrintRegion::DrawBorder()
{
    if (!page || !page->PushState())
        return;
    PrintState& s = page->State();
    s.top = top, s.left = left, s.rightLimit = right, s.bottomLimit = bottom;
    page->Printer().RenderBox(s, 1);
    page->PopState();
}

PrintTableDef::PrintTableDef() = default;

PrintTableDef::~PrintTableDef()
{
    // The definition owns its table, so the object must come from new and be deleted nowhere else.
    delete table;
}

int PrintTableDef::Columns() const
{
    // The loops and checks below go by this count, which keeps them inside the column array
    // whatever columnCount says.
    return std::clamp(columnCount, 0, kMaxColumns);
}

int CPrintTable::GetLineHeight(bool body) const
{
    const PrintTableDef& d = *m_def;
    const bool anisotropic = m_page->GetDC() && m_page->GetDC()->GetMapMode() == MM_ANISOTROPIC;
    // In anisotropic mode a point counts as one unit; otherwise points become device units. At 600
    // dpi, 9 points make a line of 75 and a one-line body row of 112 (112.5 cut down).
    const double line = anisotropic ? d.pointSize : d.pointSize / 72.0 * m_page->GetDpiY();
    if (body)
        return static_cast<int>(d.linesPerRow * line * 1.5);
    // A single header row gets the same extra half line as a body row; several rows are set tight,
    // so two at 9 points and 600 dpi take 150 together.
    return static_cast<int>(d.headerRows == 1 ? line * 1.5 : line);
}

int CPrintTable::HeaderHeight() const
{
    return m_def->headerRows * GetLineHeight(false);
}

int CPrintTable::ColumnLeft(int column) const
{
    double x = m_def->left;
    for (int i = 0; i < column && i < m_def->Columns(); ++i)
        x += m_def->columns[i].width;
    // Fractions of the widths are kept until the end, so they are cut once and not at each column.
    return static_cast<int>(x);
}

void CPrintTable::Print()
{
    if (!m_page->PushState())
        return;
    PrintTableDef& d = *m_def;
    const int count = d.Columns();
    if (d.equalWidths && count > 0)
        for (int i = 0; i < count; ++i)
            d.columns[i].width = static_cast<int>(d.right - d.left) / count;
    // Must come before the lines and cells, because it also corrects the last column's width,
    // which they use.
    PrintHeaders();
    DrawFrame();
    DrawRowLines();
    DrawColumnLines();
    for (int c = 0; c < count; ++c)
        for (int r = 0; r < d.rowCount; ++r)
            PrepareCell(r, c);
    m_page->PopState();
}

void CPrintTable::PrintHeaders()
{
    PrintTableDef& d = *m_def;
    const int count = d.Columns();
    if (d.headerRows <= 0 || count == 0)
        return;
    const int top = static_cast<int>(d.top), left = static_cast<int>(d.left);
    const int right = static_cast<int>(d.right);
    const int height = HeaderHeight();
    m_page->SetPointSize(d.pointSize);
    m_page->DrawBox(top, left, top + height, right, d.penWidth, FILL_NONE, 0);
    // The last column takes up the difference, so the band ends at the table's right edge.
    int sum = left;
    for (int i = 0; i < count; ++i)
        sum += static_cast<int>(d.columns[i].width);
    d.columns[count - 1].width += right - sum;

    int x = left;
    for (int i = 0; i < count; ++i)
    {
        const int width = static_cast<int>(d.columns[i].width);
        const CString title = d.columns[i].header.IsEmpty()
                                  ? FromUtf8("Col " + std::to_string(i + 1))
                                  : d.columns[i].header;
        if (!m_page->PushState())
            return;
        PrintState& s = m_page->State();
        s.left = x, s.top = top, s.rightLimit = x + width, s.bottomLimit = top + height;
        s.text = title;
        s.flags = PTF_BOLD | PTF_FRAMED | PTF_CENTER | PTF_VCENTER;
        s.fill = d.headerFill;
        CPrintDC* dc = m_page->GetDC();
        // The page's saved state does not bring back the device's text colour and background mode,
        // so both are kept here and restored after drawing.
        const COLORREF oldColor = dc ? dc->GetTextColor() : 0;
        int oldBk = OPAQUE;
        // Dark gray (4) and black (8) need white text; gray (1) and light gray (2) keep the
        // current colour.
        if (dc && d.headerFill > 2)
            dc->SetTextColor(RGB(255, 255, 255));
        if (dc && d.headerFill)
            oldBk = dc->SetBkMode(TRANSPARENT);
        m_page->Printer().RenderText(s, 2.0);
        if (dc && d.headerFill)
            dc->SetBkMode(oldBk);
        if (dc)
            dc->SetTextColor(oldColor);
        m_page->PopState();
        x += width;
    }
}

void CPrintTable::DrawFrame()
{
    PrintTableDef& d = *m_def;
    const int top = static_cast<int>(d.top);
    int bottom = top + d.rowCount * GetLineHeight(true);
    if (!d.noHeader)
        bottom += HeaderHeight();
    // Stored ahead of the return below, so the definition knows where the table ends even when no
    // frame is drawn.
    d.bottom = bottom;
    if (!d.outerFrame || d.freeRows)
        return;
    m_page->DrawBox(top, static_cast<int>(d.left), bottom, static_cast<int>(d.right), d.penWidth,
                    FILL_NONE, 0);
}

void CPrintTable::DrawRowLines()
{
    const PrintTableDef& d = *m_def;
    if (!d.rowLines || d.freeRows)
        return;
    const int row = GetLineHeight(true);
    // With a header the first line is the header's lower edge, so line j lies above row j; without
    // one it starts a row lower and lies below row j.
    const int first = static_cast<int>(d.top) + (d.headerRows > 0 ? HeaderHeight() : row);
    for (int j = 0; j < d.rowCount; ++j)
    {
        // A step of 0 draws each line; a step of 3 draws those for j = 2, 5, 8.
        if (d.rowLineStep != 0 && (j + 1) % d.rowLineStep != 0)
            continue;
        const int y = first + j * row;
        m_page->DrawLine(y, static_cast<int>(d.left), y, static_cast<int>(d.right), d.penWidth, 0);
    }
}

void CPrintTable::DrawColumnLines()
{
    const PrintTableDef& d = *m_def;
    if (!d.columnLines || d.freeRows)
        return;
    const int top = static_cast<int>(d.top) + HeaderHeight();
    const int bottom = top + d.rowCount * GetLineHeight(true);
    // Only the borders between columns: three columns get two lines, and the outer edges are left
    // to the frame.
    for (int i = 0; i + 1 < d.Columns(); ++i)
    {
        const int x = ColumnLeft(i + 1);
        m_page->DrawLine(top, x, bottom, x, d.penWidth, 0);
    }
}

void CPrintTable::PrepareCell(int, int) {}

void CPrintTable::Cell(const CString& text, int row, int column, int size, int flags)
{
    const PrintTableDef& d = *m_def;
    const int rowHeight = GetLineHeight(true);
    // Does not check row or column, so PrintCell and PrintFreeCell must do so first.
    const int y = static_cast<int>(d.top) + HeaderHeight() + row * rowHeight;
    const int x = ColumnLeft(column);
    const int width = static_cast<int>(d.columns[column].width);
    if (!m_page->PushState())
        return;
    PrintState& s = m_page->State();
    // The text box is 20 units smaller than the cell on each side, which keeps text off the rules.
    s.left = x + 20, s.top = y + 20;
    s.rightLimit = x + width - 20, s.bottomLimit = y + rowHeight - 20;
    s.text = text;
    s.flags = flags;
    s.endEllipsis = true;
    s.pointSize = size;
    s.fill = d.columns[column].fill;
    CPrintDC* dc = m_page->GetDC();
    const COLORREF oldColor = dc ? dc->GetTextColor() : 0;
    int oldBk = OPAQUE;
    if (dc && s.fill > 2)
        dc->SetTextColor(RGB(255, 255, 255));
    if (dc && s.fill)
        oldBk = dc->SetBkMode(TRANSPARENT);
    m_page->Printer().RenderText(s, 2.0);
    if (dc && s.fill)
        dc->SetBkMode(oldBk);
    if (dc)
        dc->SetTextColor(oldColor);
    // The page remembers the cell's end column beyond the restored state.
    m_page->RememberEndColumn();
    m_page->PopState();
}

void CPrintTable::PrintCell(const CString& text, int row, int column, int size, int flags)
{
    const PrintTableDef& d = *m_def;
    // A cell outside the rows or the columns is ignored.
    if (row < 0 || row >= d.rowCount || column < 0 || column >= d.Columns())
        return;
    if (size < 1)
        size = d.pointSize;
    else if (size > d.pointSize && d.rowLines && !d.freeRows)
        size = d.pointSize;
    if (d.linesPerRow == 1)
        flags |= PTF_SINGLELINE | PTF_VCENTER;
    Cell(text, row, column, size, flags);
}

void CPrintTable::PrintFreeCell(const CString& text, int row, int column, int size, int flags)
{
    const PrintTableDef& d = *m_def;
    // Only for tables with free rows, where the row may go beyond rowCount and the size is not
    // capped.
    if (!d.freeRows || column < 0 || column >= d.Columns())
        return;
    Cell(text, row, column, size < 1 ? d.pointSize : size, flags);
}
