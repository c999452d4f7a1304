/*
 * Holds a table of cells and lets the user see, select and edit it. Each row owns a block of plain
 * cells, plus typed cells where they were asked for. GetCell picks between the two, and a format
 * or colour the cell leaves unset comes from one of four default cells, chosen by whether row and
 * column are fixed. EditCell puts a child editor over a cell; the editor posts a private message,
 * WindowProc turns it into EndEditing, and the text goes to OnEndEditCell, which stores it and
 * notifies the parent. Row and column counts must change through the methods here, which keep
 * focus, selection and recycled blocks in step.
 */
#include "ui/GridCtrl.h"

#include "ui/ListCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CGridCellBase, CObject)
IMPLEMENT_DYNCREATE(CGridBtnCell, CGridCellBase)
IMPLEMENT_DYNAMIC(CGridCtrl, CObject)

namespace
{
// Posted by the in-place editor: wParam TRUE keeps the text.
constexpr UINT kEndEditMessage = WM_USER + 0x7A1;
constexpr UINT kF2 = 0x71;
// The child id of the in-place list of a drop-down cell.
constexpr UINT kListEditorId = 0xE7E8;
} // namespace

// --- cells ---------------------------------------------------------------------------------------

// A row's plain cells lie side by side in one block: a cell of one cache line makes a row of
// seven columns a block of seven lines.
static_assert(sizeof(CGridCellBase) == 64 && alignof(CGridCellBase) == 64);

// Recycling a block, changing the column count and changing a cell's type all rely on this copy. A
// field added to the cell but not here would survive in a recycled row and get lost when the
// columns change.
void CGridCellBase::CopyFrom(const CGridCellBase& other)
{
    m_strText = other.m_strText;
    m_nFormat = other.m_nFormat;
    m_bFormatSet = other.m_bFormatSet;
    m_nImage = other.m_nImage;
    m_nState = other.m_nState;
    m_crBkClr = other.m_crBkClr;
    m_lParam = other.m_lParam;
}

// The image is placed first and takes its width from the left of the rectangle; the text gets what
// remains. In a 100 by 20 rectangle at the origin, the margins leave 2..98 by 1..19, a 16 by 16
// image beside a text lands at (2, 2), and the text starts at 20.
void CGridCellBase::Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect)
{
    rect.DeflateRect(2, 1);
    if (m_nImage >= 0 && grid.GetImageList())
    {
        const CSize size = grid.GetImageList()->GetImageSize();
        const int y = rect.top + (rect.Height() - size.cy) / 2;
        // An image alone is centred; with a text it stands on the left.
        const int x = m_strText.IsEmpty() ? rect.left + (rect.Width() - size.cx) / 2 : rect.left;
        grid.GetImageList()->Draw(&dc, m_nImage, CPoint(x, y));
        rect.left += size.cx + 2;
    }
    if (!m_strText.IsEmpty())
    {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        // A text wider than its cell ends in "…": cut off, it would read as another value.
        dc.DrawText(m_strText.Text(), &rect,
                    grid.GetItemFormat(row, col) | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

// A plain cell does nothing of its own on a click. HandleLButtonUp ignores the result, so the
// parent is notified either way.
BOOL CGridCellBase::OnClick(CGridCtrl&, int, int, CRect, CPoint)
{
    return FALSE;
}

// Replaces whatever buttons the cell had, so exactly one is left after the call.
void CGridBtnCell::SetupBtns(UINT type, UINT state, bool flat, const CString& caption)
{
    m_buttons.assign(1, SButton{type, state, flat, caption});
}

// The common fields are taken from a cell of whatever type, the buttons only from another button
// cell. Copying from a plain cell, as SetCellType may do, leaves this cell's own buttons as they
// were.
void CGridBtnCell::CopyFrom(const CGridCellBase& other)
{
    CGridCellBase::CopyFrom(other);
    if (const auto* button = dynamic_cast<const CGridBtnCell*>(&other))
    {
        m_pBtnData = button->m_pBtnData;
        m_buttons = button->m_buttons;
    }
}

void CGridBtnCell::Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect)
{
    // Until buttons are set up the cell looks like a plain one; this also keeps the division by
    // the button count below from dividing by zero.
    if (m_buttons.empty())
    {
        CGridCellBase::Draw(grid, dc, row, col, rect);
        return;
    }
    // The buttons share the cell's width in equal parts.
    const int count = static_cast<int>(m_buttons.size());
    // Whole pixels only: three buttons in 100 pixels get 33 each, and the last pixel column keeps
    // the cell's background.
    const int width = rect.Width() / count;
    for (int i = 0; i < count; ++i)
    {
        CRect face(rect.left + i * width, rect.top, rect.left + (i + 1) * width, rect.bottom);
        face.DeflateRect(2, 2);
        const SButton& button = m_buttons[static_cast<std::size_t>(i)];
        // A flat button is painted by hand in the colours of the button data, or white with a grey
        // frame when there is none. The others are left to the system's frame control.
        if (button.flat)
        {
            CBrush frame(m_pBtnData ? m_pBtnData->m_crFrame : RGB(128, 128, 128));
            dc.FillSolidRect(&face, m_pBtnData ? m_pBtnData->m_crFace : RGB(255, 255, 255));
            dc.FrameRect(&face, &frame);
        }
        else
        {
            dc.DrawFrameControl(&face, button.type, button.state);
        }
        DrawFace(dc, button, face);
    }
}

void CGridBtnCell::DrawFace(CDC& dc, const SButton& button, CRect rect)
{
    if (button.caption.IsEmpty())
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(button.caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- default cells ---------------------------------------------------------------------------------

void CGridDefaultCell::SetFont(const LOGFONT& font)
{
    m_logFont = font;
    m_bFontSet = true;
    // The default size is derived again from the new font, so a size given earlier through
    // SetDefCellWidth or SetDefCellHeight is lost. Set the font first, then the sizes.
    SizeFromFont();
}

// A font height may be negative in a LOGFONT (character height instead of cell height), so its
// magnitude counts, and 0 stands for 13. A height of -11 gives cells 15 high and 66 wide; 0 gives
// 17 and 78.
void CGridDefaultCell::SizeFromFont()
{
    const int height = m_logFont.lfHeight ? std::abs(m_logFont.lfHeight) : 13;
    m_nHeight = height + 4;
    m_nWidth = height * 6;
}

// --- the grid --------------------------------------------------------------------------------------

CGridCtrl::CGridCtrl()
{
    for (CGridDefaultCell& cell : m_defaults)
        cell.SizeFromFont();
    // Entry 0 serves the scrolled cells and keeps its look. Entries 1 to 3 are those
    // GetDefaultCell returns for a fixed row, a fixed column or both; they get the grey, centred
    // heading look.
    for (int i = 1; i < 4; ++i)
    {
        m_defaults[i].m_crBkClr = RGB(212, 208, 200);
        m_defaults[i].m_nFormat = DT_CENTER | DT_WORDBREAK;
    }
}

CGridCtrl::~CGridCtrl()
{
    // The in-place editors hold a reference to the grid, so the editor goes while the grid's other
    // members still exist.
    m_pEditor.reset();
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style)
{
    return CWnd::Create(L"MFCGridCtrl", L"", style, rect, parent, id);
}

// Fixed cells count as valid too; callers that want scrolled cells only must compare with the
// fixed counts themselves.
BOOL CGridCtrl::IsValid(int row, int col) const
{
    return row >= 0 && row < GetRowCount() && col >= 0 && col < GetColumnCount();
}

// Takes a block left by KeepCells if there is one, otherwise allocates. A kept block is used
// without checking its length, which is why SetColumnCount empties the store whenever the number
// of columns changes.
GRID_ROW CGridCtrl::NewRow()
{
    GRID_ROW row;
    if (m_keptCells.empty())
    {
        row.cells = std::make_unique<CGridCellBase[]>(m_colWidths.size());
        return row;
    }
    row.cells = std::move(m_keptCells.back());
    m_keptCells.pop_back();
    // Emptied here rather than when its row went: the block is touched once, just before it
    // is filled, instead of once more on its way out (a large grid no longer fits the cache
    // between the two). Texts keep their room, so a text set into the cell again needs none.
    static const CGridCellBase empty;
    for (int c = 0; c < GetColumnCount(); ++c)
        row.cells[c].CopyFrom(empty);
    return row;
}

// Takes only the plain block; typed cells go away with the row. The row has no cells afterwards
// and must be removed at once, as SetRowCount does, since GetCell would still index into it.
void CGridCtrl::KeepCells(GRID_ROW& row)
{
    m_keptCells.push_back(std::move(row.cells));
}

// Builds a block of the current column count and copies over the columns both sizes share: going
// from 5 to 3 keeps columns 0 to 2, going from 3 to 5 leaves the two new ones blank. Pointers from
// GetCell to the row's plain cells are invalid afterwards.
void CGridCtrl::ResizeCells(GRID_ROW& row, int oldCols) const
{
    const int cols = GetColumnCount();
    auto cells = std::make_unique<CGridCellBase[]>(static_cast<std::size_t>(cols));
    for (int c = 0; c < std::min(cols, oldCols); ++c)
        cells[c].CopyFrom(row.cells[c]);
    row.cells = std::move(cells);
    // A row without typed cells has an empty vector. Once it has entries there must be one per
    // column, because GetCell indexes it by column; added entries are null and mean the plain
    // cell.
    if (!row.typed.empty())
        row.typed.resize(static_cast<std::size_t>(cols));
}

BOOL CGridCtrl::SetRowCount(int rows)
{
    if (rows < 0)
        return FALSE;
    // Rows leave from the end and their blocks are kept: shrinking from 100 rows to 10 stores 90
    // blocks, and growing to 60 again takes 50 of them without allocating.
    while (GetRowCount() > rows)
    {
        KeepCells(m_rows.back());
        m_rows.pop_back();
    }
    while (GetRowCount() < rows)
        m_rows.push_back(NewRow());
    // Whatever pointed past the new end is brought back: the fixed count is clamped, while focus
    // and selection are dropped altogether.
    m_nFixedRows = std::min(m_nFixedRows, rows);
    if (m_focus.row >= rows)
        m_focus = CCellID();
    if (m_selection.maxRow >= rows)
        ResetSelectedRange();
    ResetScrollBars();
    return TRUE;
}

// Adds rows in bulk, calling fill with the index of each new row once it exists, so fill can use
// the ordinary setters. The scroll bars are recalculated once at the end instead of per row.
void CGridCtrl::AppendRows(int count, const std::function<void(int row)>& fill)
{
    // A negative count is raised to 0 first; cast to an unsigned size it would ask for an enormous
    // reservation.
    m_rows.reserve(m_rows.size() + static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
    {
        m_rows.push_back(NewRow());
        fill(GetRowCount() - 1);
    }
    ResetScrollBars();
}

BOOL CGridCtrl::SetColumnCount(int cols)
{
    if (cols < 0)
        return FALSE;
    // Read before the widths are resized, since ResizeCells needs the old count to know how many
    // cells each row still has.
    const int oldCols = GetColumnCount();
    // -1 marks a column that follows the default width. 0 would not do, because it is a real width
    // and hides the column.
    m_colWidths.resize(static_cast<std::size_t>(cols), -1);
    // Kept blocks have the old length; handing one to a wider row would let it index past the
    // block's end.
    if (cols != oldCols)
        m_keptCells.clear();
    if (cols != oldCols)
        for (GRID_ROW& row : m_rows)
            ResizeCells(row, oldCols);
    m_nFixedCols = std::min(m_nFixedCols, cols);
    if (m_focus.col >= cols)
        m_focus = CCellID();
    if (m_selection.maxCol >= cols)
        ResetSelectedRange();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int rows)
{
    if (rows < 0)
        return FALSE;
    // The grid grows to hold the fixed rows, but lowering the fixed count removes none. The count
    // is stored after SetRowCount, which clamps only the old one.
    if (rows > GetRowCount())
        SetRowCount(rows);
    m_nFixedRows = rows;
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int cols)
{
    if (cols < 0)
        return FALSE;
    if (cols > GetColumnCount())
        SetColumnCount(cols);
    m_nFixedCols = cols;
    return TRUE;
}

int CGridCtrl::DefaultRowHeight(int row) const
{
    // The first scrolled column is passed so that only the row decides: a fixed row gets the
    // heading height, another row the body height. DefaultColumnWidth does the same the other way
    // round.
    return DefaultFor(row, m_nFixedCols).m_nHeight;
}

int CGridCtrl::DefaultColumnWidth(int col) const
{
    return DefaultFor(m_nFixedRows, col).m_nWidth;
}

int CGridCtrl::GetRowHeight(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0;
    const int height = m_rows[static_cast<std::size_t>(row)].height;
    // For a row, 0 means the default height, so SetRowHeight(row, 0) restores it. Columns differ:
    // their stored 0 is used as it is and only a negative value means default.
    return height > 0 ? height : DefaultRowHeight(row);
}

int CGridCtrl::GetColumnWidth(int col) const
{
    if (col < 0 || col >= GetColumnCount())
        return 0;
    const int width = m_colWidths[static_cast<std::size_t>(col)];
    return width >= 0 ? width : DefaultColumnWidth(col);
}

BOOL CGridCtrl::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= GetRowCount() || height < 0)
        return FALSE;
    m_rows[static_cast<std::size_t>(row)].height = height;
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= GetColumnCount() || width < 0)
        return FALSE;
    // Negative widths were refused above, so a column given a width here cannot return to
    // following the default through this method.
    m_colWidths[static_cast<std::size_t>(col)] = width;
    return TRUE;
}

// The row goes in at the end. Returns its index, or -1 in a grid without columns; the heading is
// written only when column 0 is fixed.
int CGridCtrl::InsertRow(const wchar_t* heading)
{
    if (GetColumnCount() == 0)
        return -1;
    SetRowCount(GetRowCount() + 1);
    const int row = GetRowCount() - 1;
    if (heading && m_nFixedCols > 0)
        SetItemText(row, 0, heading);
    return row;
}

BOOL CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return FALSE;
    // An edit in the row to be deleted is dropped before its cell goes, so its text is not written
    // anywhere.
    if (m_pEditor && m_editCell.row == row)
        EndEditing(FALSE);
    m_rows.erase(m_rows.begin() + row);
    if (row < m_nFixedRows)
        --m_nFixedRows;
    // The focus stays on the same content: deleting row 3 moves a focus on row 5 to row 4, while a
    // focus on row 3 itself is cleared.
    if (m_focus.row == row)
        m_focus = CCellID();
    else if (m_focus.row > row)
        --m_focus.row;
    ResetSelectedRange();
    ResetScrollBars();
    return TRUE;
}

// Clears the body for a refill. An open edit is dropped first, and going through SetRowCount keeps
// the cell blocks for the rows added next.
void CGridCtrl::DeleteNonFixedRows()
{
    if (m_pEditor)
        EndEditing(FALSE);
    SetRowCount(m_nFixedRows);
    m_focus = CCellID();
    ResetSelectedRange();
    m_nTopRow = 0;
}

// The pointer leads into the row vector, so adding or deleting rows may invalidate it. Out of
// range gives null.
GRID_ROW* CGridCtrl::GetRow(int row)
{
    return row >= 0 && row < GetRowCount() ? &m_rows[static_cast<std::size_t>(row)] : nullptr;
}

const GRID_ROW* CGridCtrl::GetRow(int row) const
{
    return row >= 0 && row < GetRowCount() ? &m_rows[static_cast<std::size_t>(row)] : nullptr;
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol)
{
    // The two flags form the index: 0 for neither, 1 for a fixed row, 2 for a fixed column, 3 for
    // the corner where both meet.
    return &m_defaults[(fixedRow ? 1 : 0) + (fixedCol ? 2 : 0)];
}

const CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol) const
{
    return &m_defaults[(fixedRow ? 1 : 0) + (fixedCol ? 2 : 0)];
}

const CGridDefaultCell& CGridCtrl::DefaultFor(int row, int col) const
{
    // A negative index counts as not fixed, so an invalid position gets the look of the scrolled
    // cells.
    return *GetDefaultCell(row >= 0 && row < m_nFixedRows, col >= 0 && col < m_nFixedCols);
}

void CGridCtrl::SetDefCellWidth(int width)
{
    for (CGridDefaultCell& cell : m_defaults)
        cell.m_nWidth = width;
}

void CGridCtrl::SetDefCellHeight(int height)
{
    for (CGridDefaultCell& cell : m_defaults)
        cell.m_nHeight = height;
}

// A typed cell hides the plain one at its position, whose old content stays in the block unused.
// The result is writable though the method is const, and null for a position outside the grid.
CGridCellBase* CGridCtrl::GetCell(int row, int col) const
{
    if (!IsValid(row, col))
        return nullptr;
    const GRID_ROW& record = m_rows[static_cast<std::size_t>(row)];
    if (!record.typed.empty() && record.typed[static_cast<std::size_t>(col)])
        return record.typed[static_cast<std::size_t>(col)].get();
    return &record.cells[col];
}

BOOL CGridCtrl::SetItemText(int row, int col, const wchar_t* text)
{
    return SetItemText(row, col, CString(text));
}

// Stores the text without repainting, like the other item setters; the caller redraws the cell or
// refreshes the grid when it is done.
BOOL CGridCtrl::SetItemText(int row, int col, CString&& text)
{
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->m_strText = text.Str();
    return TRUE;
}

CString CGridCtrl::GetItemText(int row, int col) const
{
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->m_strText.Text() : CString();
}

BOOL CGridCtrl::SetItemFormat(int row, int col, UINT format)
{
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->m_nFormat = format;
    // The flag is needed because 0 is a valid format (left, top) and could not be told from a
    // format never set.
    cell->m_bFormatSet = true;
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int row, int col) const
{
    const CGridCellBase* cell = GetCell(row, col);
    if (cell && cell->m_bFormatSet)
        return cell->m_nFormat;
    return DefaultFor(row, col).m_nFormat;
}

BOOL CGridCtrl::SetItemImage(int row, int col, int image)
{
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->m_nImage = image;
    return TRUE;
}

int CGridCtrl::GetItemImage(int row, int col) const
{
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->m_nImage : -1;
}

BOOL CGridCtrl::SetItemState(int row, int col, UINT state)
{
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->m_nState = state;
    return TRUE;
}

// Fixed, selected and focused are worked out at each call from the grid's counts, range and focus,
// then added to the stored bits. Writing the result back through SetItemState would make them
// stick to the cell.
UINT CGridCtrl::GetItemState(int row, int col) const
{
    const CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return 0;
    UINT state = cell->m_nState;
    if (row < m_nFixedRows || col < m_nFixedCols)
        state |= GVIS_FIXED;
    if (IsCellSelected(row, col))
        state |= GVIS_SELECTED;
    if (m_focus == CCellID(row, col))
        state |= GVIS_FOCUSED;
    return state;
}

BOOL CGridCtrl::SetItemBkColour(int row, int col, COLORREF color)
{
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->m_crBkClr = color;
    return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int row, int col) const
{
    const CGridCellBase* cell = GetCell(row, col);
    // CLR_DEFAULT in the cell means no colour of its own, so a later change of the default cell's
    // colour shows there.
    if (cell && cell->m_crBkClr != CLR_DEFAULT)
        return cell->m_crBkClr;
    return DefaultFor(row, col).m_crBkClr;
}

BOOL CGridCtrl::SetItemData(int row, int col, LPARAM data)
{
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->m_lParam = data;
    return TRUE;
}

LPARAM CGridCtrl::GetCellData(int row, int col) const
{
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->m_lParam : 0;
}

LPARAM CGridCtrl::GetItemData(int row, int col) const
{
    return GetCellData(row, col);
}

// Requires an editable grid and a scrolled cell that is neither read-only nor a button cell.
// HandleLButtonUp, F2 and EditCell all ask here.
BOOL CGridCtrl::IsCellEditable(int row, int col) const
{
    const CGridCellBase* cell = GetCell(row, col);
    return m_bEditable && cell && row >= m_nFixedRows && col >= m_nFixedCols &&
           !(cell->m_nState & GVIS_READONLY) && !dynamic_cast<const CGridBtnCell*>(cell);
}

BOOL CGridCtrl::SetCellType(int row, int col, const CRuntimeClass* cellClass)
{
    if (!IsValid(row, col) || !cellClass || !cellClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    // A class that cannot be created dynamically yields null; the cast then gives null as well,
    // and deleting a null pointer does nothing.
    CObject* made = cellClass->CreateObject();
    auto* cell = dynamic_cast<CGridCellBase*>(made);
    if (!cell)
    {
        delete made;
        return FALSE;
    }
    // Copied before the reset below, because the source may be the very typed cell that the reset
    // destroys.
    cell->CopyFrom(*GetCell(row, col));
    GRID_ROW& record = m_rows[static_cast<std::size_t>(row)];
    // The vector is made when the row gets its first typed cell, so rows of plain cells carry
    // none.
    if (record.typed.empty())
        record.typed.resize(m_colWidths.size());
    // The row owns the new cell from here on, and a former typed cell is destroyed; pointers to it
    // must not be kept across this call.
    record.typed[static_cast<std::size_t>(col)].reset(cell);
    return TRUE;
}

// --- sizing --------------------------------------------------------------------------------------

class CGridCtrl::CColumnFit
{
public:
    // Keeps a running maximum for one column: each row is fed to Take, and Width gives the widest
    // so far, 0 before the first.
    CColumnFit(const CGridCtrl& grid, int col) : m_grid(grid), m_col(col) {}
    void Take(int row);
    int Column() const { return m_col; }
    int Width() const { return m_width; }

private:
    int TextWidth(int row, std::wstring_view text);

    const CGridCtrl& m_grid;
    int m_col;
    int m_width = 0;
    // The widths of the texts measured so far (views of the cells' texts).
    std::unordered_map<std::wstring_view, int> m_measured;
};

// The row must exist, as the cell is used without a null test. The map holds views into the cells,
// so texts already taken must not change until the last row is measured.
void CGridCtrl::CColumnFit::Take(int row)
{
    const CGridCellBase* cell = m_grid.GetCell(row, m_col);
    // 8 pixels of margin go on top of the text, and an image adds its width and the 2-pixel gap
    // that Draw leaves: a 40-pixel text with a 16-pixel image needs 66.
    int width = TextWidth(row, cell->m_strText.View()) + 8;
    if (cell->m_nImage >= 0 && m_grid.m_pImageList)
        width += m_grid.m_pImageList->GetImageSize().cx + 2;
    m_width = std::max(m_width, width);
}

int CGridCtrl::CColumnFit::TextWidth(int row, std::wstring_view text)
{
    // A column repeats its texts (sizes, sides, descriptions of equal units), and measuring on
    // the window lays a text out on a device context each time: a text of the scrolled rows,
    // which share one look, is measured once there (without a window measuring is a product).
    if (!m_grid.m_hWnd || row < m_grid.m_nFixedRows)
        return m_grid.MeasureText(row, m_col, text);
    // One lookup both finds and adds: a new text enters with 0 and is measured right after, while
    // a known one returns its stored width. A text repeated in 500 rows is measured once.
    const auto [known, added] = m_measured.try_emplace(text, 0);
    if (added)
        known->second = m_grid.MeasureText(row, m_col, text);
    return known->second;
}

int CGridCtrl::MeasureText(int row, int col, std::wstring_view text) const
{
    if (text.empty())
        return 0;
    const CGridDefaultCell& look = DefaultFor(row, col);
    if (m_hWnd)
    {
        // The device context wants a non-const window, though measuring changes nothing in the
        // grid.
        CClientDC dc(const_cast<CGridCtrl*>(this));
        CFont font;
        CFont* old = nullptr;
        if (look.m_bFontSet && font.CreateFontIndirect(&look.m_logFont))
            old = dc.SelectObject(&font);
        const int width = dc.GetTextExtent(CString(text)).cx;
        // The font is declared after the device context and so destroyed before it; it must be
        // deselected by then.
        if (old)
            dc.SelectObject(old);
        return width;
    }
    // Without a window: an average character is about half as wide as the font is high.
    const int height = look.m_logFont.lfHeight ? std::abs(look.m_logFont.lfHeight) : 13;
    // Multiplied before halving, so the odd pixel is not lost for each character: 5 characters at
    // height 12 give 5 * 13 / 2 = 32, where halving first would give 30.
    return static_cast<int>(text.size()) * (height + 1) / 2;
}

// Headings are measured along with the body. Without rows the column gets width 0, which hides it.
// The scroll bars are left to the caller, unlike in AutoSizeColumns.
void CGridCtrl::AutoSizeColumn(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    CColumnFit fit(*this, col);
    for (int row = 0; row < GetRowCount(); ++row)
        fit.Take(row);
    SetColumnWidth(col, fit.Width());
}

CGridCtrl::CColumnsFit::CColumnsFit(const CGridCtrl& grid, int firstCol)
{
    for (int col = std::max(firstCol, 0); col < grid.GetColumnCount(); ++col)
        m_fits.emplace_back(grid, col);
}

// Defined here because CColumnFit is complete only in this file, and destroying the list of fits
// needs the full type.
CGridCtrl::CColumnsFit::~CColumnsFit() = default;

// Rows may be appended between calls: the cells stay in their blocks when the row vector grows, so
// the views in the fits stay good. Changing the column count would break them.
void CGridCtrl::CColumnsFit::Take(int row)
{
    for (CColumnFit& fit : m_fits)
        fit.Take(row);
}

void CGridCtrl::CColumnsFit::Apply(CGridCtrl& grid) const
{
    for (const CColumnFit& fit : m_fits)
        grid.SetColumnWidth(fit.Column(), fit.Width());
    grid.ResetScrollBars();
}

void CGridCtrl::AutoSizeColumns(int firstCol)
{
    // Row by row, each row's cells measured together: a pass per column would walk every row
    // again for each column.
    CColumnsFit fit(*this, firstCol);
    for (int row = 0; row < GetRowCount(); ++row)
        fit.Take(row);
    fit.Apply(*this);
}

// Only images can raise a row above its default height; texts are not measured for it. With a
// default of 17, a 16-pixel image makes the row 20 high. The result is stored in the row, so it no
// longer follows the default.
void CGridCtrl::AutoSize()
{
    AutoSizeColumns();
    for (int row = 0; row < GetRowCount(); ++row)
    {
        int height = DefaultRowHeight(row);
        if (m_pImageList)
            for (int col = 0; col < GetColumnCount(); ++col)
                if (GetItemImage(row, col) >= 0)
                    height = std::max(height, m_pImageList->GetImageSize().cy + 4);
        SetRowHeight(row, height);
    }
}

// --- selection -----------------------------------------------------------------------------------

void CGridCtrl::EnableSelection(BOOL on)
{
    // Switching selection off also clears the range, and SetSelectedRange does nothing until it is
    // switched on again.
    m_bEnableSelection = on != FALSE;
    if (!m_bEnableSelection)
        ResetSelectedRange();
}

// A position outside the grid clears the focus. Both the cell left and the cell entered are
// redrawn, since the focus rectangle has to vanish from one and appear in the other.
void CGridCtrl::SetFocusCell(int row, int col)
{
    const CCellID old = m_focus;
    m_focus = IsValid(row, col) ? CCellID(row, col) : CCellID();
    if (old.IsValid())
        RedrawCell(old.row, old.col);
    if (m_focus.IsValid())
        RedrawCell(m_focus.row, m_focus.col);
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint)
{
    if (!m_bEnableSelection)
        return;
    // A range that does not fit entirely clears the selection instead of being clipped: in a grid
    // of 10 rows, rows 0 to 10 select nothing.
    const CCellRange range(minRow, minCol, maxRow, maxCol);
    if (range.IsValid() && minRow <= maxRow && minCol <= maxCol && maxRow < GetRowCount() &&
        maxCol < GetColumnCount())
        m_selection = range;
    else
        m_selection = CCellRange();
    // A forced repaint happens before the call returns; otherwise the grid is only marked and
    // painted with the next paint message.
    if (forceRepaint)
        Refresh();
    else
        Invalidate(FALSE);
}

void CGridCtrl::ResetSelectedRange()
{
    m_selection = CCellRange();
}

BOOL CGridCtrl::IsCellSelected(int row, int col) const
{
    return m_selection.InRange(row, col);
}

// --- drawing -------------------------------------------------------------------------------------

void CGridCtrl::RedrawCell(int row, int col)
{
    if (!m_hWnd || !m_bAllowDraw)
        return;
    CRect rect;
    if (GetCellRect(row, col, &rect))
        InvalidateRect(&rect, FALSE);
}

void CGridCtrl::Refresh()
{
    if (m_hWnd && m_bAllowDraw)
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

BOOL CGridCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased: DrawCell fills each cell itself, and erasing first would
    // make the grid flicker.
    return TRUE;
}

// Each layer is drawn over the one before: background, content, focus rectangle, then the lines on
// the right and bottom edges. A fixed cell keeps its own colour even inside the selection, and
// gets its lines whatever the line setting is.
void CGridCtrl::DrawCell(CDC& dc, int row, int col, CRect rect)
{
    CGridCellBase* cell = GetCell(row, col);
    const bool fixed = row < m_nFixedRows || col < m_nFixedCols;
    COLORREF background = GetItemBkColour(row, col);
    if (!fixed && IsCellSelected(row, col))
        background = RGB(51, 153, 255);
    dc.FillSolidRect(&rect, background);
    const CGridDefaultCell& look = DefaultFor(row, col);
    CFont* old = nullptr;
    if (look.m_bFontSet && m_cellFont.CreateFontIndirect(&look.m_logFont))
        old = dc.SelectObject(&m_cellFont);
    const CRect content = ContentRect(rect);
    if (!IsSliverAtTheEdge(dc, rect, content))
        cell->Draw(*this, dc, row, col, content);
    // The font member is used again for the next cell, so it is taken out of the device context
    // and then deleted; a font still selected must not be deleted.
    if (old)
        dc.SelectObject(old);
    m_cellFont.DeleteObject();
    if (m_bTrackFocus && m_focus == CCellID(row, col) && !fixed)
    {
        CRect focus = rect;
        focus.DeflateRect(1, 1);
        dc.DrawFocusRect(&focus);
    }
    CPen pen(PS_SOLID, 1, fixed ? RGB(128, 128, 128) : m_crGridLines);
    CPen* oldPen = dc.SelectObject(&pen);
    if (fixed || (m_nGridLines & GVL_HORZ))
    {
        dc.MoveTo(rect.left, rect.bottom - 1);
        dc.LineTo(rect.right, rect.bottom - 1);
    }
    if (fixed || (m_nGridLines & GVL_VERT))
    {
        dc.MoveTo(rect.right - 1, rect.top);
        dc.LineTo(rect.right - 1, rect.bottom);
    }
    // The local pen is destroyed on return and must not be selected in the device context then.
    dc.SelectObject(oldPen);
}

// --- editing -------------------------------------------------------------------------------------

// The in-place editor: an edit over the cell that ends the edit on Enter (keep), Escape (drop)
// and on losing the focus (keep).
class CGridCtrl::CInPlaceEdit : public CEdit
{
public:
    explicit CInPlaceEdit(CGridCtrl& grid) : m_grid(grid) {}

    BOOL PreTranslateMessage(MSG* message) override
    {
        if (message->message == WM_KEYDOWN &&
            (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        {
            CGridCtrl& grid = m_grid;
            // The key only posts its wish, because ending the edit here would destroy the window
            // in the middle of handling its own message.
            const BOOL keep = message->wParam == VK_RETURN;
            // Ending the edit destroys this object: nothing of it is touched after.
            grid.PostMessage(kEndEditMessage, keep);
            return TRUE;
        }
        return CEdit::PreTranslateMessage(message);
    }
    // Asks a surrounding dialog to leave all keys to the editor, so Enter does not press its
    // default button.
    UINT OnGetDlgCode() override { return DLGC_WANTALLKEYS; }
    void OnKillFocus(CWnd* newWnd) override
    {
        CEdit::OnKillFocus(newWnd);
        // Also posted when the grid itself destroys the editor; WindowProc drops the message if no
        // edit is open by then.
        m_grid.PostMessage(kEndEditMessage, TRUE);
    }

private:
    CGridCtrl& m_grid;
};

// The in-place list of a drop-down cell: choosing an entry ends the edit (keep), so does losing
// the focus; Escape drops it.
class CGridCtrl::CInPlaceList : public CComboBox
{
public:
    explicit CInPlaceList(CGridCtrl& grid) : m_grid(grid) {}

    BOOL PreTranslateMessage(MSG* message) override
    {
        if (message->message == WM_KEYDOWN &&
            (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        {
            m_grid.PostMessage(kEndEditMessage, message->wParam == VK_RETURN);
            return TRUE;
        }
        return CComboBox::PreTranslateMessage(message);
    }
    void OnKillFocus(CWnd* newWnd) override
    {
        CComboBox::OnKillFocus(newWnd);
        m_grid.PostMessage(kEndEditMessage, TRUE);
    }
    CString ChosenText() const
    {
        // Stays empty when nothing is selected; EndEditing checks the selection first to tell that
        // from an empty choice.
        CString text;
        if (GetCurSel() >= 0)
            GetLBText(GetCurSel(), text);
        return text;
    }

private:
    CGridCtrl& m_grid;
};

// Null when no editor is open and also when the open one is a text edit.
CComboBox* CGridCtrl::GetInPlaceList() const
{
    return dynamic_cast<CInPlaceList*>(m_pEditor.get());
}

BOOL CGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kListEditorId && HIWORD(wParam) == CBN_SELCHANGE)
    {
        // Posted, not called, because the list is still sending this notification. Setting the
        // selection from code, as EditCell does, does not raise it, so opening the list does not
        // end the edit.
        PostMessage(kEndEditMessage, TRUE);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

CRect CGridCtrl::EditorRect(int row, int col) const
{
    CRect rect;
    GetCellRect(row, col, &rect);
    // One pixel less at the right and bottom leaves the grid lines around the editor visible.
    rect.right -= 1;
    rect.bottom -= 1;
    return rect;
}

// Returns FALSE if the cell takes no in-place edit or the editor window cannot be created. One
// edit is open at a time: an earlier one is ended first and its text kept.
BOOL CGridCtrl::EditCell(int row, int col)
{
    const CGridCellBase* target = GetCell(row, col);
    if (!IsCellEditable(row, col) || !target ||
        target->GetInPlaceEditor() == CGridCellBase::EInPlace::None)
        return FALSE;
    if (m_pEditor)
        EndEditing(TRUE);
    m_editCell = CCellID(row, col);
    // Taken at the start, so the end-of-edit handler gets the data the cell had when the edit
    // began.
    m_editData = GetItemData(row, col);
    if (!m_hWnd)
        return TRUE; // a grid without a window edits through EndEditCellText only
    // Scrolling must come before EditorRect, or the editor would sit where the cell was.
    EnsureVisible(row, col);
    if (const auto* combo = dynamic_cast<const CGridCellCombo*>(target);
        combo && target->GetInPlaceEditor() == CGridCellBase::EInPlace::List)
    {
        auto list = std::make_unique<CInPlaceList>(*this);
        CRect rect = EditorRect(row, col);
        rect.bottom += 200; // room for the dropped list
        if (!list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, rect, this,
                          kListEditorId))
        {
            // Without an editor window no message would ever end the edit, so the cell is
            // forgotten again.
            m_editCell = CCellID();
            return FALSE;
        }
        const CStringArray& options = combo->GetOptions();
        for (int i = 0; i < options.GetSize(); ++i)
            list->AddString(options[i]);
        // A text that is not among the choices finds nothing, which leaves the list without a
        // selection; EndEditing then keeps the cell's text.
        list->SetCurSel(list->FindStringExact(-1, GetItemText(row, col)));
        list->SetFocus();
        m_pEditor = std::move(list);
        return TRUE;
    }
    auto edit = std::make_unique<CInPlaceEdit>(*this);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, EditorRect(row, col), this, 0xE7E7))
    {
        m_editCell = CCellID();
        return FALSE;
    }
    edit->SetWindowText(GetItemText(row, col));
    edit->SetFocus();
    m_pEditor = std::move(edit);
    return TRUE;
}

// Cell, data and text are gathered in locals and the members cleared before OnEndEditCell runs, so
// the handler finds no edit open and may start another.
void CGridCtrl::EndEditing(BOOL keep)
{
    const CCellID cell = m_editCell;
    const LPARAM data = m_editData;
    // The fallback when there is no editor window or nothing was chosen in the list: the handler
    // then gets the text the cell already has.
    CString text = GetItemText(cell.row, cell.col);
    if (m_pEditor)
    {
        if (const auto* list = dynamic_cast<const CInPlaceList*>(m_pEditor.get()))
        {
            // Nothing chosen keeps the cell's text.
            if (list->GetCurSel() >= 0)
                text = list->ChosenText();
        }
        else
            m_pEditor->GetWindowText(text);
        // The editor goes first: the end-of-edit handler may rebuild the grid.
        auto editor = std::move(m_pEditor);
        editor->DestroyWindow();
    }
    m_editCell = CCellID();
    m_editData = 0;
    // The cell is checked again because the grid may have shrunk since the edit began. With keep
    // FALSE the handler is not called at all.
    if (keep && cell.IsValid() && IsValid(cell.row, cell.col))
        OnEndEditCell(cell.row, cell.col, text, data);
    if (m_hWnd)
        SetFocus();
}

void CGridCtrl::OnEndEditCell(int row, int col, CString text, LPARAM)
{
    // The text is stored before the notification, so the parent reads the new value when it asks
    // the grid.
    if (!SetItemText(row, col, text))
        return;
    RedrawCell(row, col);
    SendNotify(GVN_ENDLABELEDIT, row, col);
}

// --- mouse and keys ------------------------------------------------------------------------------

void CGridCtrl::SendNotify(UINT code, int row, int col)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NM_GRIDVIEW record;
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = code;
    record.iRow = row;
    record.iColumn = col;
    LRESULT result = 0;
    // Calls the parent directly and waits for it; the parent may change or empty the grid before
    // this returns, so callers must check their positions again. The result is not used.
    parent->OnNotify(record.hdr.idFrom, reinterpret_cast<LPARAM>(&record), &result);
}

void CGridCtrl::HandleLButtonDown(UINT, CPoint point)
{
    const CCellID cell = GetCellFromPt(point);
    // Remembered for the release, which counts as a click only over the same cell. It is set
    // before the fixed cells are sorted out, so headings report clicks too, though they take
    // neither focus nor selection.
    m_clickDown = cell;
    m_bClickOnFocus = false;
    if (!cell.IsValid())
        return;
    if (m_pEditor)
        EndEditing(TRUE);
    if (cell.row < m_nFixedRows || cell.col < m_nFixedCols)
        return;
    // Must be read before the focus moves; afterwards it would be true for whatever scrolled cell
    // was pressed. The first click on a cell focuses it, the next one may start an edit.
    m_bClickOnFocus = m_focus == cell;
    SetFocusCell(cell);
    if (m_bEnableSelection)
    {
        // A list selects from the first scrolled column to the last, whichever column was pressed.
        if (m_bListMode)
            SetSelectedRange(cell.row, m_nFixedCols, cell.row, GetColumnCount() - 1);
        else
            SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
    }
}

void CGridCtrl::HandleLButtonUp(UINT, CPoint point)
{
    const CCellID cell = GetCellFromPt(point);
    if (!cell.IsValid() || !(cell == m_clickDown))
        return;
    CRect rect;
    GetCellRect(cell.row, cell.col, &rect);
    // The cell reacts first, so a parent told about the click sees its new state.
    if (CGridCellBase* target = GetCell(cell.row, cell.col))
        target->OnClick(*this, cell.row, cell.col, rect, point);
    const bool startEdit = m_bClickOnFocus && IsCellEditable(cell.row, cell.col);
    SendNotify(GVN_CLICK, cell.row, cell.col);
    // The parent may have removed the row while handling the click, so the position is tested once
    // more.
    if (startEdit && IsValid(cell.row, cell.col))
        EditCell(cell.row, cell.col);
}

void CGridCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // With an editor open the focus is left alone; HandleLButtonDown ends that edit itself.
    if (GetFocus() != this && !m_pEditor)
        SetFocus();
    if (ClickScrollBar(point))
        return;
    HandleLButtonDown(flags, point);
    Invalidate(FALSE);
}

void CGridCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    // A release that ends a scroll bar drag is not a click on the cell under the mouse.
    if (m_nDragBar >= 0)
    {
        m_nDragBar = -1;
        ReleaseCapture();
        return;
    }
    HandleLButtonUp(flags, point);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    const CCellID cell = GetCellFromPt(point);
    if (cell.IsValid())
        EditCell(cell.row, cell.col);
}

void CGridCtrl::OnRButtonUp(UINT flags, CPoint point)
{
    m_bRButtonDown = false;
    CWnd::OnRButtonUp(flags, point);
}

void CGridCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // A list selects whole rows: Left and Right are left to reach its columns.
    if (m_bListMode && (key == VK_LEFT || key == VK_RIGHT))
    {
        ScrollColumnSteps(key == VK_RIGHT ? 1 : -1);
        return;
    }
    if (!m_focus.IsValid())
        return CWnd::OnKeyDown(key, repeat, flags);
    int row = m_focus.row;
    // The focus moves among scrolled rows only. At the first or last of them the key falls through
    // to the base class instead.
    if (key == VK_UP && row > m_nFixedRows)
        --row;
    else if (key == VK_DOWN && row + 1 < GetRowCount())
        ++row;
    else if (key == kF2 && IsCellEditable(row, m_focus.col))
    {
        EditCell(row, m_focus.col);
        return;
    }
    else
        return CWnd::OnKeyDown(key, repeat, flags);
    SetFocusCell(row, m_focus.col);
    if (m_bEnableSelection)
    {
        if (m_bListMode)
            SetSelectedRange(row, m_nFixedCols, row, GetColumnCount() - 1);
        else
            SetSelectedRange(row, m_focus.col, row, m_focus.col);
    }
    EnsureVisible(row, m_focus.col);
}

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kEndEditMessage)
    {
        // An edit ended by Enter can leave a second message behind, from the focus its editor lost
        // while being destroyed. With no edit open, that one is ignored.
        if (m_editCell.IsValid())
            EndEditing(static_cast<BOOL>(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
