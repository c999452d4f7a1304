// The item grid without a window: filling from an item list, the look with and without a style
// item, stripes, alignments, moving rows with their items, write-back, pasting and the right
// button's selection.
#include "XGrid.h"
#include "../XGridTestItems.h"

#include "services/ClipboardService.h"
#include "ui/Document.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// A grid with one header row and the columns "Name" and "Width" over three items.
struct XGridFixture : ::testing::Test
{
    CXGrid grid;
    CXMLDataList list;
    CXMLItem* a = nullptr;
    CXMLItem* b = nullptr;
    CXMLItem* c = nullptr;

    void SetUp() override
    {
        a = AddUnit(list, L"Base", L"60");
        b = AddUnit(list, L"Wall", L"40");
        c = AddUnit(list, L"Tall", L"90");
        grid.m_ColumnAttributes.Add(L"Name");
        grid.m_ColumnAttributes.Add(L"Width");
        grid.ShowColumnNames();
        grid.SetItemList(&list);
    }
    CString Names() const
    {
        CString text;
        for (int row = 1; row < grid.GetRowCount(); ++row)
            text += grid.GetItemText(row, 0) + L";";
        return text;
    }
    CString ListNames() const
    {
        CString text;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            text += list.GetNext(pos)->GetAttribute(L"Name") + L";";
        return text;
    }
};

class RecordingDocument : public CDocument
{
};
} // namespace

TEST_F(XGridFixture, FillsOneRowPerItemUnderTheHeader)
{
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetItemText(0, 1), L"Width");
    EXPECT_EQ(Names(), L"Base;Wall;Tall;");
    EXPECT_EQ(grid.GetRowItem(2), b);
    EXPECT_EQ(grid.GetRowItem(9), nullptr);
    // Without a focus row the focus row has no item.
    EXPECT_EQ(grid.GetRowItem(-1), nullptr);

    CXMLDataList empty;
    grid.SetItemList(&empty);
    EXPECT_EQ(grid.GetRowCount(), 1);
    grid.SetItemList(&list);
    grid.SetItemList(nullptr);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_FALSE(grid.SetRowItem(3, a));
}

TEST_F(XGridFixture, StripesFallOnOddRows)
{
    // Rows 1 and 3 of three under one header are striped, row 2 keeps the default white.
    const COLORREF stripe = RGB(200, 200, 252);
    EXPECT_EQ(grid.GetItemBkColour(1, 0), stripe);
    EXPECT_EQ(grid.GetItemBkColour(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(grid.GetItemBkColour(3, 1), stripe);
}

TEST_F(XGridFixture, StyleStripColourEmptyStripesNothingAndZeroGivesTheDefault)
{
    struct Case
    {
        const wchar_t* strip;
        COLORREF row1;
    } cases[] = {
        {L"", RGB(255, 255, 255)},
        {L"0", RGB(200, 200, 252)},
        {L"#00FF00", RGB(0, 255, 0)}, // red in the low byte: 0x00FF00 is green
        {L"255", RGB(255, 0, 0)},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(static_cast<int>(&k - cases));
        grid.m_pStyleItem = std::make_unique<CXMLItem>();
        grid.m_pStyleItem->SetAttribute(L"StripColor", k.strip);
        grid.SetItemList(&list);
        EXPECT_EQ(grid.GetItemBkColour(1, 0), k.row1);
        EXPECT_EQ(grid.GetItemBkColour(2, 0), RGB(255, 255, 255));
    }
}

TEST(XGridStyle, WithoutStyleItemTheDefaultLook)
{
    CXGrid grid;
    grid.ApplyStyle();
    const CGridDefaultCell* corner = grid.GetDefaultCell(true, true);
    const CGridDefaultCell* normal = grid.GetDefaultCell(false, false);
    EXPECT_EQ(corner->m_logFont.lfHeight, 16);
    EXPECT_EQ(corner->m_logFont.lfWeight, 700);
    EXPECT_EQ(normal->m_logFont.lfWeight, 700);
    EXPECT_EQ(corner->m_nFormat, 0x11u);
    EXPECT_EQ(normal->m_nFormat, 0x25u);
    // The 16-pixel font makes a 20-pixel cell (16 and 2 + 2 margin); 1.5 times is 30, on all
    // four default cells. Width: 6 characters of 16 = 96, plus 14.
    EXPECT_EQ(normal->m_nHeight, 30);
    EXPECT_EQ(corner->m_nHeight, 30);
    EXPECT_EQ(normal->m_nWidth, 110);
    EXPECT_EQ(grid.GetGridLineColor(), RGB(125, 125, 125));
    EXPECT_EQ(grid.GetGridLines(), GVL_BOTH);
}

TEST(XGridStyle, StyleItemGivesLookAndColumns)
{
    CXGrid grid;
    CXMLFileGenericNew style;
    ASSERT_TRUE(style.LoadFromString(
        L"<Style FontHeight=\"12\" FontWeight=\"400\" BkColor=\"#0000FF\" CellHeight=\"22\" "
        L"CellWidth=\"70\" LinesColor=\"8421504\" Lines=\"1\" GridBkColor=\"#FFFFFF\">"
        L"<FixedRow BkColor=\"#00FFFF\" CellHeight=\"28\">"
        L"<Column ItemName=\"Name\" Name=\"Name\" Name_ESP=\"Nombre\" CellWidth=\"120\" CellAlign=\"left\"/>"
        L"<Column ItemName=\"Width\" Name=\"Width\" CellWidth=\"-1\" CellAlign=\"Right\"/>"
        L"<Column ItemName=\"Depth\" Name=\"Depth\" CellAlign=\"\"/>"
        L"</FixedRow></Style>"));
    grid.m_pStyleItem = std::make_unique<CXMLItem>();
    grid.m_pStyleItem->Assign(style.GetRoot());
    grid.ApplyStyle();
    EXPECT_EQ(grid.GetDefaultCell(false, false)->m_crBkClr, RGB(255, 0, 0));
    EXPECT_EQ(grid.GetDefaultCell(true, true)->m_logFont.lfHeight, 12);
    EXPECT_EQ(grid.GetDefaultCell(false, false)->m_nHeight, 22);
    EXPECT_EQ(grid.GetDefaultCell(true, false)->m_nWidth, 70);
    EXPECT_EQ(grid.GetGridLineColor(), RGB(128, 128, 128));
    EXPECT_EQ(grid.GetGridLines(), GVL_HORZ);

    grid.SetRowCount(1);
    grid.LoadLayout();
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetItemBkColour(0, 0), RGB(255, 255, 0));
    EXPECT_EQ(grid.GetRowHeight(0), 28);
    ASSERT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetColumnWidth(0), 120);
    EXPECT_EQ(grid.GetColumnWidth(1), 70); // a negative width keeps the default
    EXPECT_EQ(grid.GetColumnWidth(2), 0);  // a missing width counts as 0
    EXPECT_EQ(grid.m_ColumnAttributes[1], L"Width");

    // Alignments in any letter case; anything else, empty included, centres.
    CXMLDataList list;
    AddUnit(list, L"Base", L"60");
    grid.SetItemList(&list);
    EXPECT_EQ(grid.GetItemFormat(1, 0), UINT(DT_LEFT));
    EXPECT_EQ(grid.GetItemFormat(1, 1), UINT(DT_RIGHT));
    EXPECT_EQ(grid.GetItemFormat(1, 2), UINT(DT_CENTER));
    EXPECT_EQ(grid.GetItemText(1, 1), L"60");
    struct Case
    {
        const wchar_t* text;
        UINT format;
    } words[] = {{L"LEFT", DT_LEFT}, {L"Left", DT_LEFT}, {L"rIGHT", DT_RIGHT},
                 {L"CENTER", DT_CENTER}, {L"", DT_CENTER}, {L"middle", DT_CENTER}};
    for (const Case& w : words)
        EXPECT_EQ(CXGrid::AlignmentFormat(w.text), w.format);
}

TEST_F(XGridFixture, MovingRowsMovesTheirItems)
{
    grid.SetFocusCell(2, 1);
    grid.MoveRowUp();
    EXPECT_EQ(Names(), L"Wall;Base;Tall;");
    EXPECT_EQ(ListNames(), L"Wall;Base;Tall;");
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
    EXPECT_TRUE(grid.IsCellSelected(1, 0));

    // The first data row cannot go up; the last cannot go down.
    grid.MoveRowUp();
    EXPECT_EQ(ListNames(), L"Wall;Base;Tall;");
    grid.SetFocusCell(3, 0);
    grid.MoveRowDown();
    EXPECT_EQ(ListNames(), L"Wall;Base;Tall;");
    grid.SetFocusCell(2, 0);
    grid.MoveRowDown();
    EXPECT_EQ(ListNames(), L"Wall;Tall;Base;");
    EXPECT_EQ(Names(), L"Wall;Tall;Base;");
}

TEST_F(XGridFixture, MovingAcrossListsChangesNothing)
{
    CXMLDataList other;
    CXMLItem* stranger = AddUnit(other, L"Other", L"1");
    grid.SetRowItem(1, stranger);
    grid.RefreshRow(1);
    grid.SetFocusCell(2, 0);
    grid.MoveRowUp();
    EXPECT_EQ(ListNames(), L"Base;Wall;Tall;");
    EXPECT_EQ(grid.GetRowItem(1), stranger);
    EXPECT_EQ(grid.GetRowItem(2), b);
}

TEST_F(XGridFixture, EditsAreWrittenBackOnlyWhenAsked)
{
    RecordingDocument document;
    grid.m_pDocument = &document;
    grid.OnEndEditCell(2, 1, L"45", 0);
    EXPECT_EQ(b->GetAttribute(L"Width"), L"40");
    EXPECT_EQ(grid.GetItemText(2, 1), L"45");
    EXPECT_FALSE(document.IsModified());

    grid.m_bWriteBack = true;
    grid.OnEndEditCell(2, 1, L"50", 0);
    EXPECT_EQ(b->GetAttribute(L"Width"), L"50");
    EXPECT_TRUE(document.IsModified());
    // Edit data other than null names the item written to.
    grid.OnEndEditCell(2, 0, L"Renamed", reinterpret_cast<LPARAM>(c));
    EXPECT_EQ(c->GetAttribute(L"Name"), L"Renamed");
    EXPECT_EQ(b->GetAttribute(L"Name"), L"Wall");
}

TEST_F(XGridFixture, EditDataIsTheCellWordElseTheRowItem)
{
    EXPECT_EQ(grid.GetItemData(2, 0), reinterpret_cast<LPARAM>(b));
    grid.SetItemData(2, 0, 77);
    EXPECT_EQ(grid.GetItemData(2, 0), 77);
    grid.SetFocusCell(3, 1);
    EXPECT_EQ(grid.GetItemData(-1, -1), reinterpret_cast<LPARAM>(c));
}

TEST_F(XGridFixture, InsertItemCopyNeedsTheGridsElementName)
{
    CXMLFileGenericNew factory;
    grid.m_pItemFactory = &factory;
    grid.m_strItemElementName = L"u";
    CXMLFileGenericNew pasted;
    ASSERT_TRUE(pasted.LoadFromString(L"<U Name=\"Corner\" Width=\"100\"><P X=\"1\"/></U>"));
    EXPECT_EQ(grid.InsertItemCopy(&pasted), 4);
    EXPECT_EQ(grid.GetItemText(4, 0), L"Corner");
    EXPECT_EQ(ListNames(), L"Base;Wall;Tall;Corner;");
    EXPECT_EQ(grid.GetFocusCell().row, 4);

    CXMLFileGenericNew wrong;
    ASSERT_TRUE(wrong.LoadFromString(L"<Door Name=\"D\"/>"));
    EXPECT_EQ(grid.InsertItemCopy(&wrong), -1);
    EXPECT_EQ(grid.InsertItemCopy(nullptr), -1);
    EXPECT_EQ(grid.GetRowCount(), 5);
}

TEST_F(XGridFixture, RemoveItemTakesItsRowAndItem)
{
    grid.SetFocusCell(2, 0);
    EXPECT_TRUE(grid.RemoveItem(b));
    EXPECT_EQ(Names(), L"Base;Tall;");
    EXPECT_EQ(ListNames(), L"Base;Tall;");
    CXMLItem outsider;
    EXPECT_FALSE(grid.RemoveItem(&outsider));
    EXPECT_FALSE(grid.RemoveItem(nullptr));
    EXPECT_EQ(grid.GetRowCount(), 3);
}

TEST_F(XGridFixture, RightClickKeepsAMultiRowSelection)
{
    grid.SetDefCellHeight(20);
    grid.SetDefCellWidth(50);
    grid.SetSelectedRange(1, 0, 2, 1);
    // Row 2 lies from y 40 to 60: inside the selection, which stays.
    grid.HandleRButtonDown(0, CPoint(10, 45));
    EXPECT_EQ(grid.GetSelectedCellRange().minRow, 1);
    EXPECT_EQ(grid.GetSelectedCellRange().maxRow, 2);
    // Row 3 (60 to 80) lies outside: the click selects that cell as a left click would.
    grid.HandleRButtonDown(0, CPoint(60, 65));
    EXPECT_EQ(grid.GetSelectedCellRange().minRow, 3);
    EXPECT_EQ(grid.GetSelectedCellRange().maxRow, 3);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 1));
}

TEST_F(XGridFixture, SelectRowByAttributeIgnoresCase)
{
    grid.SelectRowByAttribute(L"TALL", L"Name");
    EXPECT_EQ(grid.GetFocusCell().row, 3);
    grid.SelectRowByAttribute(L"", L"Name");
    grid.SelectRowByAttribute(L"nothing", L"Name");
    EXPECT_EQ(grid.GetFocusCell().row, 3);
}

TEST(XGridStretch, OneColumnTakesTheRoomLeft)
{
    // A window of a given width without a display.
    struct CSizedGrid : CXGrid
    {
        int width = 0;
        int GridWindowWidth() const override { return width; }
    };
    const struct
    {
        int window;
        int expected;
    } cases[] = {
        // 204 less 4 borders leaves 200; the columns take 100: column 1 grows by 100 to 150,
        // less 2 = 148.
        {204, 148},
        // 114 leaves 110: the new width 60 is kept less 2.
        {114, 58},
        // 64 leaves 60: 10 pixels or less change nothing.
        {64, 50},
    };
    for (const auto& c : cases)
    {
        CSizedGrid grid;
        grid.width = c.window;
        grid.SetColumnCount(2);
        grid.SetColumnWidth(0, 50);
        grid.SetColumnWidth(1, 50);
        grid.StretchColumn(1);
        EXPECT_EQ(grid.GetColumnWidth(1), c.expected) << c.window;
        EXPECT_EQ(grid.GetColumnWidth(0), 50);
        grid.StretchColumn(-1);
        grid.StretchColumn(5);
    }
}

TEST_F(XGridFixture, CaptionsFillTheHeaderAsFarAsBothReach)
{
    grid.SetHeaderTexts(); // no caption list: the attribute names stay
    EXPECT_EQ(grid.GetItemText(0, 0), L"Name");
    CStringArray captions;
    captions.Add(L"Nombre");
    grid.m_pCaptions = &captions;
    grid.SetHeaderTexts();
    EXPECT_EQ(grid.GetItemText(0, 0), L"Nombre");
    EXPECT_EQ(grid.GetItemText(0, 1), L"Width");
    captions.Add(L"Ancho");
    captions.Add(L"Fondo"); // beyond the columns
    grid.SetHeaderTexts();
    EXPECT_EQ(grid.GetItemText(0, 1), L"Ancho");
    EXPECT_EQ(grid.GetColumnCount(), 2);
}

TEST_F(XGridFixture, RowsWithoutItemsAreLeftAlone)
{
    // Without a focus row nothing is copied; a row without an item is not refreshed or moved.
    CMemoryClipboardService clipboard;
    IClipboardService* previous = SetClipboardService(&clipboard);
    grid.CopyRow();
    CString text;
    EXPECT_FALSE(clipboard.GetText(text));
    grid.SetRowItem(2, nullptr);
    grid.SetItemText(2, 0, L"kept");
    grid.RefreshRow(2);
    EXPECT_EQ(grid.GetItemText(2, 0), L"kept");
    grid.SetFocusCell(3, 0);
    grid.MoveRowUp();
    EXPECT_EQ(ListNames(), L"Base;Wall;Tall;");
    // The focus row's item goes to the clipboard as its XML text.
    grid.SelectRow(3);
    grid.CopyRow();
    EXPECT_TRUE(clipboard.GetText(text));
    EXPECT_NE(text.Find(L"Name=\"Tall\""), -1);
    // Pasting needs a factory.
    EXPECT_EQ(grid.PasteRow(), -1);
    SetClipboardService(previous);
}
