// The grid's bookkeeping without a window: shape, fixed rows and columns, default cells, cell
// contents and types, selection and focus, the edit hooks and the click rules.
#include "ui/GridCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A grid of 4 rows (one fixed) and 3 columns, 20 pixels high and 50 wide each.
struct GridFixture : ::testing::Test
{
    CGridCtrl grid;
    void SetUp() override
    {
        grid.SetColumnCount(3);
        grid.SetRowCount(4);
        grid.SetFixedRowCount(1);
        grid.SetDefCellHeight(20);
        grid.SetDefCellWidth(50);
    }
};

// Records what the end-of-edit hook received.
class RecordingGrid : public CGridCtrl
{
public:
    LPARAM m_editData = -1;
    CString m_text;
    int m_ended = 0;
    LPARAM GetItemData(int row, int col) const override { return row * 100 + col; }
    void OnEndEditCell(int row, int col, CString text, LPARAM data) override
    {
        ++m_ended;
        m_text = text;
        m_editData = data;
        CGridCtrl::OnEndEditCell(row, col, text, data);
    }
};

class SwatchCell : public CGridBtnCell
{
    DECLARE_DYNCREATE(SwatchCell)
};
IMPLEMENT_DYNCREATE(SwatchCell, CGridBtnCell)
} // namespace

TEST_F(GridFixture, RowsAndColumnsKeepTheirCellsAndExtraData)
{
    EXPECT_EQ(grid.GetRowCount(), 4);
    grid.SetItemText(2, 1, L"B");
    grid.GetRow(2)->GRID_ROW_ExtraData = &grid;
    EXPECT_EQ(grid.InsertRow(), 4);
    EXPECT_TRUE(grid.DeleteRow(1));
    // Row 2 moved up to 1 with its text and its pointer.
    EXPECT_EQ(grid.GetItemText(1, 1), L"B");
    EXPECT_EQ(grid.GetRow(1)->GRID_ROW_ExtraData, &grid);
    grid.DeleteNonFixedRows();
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    // Cells that do not exist answer nothing and refuse changes.
    EXPECT_FALSE(grid.SetItemText(5, 0, L"x"));
    EXPECT_EQ(grid.GetItemText(-1, 0), L"");
    EXPECT_EQ(grid.GetRow(3), nullptr);
    EXPECT_FALSE(grid.DeleteRow(7));
}

TEST_F(GridFixture, CellsTakeWhatTheyDoNotSetFromTheirDefaultCell)
{
    grid.SetFixedColumnCount(1);
    grid.GetDefaultCell(false, false)->m_crBkClr = RGB(1, 2, 3);
    grid.GetDefaultCell(true, false)->m_crBkClr = RGB(4, 5, 6);
    grid.GetDefaultCell(false, true)->m_crBkClr = RGB(7, 8, 9);
    grid.GetDefaultCell(true, true)->m_crBkClr = RGB(10, 11, 12);
    struct Case
    {
        int row, col;
        COLORREF expected;
    } cases[] = {{2, 2, RGB(1, 2, 3)}, {0, 2, RGB(4, 5, 6)}, {2, 0, RGB(7, 8, 9)},
                 {0, 0, RGB(10, 11, 12)}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetItemBkColour(c.row, c.col), c.expected) << c.row << "," << c.col;
    grid.SetItemBkColour(2, 2, RGB(200, 200, 252));
    EXPECT_EQ(grid.GetItemBkColour(2, 2), RGB(200, 200, 252));
    grid.SetItemBkColour(2, 2);
    EXPECT_EQ(grid.GetItemBkColour(2, 2), RGB(1, 2, 3));

    grid.GetDefaultCell(false, false)->m_nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    EXPECT_EQ(grid.GetItemFormat(2, 2), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    grid.SetItemFormat(2, 2, DT_RIGHT);
    EXPECT_EQ(grid.GetItemFormat(2, 2), UINT(DT_RIGHT));
    // Sizes: a row or column without its own size takes the default cell's.
    EXPECT_EQ(grid.GetRowHeight(2), 20);
    grid.SetRowHeight(2, 33);
    EXPECT_EQ(grid.GetRowHeight(2), 33);
    EXPECT_EQ(grid.GetColumnWidth(1), 50);
}

TEST(GridDefaultCell, FontSetsTheCellSize)
{
    // A 16-pixel font: 16 + 2 margins of 2 = 20 high, six 16-pixel characters = 96 wide.
    CGridDefaultCell cell;
    LOGFONT font;
    font.lfHeight = 16;
    font.lfWeight = FW_BOLD;
    cell.SetFont(font);
    EXPECT_EQ(cell.m_nHeight, 20);
    EXPECT_EQ(cell.m_nWidth, 96);
    EXPECT_EQ(cell.m_logFont.lfWeight, FW_BOLD);
}

TEST_F(GridFixture, CellTypeChangesByRunTimeClassAndKeepsContents)
{
    grid.SetItemText(1, 2, L"red");
    grid.SetItemData(1, 2, 42);
    EXPECT_TRUE(grid.SetCellType(1, 2, RUNTIME_CLASS(SwatchCell)));
    CGridCellBase* cell = grid.GetCell(1, 2);
    ASSERT_NE(dynamic_cast<SwatchCell*>(cell), nullptr);
    EXPECT_EQ(grid.GetItemText(1, 2), L"red");
    EXPECT_EQ(grid.GetCellData(1, 2), 42);
    // A button cell is not edited in place.
    EXPECT_FALSE(grid.IsCellEditable(1, 2));
    // Not a cell class, or no cell: refused, the cell stays.
    EXPECT_FALSE(grid.SetCellType(1, 2, RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(grid.SetCellType(9, 2, RUNTIME_CLASS(SwatchCell)));
    EXPECT_EQ(grid.GetCell(1, 2), cell);

    CBtnDataBase shared;
    auto* button = static_cast<CGridBtnCell*>(cell);
    button->SetBtnDataBase(&shared);
    button->SetupBtns(DFC_BUTTON, DFCS_BUTTONPUSH, true, L"");
    EXPECT_EQ(button->GetButtons().size(), 1u);
    EXPECT_EQ(button->GetBtnDataBase(), &shared);
}

// A check cell set in a row of plain cells stands for its column alone: it moves with its row,
// keeps its contents while columns are added, and goes with its column.
TEST_F(GridFixture, CellOfAnotherTypeStandsForItsColumnAlone)
{
    const wchar_t* texts[] = {L"a", L"b", L"c"};
    for (int col = 0; col < 3; ++col)
        grid.SetItemText(2, col, texts[col]);
    ASSERT_TRUE(grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellCheck)));
    auto* check = dynamic_cast<CGridCellCheck*>(grid.GetCell(2, 1));
    ASSERT_NE(check, nullptr);
    check->SetCheck(TRUE);
    EXPECT_EQ(grid.GetItemText(2, 1), L"b");
    grid.SetItemText(2, 1, L"B");
    EXPECT_EQ(check->m_strText, L"B");
    for (int col : {0, 2})
        EXPECT_EQ(grid.GetCell(2, col)->GetRuntimeClass(), RUNTIME_CLASS(CGridCellBase)) << col;

    // The row above deleted: the row moves up to 1 with its check cell.
    ASSERT_TRUE(grid.DeleteRow(1));
    EXPECT_EQ(grid.GetCell(1, 1), check);
    EXPECT_TRUE(check->GetCheck());
    EXPECT_EQ(grid.GetItemText(1, 2), L"c");
    EXPECT_EQ(grid.GetCell(2, 1)->GetRuntimeClass(), RUNTIME_CLASS(CGridCellBase));

    // A fourth column: the cells kept, the new one plain and empty.
    grid.SetColumnCount(4);
    EXPECT_EQ(grid.GetCell(1, 1), check);
    EXPECT_EQ(grid.GetItemText(1, 0), L"a");
    EXPECT_EQ(grid.GetItemText(1, 2), L"c");
    EXPECT_EQ(grid.GetItemText(1, 3), L"");
    EXPECT_EQ(grid.GetCell(1, 3)->GetRuntimeClass(), RUNTIME_CLASS(CGridCellBase));

    // Its column dropped and made again: a plain, empty cell.
    grid.SetColumnCount(1);
    grid.SetColumnCount(2);
    EXPECT_EQ(grid.GetCell(1, 1)->GetRuntimeClass(), RUNTIME_CLASS(CGridCellBase));
    EXPECT_EQ(grid.GetItemText(1, 1), L"");
    EXPECT_EQ(grid.GetItemText(1, 0), L"a");

    // The rows made again: plain, empty cells in every column.
    grid.SetColumnCount(3);
    grid.SetCellType(1, 2, RUNTIME_CLASS(CGridCellCheck));
    grid.SetItemData(1, 0, 7);
    grid.SetItemFormat(1, 0, DT_RIGHT);
    grid.SetItemBkColour(1, 0, RGB(1, 2, 3));
    grid.SetItemState(1, 0, GVIS_READONLY);
    grid.DeleteNonFixedRows();
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetCell(1, 2)->GetRuntimeClass(), RUNTIME_CLASS(CGridCellBase));
    EXPECT_EQ(grid.GetItemText(1, 0), L"");
    EXPECT_EQ(grid.GetCellData(1, 0), 0);
    EXPECT_EQ(grid.GetItemFormat(1, 0), grid.GetDefaultCell(false, false)->m_nFormat);
    EXPECT_EQ(grid.GetItemBkColour(1, 0), grid.GetDefaultCell(false, false)->m_crBkClr);
    EXPECT_EQ(grid.GetItemState(1, 0), 0u);
}

TEST_F(GridFixture, ReadOnlyAndFixedCellsAreNotEdited)
{
    grid.SetItemState(2, 1, grid.GetItemState(2, 1) | GVIS_READONLY);
    EXPECT_FALSE(grid.IsCellEditable(2, 1));
    EXPECT_FALSE(grid.IsCellEditable(0, 1)); // header
    EXPECT_TRUE(grid.IsCellEditable(2, 2));
    EXPECT_EQ(grid.GetItemState(0, 0) & GVIS_FIXED, UINT(GVIS_FIXED));
}

TEST(GridEditing, EditHandsTheQueryAnswerToTheEndOfEdit)
{
    RecordingGrid grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(3);
    grid.SetFixedRowCount(1);
    ASSERT_TRUE(grid.EditCell(2, 1));
    grid.EndEditing(TRUE);
    EXPECT_EQ(grid.m_ended, 1);
    EXPECT_EQ(grid.m_editData, 201);
    // Dropped edits and cells that may not be edited reach nobody.
    ASSERT_TRUE(grid.EditCell(1, 1));
    grid.EndEditing(FALSE);
    EXPECT_FALSE(grid.EditCell(0, 1));
    EXPECT_EQ(grid.m_ended, 1);
}

TEST_F(GridFixture, ClicksSelectCellsOrWholeRowsInListMode)
{
    // Row 2 lies from y 40 to 60 (header row 0 to 20); column 1 from x 50 to 100.
    const CPoint onRow2Col1(60, 45);
    EXPECT_EQ(grid.GetCellFromPt(onRow2Col1), CCellID(2, 1));
    EXPECT_FALSE(grid.GetCellFromPt(CPoint(500, 45)).IsValid());
    EXPECT_FALSE(grid.GetCellFromPt(CPoint(60, 200)).IsValid());

    grid.HandleLButtonDown(0, onRow2Col1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    EXPECT_TRUE(grid.IsCellSelected(2, 1));
    EXPECT_FALSE(grid.IsCellSelected(2, 0));

    grid.SetListMode(TRUE);
    grid.HandleLButtonDown(0, CPoint(10, 65));
    const CCellRange range = grid.GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 3);
    EXPECT_EQ(range.maxRow, 3);
    EXPECT_EQ(range.minCol, 0);
    EXPECT_EQ(range.maxCol, 2);

    // A click on the header selects nothing new.
    grid.HandleLButtonDown(0, CPoint(10, 5));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 0));

    // With selection switched off only the focus moves.
    grid.EnableSelection(FALSE);
    grid.HandleLButtonDown(0, onRow2Col1);
    EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
}

TEST_F(GridFixture, SelectionAndFocusFollowDeletedRows)
{
    grid.SetFocusCell(3, 1);
    grid.SetSelectedRange(1, 0, 3, 2);
    EXPECT_TRUE(grid.IsCellSelected(2, 2));
    grid.DeleteRow(1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
    // A range outside the grid selects nothing.
    grid.SetSelectedRange(1, 0, 9, 2);
    EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
}

TEST_F(GridFixture, AutoSizeFitsTheLongestText)
{
    // Without a window a 13-pixel font counts 7 pixels a character: "abcdefghij" is 70, plus
    // the 8 pixels of cell margins.
    grid.SetItemText(1, 0, L"abc");
    grid.SetItemText(2, 0, L"abcdefghij");
    grid.AutoSizeColumn(0);
    EXPECT_EQ(grid.GetColumnWidth(0), 78);
}

TEST_F(GridFixture, AutoSizeFromAColumnOnKeepsTheColumnsBefore)
{
    // Row by row, the widest text of each column: "abcd" (28 + 8) in column 1, "abcdef"
    // (42 + 8) in column 2; column 0's long text leaves its 30 pixels alone.
    grid.SetColumnWidth(0, 30);
    grid.SetItemText(1, 0, L"a long text");
    grid.SetItemText(1, 1, L"abcd");
    grid.SetItemText(2, 1, L"ab");
    grid.SetItemText(2, 2, L"abcdef");
    grid.SetItemText(3, 2, L"abcdef");
    grid.AutoSizeColumns(1);
    EXPECT_EQ(grid.GetColumnWidth(0), 30);
    EXPECT_EQ(grid.GetColumnWidth(1), 36);
    EXPECT_EQ(grid.GetColumnWidth(2), 50);
}

// Rows appended one by one are each handed over made and empty (a block kept from a deleted
// row shows nothing of it), before the next one is made; a fit taken as they are filled gives
// the widths of their texts.
TEST_F(GridFixture, AppendedRowsAreFilledAsTheyAreMade)
{
    for (int row = 1; row < 4; ++row)
    {
        grid.SetItemText(row, 1, L"old text");
        grid.SetItemData(row, 1, 5);
        grid.SetItemBkColour(row, 1, RGB(9, 9, 9));
    }
    grid.DeleteNonFixedRows();

    const wchar_t* texts[] = {L"ab", L"abcdefg", L"abcd"};
    std::vector<int> handed, counts;
    CGridCtrl::CColumnsFit fit(grid, 1);
    grid.AppendRows(3,
                    [&](int row)
                    {
                        handed.push_back(row);
                        counts.push_back(grid.GetRowCount());
                        EXPECT_EQ(grid.GetItemText(row, 1), L"") << row;
                        EXPECT_EQ(grid.GetCellData(row, 1), 0) << row;
                        EXPECT_EQ(grid.GetItemBkColour(row, 1),
                                  grid.GetDefaultCell(false, false)->m_crBkClr)
                            << row;
                        grid.SetItemText(row, 1, texts[row - 1]);
                        fit.Take(row);
                    });
    EXPECT_EQ(handed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(grid.GetItemText(2, 1), L"abcdefg");
    // "abcdefg": 7 characters of 7 pixels and 8 of margins; the empty column 2 takes 8.
    fit.Apply(grid);
    EXPECT_EQ(grid.GetColumnWidth(1), 57);
    EXPECT_EQ(grid.GetColumnWidth(2), 8);
    EXPECT_EQ(grid.GetColumnWidth(0), 50);
}
