// The grid kit's check and drop-down cells.
#include "ui/GridCtrl.h"

#include "ui/Dc.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGridCellCheck, CGridCellBase)
IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCellBase)

// --- check cell ----------------------------------------------------------------------------------

BOOL CGridCellCheck::SetCheck(BOOL checked)
{
    // Returns the former state and does not redraw; OnClick, in contrast, redraws the cell itself.
    const BOOL previous = m_bChecked;
    m_bChecked = checked ? TRUE : FALSE;
    return previous;
}

CRect CGridCellCheck::CheckRect(const CRect& cell)
{
    // A 13-pixel box (smaller in a smaller cell), 2 pixels from the left, vertically centred;
    // alone in a narrow cell it stands in the middle.
    const int side = std::max(0, std::min({13, cell.Width() - 4, cell.Height() - 2}));
    // In a 100 x 20 cell the box is 13 wide, 2 from the left and (20 - 13) / 2 = 3 from the top. A
    // cell 20 wide is under 13 + 8, so the box is centred, 3 from the left.
    const int left = cell.Width() < side + 8 ? cell.left + (cell.Width() - side) / 2 : cell.left + 2;
    const int top = cell.top + (cell.Height() - side) / 2;
    return CRect(left, top, left + side, top + side);
}

void CGridCellCheck::CopyFrom(const CGridCellBase& other)
{
    CGridCellBase::CopyFrom(other);
    // Copying from another kind of cell takes the base part only and keeps this cell's own check
    // state.
    if (const auto* check = dynamic_cast<const CGridCellCheck*>(&other))
        m_bChecked = check->m_bChecked;
}

void CGridCellCheck::Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect)
{
    CRect box = CheckRect(rect);
    dc.DrawFrameControl(&box, DFC_BUTTON,
                        DFCS_BUTTONCHECK | DFCS_TRANSPARENT | (m_bChecked ? UINT(DFCS_CHECKED) : 0u) |
                            (grid.IsCellEditable(row, col) ? 0u : UINT(DFCS_INACTIVE)));
    // The text gets what is left, starting 2 pixels after the box; in a narrow cell that may be
    // nothing.
    rect.left = box.right + 2;
    if (!m_strText.IsEmpty() && rect.Width() > 0)
    {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.DrawText(m_strText.Text(), &rect,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

BOOL CGridCellCheck::OnClick(CGridCtrl& grid, int row, int col, CRect rect, CPoint point)
{
    // Uses the same CheckRect as Draw, so only the visible box toggles; a click on the text beside
    // it returns FALSE.
    if (!grid.IsCellEditable(row, col) || !CheckRect(rect).PtInRect(point))
        return FALSE;
    m_bChecked = !m_bChecked;
    grid.RedrawCell(row, col);
    return TRUE;
}

// --- drop-down cell ------------------------------------------------------------------------------

void CGridCellCombo::SetOptions(const CStringArray& options)
{
    m_Options.RemoveAll();
    for (int i = 0; i < options.GetSize(); ++i)
        m_Options.Add(options[i]);
}

void CGridCellCombo::CopyFrom(const CGridCellBase& other)
{
    CGridCellBase::CopyFrom(other);
    if (const auto* combo = dynamic_cast<const CGridCellCombo*>(&other))
    {
        SetOptions(combo->m_Options);
        m_dwStyle = combo->m_dwStyle;
    }
}

CGridCellBase::EInPlace CGridCellCombo::GetInPlaceEditor() const
{
    // The low two bits hold the combo kind. Only CBS_DROPDOWNLIST limits the user to the list; the
    // other kinds get a text editor.
    return (m_dwStyle & 0x3) == CBS_DROPDOWNLIST ? EInPlace::List : EInPlace::Text;
}

void CGridCellCombo::Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect)
{
    // The button is as wide as the cell is high, but at most half the cell: 20 in a 100 x 20 cell,
    // 15 in a 30 x 20 one.
    const int buttonWidth = std::min(rect.Height(), rect.Width() / 2);
    CRect button(rect.right - buttonWidth, rect.top + 1, rect.right - 1, rect.bottom - 1);
    if (grid.IsCellEditable(row, col) && button.Width() > 2)
    {
        dc.DrawFrameControl(&button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        // Ends the text area at the button so that the base drawing does not run over it; a
        // read-only cell has no button and uses its full width.
        rect.right = button.left;
    }
    CGridCellBase::Draw(grid, dc, row, col, rect);
}
