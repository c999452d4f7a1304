// The decoration insertion entry point driven as Vellicor calls it (this program links
// libOrvex.so at load time), on the demo data folder of the build: browsing, the reference
// search, the photo choice, the measures, the fit question and each placement button, and what
// the table text brings back.
#include "GalleryCheck.h"
#include "exports/OrvexExports.h"
#include "labels/XLabels.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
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
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace
{
// The last two parts, Vellicor and D2.0, are the names handed to SetKeyBw2000Orvex in SetUp and in
// the gallery test, so all of them have to change together.
const CString kKey(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
const CString kFolder(L"catalog/accessories");
const CString kFile(L"Furniture.xml");

// Control ids as the user meets them.
enum : int
{
    // The kPad buttons sit in the pad panel and kLevel0, kItemsLevel and kVariantsLevel in the
    // browser panel, so the tests look them up through PanelOver and not on the dialog itself.
    kBrowserPlace = 1003,
    kPadPlace = 1104,
    kDistancesPlace = 1006,
    kPhoto = 1042,
    kSearch = 1054,
    kMeasures = 1014,
    kDescription = 1010,
    kPadLeft = 1090,
    kPadRight = 1092,
    kPadManual = 1113,
    kPadMultiple = 1111,
    kTakeBack = 1108,
    kPickBase = 1112,
    kLevel0 = 1024,
    kItemsLevel = 1027,
    kVariantsLevel = 1028,
    kMeasuresWidth = 1022,
    kMeasuresUnit = 1018,
};

// The panel the dialog laid over a placeholder: the window right after it.
CDialog& PanelOver(CDialog& dialog, int placeholder)
{
    // The next window in the stacking is the panel because PlacePanelOverPlaceholder puts it
    // directly after its placeholder; another window between the two would break this lookup.
    CWnd* holder = dialog.GetDlgItem(placeholder);
    EXPECT_NE(holder, nullptr);
    auto* panel = holder ? dynamic_cast<CDialog*>(holder->GetWindow(GW_HWNDNEXT)) : nullptr;
    EXPECT_NE(panel, nullptr) << "no panel over " << placeholder;
    return *panel;
}

CListCtrl& ItemsList(CDialog& dialog)
{
    // The items level is a list control, so BrowseToFern clicks a row in it, while the levels
    // above and below are set with Select by their id.
    auto* list = dynamic_cast<CListCtrl*>(PanelOver(dialog, kBrowserPlace).GetDlgItem(kItemsLevel));
    EXPECT_NE(list, nullptr);
    return *list;
}

// Gives each test a registry folder of its own that points at the demo data, and runs the entry
// point against it.
class DecorationInsert : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (the tests run under xvfb-run)";
        std::string pattern = (fs::temp_directory_path() / "vlcr-ornel-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X characters in place, so pattern holds
        // the finished path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_registry = pattern;
        // Has to come before the registry writes below, so that they go to the temporary folder.
        setenv("VELLICOR_REGISTRY_DIR", m_registry.c_str(), 1);
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"", CString(VLCR_DEMO_DATA_FOLDER));
        // A hundred units to the metre makes the unit a centimetre, in line with the texts the
        // tests expect, such as 35cm.
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"MeterToUnit", L"100");
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    }
    void TearDown() override
    {
        // Googletest runs TearDown even after a failed assertion in SetUp; if no folder was made,
        // m_registry is still empty and there is nothing to remove.
        unsetenv("VELLICOR_REGISTRY_DIR");
        fs::remove_all(m_registry);
    }

    // Runs the entry point with one driver on a table text.
    int Run(CString& table, bool modify, const ModalDriver& driver)
    {
        // The driver must be in place before the call, since the entry point returns only once its
        // modal dialog has been closed.
        CModalDrivers drivers;
        drivers.Add(driver);
        const int status = DlgOrnelInsert(kFolder, kFile, table, modify);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return status;
    }

    std::string m_registry;
    // No test reads it; it is a member so that it lives from before SetUp until after TearDown.
    CMessageRecorder m_messages;
};

// The decoration tab and the protocol items of a table text.
struct SResult
{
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
        // The marker tells a missing item from an empty value: the first test's check for an empty
        // Multiple fails if the item was not written at all.
        return item ? item->GetAttribute(L"Value") : CString(L"<none>");
    }
    // Finds a Var by one attribute and reads another: Var(Type, InputX, Value) gives the 35cm of
    // the item whose Type is InputX.
    CString Var(const wchar_t* attribute, const wchar_t* value, const wchar_t* wanted) const
    {
        const CXMLItem* item =
            tab ? FindItemByAttribute(tab->FindChildList(L"Var"), attribute, value) : nullptr;
        return item ? item->GetAttribute(wanted) : CString(L"<none>");
    }
    // Owns the tree that tab and uiVars point into, so both pointers are good only while this
    // object lives.
    CXMLFileGenericNew document;
    CXMLItem* tab = nullptr;
    CXMLDataList* uiVars = nullptr;
};

// Browses down to the fern in its terracotta pot: Plants, Indoor plants, Pots, the fern.
void BrowseToFern(CDialogDriver& d)
{
    // The three choices all take index 0, so a change to what comes first in the demo data would
    // lead the tests to another item.
    CDialogDriver browser(PanelOver(d.Dialog(), kBrowserPlace));
    EXPECT_TRUE(browser.Select(kLevel0, 0));
    EXPECT_TRUE(AfxClickListItem(ItemsList(d.Dialog()), 0));
    EXPECT_TRUE(browser.Select(kVariantsLevel, 0));
}
} // namespace

TEST_F(DecorationInsert, BrowsedItemGoesInByHandWithItsReferencePhotoAndMeasures)
{
    CString table = L"<Table><UIVar Name=\"LimitLeft\" Value=\"\"/></Table>";
    const int status = Run(table, false,
                           [](CDialogDriver& d)
                           {
                               BrowseToFern(d);
                               EXPECT_EQ(d.GetText(kDescription), L"Fern in a terracotta pot");
                               // The click on the manual button is the last step and closes the
                               // dialog; it leads to the status 2 checked below, which also comes
                               // back in the table as Status.
                               CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                               EXPECT_TRUE(pad.Click(kPadManual));
                           });
    EXPECT_EQ(status, 2);
    const SResult result(table);
    // An assertion that stops the test, because the lines below dereference tab.
    ASSERT_NE(result.tab, nullptr);
    EXPECT_EQ(result.tab->GetAttribute(L"Reference"), L"PL-FERN-T");
    // The folder keeps the forward slash it was passed with, and the rest of the path is joined to
    // it with backslashes.
    EXPECT_EQ(result.tab->GetAttribute(L"Photo"), L"catalog/accessories\\photos\\ornel\\fern.bmp");
    EXPECT_EQ(result.Var(L"Type", L"InputX", L"Value"), L"35cm");
    EXPECT_EQ(result.Var(L"Type", L"InputE", L"Name"), L"Elevation");
    EXPECT_EQ(result.Var(L"Type", L"InputE", L"Value"), L"0cm");
    EXPECT_EQ(result.Var(L"Name", L"Leaves", L"Value"), L"12");
    EXPECT_EQ(result.tab->FindChildList(L"S")->GetCount(), 2);
    EXPECT_EQ(result.tab->FindChildList(L"G")->GetCount(), 1);
    EXPECT_EQ(result.UIVar(L"Status"), L"2");
    EXPECT_EQ(result.UIVar(L"CatalogPath"), L"catalog/accessories");
    EXPECT_EQ(result.UIVar(L"Multiple"), L"");
}

namespace
{
// The English and translated texts of keys of one group of the demo text table.
std::vector<gallery::STextPair> DemoTextPairs(const wchar_t* language)
{
    // Looks up each key twice, once in English and once in the wanted language; for ENU both
    // halves of a pair are therefore the same text.
    XLabels table;
    const std::string file =
        std::string(std::getenv("VLCR_SOURCE_DIR") ? std::getenv("VLCR_SOURCE_DIR") : ".") +
        "/demo-data/data.dll/data/XLabels.xml";
    std::vector<gallery::STextPair> pairs;
    // A text table that cannot be loaded yields an empty list and not a test failure.
    if (!table.LoadPlain(FromUtf8(file)))
        return pairs;
    const struct
    {
        const wchar_t* group;
        const wchar_t* key;
    } keys[] = {{L"DlgChildPad", L"IDC_CHECK_MULTIPLE"},
                {L"DlgChildDistances", L"IDF_FREEDISTANCE"},
                {L"DlgLabels", L"IDF_REFERENCE"},
                {L"DlgLabels", L"IDL_WIDTH"},
                {L"DlgLabels", L"IDL_DEPTH"},
                {L"DlgLabels", L"IDL_HEIGHT"},
                {L"DlgLabels", L"IDL_ELEVATION"},
                {L"DlgLabels", L"IDF_MEASURES"},
                {L"Labels", L"50489"}};
    for (const auto& key : keys)
    {
        const CXMLDataList* labels = XLabels::GetLabelList(&table, key.group, false);
        pairs.push_back({LookupLabelText(key.key, labels, L"ENU"),
                         LookupLabelText(key.key, labels, language)});
    }
    return pairs;
}
} // namespace

TEST_F(DecorationInsert, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"Country", language);
        // Repeated here because the call in SetUp ran before Country was written for this
        // language.
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
        const std::string suffix = "_" + ToUtf8(language);
        const auto pairs = DemoTextPairs(language);
        CString table = L"<Table><UIVar Name=\"HasBase\" Value=\"1\"/>"
                        L"<UIVar Name=\"LimitLeft\" Value=\"30cm\"/>"
                        L"<UIVar Name=\"LimitRight\" Value=\"120cm\"/></Table>";
        // The drivers are added in the order the dialogs open: insertion, measures, question. The
        // first is still running while the other two work, since its clicks open their dialogs.
        // They hold references to suffix and pairs, which live until the end of this round.
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                BrowseToFern(d);
                gallery::WritePicture(d.Dialog(), "Orvex_DlgOrnelInsert" + suffix, pairs);
                d.Click(kMeasures);
                CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                pad.Click(kPadLeft);
                // Escape at the question leaves the insertion dialog open, so it still has to be
                // cancelled, and that gives the 0 expected below.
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
                d.Key(VK_ESCAPE);
            });
        EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 0);
    }
}
