// Fronts of the demo catalog's cabinets, worked out by hand from the catalog: the two-door
// base, the three-drawer base and the tall oven housing. Lengths in cm (100 drawing units per
// metre).
#include "DemoUnits.h"

#include "blocks/MeshLayer.h"
#include "model/Appliance.h"
#include "model/FrontSetup.h"
#include "param/FrontLayout.h"
#include "table/TableVars.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
using namespace demo_units;
using irr::core::vector3df;

// The front set-up laid out as the unit's front builder does it, for one combination of a
// demo table over width × height.
struct CDemoLayout
{
    CXML3DTabCabinet table;
    C3DDoorSetup setup;

    CDemoLayout(const CString& text, const wchar_t* combination, double width, double height,
                bool hingeLeft)
    {
        table.LoadFromString(text);
        CXMLItem* item = FindItemByAttribute(
            table.GetCategoryItems(CString(L"DoorCombination"), false), L"ID", combination);
        EXPECT_NE(item, nullptr);
        if (!item)
            return;
        CXMLDataList vars;
        CollectInheritedItemVars(item, &vars, nullptr);
        DistributeItemSizes(item->FindChildList(L"D"), COrnelUnit(0, 0), COrnelUnit(0, 0),
                            COrnelUnit(width, 0), COrnelUnit(height, 0), &vars);
        setup.ReadParameters(&vars);
        CXML3DTabCabinet::CTab tab(table.GetFirstTab());
        CXMLItem* doors = GetTabVar(tab, CString(L"kDoor"), false);
        setup.FrontList = setup.ParameterList = doors ? doors->FindChildList(L"I") : nullptr;
        setup.HandleList = table.GetCategoryItems(CString(L"HandleCatalog"), false);
        setup.LayoutFronts(item->FindChildList(L"D"), hingeLeft);
    }
    const FrontRecord& operator[](int i) const { return setup.GetRecord(i); }
};

void ExpectRect(const FrontRecord& r, double x0, double z0, double x1, double z1)
{
    EXPECT_NEAR(r.Corners[0].x, x0, 1e-9);
    EXPECT_NEAR(r.Corners[0].z, z0, 1e-9);
    EXPECT_NEAR(r.Corners[2].x, x1, 1e-9);
    EXPECT_NEAR(r.Corners[2].z, z1, 1e-9);
}

class DemoFronts : public CDemoUnitTest
{
protected:
    std::unique_ptr<CUnit> Build(const wchar_t* reference) { return Build(DemoTable(reference)); }
    // The unit of a table (the library's with appliances: DemoApplianceTable).
    std::unique_ptr<CUnit> Build(const CString& table)
    {
        CString reason;
        bool built = false;
        auto unit = BuildUnit(m_View, &m_Materials, table, {0, 0, 0}, {0, 0, 0}, &reason, &built);
        EXPECT_TRUE(built) << ToUtf8(reason.Str());
        for (int i = 0; i < unit->GetBuildNotes().GetSize(); ++i)
            ADD_FAILURE() << ToUtf8(unit->GetBuildNotes()[i].Str());
        return unit;
    }
};
} // namespace

TEST_F(DemoFronts, TwoDoorBase)
{
    // DC-2DOOR: one "kDoor" item, Qty 2 side by side, "TA"; LINEA-D: Gap 0.2, GapCenter 0.4,
    // handle offsets 3 (x) and 4 (z); no "H" on the tab, so not hinged left.
    CDemoLayout f(DemoTable(L"BU2D60"), L"DC-2DOOR", 60, 72, false);
    ASSERT_EQ(f.setup.GetRecordCount(), 2);
    ExpectRect(f[0], 0, 0, 30, 72);
    ExpectRect(f[1], 30, 0, 60, 72);
    // Automatic sides of a pair: the left door hinges left, the right one right.
    EXPECT_EQ(f[0].HingeSide, 0);
    EXPECT_EQ(f[1].HingeSide, 1);
    EXPECT_DOUBLE_EQ(f[0].GapLeft, 0.2);
    EXPECT_DOUBLE_EQ(f[0].GapRight, 0.2); // GapCenter / 2
    EXPECT_DOUBLE_EQ(f[1].GapLeft, 0.2);
    // HB-128 (16 long, 1.2 wide, hole 1.6 from its end) upright: top "T" at 72 − 16 − 4 =
    // 52, the hole 1.6 above: 53.6; the left door's handle at its right edge, 30 − 3 = 27
    // (code 12), the right door's at its left, 30 + 3 = 33 (code 10).
    ASSERT_EQ(f[0].HandleCount(), 1);
    ASSERT_EQ(f[1].HandleCount(), 1);
    EXPECT_NEAR(f[0].Handles[0].Corners[0].x, 27, 1e-9);
    EXPECT_NEAR(f[0].Handles[0].Corners[0].z, 53.6, 1e-9);
    EXPECT_EQ(f[0].Handles[0].PositionCode, 12);
    EXPECT_NEAR(f[1].Handles[0].Corners[0].x, 33, 1e-9);
    EXPECT_EQ(f[1].Handles[0].PositionCode, 10);
    EXPECT_EQ(f[0].Handles[0].Block, L"hb-128");

    auto unit = Build(L"BU2D60");
    ASSERT_EQ(unit->GetDoorItems().size(), 2u);
    EXPECT_DOUBLE_EQ(unit->GetDoorItems()[0].scaleX, 1.9); // InputY of LINEA-D
    EXPECT_EQ(unit->GetDoorItems()[0].swing, L"L");
    EXPECT_EQ(unit->GetDoorItems()[1].swing, L"R");
    EXPECT_EQ(unit->GetBlockLayers().GetCount(), 2);
}

TEST_F(DemoFronts, ThreeDrawers)
{
    // DC-3DRAWER stacked: 14, 28 and the rest of 72 (30); each "CC" with the full-width bar
    // HB-BAR (offset 2): 60 − 2·2 = 56 long, from x 2, centred in height (1.2 high).
    CDemoLayout f(DemoTable(L"BU3K60"), L"DC-3DRAWER", 60, 72, false);
    ASSERT_EQ(f.setup.GetRecordCount(), 3);
    const double bottom[3] = {0, 14, 42}, top[3] = {14, 42, 72};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ExpectRect(f[i], 0, bottom[i], 60, top[i]);
        EXPECT_EQ(f[i].Kind, 2);
        ASSERT_EQ(f[i].HandleCount(), 1);
        const HandleRecord& h = f[i].Handles[0];
        EXPECT_NEAR(h.Corners[0].x, 2, 1e-9);
        EXPECT_NEAR(h.Corners[0].z, (bottom[i] + top[i]) / 2 - 0.6, 1e-9);
        EXPECT_NEAR(h.Corners[1].x - h.Corners[0].x, 56, 1e-9);
        // 56 takes the 60 cm variant, drawn 56 long.
        EXPECT_EQ(h.Block, L"hb-600");
        EXPECT_DOUBLE_EQ(h.BlockLength, 56);
    }
    auto unit = Build(L"BU3K60");
    EXPECT_EQ(unit->GetDoorItems().size(), 3u);
    EXPECT_EQ(unit->GetBlockLayers().GetCount(), 3);
}

TEST_F(DemoFronts, TallOvenHousing)
{
    // DC-TALLOVEN stacked on 214 from the bottom: a drawer 0..30, the oven opening 30..90, the
    // microwave opening 90..128 and a door 128..214 ("BA").
    CDemoLayout f(DemoTable(L"TUOV60"), L"DC-TALLOVEN", 60, 214, false);
    ASSERT_EQ(f.setup.GetRecordCount(), 4);
    ExpectRect(f[0], 0, 0, 60, 30);
    ExpectRect(f[1], 0, 30, 60, 90);
    ExpectRect(f[2], 0, 90, 60, 128);
    ExpectRect(f[3], 0, 128, 60, 214);
    EXPECT_EQ(f[0].Kind, 2);
    EXPECT_EQ(f[1].Kind, 6) << "kOvenOpening";
    EXPECT_EQ(f[2].Kind, 7) << "kMicrowaveOpening";
    EXPECT_EQ(f[3].Kind, 0);
    // The door and the drawer have their handle, the openings none. The drawer's ("CC", the
    // full-width bar HB-BAR its definition names, offset 2): 60 − 2·2 = 56 long from x 2,
    // centred in its 30 (1.2 high): 15 − 0.6.
    EXPECT_EQ(f[3].HandleCount(), 1);
    EXPECT_EQ(f[1].HandleCount(), 0);
    ASSERT_EQ(f[0].HandleCount(), 1);
    const HandleRecord& bar = f[0].Handles[0];
    EXPECT_NEAR(bar.Corners[0].x, 2, 1e-9);
    EXPECT_NEAR(bar.Corners[0].z, 14.4, 1e-9);
    EXPECT_NEAR(bar.Corners[1].x - bar.Corners[0].x, 56, 1e-9);
    EXPECT_EQ(bar.Block, L"hb-600");
    EXPECT_EQ(f[2].HandleCount(), 0);

    // Built: drawer and door on the front, the openings left to the oven and the microwave
    // (both housed, sized to their openings), and the side panel (DC-SIDE on segment 0, the
    // side from the front to the back): behind the side's line.
    auto unit = Build(DemoApplianceTable({L"TUOV60", L"OV-60", L"MW-60"}));
    ASSERT_EQ(unit->GetDoorItems().size(), 3u);
    EXPECT_EQ(unit->GetDoorItems()[0].kind, L"kDrawer");
    EXPECT_EQ(unit->GetDoorItems()[1].kind, L"kDoor");
    EXPECT_EQ(unit->GetDoorItems()[2].kind, L"kSidePanel");
    EXPECT_EQ(unit->GetDoorItems()[2].segment, 0);
    EXPECT_DOUBLE_EQ(unit->GetDoorItems()[2].scaleZ, 56);
    EXPECT_EQ(unit->GetBlockLayers().GetCount(), 2);
    ASSERT_EQ(unit->GetAppliances().size(), 2u);
    const struct
    {
        const wchar_t* kind;
        double elevation, height;
    } housed[] = {{L"kOven", 30, 60}, {L"kMicrowave", 90, 38}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(ToUtf8(housed[i].kind));
        const CAppliance& appliance = *unit->GetAppliances()[i];
        EXPECT_EQ(appliance.GetKind().CompareNoCase(housed[i].kind), 0)
            << ToUtf8(appliance.GetKind().Str());
        EXPECT_DOUBLE_EQ(appliance.m_dElevation, housed[i].elevation);
        EXPECT_DOUBLE_EQ(appliance.m_dZ, housed[i].height);
        EXPECT_NEAR(appliance.m_dX, 59.8, 1e-9) << "the front's 60 less 2 mm";
    }
}

// The fridge housing shows two doors, the fridge standing on the floor behind them (placed by
// its table, at its own height, between the housing's sides); the dishwasher front's one
// opening holds the dishwasher, sized to it (the front's width less 2 mm, the body's 72 cm
// high).
TEST_F(DemoFronts, FridgeHousingAndDishwasherFrontHouseTheirAppliances)
{
    struct SRect
    {
        double bottom, top;
        int kind;
    };
    const struct
    {
        const wchar_t* reference;
        const wchar_t* model; // the appliance's
        const wchar_t* combination;
        double width, height;
        std::vector<SRect> fronts;
        const wchar_t* appliance;
        double elevation, applianceHeight, applianceWidth;
        size_t doorItems;
    } cases[] = {
        // DC-FRIDGE: a door 122 high, the other the rest of 214; FR-INT in its 60 cm variant,
        // 177 high, on the floor 10 below the housing's plinth top, narrowed to the 60 − 2 × 1.6
        // = 56.8 between the housing's sides.
        {L"TUFR60", L"FR-INT", L"DC-FRIDGE", 60, 214, {{0, 122, 0}, {122, 214, 0}}, L"kFridge", -10, 177, 56.8, 2},
        // DC-DISHWASHER: one kDishWasherOpening (22) over the whole 72 cm front.
        {L"BUDW60", L"DW-60", L"DC-DISHWASHER", 60, 72, {{0, 72, 22}}, L"kDishwasher", 0, 72, 59.8, 0},
        {L"BUDW45", L"DW-45", L"DC-DISHWASHER", 45, 72, {{0, 72, 22}}, L"kDishwasher", 0, 72, 44.8, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.reference));
        CDemoLayout f(DemoTable(c.reference), c.combination, c.width, c.height, false);
        ASSERT_EQ(f.setup.GetRecordCount(), static_cast<int>(c.fronts.size()));
        for (size_t i = 0; i < c.fronts.size(); ++i)
        {
            ExpectRect(f[static_cast<int>(i)], 0, c.fronts[i].bottom, c.width, c.fronts[i].top);
            EXPECT_EQ(f[static_cast<int>(i)].Kind, c.fronts[i].kind);
        }
        auto unit = Build(DemoApplianceTable({c.reference, c.model}));
        EXPECT_EQ(unit->GetDoorItems().size(), c.doorItems);
        ASSERT_EQ(unit->GetAppliances().size(), 1u);
        const CAppliance& appliance = *unit->GetAppliances()[0];
        EXPECT_EQ(appliance.GetKind().CompareNoCase(c.appliance), 0) << ToUtf8(appliance.GetKind().Str());
        EXPECT_DOUBLE_EQ(appliance.m_dElevation, c.elevation);
        EXPECT_DOUBLE_EQ(appliance.m_dZ, c.applianceHeight);
        EXPECT_NEAR(appliance.m_dX, c.applianceWidth, 1e-9);
    }
}

TEST_F(DemoFronts, PullOutLarderHasHandlesOnBothSides)
{
    // DC-PULLOUT: one door "MA" with "Pullout" "1": the handle on the opening side and a
    // second on the other, at the same height.
    CDemoLayout f(DemoTable(L"TU1D60L"), L"DC-PULLOUT", 60, 214, true);
    ASSERT_EQ(f.setup.GetRecordCount(), 1);
    ASSERT_EQ(f[0].HandleCount(), 2);
    EXPECT_NE(f[0].Handles[0].ExtendsLeft, f[0].Handles[1].ExtendsLeft);
    EXPECT_DOUBLE_EQ(f[0].Handles[0].Corners[0].z, f[0].Handles[1].Corners[0].z);
}

// Handles as drawn on demo units, each in the unit's frame (the front runs along z, heights from
// the unit's foot): the wall units' handles low on their doors, within reach, and the tall oven
// housing's drawer at its foot with the full-width bar its definition names, listed first,
// and its top door (from 128) with the 128 mm one its definition names. Upright HB-128 at the
// bottom ("BA"): 16 + 4 = 20 down to 4, its hole 1.6 lower: 2.4 to 18.4 above the door's
// bottom. The glass door's 3 cm knob (no offsets): on the door's face, 0.2 in from the door's
// edge (its gap), 0.2 to 3.2. The 60 wide drawer's bar:
// 60 − 2·2 = 56 long from 2 to 58.
TEST_F(DemoFronts, HandlesLowOnWallUnitsAndTheDrawersBarAcrossItsDrawer)
{
    const struct
    {
        const wchar_t* reference;
        int index; // of the handle among the unit's
        bool upright;
        float from, to;             // along its long side: height upright, z lying
        float doorBottom, doorTop;  // the door's heights
        float width;                // the unit's
        bool lowerThird;            // a wall unit's: in the lower third of its door
    } cases[] = {
        {L"WU1D40L", 0, true, 2.4f, 18.4f, 0, 72, 40, true},
        {L"WU2D80", 0, true, 2.4f, 18.4f, 0, 72, 80, true},
        {L"WU2D80", 1, true, 2.4f, 18.4f, 0, 72, 80, true},
        {L"WUHD60", 0, true, 2.4f, 18.4f, 0, 72, 60, true},
        {L"WUCB60L", 0, true, 0.2f, 3.2f, 0, 72, 60, true},
        {L"TUOV60", 0, false, 2, 58, 0, 30, 60, false},
        {L"TUOV60", 1, true, 130.4f, 146.4f, 128, 214, 60, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(CString(c.reference).Str()) + " handle " + std::to_string(c.index));
        auto unit = Build(c.reference);
        ASSERT_GT(unit->GetBlockLayers().GetCount(), c.index);
        auto* layer = static_cast<CMeshLayer*>(
            unit->GetBlockLayers().GetAt(unit->GetBlockLayers().FindIndex(c.index)));
        auto* node = static_cast<irr::scene::IMeshSceneNode*>(layer->GetNode());
        irr::core::aabbox3df box = node->getMesh()->getBoundingBox();
        node->getRelativeTransformation().transformBoxEx(box);
        const float from = c.upright ? box.MinEdge.Y : box.MinEdge.Z;
        const float to = c.upright ? box.MaxEdge.Y : box.MaxEdge.Z;
        EXPECT_NEAR(from, c.from, 0.01);
        EXPECT_NEAR(to, c.to, 0.01);
        EXPECT_GE(box.MinEdge.Y, c.doorBottom - 0.01f) << "below its door";
        EXPECT_LE(box.MaxEdge.Y, c.doorTop + 0.01f) << "above its door";
        EXPECT_GE(box.MinEdge.Z, -0.01f) << "beyond the unit's side";
        EXPECT_LE(box.MaxEdge.Z, c.width + 0.01f) << "beyond the unit's side";
        if (c.lowerThird)
            EXPECT_LE(box.MaxEdge.Y, c.doorBottom + (c.doorTop - c.doorBottom) / 3);
    }
}
