// The list of items: its grid filled from hand-made item lists, the dialog resized and its two
// exports run under Xvfb through drivers, the spreadsheet read back from its zip archive.
#include "DlgListExport.h"
#include "DlgSelectPrint.h"
#include "ItemListExport.h"
#include "SpreadsheetWriterLibrary.h"
#include "VellicorDialogTestSupport.h"
#include "VellicorResourceIds.h"
#include "printing/ItemListFixtures.h"
#include "settings/SettingsScope.h"
#include "ui/App.h"
#include "ui/FileDialog.h"
#include "ui/ModalDriver.h"
#include "units/OrnelUnit.h"
#include "xml/XMLFile.h"

#include <zip.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;
using namespace testing_items;

namespace
{
// The tests' expected captions and hinge words come from this table. It holds no MessageLabels
// group, so the tests that check an error message under it expect the program's built-in English
// text.
const wchar_t* const kExportLabels = LR"(<XLabels>
  <Group ID="DlgExportList">
    <Label ID="IDL_ORDER" ENU="No." ESP="Nº"/>
    <Label ID="IDL_ID" ENU="Reference" ESP="Referencia"/>
    <Label ID="IDL_LONGTEXT" ENU="Description" ESP="Descripción"/>
    <Label ID="IDL_HINGE" ENU="Hinge" ESP="Bisagra"/>
    <Label ID="IDL_WIDTH" ENU="Width" ESP="Ancho"/>
    <Label ID="IDL_DEPTH" ENU="Depth" ESP="Fondo"/>
    <Label ID="IDL_HEIGHT" ENU="Height" ESP="Alto"/>
    <Label ID="IDL_CABINETS" ENU="Cabinets" ESP="Muebles"/>
    <Label ID="IDL_APPLIANCES" ENU="Appliances" ESP="Electrodomésticos"/>
    <Label ID="IDL_ACCESSORIES" ENU="Accessories" ESP="Accesorios"/>
    <Label ID="IDL_OPENDOOR_NOTHING" ENU="None" ESP="Ninguna"/>
    <Label ID="IDL_OPENDOOR_LEFT" ENU="Left" ESP="Izquierda"/>
    <Label ID="IDL_OPENDOOR_RIGHT" ENU="Right" ESP="Derecha"/>
    <Label ID="IDOK" ENU="OK" ESP="Aceptar"/>
  </Group>
</XLabels>)";

// Each test gets a fresh fixture, so m_list starts empty apart from the root that SetUp adds.
// m_root lies inside m_list: tests add rows to the root but hand the list itself to the grid, the
// dialog or SetItemList. Static state such as CDlgListExport::s_Rect is not part of the fixture
// and has to be put back by the test that changes it.
class ListExportTest : public VellicorDialogTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function alone, so its failure has
        // to be asked for before going on with a half-made fixture.
        VellicorDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        // The groups are cached again after the table is loaded; the tests that load another table
        // keep the same order before filling a grid or opening a dialog.
        ASSERT_TRUE(theLabels.LoadFromString(kExportLabels));
        CacheLabelGroups();
        m_settings.Language(L"ENU");
        m_root = AddRoot(&m_list);
    }
    // Takes the first four columns of each row, header included: order number, reference,
    // description and hinge. Returning nested vectors lets one comparison check the row count, the
    // order and the texts together; the measures in columns 4 to 6 need checks of their own.
    std::vector<std::vector<CString>> Texts(const CXGridListExport& grid) const
    {
        std::vector<std::vector<CString>> rows;
        for (int r = 0; r < grid.GetRowCount(); ++r)
        {
            std::vector<CString> row;
            for (int c = 0; c < 4; ++c)
                row.push_back(grid.GetItemText(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    CXMLDataList m_list;
    CXMLItem* m_root = nullptr;
};

// Gives the unpacked text of one archive entry, or an empty string when the archive or the entry
// cannot be opened. A check that something is absent would also pass on that empty string, so it
// needs a check beside it that some expected text is present.
std::string ZipEntry(const fs::path& archive, const char* name)
{
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    std::string text;
    if (zip_file_t* file = zip_fopen(zip, name, 0))
    {
        char buffer[4096];
        zip_int64_t n;
        // zip_fread gives the number of bytes read, 0 at the end and -1 on an error, so the signed
        // count ends the loop in both cases. The buffer has no terminating zero, hence the
        // explicit length: an entry of 10000 bytes is appended as 4096, 4096 and 1808.
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(file);
    }
    zip_close(zip);
    return text;
}

// The process id in the folder's name keeps test processes that run at the same time apart. Within
// one process the same name gives the same path, and only the folder is created, so a test removes
// an old file first if its existence is to prove anything.
fs::path Scratch(const char* name)
{
    const fs::path folder = fs::temp_directory_path() / ("vellicor-list-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder / name;
}
} // namespace

// Section rows show no order number and use none up, so the count runs on across sections: the
// cabinets are 1 and 2 and the first accessory is 3, although it stands in grid row 5.
TEST_F(ListExportTest, SectionsAndOrderNumbers)
{
    // The values are the element name, reference, description, hinge, width, depth and height. The
    // element name decides the section: Unit goes under cabinets, App under appliances and Acc
    // under accessories.
    AddRow(m_root, {L"Unit", L"B60", L"Base", L"L", L"60cm", L"56cm", L"72cm"});
    AddRow(m_root, {L"Unit", L"W40", L"Wall", L"r", L"40cm", L"33cm", L"70cm"});
    AddRow(m_root, {L"Acc", L"VASE", L"Vase", L"", L"15cm", L"15cm", L"30cm"});
    CXGridListExport grid;
    grid.SetItemList(&m_list);
    // Header, cabinets, rows 1 and 2, accessories, row 3; the hinge "r" shows "Right".
    const std::vector<std::vector<CString>> expected = {
        {L"No.", L"Reference", L"Description", L"Hinge"},
        {L"", L"", L"Cabinets", L""},
        {L"1", L"B60", L"Base", L"Left"},
        {L"2", L"W40", L"Wall", L"Right"},
        {L"", L"", L"Accessories", L""},
        {L"3", L"VASE", L"Vase", L""},
    };
    EXPECT_EQ(Texts(grid), expected);
    EXPECT_EQ(grid.GetItemBkColour(1, 0), CXGridListExport::kSectionColor);
    // Column 6 is the last one, so this shows that the section colour reaches beyond the caption's
    // column.
    EXPECT_EQ(grid.GetItemBkColour(4, 6), CXGridListExport::kSectionColor);
    // A section row has no item behind it and gives null, so code that walks the rows has to test
    // for null before using the item.
    EXPECT_EQ(grid.GetRowItem(1), nullptr);
    EXPECT_EQ(grid.GetRowItem(3)->GetAttribute(L"ID"), CString(L"W40"));
    EXPECT_EQ(grid.GetItemText(3, 4), CString(L"40cm"));
}

// With appliances alone, their section stands directly under the header: a kind without items gets
// no empty section. The second half fills the same grid with cabinets, where hinge codes are
// turned into words whatever their case.
TEST_F(ListExportTest, AppliancesAloneAndHingeTexts)
{
    AddRow(m_root, {L"App", L"OV", L"Oven", L"X", L"60cm", L"55cm", L"60cm"});
    AddRow(m_root, {L"App", L"HB", L"Hob", L"", L"60cm", L"50cm", L"5cm"});
    CXGridListExport grid;
    grid.SetItemList(&m_list);
    const std::vector<std::vector<CString>> expected = {
        {L"No.", L"Reference", L"Description", L"Hinge"},
        {L"", L"", L"Appliances", L""},
        {L"1", L"OV", L"Oven", L"X"}, // appliance rows show the hinge unchanged
        {L"2", L"HB", L"Hob", L""},
    };
    EXPECT_EQ(Texts(grid), expected);

    // Cabinets: empty, "l" and an unknown value.
    CXMLDataList cabinets;
    CXMLItem* root = AddRoot(&cabinets);
    AddRow(root, {L"Unit", L"A", L"a", L"", L"", L"", L""});
    AddRow(root, {L"Unit", L"B", L"b", L"l", L"", L"", L""});
    AddRow(root, {L"Unit", L"C", L"c", L"Q", L"", L"", L""});
    grid.SetItemList(&cabinets);
    EXPECT_EQ(grid.GetItemText(2, 3), CString(L"None"));
    EXPECT_EQ(grid.GetItemText(3, 3), CString(L"Left"));
    EXPECT_EQ(grid.GetItemText(4, 3), CString(L"Q"));

    // Without the label group the sections keep their built-in captions, the headers are empty.
    ASSERT_TRUE(theLabels.LoadFromString(L"<XLabels/>"));
    CacheLabelGroups();
    grid.SetItemList(&cabinets);
    // The built-in caption is the Spanish word even though the language is still ENU, because it
    // stands in for a missing label and is not chosen by language.
    EXPECT_EQ(grid.GetItemText(1, 2), CString(L"Muebles"));
    EXPECT_EQ(grid.GetItemText(0, 1), CString(L""));
    // The hinge words too are the labels of this fill: none now, an unknown code unchanged.
    EXPECT_EQ(grid.GetItemText(2, 3), CString(L""));
    EXPECT_EQ(grid.GetItemText(3, 3), CString(L""));
    EXPECT_EQ(grid.GetItemText(4, 3), CString(L"Q"));
    // An empty or missing list gives the header alone.
    CXMLDataList empty;
    grid.SetItemList(&empty);
    EXPECT_EQ(grid.GetRowCount(), 1);
    grid.SetItemList(nullptr);
    EXPECT_EQ(grid.GetRowCount(), 1);
}

// A grid filled again keeps nothing of its last fill: each cell shows the new item's value,
// an empty cell where the item lacks the attribute, whether the items were made by code or read
// from a text (accented words included).
TEST_F(ListExportTest, AGridFilledAgainShowsTheNewItemsAlone)
{
    // This first fill has the same shape as the two that follow, two cabinets and one accessory,
    // so they reach the same six rows. Its long texts stand in the cells that are later expected
    // to be short or empty, where a leftover would show.
    AddRow(m_root, {L"Unit", L"B60-2D-LONG", L"Base cabinet two doors", L"L", L"600mm", L"560mm",
                    L"720mm"});
    AddRow(m_root, {L"Unit", L"W40-1D-LONG", L"Wall cabinet one door", L"r", L"400mm", L"330mm",
                    L"700mm"});
    AddRow(m_root, {L"Acc", L"VASE-01", L"Glass vase", L"", L"150mm", L"150mm", L"300mm"});
    CXGridListExport grid;
    grid.SetItemList(&m_list);
    ASSERT_EQ(grid.GetRowCount(), 6);

    CXMLFileGenericNew read;
    ASSERT_TRUE(read.LoadFromString(LR"(<Root>
  <Unit ID="B" LongText="Jarrón" Hinge="R" Width="6" Height="72"/>
  <Unit ID="Mueble bajo" Width="60cm" Depth="56cm" Height="72cm"/>
  <Acc LongText="Vase" Width="1" Depth="2" Height="3"/>
</Root>)"));
    // SetItemList takes the list that holds the root, not the root's children, which is also the
    // shape AddRoot builds. The list belongs to the file object, so that object has to live until
    // the last fill.
    CXMLDataList* readList = read.FindRoot()->GetOwningList();
    ASSERT_NE(readList, nullptr);
    CXMLDataList made;
    CXMLItem* madeRoot = AddRoot(&made);
    AddRow(madeRoot, {L"Unit", L"X", L"Café", L"", L"", L"5", L""});
    AddRow(madeRoot, {L"Unit", L"Y", L"", L"L", L"7", L"", L"8"});
    AddRow(madeRoot, {L"Acc", L"", L"Z", L"", L"9", L"", L""});

    // Columns: order, reference, description, hinge, width, depth, height.
    using Cells = std::vector<CString>;
    // The first three rows belong to the list read from text and the last three to the one made by
    // code, which is why the second fill starts at expected + 3. A cabinet without a hinge shows
    // None, while an accessory without one stays empty.
    const Cells expected[] = {
        {L"1", L"B", L"Jarrón", L"Right", L"6", L"", L"72"},
        {L"2", L"Mueble bajo", L"", L"None", L"60cm", L"56cm", L"72cm"},
        {L"3", L"", L"Vase", L"", L"1", L"2", L"3"},
        {L"1", L"X", L"Café", L"None", L"", L"5", L""},
        {L"2", L"Y", L"", L"Left", L"7", L"", L"8"},
        {L"3", L"", L"Z", L"", L"9", L"", L""},
    };
    const struct
    {
        CXMLDataList* list;
        const Cells* rows; // the rows 2, 3 and 5 (under the section rows 1 and 4)
    } fills[] = {{readList, expected}, {&made, expected + 3}};
    for (const auto& fill : fills)
    {
        grid.SetItemList(fill.list);
        ASSERT_EQ(grid.GetRowCount(), 6);
        int shown = 0;
        // Rows 1 and 4 are section rows, so the items stand in 2, 3 and 5 while the index into the
        // expected rows runs 0, 1, 2; row 5 is compared with the third entry.
        for (int row : {2, 3, 5})
        {
            Cells cells;
            for (int col = 0; col < 7; ++col)
                cells.push_back(grid.GetItemText(row, col));
            EXPECT_EQ(cells, fill.rows[shown++]) << "row " << row;
        }
        EXPECT_EQ(grid.GetItemText(1, 1), CString(L""));
        EXPECT_EQ(grid.GetItemText(4, 2), CString(L"Accessories"));
    }
}

TEST_F(ListExportTest, EnlargingWidensTheDescriptionAndTheOrderStaysNarrow)
{
    AddKitchen(m_root);
    // An empty program path means there is nothing to start, and the dialog then hides its
    // estimate button.
    CDlgListExport dialog(&m_list, L"");
    CModalDrivers drivers;
    // The driver has to be queued before DoModal, which does not return until the dialog is
    // closed. The driver runs while the dialog is open and ends it with its last click.
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto& dlg = static_cast<CDlgListExport&>(d.Dialog());
            // No estimating program: no estimate button.
            EXPECT_FALSE(dlg.m_btnEstimate.IsWindowVisible());
            EXPECT_TRUE(dlg.m_btnSpreadsheet.IsWindowVisible());
            const int before = dlg.m_Grid.GetColumnWidth(2);
            EXPECT_EQ(dlg.m_Grid.GetColumnWidth(0), 30);
            CRect r;
            dlg.GetWindowRect(&r);
            dlg.MoveWindow(r.left, r.top, r.Width() + 200, r.Height() + 100);
            // The dialog grew by 200 pixels and the description column has to take nearly all of
            // it; 10 pixels are left as tolerance.
            EXPECT_GE(dlg.m_Grid.GetColumnWidth(2), before + 190);
            EXPECT_EQ(dlg.m_Grid.GetColumnWidth(0), 30);
            // The grid keeps its offsets; OK stays centred 10 px above the bottom.
            CRect client, grid, ok;
            dlg.GetClientRect(&client);
            dlg.m_Grid.GetWindowRect(&grid);
            dlg.ScreenToClient(&grid);
            EXPECT_EQ(client.right - grid.right, grid.left);
            dlg.m_btnOK.GetWindowRect(&ok);
            dlg.ScreenToClient(&ok);
            EXPECT_EQ(client.bottom - ok.bottom, 10);
            // Halving whole pixels can lose one: a button from 157 to 242 in a client area 400
            // wide has its middle at 199 by this sum, against 200.
            EXPECT_LE(std::abs((ok.left + ok.right) / 2 - client.Width() / 2), 1);
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(CDlgListExport::s_Rect.left, -1);
    // The rectangle is static and holds the closed dialog's place, as the check before this shows.
    // Set back to -1 on all sides, it keeps the enlarged size from reaching a dialog opened by a
    // later test.
    CDlgListExport::s_Rect = CRect(-1, -1, -1, -1);
}

// A description wider than the grid: its column keeps the widest text's width (the grid
// scrolls instead), even after the dialog is made narrower, and the descriptions are left
// aligned so that their start shows.
TEST_F(ListExportTest, TheDescriptionColumnKeepsItsWidestTextAndShowsItsStart)
{
    AddKitchen(m_root);
    const CString wide = L"Tall unit housing an integrated fridge, with a long description that "
                         L"no list of items is wide enough to show at its first opening";
    AddRow(m_root, {L"Unit", L"T60-FR", wide, L"L", L"60cm", L"56cm", L"210cm"});
    CDlgListExport dialog(&m_list, L"");
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto& dlg = static_cast<CDlgListExport&>(d.Dialog());
            CClientDC dc(&dlg.m_Grid);
            // The text has to be measured in the grid's own font; a fresh device context has
            // another one selected, and its widths would not match the column's.
            dc.SelectObject(dlg.m_Grid.GetFont());
            const int textWidth = dc.GetTextExtent(wide).cx;
            CRect grid;
            dlg.m_Grid.GetClientRect(&grid);
            ASSERT_GT(textWidth, grid.Width() / 2) << "the fixture's text is not wide";
            EXPECT_GE(dlg.m_Grid.GetColumnWidth(2), textWidth);
            CRect r;
            dlg.GetWindowRect(&r);
            dlg.MoveWindow(r.left, r.top, r.Width() - 150, r.Height());
            EXPECT_GE(dlg.m_Grid.GetColumnWidth(2), textWidth) << "after the dialog narrowed";
            // Section rows have no item and are passed over, so only the descriptions of items are
            // checked. DT_LEFT is zero and cannot be tested for as a flag: left alignment shows as
            // neither DT_CENTER nor DT_RIGHT being set.
            for (int row = dlg.m_Grid.GetFixedRowCount(); row < dlg.m_Grid.GetRowCount(); ++row)
                if (dlg.m_Grid.GetRowItem(row))
                    EXPECT_EQ(dlg.m_Grid.GetItemFormat(row, 2) & (DT_CENTER | DT_RIGHT), 0u)
                        << "row " << row << " is not left aligned";
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CDlgListExport::s_Rect = CRect(-1, -1, -1, -1);
}

namespace
{
// Adds up the widths of all columns, scrolled out of view or not, so the sum can be larger than
// the grid's client width.
int ColumnsWidth(const CGridCtrl& grid)
{
    int width = 0;
    for (int c = 0; c < grid.GetColumnCount(); ++c)
        width += grid.GetColumnWidth(c);
    return width;
}

// The widest description of the grid's item rows, in the grid's font.
int WidestDescription(CGridCtrl& grid)
{
    CClientDC dc(&grid);
    dc.SelectObject(grid.GetFont());
    int widest = 0;
    // The fixed header row is left out, but section rows are measured too, since their captions
    // stand in the same column. Without any rows below the header the result is 0.
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(grid.GetItemText(row, 2)).cx));
    return widest;
}
} // namespace

// In the grid of the dialog's first size every column is in reach: the English kitchen's
// columns fit; the Spanish one, described as the catalogue describes it, is wider than the grid
// (its description column keeps its widest text), shows a bar along the bottom, and Right
// brings its last column whole into the grid, where it is hit and a click selects its row.
// Widened beyond the columns, the dialog shows them all from the first, the description column
// filling the rest and the order column 30 pixels wide.
TEST_F(ListExportTest, EveryColumnIsInReachAndTheWidenedDialogShowsThemAll)
{
    // The two cases take opposite paths: in the first the columns fit and no bar may appear, in
    // the second they do not fit and the last column is reached only by scrolling.
    const struct
    {
        const char* name;
        const wchar_t* language;
        bool catalogue;
        bool fits;
    } cases[] = {
        {"English kitchen", L"ENU", false, true},
        {"Spanish kitchen described as the catalogue does", L"ESP", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.Language(c.language);
        CacheLabelGroups();
        const bool spanish = CString(c.language) == L"ESP";
        CXMLDataList list;
        CXMLItem* root = AddRoot(&list);
        AddKitchen(root, spanish);
        if (c.catalogue)
            AddCatalogueRows(root, spanish);
        CDlgListExport dialog(&list, L"");
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                auto& dlg = static_cast<CDlgListExport&>(d.Dialog());
                CXGridListExport& grid = dlg.m_Grid;
                const int widest = WidestDescription(grid);
                EXPECT_EQ(grid.GetColumnWidth(0), 30);
                EXPECT_GE(grid.GetColumnWidth(2), widest + 4) << "the description shows whole";
                CRect client;
                grid.GetClientRect(&client);
                // Checks the test's own data first: if the columns fitted where they should not,
                // or the other way round, the scroll bar check after this would prove nothing
                // about the case.
                ASSERT_EQ(ColumnsWidth(grid) <= client.Width(), c.fits) << "the fixture";
                EXPECT_EQ(grid.HasHorizontalScroll(), !c.fits);
                // The kitchen's first cabinet, in the row under its section.
                const int row = 2, last = grid.GetColumnCount() - 1;
                EXPECT_EQ(grid.GetItemText(row, last), CString(L"72cm"));
                // Starting from the first column, one Right for each further column reaches the
                // last: with seven columns, last is 6 and the key is sent six times.
                for (int step = 0; step < last; ++step)
                    AfxSimulateKey(grid, VK_RIGHT);
                CRect cell;
                grid.GetCellRect(row, last, &cell);
                const CRect area = grid.GetCellsArea();
                EXPECT_GE(cell.left, area.left);
                EXPECT_LE(cell.right, area.right) << "the last column shows whole";
                // A scrolled cell has to be hit where it is drawn. Its shown middle is turned back
                // into row and column here, and the click that follows uses the same point to
                // select it.
                EXPECT_EQ(grid.GetCellFromPt(cell.CenterPoint()), CCellID(row, last));
                AfxSimulateMouse(grid, WM_LBUTTONDOWN, cell.CenterPoint(), MK_LBUTTON);
                AfxSimulateMouse(grid, WM_LBUTTONUP, cell.CenterPoint());
                EXPECT_TRUE(grid.IsCellSelected(row, last));

                CRect r;
                dlg.GetWindowRect(&r);
                // Computes how much the dialog has to grow to show all columns with 100 pixels to
                // spare. Columns of 900 in a client width of 700 give 200 + 100 = 300; columns of
                // 600 would give -100, which is raised to 0, so the dialog still grows by 100.
                const int more = std::max(0, ColumnsWidth(grid) - client.Width()) + 100;
                dlg.MoveWindow(r.left, r.top, r.Width() + more, r.Height());
                EXPECT_FALSE(grid.HasHorizontalScroll());
                // The grid was scrolled to its last column before. Once everything fits there is
                // no bar left to scroll back with, so widening itself has to bring the first
                // column to the left edge.
                grid.GetCellRect(row, 0, &cell);
                EXPECT_EQ(cell.left, 0) << "shown from the first column";
                EXPECT_EQ(grid.GetColumnWidth(0), 30);
                EXPECT_GE(grid.GetColumnWidth(2), widest + 4);
                // The description fills the grid: all columns end 2 pixels inside the four
                // border widths.
                CRect window;
                grid.GetWindowRect(&window);
                // For example, a grid window 506 pixels wide has to have columns adding up to
                // exactly 500.
                EXPECT_EQ(ColumnsWidth(grid), window.Width() - 4 - 2);
                d.Click(IDOK);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Reset inside the loop, so that the next language also opens at the first size; the
        // widened one would hide the need to scroll.
        CDlgListExport::s_Rect = CRect(-1, -1, -1, -1);
    }
}

// The OK button speaks the user's language, as the rest of the dialog does.
TEST_F(ListExportTest, OkIsInTheUsersLanguage)
{
    AddKitchen(m_root);
    for (const auto& [language, ok] : {std::pair{L"ENU", L"OK"}, std::pair{L"ESP", L"Aceptar"}})
    {
        m_settings.Language(language);
        CacheLabelGroups();
        CDlgListExport dialog(&m_list, L"");
        CString shown;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The text is read before the click, because the click closes the dialog and its
                // button with it.
                shown = d.GetText(IDOK);
                d.Click(IDOK);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, CString(ok)) << ToUtf8(language);
        CDlgListExport::s_Rect = CRect(-1, -1, -1, -1);
    }
}

// Texts that look like formulas have to arrive as plain shared strings, while order numbers have
// to be real numbers. Both are read from the XML inside the written file.
TEST_F(ListExportTest, TheSpreadsheetHoldsTheRowsAsTexts)
{
    AddKitchen(m_root);
    AddRow(m_root, {L"Acc", L"=1+1", L"@SUM(A1)", L"", L"", L"", L""});
    const fs::path file = Scratch("items.xlsx");
    fs::remove(file);
    CDlgListExport dialog(&m_list, L"");
    CModalDrivers drivers;
    drivers.Add([](CDialogDriver& d)
                {
                    d.Click(IDC_LIST_SPREADSHEET);
                    EXPECT_TRUE(d.Dialog().IsModalRunning()); // the dialog stays open
                    d.Click(IDOK);
                });
    // The second driver handles the file dialog opened by the first driver's spreadsheet click.
    // That click returns only after the file dialog has closed, so the first driver then goes on
    // in the list dialog.
    drivers.Add([&](CDialogDriver& d)
                {
                    d.SetText(edt1, FromUtf8(file.string()));
                    d.Click(IDOK);
                });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(fs::exists(file));
    const std::string strings = ZipEntry(file, "xl/sharedStrings.xml");
    const std::string sheet = ZipEntry(file, "xl/worksheets/sheet1.xml");
    for (const char* text : {"Reference", "Cabinets", "B60-2D", "Wall cabinet one door", "Right",
                             "OV-600", "VASE-01", "=1+1", "@SUM(A1)"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    EXPECT_EQ(sheet.find("<f>"), std::string::npos) << "no formulas";
    // The order numbers are numbers: 1 to 5 in column A.
    EXPECT_NE(sheet.find("<c r=\"A3\"><v>1</v></c>"), std::string::npos) << sheet;
    // The sheet's rows are the titles in 1, Cabinets in 2, two cabinets in 3 and 4, Appliances in
    // 5, the oven in 6, Accessories in 7, the vase in 8 and the added row in 9. Its number is
    // therefore 5, with the section rows not counted.
    EXPECT_NE(sheet.find("<c r=\"A9\"><v>5</v></c>"), std::string::npos) << sheet;
}

namespace
{
// A cell of the written sheet as "n:<number>" or "s:<text>" ("" when the cell is not there).
std::string SheetCell(const fs::path& file, const std::string& ref)
{
    const std::string sheet = ZipEntry(file, "xl/worksheets/sheet1.xml");
    const std::string strings = ZipEntry(file, "xl/sharedStrings.xml");
    std::smatch cell;
    // The closing quote after the reference keeps A1 from matching A10. The first group holds the
    // cell's other attributes and the second its value; a cell without a value does not match and
    // counts as not there.
    if (!std::regex_search(sheet, cell,
                           std::regex("<c r=\"" + ref + "\"([^>]*)><v>([^<]*)</v></c>")))
        return "";
    // A cell marked t="s" holds an index into the shared strings, not its text; without that mark
    // the value is taken as a number.
    if (cell[1].str().find("t=\"s\"") == std::string::npos)
        return "n:" + cell[2].str();
    std::vector<std::string> shared;
    // The shared strings are collected in file order because cells refer to them by position,
    // counted from 0. This relies on each entry being one plain text; an entry of another form
    // would be skipped and shift the indexes after it. Texts come back as written in the XML, with
    // characters such as & still escaped.
    const std::regex item("<si><t[^>]*>([^<]*)</t></si>");
    for (auto it = std::sregex_iterator(strings.begin(), strings.end(), item);
         it != std::sregex_iterator(); ++it)
        shared.push_back((*it)[1].str());
    const std::size_t index = std::stoul(cell[2].str());
    return index < shared.size() ? "s:" + shared[index] : "";
}
} // namespace

// The spreadsheet is proposed under the project's name in the project's folder; a project
// without a file yet, under its title in the data folder's "Docs"; none known, "items".
TEST_F(ListExportTest, TheSpreadsheetIsProposedUnderTheProjectsNameInItsFolder)
{
    AddKitchen(m_root);
    m_settings.DataFolder(L"/data");
    const struct
    {
        const wchar_t* project;
        const wchar_t* proposed;
    } cases[] = {
        {L"/home/designer/Kitchens/Smith kitchen.vlp",
         L"/home/designer/Kitchens/Smith kitchen.xlsx"},
        {L"Untitled", L"/data/Docs/Untitled.xlsx"},
        {L"", L"/data/Docs/items.xlsx"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.project));
        CDlgListExport dialog(&m_list, L"");
        dialog.m_strProject = c.project;
        CString shown;
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                d.Click(IDC_LIST_SPREADSHEET);
                d.Click(IDOK);
            });
        // Only the proposed name is read and the file dialog is cancelled, so nothing is written
        // and the folders named in the cases need not exist. Cancelling leaves the list dialog
        // open for the first driver's OK.
        drivers.Add(
            [&shown](CDialogDriver& d)
            {
                shown = d.GetText(edt1);
                d.Click(IDCANCEL);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, CString(c.proposed));
    }
}

TEST_F(ListExportTest, TheSpreadsheetsMeasuresAreNumbersInTheDrawingUnitNamedInTheTitles)
{
    CSettingsScope settings;
    const CString headers[7] = {L"No.", L"Reference", L"Description", L"Hinge",
                                L"Width", L"Depth", L"Height"};
    // The expected numbers are the length in metres times meterToUnit: 60cm is 0.6 m, giving 60 at
    // 100 and 600 at 1000, and 24i is 24 x 2.54 = 60.96 cm. A bare 45 is already in the drawing
    // unit and stays 45. A width that is no length is kept as text, and an empty depth gives no
    // cell.
    const struct
    {
        const char* name;
        double meterToUnit;
        const wchar_t* width;
        const wchar_t* depth;
        const char* widthTitle;
        const char* widthCell;
        const char* depthCell;
    } cases[] = {
        {"centimetres", 100, L"60cm", L"0.56m", "s:Width (cm)", "n:60", "n:56"},
        {"millimetres", 1000, L"60cm", L"560mm", "s:Width (mm)", "n:600", "n:560"},
        {"inches into centimetres", 100, L"24i", L"22i", "s:Width (cm)", "n:60.96", "n:55.88"},
        {"plain number in the drawing unit", 100, L"45", L"56.5", "s:Width (cm)", "n:45",
         "n:56.5"},
        {"no length stays a text", 100, L"variable", L"", "s:Width (cm)", "s:variable", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.MeterToUnit(c.meterToUnit);
        // A section is a row with only its caption set and no order number. It takes sheet row 2,
        // below the titles, so the unit's values are looked for in row 3.
        ItemListRow section;
        section.cells[2] = L"Cabinets";
        ItemListRow unit;
        unit.order = 1;
        unit.cells[1] = L"B60";
        unit.cells[4] = c.width;
        unit.cells[5] = c.depth;
        unit.cells[6] = L"72cm";
        const fs::path file = Scratch("measures.xlsx");
        fs::remove(file);
        ASSERT_TRUE(WriteItemListSpreadsheet(FromUtf8(file.string()), headers, {section, unit}));
        EXPECT_EQ(SheetCell(file, "E1"), c.widthTitle);
        EXPECT_EQ(SheetCell(file, "A1"), "s:No.");
        EXPECT_EQ(SheetCell(file, "B3"), "s:B60");
        EXPECT_EQ(SheetCell(file, "A3"), "n:1");
        EXPECT_EQ(SheetCell(file, "E3"), c.widthCell);
        EXPECT_EQ(SheetCell(file, "F3"), c.depthCell);
    }
}

// The spreadsheet says what the list shows, in the program's language: a cabinet's hinge code
// as its word, an appliance's as it is; and a measure of 9.96 is the number 9.96 (at most twelve
// decimals), not the nearest binary fraction written out to sixteen digits.
TEST_F(ListExportTest, TheSpreadsheetsCellsInTheProgramsLanguage)
{
    AddKitchen(m_root); // B60-2D "L", W40-1D "r", the oven OV-600 ""
    AddRow(m_root, {L"Unit", L"FILLER-9", L"Filler", L"", L"9.96", L"56cm", L"72cm"});
    const struct
    {
        const wchar_t* language;
        const char *left, *right, *none;
    } cases[] = {{L"ESP", "s:Izquierda", "s:Derecha", "s:Ninguna"},
                 {L"ENU", "s:Left", "s:Right", "s:None"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.language));
        m_settings.Language(c.language);
        // The grid is filled after the language is set, because the hinge words are taken while
        // filling; the sheet then gets them through GetRows.
        CXGridListExport grid;
        grid.SetItemList(&m_list);
        const CString headers[7];
        const fs::path file = Scratch("cells.xlsx");
        fs::remove(file);
        ASSERT_TRUE(WriteItemListSpreadsheet(FromUtf8(file.string()), headers, grid.GetRows()));
        // Rows: 1 titles, 2 "Cabinets", 3 B60-2D, 4 W40-1D, 5 FILLER-9, 6 "Appliances", 7 OV-600.
        const struct
        {
            const char* cell;
            std::string expected;
        } cells[] = {{"B3", "s:B60-2D"},  {"D3", c.left},      {"D4", c.right},
                     {"B5", "s:FILLER-9"}, {"D5", c.none},      {"E5", "n:9.96"},
                     {"B7", "s:OV-600"},   {"D7", ""}};
        // FILLER-9 and the oven both have an empty hinge. The cabinet's becomes the word for none
        // in D5, while the appliance's passes unchanged and leaves D7 without a cell.
        for (const auto& cell : cells)
            EXPECT_EQ(SheetCell(file, cell.cell), cell.expected) << cell.cell;
    }
}

TEST_F(ListExportTest, AWriterThatCannotBeLoadedIsNamedAndNothingIsWritten)
{
    AddKitchen(m_root);
    // The two cases fail at different steps: the first library cannot be loaded at all, and the
    // second loads but lacks the writer's function, so the message has to name that function
    // instead of the library.
    const struct
    {
        const char* library;
        const char* named; // what the message must name
    } cases[] = {
        {"libvellicor-no-spreadsheet-writer.so.1", "libvellicor-no-spreadsheet-writer.so.1"},
        // A library that loads but is not the writer.
        {"libz.so.1", "workbook_new"},
    };
    // The chosen library outlives the test, so a destructor puts the default back; this happens
    // even when a fatal assertion leaves the test early.
    struct RestoreWriter
    {
        ~RestoreWriter() { SetSpreadsheetWriterLibrary(nullptr); }
    } restore;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.library);
        SetSpreadsheetWriterLibrary(c.library);
        const fs::path file = Scratch("unwritten.xlsx");
        fs::remove(file);
        // Messages are cleared for each case, so that the count of 1 below refers to this export
        // alone.
        m_messages.Clear();
        CDlgListExport dialog(&m_list, L"");
        CModalDrivers drivers;
        drivers.Add([](CDialogDriver& d)
                    {
                        d.Click(IDC_LIST_SPREADSHEET);
                        EXPECT_TRUE(d.Dialog().IsModalRunning());
                        d.Click(IDOK);
                    });
        drivers.Add([&](CDialogDriver& d)
                    {
                        d.SetText(edt1, FromUtf8(file.string()));
                        d.Click(IDOK);
                    });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(m_messages.GetCount(), 1);
        const std::string text = ToUtf8(m_messages.GetLastText().Str());
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this text; the reason follows on its next line.
        EXPECT_EQ(text.rfind("Could not write file: " + file.string() + "\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(file.string() + ".part.xlsx"));
    }
    // The writer named again is loaded again: the export works.
    SetSpreadsheetWriterLibrary(nullptr);
    const fs::path file = Scratch("written.xlsx");
    fs::remove(file);
    const CString headers[7] = {L"No.", L"Reference", L"Description", L"Hinge",
                                L"Width", L"Depth", L"Height"};
    // A successful write has to empty the reason, so it starts with a text that would be noticed
    // if it were left. The empty row list also shows that a sheet with titles alone can be
    // written.
    CString reason = L"stale";
    EXPECT_TRUE(WriteItemListSpreadsheet(FromUtf8(file.string()), headers, {}, &reason));
    EXPECT_TRUE(reason.IsEmpty());
    EXPECT_EQ(SheetCell(file, "B1"), "s:Reference");
}

// A spreadsheet that cannot be made or put in place says why, in the system's words, and
// leaves nothing behind.
TEST_F(ListExportTest, ASpreadsheetThatCannotBeWrittenSaysWhy)
{
    const fs::path folder = Scratch("unwritable");
    fs::remove_all(folder);
    fs::create_directories(folder / "taken.xlsx"); // a folder where the file should go
    const struct
    {
        const char* name;
        fs::path file;
        int error;
    } cases[] = {
        {"its folder is missing", folder / "missing" / "items.xlsx", ENOENT},
        {"a folder stands in its place", folder / "taken.xlsx", EISDIR},
    };
    const CString headers[7] = {L"No.", L"Reference", L"Description", L"Hinge",
                                L"Width", L"Depth", L"Height"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString reason;
        EXPECT_FALSE(WriteItemListSpreadsheet(FromUtf8(c.file.string()), headers, {}, &reason));
        // The expected words are taken from the error code instead of being spelt out, so the
        // comparison follows the system library's own wording.
        EXPECT_EQ(reason, FromUtf8(std::generic_category().message(c.error)));
        EXPECT_FALSE(fs::exists(c.file.string() + ".part.xlsx"));
    }
    // The failed write must not have removed or replaced the folder that stood in the file's
    // place.
    EXPECT_TRUE(fs::is_directory(folder / "taken.xlsx"));
    fs::remove_all(folder);
}

TEST_F(ListExportTest, TheEstimateProgramGetsTheItemFile)
{
    AddKitchen(m_root);
    const fs::path record = Scratch("arguments.txt");
    const fs::path program = Scratch("estimator.sh");
    // A record left from an earlier run would end the wait below before the program had written
    // its own.
    fs::remove(record);
    {
        // The stream lives in its own block so that the script is flushed and closed before the
        // dialog starts it.
        std::ofstream script(program);
        // The script notes its argument count and arguments in a .part file, copies the item file,
        // and only then renames the .part file to the record's name. Once the record exists, both
        // it and the copied XML are therefore complete.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\n"
               << "cp \"$1\" '" << record.string() << ".xml'\n"
               << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(program, fs::perms::owner_all);
    // Sends the estimate file into the scratch folder instead of the user's own cache; the
    // variable is removed again at the end of the test.
    setenv("XDG_CACHE_HOME", Scratch("cache").c_str(), 1);
    CDlgListExport dialog(&m_list, FromUtf8(program.string()));
    CModalDrivers drivers;
    drivers.Add([](CDialogDriver& d)
                {
                    EXPECT_TRUE(static_cast<CDlgListExport&>(d.Dialog()).m_btnEstimate.IsWindowVisible());
                    d.Click(IDC_LIST_ESTIMATE);
                    d.Click(IDOK);
                });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The program runs on its own; wait for its record (it writes it within moments).
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, Scratch("cache").string() + "/Tarnwick/Vellicor/estimate.xml");
    std::ifstream xml(record.string() + ".xml");
    const std::string items((std::istreambuf_iterator<char>(xml)), {});
    for (const char* text : {"<Unit", "B60-2D", "<App", "OV-600", "<Acc", "VASE-01"})
        EXPECT_NE(items.find(text), std::string::npos) << text;
    // No message so far also means that the single message counted after the next dialog comes
    // from the program that could not be started.
    EXPECT_EQ(m_messages.GetCount(), 0);

    // A program that cannot be started is reported.
    CDlgListExport broken(&m_list, L"/nonexistent/estimator");
    // The earlier driver was used up by the first dialog, so each further DoModal needs its own
    // driver queued before it.
    drivers.Add([](CDialogDriver& d)
                {
                    d.Click(IDC_LIST_ESTIMATE);
                    d.Click(IDOK);
                });
    broken.DoModal();
    ASSERT_EQ(m_messages.GetCount(), 1);
    EXPECT_EQ(m_messages.GetLastText(),
              CString(L"Could not start the estimating program: /nonexistent/estimator"));

    // In Spanish, from the UI text table.
    ASSERT_TRUE(theLabels.LoadFromString(LR"(<XLabels><Group ID="MessageLabels">
<Label ID="MSG_ESTIMATE_NOT_STARTED" ENU="x" ESP="No se ha podido iniciar: "/>
</Group></XLabels>)"));
    CacheLabelGroups();
    m_settings.Language(L"ESP");
    CDlgListExport spanish(&m_list, L"/nonexistent/estimator");
    drivers.Add(
        [](CDialogDriver& d)
        {
            d.Click(IDC_LIST_ESTIMATE);
            d.Click(IDOK);
        });
    // The label replaces only the words in front; the program's path is put after it, so the label
    // has to end with its own colon and space.
    spanish.DoModal();
    EXPECT_EQ(m_messages.GetLastText(),
              CString(L"No se ha podido iniciar: /nonexistent/estimator"));
    unsetenv("XDG_CACHE_HOME");
}

// Uses the base fixture, since the print choice needs neither items nor the list's labels.
TEST_F(VellicorDialogTest, PrintChoiceGivesTheKind)
{
    const struct
    {
        int control;
        int result;
        int kind;
    } cases[] = {{IDC_PRINT_PHOTO, IDOK, 0}, {IDC_PRINT_REPORT, IDOK, 1}, {IDCANCEL, IDCANCEL, 7}};
    for (const auto& c : cases)
    {
        CDlgSelectPrint dialog;
        // The value 7 is neither of the two kinds. The photo button has to turn it into 0 and the
        // report button into 1, while after Cancel it must still be 7, which shows that cancelling
        // leaves the caller's value alone.
        dialog.m_nPrintKind = 7;
        CModalDrivers drivers;
        drivers.Add([&](CDialogDriver& d) { d.Click(c.control); });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_nPrintKind, c.kind);
    }
}
