// The item grid in a window: editing a cell in place with the keyboard, the right button, and
// a row copied and pasted through the desktop's clipboard with Spanish and Chinese text.
#include "ControlsTestSupport.h"
#include "XGrid.h"
#include "XGridTestItems.h"

#include "services/ClipboardService.h"
#include "services/MessageService.h"
#include "Resources.h"
#include "ui/PopupMenuDriver.h"
#include "ui/ToolkitServices.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <memory>

using controlstest::CHost;
using uitest::PumpUntil;

namespace
{
// A grid of "Name" and "Width" under a header row in a shown window, over two items.
class XGridWindowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        host = std::make_unique<CHost>(); // once the toolkit runs
        // Row 0 is the header, so base is shown in row 1 and wall in row 2.
        base = AddUnit(list, L"Base", L"60cm");
        wall = AddUnit(list, L"Wall", L"40cm");
        grid.m_ColumnAttributes.Add(L"Name");
        grid.m_ColumnAttributes.Add(L"Width");
        ASSERT_TRUE(grid.Create(CRect(5, 5, 285, 185), host.get(), 1040));
        grid.ShowColumnNames();
        grid.SetDefCellHeight(24);
        grid.SetDefCellWidth(120);
        // The list is set after the columns and the header exist, since the rows are filled from
        // the attributes named in m_ColumnAttributes.
        grid.SetItemList(&list);
        AfxPumpMessages();
    }
    // The centre of a cell in the grid's client coordinates, as the simulated mouse messages take
    // them. Row 0 is the header.
    CPoint Middle(int row, int col)
    {
        CRect rect;
        grid.GetCellRect(row, col, &rect);
        return rect.CenterPoint();
    }
    // Held by pointer because members are constructed before SetUp runs, which would be too early
    // for a window.
    std::unique_ptr<CHost> host;
    CXGrid grid;
    CXMLDataList list;
    // Both items belong to the list; these are plain pointers for the tests to look at.
    CXMLItem* base = nullptr;
    CXMLItem* wall = nullptr;
    // The list is declared after the grid and so is destroyed before it. Closing the window here
    // ends its use while the items still exist.
    void TearDown() override { grid.DestroyWindow(); }
};
} // namespace

TEST_F(XGridWindowTest, EnterKeepsTheEditAndEscapeDropsIt)
{
    // Without write-back an edit changes the cell's text but not the item's attribute, which is
    // checked below.
    grid.m_bWriteBack = true;
    // The cases build on each other. Enter turns 40cm into 75cm; Escape then starts from 75cm,
    // types 99cm and must leave 75cm in both the item and the cell.
    const struct
    {
        UINT key;
        const wchar_t* width;
    } cases[] = {{VK_RETURN, L"75cm"}, {VK_ESCAPE, L"75cm"}};
    for (const auto& c : cases)
    {
        AfxSimulateMouse(grid, WM_LBUTTONDBLCLK, Middle(2, 1), MK_LBUTTON);
        ASSERT_TRUE(grid.IsEditing());
        // The editor is reached through the keyboard focus, which it must have taken when the
        // double click opened it.
        CWnd* editor = CWnd::GetFocus();
        ASSERT_NE(editor, nullptr);
        CString shown;
        editor->GetWindowText(shown);
        EXPECT_EQ(shown, c.key == VK_RETURN ? L"40cm" : L"75cm");
        editor->SetWindowText(c.key == VK_RETURN ? L"75cm" : L"99cm");
        AfxSimulateKey(*editor, c.key);
        // The edit may end only when later messages are handled, so they are pumped until it has.
        ASSERT_TRUE(PumpUntil([&] { return !grid.IsEditing(); }));
        EXPECT_EQ(wall->GetAttribute(L"Width"), c.width);
        EXPECT_EQ(grid.GetItemText(2, 1), c.width);
    }
    // A header cell is not edited.
    AfxSimulateMouse(grid, WM_LBUTTONDBLCLK, Middle(0, 1), MK_LBUTTON);
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(XGridWindowTest, RightClickInsideTheSelectedRowsKeepsThem)
{
    grid.SetSelectedRange(1, 0, 2, 1);
    AfxSimulateMouse(grid, WM_RBUTTONDOWN, Middle(2, 0), MK_RBUTTON);
    AfxSimulateMouse(grid, WM_RBUTTONUP, Middle(2, 0));
    EXPECT_EQ(grid.GetSelectedCellRange().minRow, 1);
    EXPECT_EQ(grid.GetSelectedCellRange().maxRow, 2);
    // Two columns of 120 and three rows of 24 cover about 240 x 72 pixels, so this point is clear
    // of the cells both across and down.
    AfxSimulateMouse(grid, WM_RBUTTONDOWN, CPoint(270, 170), MK_RBUTTON); // below the rows
    AfxSimulateMouse(grid, WM_RBUTTONUP, CPoint(270, 170));
    EXPECT_EQ(grid.GetSelectedCellRange().maxRow, 2) << "outside the cells nothing is selected";
    // Outside the selected row the click selects as a left click does.
    grid.SetSelectedRange(1, 0, 1, 1);
    AfxSimulateMouse(grid, WM_RBUTTONDOWN, Middle(2, 1), MK_RBUTTON);
    AfxSimulateMouse(grid, WM_RBUTTONUP, Middle(2, 1));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    EXPECT_EQ(grid.GetSelectedCellRange().minRow, 2);
    EXPECT_FALSE(grid.IsRightButtonDown());
}

TEST_F(XGridWindowTest, RightClickShowsThePopupAndItsCommandReachesTheParent)
{
    constexpr UINT kMenuId = 7100;
    constexpr UINT kCopyRow = 32901;
    constexpr UINT kPasteRow = 32902;
    CResourceModule module("XGridWindowTest");
    module.AddData(L"MENU", kMenuId,
                   "POPUP Grid\nITEM 32901 Copy row\nSEPARATOR\nITEM 32902 Paste row\nEND\n");
    // The popup is looked up by id in the current resource module. The module is declared first
    // and so outlives the switch.
    CResourceModuleSwitch current(&module);
    grid.m_nPopupMenuId = kMenuId;

    const struct
    {
        const char* name;
        UINT choose; // 0: the menu is dismissed
        int commands;
    } cases[] = {{"paste chosen", kPasteRow, 1}, {"copy chosen", kCopyRow, 1}, {"dismissed", 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Selection and focus start on row 1 while the click goes to row 2, so finding row 2 in
        // the driver shows that the click moved the focus.
        grid.SetSelectedRange(1, 0, 1, 1);
        grid.SetFocusCell(1, 0);
        // The host counts over its whole life, so both values are reset; a dismissed menu must
        // leave them at 0.
        host->m_commands = 0;
        host->m_lastId = 0;
        // The driver is queued before the click because the menu is shown and answered while the
        // button-up is being handled; the checks follow without pumping messages.
        CPopupMenuDrivers drivers;
        std::vector<UINT> shown;
        int selectedRow = -1;
        CPoint at;
        drivers.Add([&](CPopupMenuDriver& menu) {
            for (const CPopupMenuEntry& entry : menu.GetItems())
                shown.push_back(entry.id);
            selectedRow = grid.GetFocusCell().row; // selected before the menu shows
            at = menu.GetPoint();
            if (c.choose)
            {
                EXPECT_TRUE(menu.Choose(c.choose));
            }
        });
        const CPoint click = Middle(2, 1);
        AfxSimulateMouse(grid, WM_RBUTTONDOWN, click, MK_RBUTTON);
        AfxSimulateMouse(grid, WM_RBUTTONUP, click);
        EXPECT_EQ(drivers.GetPending(), 0) << "the menu was not shown";
        // The separator between the two commands is not among the entries the driver reports.
        EXPECT_EQ(shown, (std::vector<UINT>{kCopyRow, kPasteRow}));
        EXPECT_EQ(selectedRow, 2);
        // The menu opens at a point in screen coordinates, while the click was given in the grid's
        // client coordinates.
        CPoint screen = click;
        grid.ClientToScreen(&screen);
        EXPECT_EQ(at, screen);
        EXPECT_EQ(host->m_commands, c.commands);
        EXPECT_EQ(host->m_lastId, static_cast<int>(c.choose));
    }
    // Without a menu id nothing is shown (the queued driver stays unused).
    grid.m_nPopupMenuId = 0;
    // A pending count of 1 after the click means that no menu came to take the driver.
    CPopupMenuDrivers drivers;
    drivers.Add([](CPopupMenuDriver& menu) { menu.Choose(kCopyRow); });
    AfxSimulateMouse(grid, WM_RBUTTONDOWN, Middle(1, 0), MK_RBUTTON);
    EXPECT_EQ(drivers.GetPending(), 1);
}

TEST_F(XGridWindowTest, RowsTravelThroughTheDesktopClipboard)
{
    IMessageService& messages = GetMessageService(); // the real message boxes must not stay
    AfxInstallToolkitServices();
    CXMLFileGenericNew factory;
    // Pasting needs both: the factory, without which PasteRow returns -1, and the element name
    // that the pasted XML has to match.
    grid.m_pItemFactory = &factory;
    grid.m_strItemElementName = L"U";
    // One name has a letter outside ASCII, the other is in Chinese characters, so a copy that
    // narrowed the text on its way would not match.
    const wchar_t* names[] = {L"Cocina pequeña", L"厨房柜"};
    for (const wchar_t* name : names)
    {
        SCOPED_TRACE(ToUtf8(name));
        // The name is set on the item and the grid is not refreshed. The copy takes the item's
        // XML, so the new name must appear even though row 1 was filled with the old one.
        base->SetAttribute(L"Name", name);
        grid.SelectRow(1);
        grid.CopyRow();
        CString text;
        ASSERT_TRUE(GetClipboardService().GetText(text));
        EXPECT_NE(text.Find(name), -1) << "other programs see the text itself";
        const int row = grid.PasteRow();
        // A pasted row is added at the end and its number returned: 3 for the first name, 4 for
        // the second.
        ASSERT_EQ(row, grid.GetRowCount() - 1);
        EXPECT_EQ(grid.GetItemText(row, 0), name);
        EXPECT_EQ(grid.GetRowItem(row)->GetAttribute(L"Width"), L"60cm");
        EXPECT_EQ(list.GetCount(), grid.GetRowCount() - 1);
    }
    // Another element name, or no XML at all, adds nothing.
    for (const wchar_t* text : {L"<Door Name=\"D\"/>", L"not xml"})
    {
        ASSERT_TRUE(GetClipboardService().SetText(text));
        EXPECT_EQ(grid.PasteRow(), -1);
    }
    // The two items from SetUp and the two pasted ones; the refused texts added none.
    EXPECT_EQ(list.GetCount(), 4);
    SetClipboardService(nullptr);
    // The message service taken at the start is put back, so later tests do not get the real
    // message boxes.
    SetMessageService(&messages);
}
