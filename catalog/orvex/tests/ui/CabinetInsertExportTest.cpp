// The cabinet insertion entry point driven as Vellicor calls it (this program links libOrvex.so
// at load time), on the demo data folder of the build: the kitchen catalog's one-door base
// unit chosen by group, width and hinge, its height set in the measures grid, a series with oak
// doors and a bar handle, the crown switched on, the right arrow with and without a free length
// to fit in, and what the table text brings back.
#include "BuildFolders.h"
#include "CabinetDialogDriving.h"
#include "GalleryCheck.h"
#include "OrvexLibraryFixture.h"
#include "OrvexExports.h"
#include "UiTestSupport.h"
#include "codec/EncodedFile.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/GridCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace cabinet_driving;

namespace
{
const CString kKey(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");

// Control ids as the user meets them.
enum : int
{
    kQuestionMessage = 1186,
    kMeasuresGrid = 124,
    kSeriesTabs = 1132,
    kSeriesList = 1300,
    kModelList = 1301,
    kDoorModel = 1207,
    kHandleModel = 1208,
    kCrownCheck = 1128,
    kTabs = 1155,
    kPhoto = 1042,
    kSetDefault = 1135,
};

// A base unit wanted with 30 cm free to its right.
const wchar_t* const kThirtyFreeOnTheRight = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/>"
                                             L"<UIVar Name=\"LimitRight\" Value=\"30cm\"/></Root>";

class CabinetInsert : public orvex_test::CLibraryFixture
{
protected:
    void SetUp() override
    {
        CLibraryFixture::SetUp();
        if (HasFatalFailure())
            return;
        setenv("XDG_DATA_HOME", (m_registry + "/data").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        CLibraryFixture::TearDown();
    }

    CMessageRecorder m_messages;
};

// The first cabinet tab, its TabVars and the protocol items of a table text.
struct SResult
{
    explicit SResult(const CString& text)
    {
        EXPECT_TRUE(document.LoadFromString(text)) << ToUtf8(text.Str());
        root = document.FindRoot();
        const CXMLDataList* tabs = root ? root->FindChildList(L"Tab") : nullptr;
        for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* candidate = tabs->GetNext(pos);
            if (candidate->GetAttribute(L"Cabinet") == L"1")
                tab = candidate;
        }
    }
    CXMLItem* TabVar(const wchar_t* kind) const
    {
        return tab ? FindItemByAttribute(tab->FindChildList(L"TabVar"), L"Kind", kind) : nullptr;
    }
    CXMLItem* Item(const wchar_t* kind, const wchar_t* k) const
    {
        const CXMLItem* tabVar = TabVar(kind);
        return tabVar ? FindItemByAttribute(tabVar->FindChildList(L"I"), L"K", k) : nullptr;
    }
    CString Var(const wchar_t* type) const
    {
        const CXMLItem* tabVar = TabVar(L"kCabinet");
        const CXMLItem* var =
            tabVar ? FindItemByAttribute(tabVar->FindChildList(L"Var"), L"Type", type) : nullptr;
        return var ? var->GetAttribute(L"Value") : CString(L"<none>");
    }
    std::vector<std::wstring> UIVarNames() const
    {
        std::vector<std::wstring> names;
        const CXMLDataList* vars = root ? root->FindChildList(L"UIVar") : nullptr;
        for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
            names.push_back(vars->GetNext(pos)->GetAttribute(L"Name").Str());
        return names;
    }
    CString UIVar(const wchar_t* name) const
    {
        const CXMLItem* item =
            root ? FindItemByAttribute(root->FindChildList(L"UIVar"), L"Name", name) : nullptr;
        return item ? item->GetAttribute(L"Value") : CString(L"<none>");
    }
    CXMLFileGenericNew document;
    CXMLItem* root = nullptr;
    CXMLItem* tab = nullptr;
};

// The measures grid: the height typed into the row of the "InputZ" variable.
ModalDriver TypeHeight(const wchar_t* height)
{
    return [height](CDialogDriver& d)
    {
        auto* grid = dynamic_cast<CGridCtrl*>(d.Dialog().GetDlgItem(kMeasuresGrid));
        ASSERT_NE(grid, nullptr);
        int row = -1;
        for (int r = 0; r < grid->GetRowCount(); ++r)
            if (grid->GetItemText(r, 0) == L"Height")
                row = r;
        ASSERT_GE(row, 0) << "no height row";
        // The cell's editor opens over it; the text typed over its own is kept on Enter.
        ASSERT_TRUE(grid->EditCell(row, 1));
        CWnd* editor = grid->GetWindow(GW_CHILD);
        ASSERT_NE(editor, nullptr);
        editor->SetWindowText(height);
        grid->EndEditing(TRUE);
        EXPECT_EQ(grid->GetItemText(row, 1), height);
        d.Click(IDOK);
    };
}
} // namespace

TEST_F(CabinetInsert, OneDoorBaseUnitWithOakSeriesAndCrownGoesRight)
{
    CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
    CModalDrivers drivers;
    CString chosen;
    drivers.Add(
        [&chosen](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(kSearch), L"BU2D60") << "the index's default of a fresh table";
            ChooseBaseUnitOneDoor(d);
            chosen = d.GetText(kSearch);
            EXPECT_TRUE(d.Click(kMeasures));
            EXPECT_TRUE(d.Click(kDoors));
            EXPECT_TRUE(d.Click(kMouldings));
            ClickPad(d, kPadRight);
        });
    drivers.Add(TypeHeight(L"80cm"));
    drivers.Add(
        [](CDialogDriver& d)
        {
            ASSERT_TRUE(d.SelectTab(kSeriesTabs, 1));
            CDialog* panel = ChildWith(d.Dialog(), kSeriesList);
            ASSERT_NE(panel, nullptr);
            CDialogDriver series(*panel);
            ASSERT_TRUE(Choose(series, kSeriesList, L"Nova (oak veneer)"));
            ASSERT_TRUE(Choose(series, kModelList, L"Natural oak"));
            ASSERT_TRUE(Choose(series, kHandleModel, L"Bar handle 128 mm"));
            d.Click(IDOK);
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto* crown = dynamic_cast<CButton*>(d.Dialog().GetDlgItem(kCrownCheck));
            ASSERT_NE(crown, nullptr);
            if (crown->GetCheck() != 1)
                d.Click(kCrownCheck);
            d.Click(IDOK);
        });
    ASSERT_TRUE(DlgTabInsertCabinet(L"", L"", table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    EXPECT_EQ(chosen, L"BU1D40L");

    const SResult result(table);
    ASSERT_NE(result.tab, nullptr);
    EXPECT_EQ(result.tab->GetAttribute(L"Reference"), L"BU1D40L");
    EXPECT_EQ(result.tab->GetAttribute(L"H"), L"L");
    EXPECT_EQ(result.Var(L"InputZ"), L"80cm");
    ASSERT_NE(result.TabVar(L"kCabinet"), nullptr);
    EXPECT_EQ(result.TabVar(L"kCabinet")->GetAttribute(L"IsModified"), L"1");
    const CXMLItem* door = result.Item(L"kDoor", L"kDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetAttribute(L"ID"), L"NOVA-D");
    EXPECT_EQ(door->GetAttribute(L"IDH"), L"HB-128");
    const CXMLItem* crown = result.Item(L"kMolding", L"kCrown");
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->GetAttribute(L"bUse"), L"1");
    EXPECT_EQ(crown->GetAttribute(L"ID"), L"CR-7");
    EXPECT_EQ(result.UIVarNames(), (std::vector<std::wstring>{L"Status", L"DistanceToLast",
                                                               L"DistanceToBack", L"Multiple",
                                                               L"Wooden"}));
    EXPECT_EQ(result.UIVar(L"Status"), L"8");
    EXPECT_EQ(result.UIVar(L"Wooden"), L"100");
    // The series is kept with the table (its "Kind" emptied).
    const CXMLItem* models =
        FindItemByAttribute(result.root->FindChildList(L"Category"), L"K", L"Models");
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->GetAttribute(L"IDModel"), L"NOVA-OAK");
    EXPECT_EQ(models->GetAttribute(L"Kind"), L"");
}

TEST_F(CabinetInsert, RightArrowAsksWhenTheCabinetIsWiderThanTheFreeLength)
{
    // 40 cm into 30 cm: asked twice; the first answer (Cancel) keeps the dialog open.
    CString table = kThirtyFreeOnTheRight;
    CModalDrivers drivers;
    int asked = 0;
    drivers.Add(
        [](CDialogDriver& d)
        {
            ChooseBaseUnitOneDoor(d);
            ClickPad(d, kPadRight);
            EXPECT_TRUE(d.Dialog().IsWindowVisible()) << "the dialog stays after Cancel";
            ClickPad(d, kPadRight);
        });
    const auto answer = [&asked](int button)
    {
        return [&asked, button](CDialogDriver& d)
        {
            ++asked;
            EXPECT_NE(d.GetText(kQuestionMessage).Find(L"does not fit"), -1);
            d.Click(button);
        };
    };
    drivers.Add(answer(IDCANCEL));
    drivers.Add(answer(IDOK));
    ASSERT_TRUE(DlgTabInsertCabinet(L"", L"", table, L""));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    EXPECT_EQ(SResult(table).UIVar(L"Status"), L"8");
}

TEST_F(CabinetInsert, CancelLeavesTheTextAndTheSeriesCancelLeavesTheTable)
{
    // A table, and a text that does not parse: that dialog has no tabs, nothing to browse and
    // a pad that places nothing.
    for (const wchar_t* original : {L"<Root><UIVar Name=\"HasBase\" Value=\"0\"/></Root>",
                                    L"<Root><Tab Category="})
    {
        SCOPED_TRACE(ToUtf8(original));
        CString table = original;
        const bool broken = CString(original).Find(L"</Root>") < 0;
        CModalDrivers drivers;
        drivers.Add(
            [broken](CDialogDriver& d)
            {
                auto* tabs = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kTabs));
                ASSERT_NE(tabs, nullptr);
                EXPECT_EQ(tabs->GetItemCount(), broken ? 0 : 2);
                if (broken)
                {
                    EXPECT_EQ(d.GetText(kSearch), L"");
                    ClickPad(d, kPadManual);
                }
                d.Click(IDCANCEL);
            });
        EXPECT_FALSE(DlgTabInsertCabinet(L"", L"", table, L""));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(table, original);
    }
    CString table;

    // A series chosen and cancelled: the doors stay the catalog's, no series is stored.
    CModalDrivers again;
    again.Add(
        [](CDialogDriver& d)
        {
            ChooseBaseUnitOneDoor(d);
            EXPECT_TRUE(d.Click(kDoors));
            ClickPad(d, kPadManual);
        });
    again.Add(
        [](CDialogDriver& d)
        {
            ASSERT_TRUE(d.SelectTab(kSeriesTabs, 1));
            CDialog* panel = ChildWith(d.Dialog(), kSeriesList);
            ASSERT_NE(panel, nullptr);
            CDialogDriver series(*panel);
            ASSERT_TRUE(Choose(series, kSeriesList, L"Nova (oak veneer)"));
            d.Click(IDCANCEL);
        });
    table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
    ASSERT_TRUE(DlgTabInsertCabinet(L"", L"", table, L""));
    const SResult result(table);
    const CXMLItem* door = result.Item(L"kDoor", L"kDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetAttribute(L"ID"), L"LINEA-D");
    EXPECT_EQ(FindItemByAttribute(result.root->FindChildList(L"Category"), L"K", L"Models"), nullptr);
    EXPECT_EQ(result.UIVar(L"Status"), L"2");
}

namespace
{
// Pixels of the photo beside the browser in the wood colour of the demo cabinet photos (their
// door faces, RGB 222, 196, 160, give or take the JPEG's rounding).
int PhotoWoodPixels(CDialog& dialog)
{
    return gallery::ControlPixelsNear(dialog, kPhoto, RGB(222, 196, 160), 16, "CabinetInsert_photo");
}
} // namespace

// The one-door base unit chosen in its group: the list of the group's entries (its photos),
// null when the panel or its list is not there.
static CListCtrl* ChooseBaseUnitEntry(CDialogDriver& d)
{
    ChooseEntry(d, L"Base units", L"Base unit, one door");
    CDialog* panel = ChildWith(d.Dialog(), kWidths);
    return panel ? dynamic_cast<CListCtrl*>(panel->GetDlgItem(kEntries)) : nullptr;
}

TEST_F(CabinetInsert, EntryListShowsEachEntrysPhotoFromTheCatalogsFolder)
{
    // The base units' photos are under the catalog's own folder (Catalog/Aldermoor/photos/
    // cabinet): every entry shown gets its photo, a door face in wood colour above its name.
    CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CListCtrl* entries = ChooseBaseUnitEntry(d);
            ASSERT_NE(entries, nullptr);
            ASSERT_GE(entries->GetItemCount(), 3);
            gallery::WritePicture(d.Dialog(), "Orvex_DlgTabInsertCabinet_EntryPhotos");
            CBitmap picture;
            ASSERT_TRUE(gallery::LoadPicture(
                (gallery::Folder() / "Orvex_DlgTabInsertCabinet_EntryPhotos.png").string(),
                picture));
            const std::vector<COLORREF> pixels = picture.GetPixels();
            const int width = picture.GetSize().cx;
            const auto near = [](int value, int wanted)
            { return value >= wanted - 16 && value <= wanted + 16; };
            CRect client;
            entries->GetClientRect(&client);
            int checked = 0;
            for (int i = 0; i < entries->GetItemCount(); ++i)
            {
                CRect icon;
                ASSERT_TRUE(entries->GetItemRect(i, &icon, LVIR_ICON));
                if (icon.bottom > client.bottom || icon.right > client.right)
                    continue; // not (wholly) in view
                entries->ClientToScreen(&icon);
                d.Dialog().ScreenToClient(&icon);
                int wood = 0;
                for (int y = icon.top; y < icon.bottom; ++y)
                    for (int x = icon.left; x < icon.right; ++x)
                    {
                        const COLORREF c = pixels[static_cast<std::size_t>(y) * width + x];
                        wood += near(GetRValue(c), 222) && near(GetGValue(c), 196) &&
                                near(GetBValue(c), 160);
                    }
                // The photo's carcass and door faces (an oven base's oven is dark, a dishwasher
                // front's dishwasher steel, a filler narrow): a hundred pixels or more; a cell
                // without its photo has none.
                EXPECT_GT(wood, 60) << ToUtf8(entries->GetItemText(i, 0).Str());
                ++checked;
            }
            EXPECT_GE(checked, 3);
            d.Click(IDCANCEL);
        });
    EXPECT_FALSE(DlgTabInsertCabinet(L"", L"", table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
}

TEST_F(CabinetInsert, SeriesDialogListsTheCabinetsDoorsWithTheirDoorAndHandlePhotos)
{
    // The door panel: list of the cabinet's doors, door model and handle with their photos; the
    // series panel: the handle's photo. The demo handle photos are grey metal on white, the
    // door photos carry a dark grey handle bar.
    enum : int
    {
        kDoorList = 1117,
        kDoorModel = 1204,
        kDoorPhoto = 1087,
        kDoorHandlePhoto = 1085,
        kSeriesHandlePhoto = 1195,
    };
    const COLORREF metal = RGB(120, 120, 128);
    const COLORREF bar = RGB(90, 90, 90);
    struct SCase
    {
        const wchar_t* entry;
        const wchar_t* door; // the one door kind listed
    };
    const SCase cases[] = {
        {L"Base unit, one door", L"Door"},
        {L"Drawer unit, three drawers", L"Drawer front"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.entry));
        CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                ChooseEntry(d, L"Base units", c.entry);
                EXPECT_TRUE(d.Click(kDoors));
                d.Click(IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The series panel holds a hidden list of the same id: the shown panel's.
                CDialog* panel = ChildWith(d.Dialog(), kDoorList);
                ASSERT_NE(panel, nullptr);
                auto* list = dynamic_cast<CListBox*>(panel->GetDlgItem(kDoorList));
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->GetCount(), 1);
                CString text;
                list->GetText(0, text);
                EXPECT_EQ(text, c.door);
                CString model;
                panel->GetDlgItem(kDoorModel)->GetWindowText(model);
                EXPECT_FALSE(model.IsEmpty());
                EXPECT_GT(gallery::ControlPixelsNear(d.Dialog(), kDoorPhoto, bar, 20,
                                                     "SeriesDoors_door"),
                          50);
                EXPECT_GT(gallery::ControlPixelsNear(d.Dialog(), kDoorHandlePhoto, metal, 20,
                                                     "SeriesDoors_handle"),
                          300);
                // Both photos carry the marker that a click opens the photo choice.
                const COLORREF ink = RGB(17, 54, 102);
                for (const int photo : {kDoorPhoto, kDoorHandlePhoto})
                    EXPECT_GT(gallery::ControlPixelsNear(d.Dialog(), photo, ink, 12,
                                                         "SeriesDoors_marker", 28),
                              60)
                        << photo;
                ASSERT_TRUE(d.SelectTab(kSeriesTabs, 1));
                EXPECT_GT(gallery::ControlPixelsNear(d.Dialog(), kSeriesHandlePhoto, metal, 20,
                                                     "SeriesDoors_series_handle"),
                          300);
                d.Click(IDCANCEL);
            });
        EXPECT_FALSE(DlgTabInsertCabinet(L"", L"", table, L""));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
}

TEST_F(CabinetInsert, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"Country", language);
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
        const std::string suffix = "_" + ToUtf8(language);
        CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/>"
                        L"<UIVar Name=\"LimitLeft\" Value=\"60cm\"/></Root>";
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                const bool spanish = CString(language) == L"ESP";
                ChooseBaseUnitOneDoor(d, spanish ? L"Muebles bajos" : L"Base units",
                                      spanish ? L"Bajo una puerta" : L"Base unit, one door");
                gallery::WritePicture(d.Dialog(), "Orvex_DlgTabInsertCabinet" + suffix);
                // The chosen cabinet's photo from the catalog's photo folder: its door face
                // (about 110 x 100 pixels) is wood coloured.
                EXPECT_GT(PhotoWoodPixels(d.Dialog()), 5000);
                d.Click(kDoors);
                d.Click(IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgSelectInsertSeries_Doors" + suffix);
                ASSERT_TRUE(d.SelectTab(kSeriesTabs, 1));
                gallery::WritePicture(d.Dialog(), "Orvex_DlgSelectInsertSeries" + suffix);
                // The series' door and handle models are named in the user's language.
                const bool spanish = CString(language) == L"ESP";
                CDialog* panel = ChildWith(d.Dialog(), kSeriesList);
                ASSERT_NE(panel, nullptr);
                const CDialogDriver series(*panel);
                EXPECT_EQ(series.GetText(kDoorModel),
                          CString(spanish ? L"Puerta Linea" : L"Linea door"));
                EXPECT_EQ(series.GetText(kHandleModel),
                          CString(spanish ? L"Perfil gola" : L"Gola profile"));
                d.Click(IDCANCEL);
            });
        EXPECT_FALSE(DlgTabInsertCabinet(L"", L"", table, L""));
    }
}

// The dialog opens again at the place and size it was closed at: each opening after a cabinet
// was placed has the window and client size of the one before, and its list of entries the
// same size with the same entries wholly in view (no row more, none cut).
TEST_F(CabinetInsert, EachOpeningHasTheSizeTheDialogWasClosedAt)
{
    struct SOpening
    {
        CRect window, client, list;
        int whole = 0; // entries wholly in view
    };
    std::vector<SOpening> openings;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE("opening " + std::to_string(round + 1));
        CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // Under a window manager the dialog is framed and laid out a moment after it
                // opens: read once the places no longer change (a bounded wait); the choice is
                // made then, as a person makes it, and read again once the list is laid out.
                CListCtrl* entries = nullptr;
                SOpening opening;
                const auto settle = [&]
                {
                    auto steadySince = std::chrono::steady_clock::now();
                    return uitest::PumpUntil(
                        [&]
                        {
                            SOpening now;
                            d.Dialog().GetWindowRect(&now.window);
                            d.Dialog().GetClientRect(&now.client);
                            if (entries)
                                entries->GetClientRect(&now.list);
                            const auto time = std::chrono::steady_clock::now();
                            const bool steady = now.window == opening.window &&
                                                now.client == opening.client &&
                                                now.list == opening.list &&
                                                d.Dialog().IsWindowVisible();
                            if (!steady)
                                steadySince = time;
                            opening = now;
                            return time - steadySince >= std::chrono::milliseconds(200);
                        },
                        std::chrono::seconds(3));
                };
                EXPECT_TRUE(settle());
                entries = ChooseBaseUnitEntry(d);
                ASSERT_NE(entries, nullptr);
                EXPECT_TRUE(settle());
                gallery::WritePicture(d.Dialog(), "Orvex_DlgTabInsertCabinet_Opening" +
                                                      std::to_string(openings.size() + 1));
                for (int i = 0; i < entries->GetItemCount(); ++i)
                {
                    CRect cell;
                    entries->GetItemRect(i, &cell, LVIR_BOUNDS);
                    opening.whole += cell.top >= 0 && cell.bottom <= opening.list.bottom;
                }
                openings.push_back(opening);
                ClickPad(d, kPadRight);
            });
        EXPECT_TRUE(DlgTabInsertCabinet(L"", L"", table, L""));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        ASSERT_EQ(openings.size(), static_cast<size_t>(round + 1));
    }
    EXPECT_GT(openings[0].whole, 0);
    for (size_t i = 1; i < openings.size(); ++i)
    {
        SCOPED_TRACE("opening " + std::to_string(i + 1));
        EXPECT_EQ(openings[i].window, openings[i - 1].window);
        EXPECT_EQ(openings[i].client, openings[i - 1].client);
        EXPECT_EQ(openings[i].list, openings[i - 1].list);
        EXPECT_EQ(openings[i].whole, openings[i - 1].whole);
    }
}

TEST_F(CabinetInsert, OvenTabOfAnOvenBaseAndItsSetDefault)
{
    CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            ChooseEntry(d, L"Base units", L"Oven base");
            EXPECT_EQ(d.GetText(kSearch), L"BUOV60");
            // The oven built into it has a tab of its own after the two cabinets.
            ASSERT_TRUE(d.SelectTab(kTabs, 2));
            EXPECT_FALSE(d.IsEnabled(kDoors));
            EXPECT_EQ(d.GetText(kSearch), L"OV-60");
            gallery::WritePicture(d.Dialog(), "Orvex_DlgTabInsertCabinet_Oven");
            // "Set default" stays hidden; shown here, its click goes the user's way.
            CDialog* appliances = ChildWith(d.Dialog(), kSetDefault);
            ASSERT_NE(appliances, nullptr);
            EXPECT_FALSE(CDialogDriver(*appliances).IsVisible(kSetDefault));
            appliances->GetDlgItem(kSetDefault)->ShowWindow(SW_SHOW);
            EXPECT_TRUE(CDialogDriver(*appliances).Click(kSetDefault));
            d.Click(IDCANCEL);
        });
    EXPECT_FALSE(DlgTabInsertCabinet(L"", L"", table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);

    // The overlay holds the catalogs index with the oven as the default of its kind.
    std::string text;
    bool opened = false;
    ASSERT_TRUE(LoadEncodedXmlFile(FromUtf8(m_registry + "/data/Tarnwick/Vellicor/data/Catalogs.xml"),
                                   text, opened));
    CXMLFileGenericNew index;
    ASSERT_TRUE(index.LoadFromString(FromUtf8(text)));
    const CXMLItem* oven = FindItemByAttribute(index.FindRoot()->FindChildList(L"Default"), L"Kind", L"kOven");
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->GetAttribute(L"ID"), L"OV-60");
    EXPECT_EQ(oven->GetAttribute(L"Category"), L"ApplianceCatalog");
}

TEST_F(CabinetInsert, SecondCabinetIsCheckedWithItsOwnQuestion)
{
    // The one-door base unit takes a top box; both are 40 cm, the free length 30 cm.
    CString table = kThirtyFreeOnTheRight;
    CModalDrivers drivers;
    std::vector<CString> questions;
    drivers.Add(
        [](CDialogDriver& d)
        {
            ChooseBaseUnitOneDoor(d);
            SwitchSecondCabinetOn(d);
            ASSERT_TRUE(d.SelectTab(kTabs, 1));
            EXPECT_EQ(d.GetText(kSearch), L"TX1D40L");
            gallery::WritePicture(d.Dialog(), "Orvex_DlgTabInsertCabinet_Second");
            ClickPad(d, kPadRight);
        });
    for (int i = 0; i < 2; ++i)
        drivers.Add(
            [&questions](CDialogDriver& d)
            {
                questions.push_back(d.GetText(kQuestionMessage));
                d.Click(IDOK);
            });
    ASSERT_TRUE(DlgTabInsertCabinet(L"", L"", table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[0].Find(L"The item does not fit"), -1);
    EXPECT_NE(questions[1].Find(L"second part"), -1);
    const SResult result(table);
    const CXMLDataList* tabs = result.root->FindChildList(L"Tab");
    const CXMLItem* second = FindItemByAttribute(tabs, L"Cabinet", L"2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetAttribute(L"bUse"), L"1");
    EXPECT_EQ(second->GetAttribute(L"Reference"), L"TX1D40L");
    EXPECT_EQ(result.UIVar(L"Status"), L"8");
}
