// The cabinet table document and the filling of its items from a small catalog of the test's
// own: protocol items, tabs, units, block files by width, items by reference and by kind,
// gathered options, and a rebuilt table that keeps one copy of each frame part.
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogQueries.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "table/TabCabinetBuild.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The unit entry lists its widths as numbered attributes: W60 is variant 1 and names no block of
// its own, W90 is variant 2 with XPRM_2. The second entry splits one width into a left and a right
// reference, and its own Width Var has Type InputY. OP-A stands under both G1 and G2, which the
// option test relies on. Changing a value here moves the expected results of several tests at
// once.
const wchar_t* const kCatalog = LR"(<Catalog Units="cm">
  <Category K="CabinetCatalog">
    <I K="kBase">
      <Var Name="Width" Type="InputX" Value="60"/>
      <Option ID="OP-A" Active="1"/>
      <I IDC="C1" X_1="60" ID_1="W60" X_2="90" ID_2="W90" XPRM_2="block90" XPRM="plain"/>
      <I IDC="C1" RL="1" X_1="45" ID_1L="NW45L" ID_1R="NW45R">
        <Var Name="Width" Type="InputY" Value="1"/></I>
    </I>
  </Category>
  <Category K="Cabinet"><I><I ID="C1" UseCrown="1" Shape="S1"/></I></Category>
  <Category K="Options"><I Name="G1"><I ID="OP-A"/></I><I Name="G2"><I ID="OP-A"/></I></Category>
</Catalog>)";

// Binds the small catalog to the first tab of an empty table and works on the tab's items
// directly, without the catalog cache or BuildCabinetTable. GoogleTest makes a new fixture for
// each test, so nothing one test inserts reaches the next.
class TabCabinet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test
        // runs with null tab pointers.
        ASSERT_TRUE(m_catalog.LoadFromString(kCatalog));
        // Insert looks its entries up in the references by category, so they are gathered before
        // any test can call it.
        m_catalog.BuildCategoryReferences();
        m_tab = m_table.GetFirstTab();
        m_table.SetTabCatalog(&m_catalog, m_tab);
        m_tabVar = m_table.GetCabinetTabVar(m_tab);
        // BuildCabinetTable is not run here, so the unit is given by hand; the tests read lengths
        // back with it, as in "60cm".
        m_tabVar->SetAttribute(L"Units", L"cm");
    }
    // Puts one reference into the tab as a kCabinet item, handing over both the unit entries and
    // the bodies that their IDC names. An empty width stands for a caller that gives none.
    CXMLItem* Insert(const wchar_t* id, const wchar_t* width)
    {
        // The width travels on the tab, not as an argument, so it has to be set before the
        // insertion and stays there for later calls.
        m_tab->SetAttribute(L"Width", width);
        return m_table.InsertReferenceItem(m_tabVar, L"kCabinet", id,
                                           m_catalog.GetCategoryReferences(L"CabinetCatalog"),
                                           m_catalog.GetCategoryReferences(L"Cabinet"), m_tab);
    }

    // Declared before the table so that it is destroyed after it: the table's tab is bound to this
    // catalog.
    CBw7CatalogA m_catalog;
    CXMLTabCabinet m_table;
    CXMLTabCabinet::CItemTab* m_tab = nullptr;
    CXMLItem* m_tabVar = nullptr;
};

// A data folder of the test's own, made the data folder while it lives, holding the catalog
// text as the catalog "T" (folder "T", file "T.xml"), where the catalog cache looks for it.
class CatalogFolder
{
public:
    // Each step that fails leaves m_ready false instead of reporting it, since GoogleTest's fatal
    // assertions cannot be used in a constructor. Tests must check Ready() before they build
    // anything.
    explicit CatalogFolder(const wchar_t* text)
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-table-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer. On failure m_folder stays empty and the destructor has nothing to remove.
        if (!mkdtemp(pattern.data()))
            return;
        // Stored before the catalog is written, so the folder is removed even when a later step
        // fails.
        m_folder = pattern;
        m_settings.DataFolder(CString(m_folder.string()));
        CBw7CatalogA source;
        // The order matters: the text must parse and the folders must exist before the file is
        // saved. create_directories returns true only when it has made something, which holds here
        // because the temporary folder is new.
        m_ready = source.LoadFromString(text) &&
                  std::filesystem::create_directories(m_folder / "Catalog/T") &&
                  source.SavePlain(CString((m_folder / "Catalog/T/T.xml").string()));
    }
    ~CatalogFolder()
    {
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    // A copy would remove the same folder a second time, and too early for the object still using
    // it.
    CatalogFolder(const CatalogFolder&) = delete;
    CatalogFolder& operator=(const CatalogFolder&) = delete;
    bool Ready() const { return m_ready; }

private:
    CSettingsScope m_settings;
    std::filesystem::path m_folder;
    bool m_ready = false;
};
} // namespace

TEST_F(TabCabinet, UIVarsKeepOneItemPerName)
{
    EXPECT_TRUE(m_table.SetUIVar(L"Status", L"2"));
    // Differs from the first name only in case, so it must overwrite the value 2 with 3 and not
    // add a second item; the empty name below is refused.
    EXPECT_TRUE(m_table.SetUIVar(L"status", L"3"));
    EXPECT_FALSE(m_table.SetUIVar(L"", L"1"));
    EXPECT_EQ(m_table.GetUIVarList(false)->GetCount(), 1);
    EXPECT_EQ(m_table.GetUIVar(L"STATUS"), L"3");
    EXPECT_EQ(m_table.GetUIVar(L"Absent"), L"");
    m_table.ClearUIVars();
    EXPECT_EQ(m_table.GetUIVar(L"Status"), L"");
}

// The photo folder follows the one catalog path rule: base, "Catalog", the tab's folder.
TEST_F(TabCabinet, PhotoFolderOfATab)
{
    CSettingsScope settings;
    settings.DataFolder(L"/data");
    // An empty base falls back to the data folder, and the category picks the subfolder of Photos:
    // CabinetCatalog gives Cabinet, while Accesory gets no Photos part. Results are compared as
    // text, so the mix of slashes is part of the expectation. In the last row the first ".."
    // cancels Catalog and the second cancels /data, which would end in /etc, so the result is
    // empty.
    const struct
    {
        const wchar_t* base;
        const wchar_t* category;
        const wchar_t* path;
        const wchar_t* folder;
    } cases[] = {
        {L"", L"CabinetCatalog", L"Aldermoor", L"/data\\Catalog\\Aldermoor\\Photos\\Cabinet"},
        {L"/base", L"ApplianceCatalog", L"Aldermoor", L"/base\\Catalog\\Aldermoor\\Photos\\Appliance"},
        {L"", L"Accesory", L"Sub\\Folder", L"/data\\Catalog\\Sub\\Folder"},
        {L"", L"CabinetCatalog", L"..\\..\\etc", L""}, // would leave the data folder
    };
    for (const auto& c : cases)
    {
        // The rows have no name, so the trace shows the row's index, found by pointer difference;
        // this needs the loop variable to be a reference into the array.
        SCOPED_TRACE(&c - cases);
        CXMLTabCabinet table;
        table.SetCatalog(L"", L"", c.base, nullptr);
        CXMLTabCabinet::CItemTab* tab = table.GetFirstTab();
        tab->SetAttribute(L"Category", c.category);
        tab->SetAttribute(L"Path", c.path);
        EXPECT_EQ(table.GetTabPhotoFolder(tab), c.folder);
    }
}

// An existing tab is found again and keeps its name; a tab made without one (the host's, carrying
// the kitchen's doors before the first cabinet) takes the name it is asked for.
TEST_F(TabCabinet, FindOrCreateTabKeepsAnExistingTab)
{
    const struct
    {
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {
        {L"Cabinet 1", L"Cabinet 1"},
        {L"", L"Other name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        m_tab->SetAttribute(L"Name", c.before);
        // Category and kind are written in another case on purpose: the lookup must still return
        // the tab of the fixture. The asked name is used only when the tab's own is empty.
        CXMLTabCabinet::CItemTab* again =
            m_table.FindOrCreateTab(L"cabinetcatalog", L"KCABINET", L"Other name", L"1");
        EXPECT_EQ(again, m_tab);
        EXPECT_EQ(again->GetAttribute(L"Name"), c.after);
        EXPECT_NE(m_table.GetSecondTab(), m_tab);
    }
}

TEST_F(TabCabinet, UnitsCodeFromTheRootElseTheDrawingUnit)
{
    CSettingsScope settings;
    // The root's text comes first: "mm" gives 1 although the scale of 100 alone would give 2, as
    // the centimetres row shows. An empty or unknown text falls back to the scale, so "furlong"
    // with 1000 gives 1, and a scale that fits no unit gives 0.
    const struct
    {
        const char* name;
        const wchar_t* units;
        double perMetre;
        int code;
    } cases[] = {
        {"root mm", L"mm", 100, 1},
        {"root inches", L"i", 100, 4},
        {"metres", L"", 1, 3},
        {"inches by scale", L"", 39.375, 4},
        {"centimetres", L"", 100, 2},
        {"unknown scale", L"", 10, 0},
        {"unknown root text", L"furlong", 1000, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.MeterToUnit(c.perMetre);
        // The table is shared by all rows, so the attribute is written even when empty; otherwise
        // the previous row's unit would still decide.
        m_table.GetRoot()->SetAttribute(L"Units", c.units);
        EXPECT_EQ(m_table.GetUnitsCode(), c.code);
    }
}

TEST_F(TabCabinet, BlockFileForTheWidth)
{
    // Width 90 equals X_2, so XPRM_2 replaces XPRM. Width 60 equals X_1, but there is no XPRM_1
    // and the plain block stays, as it does for 75, which matches no variant. DWG is emptied in
    // all three rows because the item has an XPRM.
    const struct
    {
        const char* name;
        const wchar_t* width;
        const wchar_t* xprm;
        const wchar_t* dwg;
    } cases[] = {
        {"variant with its own block", L"90", L"block90", L""},
        {"variant without one", L"60", L"plain", L""},
        {"no variant", L"75", L"plain", L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each row, since the call rewrites XPRM and DWG in the item itself.
        CXMLItem item;
        item.SetAttribute(L"X_1", L"60");
        item.SetAttribute(L"X_2", L"90");
        item.SetAttribute(L"XPRM_2", L"block90");
        item.SetAttribute(L"XPRM", L"plain");
        item.SetAttribute(L"DWG", L"plan");
        CXMLTabCabinet::SetBlockForWidth(&item, c.width);
        EXPECT_EQ(item.GetAttribute(L"XPRM"), c.xprm);
        EXPECT_EQ(item.GetAttribute(L"DWG"), c.dwg);
    }
    // With no XPRM to take its place, the DWG must survive.
    CXMLItem onlyPlan;
    onlyPlan.SetAttribute(L"DWG", L"plan");
    CXMLTabCabinet::SetBlockForWidth(&onlyPlan, L"75");
    EXPECT_EQ(onlyPlan.GetAttribute(L"DWG"), L"plan");
}

TEST_F(TabCabinet, InsertingAReferenceTwiceKeepsOneItemWithTheWidth)
{
    Insert(L"W60", L"60");
    CXMLItem* item = Insert(L"W60", L"60");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(m_tabVar->FindChildList(L"I")->GetCount(), 1);
    EXPECT_EQ(GetInputVarValue(item->FindChildList(L"Var"), L"X"), L"60cm");
    // The entry has no Shape; it comes from body C1, found through the entry's IDC.
    EXPECT_EQ(item->GetAttribute(L"Shape"), L"S1") << "from the housing cabinet";
    EXPECT_TRUE(m_table.GetWarnings().empty());
}

TEST_F(TabCabinet, AnEntryWithoutWidthGetsOneAndAWarningIsCollected)
{
    // The tab's width is empty and the entry's only Var called Width has Type InputY. The item
    // must still get an X Var, and the gap is reported once, with the reference in the text.
    CXMLItem* item = Insert(L"NW45R", L"");
    ASSERT_NE(item, nullptr);
    const CXMLItem* x = FindItemByAttribute(item->FindChildList(L"Var"), L"Name", L"X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetAttribute(L"Type"), L"InputX");
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(m_table.GetWarnings().size(), 1u);
    EXPECT_EQ(m_table.GetWarnings()[0], L"Catalog WARNING: 001 Missing var \"Width\" ref: NW45R");
}

TEST_F(TabCabinet, GatheredOptionsKeepAChoiceOnceUnderItsFirstGroup)
{
    CXMLItem* first = Insert(L"W60", L"60");
    // A copy under another kind gives the tab two items that both offer OP-A.
    CXMLItem* second = AddItemToList(first->Clone(first), m_tabVar->GetChildList(L"I"));
    second->SetAttribute(L"K", L"kOther");
    m_table.GatherItemOptions(m_tabVar, true);
    const CXMLDataList* groups = m_tabVar->FindChildList(L"Option");
    ASSERT_NE(groups, nullptr);
    // OP-A could appear under G1 and G2 and for both items; a single group, G1, shows that the
    // first place found is kept.
    ASSERT_EQ(groups->GetCount(), 1);
    const CXMLItem* group = groups->GetFirstItem();
    EXPECT_EQ(group->GetAttribute(L"Name"), L"G1");
    const CXMLItem* choice = group->FindChildList(L"Option")->GetFirstItem();
    // The choice is listed but not switched on, although the entry's Option carries Active="1".
    EXPECT_EQ(choice->GetAttribute(L"bUse"), L"0");
}

TEST_F(TabCabinet, AccessoryUseWithForceTakesTheHousingCabinets)
{
    CXMLItem* moldings = m_table.GetMoldingsTabVar(m_tab);
    CXMLItem entry;
    entry.SetAttribute(L"IDC", L"C1");
    // The entry says nothing but its IDC, so the flags come from body C1: UseCrown="1" turns the
    // crown on, and the counter, which C1 does not mention, is off.
    m_table.ApplyAccessoryUse(&entry, &m_catalog, moldings, true);
    EXPECT_EQ(CXMLTabCabinet::GetKindItemUse(moldings, L"kCrown"), L"1");
    EXPECT_EQ(CXMLTabCabinet::GetKindItemUse(moldings, L"kCounter"), L"0");
    // Without force the item already there wins over the cabinet.
    m_table.SetKindItemUse(moldings, L"kCrown", false);
    // C1 still says "1" for the crown, so a result of "0" can only come from the item just
    // switched off.
    m_table.ApplyAccessoryUse(&entry, &m_catalog, moldings, false);
    EXPECT_EQ(CXMLTabCabinet::GetKindItemUse(moldings, L"kCrown"), L"0");
}

TEST(TabCabinetBuild, HingeSideAndFailures)
{
    // Declared before the cache, so the files and the data folder setting outlast the cache that
    // reads them.
    CatalogFolder folder(kCatalog);
    ASSERT_TRUE(folder.Ready());
    CBw7CatalogListA cache;
    const CTableBuildContext context{&cache, nullptr};
    // The hinge follows the attribute that holds the reference: ID_1R gives R, ID_1L gives L, and
    // the plain ID_2 of W90 gives none. C1 exists only in the Cabinet category, so it is not found
    // as a reference and the build returns false.
    const struct
    {
        const char* name;
        const wchar_t* reference;
        bool built;
        const wchar_t* hinge;
    } cases[] = {
        {"right hinge", L"NW45R", true, L"R"},
        {"left hinge", L"NW45L", true, L"L"},
        {"no hinges", L"W90", true, L""},
        {"cabinet body, not a reference", L"C1", false, L""},
        {"empty", L"", false, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLTabCabinet table;
        EXPECT_EQ(BuildCabinetTable(table, context, L"T", L"T", c.reference, true, true), c.built);
        if (c.built)
        {
            EXPECT_EQ(table.GetFirstTab()->GetAttribute(L"H"), c.hinge);
            EXPECT_FALSE(table.GetUIVar(L"Wooden").IsEmpty());
        }
    }
}

// A Var whose value is no finite number is no value: the table takes the default the catalog
// gives further up, and no "inf" or "nan" is ever written into it.
TEST(TabCabinetBuild, VarsThatAreNoFiniteNumberKeepTheirDefaults)
{
    // The group's defaults: X 60, Y 56, Shelf 1 (all get "cm"), Plinth 10 (a count, no unit).
    CatalogFolder folder(LR"(<Catalog Units="cm">
  <Category K="CabinetCatalog">
    <I K="kBase">
      <Var Name="X" Type="InputX" Value="60"/>
      <Var Name="Y" Type="InputY" Value="56"/>
      <Var Name="Shelf" Type="Var" Value="1"/>
      <Var Name="Plinth" Type="InputQ" Value="10"/>
      <I IDC="C1" ID="E1"><Var Name="X" Type="InputX" Value="1e400"/>
        <Var Name="Y" Type="InputY" Value="-1e400cm"/><Var Name="Plinth" Type="InputQ" Value="1e400"/></I>
      <I IDC="C1" ID="E2"><Var Name="X" Type="InputX" Value="inf"/>
        <Var Name="Shelf" Type="Var" Value="infcm"/></I>
      <I IDC="C1" ID="E3"><Var Name="X" Type="InputX" Value="-inf"/>
        <Var Name="Y" Type="InputY" Value="-Infinity"/></I>
      <I IDC="C1" ID="E4"><Var Name="X" Type="InputX" Value="NaN"/>
        <Var Name="Shelf" Type="Var" Value="nan"/><Var Name="Depth2" Type="InputQ" Value="nan"/></I>
      <I IDC="C1" ID="E5"><Var Name="X" Type="InputX" Value="45"/><Var Name="Y" Type="InputY" Value="30"/></I>
      <I IDC="C1" X_1="1e400" ID_1="V1" X_2="80" ID_2="V80"/>
    </I>
  </Category>
  <Category K="Cabinet"><I><I ID="C1"/></I></Category>
</Catalog>)");
    ASSERT_TRUE(folder.Ready());
    CBw7CatalogListA cache;
    const CTableBuildContext context{&cache, nullptr};
    // 1e400 is beyond the largest double, about 1.8e308, so E1 loses its X, Y and Plinth and shows
    // the group's 60cm, 56cm and 10. E5 proves that finite values of an entry still win: 45cm and
    // 30cm, with Shelf and Plinth from the group.
    const struct
    {
        const char* name;
        const wchar_t* reference;
        const wchar_t* width; // the Tab's Width, from the reference
        const wchar_t* x;
        const wchar_t* y;
        const wchar_t* shelf;
        const wchar_t* plinth;
        bool warned; // "Missing var Width"
    } cases[] = {
        {"past the double range", L"E1", L"60", L"60cm", L"56cm", L"1cm", L"10", false},
        {"infinity", L"E2", L"60", L"60cm", L"56cm", L"1cm", L"10", false},
        {"negative infinity", L"E3", L"60", L"60cm", L"56cm", L"1cm", L"10", false},
        {"not-a-number", L"E4", L"60", L"60cm", L"56cm", L"1cm", L"10", false},
        {"finite values of the entry's own", L"E5", L"45", L"45cm", L"30cm", L"1cm", L"10", false},
        // The variant's width is no length: the reference has none, the table warns and X
        // keeps the group's 60 (one X, no empty second one).
        {"variant width past the double range", L"V1", L"", L"60cm", L"56cm", L"1cm", L"10", true},
        {"finite variant width", L"V80", L"80", L"80cm", L"56cm", L"1cm", L"10", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLTabCabinet table;
        ASSERT_TRUE(BuildCabinetTable(table, context, L"T", L"T", c.reference, true, true));
        EXPECT_EQ(table.GetFirstTab()->GetAttribute(L"Width"), c.width);
        const CXMLDataList* items =
            table.GetCabinetTabVar(table.GetFirstTab())->FindChildList(L"I");
        ASSERT_NE(items, nullptr);
        const CXMLDataList* vars = items->GetFirstItem()->FindChildList(L"Var");
        // Returns "(none)" for a missing Var, so that it cannot be mistaken for a Var with an
        // empty value.
        auto value = [&](const wchar_t* name)
        {
            const CXMLItem* var = FindItemByAttribute(vars, L"Name", name);
            return var ? var->GetAttribute(L"Value") : CString(L"(none)");
        };
        EXPECT_EQ(value(L"X"), c.x);
        EXPECT_EQ(value(L"Y"), c.y);
        EXPECT_EQ(value(L"Shelf"), c.shelf);
        EXPECT_EQ(value(L"Plinth"), c.plinth);
        // Only E4 declares Depth2, as nan, and the group has no value to put in its place, so the
        // Var is dropped altogether.
        EXPECT_EQ(value(L"Depth2"), L"(none)") << "no default anywhere: no Var";
        // X, Y, Shelf and Plinth; a fifth would mean a duplicate X or a Depth2 that was kept.
        EXPECT_EQ(vars->GetCount(), 4);
        EXPECT_EQ(table.GetWarnings().size(), c.warned ? 1u : 0u);

        CString text;
        ASSERT_TRUE(table.GetXMLText(text));
        // Lowered so that one search catches every spelling, such as NaN or Infinity. The search
        // covers the whole document, so a name or text containing "inf" or "nan" in this catalog
        // would fail the test too.
        text.MakeLower();
        EXPECT_LT(text.Find(L"inf"), 0) << ToUtf8(text.Str());
        EXPECT_LT(text.Find(L"nan"), 0) << ToUtf8(text.Str());
    }
}

// A width the caller gives the tab that is no finite length is passed over for the
// reference's: W60's width is 60.
TEST_F(TabCabinet, ATabWidthThatIsNoFiniteLengthGivesWayToTheReferences)
{
    // The last row is the counterpart: a finite 90 on the tab wins over the 60 of the reference
    // W60.
    const struct
    {
        const wchar_t* width;
        const wchar_t* x;
    } cases[] = {
        {L"1e400", L"60cm"}, {L"inf", L"60cm"}, {L"-inf", L"60cm"},
        {L"NaN", L"60cm"},   {L"90", L"90cm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.width));
        // The same table serves all rows, so each insertion must also replace the X left by the
        // row before.
        CXMLItem* item = Insert(L"W60", c.width);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(GetInputVarValue(item->FindChildList(L"Var"), L"X"), c.x);
        // Falling back to the reference's width is silent; a warning is due only when no width is
        // found at all.
        EXPECT_TRUE(m_table.GetWarnings().empty());
    }
}
