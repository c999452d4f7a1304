// The grid kit's geometry and scrolling: where cells lie, which scroll bars show, the wheel, the
// keys and the bars' clicks that scroll, and the painting of the cells and the bars.
#include "ui/GridCtrl.h"

#include "ui/Dc.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// One notch of the wheel scrolls three rows, or three lines of 16 pixels across.
constexpr int kWheelRowsPerNotch = 3;
constexpr int kWheelPixelsPerNotch = 3 * 16;
// A thumb stays long enough to be taken with the mouse.
constexpr int kMinThumbLength = 8;
constexpr COLORREF kTrackColour = RGB(230, 230, 230);
constexpr COLORREF kThumbColour = RGB(160, 160, 160);
} // namespace

struct CGridCtrl::SBars
{
    bool vertical = false;
    bool horizontal = false;
};

struct CGridCtrl::SBarGeometry
{
    CRect track;   // empty when the bar does not show
    CRect thumb;
    int range = 0; // the last scroll position (rows, or pixels across)
    int page = 0;  // how many positions the room shows at once
    int position = 0;
};

// --- geometry ------------------------------------------------------------------------------------

CRect CGridCtrl::ClientArea() const
{
    CRect rect;
    GetClientRect(&rect);
    return rect;
}

int CGridCtrl::FixedColumnsWidth() const
{
    int width = 0;
    for (int col = 0; col < m_nFixedCols; ++col)
        width += GetColumnWidth(col);
    return width;
}

int CGridCtrl::FixedRowsHeight() const
{
    int height = 0;
    for (int row = 0; row < m_nFixedRows; ++row)
        height += GetRowHeight(row);
    return height;
}

CGridCtrl::SBars CGridCtrl::Bars() const
{
    if (!m_hWnd)
        return {};
    const CRect client = ClientArea();
    int width = 0;
    for (int col = 0; col < GetColumnCount(); ++col)
        width += GetColumnWidth(col);
    // Past the client's height the rows need the bar whatever follows: the sum stops there, so
    // a grid filled row by row does not add up every row again for each new one.
    int height = 0;
    for (int row = 0; row < GetRowCount() && height <= client.Height(); ++row)
        height += GetRowHeight(row);
    // Each bar takes room from the other direction: a horizontal bar may make the rows need
    // the vertical one, and the vertical bar the columns the horizontal one.
    const int side = GetScrollBarWidth();
    SBars bars;
    bars.horizontal = width > client.Width();
    bars.vertical = height > client.Height() - (bars.horizontal ? side : 0);
    if (bars.vertical && !bars.horizontal)
        bars.horizontal = width > client.Width() - side;
    return bars;
}

bool CGridCtrl::HasVerticalScroll() const
{
    return Bars().vertical;
}

bool CGridCtrl::HasHorizontalScroll() const
{
    return Bars().horizontal;
}

CRect CGridCtrl::GetCellsArea() const
{
    CRect area = ClientArea();
    const SBars bars = Bars();
    if (bars.vertical)
        area.right = std::max(area.left, area.right - GetScrollBarWidth());
    if (bars.horizontal)
        area.bottom = std::max(area.top, area.bottom - GetScrollBarWidth());
    return area;
}

int CGridCtrl::ClampScroll(int top) const
{
    const int scrollable = GetRowCount() - m_nFixedRows;
    if (scrollable <= 0 || !HasVerticalScroll())
        return 0;
    // The last scroll position shows the last row at the bottom.
    const int space = GetCellsArea().Height() - FixedRowsHeight();
    int last = GetRowCount() - 1;
    int used = 0;
    while (last >= m_nFixedRows && used + GetRowHeight(last) <= space)
        used += GetRowHeight(last--);
    const int maxTop = std::max(0, last + 1 - m_nFixedRows);
    return std::clamp(top, 0, maxTop);
}

int CGridCtrl::MaxHorzScroll() const
{
    if (!HasHorizontalScroll())
        return 0;
    int width = 0;
    for (int col = 0; col < GetColumnCount(); ++col)
        width += GetColumnWidth(col);
    // The last position shows the last column's right edge at the cells' right edge.
    return std::max(0, width - GetCellsArea().Width());
}

int CGridCtrl::ClampHorzScroll(int pixels) const
{
    return std::clamp(pixels, 0, MaxHorzScroll());
}

int CGridCtrl::GetHorzScrollPos() const
{
    return ClampHorzScroll(m_nScrollX);
}

void CGridCtrl::SetHorzScrollPos(int pixels)
{
    m_nScrollX = ClampHorzScroll(pixels);
    Invalidate(FALSE);
}

void CGridCtrl::ResetScrollBars()
{
    // The columns' position is kept as scrolled and read within range: a column narrowed for
    // a moment while the columns are sized again does not lose it.
    m_nTopRow = ClampScroll(m_nTopRow);
    Invalidate(FALSE);
}

BOOL CGridCtrl::GetCellRect(int row, int col, RECT* rect) const
{
    if (!IsValid(row, col) || !rect)
        return FALSE;
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += GetColumnWidth(c);
    if (col >= m_nFixedCols)
        x -= GetHorzScrollPos();
    int y = 0;
    if (row < m_nFixedRows)
    {
        for (int r = 0; r < row; ++r)
            y += GetRowHeight(r);
    }
    else
    {
        y = FixedRowsHeight();
        const int first = m_nFixedRows + m_nTopRow;
        if (row >= first)
            for (int r = first; r < row; ++r)
                y += GetRowHeight(r);
        else
            for (int r = row; r < first; ++r)
                y -= GetRowHeight(r);
    }
    *rect = CRect(x, y, x + GetColumnWidth(col), y + GetRowHeight(row));
    return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const
{
    // The bars lie over the cells' room; a grid without a window has neither.
    if (m_hWnd && !GetCellsArea().PtInRect(point))
        return CCellID();
    const int fixedRight = FixedColumnsWidth();
    for (int row = 0; row < GetRowCount(); ++row)
    {
        if (row >= m_nFixedRows && row < m_nFixedRows + m_nTopRow)
            continue;
        CRect first;
        GetCellRect(row, 0, &first);
        if (point.y < first.top || point.y >= first.bottom)
            continue;
        for (int col = 0; col < GetColumnCount(); ++col)
        {
            // A scrolled column that slid under the fixed ones is hidden there.
            if (col >= m_nFixedCols && point.x < fixedRight)
                break;
            CRect rect;
            GetCellRect(row, col, &rect);
            if (point.x >= rect.left && point.x < rect.right)
                return CCellID(row, col);
        }
        return CCellID();
    }
    return CCellID();
}

BOOL CGridCtrl::EnsureVisible(int row, int col)
{
    if (!IsValid(row, col))
        return FALSE;
    if (row >= m_nFixedRows)
    {
        if (row < m_nFixedRows + m_nTopRow)
            m_nTopRow = row - m_nFixedRows;
        else if (m_hWnd)
        {
            const int bottom = GetCellsArea().bottom;
            CRect rect;
            while (GetCellRect(row, col, &rect) && rect.bottom > bottom &&
                   m_nTopRow < row - m_nFixedRows)
                ++m_nTopRow;
        }
        m_nTopRow = ClampScroll(m_nTopRow);
    }
    if (col >= m_nFixedCols && m_hWnd)
    {
        CRect rect;
        GetCellRect(row, col, &rect);
        const CRect area = GetCellsArea();
        const int left = area.left + FixedColumnsWidth();
        int position = GetHorzScrollPos();
        if (rect.left < left)
            position -= left - rect.left;
        else if (rect.right > area.right)
            // A column wider than the room shows its start.
            position += std::min(rect.right - area.right, rect.left - left);
        m_nScrollX = ClampHorzScroll(position);
    }
    Invalidate(FALSE);
    return TRUE;
}

// --- scrolling -----------------------------------------------------------------------------------

void CGridCtrl::EndEditingForScroll()
{
    if (m_pEditor)
        EndEditing(TRUE);
}

void CGridCtrl::ScrollRowsBy(int rows)
{
    if (ClampScroll(m_nTopRow + rows) == m_nTopRow)
        return;
    EndEditingForScroll(); // first: the end of the edit may fill the grid again
    m_nTopRow = ClampScroll(m_nTopRow + rows);
    Invalidate(FALSE);
}

void CGridCtrl::ScrollColumnsBy(int pixels)
{
    const int position = GetHorzScrollPos();
    if (ClampHorzScroll(position + pixels) == position)
        return;
    EndEditingForScroll();
    m_nScrollX = ClampHorzScroll(GetHorzScrollPos() + pixels);
    Invalidate(FALSE);
}

void CGridCtrl::ScrollColumnSteps(int steps)
{
    // Where each scrolled column starts, counted from the first scrolled column's start.
    std::vector<int> starts;
    int x = 0;
    for (int col = m_nFixedCols; col < GetColumnCount(); ++col)
    {
        starts.push_back(x);
        x += GetColumnWidth(col);
    }
    const int position = GetHorzScrollPos();
    int target = steps > 0 ? MaxHorzScroll() : 0;
    if (steps > 0)
    {
        const auto next = std::upper_bound(starts.begin(), starts.end(), position);
        if (next != starts.end())
            target = std::min(target, *next);
    }
    else
    {
        const auto at = std::lower_bound(starts.begin(), starts.end(), position);
        if (at != starts.begin())
            target = *(at - 1);
    }
    ScrollColumnsBy(target - position);
}

BOOL CGridCtrl::OnMouseWheel(UINT flags, short delta, CPoint)
{
    // With Shift, or when only the columns need scrolling, the wheel scrolls across; turned
    // away from the user it goes back towards the first column.
    const SBars bars = Bars();
    if ((flags & MK_SHIFT) || (bars.horizontal && !bars.vertical))
        ScrollColumnsBy(-delta * kWheelPixelsPerNotch / WHEEL_DELTA);
    else
        ScrollRowsBy(-delta / WHEEL_DELTA * kWheelRowsPerNotch);
    return TRUE;
}

BOOL CGridCtrl::OnMouseHWheel(UINT, short delta, CPoint)
{
    ScrollColumnsBy(delta * kWheelPixelsPerNotch / WHEEL_DELTA);
    return TRUE;
}

// --- the scroll bars -----------------------------------------------------------------------------

CGridCtrl::SBarGeometry CGridCtrl::BarGeometry(int bar) const
{
    SBarGeometry geometry;
    const SBars bars = Bars();
    const CRect client = ClientArea();
    const CRect area = GetCellsArea();
    int length = 0;
    if (bar == SB_VERT && bars.vertical)
    {
        geometry.track = CRect(area.right, client.top, client.right, area.bottom);
        geometry.range = ClampScroll(INT_MAX);
        geometry.page = GetRowCount() - m_nFixedRows - geometry.range;
        geometry.position = m_nTopRow;
        length = geometry.track.Height();
    }
    else if (bar == SB_HORZ && bars.horizontal)
    {
        geometry.track = CRect(client.left, area.bottom, area.right, client.bottom);
        geometry.range = MaxHorzScroll();
        geometry.page = std::max(1, area.Width() - FixedColumnsWidth());
        geometry.position = GetHorzScrollPos();
        length = geometry.track.Width();
    }
    else
        return geometry;
    const int total = std::max(1, geometry.range + geometry.page);
    const int thumb = std::min(length, std::max(kMinThumbLength, length * geometry.page / total));
    const int offset = geometry.range > 0 ? (length - thumb) * geometry.position / geometry.range
                                          : 0;
    geometry.thumb = bar == SB_VERT ? CRect(geometry.track.left + 2, geometry.track.top + offset,
                                            geometry.track.right - 2,
                                            geometry.track.top + offset + thumb)
                                    : CRect(geometry.track.left + offset, geometry.track.top + 2,
                                            geometry.track.left + offset + thumb,
                                            geometry.track.bottom - 2);
    return geometry;
}

CRect CGridCtrl::GetScrollBarRect(int bar) const
{
    return BarGeometry(bar).track;
}

void CGridCtrl::PaintScrollBars(CDC& dc)
{
    const CRect client = ClientArea();
    const CRect area = GetCellsArea();
    // The strips beside and below the cells' room, the corner between two bars included.
    const CRect beside(area.right, client.top, client.right, client.bottom);
    const CRect below(client.left, area.bottom, client.right, client.bottom);
    for (const CRect& strip : {beside, below})
        if (!strip.IsRectEmpty())
            dc.FillSolidRect(&strip, kTrackColour);
    for (const int bar : {SB_VERT, SB_HORZ})
    {
        const SBarGeometry geometry = BarGeometry(bar);
        if (!geometry.thumb.IsRectEmpty())
            dc.FillSolidRect(&geometry.thumb, kThumbColour);
    }
}

bool CGridCtrl::ClickScrollBar(CPoint point)
{
    const CRect client = ClientArea();
    if (!client.PtInRect(point) || GetCellsArea().PtInRect(point))
        return false;
    for (const int bar : {SB_VERT, SB_HORZ})
    {
        const SBarGeometry geometry = BarGeometry(bar);
        if (geometry.track.IsRectEmpty() || !geometry.track.PtInRect(point))
            continue;
        if (geometry.thumb.PtInRect(point))
        {
            m_nDragBar = bar;
            m_dragFrom = point;
            m_nDragPosFrom = geometry.position;
            SetCapture();
            return true;
        }
        // The track before the thumb pages back, after it forward.
        const bool before = bar == SB_VERT ? point.y < geometry.thumb.top
                                           : point.x < geometry.thumb.left;
        const int page = before ? -geometry.page : geometry.page;
        if (bar == SB_VERT)
            ScrollRowsBy(page);
        else
            ScrollColumnsBy(page);
        return true;
    }
    return true; // the corner between the bars: no cell either
}

void CGridCtrl::DragThumb(CPoint point)
{
    const SBarGeometry geometry = BarGeometry(m_nDragBar);
    if (geometry.track.IsRectEmpty())
        return;
    const bool vertical = m_nDragBar == SB_VERT;
    const int travel = vertical ? geometry.track.Height() - geometry.thumb.Height()
                                : geometry.track.Width() - geometry.thumb.Width();
    if (travel <= 0)
        return;
    const int moved = vertical ? point.y - m_dragFrom.y : point.x - m_dragFrom.x;
    const int position = m_nDragPosFrom + moved * geometry.range / travel;
    if (vertical)
        ScrollRowsBy(position - m_nTopRow);
    else
        ScrollColumnsBy(position - GetHorzScrollPos());
}

void CGridCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (m_nDragBar >= 0)
        DragThumb(point);
    else
        CWnd::OnMouseMove(flags, point);
}

void CGridCtrl::OnCaptureChanged(CWnd* wnd)
{
    m_nDragBar = -1;
    CWnd::OnCaptureChanged(wnd);
}

// --- painting ------------------------------------------------------------------------------------

CRect CGridCtrl::ContentRect(CRect rect) const
{
    // A cell cut by the cells' right edge lays its contents out in what shows of it, so a
    // text that does not fit there ends in "…" instead of being cut.
    if (m_hWnd)
    {
        const int right = GetCellsArea().right;
        if (rect.left < right && rect.right > right)
            rect.right = right;
    }
    return rect;
}

bool CGridCtrl::IsSliverAtTheEdge(CDC& dc, const CRect& cell, const CRect& content) const
{
    // What shows of a cell the cells' right edge cuts may be too narrow for even "…" and the
    // cell's margins: drawn there, its text would be a few pixels of ink that read as nothing
    // (or as another value). Such a sliver shows its background only, until it is scrolled in.
    if (content.right >= cell.right)
        return false;
    constexpr int kMargins = 4;
    return content.Width() < dc.GetTextExtent(CString(L"\u2026")).cx + kMargins;
}

void CGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    const CRect client = ClientArea();
    dc.FillSolidRect(&client, m_crGridBk);
    const CRect area = GetCellsArea();
    const int fixedRight = area.left + FixedColumnsWidth();
    const auto draw = [&](int row, int col, bool scrolled)
    {
        CRect rect;
        GetCellRect(row, col, &rect);
        if (rect.left >= area.right || (scrolled && rect.right <= fixedRight))
            return;
        DrawCell(dc, row, col, rect);
    };
    for (int row = 0; row < GetRowCount(); ++row)
    {
        if (row >= m_nFixedRows && row < m_nFixedRows + m_nTopRow)
            continue;
        CRect first;
        GetCellRect(row, 0, &first);
        if (first.top >= area.bottom)
            break;
        // The scrolled columns first: the fixed ones are drawn over what slid under them.
        for (int col = m_nFixedCols; col < GetColumnCount(); ++col)
            draw(row, col, true);
        for (int col = 0; col < m_nFixedCols && col < GetColumnCount(); ++col)
            draw(row, col, false);
    }
    PaintScrollBars(dc);
}
