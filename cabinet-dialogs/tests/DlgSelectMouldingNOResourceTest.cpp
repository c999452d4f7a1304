// The mouldings dialogs made in code, on the demo catalog Aldermoor's moulding references,
// driven as a user would: the defaults checking one kind of each group, the counter dialog's
// choices and what unchecking the counter does to them, what OK hands back (flags, entries and
// inherited variables), the appliance insertion dialog's handler adding the kinds in use to the
// appliance's moulding items, and the gallery pictures.
#include "DlgSelectMouldingNOResource.h"
#include "LibraryDataFixture.h"
#include "DlgTabInsertAppliance.h"
#include "GalleryCheck.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "labels/XLabels.h"
#include "LibraryData.h"
#include "settings/SettingsScope.h"
#include "table/TabCabinet.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// These numbers must equal the ids the dialogs give their controls in code; no template or
// resource header ties them together. Ids such as 122 and 126 are looked up in the mouldings
// dialog, 110 and 111 in the counter dialog it opens.
enum : int
{
    kCrownCombo = 118,
    kCounterCombo = 119,
    kLightrailCombo = 120,
    kBaseboardCombo = 121,
    kCrownCheck = 122,
    kCounterCheck = 123,
    kLightrailCheck = 124,
    kBaseboardCheck = 125,
    kCounterButton = 126,
    kBacksplashCheck = 110,
    kFrontCheck = 111,
    kFrontCombo = 116,
    kBacksplashCombo = 117,
};

// Gives -1 when no button has the id, so a comparison with 0 or 1 fails as a normal test failure
// and does not crash.
int Checked(CDialogDriver& d, int id)
{
    auto* box = dynamic_cast<CButton*>(d.Dialog().GetDlgItem(id));
    return box ? box->GetCheck() : -1;
}

// Turns a null entry into "(none)", which lets the case table state "no entry" and a model's ID in
// the same column.
CString ID(const CXMLItem* entry)
{
    return entry ? entry->GetAttribute(L"ID") : CString(L"(none)");
}

class MouldingsWithoutTemplate : public catalog_test::CLibraryDataFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        CLibraryDataFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the rest goes on.
        if (HasFatalFailure())
            return;
        const auto labels = catalog_test::DemoData() / "data.dll/data/XLabels.xml";
        ASSERT_TRUE(theLabels.LoadPlain(CString(labels.string())));
        // The label groups are cached from theLabels, so this follows the load. TearDown repeats
        // it after Clear, so that no groups of these labels stay behind for another test.
        CacheLabelGroups();
        // The folder has to be set before the catalog is requested, as the request below depends
        // on it.
        m_cache.SetOverrideFolder(CString((catalog_test::DemoData() / "folder").string()));
        m_catalog = m_cache.GetCatalog(L"Aldermoor", L"Aldermoor");
        ASSERT_NE(m_catalog, nullptr);
        m_references = m_catalog->GetCategoryReferences(L"MoldingCatalog");
        ASSERT_NE(m_references, nullptr);
    }
    void TearDown() override
    {
        theLabels.Clear();
        CacheLabelGroups();
        CLibraryDataFixture::TearDown();
    }
    void Prepare(CDlgSelectMouldingNOResource& dialog)
    {
        dialog.m_strPhotoFolder = L"catalog\\Aldermoor";
        dialog.m_pReferences = m_references;
    }
    // The catalog item a moulding reference stands for.
    CXMLItem* CatalogItem(const wchar_t* id)
    {
        // The cast gives null both for an unknown id and for an entry of another type, and the
        // caller then gets null as well; tests assert on it before use.
        auto* entry = dynamic_cast<CBw7CatalogA::CItemReference*>(
            FindItemByAttribute(m_references, L"ID", id));
        return entry ? entry->GetCatalogItem() : nullptr;
    }

    // Holds the catalog that m_catalog and m_references point into, so those two are valid just as
    // long as this member lives.
    CBw7CatalogListA m_cache;
    CBw7CatalogA* m_catalog = nullptr;
    CXMLDataList* m_references = nullptr;
    CSettingsScope m_settings;
};
} // namespace

TEST_F(MouldingsWithoutTemplate, CrownAndCounterBothInUseOpenWithTheCounter)
{
    CDlgSelectMouldingNOResource dialog;
    Prepare(dialog);
    // Crown and counter exclude each other, yet both flags are given: the dialog must settle it on
    // opening, and the counter wins. The light rail's flag is left off, so its box and combo show
    // the unused state next to the baseboard.
    dialog.m_bUseCrown = dialog.m_bUseCounter = dialog.m_bUseBaseboard = true;
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_EQ(Checked(d, kCounterCheck), 1);
            EXPECT_EQ(Checked(d, kCrownCheck), 0);
            EXPECT_TRUE(d.IsVisible(kCounterCombo));
            EXPECT_FALSE(d.IsVisible(kCrownCombo));
            EXPECT_TRUE(d.IsEnabled(kCounterButton));
            EXPECT_EQ(Checked(d, kBaseboardCheck), 1);
            EXPECT_EQ(Checked(d, kLightrailCheck), 0);
            EXPECT_FALSE(d.IsVisible(kLightrailCombo));
            // The crown takes the place over: the counter and its button go.
            EXPECT_TRUE(d.Click(kCrownCheck));
            // No click on the counter's box is needed: checking the crown clears it and hides its
            // combo and button.
            EXPECT_EQ(Checked(d, kCounterCheck), 0);
            EXPECT_TRUE(d.IsVisible(kCrownCombo));
            EXPECT_FALSE(d.IsVisible(kCounterCombo));
            EXPECT_FALSE(d.IsVisible(kCounterButton));
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
}

TEST_F(MouldingsWithoutTemplate, OkHandsBackFlagsEntriesAndInheritedVariables)
{
    // The oak worktop's thickness, inherited by the choice.
    CXMLItem* worktop = CatalogItem(L"CT-38-OAK");
    ASSERT_NE(worktop, nullptr);
    // The variable is added to the catalog item itself, once for all cases. A choice of CT-38-OAK
    // therefore inherits one variable, while CT-30-STONE, which gets none here, leaves the list
    // empty.
    CXMLItem* var = AddItemToList(m_catalog->CreateItem(L"Var"), worktop->GetChildList(L"Var"));
    var->SetAttribute(L"Name", L"Thickness");
    var->SetAttribute(L"Value", L"3.8");

    // Each row gives the flags set before opening, the actions in both dialogs and the state
    // expected after OK. Flags and entries are separate results: a kind can be in use without an
    // entry, or have an entry while unused.
    const struct
    {
        const char* name;
        bool useCounter, useBacksplash, useFront;
        std::function<void(CDialogDriver&)> act;           // before OK, in order
        std::function<void(CDialogDriver&)> counterDialog; // null: not opened
        bool counter, backsplash, front;
        const wchar_t *counterId, *backsplashId, *frontId;
        int counterVars;
    } cases[] = {
        {"counter dialog run: its boxes with the entries shown first", true, false, false,
         [](CDialogDriver& d)
         {
             // Sorted by name: the stone worktop, then the oak one.
             EXPECT_TRUE(d.Select(kCounterCombo, 1));
             // Opens the counter dialog and goes on when its driver has ended it, so OK on the
             // outer dialog comes after the choices were handed back.
             EXPECT_TRUE(d.Click(kCounterButton));
         },
         [](CDialogDriver& c)
         {
             // Both boxes start clear because this case gives false for their flags. Checking them
             // without touching the combos takes the entries shown first, BS-60 and CE-38.
             EXPECT_EQ(Checked(c, kBacksplashCheck), 0);
             EXPECT_EQ(Checked(c, kFrontCheck), 0);
             EXPECT_TRUE(c.Click(kBacksplashCheck));
             EXPECT_TRUE(c.Click(kFrontCheck));
             EXPECT_TRUE(c.Click(IDOK));
         },
         true, true, true, L"CT-38-OAK", L"BS-60", L"CE-38", 1},
        {"counter unchecked after the counter dialog clears its choices", true, false, false,
         [](CDialogDriver& d)
         {
             EXPECT_TRUE(d.Click(kCounterButton));
             // Has to follow the counter dialog, as the case is about what it had handed back:
             // unchecking the counter clears all three flags and the counter's entry, while the
             // entries BS-60 and CE-38 stay.
             EXPECT_TRUE(d.Click(kCounterCheck));
         },
         [](CDialogDriver& c)
         {
             c.Click(kBacksplashCheck);
             c.Click(kFrontCheck);
             c.Click(IDOK);
         },
         false, false, false, L"(none)", L"BS-60", L"CE-38", 0},
        {"no counter dialog: the given flags, no entries", true, true, true, nullptr, nullptr, true,
         true, true, L"CT-30-STONE", L"(none)", L"(none)", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDlgSelectMouldingNOResource dialog;
        Prepare(dialog);
        dialog.m_bUseCounter = c.useCounter;
        dialog.m_bUseBacksplash = c.useBacksplash;
        dialog.m_bUseCounterfront = c.useFront;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The last case has no action, and calling an empty std::function would throw.
                if (c.act)
                    c.act(d);
                EXPECT_TRUE(d.Click(IDOK));
            });
        // Added just when the case opens the counter dialog, otherwise a driver would wait for a
        // dialog that does not come. Without that dialog the given flags return as true, but
        // backsplash and front have no entry.
        if (c.counterDialog)
            drivers.Add(c.counterDialog);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(dialog.m_bUseCounter, c.counter);
        EXPECT_EQ(dialog.m_bUseBacksplash, c.backsplash);
        EXPECT_EQ(dialog.m_bUseCounterfront, c.front);
        EXPECT_EQ(ID(dialog.m_pCounter), c.counterId);
        EXPECT_EQ(ID(dialog.m_pBacksplash), c.backsplashId);
        EXPECT_EQ(ID(dialog.m_pCounterfront), c.frontId);
        // The oak worktop gives 1; the stone one, or no counter at all, gives 0.
        EXPECT_EQ(dialog.m_varsCounter.GetCount(), c.counterVars);
        // The counter's own choices only travel with the counter in use.
        EXPECT_EQ(dialog.m_varsBacksplash.GetCount(), 0);
    }
}

TEST_F(MouldingsWithoutTemplate, KindCheckedWithoutModelsGivesItsFlagAndNoEntry)
{
    CXMLDataList none;
    CDlgSelectMouldingNOResource dialog;
    Prepare(dialog);
    // Replaces the references set by Prepare, so it must come after it. With an empty list the box
    // can still be checked, and callers must expect a flag of true together with a null entry.
    dialog.m_pReferences = &none;
    dialog.m_bUseLightrail = true;
    CModalDrivers drivers;
    drivers.Add([](CDialogDriver& d) { EXPECT_TRUE(d.Click(IDOK)); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bUseLightrail);
    EXPECT_EQ(dialog.m_pLightrail, nullptr);
    EXPECT_EQ(dialog.m_varsLightrail.GetCount(), 0);
    EXPECT_FALSE(dialog.m_bUseBaseboard);
}

TEST_F(MouldingsWithoutTemplate, ApplianceHandlerGivesTheKindsInUseToTheMouldingItems)
{
    // The oven stands in the oven housing, whose mouldings are a plinth, a worktop and a
    // backsplash.
    CXMLItem* oven =
        FindItemByAttribute(m_catalog->GetCategoryReferences(L"ApplianceCatalog"), L"ID", L"OV-60");
    ASSERT_NE(oven, nullptr);
    CBw7CatalogA::CReference reference;
    reference.Attach(oven);
    ASSERT_NE(reference.GetCatalogItem(), nullptr);
    // Names the housing by its id in the oven's catalog item. This is done before the table gets
    // the oven as its reference, so that the handler finds the housing and its mouldings as
    // defaults.
    reference.GetCatalogItem()->SetAttribute(L"IDC", L"C-OVEN");

    CXMLTabCabinet table;
    CXMLTabCabinet::CItemTab* tab = table.GetApplianceTab();
    tab->SetAttribute(L"Path", L"Aldermoor");
    table.SetTabCatalog(m_catalog, tab);
    table.SetTabReference(oven, tab);
    // The insertion dialog is not shown: its handler is called directly and opens the mouldings
    // dialog, so one driver per call is enough.
    CDlgTabInsertAppliance dialog;
    dialog.m_pTab = tab;
    dialog.m_pTable = &table;
    // Lists "K:Reference" of the tab's moulding items in their stored order, so the comparison
    // also checks order and duplicates.
    const auto kinds = [&]
    {
        std::vector<CString> shown;
        const CXMLDataList* items = table.GetMoldingItems(tab);
        for (POSITION pos = items->GetHeadPosition(); pos;)
        {
            const CXMLItem* item = items->GetNext(pos);
            shown.push_back(item->GetAttribute(L"K") + L":" + item->GetAttribute(L"Reference"));
        }
        return shown;
    };
    // The second run starts from the items the first one stored. The same two entries must result,
    // not four, which shows that the handler replaces the earlier choice and does not append to
    // it.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "first choice" : "chosen again");
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                EXPECT_EQ(Checked(d, kCounterCheck), 1);
                EXPECT_EQ(Checked(d, kBaseboardCheck), 1);
                EXPECT_TRUE(d.Click(IDOK));
            });
        dialog.OnMouldings();
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        // In the order backsplash, baseboard, light rail, crown, counter, counter front; the
        // backsplash in use has no model without the counter dialog. Sorted by name: "Plinth
        // 10 cm", "Worktop 30 mm stone".
        EXPECT_EQ(kinds(), (std::vector<CString>{L"kBaseBoard:PL-100", L"kCounter:CT-30-STONE"}));
    }
    // Cancel adds nothing.
    CModalDrivers drivers;
    drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
    // The earlier runs left two items, so the list is emptied first; any entry found afterwards
    // must come from the cancelled dialog.
    table.GetMoldingItems(tab)->DeleteAll();
    dialog.OnMouldings();
    EXPECT_TRUE(kinds().empty());
}

TEST_F(MouldingsWithoutTemplate, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        m_settings.Language(language);
        // The groups were cached for the previous language, so they are cached again before the
        // dialog is made.
        CacheLabelGroups();
        const std::string suffix = "_" + ToUtf8(language);
        // Each pair sets the ENU text beside the text in the current language; in the ENU round
        // both halves are the same.
        std::vector<gallery::STextPair> pairs;
        const CXMLDataList* labels = XLabels::GetLabelList(&theLabels, L"DlgSelectMoldings", false);
        // Not the light rail's key: the demo catalog's light rail is called "Light rail" too.
        for (const wchar_t* key : {L"IDC_RADIO_CROWN", L"IDC_RADIO_COUNTER", L"IDC_RADIO_BASEBOARD",
                                   L"IDC_CHECK_BACKSPLASH", L"IDC_CHECK_COUNTERFRONT"})
            pairs.push_back(
                {LookupLabelText(key, labels, L"ENU"), LookupLabelText(key, labels, language)});
        CDlgSelectMouldingNOResource dialog;
        Prepare(dialog);
        // The counter must be in use for its button to open the second dialog below.
        dialog.m_bUseCounter = dialog.m_bUseBaseboard = true;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_DlgSelectMouldingNOResource" + suffix,
                                      pairs);
                d.Click(kCounterButton);
                d.Click(IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& c)
            {
                // Checked before the picture is taken, so that it shows one kind in use beside one
                // that is not; the cancel then drops the choice.
                c.Click(kBacksplashCheck);
                gallery::WritePicture(c.Dialog(), "Orvex_DlgSelectCounterNOResource" + suffix,
                                      pairs);
                c.Click(IDCANCEL);
            });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
}
