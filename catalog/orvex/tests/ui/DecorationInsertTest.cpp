// The decoration insertion entry point driven as Vellicor calls it (this program links
// libOrvex.so at load time), on the demo data folder of the build: browsing, the reference
// search, the photo choice, the measures, the fit question and each placement button, and what
// the table text brings back.
#include "BuildFolders.h"
#include "CabinetDialogDriving.h"
#include "GalleryCheck.h"
#include "ModelDialogTestSupport.h"
#include "OrvexExports.h"
#include "labels/XLabels.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using cabinet_driving::PanelOver;

// Registry key under HKEY_LOCAL_MACHINE that tests write before they call SetKeyBw2000Orvex, whose
// two arguments repeat its last two parts. The value "Country" chooses the language; the value
// with the empty name holds the data folder.
const CString kKey(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
// Relative to the data folder, and in lower case on purpose of the checks: the results give this
// text back as it was passed, in CatalogPath and at the start of Photo, while the folder on disk
// is spelled "Catalog/accessories".
const CString kFolder(L"catalog/accessories");
const CString kFile(L"Furniture.xml");

// Control ids as the user meets them.
enum : int
{
    // The three places are handed to PanelOver, which finds the child panel there. A control
    // inside a panel must be reached through a driver made over that panel, not through the
    // dialog's own driver.
    kBrowserPlace = 1003,
    kPadPlace = 1104,
    kDistancesPlace = 1006,
    // The next four are on the insertion dialog itself, so the tests use them directly on its
    // driver.
    kPhoto = 1042,
    kSearch = 1054,
    kMeasures = 1014,
    kDescription = 1010,
    // Left, right and by hand each end the dialog with a status of their own: 7, 8 and 2. The
    // multiple box ends nothing; it only changes what Multiple holds afterwards.
    kPadLeft = 1090,
    kPadRight = 1092,
    kPadManual = 1113,
    kPadMultiple = 1111,
    kTakeBack = 1108,
    kPickBase = 1112,
    // The browser's levels from top to bottom are a combo box, two list boxes, a list control for
    // the items and the variants. The kind matters, since each is read by a different helper.
    kLevel0 = 1024,
    kLevel1 = 1025,
    kLevel2 = 1026,
    kItemsLevel = 1027,
    kVariantsLevel = 1028,
    // These two belong to the measures dialog, a modal dialog of its own that needs a second
    // driver.
    kMeasuresWidth = 1022,
    kMeasuresUnit = 1018,
};

// Looks the list control up inside the browser panel at each call, so no test keeps a reference of
// its own from one dialog to the next.
CListCtrl& ItemsList(CDialog& dialog)
{
    auto* list = dynamic_cast<CListCtrl*>(PanelOver(dialog, kBrowserPlace).GetDlgItem(kItemsLevel));
    EXPECT_NE(list, nullptr);
    return *list;
}

// Gives the tests one way to run DlgOrnelInsert with a single driver. Tests that open further
// dialogs on top build their own CModalDrivers and call the entry point themselves.
class DecorationInsert : public orvex_test::CLibraryFixture
{
protected:
    // Runs the entry point with one driver on a table text.
    int Run(CString& table, bool modify, const ModalDriver& driver)
    {
        // The driver has to be in place before the call, because the entry point runs a modal
        // dialog and returns only when that has ended. Further drivers are taken in the order they
        // were added, one for each dialog that opens.
        CModalDrivers drivers;
        drivers.Add(driver);
        const int status = DlgOrnelInsert(kFolder, kFile, table, modify);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return status;
    }

    // Counts and keeps the messages shown during a test. The count runs on through the whole test,
    // so a check for one new message compares with the count taken just before.
    CMessageRecorder m_messages;
};

// The decoration tab and the protocol items of a table text.
struct SResult
{
    // Uses EXPECT because GoogleTest's ASSERT macros cannot stand in a constructor. On a text
    // without a root or without the tab, the pointer stays null, which is why callers assert on
    // tab before they read its attributes.
    explicit SResult(const CString& text)
    {
        EXPECT_TRUE(document.LoadFromString(text)) << ToUtf8(text.Str());
        CXMLItem* root = document.FindRoot();
        tab = root ? FindItemByAttribute(root->FindChildList(L"Tab"), L"Category", L"Accesory")
                   : nullptr;
        uiVars = root ? root->FindChildList(L"UIVar") : nullptr;
    }
    CString UIVar(const wchar_t* name) const
    {
        const CXMLItem* item = FindItemByAttribute(uiVars, L"Name", name);
        return item ? item->GetAttribute(L"Value") : CString(L"<none>");
    }
    CString Var(const wchar_t* attribute, const wchar_t* value, const wchar_t* wanted) const
    {
        const CXMLItem* item =
            tab ? FindItemByAttribute(tab->FindChildList(L"Var"), attribute, value) : nullptr;
        return item ? item->GetAttribute(wanted) : CString(L"<none>");
    }
    // Owns the parsed tree. The two pointers below lead into it, so they are good only as long as
    // this SResult lives.
    CXMLFileGenericNew document;
    CXMLItem* tab = nullptr;
    CXMLDataList* uiVars = nullptr;
};

// Browses down to the fern in its terracotta pot: Plants, Indoor plants, Pots, the fern.
void BrowseToFern(CDialogDriver& d)
{
    CDialogDriver browser(PanelOver(d.Dialog(), kBrowserPlace));
    // Choosing the top entry also opens the first group at both list box levels, so neither needs
    // a selection here. Row 0 of the items is then "Fern in a pot", and its variant 0 is the one
    // with reference PL-FERN-T.
    EXPECT_TRUE(browser.Select(kLevel0, 0));
    EXPECT_TRUE(AfxClickListItem(ItemsList(d.Dialog()), 0));
    EXPECT_TRUE(browser.Select(kVariantsLevel, 0));
}
} // namespace

namespace
{
// The texts a list box level of the browser shows, in order.
std::vector<CString> LevelTexts(CDialog& dialog, int level)
{
    std::vector<CString> texts;
    auto* box = dynamic_cast<CListBox*>(PanelOver(dialog, kBrowserPlace).GetDlgItem(level));
    EXPECT_NE(box, nullptr) << "no list box at " << level;
    // EXPECT_NE does not leave the function, so the loop tests box again; with no list box the
    // result is simply empty.
    for (int i = 0; box && i < box->GetCount(); ++i)
    {
        CString text;
        box->GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// The items level is a list control and not a list box, so LevelTexts cannot read it. This takes
// the first column, row by row.
std::vector<CString> ItemTexts(CDialog& dialog)
{
    std::vector<CString> texts;
    CListCtrl& items = ItemsList(dialog);
    for (int i = 0; i < items.GetItemCount(); ++i)
        texts.push_back(items.GetItemText(i, 0));
    return texts;
}
} // namespace

TEST_F(DecorationInsert, TheFirstCatalogsContentIsShownOnOpening)
{
    // The catalog combo opens on "Plants"; the levels under it show its groups ("Indoor plants"
    // first, whose one group is "Pots"), the pots' three items in catalog order and the first
    // item's variant, exactly as choosing "Plants" by hand shows them.
    const auto shown = [](CDialogDriver& d)
    {
        CDialogDriver browser(PanelOver(d.Dialog(), kBrowserPlace));
        const std::vector<CString> groups = LevelTexts(d.Dialog(), kLevel1);
        // Packs the state into one vector so that two moments can be compared with a single ==. An
        // empty level yields an empty text instead of a call to front() on nothing, and a third
        // level with more or fewer than one group yields a text that cannot match "Pots".
        return std::vector<CString>{browser.GetText(kLevel0),
                                    groups.empty() ? CString() : groups.front(),
                                    LevelTexts(d.Dialog(), kLevel2).size() == 1
                                        ? LevelTexts(d.Dialog(), kLevel2).front()
                                        : CString(L"<not one group>"),
                                    d.GetText(kDescription), d.GetText(kSearch)};
    };
    CString table = L"<Table/>";
    EXPECT_EQ(Run(table, false,
                  [&](CDialogDriver& d)
                  {
                      const std::vector<CString> opened = shown(d);
                      EXPECT_EQ(opened, (std::vector<CString>{L"Plants", L"Indoor plants", L"Pots",
                                                              L"Fern in a terracotta pot",
                                                              L"PL-FERN-T"}));
                      EXPECT_EQ(ItemTexts(d.Dialog()),
                                (std::vector<CString>{L"Fern in a pot", L"Palm in a pot",
                                                      L"Orchid"}));
                      // Choosing the entry that is already current must lead to the same state as
                      // opening did, so the snapshot is taken a second time and compared with the
                      // first.
                      CDialogDriver browser(PanelOver(d.Dialog(), kBrowserPlace));
                      EXPECT_TRUE(browser.Select(kLevel0, 0));
                      EXPECT_EQ(shown(d), opened);
                      d.Click(IDCANCEL);
                  }),
              0);
}

TEST_F(DecorationInsert, BrowsedItemGoesInByHandWithItsReferencePhotoAndMeasures)
{
    // The left limit is present but empty, so no fit question comes up and one driver is enough.
    CString table = L"<Table><UIVar Name=\"LimitLeft\" Value=\"\"/></Table>";
    const int status = Run(table, false,
                           [](CDialogDriver& d)
                           {
                               BrowseToFern(d);
                               EXPECT_EQ(d.GetText(kDescription), L"Fern in a terracotta pot");
                               CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                               EXPECT_TRUE(pad.Click(kPadManual));
                           });
    // The status is checked twice: as the return value here, and as the text "2" written to the
    // Status variable below.
    EXPECT_EQ(status, 2);
    const SResult result(table);
    ASSERT_NE(result.tab, nullptr);
    EXPECT_EQ(result.tab->GetAttribute(L"Reference"), L"PL-FERN-T");
    // The photo is the folder as passed, then "\photos\ornel\", then the file name the catalog
    // gives, so the two kinds of slash are expected.
    EXPECT_EQ(result.tab->GetAttribute(L"Photo"), L"catalog/accessories\\photos\\ornel\\fern.bmp");
    EXPECT_EQ(result.Var(L"Type", L"InputX", L"Value"), L"35cm");
    EXPECT_EQ(result.Var(L"Type", L"InputE", L"Name"), L"Elevation");
    // The elevation is written even though nobody entered one; it comes out as 0cm.
    EXPECT_EQ(result.Var(L"Type", L"InputE", L"Value"), L"0cm");
    EXPECT_EQ(result.Var(L"Name", L"Leaves", L"Value"), L"12");
    EXPECT_EQ(result.tab->FindChildList(L"S")->GetCount(), 2);
    EXPECT_EQ(result.tab->FindChildList(L"G")->GetCount(), 2) << "the pot's and the leaves' materials";
    EXPECT_EQ(result.UIVar(L"Status"), L"2");
    EXPECT_EQ(result.UIVar(L"CatalogPath"), L"catalog/accessories");
    EXPECT_EQ(result.UIVar(L"Multiple"), L"");
}

// Each orchid goes in with a photo of its own colour that the data folder holds.
TEST_F(DecorationInsert, EachOrchidGoesInWithAPhotoOfItsOwn)
{
    // The variant is the position in the variants level, and the other two columns are what that
    // choice must write. Both rows share one item, so only the variant can make the photo differ.
    const struct
    {
        int variant;
        const wchar_t* reference;
        const wchar_t* photo;
    } cases[] = {{0, L"PL-ORCH-B", L"orchid_white.jpg"}, {1, L"PL-ORCH-R", L"orchid_pink.jpg"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.reference));
        CString table = L"<Table><UIVar Name=\"LimitLeft\" Value=\"\"/></Table>";
        EXPECT_EQ(Run(table, false,
                      [&](CDialogDriver& d)
                      {
                          CDialogDriver browser(PanelOver(d.Dialog(), kBrowserPlace));
                          EXPECT_TRUE(browser.Select(kLevel0, 0));
                          // Makes sure that row 2 is the orchid before it is clicked, so a change
                          // in the catalog's order fails here and not later with a puzzling
                          // reference.
                          ASSERT_EQ(ItemTexts(d.Dialog()).at(2), L"Orchid");
                          EXPECT_TRUE(AfxClickListItem(ItemsList(d.Dialog()), 2));
                          EXPECT_TRUE(browser.Select(kVariantsLevel, c.variant));
                          CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                          EXPECT_TRUE(pad.Click(kPadManual));
                      }),
                  2);
        const SResult result(table);
        ASSERT_NE(result.tab, nullptr);
        EXPECT_EQ(result.tab->GetAttribute(L"Reference"), c.reference);
        EXPECT_EQ(result.tab->GetAttribute(L"Photo"),
                  CString(L"catalog/accessories\\photos\\ornel\\") + c.photo);
        // The attribute is compared in lower case as passed, but the file is looked for under
        // "Catalog", the spelling on disk, which matters on a file system that tells letter case
        // apart.
        EXPECT_TRUE(fs::is_regular_file(fs::path(buildfolders::DemoData()) /
                                        "Catalog/accessories/photos/ornel" / ToUtf8(c.photo)));
    }
}

namespace
{
// The English and translated texts of keys of one group of the demo text table.
std::vector<gallery::STextPair> DemoTextPairs(const wchar_t* language)
{
    return model_test::DemoTextPairs(language, {{L"DlgChildPad", L"IDC_CHECK_MULTIPLE"},
                                                {L"DlgChildDistances", L"IDF_FREEDISTANCE"},
                                                {L"DlgLabels", L"IDF_REFERENCE"},
                                                {L"DlgLabels", L"IDL_WIDTH"},
                                                {L"DlgLabels", L"IDL_DEPTH"},
                                                {L"DlgLabels", L"IDL_HEIGHT"},
                                                {L"DlgLabels", L"IDL_ELEVATION"},
                                                {L"DlgLabels", L"IDF_MEASURES"},
                                                {L"Labels", L"50489"}});
}
} // namespace

// Draws the insertion dialog, the measures dialog and the fit question once for each language. The
// text pairs go to WritePicture with every picture, and the only direct check here is that the
// cancelled insertion returns 0.
TEST_F(DecorationInsert, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        // The language is written first and SetKeyBw2000Orvex called after it, the order kept by
        // each test here that changes the registry.
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"Country", language);
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
        const std::string suffix = "_" + ToUtf8(language);
        const auto pairs = DemoTextPairs(language);
        // The fern is 35 cm wide and the left side has 30 cm, so the left button is sure to bring
        // up the question that the third driver draws.
        CString table = L"<Table><UIVar Name=\"HasBase\" Value=\"1\"/>"
                        L"<UIVar Name=\"LimitLeft\" Value=\"30cm\"/>"
                        L"<UIVar Name=\"LimitRight\" Value=\"120cm\"/></Table>";
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                BrowseToFern(d);
                gallery::WritePicture(d.Dialog(), "Orvex_DlgOrnelInsert" + suffix, pairs);
                // The measures dialog opens inside this click and is closed by the second driver
                // before the click returns. The left button then does the same with the question
                // and the third driver, so the order of these clicks must match the order of the
                // drivers.
                d.Click(kMeasures);
                CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                pad.Click(kPadLeft);
                d.Click(IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgOrnelMeasures" + suffix, pairs);
                d.Key(VK_ESCAPE);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgYesNoModification" + suffix, pairs);
                // Escape declines the insertion, which leaves the first dialog open for its
                // IDCANCEL and makes the final status 0.
                d.Key(VK_ESCAPE);
            });
        EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 0);
    }
}

TEST_F(DecorationInsert, TypedReferenceIsCompletedAndShownInTheBrowser)
{
    CString table = L"<Table/>";
    const int status = Run(table, false,
                           [](CDialogDriver& d)
                           {
                               // Type names no control, so its keys go to the one that has the
                               // focus; the search box must have it first.
                               ASSERT_TRUE(d.Focus(kSearch));
                               // Typed in small letters although the references are in capitals,
                               // so the completion has to ignore letter case: "pl-f" becomes
                               // "PL-FERN-T".
                               d.Type(L"pl-f");
                               // Completed to the first reference that starts so.
                               EXPECT_EQ(d.GetText(kSearch), L"PL-FERN-T");
                               EXPECT_EQ(d.GetText(kDescription), L"Fern in a terracotta pot");
                               CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                               EXPECT_TRUE(pad.Click(kPadManual));
                           });
    EXPECT_EQ(status, 2);
    const SResult result(table);
    ASSERT_NE(result.tab, nullptr);
    EXPECT_EQ(result.tab->GetAttribute(L"Reference"), L"PL-FERN-T");
}

TEST_F(DecorationInsert, ChosenSearchEntryAndPhotoChoiceSelectInTheBrowser)
{
    CString table = L"<Table/>";
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            // A reference chosen from the search box's list: the sorted entries start with
            // LI-DESK-L, LI-GLASS-C.
            ASSERT_TRUE(d.Select(kSearch, 0));
            EXPECT_EQ(d.GetText(kDescription), L"Brass worktop lamp");
            // The photo opens the choice of every reference by its photo.
            EXPECT_TRUE(d.Click(kPhoto));
            // The click on the photo returns only after the second driver has closed the choice.
            // By now the bowl has replaced the lamp in the browser, and the bowl is what the pad
            // inserts.
            CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
            EXPECT_TRUE(pad.Click(kPadManual));
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(1001));
            ASSERT_NE(list, nullptr);
            // The lamp is preselected; the wooden fruit bowl is picked instead.
            int bowl = -1;
            // Goes through all rows and finds both references by their text, so the test does not
            // depend on the order of the list. The bowl's row is kept for the click below.
            for (int i = 0; i < list->GetItemCount(); ++i)
            {
                if (list->GetItemText(i, 0) == L"TW-BOWL-M")
                    bowl = i;
                if (list->GetItemText(i, 0) == L"LI-DESK-L")
                {
                    EXPECT_EQ(list->GetItemState(i, LVIS_SELECTED), UINT(LVIS_SELECTED));
                }
            }
            ASSERT_GE(bowl, 0);
            EXPECT_TRUE(AfxClickListItem(*list, bowl));
            EXPECT_TRUE(d.Click(IDOK));
        });
    EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 2);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    const SResult result(table);
    ASSERT_NE(result.tab, nullptr);
    EXPECT_EQ(result.tab->GetAttribute(L"Reference"), L"TW-BOWL-M");
    // Composed, whether or not such a file exists.
    EXPECT_EQ(result.tab->GetAttribute(L"Photo"), L"catalog/accessories\\photos\\ornel\\TW-BOWL-M");
    // The question's message lists no missing photo: the missing ones show the built-in
    // picture, one message per fill names them.
    EXPECT_LE(m_messages.GetCount(), 1);
}

TEST_F(DecorationInsert, MeasuresInMillimetresAreWrittenInTheDrawingUnit)
{
    CString table = L"<Table/>";
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            BrowseToFern(d);
            EXPECT_TRUE(d.Click(kMeasures));
            CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
            EXPECT_TRUE(pad.Click(kPadManual));
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            // The dialog opens in centimetres with the catalog's 35. Choosing millimetres must
            // convert the number in the field, 35 cm to 350 mm, and not just relabel it.
            EXPECT_EQ(d.GetText(kMeasuresWidth), L"35");
            // Sorted: Centimeters, Inches, Meters, Millimeters.
            ASSERT_TRUE(d.Select(kMeasuresUnit, 3));
            EXPECT_EQ(d.GetText(kMeasuresWidth), L"350");
            d.SetText(kMeasuresWidth, L"600");
            EXPECT_TRUE(d.Click(IDOK));
        });
    EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 2);
    const SResult result(table);
    // 600 mm typed comes back as 60cm: the unit chosen in the measures dialog serves for entry
    // only and does not reach the table.
    EXPECT_EQ(result.Var(L"Type", L"InputX", L"Value"), L"60cm");
    // Only the width field was edited, yet InputZ must be 60cm as well.
    EXPECT_EQ(result.Var(L"Type", L"InputZ", L"Value"), L"60cm");
}

TEST_F(DecorationInsert, AMeasureThatIsNoNumberOrNotAboveZeroIsRefusedAtItsField)
{
    CString table = L"<Table/>";
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            // The measures dialog runs inside the click on kMeasures and ends by Escape, so the
            // insertion dialog is still open afterwards and is cancelled here.
            BrowseToFern(d);
            EXPECT_TRUE(d.Click(kMeasures));
            d.Click(IDCANCEL);
        });
    drivers.Add(
        [this](CDialogDriver& d)
        {
            // Each refusal names the field and keeps the dialog open on it.
            const struct
            {
                // Covers text that is no number, the limit itself and a value below it. Zero gets
                // the same message as -5, so the bound is strict.
                const wchar_t* typed;
                const wchar_t* message;
            } refused[] = {{L"wide", L"Width: Please enter a number."},
                           {L"0", L"Width: Please enter a number greater than 0."},
                           {L"-5", L"Width: Please enter a number greater than 0."}};
            for (const auto& r : refused)
            {
                SCOPED_TRACE(ToUtf8(r.typed));
                // Taken anew for each case, because the recorder keeps counting; the check below
                // then asks for exactly one message per refusal.
                const int messages = m_messages.GetCount();
                d.SetText(kMeasuresWidth, r.typed);
                EXPECT_TRUE(d.Click(IDOK));
                // A refused OK must leave the dialog running, with the focus back in the field at
                // fault, so the next round can type into it straight away.
                EXPECT_TRUE(d.Dialog().IsModalRunning());
                EXPECT_TRUE(d.HasFocus(kMeasuresWidth));
                EXPECT_EQ(m_messages.GetCount(), messages + 1);
                EXPECT_EQ(m_messages.GetLastText(), CString(r.message));
            }
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 0);
    // Neither the refused entries nor the cancelled dialogs may leave a trace in the caller's
    // text.
    EXPECT_EQ(table, L"<Table/>");
}

TEST_F(DecorationInsert, TheFitQuestionKeepsTheDialogOnCancelAndInsertsOnOk)
{
    // 30 cm on the left is too little for the 35 cm fern, and the right limit is empty. One text
    // thus serves both halves of the test: left asks, right does not.
    const CString given = L"<Table><UIVar Name=\"HasBase\" Value=\"1\"/>"
                          L"<UIVar Name=\"LimitLeft\" Value=\"30cm\"/>"
                          L"<UIVar Name=\"LimitRight\" Value=\"\"/></Table>";
    CString table = given;
    CModalDrivers drivers;
    // Counts the questions from inside their drivers, so the check for 2 proves that both really
    // opened and that the first answer was not remembered.
    int questions = 0;
    drivers.Add(
        [](CDialogDriver& d)
        {
            BrowseToFern(d);
            CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
            // 35 cm wide in 30 cm: asked; Cancel stays.
            EXPECT_TRUE(pad.Click(kPadLeft));
            EXPECT_TRUE(d.Dialog().IsModalRunning());
            // Asked again; OK inserts on the left.
            EXPECT_TRUE(pad.Click(kPadLeft));
        });
    drivers.Add(
        [&](CDialogDriver& d)
        {
            ++questions;
            EXPECT_EQ(d.GetText(1186), L"The item does not fit in the free space. Do you want to "
                                       L"insert it anyway?");
            EXPECT_FALSE(d.IsVisible(1136));
            d.Click(IDCANCEL);
        });
    drivers.Add(
        [&](CDialogDriver& d)
        {
            ++questions;
            // Enter stands for OK here, as the result shows: the insertion goes through with
            // status 7.
            d.Key(VK_RETURN);
        });
    EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 7);
    EXPECT_EQ(questions, 2);
    const SResult result(table);
    EXPECT_EQ(result.UIVar(L"Status"), L"7");
    // Both distances are written as "0" by the left button, while the limit the caller gave stays
    // "30cm".
    EXPECT_EQ(result.UIVar(L"DistanceToLast"), L"0");
    EXPECT_EQ(result.UIVar(L"DistanceToBack"), L"0");
    EXPECT_EQ(result.UIVar(L"LimitLeft"), L"30cm");

    // An empty limit never asks: right inserts at once.
    table = given;
    EXPECT_EQ(Run(table, false,
                  [](CDialogDriver& d)
                  {
                      BrowseToFern(d);
                      CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                      EXPECT_TRUE(pad.Click(kPadRight));
                  }),
              8);
}

TEST_F(DecorationInsert, DistancesButtonsAndMultipleAndCancel)
{
    // One round: what to do once the fern is chosen, the status it must return and the text
    // Multiple must hold afterwards.
    struct SCase
    {
        const char* name;
        std::function<void(CDialogDriver&)> act;
        int status;
        const wchar_t* multiple;
    };
    const SCase cases[] = {
        {"take back",
         [](CDialogDriver& d)
         { CDialogDriver(PanelOver(d.Dialog(), kDistancesPlace)).Click(kTakeBack); },
         3, L""},
        {"pick base",
         [](CDialogDriver& d)
         { CDialogDriver(PanelOver(d.Dialog(), kDistancesPlace)).Click(kPickBase); },
         5, L""},
        {"several by hand",
         [](CDialogDriver& d)
         {
             // Compare with the plain insertion by hand: the status is 2 either way, and only
             // Multiple changes, from "" to "1".
             CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
             pad.Click(kPadMultiple);
             pad.Click(kPadManual);
         },
         2, L"1"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString table = L"<Table/>";
        EXPECT_EQ(Run(table, false,
                      [&](CDialogDriver& d)
                      {
                          BrowseToFern(d);
                          c.act(d);
                      }),
                  c.status);
        const SResult result(table);
        EXPECT_EQ(result.UIVar(L"Multiple"), c.multiple);
    }
    // Cancel: 0 and the caller's text as it was.
    const CString given = L"<Table><UIVar Name=\"Status\" Value=\"9\"/></Table>";
    CString table = given;
    EXPECT_EQ(Run(table, false,
                  [](CDialogDriver& d)
                  {
                      BrowseToFern(d);
                      d.Click(IDCANCEL);
                  }),
              0);
    EXPECT_EQ(table, given);
}

TEST_F(DecorationInsert, EnterAndEscapeInThePadCloseNothing)
{
    CString table = L"<Table/>";
    EXPECT_EQ(Run(table, false,
                  [](CDialogDriver& d)
                  {
                      CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                      // The keys must go to a control inside the pad. By default a dialog takes
                      // Enter as OK and Escape as Cancel, so a child panel that did the same could
                      // close itself under the user.
                      ASSERT_TRUE(pad.Focus(kPadMultiple));
                      pad.Key(VK_RETURN);
                      pad.Key(VK_ESCAPE);
                      // The insertion dialog has to be running still, which the IDCANCEL that
                      // follows needs as well.
                      EXPECT_TRUE(d.Dialog().IsModalRunning());
                      d.Click(IDCANCEL);
                  }),
              0);
}

namespace
{
// How many pixels of the measures button in a picture of the dialog have the colour.
int MeasuresButtonPixels(CDialog& dialog, COLORREF colour)
{
    // Works on a real picture of the dialog, so it sees the colour as drawn. The file has a fixed
    // name, so each call overwrites the picture of the one before.
    const std::string path = (gallery::Folder() / "DecorationInsert_modify.png").string();
    EXPECT_TRUE(AfxWriteWindowPicture(dialog, path.c_str()));
    CBitmap picture;
    EXPECT_TRUE(gallery::LoadPicture(path, picture));
    CRect button;
    dialog.GetDlgItem(kMeasures)->GetWindowRect(&button);
    // The button's rectangle comes in screen coordinates, but the pixels below are counted from
    // the dialog's client corner. Without this step the result would depend on where the dialog
    // stands on the screen.
    dialog.ScreenToClient(&button);
    // The pixels lie row after row in one vector. In a picture 400 wide, the pixel at x = 5, y = 2
    // has the index 2 * 400 + 5 = 805. The rectangle's right and bottom edges are outside the
    // button, so both loops stop before them.
    const std::vector<COLORREF> pixels = picture.GetPixels();
    const int width = picture.GetSize().cx;
    int count = 0;
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
            count += pixels[static_cast<std::size_t>(y) * width + x] == colour;
    return count;
}

// A table text as it stands after an insertion, cut down to the reference and the width, which is
// all the modify test varies. The width carries its unit, as in "40cm".
CString PlacedFern(const wchar_t* width)
{
    return CString(
               L"<Table><Tab Category=\"Accesory\" Kind=\"kOrnel\" Name=\"ORN\" Cabinet=\"ORN\" "
               L"Reference=\"PL-FERN-T\"><Var Name=\"X\" Type=\"InputX\" Value=\"") +
           width + L"\"/></Tab></Table>";
}
} // namespace

TEST_F(DecorationInsert, ModifyModeShowsThePlacedItemAndWhetherItsMeasuresDiffer)
{
    // The rule's body: pink when the measures differ from the catalog's, light blue when not.
    const COLORREF changed = RGB(250, 160, 160);
    const COLORREF normal = RGB(196, 222, 240);
    struct SCase
    {
        // The width goes into the placed item; differs says whether the button must turn pink for
        // it.
        const wchar_t* width;
        bool differs;
    };
    // 35 cm in the catalog: 40 cm differs; 35.004 cm is the same at two decimals.
    for (const SCase& c : {SCase{L"40cm", true}, SCase{L"35.004cm", false}})
    {
        SCOPED_TRACE(ToUtf8(c.width));
        CString table = PlacedFern(c.width);
        // Here modify is true, and nothing is browsed: the reference in the table alone must bring
        // up the fern.
        EXPECT_EQ(Run(table, true,
                      [&](CDialogDriver& d)
                      {
                          EXPECT_EQ(d.GetText(kSearch), L"PL-FERN-T");
                          EXPECT_EQ(d.GetText(kDescription), L"Fern in a terracotta pot");
                          CDialogDriver distances(PanelOver(d.Dialog(), kDistancesPlace));
                          // An item that is already placed cannot be taken back to a distance, so
                          // the button must be disabled in this mode.
                          EXPECT_FALSE(distances.IsEnabled(kTakeBack));
                          const int pink = MeasuresButtonPixels(d.Dialog(), changed);
                          const int blue = MeasuresButtonPixels(d.Dialog(), normal);
                          // More than 20 pixels of exactly this colour count as a coloured body,
                          // so a few stray ones decide nothing. Together the two checks ask for
                          // one colour and the absence of the other.
                          EXPECT_EQ(pink > 20, c.differs) << pink;
                          EXPECT_EQ(blue > 20, !c.differs) << blue;
                          d.Click(IDCANCEL);
                      }),
                  0);
    }
}

TEST_F(DecorationInsert, TheCatalogIsReadOncePerNameWhateverItsLetterCase)
{
    // A data folder of the test's own, whose catalog file can change between calls.
    const fs::path folder = fs::path(m_registry) / "data";
    fs::copy(buildfolders::DemoData(), folder, fs::copy_options::recursive);
    RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"", CString(folder.string()));
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    const fs::path catalog = folder / "Catalog/accessories/Furniture.xml";
    // Wraps a check so that the dialog is always cancelled after it. The check is captured by
    // value because the returned driver runs long after this call has ended.
    const auto cancelAfter = [](std::function<void(CDialogDriver&)> check)
    {
        return [check](CDialogDriver& d)
        {
            check(d);
            d.Click(IDCANCEL);
        };
    };
    const auto browsable = cancelAfter(
        [](CDialogDriver& d)
        {
            BrowseToFern(d);
            EXPECT_EQ(d.GetText(kDescription), L"Fern in a terracotta pot");
        });
    const auto run =
        [](const CString& folderName, const CString& fileName, const ModalDriver& driver)
    {
        CString table = L"<Table/>";
        CModalDrivers drivers;
        drivers.Add(driver);
        EXPECT_EQ(DlgOrnelInsert(folderName, fileName, table, false), 0);
        EXPECT_EQ(table, L"<Table/>");
    };
    const auto empty = cancelAfter(
        [](CDialogDriver& d)
        {
            CDialogDriver browser(PanelOver(d.Dialog(), kBrowserPlace));
            // Selecting fails when there is no entry at all, which is how the test sees that the
            // combo and the search box are empty.
            EXPECT_FALSE(browser.Select(kLevel0, 0));
            EXPECT_FALSE(d.Select(kSearch, 0));
            // Placing needs an item: the dialog stays.
            CDialogDriver(PanelOver(d.Dialog(), kPadPlace)).Click(kPadManual);
            EXPECT_TRUE(d.Dialog().IsModalRunning());
        });

    // A catalog that cannot be read: empty browser and search box.
    run(kFolder, L"Missing.xml", empty);
    run(kFolder, kFile, browsable);
    // From here on, only a catalog still held in memory can show the fern, so the next two kinds
    // of call tell a kept catalog from one read again.
    fs::remove(catalog);
    // The same name in other letter case is not read again: the fern is still there.
    run(L"CATALOG/Accessories", L"FURNITURE.XML", browsable);
    // After another name, the file is read again: now it is gone.
    run(kFolder, L"Other.xml", empty);
    // The name is the one that worked before, but Other.xml has come between. One catalog is held
    // at a time, the one for the name asked last.
    run(kFolder, kFile, empty);
}

namespace
{
// A data folder beside the demo one that differs only in its decoration catalog: every entry
// links to the demo folder's, but "Catalog/accessories/Furniture.xml" names its first top
// group "Lamps" instead of "Plants".
fs::path MakeSecondDataFolder(const fs::path& root)
{
    const fs::path demo(buildfolders::DemoData());
    // Makes a real folder and fills it with links to the entries of another, leaving out the one
    // the caller will make itself. Linking spares a copy of the whole demo data.
    const auto linkAllBut = [](const fs::path& from, const fs::path& to, const std::string& except)
    {
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
            if (entry.path().filename() != except)
                fs::create_symlink(entry.path(), to / entry.path().filename());
    };
    const fs::path folder = root / "second data folder";
    // Goes down from the top, and each call leaves out exactly the name that the next step creates
    // for real. If "Catalog" were linked as a whole, everything made below it would land in the
    // demo folder.
    linkAllBut(demo, folder, "Catalog");
    linkAllBut(demo / "Catalog", folder / "Catalog", "accessories");
    linkAllBut(demo / "Catalog/accessories", folder / "Catalog/accessories", "Furniture.xml");
    // Read and written in binary, so that apart from the renamed group the bytes stay the same.
    std::ifstream in(demo / "Catalog/accessories/Furniture.xml", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string plants = "Name=\"Plants\"";
    // Finds the first occurrence only, and only that one is replaced.
    const size_t at = text.find(plants);
    EXPECT_NE(at, std::string::npos);
    // The check above does not stop the function, and replace() throws when given npos as its
    // position, so the text is left alone in that case.
    if (at != std::string::npos)
        text.replace(at, plants.size(), "Name=\"Lamps\"");
    // Furniture.xml was not linked above, so this creates a new file instead of writing through a
    // link into the demo one. The stream is a temporary and closes at the end of the statement, so
    // the file is complete before the folder is returned.
    std::ofstream(folder / "Catalog/accessories/Furniture.xml", std::ios::binary) << text;
    return folder;
}
} // namespace

// The library is loaded once in a run of the program, which may change its data folder between
// two calls: the decoration dialog then shows the new folder's catalog, and back again.
TEST_F(DecorationInsert, AChangeOfDataFolderShowsTheNewFoldersCatalog)
{
    const fs::path second = MakeSecondDataFolder(m_registry);
    // Opens the dialog, reads the top level and cancels. The folder and file arguments are the
    // same on every call, so a different answer can only come from the data folder.
    const auto firstGroup = [this]
    {
        CString shown;
        CString table = L"<Table/>";
        Run(table, false,
            [&](CDialogDriver& d)
            {
                CDialogDriver browser(PanelOver(d.Dialog(), kBrowserPlace));
                shown = browser.GetText(kLevel0);
                d.Click(IDCANCEL);
            });
        return shown;
    };
    // The second folder comes twice to cover a call where nothing changed, and the demo folder
    // returns at the end to show that the way back works too.
    const struct
    {
        const char* name;
        std::string folder;
        const wchar_t* shown;
    } steps[] = {
        {"the demo folder", buildfolders::DemoData(), L"Plants"},
        {"the second folder", second.string(), L"Lamps"},
        {"the second folder again", second.string(), L"Lamps"},
        {"back to the demo folder", buildfolders::DemoData(), L"Plants"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Both lines are needed at each step: the write stores the new data folder, and the call
        // after it hands the library the key to use.
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"", FromUtf8(step.folder));
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
        EXPECT_EQ(firstGroup(), step.shown);
    }
}
