#include "ui/GridCells.h"

#include "ui/Dc.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGridCellCheck, CGridCellBase)
IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCellBase)

void CGridCellCheck::CopyFrom(const CGridCellBase& other)
{
    CGridCellBase::CopyFrom(other);
    if (const auto* check = dynamic_cast<const CGridCellCheck*>(&other))
        m_bChecked = check->m_bChecked;
}

CRect CGridCellCheck::CheckBox(const CRect& cell)
{
    constexpr int kSize = 13;
    const int x = cell.left + (cell.Width() - kSize) / 2;
    const int y = cell.top + (cell.Height() - kSize) / 2;
    return CRect(x, y, x + kSize, y + kSize);
}

void CGridCellCheck::Draw(CGridCtrl&, CDC& dc, int, int, CRect rect)
{
    const CRect box = CheckBox(rect);
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    const COLORREF frame = RGB(64, 64, 64);
    dc.FillSolidRect(box.left, box.top, box.Width(), 1, frame);
    dc.FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, frame);
    dc.FillSolidRect(box.left, box.top, 1, box.Height(), frame);
    dc.FillSolidRect(box.right - 1, box.top, 1, box.Height(), frame);
    if (!m_bChecked)
        return;
    // The tick: three pixels thick, down from the left, then up to the right.
    for (int t = 0; t < 3; ++t)
    {
        for (int i = 0; i < 3; ++i)
            dc.FillSolidRect(box.left + 3 + i, box.top + 5 + i + t, 1, 1, RGB(0, 0, 0));
        for (int i = 0; i < 5; ++i)
            dc.FillSolidRect(box.left + 6 + i, box.top + 7 - i + t, 1, 1, RGB(0, 0, 0));
    }
}

BOOL CGridCellCheck::OnClick(CGridCtrl& grid, int row, int col, CRect, CPoint)
{
    if (!grid.IsCellEditable(row, col))
        return FALSE;
    m_bChecked = !m_bChecked;
    grid.RedrawCell(row, col);
    return TRUE;
}

void CGridCellCombo::CopyFrom(const CGridCellBase& other)
{
    CGridCellBase::CopyFrom(other);
    if (const auto* combo = dynamic_cast<const CGridCellCombo*>(&other))
        m_choices = combo->m_choices;
}

void CGridCellCombo::Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect)
{
    const int button = std::min(rect.Height(), 16);
    CRect arrow(rect.right - button, rect.top, rect.right, rect.bottom);
    rect.right -= button;
    CGridCellBase::Draw(grid, dc, row, col, rect);
    dc.DrawFrameControl(&arrow, DFC_SCROLL,
                        DFCS_SCROLLCOMBOBOX | (grid.IsCellEditable(row, col) ? 0 : DFCS_INACTIVE));
}

CGridCellCheck* GetCheckCell(const CGridCtrl& grid, int row, int col)
{
    return dynamic_cast<CGridCellCheck*>(grid.GetCell(row, col));
}

CGridCellCombo* GetComboCell(const CGridCtrl& grid, int row, int col)
{
    return dynamic_cast<CGridCellCombo*>(grid.GetCell(row, col));
}
