// The cabinet table builder on the demo catalog Aldermoor, each branch checked against values
// read off the catalog by hand: molding and counter items by the bodies' "Use" flags, doors of
// a chosen model with their handle, the face frame's rails and parts, an opening choice, and
// appliance tabs with the index's default per kind and the photo's material.
#include "LibraryDataFixture.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/VarLabels.h"
#include "services/MessageRecorder.h"
#include "LibraryData.h"
#include "table/TabCabinetBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using CItemTab = CXMLTabCabinet::CItemTab;

class DemoCabinetTables : public catalog_test::CLibraryDataFixture
{
protected:
    void SetUp() override
    {
        CLibraryDataFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_labels.LoadFromUTF8(
            catalog_test::ReadText(catalog_test::DemoData() / "data.dll/data/XLabels.xml")
                .c_str()));
        SetCatalogLabelTable(&m_labels);
        m_cache.SetOverrideFolder(CString((catalog_test::DemoData() / "folder").string()));
        CopyDemo("data.dll/data/Catalogs.xml", "data/Catalogs.xml", false);
        EnsureCatalogsIndex();
        m_catalog = m_cache.GetCatalog(L"Aldermoor", L"Aldermoor");
        ASSERT_NE(m_catalog, nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
        SetCatalogLabelTable(nullptr);
        CLibraryDataFixture::TearDown();
    }
    CTableBuildContext Context() { return CTableBuildContext{&m_cache, &g_Catalogs}; }
    void Build(CXMLTabCabinet& table, const wchar_t* reference)
    {
        ASSERT_TRUE(
            BuildCabinetTable(table, Context(), L"Aldermoor", L"Aldermoor", reference, true, true));
    }

    CMessageRecorder m_messages;
    XLabels m_labels;
    CBw7CatalogListA m_cache;
    CBw7CatalogA* m_catalog = nullptr;
};

std::vector<CString> IDs(const CXMLDataList* list)
{
    std::vector<CString> ids;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        ids.push_back(list->GetNext(pos)->GetAttribute(L"ID"));
    return ids;
}

// The opening O1 of front F1 of the cabinet item.
const CXMLItem* FrontOpening(const CXMLItem* cabinetVar)
{
    const CXMLDataList* items = cabinetVar->FindChildList(L"I");
    const CXMLItem* item = items ? items->GetFirstItem() : nullptr;
    const CXMLItem* front =
        item ? FindItemByAttribute(item->FindChildList(L"Front"), L"ID", L"F1") : nullptr;
    return front ? FindItemByAttribute(front->FindChildList(L"Open"), L"ID", L"O1") : nullptr;
}

CXMLItem* Choice(CXMLItem* cabinetVar, const wchar_t* kind, const wchar_t* id)
{
    const CXMLItem* group = FindItemOfKind(cabinetVar->FindChildList(L"Mod"), kind);
    const CXMLItem* front =
        group ? FindItemByAttribute(group->FindChildList(L"Front"), L"ID", L"F1") : nullptr;
    return front ? FindItemByAttribute(front->FindChildList(L"Mod"), L"ID", id) : nullptr;
}
} // namespace

// Each body of the catalog says which moldings and counter parts its cabinets carry; an item
// switched on takes the first molding of its kind in the catalog (no index entry names one).
TEST_F(DemoCabinetTables, MoldingAndCounterItemsFollowTheBodiesUseFlags)
{
    // The items in this order; an item is used ("bUse" "1") where it names a molding.
    const wchar_t* const kinds[] = {L"kCrown",     L"kLightRail", L"kBackSplash",
                                    L"kBaseBoard", L"kCounter",   L"kCounterFront"};
    const struct
    {
        const char* name;
        const wchar_t* reference;
        std::vector<const wchar_t*> ids; // of the kinds' items, in their order
    } cases[] = {
        // Body C-B2: baseboard, counter, backsplash and counter front all "1", no crown or
        // light rail. First entries: PL-100 (Plinths), BS-10 (Backsplashes), CT-38-OAK
        // (Worktops), CE-38 (Worktop edges).
        {"base unit with a worktop",
         L"BU2D60",
         {L"", L"", L"BS-10", L"PL-100", L"CT-38-OAK", L"CE-38"}},
        // Body C-W2: crown and light rail "1": CR-7 and LR-4; nothing of the counter.
        {"wall unit", L"WU2D80", {L"CR-7", L"LR-4", L"", L"", L"", L""}},
        // Body C-FRAMED: baseboard "1", backsplash "1" but counter "0": without a worktop the
        // backsplash stays off whatever its own flag says.
        {"base unit without a worktop", L"BUFR60", {L"", L"", L"", L"PL-100", L"", L""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLTabCabinet table;
        Build(table, c.reference);
        CXMLItem* moldings = table.GetMoldingsTabVar(table.GetFirstTab());
        EXPECT_EQ(moldings->FindChildList(L"I")->GetCount(), 6) << "one item per kind";
        ASSERT_EQ(c.ids.size(), std::size(kinds));
        for (std::size_t k = 0; k < std::size(kinds); ++k)
        {
            SCOPED_TRACE(ToUtf8(kinds[k]));
            const CXMLItem* item = FindItemOfKind(moldings->FindChildList(L"I"), kinds[k]);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetAttribute(L"bUse"), *c.ids[k] ? L"1" : L"0");
            EXPECT_EQ(item->GetAttribute(L"ID"), c.ids[k]);
        }
    }
}

// The item list and the estimate describe a cabinet by its chosen item's "LongText": every kind
// of unit of the demo catalog has one, in English and in Spanish.
TEST_F(DemoCabinetTables, EveryKindOfUnitIsDescribedInBothLanguages)
{
    for (const wchar_t* reference :
         {L"BU1D40L", L"BU2D60", L"BU3K60", L"BUSK60", L"BUHB60", L"BUOV60", L"BUDW45", L"BUCB90L",
          L"BUCL9090", L"BUFR60", L"WU2D60", L"WUHD60", L"TU1D50L", L"TUOV60", L"TUFR60"})
    {
        SCOPED_TRACE(ToUtf8(reference));
        CXMLTabCabinet table;
        Build(table, reference);
        CXMLItem* cabinet = table.GetCabinetTabVar(table.GetFirstTab());
        ASSERT_NE(cabinet, nullptr);
        const CXMLItem* chosen = cabinet->FindChildList(L"I")->GetFirstItem();
        ASSERT_NE(chosen, nullptr);
        EXPECT_FALSE(chosen->GetAttribute(L"LongText").IsEmpty());
        EXPECT_FALSE(chosen->GetAttribute(L"LongText_ESP").IsEmpty());
    }
}

// The model chosen in the table's "Models" category gives the doors and the handle; the
// handle is copied once into the table's handles with its catalog group and family.
TEST_F(DemoCabinetTables, DoorsOfTheChosenModelWithItsHandle)
{
    const struct
    {
        const char* name;
        const wchar_t* model;  // null: no model chosen
        const wchar_t* handle; // the model's first handle, else the door entry's own
        const wchar_t* door;
    } cases[] = {
        // No model: the first door entry of kind kDoor in the catalog, LINEA-D, with the
        // handle its catalog entry names (HB-128).
        {"no model chosen", nullptr, L"HB-128", L"LINEA-D"},
        // Finish LINEA-WHITE: its kDoor entry's first child is LINEA-D.
        {"Linea white with the 192 mm bar", L"LINEA-WHITE", L"HB-192", L"LINEA-D"},
        // Finish NOVA-SMOKED: NOVA-D.
        {"Nova smoked with the 128 mm bar", L"NOVA-SMOKED", L"HB-128", L"NOVA-D"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLTabCabinet table;
        if (c.model)
        {
            CXMLItem* models = table.GetModelsCategory();
            models->SetAttribute(L"IDModel", c.model);
            CXMLItem* handles = AddItemToList(table.CreateItem(L"Category"),
                                              models->GetChildList(L"Category"));
            handles->SetAttribute(L"K", L"HandleCatalog");
            AddItemToList(table.CreateItem(L"I"), handles->GetChildList(L"I"))
                ->SetAttribute(L"ID", c.handle);
        }
        // BU2D60 opens with DC-2DOOR: two doors of one kind, so one door item.
        Build(table, L"BU2D60");
        const CXMLDataList* doors = table.GetDoorItems(table.GetFirstTab());
        ASSERT_NE(doors, nullptr);
        ASSERT_EQ(doors->GetCount(), 1);
        const CXMLItem* door = doors->GetFirstItem();
        EXPECT_EQ(door->GetAttribute(L"K"), L"kDoor");
        EXPECT_EQ(door->GetAttribute(L"bUse"), L"1");
        EXPECT_EQ(door->GetAttribute(L"ID"), c.door);
        EXPECT_EQ(door->GetAttribute(L"IDH"), c.handle);

        const CXMLDataList* handles = table.GetHandleCatalogItems();
        if (CString(c.handle).IsEmpty())
        {
            EXPECT_TRUE(handles == nullptr || handles->IsEmpty());
            continue;
        }
        ASSERT_NE(handles, nullptr);
        ASSERT_EQ(IDs(handles), std::vector<CString>{c.handle});
        const CXMLItem* handle = handles->GetFirstItem();
        EXPECT_EQ(handle->GetAttribute(L"GR"), L"H");
        EXPECT_EQ(handle->GetAttribute(L"FA"), L"H1");
        EXPECT_EQ(handle->GetAttribute(L"Path"), L"Aldermoor");
        EXPECT_EQ(handle->GetAttribute(L"File"), L"Aldermoor");
    }
}

// BUFR60 names its stile ST-38 and mullion DV-38 by variables and offers two rail choices
// and an opening choice, all off when the table is made. The user then switches the choices
// on and the tab is built again, as the cabinet dialog does.
TEST_F(DemoCabinetTables, FrameRailsAndPartsAndTheOpeningChoice)
{
    CXMLTabCabinet table;
    Build(table, L"BUFR60");
    CItemTab* tab = table.GetFirstTab();
    CXMLItem* cabinetVar = table.GetCabinetTabVar(tab);
    // First build: parts in the order bottom rail, top rail, stile, horizontal divisor,
    // vertical divisor; no rail is chosen, so only the stile and the mullion.
    EXPECT_EQ(IDs(table.GetFrameCatalogItems()), (std::vector<CString>{L"ST-38", L"DV-38"}));
    CXMLItem* slim = Choice(cabinetVar, L"kFrame", L"MD-FRAME-SLIM");
    CXMLItem* wide = Choice(cabinetVar, L"kFrame", L"MD-FRAME-WIDE");
    CXMLItem* opening = Choice(cabinetVar, L"kOpening", L"MD-OPEN-WIDE");
    ASSERT_NE(slim, nullptr);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(wide->GetAttribute(L"bUse"), L"0");
    const CXMLItem* open = FrontOpening(cabinetVar);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetAttribute(L"IDDC"), L"DC-2DOOR");

    // Both rail choices on: the later one (wide, TR-60 and BR-60) wins. The opening choice puts
    // DC-1DOOR in the place of DC-2DOOR.
    slim->SetAttribute(L"bUse", L"1");
    wide->SetAttribute(L"bUse", L"1");
    opening->SetAttribute(L"bUse", L"1");
    for (int build = 1; build <= 2; ++build)
    {
        SCOPED_TRACE(build);
        BuildCabinetTab(table, &g_Catalogs);
        // Rails appended after the parts already listed (bottom first), each part once.
        EXPECT_EQ(IDs(table.GetFrameCatalogItems()),
                  (std::vector<CString>{L"ST-38", L"DV-38", L"BR-60", L"TR-60"}));
        const CXMLItem* chosen = FrontOpening(cabinetVar);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->GetAttribute(L"IDDC"), L"DC-1DOOR");
        EXPECT_NE(FindItemByAttribute(table.GetDoorCombinationItems(), L"ID", L"DC-1DOOR"),
                  nullptr);
    }
}

// Appliance tabs of a table bound to the catalogs index take the index's default of their
// kind (kSink SK-1B, kRange HB-IND60, kOven OV-60, none for a kind the index has no default
// of); a sink whose entry names the material of its photo gets a "_PHOTO" group of that
// material.
TEST_F(DemoCabinetTables, ApplianceTabsTakeTheDefaultOfTheirKindAndThePhotoMaterial)
{
    CXMLTabCabinet table;
    table.SetCatalogsIndex(&g_Catalogs);
    table.SetCatalog(L"Aldermoor", L"Aldermoor.xml", CString(), &m_cache);
    CXMLDataList descriptors;
    for (const wchar_t* kind : {L"kSink", L"kRange", L"kOven", L"kWineCooler"})
        AddItemToList(table.CreateItem(L"Appliance"), &descriptors)->SetAttribute(L"K", kind);
    AddApplianceTabs(table, &descriptors, &g_Catalogs);
    BuildApplianceTabs(m_catalog, table);

    const struct
    {
        const wchar_t* kind;
        const wchar_t* reference;
        const wchar_t* file;
        const wchar_t* photo; // the "_PHOTO" group's material; null: no such group
    } cases[] = {
        {L"kSink", L"SK-1B", L"Aldermoor.xml", L"STEEL-POLISHED"},
        {L"kRange", L"HB-IND60", L"Aldermoor.xml", nullptr},
        {L"kOven", L"OV-60", L"Aldermoor.xml", nullptr},
        {L"kWineCooler", L"", L"", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.kind));
        CItemTab* tab = nullptr;
        const CXMLDataList* tabs = table.GetTabList(false);
        for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos && !tab;)
        {
            auto* candidate = dynamic_cast<CItemTab*>(tabs->GetNext(pos));
            if (candidate && candidate->GetAttribute(L"Kind") == c.kind)
                tab = candidate;
        }
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetAttribute(L"Reference"), c.reference);
        EXPECT_EQ(tab->GetAttribute(L"File"), c.file);
        const CXMLItem* item = FindItemOfKind(
            table.GetApplianceTabVar(tab)->FindChildList(L"I"), c.kind);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetAttribute(L"ID"), c.reference);
        const CXMLItem* photo = FindItemByAttribute(item->FindChildList(L"G"), L"Layer", L"_PHOTO");
        if (!c.photo)
        {
            EXPECT_EQ(photo, nullptr);
            continue;
        }
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->GetAttribute(L"Material"), c.photo);
    }
}

namespace
{
// The appliance tabs of a table as "Kind Front/Open", in order.
std::vector<CString> AppliancePlaces(CXMLTabCabinet& table)
{
    std::vector<CString> places;
    const CXMLDataList* tabs = table.GetTabList(false);
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* tab = tabs->GetNext(pos);
        if (tab->GetAttribute(L"Category") == L"ApplianceCatalog")
            places.push_back(tab->GetAttribute(L"Kind") + L" " + tab->GetAttribute(L"Front") +
                             L"/" + tab->GetAttribute(L"Open"));
    }
    return places;
}
} // namespace

// A cabinet gets one tab per appliance it houses: an oven, a microwave or a dishwasher sitting
// in an opening of its fronts is not listed again by its body (the insertion dialog showed two
// oven tabs for the oven base). Sinks, taps and hobs in the worktop, hoods under the unit and
// the fridge standing behind its housing's doors have no opening and come from the body; the
// openings' tabs come first.
TEST_F(DemoCabinetTables, EachHousedApplianceHasOneTab)
{
    const struct
    {
        const wchar_t* reference;
        std::vector<CString> places;
    } cases[] = {
        {L"BUOV60", {L"kOven F1/O1", L"kRange /"}},
        {L"TUOV60", {L"kOven F1/O1", L"kMicrowave F1/O1"}},
        {L"TUFR60", {L"kFridge /"}},
        {L"BUSK60", {L"kSink /", L"kTap /"}},
        {L"BUHB60", {L"kRange /"}},
        {L"BUDW45", {L"kDishwasher F1/O1"}},
        {L"WUHD60", {L"kHood /"}},
        {L"BU2D60", {}},
        {L"BU3K60", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.reference));
        CXMLTabCabinet table;
        Build(table, c.reference);
        EXPECT_EQ(AppliancePlaces(table), c.places);
    }
    // And no cabinet of the catalog lists a kind twice (none of them houses two appliances of
    // one kind).
    const CXMLDataList* references = m_catalog->GetCategoryReferences(L"CabinetCatalog");
    ASSERT_NE(references, nullptr);
    for (POSITION pos = references->GetHeadPosition(); pos;)
    {
        const CString reference = references->GetNext(pos)->GetAttribute(L"ID");
        SCOPED_TRACE(ToUtf8(reference.Str()));
        CXMLTabCabinet table;
        Build(table, reference.Str().c_str());
        std::vector<CString> kinds;
        for (const CString& place : AppliancePlaces(table))
            kinds.push_back(place.Left(place.Find(L" ")));
        std::sort(kinds.begin(), kinds.end());
        std::vector<CString> distinct = kinds;
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(kinds, distinct);
    }
}
