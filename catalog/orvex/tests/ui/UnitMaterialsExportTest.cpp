// The unit materials entry point driven as Vellicor calls it, on the demo data of the build: the
// swatches start from the table (or the first model and handle), the pickers change them, and OK
// writes the universal catalog's door and handle, the layers' materials and the protocol items.
// The dialog remembers its choices for the life of the library: each case runs in a process of
// its own (ctest), so each one starts on a library that has not run the dialog yet.
#include "ModelDialogTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/ListCtrl.h"
#include "ui/ShownTexts.h"
#include "ui/TabCtrl.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

using namespace model_test;

namespace
{
enum : int
{
    kDoorModel = 1194,
    kHandle = 1195,
    kCarcase = 1075,
    kDoor = 1078,
    kHandleMaterial = 1084,
    kBaseboard = 1076,
    kWorktop = 1080,
    kUpstand = 1086,
    kLightRail = 1081,
    kCrown = 1082,
    kImport = 5000,
    kApplyAll = 1088,
    kPickerList = 1001, // both pickers' lists
    kMaterialTabs = 1132,
};

// Texture colours of the demo pictures (means of the pictures, by hand with PIL).
constexpr COLORREF kOak = RGB(195, 161, 116);   // carcass_oak.jpg
constexpr COLORREF kFramed = RGB(176, 196, 168); // photos/door/frame.jpg, the face
constexpr COLORREF kPlain = RGB(200, 214, 230);  // photos/door/plain.jpg, the face
constexpr COLORREF kShaker = RGB(201, 210, 191); // Aldermoor's photos/door/shaker.jpg, the face
constexpr COLORREF kMetal = RGB(120, 120, 128);  // photos/handle/*.jpg

const wchar_t* const kTable = LR"(<Root>
  <TabVar Kind="kDoor" Name="Door"/>
  <TabVar Kind="kHandle" Name="Handle"/>
  <Category K="MaterialCatalog"><Groups>
    <G Layer="_1_OU" Material="CARC-OAK" HM="1"/>
    <G Layer="_1_IN" Material="CARC-OAK"/>
    <G Layer="_D_D1" Material="SHAKER-SAGE"/>
    <G Layer="_5_M3" Material="TOP-OAK" HM="1" Extra="kept?"/>
  </Groups></Category>
  <UIVar Name="StyleID" Value="FRAME-CREAM"/>
  <UIVar Name="HandleNumberID" Value="u-knob"/>
  <UIVar Name="Other" Value="x"/>
</Root>)";

// The list entry showing the text; -1 when none.
int FindEntry(CDialogDriver& d, const wchar_t* text)
{
    auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kPickerList));
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == text)
            return i;
    return -1;
}

// A picker's driver: clicks the entry (on the tab, for the material picker) and OK.
ModalDriver Pick(const wchar_t* text, int tab = -1)
{
    return [text, tab](CDialogDriver& d)
    {
        if (tab >= 0)
        {
            EXPECT_TRUE(d.SelectTab(kMaterialTabs, tab));
        }
        const int entry = FindEntry(d, text);
        ASSERT_GE(entry, 0) << ToUtf8(text);
        auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kPickerList));
        EXPECT_TRUE(AfxClickListItem(*list, entry));
        EXPECT_TRUE(d.Click(IDOK));
    };
}

class UnitMaterialsExport : public CModelExportFixture
{
protected:
    // Runs the entry point with the drivers: the dialog's own first, then its pickers'.
    bool Run(CString& table, std::vector<ModalDriver> drivers)
    {
        CModalDrivers queue;
        for (ModalDriver& driver : drivers)
            queue.Add(std::move(driver));
        const bool ok = DlgUnitMaterials(table);
        EXPECT_EQ(queue.GetLeftOpen(), 0);
        EXPECT_EQ(queue.GetPending(), 0);
        return ok;
    }
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(UnitMaterialsExport, StartsFromTheTableAndWritesTheSeriesOnOK)
{
    CString table = kTable;
    const bool ok = Run(
        table, {[](CDialogDriver& d)
                {
                    // The model holding the table's style, the handle of its number (any case).
                    EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorModel, kFramed, "Unit_model"), 500);
                    EXPECT_EQ(ControlPixelsNear(d.Dialog(), kDoorModel, kPlain, "Unit_model", 6), 0);
                    EXPECT_GT(ControlPixelsNear(d.Dialog(), kHandle, kMetal, "Unit_handle", 12), 50);
                    // The carcase layer's material; no group for the baseboard: no picture.
                    EXPECT_GT(ControlPixelsNear(d.Dialog(), kCarcase, kOak, "Unit_carcase"), 800);
                    EXPECT_EQ(ControlPixelsNear(d.Dialog(), kBaseboard, kOak, "Unit_baseboard"), 0);
                    EXPECT_TRUE(d.Click(IDOK));
                }});
    ASSERT_TRUE(ok);
    CTableText result(table);
    ASSERT_TRUE(result.IsLoaded());
    // The model's first finish gives the style, its door category the front and door finish,
    // its first carcase finish the case finish.
    EXPECT_EQ(result.UIVar(L"StyleID"), L"FRAME-SAGE");
    EXPECT_EQ(result.UIVar(L"FrontNumberID"), L"FRAME");
    EXPECT_EQ(result.UIVar(L"FinishDoorID"), L"FRAME-SAGE");
    EXPECT_EQ(result.UIVar(L"FinishCaseID"), L"CASE-WHITE");
    EXPECT_EQ(result.UIVar(L"HandleNumberID"), L"U-KNOB");
    EXPECT_EQ(result.UIVar(L"ApplyAll"), L"1");
    EXPECT_EQ(result.UIVar(L"Other"), L"<none>") << "the protocol items are replaced";
    EXPECT_EQ(result.UIVar(L"Chosen"), L"") << "nothing was chosen in this run";

    CXMLItem* doorTabVar = result.TabVar(L"kDoor");
    ASSERT_NE(doorTabVar, nullptr);
    EXPECT_EQ(doorTabVar->GetAttribute(L"Path"), L"Universal");
    EXPECT_EQ(doorTabVar->GetAttribute(L"File"), L"Universal.xml");
    const CXMLDataList* doors = doorTabVar->FindChildList(L"I");
    ASSERT_NE(doors, nullptr);
    ASSERT_EQ(doors->GetCount(), 1);
    const CXMLItem* door = doors->GetFirstItem();
    EXPECT_EQ(door->GetAttribute(L"ID"), L"FRAME-D");
    EXPECT_EQ(door->GetAttribute(L"Name"), L"Framed door");
    EXPECT_EQ(door->GetAttribute(L"K"), L"kDoor");
    EXPECT_EQ(door->GetAttribute(L"IDH"), L"U-KNOB");
    const CXMLItem* handle = result.TabVar(L"kHandle")->FindChildList(L"I")->GetFirstItem();
    EXPECT_EQ(handle->GetAttribute(L"ID"), L"U-KNOB");
    EXPECT_EQ(handle->GetAttribute(L"Name"), L"Round knob");
    EXPECT_EQ(handle->GetAttribute(L"Path"), L"Universal");

    // Swatches that started from the table write their material back: the carcase's both
    // layers, the worktop's group rebuilt from nothing (its other attributes gone, "HM" "0").
    EXPECT_EQ(result.Group(L"_1_IN")->GetAttribute(L"Material"), L"CARC-OAK");
    EXPECT_EQ(result.Group(L"_1_OU")->GetAttribute(L"HM"), L"1");
    const CXMLItem* worktop = result.Group(L"_5_M3");
    EXPECT_EQ(worktop->GetAttribute(L"Material"), L"TOP-OAK");
    EXPECT_EQ(worktop->GetAttribute(L"HM"), L"0");
    EXPECT_EQ(worktop->GetAttribute(L"Extra"), L"");
    EXPECT_EQ(result.Group(L"_5_M6"), nullptr) << "the baseboard had no material";
    EXPECT_EQ(result.Group(L"_D_D2"), nullptr) << "door layers are only changed, never made";
}

TEST_F(UnitMaterialsExport, PickedMaterialsMakeTheirLayersButNotTheCarcaseAndDoorOnes)
{
    CString table = LR"(<Root><Category K="MaterialCatalog"><Groups><G Layer="_X_X1" Material="M"/></Groups></Category></Root>)";
    std::vector<ModalDriver> drivers;
    drivers.push_back(
        [](CDialogDriver& d)
        {
            // No style and no handle number: the first model and the first handle.
            EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorModel, kPlain, "Unit_first_model", 6), 500);
            for (int id : {kCarcase, kDoor, kHandleMaterial, kBaseboard, kWorktop, kUpstand,
                           kLightRail, kCrown})
                EXPECT_TRUE(d.Click(id));
            EXPECT_TRUE(d.Click(kDoorModel));
            EXPECT_TRUE(d.Click(kHandle));
            EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorModel, kFramed, "Unit_picked_model"), 500);
            EXPECT_GT(ControlPixelsNear(d.Dialog(), kCarcase, kOak, "Unit_picked_carcase"), 800);
            EXPECT_TRUE(d.Click(kApplyAll)); // unticked
            EXPECT_TRUE(d.Click(IDOK));
        });
    // Kinds of the common materials: 0 fronts, 1 carcasses, 2 worktops.
    drivers.push_back(Pick(L"Oak melamine", 1));  // carcase
    drivers.push_back(Pick(L"Sage green", 0));    // door
    drivers.push_back(Pick(L"Grey melamine", 1)); // handle
    drivers.push_back(Pick(L"White melamine", 1)); // baseboard
    drivers.push_back(Pick(L"Grey stone", 2));    // worktop
    drivers.push_back(Pick(L"Oak block", 2));     // upstand
    drivers.push_back(Pick(L"Matt grey", 0));     // light rail
    drivers.push_back(Pick(L"Cream", 0));         // crown
    drivers.push_back(Pick(L"Framed"));           // door model
    drivers.push_back(Pick(L"Long bar handle"));  // handle
    ASSERT_TRUE(Run(table, std::move(drivers)));

    CTableText result(table);
    const struct
    {
        const wchar_t* layer;
        const wchar_t* material; // null: no group
    } layers[] = {
        {L"_H_H1", L"CARC-GREY"}, {L"_5_M6", L"CARC-WHITE"}, {L"_5_M3", L"TOP-STONE"},
        {L"_5_M1", L"TOP-OAK"},   {L"_5_M5", L"LINEA-GREY"}, {L"_5_M2", L"SHAKER-CREAM"},
        {L"_1_IN", nullptr},      {L"_1_OU", nullptr},       {L"_D_D1", nullptr},
        {L"_D_D2", nullptr},
    };
    for (const auto& c : layers)
    {
        const CXMLItem* group = result.Group(c.layer);
        if (!c.material)
        {
            EXPECT_EQ(group, nullptr) << ToUtf8(c.layer);
            continue;
        }
        ASSERT_NE(group, nullptr) << ToUtf8(c.layer);
        EXPECT_EQ(group->GetAttribute(L"Material"), c.material) << ToUtf8(c.layer);
        EXPECT_EQ(group->GetAttribute(L"HM"), L"0") << ToUtf8(c.layer);
    }
    EXPECT_EQ(result.UIVar(L"StyleID"), L"FRAME-SAGE");
    EXPECT_EQ(result.UIVar(L"HandleNumberID"), L"U-BAR-LONG");
    EXPECT_EQ(result.UIVar(L"ApplyAll"), L"0");
    EXPECT_EQ(result.UIVar(L"Chosen"),
              L"kDoor kHandle _1_IN _1_OU _D_D1 _D_D2 _H_H1 _5_M6 _5_M3 _5_M1 _5_M5 _5_M2");
    EXPECT_EQ(result.TabVar(L"kDoor")->FindChildList(L"I")->GetFirstItem()->GetAttribute(L"IDH"),
              L"U-BAR-LONG");
}

TEST_F(UnitMaterialsExport, ImportTakesTheTableBackAndCancelLeavesTheText)
{
    CString table = kTable;
    std::vector<ModalDriver> drivers;
    drivers.push_back(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(d.Click(kDoorModel));
            EXPECT_TRUE(d.Click(kCarcase));
            EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorModel, kPlain, "Unit_before_import", 6), 500);
            EXPECT_EQ(ControlPixelsNear(d.Dialog(), kCarcase, kOak, "Unit_before_import"), 0);
            EXPECT_TRUE(d.Click(kImport));
            EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorModel, kFramed, "Unit_imported"), 500);
            EXPECT_GT(ControlPixelsNear(d.Dialog(), kCarcase, kOak, "Unit_imported"), 800);
            d.Key(VK_ESCAPE);
        });
    drivers.push_back(Pick(L"Plain"));
    drivers.push_back(Pick(L"Grey stone", 2));
    EXPECT_FALSE(Run(table, std::move(drivers)));
    EXPECT_EQ(table, kTable);
}

TEST_F(UnitMaterialsExport, AnEmptyTableStartsFromTheFirstModelsMaterials)
{
    CString table;
    ASSERT_TRUE(Run(table, {[](CDialogDriver& d) { EXPECT_TRUE(d.Click(IDOK)); }}));
    CTableText result(table);
    // The default catalog's first model (Linea, gloss white) gives the carcase layer, which the
    // carcase swatch writes back as it found it.
    ASSERT_NE(result.Group(L"_1_OU"), nullptr);
    EXPECT_EQ(result.Group(L"_1_OU")->GetAttribute(L"Material"), L"CARC-WHITE");
    EXPECT_EQ(result.UIVar(L"StyleID"), L"PLAIN-WHITE");
    EXPECT_EQ(result.UIVar(L"HandleNumberID"), L"U-BAR");
}

TEST_F(UnitMaterialsExport, AChosenMaterialReplacesAManufacturersOwnInItsGroup)
{
    // A manufacturer's group ("HM" "1") is drawn with the render attributes it carries: a
    // common material chosen for its layer must be looked up by its name instead, or the unit
    // keeps its old look. A group whose material was not changed stays the manufacturer's.
    CString table = LR"(<Root><Category K="MaterialCatalog"><Groups>
    <G Layer="_1_OU" Material="CARC-WHITE" HM="1" A_41="carcass_white.jpg"/>
    <G Layer="_1_IN" Material="CARC-WHITE" HM="1" A_41="carcass_white.jpg"/>
    <G Layer="_H_H1" Material="CARC-WHITE" HM="1" A_41="carcass_white.jpg"/>
    <G Layer="_5_M6" Material="CARC-GREY" HM="1" A_41="carcass_grey.jpg"/>
  </Groups></Category></Root>)";
    std::vector<ModalDriver> drivers;
    drivers.push_back(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(d.Click(kCarcase));
            EXPECT_TRUE(d.Click(kHandleMaterial));
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.push_back(Pick(L"Oak melamine", 1));  // carcase
    drivers.push_back(Pick(L"Grey melamine", 1)); // handle
    ASSERT_TRUE(Run(table, std::move(drivers)));

    CTableText result(table);
    const struct
    {
        const wchar_t* layer;
        const wchar_t* material;
        const wchar_t* hm;
    } layers[] = {
        {L"_1_OU", L"CARC-OAK", L"0"},
        {L"_1_IN", L"CARC-OAK", L"0"},
        {L"_H_H1", L"CARC-GREY", L"0"},
        {L"_5_M6", L"CARC-GREY", L"1"}, // written back as it was
    };
    EXPECT_EQ(result.UIVar(L"Chosen"), L"_1_IN _1_OU _H_H1");
    for (const auto& c : layers)
    {
        const CXMLItem* group = result.Group(c.layer);
        ASSERT_NE(group, nullptr) << ToUtf8(c.layer);
        EXPECT_EQ(group->GetAttribute(L"Material"), c.material) << ToUtf8(c.layer);
        EXPECT_EQ(group->GetAttribute(L"HM"), c.hm) << ToUtf8(c.layer);
    }
}

// The swatches open on what the kitchen has where the universal catalog and the common
// materials hold it, not on the choices of the last OK: a user who changes the worktop alone
// sees the kitchen's door model and carcase beside it.
TEST_F(UnitMaterialsExport, TheSwatchesOpenOnTheTableBeforeTheLastChoice)
{
    CString first = kTable;
    std::vector<ModalDriver> drivers;
    drivers.push_back(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(d.Click(kDoorModel));
            EXPECT_TRUE(d.Click(kCarcase));
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.push_back(Pick(L"Plain"));
    drivers.push_back(Pick(L"Grey melamine", 1));
    ASSERT_TRUE(Run(first, std::move(drivers)));
    EXPECT_EQ(CTableText(first).UIVar(L"Chosen"), L"kDoor _1_IN _1_OU");

    CString second = kTable;
    ASSERT_TRUE(Run(
        second,
        {[](CDialogDriver& d)
         {
             EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorModel, kFramed, "Unit_table_model"), 500);
             EXPECT_EQ(ControlPixelsNear(d.Dialog(), kDoorModel, kPlain, "Unit_table_model", 6), 0);
             EXPECT_GT(ControlPixelsNear(d.Dialog(), kCarcase, kOak, "Unit_table_carcase"), 800);
             EXPECT_TRUE(d.Click(IDOK));
         }}));
    EXPECT_EQ(CTableText(second).UIVar(L"Chosen"), L"");
}

// A manufacturer's worktop is often one of the common materials under another name: its
// swatch finds it by its picture, and the picker opens on it. One the common materials do not
// hold opens the picker on the worktops, not on the fronts. "Import last series" takes back
// what was chosen: OK then chooses nothing.
TEST_F(UnitMaterialsExport, TheWorktopPickerOpensOnTheKitchensWorktopOrOnTheWorktops)
{
    CString table = LR"(<Root><Category K="MaterialCatalog"><Groups>
    <G Layer="_5_M3" Material="WT-OAK" Name="WT-OAK" HM="1" A_41="worktop_oak.jpg"/>
    <G Layer="_5_M1" Material="WT-MARBLE" Name="WT-MARBLE" HM="1" A_41="marble.jpg"/>
  </Groups></Category></Root>)";
    // The picker's tab and the entry it shows selected ("" for none; a list just filled shows
    // its first entry selected).
    struct SOpened
    {
        int tab = -1;
        CString entry = L"<not opened>";
    };
    SOpened worktop, upstand;
    const auto seen = [](SOpened& opened)
    {
        return [&opened](CDialogDriver& d)
        {
            auto* tabs = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kMaterialTabs));
            auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kPickerList));
            ASSERT_NE(tabs, nullptr);
            ASSERT_NE(list, nullptr);
            opened.tab = tabs->GetCurSel();
            const int selected = list->GetNextItem(-1, LVNI_SELECTED);
            opened.entry = selected >= 0 ? list->GetItemText(selected, 0) : CString();
            EXPECT_TRUE(d.Click(IDCANCEL));
        };
    };
    std::vector<ModalDriver> drivers;
    drivers.push_back(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(d.Click(kWorktop));
            EXPECT_TRUE(d.Click(kUpstand));
            EXPECT_TRUE(d.Click(kUpstand));
            EXPECT_TRUE(d.Click(kImport));
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.push_back(seen(worktop));
    drivers.push_back(seen(upstand));
    drivers.push_back(Pick(L"Grey stone", 2));
    ASSERT_TRUE(Run(table, std::move(drivers)));
    // Kinds of the common materials: 0 fronts, 1 carcasses, 2 worktops.
    EXPECT_EQ(worktop.tab, 2);
    EXPECT_EQ(worktop.entry, L"Oak block");
    EXPECT_EQ(upstand.tab, 2);
    EXPECT_EQ(CTableText(table).UIVar(L"Chosen"), L"");
}

namespace
{
// The texts shown on the screen with the window painted again, as the program writes them for
// its end-to-end scripts (a swatch's caption is drawn, not a window text): one a line. Empty
// when they did not come.
std::vector<std::string> ShownTexts(CWnd& painted, const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    setenv("VLCR_SHOWN_TEXTS", file.c_str(), 1);
    AfxWatchForShownTextRequests();
    painted.Invalidate();
    painted.UpdateWindow();
    std::raise(SIGUSR1);
    std::vector<std::string> lines;
    // The texts are written by the main loop: pumped until their closing line is there.
    for (int pump = 0; pump < 1000 && (lines.empty() || lines.back() != "--"); ++pump)
    {
        AfxPumpMessages();
        std::ifstream in(file);
        lines.clear();
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    unsetenv("VLCR_SHOWN_TEXTS");
    return lines;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
} // namespace

// A kitchen styled from a manufacturer's catalog (Aldermoor's Shaker, a model the universal
// catalog does not hold): the door model swatch shows the kitchen's own model, its name and its
// photo, not the first universal model; untouched, OK chooses nothing. A click on it still
// offers the universal models, and the one picked is chosen.
TEST_F(UnitMaterialsExport, AManufacturersStyleShowsTheKitchensOwnModel)
{
    const CString styled = LR"(<Root>
  <TabVar Kind="kDoor" Name="Door" Path="Aldermoor" File="Aldermoor.xml"/>
  <TabVar Kind="kHandle" Name="Handle"/>
  <UIVar Name="StyleID" Value="SHAKER-SAGE"/>
</Root>)";
    const std::filesystem::path texts = gallery::Folder() / "Unit_kitchen_model_texts.txt";
    const auto showsTheKitchensModel = [&](CDialogDriver& d, const std::string& picture)
    {
        EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorModel, kShaker, picture, 6), 500);
        EXPECT_EQ(ControlPixelsNear(d.Dialog(), kDoorModel, kPlain, picture, 6), 0);
        const std::vector<std::string> shown =
            ShownTexts(*d.Dialog().GetDlgItem(kDoorModel), texts);
        EXPECT_TRUE(Holds(shown, "Shaker (framed)")) << "the swatch's caption";
        EXPECT_FALSE(Holds(shown, "Plain"));
    };
    CString table = styled;
    ASSERT_TRUE(Run(table, {[&](CDialogDriver& d)
                            {
                                showsTheKitchensModel(d, "Unit_kitchen_model");
                                EXPECT_TRUE(d.Click(IDOK));
                            }}));
    EXPECT_EQ(CTableText(table).UIVar(L"Chosen"), L"") << "nothing was chosen";

    table = styled;
    std::vector<ModalDriver> drivers;
    drivers.push_back(
        [&](CDialogDriver& d)
        {
            showsTheKitchensModel(d, "Unit_kitchen_model_again");
            EXPECT_TRUE(d.Click(kDoorModel));
            EXPECT_GT(
                ControlPixelsNear(d.Dialog(), kDoorModel, kFramed, "Unit_kitchen_model_picked"),
                500);
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.push_back(
        [](CDialogDriver& d)
        {
            EXPECT_EQ(FindEntry(d, L"Shaker (framed)"), -1) << "only the universal models";
            Pick(L"Framed")(d);
        });
    ASSERT_TRUE(Run(table, std::move(drivers)));
    CTableText result(table);
    EXPECT_EQ(result.UIVar(L"Chosen"), L"kDoor");
    EXPECT_EQ(result.UIVar(L"StyleID"), L"FRAME-SAGE");
}
