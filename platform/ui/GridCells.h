// Two cell types of the grid kit: a check cell (a box ticked or cleared by a click on an
// editable cell) and a drop-down list cell (edited with an in-place list of its choices; the
// text is always one of them once the user chose).
#pragma once

#include "ui/GridCtrl.h"

class VLCR_PLATFORM_API CGridCellCheck : public CGridCellBase
{
    DECLARE_DYNCREATE(CGridCellCheck)

public:
    bool GetCheck() const { return m_bChecked; }
    void SetCheck(bool checked) { m_bChecked = checked; }

    void CopyFrom(const CGridCellBase& other) override;
    void Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect) override;
    // Toggles the tick when the grid lets the cell be edited (before the grid tells its
    // parent about the click).
    BOOL OnClick(CGridCtrl& grid, int row, int col, CRect rect, CPoint point) override;
    bool EditsAsText() const override { return false; }
    // The box a cell of that rectangle draws (13 pixels, centred).
    static CRect CheckBox(const CRect& cell);

private:
    bool m_bChecked = false;
};

class VLCR_PLATFORM_API CGridCellCombo : public CGridCellBase
{
    DECLARE_DYNCREATE(CGridCellCombo)

public:
    void SetOptions(const std::vector<CString>& choices) { m_choices = choices; }
    const std::vector<CString>& GetOptions() const { return m_choices; }

    void CopyFrom(const CGridCellBase& other) override;
    // The text and, at the right, the drop-down button.
    void Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect) override;
    const std::vector<CString>* GetChoices() const override { return &m_choices; }

private:
    std::vector<CString> m_choices;
};

// The cell of that type at a grid position, or null.
VLCR_PLATFORM_API CGridCellCheck* GetCheckCell(const CGridCtrl& grid, int row, int col);
VLCR_PLATFORM_API CGridCellCombo* GetComboCell(const CGridCtrl& grid, int row, int col);
