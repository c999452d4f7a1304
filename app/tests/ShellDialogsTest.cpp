// The layers, lights, 2D colours and saved views dialogs driven as a user drives them: clicks on
// grid rows, the slider, typed percents, the colour chooser, names typed over existing ones.
#include "Dlg2DColors.h"
#include "DlgLights.h"
#include "DlgOnOff.h"
#include "DlgViews.h"
#include "GalleryCheck.h"
#include "VellicorDialogTestSupport.h"
#include "VellicorResourceIds.h"
#include "labels/XLabels.h"
#include "services/FrameworkTexts.h"
#include "services/MessageRecorder.h"
#include "settings/SettingsScope.h"
#include "ui/ColorDialog.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <string>
#include <vector>

namespace
{
// The layers and texts these dialogs read.
const wchar_t* const kLabels = LR"(<XLabels>
  <Group ID="OnOffLabels">
    <Label ID="IDS_WALLS" ENU="Walls" ESP="Paredes"/>
    <Label ID="IDS_FLOOR" ENU="Floor" ESP="Suelo"/>
    <Label ID="IDS_2D_GRID" ENU="2D grid" ESP="Cuadrícula 2D"/>
  </Group>
  <Group ID="MessageLabels">
    <Label ID="MSG_OVERWRITE_VIEW" ENU="Replace the view?" ESP="¿Reemplazar la vista?"/>
    <Label ID="AFX_COLOR" ENU="Color" ESP="Color"/>
    <Label ID="AFX_OK" ENU="&amp;OK" ESP="&amp;Aceptar"/>
    <Label ID="AFX_CANCEL" ENU="&amp;Cancel" ESP="&amp;Cancelar"/>
  </Group>
  <Group ID="Dlg2DColors">
    <Label ID="IDD_DLG_COLORS" ENU="2D Colors" ESP="Colores 2D"/>
    <Label ID="IDC_CHECK_NO_APPLY" ENU="No colors" ESP="Sin colores"/>
    <Label ID="IDOK" ENU="OK" ESP="Aceptar"/>
  </Group>
</XLabels>)";

// Gives the tests a fresh set of labels, English texts and dialog settings. The dialogs keep their
// place and the colours-off flag in static members, which outlive a dialog and would otherwise
// carry over from one test to the next.
class ShellDialogTest : public VellicorDialogTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base class leaves only that function, so it is asked for here
        // before the setup goes on.
        VellicorDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(theLabels.LoadFromString(kLabels));
        CacheLabelGroups();
        m_settings.Language(L"ENU");
        // A left edge of -1 stands for no remembered place. The tests look at it after closing:
        // still -1 after Escape, something else after OK.
        CDlgOnOff::s_Rect = CRect(-1, -1, -1, -1);
        CDlgLights::s_Rect = CRect(-1, -1, -1, -1);
        CDlg2DColors::s_bColorsOff = false;
    }
};

CXMLItem* AddItem(CXMLDataList& list, const wchar_t* element,
                  std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes)
{
    // The list holds this very item, so the pointer returned lets a test read what a dialog later
    // writes into it.
    auto* item = new CXMLItem;
    item->SetElementName(element);
    for (const auto& [name, value] : attributes)
        item->SetAttribute(name, value);
    AddItemToList(item, &list);
    return item;
}

// A left click in the middle of a grid cell, through the window's own mouse handling.
void ClickCell(CGridCtrl& grid, int row, int col)
{
    CRect rect;
    // The assertion leaves only this helper, so a cell that does not exist is reported with its
    // row and column and no mouse message is sent, while the calling test runs on.
    ASSERT_TRUE(grid.GetCellRect(row, col, &rect)) << row << "," << col;
    const CPoint middle = rect.CenterPoint();
    AfxSimulateMouse(grid, WM_LBUTTONDOWN, middle, MK_LBUTTON);
    AfxSimulateMouse(grid, WM_LBUTTONUP, middle);
}

CString Ids(const CXMLDataList& list)
{
    // A semicolon follows each ID, in list order, and an empty list gives an empty text.
    CString text;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        text += list.GetNext(pos)->GetAttribute(L"ID") + L";";
    return text;
}
} // namespace

// --- layers ------------------------------------------------------------------------------------

TEST_F(ShellDialogTest, LayersOpenWithTheirBulbsAndAClickShowsOrHidesAtOnce)
{
    CXMLDataList onOff;
    AddItem(onOff, L"Label", {{L"ID", L"IDS_FLOOR"}});
    std::vector<CString> applied; // the on/off list each time the dialog applied it
    CDlgOnOff dialog(&onOff, [&] { applied.push_back(Ids(onOff)); });
    // DoModal does not return until the dialog closes, so the steps are registered beforehand and
    // run while it is open. The first driver takes the first dialog to open, the second the next.
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CXGridOnOff& grid = dialog.m_Grid;
            // Rows follow the labels of the OnOffLabels group: 0 the walls, 1 the floor, 2 the 2D
            // grid. The list passed in names the hidden ones, here the floor alone.
            ASSERT_EQ(grid.GetRowCount(), 3);
            EXPECT_EQ(grid.GetItemText(1, 1), L"Floor");
            // The hidden floor opens with the white bulb (image 0), the others yellow.
            EXPECT_EQ(grid.GetItemImage(0, 0), 1);
            EXPECT_EQ(grid.GetItemImage(1, 0), 0);
            ClickCell(grid, 1, 0);
            EXPECT_EQ(grid.GetItemImage(1, 0), 1);
            // The name column switches as well: the walls go.
            ClickCell(grid, 0, 1);
            EXPECT_EQ(grid.GetItemImage(0, 0), 0);
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The floor starts in the list, so the first click empties it and the second puts the walls
    // in. Two clicks make two entries; Escape adds none.
    EXPECT_EQ(applied, (std::vector<CString>{L"", L"IDS_WALLS;"}));
    EXPECT_EQ(Ids(onOff), L"IDS_WALLS;");
    // The copies in the list are the label's own attributes.
    EXPECT_EQ(onOff.GetFirstItem()->GetAttribute(L"ENU"), L"Walls");
    // Escape keeps what was applied but remembers no place.
    EXPECT_EQ(CDlgOnOff::s_Rect.left, -1);
}

TEST_F(ShellDialogTest, LayersOkRemembersThePlaceAndAMissingGroupGivesAnEmptyDialog)
{
    CXMLDataList onOff;
    AddItem(onOff, L"Label", {{L"ID", L"IDS_WALLS"}});
    {
        CDlgOnOff dialog(&onOff, [] {});
        CModalDrivers drivers;
        drivers.Add([](CDialogDriver& d) { d.Click(IDOK); });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_NE(CDlgOnOff::s_Rect.left, -1);
    }
    // These labels load well but lack the OnOffLabels group, so the dialog has no rows. The walls
    // must stay in the list even though they cannot be shown.
    ASSERT_TRUE(theLabels.LoadFromString(L"<XLabels><Group ID=\"Other\"/></XLabels>"));
    int applied = 0;
    CDlgOnOff dialog(&onOff, [&] { ++applied; });
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(dialog.m_Grid.GetRowCount(), 0);
            // With no rows there is no cell for ClickCell to aim at, so the click goes to a fixed
            // point in the empty grid.
            AfxSimulateMouse(dialog.m_Grid, WM_LBUTTONDOWN, CPoint(10, 10), MK_LBUTTON);
            AfxSimulateMouse(dialog.m_Grid, WM_LBUTTONUP, CPoint(10, 10));
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(Ids(onOff), L"IDS_WALLS;");
}

// --- lights ------------------------------------------------------------------------------------

TEST(LightIntensity, PercentAndIntensityConvertInSteps)
{
    // Full light is an intensity of 0.16, so one percent is 0.0016; the product is rounded to two
    // decimals and held between 0 and 0.16. 1 % therefore becomes 0, and 150 % stays at 0.16.
    const struct
    {
        double percent;
        double intensity;
    } toIntensity[] = {{100, 0.16}, {99, 0.16}, {50, 0.08}, {1, 0.0}, {7, 0.01}, {0, 0}, {-5, 0},
                       {150, 0.16}};
    // 99 % of 0.16 is 0.1584, 2 decimals give 0.16; 7 % is 0.0112, giving 0.01.
    for (const auto& c : toIntensity)
        EXPECT_DOUBLE_EQ(PercentToIntensity(c.percent), c.intensity) << c.percent;
    // The way back gives whole percents held between 0 and 100: 0.8 would be 500 and gives 100. A
    // trip there and back need not return the typed number: 7 % is stored as 0.01, which reads as
    // 6.
    const struct
    {
        double intensity;
        int percent;
    } toPercent[] = {{0.16, 100}, {0.8, 100}, {0.08, 50}, {0.01, 6}, {0, 0}, {-1, 0}};
    // 0.01 * 100 / 0.16 = 6.25, rounded 6.
    for (const auto& c : toPercent)
        EXPECT_EQ(IntensityToPercent(c.intensity), c.percent) << c.intensity;
}

namespace
{
// Stands where the scene would and writes down what the grid asks of it. The attributes are copied
// into a text at once, because the light goes on changing: the counter set to full light is kept
// as Counter=0.16/1.
struct CRecordingLights : ILightActions
{
    std::vector<CString> applied; // "name=intensity/bUse"
    std::vector<CString> marked;
    void ApplyLight(CXMLItem* light) override
    {
        applied.push_back(light->GetAttribute(L"Name") + L"=" + light->GetAttribute(L"Intensity") +
                          L"/" + light->GetAttribute(L"bUse"));
    }
    void MarkLight(const CString& name) override { marked.push_back(name); }
};

// An internal light first, then three the user sees.
struct LightsFixture
{
    CXMLDataList lights;
    CXMLItem* internal;
    CXMLItem* ceiling;
    CXMLItem* window;
    CXMLItem* counter;
    LightsFixture()
    {
        // The internal light comes first so that a grid row and a place in the list cannot be
        // confused. Row 0 holds no light and row 1 is the ceiling; an index of row less one would
        // give 0, which is Sky.
        internal = AddItem(lights, L"L", {{L"Name", L"Sky"}, {L"bInternal", L"1"}, {L"bUse", L"1"},
                                          {L"Intensity", L"0.1"}});
        ceiling = AddItem(lights, L"L", {{L"Name", L"Ceiling"}, {L"bUse", L"1"},
                                         {L"Intensity", L"0.16"}, {L"Elevation", L"240cm"}});
        window = AddItem(lights, L"L", {{L"Name", L"Window"}, {L"bUse", L"1"},
                                        {L"Intensity", L"0.08"}, {L"Elevation", L"220cm"}});
        // Off, with the intensity to return to in OldIntensity: a click on its bulb has to bring
        // back 0.05, not 0 and not full light.
        counter = AddItem(lights, L"L", {{L"Name", L"Counter"}, {L"bUse", L"0"},
                                         {L"Intensity", L"0"}, {L"OldIntensity", L"0.05"},
                                         {L"Elevation", L"140cm"}});
    }
};
} // namespace

TEST_F(ShellDialogTest, LightsListsTheUsersLightsAndTypedPercentsSetTheIntensity)
{
    LightsFixture f;
    CRecordingLights actions;
    CXGridLights grid(&actions);
    grid.SetItemList(&f.lights);
    ASSERT_EQ(grid.GetRowCount(), 4) << "the internal light is not listed";
    EXPECT_EQ(grid.GetRowItem(1), f.ceiling);
    EXPECT_EQ(grid.GetItemText(1, 2), L"100");
    EXPECT_EQ(grid.GetItemText(2, 2), L"50");
    EXPECT_EQ(grid.GetItemText(3, 3), L"140cm");
    EXPECT_EQ(grid.GetItemImage(3, 0), 0);
    EXPECT_EQ(actions.marked, std::vector<CString>{L"Ceiling"}) << "the first row is marked";
    // A light that is off keeps the intensity it had before.
    EXPECT_EQ(f.counter->GetAttribute(L"OldIntensity"), L"0.05");

    // The shown percent is worked out from the stored intensity, not kept as typed: 99 is stored
    // as 0.16 and reads back as 100. A result of 0 also switches the light off, so -3 does too.
    const struct
    {
        const wchar_t* typed;
        const wchar_t* intensity;
        const wchar_t* use;
        const wchar_t* shown;
    } cases[] = {
        {L"100", L"0.16", L"1", L"100"}, {L"99", L"0.16", L"1", L"100"},
        {L"50", L"0.08", L"1", L"50"},   {L"0", L"0", L"0", L"0"},
        {L"-3", L"0", L"0", L"0"},       {L"250", L"0.16", L"1", L"100"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.typed));
        // The switch starts at the opposite of what is expected, so a pass proves that the edit
        // wrote bUse and did not merely find it right.
        f.counter->SetAttribute(L"bUse", c.use[0] == L'1' ? L"0" : L"1");
        actions.applied.clear();
        grid.OnEndEditCell(3, 2, c.typed, 0);
        EXPECT_EQ(f.counter->GetAttribute(L"Intensity"), c.intensity);
        EXPECT_EQ(f.counter->GetAttribute(L"bUse"), c.use);
        EXPECT_EQ(grid.GetItemText(3, 2), c.shown);
        EXPECT_EQ(grid.GetItemImage(3, 0), c.use[0] == L'1' ? 1 : 0);
        ASSERT_EQ(actions.applied.size(), 1u);
        EXPECT_TRUE(actions.applied[0].Find(L"Counter=") == 0) << "the row's light, never the list's";
    }
    grid.OnEndEditCell(2, 3, L"200cm", 0);
    EXPECT_EQ(f.window->GetAttribute(L"Elevation"), L"200cm");
    EXPECT_EQ(f.internal->GetAttribute(L"Intensity"), L"0.1") << "the internal light untouched";
}

// Percents and elevations typed as a designer types them; a text that does not read is refused
// with a message and the light keeps its value.
TEST_F(ShellDialogTest, LightsTypedPercentsAndElevationsReadAsMeant)
{
    LightsFixture f;
    CRecordingLights actions;
    CXGridLights grid(&actions);
    grid.SetItemList(&f.lights);
    CMessageRecorder messages;
    // The cases run in order on the same light, so a refused text leaves the value of the case
    // before it: abc keeps the 0.04 that 25 has stored. In 50,5 the comma is a decimal mark: 50.5
    // % of 0.16 is 0.0808, stored as 0.08.
    const struct
    {
        int column;
        // A length without a unit counts as centimetres, so 90,5 is stored as 90.5cm, while 2,1 m
        // is turned into 210cm. A percent with both a point and a comma is refused.
        const wchar_t* typed;
        const wchar_t* attribute;
        const wchar_t* stored;
        const wchar_t* shown;
        const wchar_t* message; // null: taken and applied to the scene
    } cases[] = {
        {2, L"50,5", L"Intensity", L"0.08", L"50", nullptr},
        {2, L"25", L"Intensity", L"0.04", L"25", nullptr},
        {2, L"abc", L"Intensity", L"0.04", L"25", L"Please enter a number."},
        {2, L"1.234,5", L"Intensity", L"0.04", L"25", L"Please enter a number."},
        {3, L"2,1 m", L"Elevation", L"210cm", L"210cm", nullptr},
        {3, L"90,5", L"Elevation", L"90.5cm", L"90.5cm", nullptr},
        {3, L"abc", L"Elevation", L"90.5cm", L"90.5cm", L"Please enter a length, such as 60cm."},
        {3, L"", L"Elevation", L"90.5cm", L"90.5cm", L"Please enter a length, such as 60cm."},
        // A light stands on the floor or above it.
        {3, L"-5", L"Elevation", L"90.5cm", L"90.5cm", L"Please enter a number of 0 or more."},
        {3, L"0", L"Elevation", L"0cm", L"0cm", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.typed));
        messages.Clear();
        actions.applied.clear();
        grid.OnEndEditCell(2, c.column, c.typed, 0);
        EXPECT_EQ(f.window->GetAttribute(c.attribute), c.stored);
        EXPECT_EQ(grid.GetItemText(2, c.column), c.shown);
        EXPECT_EQ(messages.GetLastText(), CString(c.message ? c.message : L""));
        EXPECT_EQ(actions.applied.size(), c.message ? 0u : 1u);
    }
}

TEST_F(ShellDialogTest, LightsBulbAndSliderActOnTheLightOfTheRow)
{
    LightsFixture f;
    CRecordingLights actions;
    CDlgLights dialog(&f.lights, &actions);
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CXGridLights& grid = dialog.m_Grid;
            // The bulb of the ceiling switches it off and on again with its old intensity.
            ClickCell(grid, 1, 0);
            EXPECT_EQ(f.ceiling->GetAttribute(L"bUse"), L"0");
            EXPECT_EQ(f.ceiling->GetAttribute(L"Intensity"), L"0");
            EXPECT_EQ(grid.GetItemImage(1, 0), 0);
            EXPECT_EQ(grid.GetItemText(1, 2), L"0");
            EXPECT_EQ(dialog.m_Slider.GetPos(), 0);
            ClickCell(grid, 1, 0);
            EXPECT_EQ(f.ceiling->GetAttribute(L"Intensity"), L"0.16");
            EXPECT_EQ(f.ceiling->GetAttribute(L"bUse"), L"1");
            // The slider: the window row selected, End gives full light, Home switches it off.
            ClickCell(grid, 2, 1);
            EXPECT_TRUE(dialog.m_Slider.IsWindowEnabled());
            EXPECT_EQ(dialog.m_Slider.GetPos(), 50);
            AfxSimulateKey(dialog.m_Slider, VK_END);
            EXPECT_EQ(f.window->GetAttribute(L"Intensity"), L"0.16");
            EXPECT_EQ(grid.GetItemText(2, 2), L"100");
            AfxSimulateKey(dialog.m_Slider, VK_HOME);
            EXPECT_EQ(f.window->GetAttribute(L"Intensity"), L"0");
            EXPECT_EQ(f.window->GetAttribute(L"bUse"), L"0");
            EXPECT_EQ(grid.GetItemImage(2, 0), 0);
            // The counter, off since before the dialog, comes back with its old intensity.
            ClickCell(grid, 3, 0);
            EXPECT_EQ(f.counter->GetAttribute(L"Intensity"), L"0.05");
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The result is -1 when the dialog is cancelled; the other tests see 0 after OK and 2 when the
    // move is asked for.
    EXPECT_EQ(dialog.m_nResult, -1);
    EXPECT_EQ(CDlgLights::s_Rect.left, -1);
    EXPECT_EQ(f.internal->GetAttribute(L"Intensity"), L"0.1");
    for (const CString& entry : actions.applied)
        EXPECT_EQ(entry.Find(L"Sky"), -1) << ToUtf8(entry.GetString());
    EXPECT_EQ(actions.marked.back(), L"Counter");
}

TEST_F(ShellDialogTest, LightsReopenedKeepTheIntensityToRestore)
{
    LightsFixture f;
    CRecordingLights actions;
    // Both rounds make a new dialog over the same lights, so the intensity to restore must be kept
    // with the light and not in the dialog: 0.08 goes to 0 and has to be 0.08 again.
    for (int round = 0; round < 2; ++round)
    {
        CDlgLights dialog(&f.lights, &actions);
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                ClickCell(dialog.m_Grid, 2, 0); // off in the first round, on in the second
                d.Click(IDOK);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nResult, 0);
    }
    EXPECT_EQ(f.window->GetAttribute(L"Intensity"), L"0.08");
    EXPECT_EQ(f.window->GetAttribute(L"bUse"), L"1");
    EXPECT_NE(CDlgLights::s_Rect.left, -1);
}

TEST_F(ShellDialogTest, LightsMoveButtonNamesTheSelectedLight)
{
    LightsFixture f;
    CRecordingLights actions;
    CDlgLights dialog(&f.lights, &actions);
    // The fixture writes Window with a capital, so this also checks that the light is found
    // whatever the case of the name.
    dialog.m_strLightName = L"window";
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(dialog.m_Grid.GetFocusCell().row, 2) << "the named light is selected";
            EXPECT_FALSE(d.IsVisible(IDCANCEL));
            ClickCell(dialog.m_Grid, 3, 1);
            d.Click(IDC_LIGHT_MOVE);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // DoModal gives IDOK for both OK and the move, so the caller tells them apart by m_nResult.
    // The name handed in gives way to that of the row selected last.
    EXPECT_EQ(dialog.m_nResult, 2);
    EXPECT_EQ(dialog.m_strLightName, L"Counter");
}

TEST_F(ShellDialogTest, LightsReturnMeansOkOnEveryOpeningAndSpaceMoves)
{
    // The first opening, and the opening after a move with the moved light named.
    for (const wchar_t* name : {L"", L"Window"})
    {
        SCOPED_TRACE(ToUtf8(name));
        LightsFixture f;
        CRecordingLights actions;
        CDlgLights dialog(&f.lights, &actions);
        dialog.m_strLightName = name;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                EXPECT_TRUE(d.HasFocus(IDC_LIGHT_MOVE)) << "the first control has the focus";
                // In a Windows dialog Return presses the button that has the focus. Here that is
                // the move button, so the dialog has to turn the key into OK itself.
                d.Key(VK_RETURN);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nResult, 0) << "Return is OK, never the move";
        EXPECT_EQ(dialog.m_strLightName, name);
        EXPECT_NE(CDlgLights::s_Rect.left, -1);
    }
    LightsFixture f;
    CRecordingLights actions;
    CDlgLights dialog(&f.lights, &actions);
    CModalDrivers drivers;
    // No name is given, so the row selected at the start decides: the first light the user sees,
    // the ceiling.
    drivers.Add([](CDialogDriver& d) { d.Key(VK_SPACE); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nResult, 2) << "Space on the focused move button asks for the move";
    EXPECT_EQ(dialog.m_strLightName, L"Ceiling");
}

// --- 2D colours --------------------------------------------------------------------------------

namespace
{
// A small colour table whose texts read alpha, red, green, blue: 128,0,0,255 is a half transparent
// blue and its swatch shows RGB(0, 0, 255). A test passes a text of its own when it needs a table
// without colours.
struct ColorTable
{
    CXMLFileGenericNew table;
    ColorTable(const wchar_t* text = LR"(<Root>
  <C ID="ID_BASE" Name="Base units" Color="128,0,0,255"/>
  <C ID="ID_WALL" Name="Wall units" Color="255,255,175,135"/>
</Root>)")
    {
        EXPECT_TRUE(table.LoadFromString(text));
    }
    CXMLItem* Item(int index)
    {
        // The list is looked up at each call, so the answer is current after a dialog has worked
        // on the table. Without a C list the result is null.
        CXMLDataList* list = table.FindRoot()->FindChildList(L"C");
        POSITION pos = list ? list->FindIndex(index) : nullptr;
        return pos ? list->GetAt(pos) : nullptr;
    }
};
} // namespace

TEST_F(ShellDialogTest, ColoursTakeTheChosenColourWithTheirAlpha)
{
    ColorTable colors;
    int changes = 0;
    CDlg2DColors dialog(&colors.table, [&] { ++changes; });
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            ASSERT_EQ(dialog.m_Grid.GetRowCount(), 2);
            EXPECT_EQ(dialog.m_Grid.GetItemText(0, 0), L"Base units");
            auto* swatch = dynamic_cast<CGridBtnColorCell*>(dialog.m_Grid.GetCell(0, 1));
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(swatch->m_crColor, RGB(0, 0, 255));
            // The click returns only once the chooser has closed, for its modal loop runs inside
            // the click. The driver below therefore finishes before the next line.
            ClickCell(dialog.m_Grid, 0, 1); // the chooser of the next driver opens
            swatch = dynamic_cast<CGridBtnColorCell*>(dialog.m_Grid.GetCell(0, 1));
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(swatch->m_crColor, RGB(255, 0, 0));
            // The name column opens the chooser too; the third driver presses Cancel there.
            ClickCell(dialog.m_Grid, 1, 0); // cancelled: nothing changes
            d.Click(IDOK);
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(COLOR_BLUE), L"255");
            d.SetText(COLOR_RED, L"255");
            d.SetText(COLOR_GREEN, L"0");
            d.SetText(COLOR_BLUE, L"0");
            d.Click(IDOK);
        });
    drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The test enters red, green and blue, so the alpha has to be carried over from the old text:
    // 128,0,0,255 becomes 128,255,0,0.
    EXPECT_EQ(colors.Item(0)->GetAttribute(L"Color"), L"128,255,0,0");
    EXPECT_EQ(colors.Item(1)->GetAttribute(L"Color"), L"255,255,175,135");
    EXPECT_EQ(changes, 1);
}

// In Spanish the colours dialog and the colour chooser it opens show no English button.
TEST_F(ShellDialogTest, TheColoursDialogAndItsChooserSpeakTheLanguage)
{
    m_settings.Language(L"ESP");
    // The chooser takes its texts through this lookup, from the AFX_ labels of the message group.
    // The colours dialog has a group of its own, which is why its button reads Aceptar and the
    // chooser's &Aceptar.
    SetFrameworkTextLookup([](const CString& key)
                           { return GetLabelText(key, theMessageLabelsGroup); });
    ColorTable colors;
    CDlg2DColors dialog(&colors.table, [] {});
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CString caption;
            d.Dialog().GetWindowText(caption);
            EXPECT_EQ(caption, L"Colores 2D");
            EXPECT_EQ(d.GetText(IDC_CHECK_NO_APPLY), L"Sin colores");
            EXPECT_EQ(d.GetText(IDOK), L"Aceptar");
            ClickCell(dialog.m_Grid, 0, 1); // the chooser of the next driver opens
            d.Click(IDOK);
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(IDOK), L"&Aceptar");
            EXPECT_EQ(d.GetText(IDCANCEL), L"&Cancelar");
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The lookup is not tied to the life of a dialog, so it is taken out here for the tests that
    // follow.
    SetFrameworkTextLookup(nullptr);
}

TEST_F(ShellDialogTest, ColoursSwitchedOffDrawBlackAndComeBack)
{
    ColorTable colors;
    int changes = 0;
    {
        CDlg2DColors dialog(&colors.table, [&] { ++changes; });
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                d.Click(IDC_CHECK_NO_APPLY);
                // Off means black at full alpha, so the old 128 survives only in OldColor.
                // Switching back moves the whole text into Color again and clears OldColor.
                EXPECT_EQ(colors.Item(0)->GetAttribute(L"Color"), L"255,0,0,0");
                EXPECT_EQ(colors.Item(0)->GetAttribute(L"OldColor"), L"128,0,0,255");
                EXPECT_EQ(dialog.m_Grid.GetRowCount(), 0);
                EXPECT_TRUE(CDlg2DColors::s_bColorsOff);
                d.Click(IDC_CHECK_NO_APPLY);
                EXPECT_EQ(colors.Item(0)->GetAttribute(L"Color"), L"128,0,0,255");
                EXPECT_EQ(colors.Item(0)->GetAttribute(L"OldColor"), L"");
                EXPECT_EQ(dialog.m_Grid.GetRowCount(), 2);
                EXPECT_FALSE(CDlg2DColors::s_bColorsOff);
                // The third click leaves the colours off and Escape does not take it back: a
                // change works at once and cancelling undoes nothing.
                d.Click(IDC_CHECK_NO_APPLY);
                d.Key(VK_ESCAPE);
            });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(changes, 3);
    // Opened again while off: the colours are restored first, then blackened again.
    CDlg2DColors dialog(&colors.table, [] {});
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(dialog.m_checkNoApply.GetCheck(), BST_CHECKED);
            EXPECT_EQ(dialog.m_Grid.GetRowCount(), 0);
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(colors.Item(0)->GetAttribute(L"Color"), L"255,0,0,0");
    // This is why restoring has to come first: blackening a table that is already black would put
    // 255,0,0,0 into OldColor and lose the real colour.
    EXPECT_EQ(colors.Item(0)->GetAttribute(L"OldColor"), L"128,0,0,255");
}

TEST_F(ShellDialogTest, ColoursWithoutAListChangeOnlyTheTick)
{
    ColorTable colors(L"<Root/>");
    CDlg2DColors::s_bColorsOff = false;
    CDlg2DColors dialog(&colors.table, [] {});
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(dialog.m_Grid.GetRowCount(), 0);
            d.Click(IDC_CHECK_NO_APPLY);
            EXPECT_EQ(dialog.m_checkNoApply.GetCheck(), BST_CHECKED);
            // With nothing to blacken the box takes its tick but the shared flag stays clear, so a
            // later dialog is not told that the colours are off.
            EXPECT_FALSE(CDlg2DColors::s_bColorsOff);
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(colors.table.FindRoot()->FindChildList(L"C"), nullptr);
}

// --- saved views -------------------------------------------------------------------------------

namespace
{
struct ViewsFixture
{
    CXMLFileGenericNew document;
    CXMLDataList* views = nullptr;
    ViewsFixture()
    {
        // A list box index is not a place in this document: Front comes first here and has index 2
        // in the sorted box. The view Empty has no C child, that is, no camera.
        EXPECT_TRUE(document.LoadFromString(LR"(<Root>
  <View Name="Front" Name_ENU="Front"><C P="1,2,3" T="0,0,0" N="0,1,0" FOV="0.7"/></View>
  <View Name="Corner" Name_ENU="Corner"><C P="4,5,6" T="0,0,0" N="0,1,0" FOV="0.7"/></View>
  <View Name="Empty" Name_ENU="Empty"/>
</Root>)"));
        views = document.FindRoot()->FindChildList(L"View");
    }
    CXMLItem* View(const wchar_t* name) { return FindItemByAttribute(views, L"Name", name); }
    // The camera belongs to the caller until a dialog has saved it into a view; after a cancelled
    // save the caller has to delete it.
    static CXMLItem* NewCamera(const wchar_t* position)
    {
        auto* camera = new CXMLItem;
        camera->SetElementName(L"C");
        camera->SetAttribute(L"P", position);
        return camera;
    }
};

// The list box is sorted: Corner, Empty, Front.
constexpr int kCorner = 0, kEmpty = 1, kFront = 2;
} // namespace

TEST_F(ShellDialogTest, ViewsChooseReturnsTheCameraOfTheChosenView)
{
    ViewsFixture f;
    CDlgViews dialog;
    dialog.m_pViews = f.views;
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_FALSE(d.IsVisible(IDC_VIEWS_NAME));
            // OK on a view without a camera is ignored without a message and the dialog stays
            // open, so that another view can still be chosen.
            d.Select(IDC_VIEWS_LIST, kEmpty);
            d.Click(IDOK);
            EXPECT_TRUE(d.Dialog().IsModalRunning()) << "a view without a camera";
            d.Select(IDC_VIEWS_LIST, kFront);
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(dialog.m_pCamera, nullptr);
    EXPECT_EQ(dialog.m_pCamera->GetAttribute(L"P"), L"1,2,3");
    EXPECT_EQ(m_messages.GetRecords().size(), 0u);
}

TEST_F(ShellDialogTest, ViewsSaveAsksBeforeOverwritingAnyViewOfThatName)
{
    ViewsFixture f;
    // The order counts, as the cases share one set of views: the No case needs Front still at
    // 1,2,3, and a Yes leaves it at 9,9,9. Case is ignored in names, so FRONT means the view
    // Front.
    const struct
    {
        const char* name;
        int selected;
        const wchar_t* typed;
        int answer;
        bool ends;
    } cases[] = {
        {"the selected view in other letters, No keeps the dialog", kFront, L"FRONT", IDNO, false},
        {"the selected view, Yes replaces its camera", kFront, L"front", IDYES, true},
        {"another view's name asks for that view", kCorner, L"Front", IDYES, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        messages.Answer(c.answer);
        CXMLItem* camera = ViewsFixture::NewCamera(L"9,9,9");
        CDlgViews dialog;
        dialog.m_pViews = f.views;
        dialog.m_bChoose = false;
        dialog.m_pCamera = camera;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                EXPECT_TRUE(d.IsVisible(IDC_VIEWS_NAME));
                d.Select(IDC_VIEWS_LIST, c.selected);
                // The typed name decides which view is replaced, not the selected row: in the last
                // case Corner is selected and Front is the one overwritten.
                d.SetText(IDC_VIEWS_NAME, c.typed);
                d.Click(IDOK);
                // Running has to be the opposite of ends, hence NE. After No the dialog is still
                // open and needs the Cancel below, or DoModal would not return.
                EXPECT_NE(d.Dialog().IsModalRunning(), c.ends);
                if (d.Dialog().IsModalRunning())
                    d.Click(IDCANCEL);
            });
        dialog.DoModal();
        ASSERT_EQ(messages.GetRecords().size(), 1u);
        EXPECT_EQ(messages.GetRecords()[0].text, L"Replace the view?");
        EXPECT_EQ(messages.GetRecords()[0].icon, unsigned(MB_ICONQUESTION));
        EXPECT_EQ(f.views->GetCount(), 3) << "no second view of the same name";
        const CString position =
            f.View(L"Front")->FindChildList(L"C")->GetFirstItem()->GetAttribute(L"P");
        // After Yes the view holds the camera, so it must not be deleted here.
        if (c.ends)
            EXPECT_EQ(position, L"9,9,9");
        else
        {
            EXPECT_EQ(position, L"1,2,3");
            delete camera; // the caller's after Cancel
        }
        EXPECT_EQ(f.View(L"Front")->FindChildList(L"C")->GetCount(), 1);
    }
}

TEST_F(ShellDialogTest, ViewsSaveUnderANewNameIsListedNextTimeAndDeleteAsksNothing)
{
    ViewsFixture f;
    {
        CDlgViews dialog;
        dialog.m_pViews = f.views;
        dialog.m_bChoose = false;
        dialog.m_pCamera = ViewsFixture::NewCamera(L"7,7,7");
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                // A name typed at once goes into the name field.
                EXPECT_TRUE(d.HasFocus(IDC_VIEWS_NAME));
                d.SetText(IDC_VIEWS_NAME, L"Island");
                d.Click(IDOK);
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    CXMLItem* island = f.View(L"Island");
    ASSERT_NE(island, nullptr);
    // The name goes into the attribute of the current language as well as into Name; the setup has
    // chosen ENU.
    EXPECT_EQ(island->GetAttribute(L"Name_ENU"), L"Island");
    EXPECT_EQ(island->FindChildList(L"C")->GetFirstItem()->GetAttribute(L"P"), L"7,7,7");

    CDlgViews dialog;
    dialog.m_pViews = f.views;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(dialog.m_List.GetCount(), 4);
            d.Select(IDC_VIEWS_LIST, 2); // Corner, Empty, Island, Front
            d.Click(IDC_VIEWS_DELETE);
            EXPECT_EQ(dialog.m_List.GetCount(), 3);
            EXPECT_EQ(dialog.m_List.GetCurSel(), 0);
            // Deleting puts the selection back on the first row, so the button works three times
            // in a row without another choice.
            for (int i = 0; i < 3; ++i)
                d.Click(IDC_VIEWS_DELETE);
            EXPECT_EQ(dialog.m_List.GetCount(), 0);
            d.Click(IDOK);
            EXPECT_TRUE(d.Dialog().IsModalRunning()) << "OK on an empty list does nothing";
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The deletions act on the views at once and Escape does not bring them back.
    EXPECT_EQ(f.views->GetCount(), 0);
    EXPECT_EQ(m_messages.GetRecords().size(), 0u);
}

// --- what the user sees ------------------------------------------------------------------------

namespace
{
// The colour of the picture at the middle of a grid cell's image (the glass of a bulb lies
// 3 pixels above the middle of its 25-pixel image).
COLORREF BulbGlass(CDialog& dialog, CGridCtrl& grid, const CBitmap& picture, int row)
{
    CRect cell;
    grid.GetCellRect(row, 0, &cell);
    CPoint point(cell.CenterPoint().x, cell.CenterPoint().y - 3);
    // The cell is measured in the grid's own coordinates but the picture shows the dialog, so the
    // point goes by way of the screen into the dialog's.
    grid.ClientToScreen(&point);
    dialog.ScreenToClient(&point);
    return picture.GetPixel(point.x, point.y);
}
} // namespace

TEST_F(ShellDialogTest, LayersPictureShowsWhiteBulbsForHiddenLayers)
{
    CXMLDataList onOff;
    AddItem(onOff, L"Label", {{L"ID", L"IDS_FLOOR"}});
    CDlgOnOff dialog(&onOff, [] {});
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            const COLORREF yellow = RGB(255, 230, 0);
            const COLORREF white = RGB(255, 255, 255);
            for (int round = 0; round < 2; ++round)
            {
                const std::string name = "Vellicor_DlgOnOff_Bulbs" + std::to_string(round);
                // The picture is written to a file and read back, so the colours checked are those
                // really painted, not the image numbers the grid holds.
                gallery::WritePicture(d.Dialog(), name);
                CBitmap picture;
                ASSERT_TRUE(gallery::LoadPicture((gallery::Folder() / (name + ".png")).string(),
                                                 picture));
                EXPECT_EQ(BulbGlass(dialog, dialog.m_Grid, picture, 0), yellow) << "walls shown";
                // The floor: hidden at first, shown after one click.
                EXPECT_EQ(BulbGlass(dialog, dialog.m_Grid, picture, 1), round ? yellow : white);
                ClickCell(dialog.m_Grid, 1, 1);
                // Windows puts off painting until the message queue is idle; the repaint is forced
                // here so that the next picture does not show the old bulb.
                dialog.m_Grid.UpdateWindow();
            }
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}
