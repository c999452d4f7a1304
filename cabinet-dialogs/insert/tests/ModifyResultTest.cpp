// Changing a placed cabinet, on the demo catalog Aldermoor: the choices switched on before
// carried over to another model, and what confirming the modification writes.
#include "ModifyResult.h"

#include "CatalogTestSupport.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "LibraryData.h"
#include "table/TabCabinetBuild.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include "AldermoorTableFixture.h"

#include <gtest/gtest.h>

namespace
{
using ModifyResult = CAldermoorTableFixture;

// Serves both kinds of list, since each nests its entries under the same element name as their
// group: Mod in Mod, grouped by "K", and Option in Option, grouped by "Name".
CString Use(const CXMLItem* owner, const wchar_t* list, const wchar_t* group, const wchar_t* groupValue,
           const wchar_t* id)
{
    // The "bUse" of the child with that "ID" in the group of owner's list; "-" when missing.
    const CXMLItem* g = owner ? FindItemByAttribute(owner->FindChildList(list), group, groupValue) : nullptr;
    const CXMLItem* child = g ? FindItemByAttribute(g->FindChildList(list), L"ID", id) : nullptr;
    // "-" keeps a missing entry apart from one that is there with an empty "bUse".
    return child ? child->GetAttribute(L"bUse") : CString(L"-");
}

CXMLItem* FirstI(const CXMLItem* tabVar)
{
    const CXMLDataList* items = tabVar ? tabVar->FindChildList(L"I") : nullptr;
    return items ? items->GetFirstItem() : nullptr;
}

// Old and new lists side by side in one small document: <Old> and <New> hold the groups.
struct CListPair
{
    // Both sides are parsed as one document, so one flag covers them. Tests assert ok before they
    // use Old() or New(), whose items belong to file and last no longer than the pair.
    explicit CListPair(const wchar_t* oldGroups, const wchar_t* newGroups)
    {
        ok = file.LoadFromString(CString(L"<Root><Old>") + oldGroups + L"</Old><New>" + newGroups +
                                 L"</New></Root>");
    }
    CXMLItem* Old() { return file.GetRootChild(L"Old", false); }
    CXMLItem* New() { return file.GetRootChild(L"New", false); }
    CXMLFileGenericNew file;
    bool ok = false;
};

struct ModCase
{
    const char* name;
    const wchar_t* oldGroups;
    const wchar_t* newGroups;
    const wchar_t* expectedNew; // the new side's text after the carry-over
};

// The owner itself is not written, just what is below it. An owner holding a Mod group kDepth with
// MD-DEPTH switched on gives "Mod(kDepthMod(MD-DEPTH=1))".
CString TextOf(CXMLItem* owner)
{
    // Compact: every Mod/Front/Option/Var as K|Name|ID=bUse[Value], depth-first.
    CString out;
    // Children come out by element name in this order, not in document order across names.
    // Elements of other names are left out, so a test cannot notice a change in them.
    for (const wchar_t* list : {L"Mod", L"Front", L"Option", L"Var"})
    {
        const CXMLDataList* children = owner->FindChildList(list);
        for (POSITION pos = children ? children->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* child = children->GetNext(pos);
            out += CString(list) + L"(" + child->GetAttribute(L"K") + child->GetAttribute(L"Name") +
                   child->GetAttribute(L"ID");
            // An empty "bUse" and a missing one give the same text; "=0" appears when the
            // attribute really holds 0.
            if (!child->GetAttribute(L"bUse").IsEmpty())
                out += L"=" + child->GetAttribute(L"bUse");
            if (!child->GetAttribute(L"Value").IsEmpty())
                out += L":" + child->GetAttribute(L"Value");
            // The children stand before the closing bracket, so the nesting can be read from the
            // text: in "Mod(A=1Var(D:45))" the Var belongs to A.
            out += TextOf(child) + L")";
        }
    }
    return out;
}
} // namespace

TEST(CarryOver, ModsByKindFrontAndIdWithTheOldVariables)
{
    const ModCase cases[] = {
        {"cabinet Mod switched on with its Vars replacing the new ones",
         LR"(<Mod K="kCabinet"><Mod ID="A" bUse="1"><Var Name="D" Value="45"/></Mod><Mod ID="B" bUse="0"/></Mod>)",
         LR"(<Mod K="KCABINET"><Mod ID="A" bUse="0"><Var Name="D" Value="50"/><Var Name="E" Value="1"/></Mod><Mod ID="B" bUse="1"/></Mod>)",
         L"Mod(KCABINETMod(A=1Var(D:45))Mod(B=1))"},
        {"a Mod the new model lacks is dropped, the new group keeps its own",
         LR"(<Mod K="kCabinet"><Mod ID="GONE" bUse="1"/></Mod>)",
         LR"(<Mod K="kCabinet"><Mod ID="A" bUse="0"/></Mod>)",
         L"Mod(kCabinetMod(A=0))"},
        {"an old Mod without Vars leaves the new Vars",
         LR"(<Mod K="kCabinet"><Mod ID="A" bUse="1"/></Mod>)",
         LR"(<Mod K="kCabinet"><Mod ID="A" bUse="0"><Var Name="D" Value="50"/></Mod></Mod>)",
         L"Mod(kCabinetMod(A=1Var(D:50)))"},
        {"front Mods matched by front ID, other fronts untouched",
         LR"(<Mod K="kOpening"><Front ID="F1"><Mod ID="W" bUse="1"/></Front><Front ID="F2"><Mod ID="W" bUse="1"/></Front></Mod>)",
         LR"(<Mod K="kOpening"><Front ID="F2"><Mod ID="W" bUse="0"/></Front><Front ID="F3"><Mod ID="W" bUse="0"/></Front></Mod>)",
         L"Mod(kOpeningFront(F2Mod(W=1))Front(F3Mod(W=0)))"},
        {"a group of the catalog's kinds holding its Mods directly carries them too",
         LR"(<Mod K="kDepth"><Mod ID="MD-DEPTH" bUse="1"/></Mod>)",
         LR"(<Mod K="kDepth"><Mod ID="MD-DEPTH" bUse="0"/><Mod ID="MD-DEPTH-45" bUse="0"/></Mod>)",
         L"Mod(kDepthMod(MD-DEPTH=1)Mod(MD-DEPTH-45=0))"},
        {"a group of another K is left alone",
         LR"(<Mod K="kDepth"><Front ID="F1"><Mod ID="W" bUse="1"/></Front></Mod>)",
         LR"(<Mod K="kOpening"><Front ID="F1"><Mod ID="W" bUse="0"/></Front></Mod>)",
         L"Mod(kOpeningFront(F1Mod(W=0)))"},
    };
    for (const ModCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new pair for each case, because the carry-over changes the new side in place.
        CListPair pair(c.oldGroups, c.newGroups);
        ASSERT_TRUE(pair.ok);
        // In the first case "kCabinet" finds "KCABINET", so the kind is matched without regard to
        // case. A ends with D:45 alone: the old Vars replace the whole new list, and E goes with
        // it. B keeps its 1 although it was 0 before, since what was off is not carried.
        CarryOverMods(pair.Old()->FindChildList(L"Mod"), pair.New()->FindChildList(L"Mod"));
        EXPECT_EQ(TextOf(pair.New()), c.expectedNew);
    }
}

TEST(CarryOver, OptionsByGroupNameThenIdAndMissingListsDoNothing)
{
    CListPair pair(LR"(<Option Name="Hinges"><Option ID="SOFT" bUse="1"/><Option ID="PUSH" bUse="0"/></Option>)"
                   LR"(<Option Name="Legs"><Option ID="SOFT" bUse="1"/></Option>)",
                   LR"(<Option Name="Hinges"><Option ID="PUSH" bUse="1"/><Option ID="SOFT" bUse="0"/></Option>)"
                   LR"(<Option Name="Handles"><Option ID="SOFT" bUse="0"/></Option>)");
    ASSERT_TRUE(pair.ok);
    // Hinges/SOFT on; PUSH was off before but stays on (nothing is switched off); the
    // "Legs" group has no partner, so Handles/SOFT stays off although its ID matches.
    CarryOverOptions(pair.Old()->FindChildList(L"Option"), pair.New()->FindChildList(L"Option"));
    EXPECT_EQ(TextOf(pair.New()), L"Option(HingesOption(PUSH=1)Option(SOFT=1))Option(HandlesOption(SOFT=0))");
    // A null list on either side, as from a model without options or modifications, must leave the
    // new side as the first carry-over left it.
    CarryOverOptions(nullptr, pair.New()->FindChildList(L"Option"));
    CarryOverMods(pair.Old()->FindChildList(L"Mod"), nullptr);
    EXPECT_EQ(TextOf(pair.New()), L"Option(HingesOption(PUSH=1)Option(SOFT=1))Option(HandlesOption(SOFT=0))");
}

TEST_F(ModifyResult, AnotherModelKeepsTheModificationsAndOptionsSwitchedOnBefore)
{
    ASSERT_TRUE(BuildCabinetTable(m_table, {&m_cache, &g_Catalogs}, L"Aldermoor", L"Aldermoor", L"BU2D60", true, true));
    CItemTab* tab = m_table.GetFirstTab();
    CXMLItem* cabinetVar = m_table.GetCabinetTabVar(tab);
    m_table.GatherItemOptions(cabinetVar, false);
    // The user switched on reduced depth (typed 45cm for it) and soft-close hinges.
    CXMLItem* item = FirstI(cabinetVar);
    // The choice is held twice, in the cabinet's TabVar and in the item below it. Both are set
    // here, and both are checked after the change of model.
    for (CXMLItem* owner : {cabinetVar, item})
    {
        CXMLItem* depth = FindItemByAttribute(
            FindItemByAttribute(owner->FindChildList(L"Mod"), L"K", L"kDepth")->FindChildList(L"Mod"), L"ID", L"MD-DEPTH");
        depth->SetAttribute(L"bUse", L"1");
        // This Var has a name and a value and no "Type". After the change the Mod is expected to
        // hold this Var and nothing else that TextOf writes.
        CXMLItem* var = AddItemToList(m_table.CreateItem(L"Var"), depth->GetChildList(L"Var"));
        var->SetAttribute(L"Name", L"Depth");
        var->SetAttribute(L"Value", L"45cm");
    }
    FindItemByAttribute(FindItemByAttribute(item->FindChildList(L"Option"), L"Name", L"Hinges")->FindChildList(L"Option"),
                        L"ID", L"OP-SOFT")->SetAttribute(L"bUse", L"1");

    // The same reference again changes nothing.
    CString before, after;
    m_table.GetXMLText(before);
    // The entry is the one already bound, so the call reports no change. The text of the whole
    // table is compared, which also shows side effects outside this tab.
    EXPECT_FALSE(ChangeTabModel(&m_table, &g_Catalogs, tab,
                                FindItemByAttribute(m_catalog->GetCategoryReferences(L"CabinetCatalog"), L"ID", L"BU2D60")));
    m_table.GetXMLText(after);
    EXPECT_EQ(after, before);

    // BU2D80 is in the same base group: MD-DEPTH and OP-SOFT exist there too.
    ASSERT_TRUE(ChangeTabModel(&m_table, &g_Catalogs, tab,
                               FindItemByAttribute(m_catalog->GetCategoryReferences(L"CabinetCatalog"), L"ID", L"BU2D80")));
    cabinetVar = m_table.GetCabinetTabVar(tab);
    item = FirstI(cabinetVar);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAttribute(L"ID"), L"BU2D80");
    // The new item hangs directly below the TabVar and carries no nested item of its own.
    EXPECT_EQ(item->FindChildList(L"I"), nullptr);
    for (CXMLItem* owner : {cabinetVar, item})
    {
        EXPECT_EQ(Use(owner, L"Mod", L"K", L"kDepth", L"MD-DEPTH"), L"1");
        const CXMLItem* depth = FindItemByAttribute(
            FindItemByAttribute(owner->FindChildList(L"Mod"), L"K", L"kDepth")->FindChildList(L"Mod"), L"ID", L"MD-DEPTH");
        // TextOf takes a pointer to a non-const item but just reads it, so the cast changes
        // nothing.
        EXPECT_EQ(TextOf(const_cast<CXMLItem*>(depth)), L"Var(Depth:45cm)");
    }
    EXPECT_EQ(Use(item, L"Option", L"Name", L"Hinges", L"OP-SOFT"), L"1");
    // The width of the new model, the old model's 60 gone.
    EXPECT_EQ(GetInputVarValue(item->FindChildList(L"Var"), L"X"), L"80cm");
}


namespace
{
// ModifyResult is an alias of the shared fixture and has no members of its own, so the helpers
// here are free functions that get the catalog or table passed in.
CXMLItem* Reference(CBw7CatalogA* catalog, const wchar_t* category, const wchar_t* id)
{
    return FindItemByAttribute(catalog->GetCategoryReferences(category), L"ID", id);
}

// Takes the cabinet's TabVar or the item below it, as both hold the Mod groups. The tests use the
// result without a null check, so it suits models that have the MD-DEPTH modification.
CXMLItem* DepthMod(CXMLItem* owner)
{
    const CXMLItem* group = FindItemByAttribute(owner->FindChildList(L"Mod"), L"K", L"kDepth");
    return group ? FindItemByAttribute(group->FindChildList(L"Mod"), L"ID", L"MD-DEPTH") : nullptr;
}

// A null list gives an empty result, so a missing list and an empty one compare as equal. Order
// and duplicates are kept, which is what lets a test see an item listed twice.
std::vector<CString> IDs(const CXMLDataList* list)
{
    std::vector<CString> ids;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        ids.push_back(list->GetNext(pos)->GetAttribute(L"ID"));
    return ids;
}

// The positions in this list are what the callback of ConfirmModification is asked about: 0 is the
// first cabinet, 1 the second, and appliances start at 2.
std::vector<CXMLItem*> StripTabs(CXMLTabCabinet& table)
{
    // Strip order: first cabinet, second cabinet, then the appliances.
    std::vector<CXMLItem*> tabs{table.GetFirstTab(), table.GetSecondTab()};
    CXMLDataList* list = table.GetTabList(false);
    // The category check leaves out the cabinet tabs, which are in the list already; taking them
    // again would shift the appliances.
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (CXMLItem* tab = list->GetNext(pos); tab->GetAttribute(L"Category") == L"ApplianceCatalog")
            tabs.push_back(tab);
    return tabs;
}

// The first appliance of the strip, or null when the table has none. The cast is needed because
// the strip holds plain items.
CItemTab* ApplianceTab(CXMLTabCabinet& table)
{
    const auto tabs = StripTabs(table);
    return tabs.size() > 2 ? dynamic_cast<CItemTab*>(tabs[2]) : nullptr;
}
} // namespace

TEST_F(ModifyResult, SecondCabinetKeepsItsOwnChoices)
{
    ASSERT_TRUE(BuildCabinetTable(m_table, {&m_cache, &g_Catalogs}, L"Aldermoor", L"Aldermoor", L"BU2D60", true, false));
    CItemTab* second = m_table.GetSecondTab();
    second->SetAttribute(L"Path", L"Aldermoor");
    second->SetAttribute(L"File", L"Aldermoor");
    m_table.SetTabCatalog(m_catalog, second);
    // The second cabinet is bound by hand, one step building on the other: its place, the catalog,
    // the reference from that catalog, then the items of that reference and their modifications.
    ASSERT_TRUE(m_table.SetTabReference(Reference(m_catalog, L"CabinetCatalog", L"BU2D80"), second));
    RebuildTabItems(m_table, &g_Catalogs, second);
    m_table.GatherItemMods(m_table.GetCabinetTabVar(second), false);
    // The first cabinet has reduced depth on, the second not.
    DepthMod(m_table.GetCabinetTabVar(m_table.GetFirstTab()))->SetAttribute(L"bUse", L"1");
    DepthMod(FirstI(m_table.GetCabinetTabVar(m_table.GetFirstTab())))->SetAttribute(L"bUse", L"1");
    // Makes sure the two cabinets really differ before the change. Were this one on as well, a
    // choice taken over from the first cabinet could not be told from its own.
    ASSERT_EQ(DepthMod(m_table.GetCabinetTabVar(second))->GetAttribute(L"bUse"), L"0");

    ASSERT_TRUE(ChangeTabModel(&m_table, &g_Catalogs, second, Reference(m_catalog, L"CabinetCatalog", L"BU2D90")));
    CXMLItem* secondVar = m_table.GetCabinetTabVar(second);
    EXPECT_EQ(FirstI(secondVar)->GetAttribute(L"ID"), L"BU2D90");
    // The carry-over has to read the choices of the changed tab. Taken from the first cabinet,
    // this would read "1".
    EXPECT_EQ(DepthMod(secondVar)->GetAttribute(L"bUse"), L"0");
    EXPECT_EQ(DepthMod(FirstI(secondVar))->GetAttribute(L"bUse"), L"0");
    // The first cabinet is as it was.
    EXPECT_EQ(DepthMod(m_table.GetCabinetTabVar(m_table.GetFirstTab()))->GetAttribute(L"bUse"), L"1");
}

TEST_F(ModifyResult, ConfirmingSwitchesAnApplianceOffStillRebuiltAndListsFramePartsOnce)
{
    ASSERT_TRUE(BuildCabinetTable(m_table, {&m_cache, &g_Catalogs}, L"Aldermoor", L"Aldermoor", L"BUOV60", true, true));
    CItemTab* oven = ApplianceTab(m_table);
    ASSERT_NE(oven, nullptr);
    CXMLItem* ovenVar = m_table.GetApplianceTabVar(oven);
    const std::vector<CString> ovenItems = IDs(ovenVar->FindChildList(L"I"));
    // With an empty list here, the comparison at the end would hold even if nothing had been
    // rebuilt.
    ASSERT_FALSE(ovenItems.empty());
    // Emptied on purpose, so that the oven's items can be there afterwards only if the
    // confirmation put them back.
    ovenVar->GetChildList(L"I")->DeleteAll();
    // Strip: the first cabinet on, no second cabinet, the oven switched off.
    const auto tabs = StripTabs(m_table);
    // Answers yes for position 0 alone, so the second cabinet at 1 and the oven at 2 are both
    // written as not used.
    ConfirmModification(&m_table, &g_Catalogs, tabs, [](int position) { return position == 0; });
    EXPECT_EQ(m_table.GetFirstTab()->GetAttribute(L"bUse"), L"1");
    EXPECT_EQ(m_table.GetSecondTab()->GetAttribute(L"bUse"), L"0");
    EXPECT_EQ(oven->GetAttribute(L"bUse"), L"0");
    // Being switched off changes the "bUse" of the oven's tab, not its content: the items are
    // filled in again all the same.
    EXPECT_EQ(IDs(m_table.GetApplianceTabVar(oven)->FindChildList(L"I")), ovenItems);
    EXPECT_EQ(IDs(m_table.GetCabinetTabVar(m_table.GetFirstTab())->FindChildList(L"I")), std::vector<CString>{L"BUOV60"});
}

TEST_F(ModifyResult, FramePartsListedOnceAfterTwoConfirmations)
{
    ASSERT_TRUE(BuildCabinetTable(m_table, {&m_cache, &g_Catalogs}, L"Aldermoor", L"Aldermoor", L"BUFR60", true, false));
    const auto tabs = StripTabs(m_table);
    ConfirmModification(&m_table, &g_Catalogs, tabs, [](int position) { return position == 0; });
    const std::vector<CString> once = IDs(m_table.GetFrameCatalogItems());
    // BUFR60 names its stile ST-38 and mullion DV-38 by variables.
    EXPECT_EQ(once, (std::vector<CString>{L"ST-38", L"DV-38"}));
    // The same strip confirmed again. A confirmation that added to the list without clearing it
    // would now give four IDs, ST-38 and DV-38 twice.
    ConfirmModification(&m_table, &g_Catalogs, tabs, [](int position) { return position == 0; });
    EXPECT_EQ(IDs(m_table.GetFrameCatalogItems()), once);
}

TEST_F(ModifyResult, MouldingsInUseFilledTheOthersLeftAlone)
{
    ASSERT_TRUE(BuildCabinetTable(m_table, {&m_cache, &g_Catalogs}, L"Aldermoor", L"Aldermoor", L"BU2D60", true, false));
    CItemTab* tab = m_table.GetFirstTab();
    CXMLItem* moldings = m_table.GetMoldingsTabVar(tab);
    // Counter in use but its item emptied; the backsplash switched off with its ID left.
    CXMLItem* counter = FindItemByAttribute(moldings->FindChildList(L"I"), L"K", L"kCounter");
    // The ID alone is emptied and "bUse" stays as it was, so the counter is in use without an
    // item, the state that ApplyMouldings has to fill.
    counter->SetAttribute(L"ID", L"");
    m_table.SetKindItemUse(moldings, L"kBackSplash", false);
    ApplyMouldings(&m_table, &g_Catalogs, tab);
    EXPECT_EQ(FindItemByAttribute(moldings->FindChildList(L"I"), L"K", L"kCounter")->GetAttribute(L"bUse"), L"1");
    // Asks for some ID, not a certain one, so the test does not depend on which counter the
    // catalog offers.
    EXPECT_FALSE(FindItemByAttribute(moldings->FindChildList(L"I"), L"K", L"kCounter")->GetAttribute(L"ID").IsEmpty());
    const CXMLItem* splash = FindItemByAttribute(moldings->FindChildList(L"I"), L"K", L"kBackSplash");
    EXPECT_EQ(splash->GetAttribute(L"bUse"), L"0");
    // A moulding out of use is neither filled nor emptied: its old ID stays beside the "0".
    EXPECT_EQ(splash->GetAttribute(L"ID"), L"BS-10");
}

TEST_F(ModifyResult, AnotherHoodKeepsTheTypedElevation)
{
    // The demo catalog's hoods take an elevation ("InputE", 155 by default: a canopy hood
    // standing alone hangs as under its unit, its underside at 155).
    for (const wchar_t* id : {L"HD-60", L"HD-90"})
    {
        // The cast gives null when the entry is missing or of another type, and the check below
        // tests it before asking for the catalog item that holds the Vars.
        auto* entry = dynamic_cast<CBw7CatalogA::CItemReference*>(Reference(m_catalog, L"ApplianceCatalog", id));
        ASSERT_TRUE(entry && entry->GetCatalogItem()) << ToUtf8(id);
        ASSERT_EQ(GetInputVarValue(entry->GetCatalogItem()->FindChildList(L"Var"), L"E"), L"155") << ToUtf8(id);
    }
    ASSERT_TRUE(BuildCabinetTable(m_table, {&m_cache, &g_Catalogs}, L"Aldermoor", L"Aldermoor", L"WUHD60", true, true));
    CItemTab* hood = ApplianceTab(m_table);
    ASSERT_NE(hood, nullptr);
    // Two outcomes are accepted: the call binds HD-60 now, or it returns false while the tab
    // already names HD-60.
    ASSERT_TRUE(m_table.SetTabReference(Reference(m_catalog, L"ApplianceCatalog", L"HD-60"), hood) ||
                hood->GetAttribute(L"Reference") == L"HD-60");
    // An empty elevation means that nothing was typed, so the model's own value is gathered.
    ASSERT_TRUE(ConfirmApplianceModification(&m_table, hood, L""));
    // Gathered with the catalog's unit, cm.
    ASSERT_EQ(GetTypedElevation(&m_table, hood), L"155cm");
    // The user typed 165cm in the measures, then picks the 90 cm hood.
    FindItemByAttribute(m_table.GetApplianceTabVar(hood)->FindChildList(L"Var"), L"Type", L"InputE")
        ->SetAttribute(L"Value", L"165cm");
    // Read before the model changes, because the rebuilt values come from the new model. The
    // caller holds the 165cm in between and hands it to the confirmation, which puts it back.
    const CString typed = GetTypedElevation(&m_table, hood);
    ASSERT_TRUE(ChangeTabModel(&m_table, &g_Catalogs, hood, Reference(m_catalog, L"ApplianceCatalog", L"HD-90")));
    ASSERT_TRUE(ConfirmApplianceModification(&m_table, hood, typed));
    CXMLItem* hoodVar = m_table.GetApplianceTabVar(hood);
    EXPECT_EQ(IDs(hoodVar->FindChildList(L"I")), std::vector<CString>{L"HD-90"});
    EXPECT_EQ(GetTypedElevation(&m_table, hood), L"165cm");
    // The elevation is the one value handed over; the width is that of the new model.
    EXPECT_EQ(GetInputVarValue(hoodVar->FindChildList(L"Var"), L"X"), L"90cm");
    // Without a typed elevation the new model's default stands.
    ASSERT_TRUE(ChangeTabModel(&m_table, &g_Catalogs, hood, Reference(m_catalog, L"ApplianceCatalog", L"HD-60")));
    // The 165cm was still in the measures of the previous hood. With nothing passed in, it gives
    // way to the default of 155cm.
    ASSERT_TRUE(ConfirmApplianceModification(&m_table, hood, L""));
    EXPECT_EQ(GetTypedElevation(&m_table, hood), L"155cm");
    // A cabinet tab is no appliance.
    EXPECT_FALSE(ConfirmApplianceModification(&m_table, m_table.GetFirstTab(), typed));
}

TEST_F(ModifyResult, APlacedCabinetIsMadeWholeAgainBeforeItIsChanged)
{
    ASSERT_TRUE(BuildCabinetTable(m_table, {&m_cache, &g_Catalogs}, L"Aldermoor", L"Aldermoor", L"BU2D60", true, false));
    CItemTab* tab = m_table.GetFirstTab();
    // Both TabVars are looked up once and used by the lambdas to the end. This relies on the
    // rebuild refilling their lists and not replacing the TabVars themselves.
    CXMLItem* doorsVar = m_table.GetDoorsTabVar(tab);
    CXMLItem* cabinetVar = m_table.GetCabinetTabVar(tab);
    const auto names = [](const CXMLDataList* list)
    {
        std::vector<CString> texts;
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* item = list->GetNext(pos);
            // Kind, ID and name are joined, so two items count as equal only when all three agree.
            texts.push_back(item->GetAttribute(L"K") + L":" + item->GetAttribute(L"ID") + L":" + item->GetAttribute(L"Name"));
        }
        return texts;
    };
    // What the build made: the doors, the cabinet item, its fronts' door combinations and the
    // combination variables.
    const auto snapshot = [&]
    {
        // The order matters: the check below asks for content in the first three lists and leaves
        // the two of combination variables out.
        return std::vector<std::vector<CString>>{names(doorsVar->FindChildList(L"I")), names(cabinetVar->FindChildList(L"I")),
                                                 names(m_table.GetDoorCombinationItems()),
                                                 names(m_table.GetDoorCombinationVars()),
                                                 names(m_table.GetFrameCombinationVars())};
    };
    const auto built = snapshot();
    // (The demo catalog has no combination variables: those two lists stay empty.)
    for (size_t i = 0; i < 3; ++i)
        ASSERT_FALSE(built[i].empty()) << i;

    // A tab without a bound reference is left alone.
    const auto wipe = [&]
    {
        // Empties the same five lists that snapshot reads. A list added to one of the two lambdas
        // belongs in the other as well, or the final comparison would not prove that it was
        // rebuilt.
        doorsVar->GetChildList(L"I")->DeleteAll();
        cabinetVar->GetChildList(L"I")->DeleteAll();
        m_table.GetDoorCombinationItems()->DeleteAll();
        m_table.GetDoorCombinationVars()->DeleteAll();
        m_table.GetFrameCombinationVars()->DeleteAll();
    };
    wipe();
    // Kept before the tab is unbound, so that the same entry can be bound again for the second
    // half.
    CXMLItem* reference = tab->GetReference();
    m_table.SetTabReference(nullptr, tab);
    RebuildCabinetTab(m_table, &g_Catalogs, tab);
    // With no reference there is no model to build from, so the wiped list stays empty.
    EXPECT_TRUE(names(cabinetVar->FindChildList(L"I")).empty());

    tab->SetAttribute(L"Reference", L"BU2D60");
    m_table.SetTabReference(reference, tab);
    RebuildCabinetTab(m_table, &g_Catalogs, tab);
    // Compares all five lists with their order and number of items, so an item that is missing,
    // doubled or moved makes this fail.
    EXPECT_EQ(snapshot(), built);
}
