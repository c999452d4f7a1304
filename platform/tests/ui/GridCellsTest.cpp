// The grid's check and drop-down list cells in a real grid window: clicks tick and clear an
// editable check cell (before the parent hears of the click), a read-only one stays; the list
// cell opens an in-place list of its choices and takes the chosen one; the tick is drawn.
#include "UiTestSupport.h"

#include "ui/Dc.h"
#include "ui/GridCells.h"
#include "ui/ModalDriver.h"
#include "ui/Wnd.h"

#include <vector>

namespace
{
class ClickRecorder : public CWnd
{
public:
    CGridCtrl* grid = nullptr;
    std::vector<bool> ticksSeen;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (const NM_GRIDVIEW* click = GridClick(wParam, lParam, 55))
        {
            if (CGridCellCheck* cell = GetCheckCell(*grid, click->iRow, 1))
                ticksSeen.push_back(cell->GetCheck());
            *result = 0;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

class GridCells : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_parent.grid = &m_grid;
        ASSERT_TRUE(m_parent.CreateEx(0, L"", L"Grid", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_grid.Create(CRect(0, 0, 200, 100), &m_parent, 55));
        m_grid.SetColumnCount(2);
        m_grid.SetRowCount(2);
        m_grid.SetDefCellHeight(20);
        m_grid.SetColumnWidth(0, 100);
        m_grid.SetColumnWidth(1, 80);
        m_grid.SetRowHeight(0, 20);
        m_grid.SetRowHeight(1, 20);
    }
    CPoint Centre(int row, int col)
    {
        CRect rect;
        m_grid.GetCellRect(row, col, &rect);
        return rect.CenterPoint();
    }
    void Click(int row, int col)
    {
        AfxSimulateMouse(m_grid, WM_LBUTTONDOWN, Centre(row, col), MK_LBUTTON);
        AfxSimulateMouse(m_grid, WM_LBUTTONUP, Centre(row, col));
    }

    ClickRecorder m_parent;
    CGridCtrl m_grid;
};
} // namespace

TEST_F(GridCells, CheckCellsToggleOnClickWhenEditable)
{
    ASSERT_TRUE(m_grid.SetCellType(0, 1, RUNTIME_CLASS(CGridCellCheck)));
    ASSERT_TRUE(m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCheck)));
    m_grid.SetItemState(1, 1, GVIS_READONLY);
    Click(0, 1);
    Click(0, 1); // a click on the focus cell toggles again and opens no text editor
    Click(1, 1);
    EXPECT_EQ(m_parent.ticksSeen, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_FALSE(m_grid.EditCell(0, 1));
}

TEST_F(GridCells, ListCellTakesOneOfItsChoices)
{
    ASSERT_TRUE(m_grid.SetCellType(0, 1, RUNTIME_CLASS(CGridCellCombo)));
    CGridCellCombo* cell = GetComboCell(m_grid, 0, 1);
    ASSERT_NE(cell, nullptr);
    cell->SetOptions({L"Yes", L"No", L"Maybe"});
    m_grid.SetItemText(0, 1, L"No");
    ASSERT_TRUE(m_grid.EditCell(0, 1));
    auto* list = dynamic_cast<CComboBox*>(m_grid.GetInPlaceEditor());
    ASSERT_NE(list, nullptr) << "a list cell is edited with a list";
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), 1) << "the list opens on the cell's text";
    list->SetCurSel(2);
    m_grid.EndEditing(TRUE);
    EXPECT_EQ(m_grid.GetItemText(0, 1), CString(L"Maybe"));
    // Escape drops the choice.
    ASSERT_TRUE(m_grid.EditCell(0, 1));
    dynamic_cast<CComboBox*>(m_grid.GetInPlaceEditor())->SetCurSel(0);
    m_grid.EndEditing(FALSE);
    EXPECT_EQ(m_grid.GetItemText(0, 1), CString(L"Maybe"));
    // A plain cell keeps the text editor.
    ASSERT_TRUE(m_grid.EditCell(0, 0));
    EXPECT_EQ(dynamic_cast<CComboBox*>(m_grid.GetInPlaceEditor()), nullptr);
    m_grid.EndEditing(FALSE);
}

TEST_F(GridCells, TheTickIsDrawnOnlyWhenChecked)
{
    for (bool checked : {false, true})
    {
        CGridCellCheck cell;
        cell.SetCheck(checked);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(21, 21, 1, 32, nullptr));
        {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SelectObject(&bitmap);
            CRect all(0, 0, 21, 21);
            dc.FillSolidRect(&all, RGB(200, 200, 255));
            cell.Draw(m_grid, dc, 0, 1, all);
        }
        // Box 13 px centred in 21: 4..16. Its frame at (4, 10); the tick's bend at
        // (4 + 5, 4 + 7 + 1) = (9, 12); the box inside away from the tick at (13, 13).
        EXPECT_EQ(bitmap.GetPixel(4, 10), RGB(64, 64, 64));
        EXPECT_EQ(bitmap.GetPixel(9, 12), checked ? RGB(0, 0, 0) : RGB(255, 255, 255));
        EXPECT_EQ(bitmap.GetPixel(13, 13), RGB(255, 255, 255));
        EXPECT_EQ(bitmap.GetPixel(1, 1), RGB(200, 200, 255));
    }
}
