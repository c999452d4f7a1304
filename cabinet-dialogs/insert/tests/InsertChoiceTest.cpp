// What choosing writes into the cabinet table while the insertion dialog is open, on the demo
// catalog Aldermoor: the reference bound (edits dropped only when it changes), the defaults a
// fresh tab starts from, the TabVar handed to the measures dialog, the door list of the series
// dialog (the table's own doors untouched), and a default model saved to the user's overlay and
// read back before the archives' index.
#include "InsertChoice.h"

#include "AldermoorTableFixture.h"
#include "catalogs/CatalogsOverlay.h"
#include "codec/EncodedFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace
{
// Adds the steps each test starts from to the shared table fixture. The helpers use m_catalog
// without a check, because the fixture's SetUp asserts that it was found and GoogleTest does not
// run a test body after a fatal failure there.
class InsertChoice : public CAldermoorTableFixture
{
protected:
    // Writes the place of the catalog into the tab and then attaches the loaded catalog. It
    // chooses no reference, so a test can still check the state before the first choice. The tab
    // is handed back so that the call can wrap the lookup of the tab.
    CItemTab* Ready(CItemTab* tab)
    {
        tab->SetAttribute(L"Path", L"Aldermoor");
        tab->SetAttribute(L"File", L"Aldermoor.xml");
        m_table.SetTabCatalog(m_catalog, tab);
        return tab;
    }
    CXMLItem* Reference(const wchar_t* category, const wchar_t* id)
    {
        return FindItemByAttribute(m_catalog->GetCategoryReferences(category), L"ID", id);
    }
    // The use of a moulding as the text "0" or "1", read from the mouldings TabVar of the tab, so
    // a test sees what the choice of a reference wrote there.
    CString Use(CItemTab* tab, const wchar_t* kind)
    {
        return CXMLTabCabinet::GetKindItemUse(m_table.GetMoldingsTabVar(tab), kind);
    }
};

// A Var typed by the user into the tab's cabinet TabVar.
void AddEdit(CXMLTabCabinet& table, CXMLItem* tab)
{
    CXMLItem* tabVar = table.GetCabinetTabVar(tab);
    CXMLItem* var = AddItemToList(table.CreateItem(L"Var"), tabVar->GetChildList(L"Var"));
    var->SetAttribute(L"Type", L"InputZ");
    var->SetAttribute(L"Value", L"80cm");
}

// The whole item as XML text. Comparing two such texts shows a change in any attribute or child
// that is written out, without naming them one by one.
CString Text(CXMLItem* item)
{
    CString text;
    item->WriteXMLString(text);
    return text;
}

// A TabVar without a Var list counts as 0, so dropped edits read the same whether the list was
// emptied or removed.
int CountVars(CXMLTabCabinet& table, CXMLItem* tab)
{
    const CXMLDataList* vars = table.GetCabinetTabVar(tab)->FindChildList(L"Var");
    return vars ? vars->GetCount() : 0;
}
} // namespace

TEST_F(InsertChoice, AnotherReferenceDropsTheEditsAndSetsTheMouldingsTheSameKeepsThem)
{
    CItemTab* tab = Ready(m_table.GetFirstTab());
    // The tab has no reference yet, so this first choice has to report a change. It also gives the
    // first row below something to repeat.
    ASSERT_TRUE(ChooseTabReference(&m_table, tab, Reference(L"CabinetCatalog", L"BU3K40")));
    AddEdit(m_table, tab);
    const struct
    {
        const char* name;
        const wchar_t* id;
        // What ChooseTabReference returns: whether the entry differs from the one bound before.
        bool changed;
        // Vars left when the tab went into the choice with one edit: 1 when the edit was kept, 0
        // when it was dropped.
        int varsLeft;
        const wchar_t* crown; // C-B1 allows a crown, C-B3 none
        const wchar_t* counter;
    } cases[] = {
        {"the same again", L"BU3K40", false, 1, L"0", L"1"},
        {"another, same body", L"BU3K50", true, 0, L"0", L"1"},
        {"another body", L"BU1D40L", true, 0, L"1", L"1"},
    };
    // The rows share one tab and depend on their order: each starts from the reference the row
    // before it left, so BU3K40 is bound when the first row chooses it again, and BU3K50 when
    // BU1D40L is chosen.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Brings the tab back to exactly one edit. The first row keeps its edit, so the second
        // adds none; the second drops it, so the third starts at 0 and gets a new one.
        if (CountVars(m_table, tab) == 0)
            AddEdit(m_table, tab);
        EXPECT_EQ(ChooseTabReference(&m_table, tab, Reference(L"CabinetCatalog", c.id)), c.changed);
        EXPECT_EQ(tab->GetAttribute(L"Reference"), c.id);
        EXPECT_EQ(CountVars(m_table, tab), c.varsLeft);
        EXPECT_EQ(Use(tab, L"kCrown"), c.crown);
        EXPECT_EQ(Use(tab, L"kCounter"), c.counter);
    }
    // A null entry is no change, even with BU1D40L still bound from the last row.
    EXPECT_FALSE(ChooseTabReference(&m_table, tab, nullptr));
}

TEST_F(InsertChoice, FreshTabsStartFromTheIndexDefaults)
{
    const struct
    {
        const char* name;
        const wchar_t* category;
        const wchar_t* kind;
        const wchar_t* cabinet;
        const wchar_t* expected; // "" when nothing is bound
    } cases[] = {
        {"first cabinet: ID1", L"CabinetCatalog", L"kCabinet", L"1", L"BU2D60"},
        {"second cabinet: ID2", L"CabinetCatalog", L"kCabinet", L"2", L"TX1D40L"},
        {"sink: the kind's default", L"ApplianceCatalog", L"kSink", L"1", L"SK-1B"},
        {"oven: the kind's default", L"ApplianceCatalog", L"kOven", L"1", L"OV-60"},
        {"wine cooler: no default, no index entry", L"ApplianceCatalog", L"kWineCooler", L"1",
         L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cabinet number is part of what picks the tab. The two cabinet rows differ in nothing
        // else, yet "1" leads to BU2D60 and "2" to TX1D40L.
        CItemTab* tab =
            Ready(m_table.FindOrCreateTab(c.category, c.kind, L"part", c.cabinet));
        CXMLItem* bound = BindDefaultReference(&m_table, &g_Catalogs, tab);
        // A null result is turned into an empty text, so the wine cooler's row is checked by the
        // same line as the others. The next check holds for it too: the tab's reference must then
        // be null as well.
        EXPECT_EQ(bound ? bound->GetAttribute(L"ID") : CString(), c.expected);
        EXPECT_EQ(tab->GetReference(), bound);
        if (!bound)
            continue;
        // Cabinets and appliances keep their chosen item in different TabVars, so the category
        // decides which one must hold the bound entry.
        const CXMLItem* tabVar = CString(c.category) == L"CabinetCatalog"
                                     ? m_table.GetCabinetTabVar(tab)
                                     : m_table.GetApplianceTabVar(tab);
        const CXMLDataList* items = tabVar->FindChildList(L"I");
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->GetFirstItem()->GetAttribute(L"ID"), c.expected);
    }
}

TEST_F(InsertChoice, MeasuresTabVarsOfACabinetAndAnAppliance)
{
    CString kind;
    CItemTab* cabinet = Ready(m_table.GetFirstTab());
    EXPECT_EQ(PrepareMeasuresTabVar(&m_table, &g_Catalogs, cabinet, kind), nullptr)
        << "no reference chosen yet";
    ChooseTabReference(&m_table, cabinet, Reference(L"CabinetCatalog", L"BU1D40L"));
    // kind is an output. It reads "kCabinet" after this call and is passed on unchanged to the
    // oven's call, where "kAppliance" proves that it is written again.
    CXMLItem* tabVar = PrepareMeasuresTabVar(&m_table, &g_Catalogs, cabinet, kind);
    ASSERT_NE(tabVar, nullptr);
    EXPECT_EQ(kind, L"kCabinet");
    // The width of the 40 cm variant, the base units' height.
    EXPECT_EQ(FindItemByAttribute(tabVar->FindChildList(L"Var"), L"Type", L"InputX")->GetAttribute(L"Value"),
              L"40cm");
    EXPECT_EQ(FindItemByAttribute(tabVar->FindChildList(L"Var"), L"Type", L"InputZ")->GetAttribute(L"Value"),
              L"72cm");
    EXPECT_NE(m_table.GetDoorItems(cabinet), nullptr);

    CItemTab* oven = Ready(m_table.FindOrCreateTab(L"ApplianceCatalog", L"kOven", L"Oven", L"1"));
    ChooseTabReference(&m_table, oven, Reference(L"ApplianceCatalog", L"OV-60"));
    CXMLItem* ovenVar = PrepareMeasuresTabVar(&m_table, &g_Catalogs, oven, kind);
    ASSERT_NE(ovenVar, nullptr);
    EXPECT_EQ(kind, L"kAppliance");
    EXPECT_EQ(ovenVar->FindChildList(L"I")->GetFirstItem()->GetAttribute(L"ID"), L"OV-60");
    EXPECT_NE(FindItemByAttribute(ovenVar->FindChildList(L"Var"), L"Type", L"InputZ"), nullptr);
}

TEST_F(InsertChoice, DoorListOfTheSeriesDialogLeavesTheTablesDoorsAlone)
{
    CItemTab* tab = Ready(m_table.GetFirstTab());
    ChooseTabReference(&m_table, tab, Reference(L"CabinetCatalog", L"BU3K40"));
    // Run before the first text is taken, so that PrepareDoorList is the one call between the two
    // texts that could alter the table's doors.
    PrepareCabinetTabVars(&m_table, &g_Catalogs, tab);
    const CString before = Text(m_table.GetDoorsTabVar(tab));
    CXMLDataList doors;
    EXPECT_FALSE(PrepareDoorList(&m_table, tab, nullptr, &doors)) << "no entry selected";
    // The doors go into the caller's own list. A failure stops the test here, as the lines below
    // read the first door of that list.
    ASSERT_TRUE(PrepareDoorList(&m_table, tab, ReferencedCatalogItem(tab), &doors));
    ASSERT_EQ(doors.GetCount(), 1);
    EXPECT_EQ(doors.GetFirstItem()->GetAttribute(L"K"), L"kDrawer");
    EXPECT_EQ(Text(m_table.GetDoorsTabVar(tab)), before);
    EXPECT_EQ(m_table.GetCabinetTabVar(tab)->FindChildList(L"I")->GetFirstItem()->GetAttribute(L"ID"),
              L"BU3K40");
}

TEST_F(InsertChoice, DefaultModelSavedToTheOverlayIsReadBeforeTheArchives)
{
    // The archives' index makes HD-60 the hoods' default; the user's choice of HD-90 wins.
    CItemTab* tab = Ready(m_table.FindOrCreateTab(L"ApplianceCatalog", L"kHood", L"Hood", L"1"));
    // Confirms the starting point. If the archives already named HD-90, the check after the reload
    // would pass without any saved choice.
    const CXMLItem* archived = g_Catalogs.FindDefault(L"ApplianceCatalog", L"kHood");
    ASSERT_NE(archived, nullptr);
    EXPECT_EQ(archived->GetAttribute(L"ID"), L"HD-60");
    CXMLItem* entry = ReferencedCatalogItem(tab);
    EXPECT_FALSE(SetTabDefaultModel(&g_Catalogs, tab, entry)) << "no entry";
    const CXMLItem* hood = FindItemByAttribute(m_catalog->GetCategoryReferences(L"ApplianceCatalog"),
                                               L"ID", L"HD-90");
    ASSERT_TRUE(SetTabDefaultModel(&g_Catalogs, tab, hood));
    CString failure;
    ASSERT_TRUE(SaveCatalogsIndexOverlay(g_Catalogs, &failure)) << ToUtf8(failure.Str());
    // Written encoded: the archives' reader takes it as the index.
    std::ifstream file(ToUtf8(GetCatalogsIndexOverlayPath().Str()), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(HasEncodedMarker(bytes));

    // Reads the index afresh. SetTabDefaultModel changed g_Catalogs in memory, so without the
    // reload the lookup below would say nothing about the saved file.
    ResetLibraryData();
    EnsureCatalogsIndex();
    const CXMLItem* found = g_Catalogs.FindDefault(L"ApplianceCatalog", L"kHood");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetAttribute(L"ID"), L"HD-90");
    // The archives' own defaults come along.
    EXPECT_NE(g_Catalogs.FindDefault(L"ApplianceCatalog", L"kSink"), nullptr);
}

TEST_F(InsertChoice, AFailedOverlaySaveSaysSoAndKeepsTheEarlierCopy)
{
    CString failure;
    // An overlay folder that cannot be made (a file stands in its way).
    const std::string blocked = (m_folder / "blocked").string();
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // overlay path is pointed below it.
    std::ofstream(blocked) << "x";
    // No folder can be made below a regular file, whoever runs the test. This half therefore holds
    // for root too, unlike the one with the folder's permissions.
    setenv("XDG_DATA_HOME", (blocked + "/share").c_str(), 1);
    EXPECT_FALSE(SaveCatalogsIndexOverlay(g_Catalogs, &failure));
    EXPECT_NE(failure.Find(L"Could not save"), -1);
    setenv("XDG_DATA_HOME", (m_folder / "user").c_str(), 1);
    failure.Empty();

    ASSERT_TRUE(SaveCatalogsIndexOverlay(g_Catalogs, &failure));
    // A folder made read-only keeps its earlier copy (root writes there all the same).
    if (getuid() == 0)
        return;
    const std::string path = ToUtf8(GetCatalogsIndexOverlayPath().Str());
    std::ifstream first(path, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Without the write bit no file can be created, renamed or removed in the folder, while the
    // copy in it can still be opened. Writing straight into that copy would not be stopped by this
    // bit, so the expected failure relies on the save making a new entry in the folder.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The result is kept and checked after the permissions are given back, so the folder can be
    // cleaned up whatever the save returns.
    const bool saved = SaveCatalogsIndexOverlay(g_Catalogs, &failure);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_FALSE(saved);
    std::ifstream again(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
}
