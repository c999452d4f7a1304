// The grid kit's check and drop-down cells in a shown grid: a click on the box toggles it before
// the parent hears of the click; a drop-down cell is edited through a list of its options.
#include "ControlsTestSupport.h"

#include "ui/GridCtrl.h"

#include <memory>

using uitest::PumpUntil;

namespace
{
// A host that records the grid's clicks, with the check state the cell had at that moment.
class CGridHost : public controlstest::CHost
{
public:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (const NM_GRIDVIEW* click = GridClick(wParam, lParam, 1041))
        {
            ++m_clicks;
            const auto* cell = dynamic_cast<const CGridCellCheck*>(m_pGrid->GetCell(click->iRow, 1));
            m_checkAtClick = cell && cell->GetCheck();
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
    CGridCtrl* m_pGrid = nullptr;
    int m_clicks = 0;
    bool m_checkAtClick = false;
};

class GridCellsTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        host = std::make_unique<CGridHost>();
        host->m_pGrid = &grid;
        ASSERT_TRUE(grid.Create(CRect(5, 5, 285, 185), host.get(), 1041));
        grid.SetColumnCount(3);
        grid.SetRowCount(3);
        grid.SetDefCellHeight(24);
        grid.SetDefCellWidth(90);
        grid.SetColumnWidth(1, 20);
        for (int row = 0; row < 3; ++row)
        {
            grid.SetItemText(row, 0, row == 0 ? L"A" : row == 1 ? L"B" : L"C");
            ASSERT_TRUE(grid.SetCellType(row, 1, RUNTIME_CLASS(CGridCellCheck)));
            ASSERT_TRUE(grid.SetCellType(row, 2, RUNTIME_CLASS(CGridCellCombo)));
        }
        AfxPumpMessages();
    }
    void TearDown() override { grid.DestroyWindow(); }
    CPoint Middle(int row, int col)
    {
        CRect rect;
        grid.GetCellRect(row, col, &rect);
        return rect.CenterPoint();
    }
    void Click(int row, int col)
    {
        AfxSimulateMouse(grid, WM_LBUTTONDOWN, Middle(row, col), MK_LBUTTON);
        AfxSimulateMouse(grid, WM_LBUTTONUP, Middle(row, col));
    }
    CGridCellCheck* Check(int row) { return dynamic_cast<CGridCellCheck*>(grid.GetCell(row, 1)); }
    std::unique_ptr<CGridHost> host;
    CGridCtrl grid;
};
} // namespace

TEST_F(GridCellsTest, AClickOnTheBoxTogglesItBeforeTheParentIsTold)
{
    const struct
    {
        const char* name;
        bool readOnly;
        bool before;
        bool after;
    } cases[] = {{"ticks", false, false, true}, {"clears", false, true, false},
                 {"read-only keeps", true, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        grid.SetItemState(1, 1, c.readOnly ? UINT(GVIS_READONLY) : 0u);
        Check(1)->SetCheck(c.before);
        const int clicks = host->m_clicks;
        Click(1, 1);
        EXPECT_EQ(Check(1)->GetCheck() != FALSE, c.after);
        EXPECT_EQ(host->m_clicks, clicks + 1);
        EXPECT_EQ(host->m_checkAtClick, c.after) << "the parent sees the new state";
        // A second click on the focused cell opens no editor over the box.
        EXPECT_FALSE(grid.IsEditing());
    }
    // A picture of the ticked box: the tick's black in the cell.
    Check(2)->SetCheck(TRUE);
    controlstest::CCanvas canvas(20, 24, RGB(255, 255, 255));
    Check(2)->Draw(grid, canvas.Dc(), 2, 1, CRect(0, 0, 20, 24));
    EXPECT_NE(canvas.Find([](COLORREF p) { return p == GetSysColor(COLOR_BTNTEXT); }), CPoint(-1, -1));
}

TEST_F(GridCellsTest, ADropDownCellIsEditedThroughTheListOfItsOptions)
{
    auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(0, 2));
    ASSERT_NE(combo, nullptr);
    CStringArray options;
    options.Add(L"Yes");
    options.Add(L"No");
    combo->SetOptions(options);
    grid.SetItemText(0, 2, L"Yes");
    ASSERT_TRUE(grid.EditCell(0, 2));
    CComboBox* list = grid.GetInPlaceList();
    ASSERT_NE(list, nullptr) << "a list, not a text edit";
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetCurSel(), 0) << "the cell's text is selected";
    ASSERT_TRUE(AfxSimulateChoose(*list, 1));
    ASSERT_TRUE(PumpUntil([&] { return !grid.IsEditing(); }));
    EXPECT_EQ(grid.GetItemText(0, 2), L"No");
    // Escape drops the edit: the text stays.
    ASSERT_TRUE(grid.EditCell(0, 2));
    ASSERT_NE(grid.GetInPlaceList(), nullptr);
    AfxSimulateKey(*grid.GetInPlaceList(), VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !grid.IsEditing(); }));
    EXPECT_EQ(grid.GetItemText(0, 2), L"No");
    // Another style edits the text itself.
    combo->SetStyle(CBS_DROPDOWN);
    ASSERT_TRUE(grid.EditCell(0, 2));
    EXPECT_EQ(grid.GetInPlaceList(), nullptr);
    grid.EndEditing(FALSE);
}
