// The appliance entry points driven as Vellicor calls them (this program links libOrvex.so at
// load time), on the demo data folder of the build: inserting a free-standing appliance by
// kind, catalog and width and placing it, and changing a placed hood to another model while
// the elevation typed for it stays.
#include "CabinetDialogDriving.h"
#include "GalleryCheck.h"
#include "ModelDialogTestSupport.h"
#include "OrvexExports.h"
#include "labels/XLabels.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Gdi.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using cabinet_driving::PanelOver;

// Control ids as the user meets them.
enum : int
{
    kKinds = 1001,
    kCatalogs = 1158,
    // The three Place ids are controls of the main dialog that PanelOver takes to reach the child
    // panel lying there. kPadLeft, kPadRight, kPadManual, kVariants and kTakeBack must then be
    // looked up in that panel, not in the dialog.
    kPanelPlace = 1008,
    kPadPlace = 1104,
    kDistancesPlace = 1109,
    kReference = 1134,
    kLongText = 1094,
    kPhoto = 1042,
    kMeasures = 1099,
    kDoors = 1117,
    kMouldings = 1115,
    kPadLeft = 1090,
    kPadRight = 1092,
    // Belongs to the question box, a modal dialog of its own that gets its own driver.
    kQuestionMessage = 1186,
    kPadManual = 1113,
    kTakeBack = 1108,
    kEntriesLevel = 1025,
    kVariants = 1097,
};

// The position of an entry of a list or combo box by its text; -1 when it is not there.
int EntryOf(CDialog& dialog, int id, const wchar_t* text)
{
    // A missing control fails both casts, so it gives -1 just as a missing text does. The search
    // starts at -1 to include the first entry.
    CWnd* control = dialog.GetDlgItem(id);
    if (auto* list = dynamic_cast<CListBox*>(control))
        return list->FindStringExact(-1, text);
    if (auto* combo = dynamic_cast<CComboBox*>(control))
        return combo->FindStringExact(-1, text);
    return -1;
}

// The selected entry's text of a list box.
CString SelectedKind(CDialogDriver& d)
{
    // The text stays empty when nothing is selected, so a comparison with a kind's name then fails
    // instead of reading a wrong entry.
    auto* list = dynamic_cast<CListBox*>(d.Dialog().GetDlgItem(kKinds));
    CString text;
    if (list && list->GetCurSel() >= 0)
        list->GetText(list->GetCurSel(), text);
    return text;
}

// The texts of a list box in the order shown, so that a test can compare content and sorting at
// once. A combo box gives an empty vector.
std::vector<CString> Entries(CDialog& dialog, int id)
{
    std::vector<CString> texts;
    if (auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(id)))
        for (int i = 0; i < list->GetCount(); ++i)
        {
            CString text;
            list->GetText(i, text);
            texts.push_back(text);
        }
    return texts;
}

// Picks an appliance of the browser's photo list by its name.
void PickInBrowser(CDialogDriver& d, const wchar_t* name)
{
    cabinet_driving::ClickListEntry(d, kEntriesLevel, name);
}

// Looks the kind up by its text, since the list is driven by index. The assertion ends only this
// helper, not the calling driver, which goes on with the kind that was selected before.
void ChooseKind(CDialogDriver& d, const wchar_t* kind)
{
    const int index = EntryOf(d.Dialog(), kKinds, kind);
    ASSERT_GE(index, 0) << ToUtf8(kind);
    EXPECT_TRUE(d.Select(kKinds, index));
}

// The appliance tab and the protocol items of a table text.
struct SResult
{
    explicit SResult(const CString& text)
    {
        EXPECT_TRUE(document.LoadFromString(text)) << ToUtf8(text.Str());
        CXMLItem* root = document.FindRoot();
        const CXMLDataList* tabs = root ? root->FindChildList(L"Tab") : nullptr;
        tab = tabs ? tabs->GetFirstItem() : nullptr;
        uiVars = root ? root->FindChildList(L"UIVar") : nullptr;
        const CXMLDataList* tabVars = tab ? tab->FindChildList(L"TabVar") : nullptr;
        appliance = tabVars ? FindItemByAttribute(tabVars, L"Kind", L"kAppliance") : nullptr;
    }
    CString UIVar(const wchar_t* name) const
    {
        const CXMLItem* item = FindItemByAttribute(uiVars, L"Name", name);
        return item ? item->GetAttribute(L"Value") : CString(L"<none>");
    }
    // A variable of the appliance itself, such as its width InputX or elevation InputE. These are
    // found by their Type, the protocol items by their Name.
    CString Var(const wchar_t* type) const
    {
        const CXMLItem* var =
            appliance ? FindItemByAttribute(appliance->FindChildList(L"Var"), L"Type", type)
                      : nullptr;
        return var ? var->GetAttribute(L"Value") : CString(L"<none>");
    }
    // The ID of the appliance's first item. Tests compare it with the tab's Reference to see that
    // the content was exchanged along with the name.
    CString ItemID() const
    {
        const CXMLDataList* items = appliance ? appliance->FindChildList(L"I") : nullptr;
        const CXMLItem* item = items ? items->GetFirstItem() : nullptr;
        return item ? item->GetAttribute(L"ID") : CString(L"<none>");
    }
    // The three pointers below lead into this document, so they are good only as long as the
    // result object lives, and a change made through them shows in the document's GetXML.
    CXMLFileGenericNew document;
    CXMLItem* tab = nullptr;
    CXMLItem* appliance = nullptr;
    CXMLDataList* uiVars = nullptr;
};

// The library on the demo data folder of the build, with a registry of the test's own.
class ApplianceExports : public model_test::CModelExportFixture
{
protected:
    // The driver is queued before the call because the entry point returns only when its dialog
    // has ended. A count of 0 left open afterwards shows that the driver itself brought the dialog
    // to its end.
    bool Insert(CString& table, const ModalDriver& driver)
    {
        CModalDrivers drivers;
        drivers.Add(driver);
        const bool done = DlgTabInsertAppliance(L"", L"", table, L"");
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return done;
    }

    // A placed hood HD-60 as the insertion leaves it, its elevation then typed as 165cm.
    CString PlacedHood()
    {
        // The hood is inserted through the real dialog instead of being written by hand, so the
        // modification tests start from exactly the text that an insertion produces.
        CString table = L"<Root/>";
        EXPECT_TRUE(Insert(table,
                           [](CDialogDriver& d)
                           {
                               ChooseKind(d, L"Hoods");
                               PickInBrowser(d, L"Canopy hood 60");
                               CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                               EXPECT_TRUE(pad.Click(kPadManual));
                           }));
        SResult placed(table);
        // The elevation the insertion gives is pinned first: as it is 155cm, a later 165cm can
        // only be the typed value and not the hood's own.
        EXPECT_EQ(placed.Var(L"InputE"), L"155cm");
        CXMLItem* elevation =
            placed.appliance
                ? FindItemByAttribute(placed.appliance->FindChildList(L"Var"), L"Type", L"InputE")
                : nullptr;
        if (!elevation)
            return table;
        elevation->SetAttribute(L"Value", L"165cm");
        // The edit lies in the parsed document, not in the table text, so the document has to be
        // written out again.
        return placed.document.GetXML();
    }

    CMessageRecorder m_messages;
};
} // namespace

TEST_F(ApplianceExports, OvenChosenByKindAndCatalogGoesInLeftOfTheBaseUnit)
{
    // The free 80 cm on the left are more than the oven's 60 cm, so the left arrow places it
    // without the question that a second driver would have to answer.
    CString table = L"<Root><UIVar Name=\"LimitLeft\" Value=\"80cm\"/>"
                    L"<UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
    ASSERT_TRUE(Insert(table,
                       [](CDialogDriver& d)
                       {
                           EXPECT_EQ(Entries(d.Dialog(), kKinds),
                                     (std::vector<CString>{L"Dishwashers", L"Fridges", L"Hobs",
                                                           L"Hoods", L"Microwaves", L"Ovens",
                                                           L"Sinks", L"Taps"}));
                           // Doors and mouldings are not chosen for an appliance.
                           EXPECT_FALSE(d.IsEnabled(kDoors));
                           EXPECT_FALSE(d.IsEnabled(kMouldings));
                           ChooseKind(d, L"Ovens");
                           EXPECT_EQ(d.GetText(kCatalogs), L"Aldermoor Kitchens");
                           CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                           PickInBrowser(d, L"Built-in oven");
                           EXPECT_EQ(d.GetText(kReference), L"OV-60");
                           EXPECT_EQ(d.GetText(kLongText),
                                     L"Built-in electric oven, 60 cm, black enamel");
                           // Enter does not end the dialog: only a placement does.
                           d.Key(VK_RETURN);
                           // Still visible after Enter, so the placement by the arrow below is
                           // what ends the dialog.
                           EXPECT_TRUE(d.Dialog().IsWindowVisible());
                           EXPECT_TRUE(pad.Click(kPadLeft));
                       }));
    const SResult result(table);
    ASSERT_NE(result.tab, nullptr);
    // The tab and the item inside it both have to name the chosen oven. The tab also carries the
    // kind and the catalog's folder, from which the appliance can be found again.
    EXPECT_EQ(result.tab->GetAttribute(L"Reference"), L"OV-60");
    EXPECT_EQ(result.tab->GetAttribute(L"Kind"), L"kOven");
    EXPECT_EQ(result.tab->GetAttribute(L"Path"), L"Aldermoor");
    EXPECT_EQ(result.ItemID(), L"OV-60");
    EXPECT_EQ(result.Var(L"InputX"), L"60cm");
    // The status tells the caller which way the appliance was placed: 7 for the left arrow here,
    // while the tests below read 8 for the right arrow, 2 for kPadManual and 3 for kTakeBack.
    EXPECT_EQ(result.UIVar(L"Status"), L"7");
    EXPECT_EQ(result.UIVar(L"Reference"), L"OV-60");
    EXPECT_EQ(result.UIVar(L"Multiple"), L"");
    // The caller's limits are not handed back.
    EXPECT_EQ(result.UIVar(L"LimitLeft"), L"<none>");
}

// The arrows beside a base unit: the 60 cm oven wider than the free length on that side asks
// whether to insert it anyway; Cancel keeps the dialog open with nothing inserted, OK inserts.
// A free length exactly its width, or an open side (no limit), places at once.
TEST_F(ApplianceExports, TheArrowsAskWhenTheApplianceIsWiderThanTheFreeLength)
{
    // A limit of 0 means no room at all, while a null limit leaves the item out of the table. The
    // values 59.99cm and 60cm lie just below and exactly at the oven's width, so they pin the
    // comparison: 60 on 60 fits, and 60 on 59.99 asks.
    const struct
    {
        const char* name;
        const wchar_t* limit; // null: the side is open
        bool left;
        bool asked;
        bool insertedAfterAll; // answered OK after a first Cancel, else the dialog cancelled
    } cases[] = {
        {"against a wall on the right", L"0", false, true, true},
        {"59.99 cm on the left", L"59.99cm", true, true, true},
        {"asked, then the dialog cancelled", L"0", true, true, false},
        {"exactly its width", L"60cm", true, false, true},
        {"an open side", nullptr, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString given = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/>";
        if (c.limit)
            given += CString(c.left ? L"<UIVar Name=\"LimitLeft\" Value=\""
                                    : L"<UIVar Name=\"LimitRight\" Value=\"") +
                     c.limit + L"\"/>";
        given += L"</Root>";
        // The entry point works on a copy, so that the cancelled case can compare the result with
        // the text as it was given.
        CString table = given;
        const int arrow = c.left ? kPadLeft : kPadRight;
        int questions = 0;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                ChooseKind(d, L"Ovens");
                PickInBrowser(d, L"Built-in oven");
                CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                // The click returns only after the question it may raise has been answered by the
                // next driver in the queue, so the lines below already see the outcome of that
                // answer.
                EXPECT_TRUE(pad.Click(arrow));
                // Without a question the placement has ended the dialog, and there is nothing left
                // to drive.
                if (!c.asked)
                    return;
                // The first question was answered with Cancel, which must close the question alone
                // and leave the appliance dialog running.
                EXPECT_TRUE(d.Dialog().IsModalRunning());
                // The same arrow asks a second time, and this time the last driver in the queue
                // answers OK.
                if (c.insertedAfterAll)
                    EXPECT_TRUE(pad.Click(arrow));
                else
                    d.Click(IDCANCEL);
            });
        // Makes a driver for one question. The answer is captured by value because the driver runs
        // after this call has returned, while the counter is shared by reference with the checks
        // at the end.
        const auto question = [&](bool ok)
        {
            return [&questions, ok](CDialogDriver& q)
            {
                ++questions;
                EXPECT_EQ(q.GetText(kQuestionMessage),
                          L"The item does not fit in the free space. Do you want to insert it "
                          L"anyway?");
                q.Click(ok ? IDOK : IDCANCEL);
            };
        };
        // Drivers are taken in the order they were added, one for each dialog that opens: the
        // appliance dialog first, then the question answered Cancel, then the question answered
        // OK.
        if (c.asked)
            drivers.Add(question(false));
        if (c.asked && c.insertedAfterAll)
            drivers.Add(question(true));
        EXPECT_EQ(DlgTabInsertAppliance(L"", L"", table, L""), c.insertedAfterAll);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        // Two questions when the first is refused and the second accepted, one when the dialog is
        // cancelled after the refusal, and none when the appliance fits.
        EXPECT_EQ(questions, !c.asked ? 0 : c.insertedAfterAll ? 2 : 1);
        if (!c.insertedAfterAll)
        {
            // A cancelled dialog leaves the caller's text exactly as it was, with the limits still
            // in it.
            EXPECT_EQ(table, given);
            continue;
        }
        const SResult result(table);
        EXPECT_EQ(result.tab ? result.tab->GetAttribute(L"Reference") : CString(), L"OV-60");
        EXPECT_EQ(result.UIVar(L"Status"), c.left ? L"7" : L"8");
    }
}

TEST_F(ApplianceExports, AnotherKindBindsTheApplianceItShows)
{
    // The dialog opens on the first kind, dishwashers, with the first reference of the sorted
    // list chosen; after the hoods are chosen the browser and the reference show the first hood,
    // and that is what a placement puts in.
    CString table = L"<Root/>";
    ASSERT_TRUE(Insert(table,
                       [](CDialogDriver& d)
                       {
                           EXPECT_EQ(d.GetText(kReference), L"DW-45");
                           ChooseKind(d, L"Hoods");
                           // The reference changes with the kind alone, with no click in the
                           // browser, so the placement below tests what was bound by that change.
                           EXPECT_EQ(d.GetText(kReference), L"HD-60");
                           CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                           EXPECT_TRUE(pad.Click(kPadManual));
                       }));
    const SResult result(table);
    EXPECT_EQ(result.tab->GetAttribute(L"Reference"), L"HD-60");
    EXPECT_EQ(result.tab->GetAttribute(L"Kind"), L"kHood");
    // An item still reading DW-45 here would mean that the display had moved on to the hoods while
    // the appliance behind it had not.
    EXPECT_EQ(result.ItemID(), L"HD-60");
}

TEST_F(ApplianceExports, AnotherCatalogOfTheKindOffersItsOwnAppliances)
{
    CString table = L"<Root/>";
    ASSERT_TRUE(Insert(table,
                       [](CDialogDriver& d)
                       {
                           ChooseKind(d, L"Ovens");
                           // The entry is looked up only after the kind is chosen, because the
                           // catalogs on offer depend on the kind.
                           const int other = EntryOf(d.Dialog(), kCatalogs, L"Brightline Appliances");
                           ASSERT_GE(other, 0) << "one catalog only";
                           // Both catalogs have to be offered for ovens, so that choosing the
                           // other one is a real change.
                           EXPECT_GE(EntryOf(d.Dialog(), kCatalogs, L"Aldermoor Kitchens"), 0);
                           EXPECT_TRUE(d.Select(kCatalogs, other));
                           EXPECT_EQ(d.GetText(kReference), L"BL-OV60");
                           // The reference list must be replaced and not added to, so the oven of
                           // the first catalog can no longer be found in it.
                           EXPECT_EQ(EntryOf(d.Dialog(), kReference, L"OV-60"), -1);
                           EXPECT_EQ(d.GetText(kLongText), L"Steam oven, 60 cm, stainless steel");
                           CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                           EXPECT_TRUE(pad.Click(kPadManual));
                       }));
    const SResult result(table);
    // Folder and file are those of the chosen catalog. Had the first one stayed in the tab,
    // BL-OV60 would be looked for in a catalog that does not offer it.
    EXPECT_EQ(result.tab->GetAttribute(L"Path"), L"Brightline");
    EXPECT_EQ(result.tab->GetAttribute(L"File"), L"Brightline.xml");
    EXPECT_EQ(result.ItemID(), L"BL-OV60");
    EXPECT_EQ(result.Var(L"InputE"), L"0cm");
}

TEST_F(ApplianceExports, WidthTheApplianceLacksSwitchesToItsSibling)
{
    CString table = L"<Root/>";
    ASSERT_TRUE(Insert(table,
                       [](CDialogDriver& d)
                       {
                           ChooseKind(d, L"Dishwashers");
                           PickInBrowser(d, L"Integrated dishwasher 60");
                           EXPECT_EQ(d.GetText(kReference), L"DW-60");
                           CDialogDriver panel(PanelOver(d.Dialog(), kPanelPlace));
                           // The widths are entries of a combo or list box in the child panel, so
                           // the lookup goes to the panel's own dialog.
                           const int narrow =
                               EntryOf(PanelOver(d.Dialog(), kPanelPlace), kVariants, L"45cm");
                           ASSERT_GE(narrow, 0);
                           // A width the DW-60 does not have selects another appliance instead of
                           // stretching this one: 45cm leads to DW-45, and the reference and the
                           // long text follow.
                           EXPECT_TRUE(panel.Select(kVariants, narrow));
                           EXPECT_EQ(d.GetText(kReference), L"DW-45");
                           EXPECT_EQ(d.GetText(kLongText),
                                     L"Integrated dishwasher, 45 cm, 10 place settings");
                           CDialogDriver distances(PanelOver(d.Dialog(), kDistancesPlace));
                           // A button of the distances panel also places the appliance and ends
                           // the dialog, with a status of its own, 3.
                           EXPECT_TRUE(distances.Click(kTakeBack));
                       }));
    const SResult result(table);
    EXPECT_EQ(result.ItemID(), L"DW-45");
    EXPECT_EQ(result.Var(L"InputX"), L"45cm");
    EXPECT_EQ(result.UIVar(L"Status"), L"3");
}

TEST_F(ApplianceExports, ReferenceOfAnotherKindSwitchesTheKindAndCancelKeepsTheText)
{
    // The text contradicts itself on purpose: the tab says kOven, but HD-90 is a hood. The dialog
    // has to go by the reference and open on the hoods.
    const CString given = L"<Root><Tab Category=\"ApplianceCatalog\" Kind=\"kOven\" Cabinet=\"0\" "
                          L"Path=\"Aldermoor\" File=\"Aldermoor.xml\" Reference=\"HD-90\"/></Root>";
    CString table = given;
    EXPECT_FALSE(Insert(table,
                        [](CDialogDriver& d)
                        {
                            EXPECT_EQ(SelectedKind(d), L"Hoods");
                            EXPECT_EQ(d.GetText(kReference), L"HD-90");
                            EXPECT_EQ(d.GetText(kLongText),
                                      L"Canopy hood, 90 cm, stainless steel and glass");
                            d.Click(IDCANCEL);
                        }));
    // The kind was switched only inside the dialog, so after Cancel the text still says kOven.
    EXPECT_EQ(table, given);
}

TEST_F(ApplianceExports, MeasuresCancelledLeaveTheAppliancesValues)
{
    CString table = L"<Root/>";
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            ChooseKind(d, L"Ovens");
            PickInBrowser(d, L"Built-in oven");
            // Opens the measures dialog, which the second driver closes with Escape. Only then
            // does this click return and the placement go on.
            EXPECT_TRUE(d.Click(kMeasures));
            CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
            EXPECT_TRUE(pad.Click(kPadManual));
        });
    drivers.Add([](CDialogDriver& d) { d.Key(VK_ESCAPE); });
    ASSERT_TRUE(DlgTabInsertAppliance(L"", L"", table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    const SResult result(table);
    // Width and elevation are still the oven's own 60cm and 0cm, so nothing of the cancelled
    // dialog reached the table.
    EXPECT_EQ(result.Var(L"InputX"), L"60cm");
    EXPECT_EQ(result.Var(L"InputE"), L"0cm");
    EXPECT_EQ(result.UIVar(L"Status"), L"2");
}

TEST_F(ApplianceExports, AnotherHoodKeepsTheTypedElevation)
{
    CString table = PlacedHood();
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            // The dialog opens on what the table holds, before anything is chosen.
            EXPECT_EQ(SelectedKind(d), L"Hoods");
            EXPECT_EQ(d.GetText(kReference), L"HD-60");
            const int wider = EntryOf(d.Dialog(), kReference, L"HD-90");
            ASSERT_GE(wider, 0);
            EXPECT_TRUE(d.Select(kReference, wider));
            EXPECT_EQ(d.GetText(kLongText), L"Canopy hood, 90 cm, stainless steel and glass");
            EXPECT_TRUE(d.Click(IDOK));
        });
    ASSERT_TRUE(DlgOrnelModAppliance(table));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    const SResult result(table);
    EXPECT_EQ(result.ItemID(), L"HD-90");
    // The width follows the new model, from 60cm to 90cm, while the elevation stays at the typed
    // 165cm and does not fall back to the 155cm of an insertion.
    EXPECT_EQ(result.Var(L"InputX"), L"90cm");
    EXPECT_EQ(result.Var(L"InputE"), L"165cm");
    EXPECT_EQ(result.UIVar(L"Reference"), L"HD-90");
    // Only "Reference" comes back among the protocol items.
    EXPECT_EQ(result.UIVar(L"Status"), L"<none>");
}

TEST_F(ApplianceExports, ModificationOpensWhereItWasLastConfirmed)
{
    // Each run gets a fresh copy of this text, so the runs can share nothing but the remembered
    // position of the window.
    const CString placed = PlacedHood();
    CRect seen;
    const auto runMovingTo = [&](CPoint to, UINT button)
    {
        CString table = placed;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The place is read before the window is moved, so it is where the dialog opened
                // and not where this run puts it.
                d.Dialog().GetWindowRect(&seen);
                d.Dialog().SetWindowPos(nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                d.Click(button);
            });
        DlgOrnelModAppliance(table);
    };
    // The order of the runs matters: the first confirms at (100, 120), the second opens there and
    // is cancelled at (300, 320), and the third must open at (100, 120) again.
    runMovingTo({100, 120}, IDOK);
    runMovingTo({300, 320}, IDCANCEL);
    EXPECT_EQ(seen.TopLeft(), CPoint(100, 120));
    runMovingTo({10, 10}, IDCANCEL);
    // The cancelled run's place was not kept.
    EXPECT_EQ(seen.TopLeft(), CPoint(100, 120));
}

TEST_F(ApplianceExports, TableWithoutAnApplianceTabGivesFalseWithoutADialog)
{
    for (const CString& given : {CString(L"<Root><Tab Category=\"CabinetCatalog\" Kind=\"kBase\" "
                                         L"Reference=\"BU2D60\"/></Root>"),
                                 CString(L"<Root/>"), CString(L"not a table")})
    {
        CString table = given;
        CModalDrivers drivers;
        // This driver would close a dialog if one came up. One driver still pending after the call
        // therefore proves that none was shown.
        drivers.Add([](CDialogDriver& d) { d.Click(IDOK); });
        EXPECT_FALSE(DlgOrnelModAppliance(table)) << ToUtf8(given.Str());
        EXPECT_EQ(drivers.GetPending(), 1) << "a dialog was shown for " << ToUtf8(given.Str());
        EXPECT_EQ(table, given);
    }
}

namespace
{
// The label texts of one language that go with the pictures, each named by its dialog and its id
// there.
std::vector<gallery::STextPair> DemoTextPairs(const wchar_t* language)
{
    return model_test::DemoTextPairs(language,
                                     {{L"DlgChildPad", L"IDC_CHECK_MULTIPLE"},
                                      {L"DlgChildDistances", L"IDF_FREEDISTANCE"},
                                      {L"DlgTabInsertAppliance", L"IDD_DLG_TAB_INSERT_APPLIANCE"},
                                      {L"DlgTabModifyAppliance", L"IDD_DLG_TAB_MODIFY_APPLIANCE"}});
}
} // namespace

TEST_F(ApplianceExports, GalleryPictures)
{
    // Made before the language changes, because PlacedHood picks the kind and the hood by their
    // English names.
    const CString placed = PlacedHood();
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        // Has to come before the dialogs of each pass, as they take their texts, and the names of
        // kinds and appliances, from the language set here.
        orvex_test::ConfigureLibrary(language);
        const std::string suffix = "_" + ToUtf8(language);
        const auto pairs = DemoTextPairs(language);
        CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/>"
                        L"<UIVar Name=\"LimitLeft\" Value=\"30cm\"/>"
                        L"<UIVar Name=\"LimitRight\" Value=\"120cm\"/></Root>";
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The CString makes this a comparison of texts. Two plain pointers would be
                // compared by address.
                const bool english = language == CString(L"ENU");
                ChooseKind(d, english ? L"Dishwashers" : L"Lavavajillas");
                PickInBrowser(d, english ? L"Integrated dishwasher 60"
                                         : L"Lavavajillas integrable 60");
                gallery::WritePicture(d.Dialog(), "Orvex_DlgTabInsertAppliance" + suffix, pairs);
                // The dishwasher's photo fills the photo box: its middle is the grey front,
                // not the white of an empty box.
                CBitmap picture;
                ASSERT_TRUE(gallery::LoadPicture(
                    (gallery::Folder() / ("Orvex_DlgTabInsertAppliance" + suffix + ".png"))
                        .string(),
                    picture));
                CRect photo;
                d.Dialog().GetDlgItem(kPhoto)->GetWindowRect(&photo);
                // The control's rectangle comes in screen coordinates, while pixels of the picture
                // are counted from the dialog's own corner.
                d.Dialog().ScreenToClient(&photo);
                const COLORREF middle =
                    picture.GetPixel(photo.CenterPoint().x, photo.CenterPoint().y);
                // White adds up to 765, and the limit is 600, an average of 200 for each colour.
                // An empty white box therefore fails, and the grey front passes.
                EXPECT_LT(GetRValue(middle) + GetGValue(middle) + GetBValue(middle), 3 * 200)
                    << "no photo shown";
                // The measures dialog opens within this click and is pictured and closed by the
                // next driver, after which the appliance dialog is cancelled.
                d.Click(kMeasures);
                d.Click(IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // Messages still waiting are handled first, so that the picture shows the dialog
                // after them.
                AfxPumpMessages();
                gallery::WritePicture(d.Dialog(), "Orvex_DlgMeasuresAppliances" + suffix, pairs);
                d.Key(VK_ESCAPE);
            });
        EXPECT_FALSE(DlgTabInsertAppliance(L"", L"", table, L""));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);

        CString hood = placed;
        // The same queue can be used again because the two drivers before it have run by now,
        // which leaves this one next in line.
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgTabModifyAppliance" + suffix, pairs);
                d.Click(IDCANCEL);
            });
        EXPECT_FALSE(DlgOrnelModAppliance(hood));
    }
}
