// What the cabinet insertion writes into the table, on the demo catalog Aldermoor: the chosen
// cabinet's item, doors and frame parts (listed once however often the table comes back), the
// mouldings by the cabinet's own flags, the use of each tab, the appliances, and the fit check.
#include "InsertResult.h"
#include "VariantWidths.h"
#include "catalogs/CatalogQueries.h"

#include "CatalogTestSupport.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "LibraryData.h"
#include "table/TabCabinetBuild.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include "AldermoorTableFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<CString> IDs(const CXMLDataList* list)
{
    std::vector<CString> ids;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        ids.push_back(list->GetNext(pos)->GetAttribute(L"ID"));
    return ids;
}

CString Use(CXMLItem* tabVar, const wchar_t* kind)
{
    return CXMLTabCabinet::GetKindItemUse(tabVar, kind);
}

class InsertResult : public CAldermoorTableFixture
{
protected:
    CItemTab* Bind(CItemTab* tab, const wchar_t* category, const wchar_t* reference)
    {
        tab->SetAttribute(L"Path", L"Aldermoor");
        tab->SetAttribute(L"File", L"Aldermoor");
        m_table.SetTabCatalog(m_catalog, tab);
        CXMLItem* entry = FindItemByAttribute(m_catalog->GetCategoryReferences(category), L"ID", reference);
        EXPECT_NE(entry, nullptr) << ToUtf8(reference);
        m_table.SetTabReference(entry, tab);
        return tab;
    }

};

TEST_F(InsertResult, ChosenCabinetWithItsDoorsAndFramePartsListedOnce)
{
    CItemTab* tab = Bind(m_table.GetFirstTab(), L"CabinetCatalog", L"BUFR60");
    for (int insertion = 1; insertion <= 2; ++insertion)
    {
        SCOPED_TRACE(insertion);
        WriteModels(&m_table, &g_Catalogs);
        CXMLItem* cabinetVar = m_table.GetCabinetTabVar(tab);
        EXPECT_EQ(cabinetVar->GetAttribute(L"Path"), L"Aldermoor");
        ASSERT_EQ(IDs(cabinetVar->FindChildList(L"I")), std::vector<CString>{L"BUFR60"});
        // BUFR60 names its stile and mullion by variables (no rail chosen): each once.
        EXPECT_EQ(IDs(m_table.GetFrameCatalogItems()), (std::vector<CString>{L"ST-38", L"DV-38"}));
        // Its two doors (one layout DC-2DOOR) in the doors TabVar.
        const CXMLDataList* doors = m_table.GetDoorItems(tab);
        ASSERT_NE(doors, nullptr);
        EXPECT_GE(doors->GetCount(), 1);
    }
}

TEST_F(InsertResult, WithoutAChosenCabinetOnlyItsPlaceIsWritten)
{
    CItemTab* tab = m_table.GetFirstTab();
    tab->SetAttribute(L"Path", L"Aldermoor");
    tab->SetAttribute(L"File", L"Aldermoor");
    m_table.SetTabCatalog(m_catalog, tab);
    WriteModels(&m_table, &g_Catalogs);
    CXMLItem* cabinetVar = m_table.GetCabinetTabVar(tab);
    EXPECT_EQ(cabinetVar->GetAttribute(L"File"), L"Aldermoor");
    EXPECT_EQ(cabinetVar->FindChildList(L"I"), nullptr);
    EXPECT_EQ(m_table.GetFrameCatalogItems()->GetCount(), 0);
}

TEST_F(InsertResult, MouldingsFollowTheCabinetsOwnFlags)
{
    // BU3K40's body C-B3 allows baseboard, counter and backsplash, and no crown or counter front.
    CItemTab* tab = Bind(m_table.GetFirstTab(), L"CabinetCatalog", L"BU3K40");
    WriteModels(&m_table, &g_Catalogs);
    CXMLItem* moldings = m_table.GetMoldingsTabVar(tab);
    for (const wchar_t* kind : {L"kCrown", L"kBaseBoard", L"kCounter", L"kBackSplash", L"kCounterFront"})
        m_table.SetKindItemUse(moldings, kind, true);
    WriteTabUse(&m_table, &g_Catalogs, {tab}, [](int) { return true; });
    const struct
    {
        const wchar_t* kind;
        const wchar_t* use;
    } cases[] = {
        {L"kCrown", L"0"},        // not allowed by the body
        {L"kBaseBoard", L"1"},
        {L"kCounter", L"1"},
        {L"kBackSplash", L"1"},   // "UseBacksplash" allows it
        {L"kCounterFront", L"0"}, // "UseCounter" alone does not allow the counter front
    };
    for (const auto& c : cases)
        EXPECT_EQ(Use(moldings, c.kind), c.use) << ToUtf8(c.kind);
    const CXMLItem* baseboard = FindItemOfKind(moldings->FindChildList(L"I"), L"kBaseBoard");
    ASSERT_NE(baseboard, nullptr);
    EXPECT_FALSE(baseboard->GetAttribute(L"ID").IsEmpty());
    EXPECT_EQ(moldings->GetAttribute(L"Path"), L"Aldermoor");
}

TEST_F(InsertResult, TabUseAndReferencesOfUsedTabs)
{
    CItemTab* first = Bind(m_table.GetFirstTab(), L"CabinetCatalog", L"BU1D40L");
    CItemTab* oven = m_table.FindOrCreateTab(L"ApplianceCatalog", L"kOven", L"Oven", L"1");
    CItemTab* sink = m_table.FindOrCreateTab(L"ApplianceCatalog", L"kSink", L"Sink", L"1");
    for (CItemTab* appliance : {oven, sink})
    {
        appliance->SetAttribute(L"Path", L"Aldermoor");
        appliance->SetAttribute(L"File", L"Aldermoor");
        m_table.SetTabCatalog(m_catalog, appliance);
    }
    sink->SetAttribute(L"Reference", L"SK-1B");
    // The oven is on but not selectable: written as not used, left unbound.
    WriteTabUse(&m_table, &g_Catalogs, {first, oven, sink},
                [](int position) { return position != 1; });
    EXPECT_EQ(first->GetAttribute(L"bUse"), L"1");
    EXPECT_EQ(oven->GetAttribute(L"bUse"), L"0");
    EXPECT_EQ(oven->GetReference(), nullptr);
    EXPECT_EQ(sink->GetAttribute(L"bUse"), L"1");
    ASSERT_NE(sink->GetReference(), nullptr);
    EXPECT_EQ(sink->GetReference()->GetAttribute(L"ID"), L"SK-1B");

    WriteAppliances(&m_table);
    CXMLItem* sinkVar = m_table.GetApplianceTabVar(sink);
    EXPECT_EQ(IDs(sinkVar->FindChildList(L"I")), std::vector<CString>{L"SK-1B"});
    EXPECT_EQ(sinkVar->GetAttribute(L"Path"), L"Aldermoor");
}

TEST_F(InsertResult, FindTabReferenceByNameElseTheFirstOfItsKind)
{
    CItemTab* sink = m_table.FindOrCreateTab(L"ApplianceCatalog", L"kSink", L"Sink", L"1");
    sink->SetAttribute(L"Path", L"Aldermoor");
    sink->SetAttribute(L"File", L"Aldermoor");
    m_table.SetTabCatalog(m_catalog, sink);
    sink->SetAttribute(L"Reference", L"nonesuch");
    CXMLItem* first = FindTabReference(&m_table, &g_Catalogs, sink);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttribute(L"K"), L"kSink");
    sink->SetAttribute(L"Reference", L"sk-1b");
    ASSERT_NE(FindTabReference(&m_table, &g_Catalogs, sink), nullptr);
    EXPECT_EQ(FindTabReference(&m_table, &g_Catalogs, sink)->GetAttribute(L"ID"), L"SK-1B");
    EXPECT_EQ(FindTabReference(nullptr, &g_Catalogs, sink), nullptr);
}

TEST(FitCheck, WidthAgainstTheFreeLength)
{
    // Lengths without unit are in the drawing unit (centimetres at the default scale).
    const struct
    {
        const wchar_t* width;
        const wchar_t* limit;
        bool wider;
    } cases[] = {
        {L"40cm", L"30cm", true},   {L"40cm", L"40cm", false}, // exactly as wide fits
        {L"40cm", L"", false},      {L"", L"30cm", false},     // no limit; no width is 0
        {L"400mm", L"0.39m", true}, {L"40", L"41cm", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWiderThanLimit(c.width, c.limit), c.wider)
            << ToUtf8(c.width) << " / " << ToUtf8(c.limit);
}
} // namespace

namespace
{
// What can be built into a cabinet, named after its kind in the index (all languages).
TEST_F(InsertResult, CabinetPartsNamedAfterTheirKinds)
{
    struct SCase
    {
        const wchar_t* reference;
        std::vector<CString> kinds;
    } cases[] = {
        // The oven opening of its door combination first, then the hob its body lists.
        {L"BUOV60", {L"kOven", L"kRange"}},
        {L"BUSK60", {L"kSink", L"kTap"}},
        {L"BU1D40L", {}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.reference));
        CXMLItem* cabinet = FindReferencedItem(m_catalog, L"CabinetCatalog", c.reference);
        ASSERT_NE(cabinet, nullptr);
        CXMLDataList parts;
        CollectCabinetParts(m_catalog, cabinet, &g_Catalogs, &parts);
        std::vector<CString> kinds;
        for (POSITION pos = parts.GetHeadPosition(); pos;)
            kinds.push_back(parts.GetNext(pos)->GetAttribute(L"K"));
        EXPECT_EQ(kinds, c.kinds);
        if (!c.kinds.empty() && c.kinds.front() == L"kOven")
        {
            EXPECT_EQ(parts.GetFirstItem()->GetAttribute(L"Name"), L"Ovens");
            EXPECT_EQ(parts.GetFirstItem()->GetAttribute(L"Name_ESP"), L"Hornos");
        }
    }
    // Without an index the parts keep their own names.
    CXMLDataList parts;
    CollectCabinetParts(m_catalog, FindReferencedItem(m_catalog, L"CabinetCatalog", L"BUOV60"),
                        nullptr, &parts);
    ASSERT_NE(parts.GetFirstItem(), nullptr);
    EXPECT_EQ(parts.GetFirstItem()->GetAttribute(L"Name"), L"Oven opening");
    EXPECT_EQ(parts.GetFirstItem()->GetAttribute(L"Name_ESP"), L"Hueco de horno");
}
} // namespace
