// The door and window entry points driven as Vellicor calls them (this program links
// libOrvex.so at load time), on the demo doors library of the build: preselection, the sizes a
// type shows, the photo choice, the wall's limits and the record after OK or Cancel. Also
// writes the gallery pictures of both dialogs.
#include "BuildFolders.h"
#include "GalleryCheck.h"
#include "OpeningRecords.h"
#include "OrvexExports.h"
#include "OrvexLibraryFixture.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "ui/Dialog.h"
#include "ui/Gdi.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Control ids as the user meets them.
enum : int
{
    kDoorWidth = 1023,
    kWindowWidth = 1012,
    kHeight = 1138,
    kElevation = 1072,
    kPhoto = 1042,
    kTypes = 206,
    kChoiceList = 1001,
};

const wchar_t* const kTooLarge = L"The opening is larger than the wall allows.";

class OpeningExports : public orvex_test::CLibraryFixture
{
protected:
    void SetUp() override
    {
        CLibraryFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_wall.largestWidth = 300;
        m_wall.largestHeight = 210;
    }

    bool RunDoor(const ModalDriver& driver, tagOpeningStruct& record, tagOpeningLimits* limits)
    {
        CModalDrivers drivers;
        drivers.Add(driver);
        const bool ok = ArqDoor(&record, limits);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return ok;
    }
    bool RunWindow(const ModalDriver& driver, tagOpeningStruct& record, tagOpeningLimits* limits)
    {
        CModalDrivers drivers;
        drivers.Add(driver);
        const bool ok = ArqWindow(&record, limits);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return ok;
    }

    tagOpeningLimits m_wall;
    CMessageRecorder m_messages;
};

// How many pixels of the photo (or of its bottom-right corner of the given size) are within 12
// of the colour on each channel (the photos are scaled, JPEG ones are not exact).
int PhotoPixelsNear(CDialog& dialog, COLORREF colour, const std::string& name, int corner = 0)
{
    return gallery::ControlPixelsNear(dialog, kPhoto, colour, 12, name, corner);
}
} // namespace

TEST_F(OpeningExports, DoorPreselectedByNameFillsTheRecordOnOK)
{
    tagOpeningStruct record;
    record.name = L"glazed DOOR"; // any case
    const bool ok = RunDoor(
        [](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(kTypes), L"Glazed door");
            // Width 0 in the record: the type's own sizes, as the library writes them.
            EXPECT_EQ(d.GetText(kDoorWidth), L"82.5cm");
            EXPECT_EQ(d.GetText(kHeight), L"203cm");
            EXPECT_FALSE(d.IsVisible(kElevation));
            d.SetText(kDoorWidth, L"80cm");
            EXPECT_TRUE(d.Click(IDOK));
        },
        record, &m_wall);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(record.width, 80);
    EXPECT_DOUBLE_EQ(record.height, 203);
    EXPECT_DOUBLE_EQ(record.elevation, 0);
    EXPECT_EQ(record.modelFile, L"glazeddoor.xprm");
    EXPECT_EQ(record.identifier, L"AD3");
    EXPECT_EQ(record.name, L"Glazed door");
    EXPECT_DOUBLE_EQ(record.libraryWidth, 82.5);
    EXPECT_DOUBLE_EQ(record.libraryHeight, 203);
    EXPECT_DOUBLE_EQ(record.libraryDepth, 4);
    EXPECT_DOUBLE_EQ(record.unitFactor, 1);
    EXPECT_EQ(m_messages.GetCount(), 0);
}

TEST_F(OpeningExports, RecordSizesShownAndCancelLeavesTheRecord)
{
    tagOpeningStruct record;
    record.name = L"Double door";
    record.width = 150;
    record.height = 200.5;
    record.modelFile = L"kept";
    const bool ok = RunDoor(
        [](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(kTypes), L"Double door");
            EXPECT_EQ(d.GetText(kDoorWidth), L"150");
            EXPECT_EQ(d.GetText(kHeight), L"200.5");
            d.SetText(kDoorWidth, L"90");
            EXPECT_TRUE(d.Click(IDCANCEL));
        },
        record, &m_wall);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(record.width, 150);
    EXPECT_EQ(record.modelFile, L"kept");

    // A name no type has: no selection, and OK does nothing until one is chosen.
    record.name = L"Revolving door";
    record.width = 0;
    EXPECT_TRUE(RunDoor(
        [](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(kTypes), L"");
            EXPECT_TRUE(d.Click(IDOK));
            EXPECT_TRUE(d.IsVisible(kTypes)) << "still open";
            // Sorted: Double door, Glazed door, Single door.
            EXPECT_TRUE(d.Select(kTypes, 2));
            // The demo library's sizes are metric in English too: in a centimetre project
            // the single door shows its width as stored, unit included.
            EXPECT_EQ(d.GetText(kDoorWidth), L"82.5cm");
            EXPECT_TRUE(d.Click(IDOK));
        },
        record, nullptr));
    EXPECT_EQ(record.identifier, L"AD1");
    EXPECT_EQ(record.modelFile, L"ad1");
}

TEST_F(OpeningExports, AnOpeningPlacedInOneLanguageIsFoundInTheOther)
{
    // The record as the placing left it: the name in the language of that moment and the
    // model file. The dialog in the other language selects the same type and shows its photo;
    // a record without a name is found by its model file in either language. The library names
    // the type the record names, the one the dialog opens on, by its identifier.
    const COLORREF wood = RGB(150, 100, 60);    // ad1.jpg, the single door
    const COLORREF glass = RGB(160, 205, 236);  // ad3.jpg, the glazed door
    const COLORREF casement = RGB(150, 195, 230);
    const COLORREF tilt = RGB(195, 220, 240);
    const struct
    {
        const char* name;
        const wchar_t* language;
        bool window;
        const wchar_t* recordName;
        const wchar_t* modelFile;
        const wchar_t* shown; // empty: nothing selected
        const wchar_t* type;  // the identifier of the type the record names; empty: none
        COLORREF photo;       // the colour that fills the photo, and the one that must not
        COLORREF other;
    } cases[] = {
        {"door placed in English, edited in Spanish", L"ESP", false, L"Single door", L"ad1",
         L"Puerta sencilla", L"AD1", wood, glass},
        {"door placed in Spanish, edited in English", L"ENU", false, L"Puerta acristalada",
         L"glazeddoor.xprm", L"Glazed door", L"AD3", glass, wood},
        {"window placed in English, edited in Spanish", L"ESP", true, L"Casement window", L"aw1",
         L"Ventana abatible", L"AW1", casement, tilt},
        {"window placed in Spanish, edited in English", L"ENU", true, L"Ventana oscilobatiente",
         L"aw2", L"Tilt and turn window", L"AW2", tilt, casement},
        {"a name of a third language, the model file known", L"ENU", false, L"Porta singola",
         L"AD1", L"Single door", L"AD1", wood, glass},
        {"a name and a model file no type has", L"ESP", false, L"Revolving door", L"rd9", L"", L"",
         wood, glass},
        // The room wizard's openings of projects saved before they were named: the model file
        // alone.
        {"door without a name, in English", L"ENU", false, L"", L"ad1", L"Single door", L"AD1",
         wood, glass},
        {"door without a name, in Spanish", L"ESP", false, L"", L"ad1", L"Puerta sencilla", L"AD1",
         wood, glass},
        {"window without a name, in English", L"ENU", true, L"", L"aw1", L"Casement window",
         L"AW1", casement, tilt},
        {"window without a name, in Spanish", L"ESP", true, L"", L"aw1", L"Ventana abatible",
         L"AW1", casement, tilt},
        // A new opening: the first type of the sorted list.
        {"neither a name nor a model file", L"ENU", false, L"", L"", L"Double door", L"", wood,
         glass},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Configure(c.language);
        tagOpeningStruct record;
        record.name = c.recordName;
        record.modelFile = c.modelFile;
        record.width = 80;
        record.height = 100;
        EXPECT_EQ(ArqOpeningTypeOf(record, c.window), c.type);
        const std::string picture = "OpeningExports_language_" + std::to_string(++index);
        auto check = [&](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(kTypes), c.shown);
            // The record's sizes stay shown whatever the type.
            EXPECT_EQ(d.GetText(c.window ? kWindowWidth : kDoorWidth), L"80");
            const bool found = *c.shown != 0;
            EXPECT_EQ(PhotoPixelsNear(d.Dialog(), c.photo, picture) > 1000, found);
            EXPECT_EQ(PhotoPixelsNear(d.Dialog(), c.other, picture), 0);
            EXPECT_TRUE(d.Click(found ? IDOK : IDCANCEL));
        };
        const bool ok =
            c.window ? RunWindow(check, record, nullptr) : RunDoor(check, record, nullptr);
        EXPECT_EQ(ok, *c.shown != 0);
        // OK writes the type's name in the language of the dialog, and keeps its model.
        EXPECT_EQ(record.name, *c.shown ? c.shown : c.recordName);
        if (*c.type)
            EXPECT_EQ(record.identifier, c.type);
        if (*c.modelFile)
            EXPECT_EQ(record.modelFile.CompareNoCase(c.modelFile), 0) << ToUtf8(record.modelFile.Str());
    }
}

TEST_F(OpeningExports, SizesBeyondTheWallOrNotNumbersAreRefusedInTheDialog)
{
    // The refusals in the current language, from the UI text table.
    const struct
    {
        const char* name;
        const wchar_t* language;
        int field;
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        {"wider than the wall", L"ENU", kDoorWidth, L"301", kTooLarge},
        {"higher than the wall", L"ENU", kHeight, L"2.2m", kTooLarge},
        {"width not a number", L"ENU", kDoorWidth, L"wide", L"Please enter a number."},
        {"height of 0", L"ENU", kHeight, L"0", L"Please enter a number greater than 0."},
        {"width not a number, Spanish", L"ESP", kDoorWidth, L"ancho", L"Introduzca un número."},
        {"height of 0, Spanish", L"ESP", kHeight, L"0", L"Introduzca un número mayor que 0."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Configure(c.language);
        m_messages.Clear();
        tagOpeningStruct record;
        record.name = CString(c.language) == L"ESP" ? L"Puerta sencilla" : L"Single door";
        const bool ok = RunDoor(
            [&c, this](CDialogDriver& d)
            {
                d.SetText(c.field, c.text);
                EXPECT_TRUE(d.Click(IDOK));
                EXPECT_EQ(m_messages.GetLastText(), c.message);
                EXPECT_TRUE(d.HasFocus(c.field));
                EXPECT_TRUE(d.Click(IDCANCEL));
            },
            record, &m_wall);
        EXPECT_FALSE(ok);
        EXPECT_DOUBLE_EQ(record.width, 0) << "untouched";
        EXPECT_EQ(record.identifier, L"");
    }
}

TEST_F(OpeningExports, WindowTopCheckedAgainstTheWallHeight)
{
    tagOpeningStruct record;
    record.name = L"Casement window";
    record.elevation = 100;
    const bool ok = RunWindow(
        [this](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(kElevation), L"100");
            EXPECT_EQ(d.GetText(kWindowWidth), L"100cm");
            EXPECT_EQ(d.GetText(kHeight), L"120cm");
            // 100 + 120 = 220 over a wall of 210: refused, the focus on the height.
            EXPECT_TRUE(d.Click(IDOK));
            EXPECT_EQ(m_messages.GetLastText(), kTooLarge);
            EXPECT_TRUE(d.HasFocus(kHeight));
            // A text that is no number in the elevation.
            d.SetText(kElevation, L"low");
            EXPECT_TRUE(d.Click(IDOK));
            EXPECT_EQ(m_messages.GetLastText(), L"Please enter a number.");
            EXPECT_TRUE(d.HasFocus(kElevation));
            // 90 + 120 = 210: the wall's full height.
            d.SetText(kElevation, L"90");
            EXPECT_TRUE(d.Click(IDOK));
        },
        record, &m_wall);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_messages.GetCount(), 2);
    EXPECT_DOUBLE_EQ(record.elevation, 90);
    EXPECT_DOUBLE_EQ(record.height, 120);
    EXPECT_EQ(record.modelFile, L"aw1");
    EXPECT_EQ(record.identifier, L"AW1");
    EXPECT_DOUBLE_EQ(record.libraryDepth, 7);
}

TEST_F(OpeningExports, PhotoChoicePicksTheType)
{
    tagOpeningStruct record;
    record.name = L"Casement window";
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            // aw1.jpg's panes, then AW2.bmp's paler ones, found under the window's "ID" only.
            const COLORREF casement = RGB(150, 195, 230);
            const COLORREF tilt = RGB(195, 220, 240);
            EXPECT_GT(PhotoPixelsNear(d.Dialog(), casement, "OpeningExports_casement"), 1000);
            EXPECT_EQ(PhotoPixelsNear(d.Dialog(), tilt, "OpeningExports_casement"), 0);
            EXPECT_TRUE(d.Click(kPhoto));
            EXPECT_GT(PhotoPixelsNear(d.Dialog(), tilt, "OpeningExports_tilt"), 1000);
            EXPECT_EQ(d.GetText(kTypes), L"Tilt and turn window");
            EXPECT_EQ(d.GetText(kWindowWidth), L"120cm");
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kChoiceList));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 2);
            int tilt = -1;
            for (int i = 0; i < list->GetItemCount(); ++i)
            {
                if (list->GetItemText(i, 0) == L"Casement window")
                {
                    EXPECT_EQ(list->GetItemState(i, LVIS_SELECTED), UINT(LVIS_SELECTED));
                }
                if (list->GetItemText(i, 0) == L"Tilt and turn window")
                    tilt = i;
            }
            ASSERT_GE(tilt, 0);
            EXPECT_TRUE(AfxClickListItem(*list, tilt));
            EXPECT_TRUE(d.Click(IDOK));
        });
    EXPECT_TRUE(ArqWindow(&record, &m_wall));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    EXPECT_EQ(record.identifier, L"AW2");
    EXPECT_DOUBLE_EQ(record.width, 120);
    EXPECT_DOUBLE_EQ(record.height, 140);
}

TEST_F(OpeningExports, PhotosCarryTheMarkerThatAClickOpensThemLarge)
{
    // The marker: a dark blue magnifier on magenta, the magenta shown as the button face.
    const COLORREF ink = RGB(17, 54, 102);
    const COLORREF magenta = RGB(255, 0, 255);
    tagOpeningStruct door;
    door.name = L"Double door";
    RunDoor(
        [&](CDialogDriver& d)
        {
            EXPECT_GT(PhotoPixelsNear(d.Dialog(), ink, "OpeningExports_marker_door", 28), 60);
            EXPECT_EQ(PhotoPixelsNear(d.Dialog(), magenta, "OpeningExports_marker_door", 28), 0);
            d.Key(VK_ESCAPE);
        },
        door, &m_wall);
    tagOpeningStruct window;
    window.name = L"Casement window";
    RunWindow(
        [&](CDialogDriver& d)
        {
            EXPECT_GT(PhotoPixelsNear(d.Dialog(), ink, "OpeningExports_marker_window", 28), 60);
            d.Key(VK_ESCAPE);
        },
        window, &m_wall);
}

TEST_F(OpeningExports, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        Configure(language);
        const std::string suffix = "_" + ToUtf8(language);
        tagOpeningStruct door;
        door.name = ToUtf8(language) == "ESP" ? L"Puerta doble" : L"Double door";
        RunDoor(
            [&suffix](CDialogDriver& d)
            {
                // The double door, whose photo is stored only as ".pgj".
                EXPECT_GT(PhotoPixelsNear(d.Dialog(), RGB(150, 100, 60), "OpeningExports_double"),
                          1000);
                gallery::WritePicture(d.Dialog(), "Orvex_DlgArqDoor" + suffix);
                d.Key(VK_ESCAPE);
            },
            door, &m_wall);
        tagOpeningStruct window;
        window.elevation = 90;
        RunWindow(
            [&suffix](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgArqWindow" + suffix);
                d.Key(VK_ESCAPE);
            },
            window, &m_wall);
    }
}
