// The tab strip of a cabinet and its built-in parts, apart from any window: use ticks, which
// tabs may be shown, the second cabinet locking its parts, and the appliance tabs kept in line
// with the chosen cabinet.
#include "TabStripState.h"

#include "catalogs/CatalogsIndex.h"
#include "settings/SettingsScope.h"
#include "table/TabCabinet.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// Positions: 0 first cabinet, 1 second cabinet (off), 2 oven of cabinet 1 (used), 3 sink of
// cabinet 2 (used), 4 hob of cabinet 1 (not used).
const wchar_t* const kTable = LR"(<Root>
  <Tab Category="CabinetCatalog" Kind="kCabinet" Cabinet="1" Name="Cabinet" bUse="1"/>
  <Tab Category="CabinetCatalog" Kind="kCabinet" Cabinet="2" Name="Second" bUse="0"/>
  <Tab Category="ApplianceCatalog" Kind="kOven" Cabinet="1" Name="Oven" bUse="1" Align="Top"/>
  <Tab Category="ApplianceCatalog" Kind="kSink" Cabinet="2" Name="Sink" bUse="1" Front="F1" Open="O1"/>
  <Tab Category="ApplianceCatalog" Kind="kHob" Cabinet="1" Name="Hob" bUse="0" Reference="HB60" Path="Aldermoor" File="Aldermoor.xml"/>
</Root>)";

class TabStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.LoadFromString(kTable));
        m_strip.SetTable(&m_table);
        m_strip.SetSecondCabinetOffHandler([this](bool allowed) {
            ++m_secondOff;
            m_allowedWhenOff = allowed;
        });
        m_strip.SetItemList(m_table.GetTabList(false));
    }
    CString Kinds() const
    {
        CString kinds;
        for (int i = 0; i < m_strip.GetCount(); ++i)
            kinds += m_strip.GetItem(i)->GetAttribute(L"Kind") + L" ";
        return kinds;
    }
    int TableTabCount()
    {
        return static_cast<int>(m_table.GetTabList(false)->GetCount());
    }

    CXMLTabCabinet m_table;
    CTabStripState m_strip;
    int m_secondOff = 0;
    bool m_allowedWhenOff = true;
};

TEST_F(TabStrip, FillGivesImagesAndSelectableFlags)
{
    struct Case
    {
        int position, image, drawn;
        bool on, selectable;
    } const cases[] = {
        {0, -1, -1, true, true},  // first cabinet: no tick, always used
        {1, 0, 0, false, true},   // second cabinet not used, still selectable
        {2, 1, 1, true, true},    // used part of cabinet 1
        {3, 1, 3, true, false},   // part of cabinet 2 while the second cabinet is off: greyed
        {4, 0, 2, false, false},  // unused part of cabinet 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(m_strip.GetImage(c.position), c.image);
        EXPECT_EQ(m_strip.IsTabOn(c.position), c.on);
        EXPECT_EQ(m_strip.IsTabSelectable(c.position), c.selectable);
        EXPECT_EQ(m_strip.GetDrawnImage(c.position), c.drawn);
    }
    EXPECT_EQ(m_strip.GetFirstCabinetPosition(), 0);
    EXPECT_EQ(m_strip.GetSecondCabinetPosition(), 1);
}

TEST_F(TabStrip, PositionsBeyondTheTabsAreOnButNeverSelectable)
{
    // Reading a flag past the end used to raise; it now answers "not selectable".
    EXPECT_FALSE(m_strip.IsTabSelectable(5));
    EXPECT_FALSE(m_strip.IsTabSelectable(-1));
    EXPECT_TRUE(m_strip.IsTabOn(9));
    EXPECT_FALSE(m_strip.ClickTick(9));
    EXPECT_FALSE(m_strip.MaySelectByClick(9));
}

TEST_F(TabStrip, TickSwitchesAPartOffInPlaceAndOnWithSelection)
{
    m_strip.SetCurrent(0);
    EXPECT_FALSE(m_strip.ClickTick(2)); // off: the current tab does not change
    EXPECT_FALSE(m_strip.IsTabOn(2));
    EXPECT_FALSE(m_strip.IsTabSelectable(2));
    EXPECT_EQ(m_strip.GetCurrent(), 0);
    EXPECT_FALSE(m_strip.MaySelectByClick(2));

    EXPECT_TRUE(m_strip.ClickTick(2)); // on again: to be selected
    EXPECT_TRUE(m_strip.IsTabOn(2));
    EXPECT_TRUE(m_strip.IsTabSelectable(2));
    EXPECT_TRUE(m_strip.MaySelectByClick(2));
    // The first cabinet has no tick.
    EXPECT_FALSE(m_strip.ClickTick(0));
    EXPECT_TRUE(m_strip.IsTabOn(0));
}

TEST_F(TabStrip, SecondCabinetLocksItsPartsUntilItIsOn)
{
    // Not allowed by the chosen cabinet: its tick is ignored.
    EXPECT_FALSE(m_strip.ClickTick(1));
    EXPECT_FALSE(m_strip.IsTabOn(1));
    // Its parts cannot be switched on while it is off.
    EXPECT_FALSE(m_strip.ClickTick(3)); // switches the used sink off
    EXPECT_FALSE(m_strip.ClickTick(3)); // and refuses it on again
    EXPECT_FALSE(m_strip.IsTabOn(3));

    m_strip.SetSecondCabinetAllowed(true);
    EXPECT_TRUE(m_strip.ClickTick(1));
    EXPECT_TRUE(m_strip.IsTabOn(1));
    EXPECT_TRUE(m_strip.ClickTick(3));
    EXPECT_TRUE(m_strip.IsTabSelectable(3));

    // Off again: the parts are locked, the tab itself stays selectable and the owner hears.
    EXPECT_FALSE(m_strip.ClickTick(1));
    EXPECT_FALSE(m_strip.IsTabSelectable(3));
    EXPECT_EQ(m_strip.GetDrawnImage(3), 3);
    EXPECT_TRUE(m_strip.IsTabSelectable(1));
    EXPECT_EQ(m_secondOff, 1);
    EXPECT_TRUE(m_allowedWhenOff);
}

TEST_F(TabStrip, SecondCabinetOnFromCode)
{
    m_strip.SetSecondCabinetOn(true); // not allowed: nothing
    EXPECT_FALSE(m_strip.IsTabOn(1));
    m_strip.SetSecondCabinetAllowed(true);
    m_strip.SetSecondCabinetOn(true);
    EXPECT_TRUE(m_strip.IsTabOn(1));
    EXPECT_TRUE(m_strip.IsTabSelectable(3)); // its used part follows
    m_strip.SetSecondCabinetOn(false);
    EXPECT_FALSE(m_strip.IsTabOn(1));
    EXPECT_FALSE(m_strip.IsTabSelectable(3));
    EXPECT_EQ(m_secondOff, 1);
}

TEST_F(TabStrip, ChangeToALockedTabFallsBack)
{
    m_strip.SetCurrent(2);
    m_strip.OnSelChanging();
    EXPECT_EQ(m_strip.OnSelChange(3), 2); // locked: back to the previous tab
    m_strip.SetCurrent(4);
    m_strip.OnSelChanging();
    EXPECT_EQ(m_strip.OnSelChange(3), 0); // previous not selectable either: the first tab
    EXPECT_EQ(m_strip.OnSelChange(1), 1);
}

TEST_F(TabStrip, FindTabComparesKindAndPlaceWithoutCase)
{
    CXMLItem candidate;
    candidate.SetAttribute(L"K", L"KSINK");
    candidate.SetAttribute(L"Front", L"f1");
    candidate.SetAttribute(L"Open", L"o1");
    EXPECT_EQ(m_strip.FindTab(&candidate, L"2"), 3);
    EXPECT_EQ(m_strip.FindTab(&candidate, L"1"), -1);
    candidate.SetAttribute(L"Align", L"Top"); // the tab has no Align: empty equals only empty
    EXPECT_EQ(m_strip.FindTab(&candidate, L"2"), -1);
}

TEST_F(TabStrip, RefillRemovesMissingPartsAndKeepsLaterFlags)
{
    // Cabinet 1 now houses only the hob: the oven's tab and item go, the hob keeps its use.
    CXMLDataList candidates;
    CXMLItem* hob = candidates.CreateNamedItem(L"I");
    hob->SetAttribute(L"K", L"kHob");
    AddItemToList(hob, &candidates);
    ASSERT_TRUE(m_strip.IsTabSelectable(2));  // the oven
    ASSERT_FALSE(m_strip.IsTabSelectable(3)); // the sink, locked with the second cabinet

    m_strip.SetTabs(L"1", &candidates);
    EXPECT_EQ(Kinds(), L"kCabinet kCabinet kSink kHob ");
    EXPECT_EQ(TableTabCount(), 4);
    // The sink moved to position 2 with its own flag (still locked), the hob to 3 (not used).
    EXPECT_FALSE(m_strip.IsTabSelectable(2));
    EXPECT_FALSE(m_strip.IsTabSelectable(3));
    EXPECT_FALSE(m_strip.IsTabOn(3));

    // Without candidates every part of that cabinet goes.
    m_strip.SetTabs(L"2", nullptr);
    EXPECT_EQ(Kinds(), L"kCabinet kCabinet kHob ");
    EXPECT_EQ(TableTabCount(), 3);
}

TEST_F(TabStrip, NewPartTakesTheModelOfAPartOfTheSameKind)
{
    CXMLDataList candidates;
    for (const wchar_t* kind : {L"kHob", L"kFridge"})
    {
        CXMLItem* part = candidates.CreateNamedItem(L"I");
        part->SetAttribute(L"K", kind);
        part->SetAttribute(L"Align", L"Bottom");
        AddItemToList(part, &candidates);
    }
    m_strip.SetTabs(L"2", &candidates);
    // kHob of cabinet 2 is new: it copies the hob's model; the fridge has none to copy. The
    // sink of cabinet 2 is no candidate and goes.
    EXPECT_EQ(Kinds(), L"kCabinet kCabinet kOven kHob kHob kFridge ");
    const CXMLItem* hob = m_strip.GetItem(4);
    EXPECT_EQ(hob->GetAttribute(L"Reference"), L"HB60");
    EXPECT_EQ(hob->GetAttribute(L"Path"), L"Aldermoor");
    EXPECT_EQ(hob->GetAttribute(L"Name"), L"kHob");
    EXPECT_EQ(hob->GetAttribute(L"Name_ENU"), L"Hob");
    EXPECT_EQ(hob->GetAttribute(L"Cabinet"), L"2");
    EXPECT_EQ(hob->GetAttribute(L"bUse"), L"1");
    EXPECT_EQ(m_strip.GetItem(5)->GetAttribute(L"Reference"), L"");
    // Both are in the table, and locked while the second cabinet is off.
    EXPECT_EQ(TableTabCount(), 6);
    EXPECT_FALSE(m_strip.IsTabSelectable(4));
    EXPECT_FALSE(m_strip.IsTabSelectable(5));
}
} // namespace

// What the strip shows for a tab: an appliance tab whose name is its kind (a table built for the
// wizard's units, or an older file) shows the kind's name from the catalogs index in the
// program's language; the table keeps the name it has.
TEST(TabStripCaption, AnApplianceTabNamedAfterItsKindShowsTheKindsName)
{
    CCatalogs index;
    ASSERT_TRUE(index.LoadFromString(LR"(<Catalogs>
  <Catalog Path="A" File="A.xml" Name="A" Kind="kCabinet">
    <Category Kind="ApplianceCatalog" Name="Appliances" Name_ESP="Electrodomésticos">
      <I Kind="kHood" Name="Hoods" Name_ESP="Campanas"/>
    </Category>
  </Catalog>
</Catalogs>)"));
    index.RebuildDerived();
    CXMLTabCabinet table;
    ASSERT_TRUE(table.LoadFromString(LR"(<Root>
  <Tab Category="CabinetCatalog" Kind="kCabinet" Cabinet="1" Name="kCabinet" bUse="1"/>
  <Tab Category="ApplianceCatalog" Kind="kHood" Cabinet="1" Name="kHood" bUse="1" Reference="HD-60"/>
  <Tab Category="ApplianceCatalog" Kind="kHood" Cabinet="1" Name="kHood" Name_ENU="kHood" Name_ESP="kHood" bUse="1"/>
  <Tab Category="ApplianceCatalog" Kind="kHood" Cabinet="1" Name="Extractor" bUse="1"/>
  <Tab Category="ApplianceCatalog" Kind="kWok" Cabinet="1" Name="kWok" bUse="1"/>
</Root>)"));
    CTabStripState strip;
    strip.SetCatalogs(&index);
    strip.SetTable(&table);
    strip.SetItemList(table.GetTabList(false));
    ASSERT_EQ(strip.GetCount(), 5);
    const struct
    {
        const wchar_t* language;
        std::vector<CString> captions;
    } cases[] = {
        // The cabinet's own tab, a table built today for the wizard's hood, an older file's tab
        // with the kind in every language, a tab with a name of its own, a kind the index lacks.
        {L"ENU", {L"kCabinet", L"Hoods", L"Hoods", L"Extractor", L"kWok"}},
        {L"ESP", {L"kCabinet", L"Campanas", L"Campanas", L"Extractor", L"kWok"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.language));
        CSettingsScope settings;
        settings.Language(c.language);
        std::vector<CString> captions;
        for (int i = 0; i < strip.GetCount(); ++i)
            captions.push_back(strip.GetCaption(i));
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(strip.GetItem(1)->GetAttribute(L"Name"), L"kHood") << "the stored name stays";
    }
}
