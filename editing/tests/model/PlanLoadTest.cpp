// The plan in the project file: a plan written, read back and written again is the same;
// bad "U" elements are said once, kept and written back in their place; placing keeps the
// build's height; the on/off flags and the 2D colours reach the units.
#include "PlanFixture.h"

#include "model/Appliance.h"
#include "model/Counter.h"
#include "model/Unit2D.h"
#include "plan/Dim.h"
#include "plan/MText.h"
#include "plan/Polygon.h"
#include "plan/PolygonFills.h"
#include "services/MessageRecorder.h"
#include "settings/SettingsScope.h"
#include "tiles/Tile.h"

#include <cmath>
#include <functional>

namespace
{
using namespace plantest;
using irr::core::vector3df;

// The element "U" of a table as the units write it, with P, R and extra attributes.
CString UnitElement(const CString& table, const wchar_t* attributes)
{
    CXMLFileGenericNew parsed;
    EXPECT_TRUE(parsed.LoadFromString(table));
    CString children;
    CXMLItem* root = parsed.FindRoot();
    for (const wchar_t* name : {L"Tab", L"Category", L"TabVar", L"UIVar"})
        if (CXMLDataList* list = root->FindChildList(name))
        {
            CString text;
            list->WriteXMLString(text);
            children += text;
        }
    return CString(L"<U ") + attributes + L">" + children + L"</U>";
}

// The 2D colour table read from text.
void LoadColorTable(const wchar_t* text)
{
    ASSERT_TRUE(Get2DColorTable().LoadFromString(CString(text)));
}

// How a symbol's fill is drawn: an opaque colour (alpha 0) solid, any other alpha added.
irr::video::E_MATERIAL_TYPE FillMaterial(const CUnit2D& symbol)
{
    CTile* tile = symbol.GetFill() ? symbol.GetFill()->GetFillTile() : nullptr;
    return tile ? tile->getMaterial(0).MaterialType : irr::video::EMT_FORCE_32BIT;
}

TEST_F(PlanTest, APlanWrittenReadAndWrittenAgainIsTheSame)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {100, 0, 200}, {0, 90, 0}, false));
    m_Plan.SetUnitStyle(m_Plan.GetLastUnit(), CString(L"<Style Name=\"Oak\" Door=\"D2\"/>"));
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {0, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {300, 0, 0}, {0, 270, 0}, false));
    // A wall unit's class given by hand, as the colours dialog does.
    CUnit2D* symbol = m_Plan.GetUnits()[1]->Get2D();
    ASSERT_NE(symbol, nullptr);
    symbol->SetFillColor(irr::video::SColor(255, 1, 2, 3), -0.5, CString(L"ID_ISLAND"));
    ASSERT_NE(m_Plan.AddText(CString(L"Window side"), {50, 0, 60},
                             irr::video::SColor(255, 255, 255, 200)),
              nullptr);
    ASSERT_NE(m_Plan.AddText(CString(L"Fridge"), {300, 0, 0}, irr::video::SColor(0, 0, 0, 0)),
              nullptr);
    const CString units = Written(m_Plan), texts = Written(m_Plan, L"T");
    EXPECT_NE(units.Find(L"<Style Name=\"Oak\" Door=\"D2\""), -1) << units.Str();

    CPlanEditor reopened;
    reopened.SetViewManager(&m_View);
    CMessageRecorder messages;
    auto project = Project(units + texts);
    reopened.LoadFromXML(project.get());
    EXPECT_EQ(messages.GetCount(), 0);
    // The cabinets' table texts are not written while the project is read; asked for, each is
    // its element's table without the style.
    ASSERT_EQ(reopened.GetUnits().size(), 3u);
    for (size_t i : {size_t{0}, size_t{1}})
    {
        const CUnit& unit = *reopened.GetUnits()[i];
        EXPECT_NE(unit.m_strTable.Source(), nullptr) << i;
        const CString text = unit.GetTableText();
        EXPECT_EQ(text.Find(L"<Style"), -1) << i;
        EXPECT_NE(text.Find(L"Reference=\"" + m_Plan.GetUnits()[i]->GetReference() + L"\""), -1)
            << ToUtf8(text.Str());
        EXPECT_EQ(unit.GetReference(), m_Plan.GetUnits()[i]->GetReference()) << i;
    }
    EXPECT_EQ(Written(reopened), units);
    EXPECT_EQ(Written(reopened, L"T"), texts);

    // Every unit stands where it stood, with its class, measures and style.
    ASSERT_EQ(reopened.GetUnits().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const CUnit& before = *m_Plan.GetUnits()[i];
        const CUnit& after = *reopened.GetUnits()[i];
        EXPECT_EQ(after.GetClassName(), before.GetClassName()) << i;
        EXPECT_EQ(after.GetGroupNode()->getPosition(), before.GetGroupNode()->getPosition()) << i;
        EXPECT_EQ(after.GetGroupNode()->getRotation(), before.GetGroupNode()->getRotation()) << i;
        EXPECT_EQ(after.m_dX, before.m_dX) << i;
        EXPECT_EQ(after.m_dZ, before.m_dZ) << i;
        EXPECT_EQ(after.GetAppliances().size(), before.GetAppliances().size()) << i;
    }
    // The base stands on its plinth: placed at height 0, its build lifted it by 10.
    EXPECT_EQ(reopened.GetUnits()[0]->GetGroupNode()->getPosition(), vector3df(100, 10, 200));
    EXPECT_EQ(reopened.GetUnits()[1]->Get2D()->GetColorID(), L"ID_ISLAND");
    EXPECT_FLOAT_EQ(reopened.GetUnits()[1]->Get2D()->GetColorOffset(), -0.5);
    EXPECT_NE(reopened.GetUnitStyle(reopened.GetUnits()[0].get()).Find(L"Door=\"D2\""), -1);
    // The style of the last cabinet read is the one of the next insertion: the sink base has none.
    EXPECT_TRUE(reopened.m_strStyle.IsEmpty());
    ASSERT_EQ(reopened.GetTexts().size(), 2u);
    EXPECT_EQ(reopened.GetTexts()[0]->m_strText, L"Window side");
    EXPECT_EQ(reopened.GetTexts()[0]->getPosition(), vector3df(50, 0, 60));
    reopened.Clear();
}

TEST_F(PlanTest, BadUnitsAreSaidOnceKeptInTheirPlaceAndTheScaleStays)
{
    const struct
    {
        const char* why;
        CString element;
    } bad[] = {
        {"no cabinet tab", CString(L"<U P=\"0,0,0\" R=\"0,0,0\"><Tab Kind=\"kOther\"/></U>")},
        {"no table at all", CString(L"<U P=\"0,0,0\" R=\"0,0,0\"/>")},
        {"Wooden 0", UnitElement(Base60(L"<UIVar Name=\"Wooden\" Value=\"0\"/>"), L"P=\"0,0,0\" R=\"0,0,0\"")},
        {"Wooden -1", UnitElement(Base60(L"<UIVar Name=\"Wooden\" Value=\"-1\"/>"), L"P=\"0,0,0\" R=\"0,0,0\"")},
        {"Wooden abc", UnitElement(Base60(L"<UIVar Name=\"Wooden\" Value=\"abc\"/>"), L"P=\"0,0,0\" R=\"0,0,0\"")},
        {"Wooden NaN", UnitElement(Base60(L"<UIVar Name=\"Wooden\" Value=\"nan\"/>"), L"P=\"0,0,0\" R=\"0,0,0\"")},
        {"position beyond a kilometre", UnitElement(Base60(), L"P=\"0,0,2000000\" R=\"0,0,0\"")},
        {"absurd width", UnitElement(CString(unit_tables::ReplaceFirst(Base60().Str(), L"Value=\"60cm\"",
                                                                       L"Value=\"1e12cm\"").c_str()),
                                     L"P=\"0,0,0\" R=\"0,0,0\"")},
        {"an appliance without its tab", CString(L"<U P=\"0,0,0\" R=\"0,0,0\" IsAppliance=\"1\"><Tab Kind=\"kFridge\"/></U>")},
    };
    // A unit in the form the plan writes it.
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {10, 10, 0}, {0, 0, 0}, true));
    const CString good = Written(m_Plan);
    m_Plan.Clear();
    for (const auto& c : bad)
    {
        m_settings.MeterToUnit(100);
        CMessageRecorder messages;
        CPlanEditor plan;
        plan.SetViewManager(&m_View);
        auto project = Project(good + c.element + good);
        plan.LoadFromXML(project.get());
        EXPECT_EQ(plan.GetUnits().size(), 2u) << c.why;
        EXPECT_EQ(g_dMeterToUnit, 100) << c.why;
        ASSERT_EQ(messages.GetCount(), 1) << c.why;
        EXPECT_NE(messages.GetRecords()[0].text.Find(L"Unit 2: "), -1)
            << c.why << ": " << messages.GetRecords()[0].text.Str();
        // The skipped element goes back between the two that were built, as it was.
        CString expected;
        auto original = Project(good + c.element + good);
        original->FindRoot()->FindChildList(L"U")->WriteXMLString(expected);
        EXPECT_EQ(Written(plan), expected) << c.why;
        // Removing the first unit keeps the skipped one before the unit that followed it.
        plan.RemoveUnit(plan.GetUnits()[0].get());
        CString rest;
        auto tail = Project(c.element + good);
        tail->FindRoot()->FindChildList(L"U")->WriteXMLString(rest);
        EXPECT_EQ(Written(plan), rest) << c.why;
        plan.Clear();
    }
}

TEST_F(PlanTest, AUsableWoodenSetsTheScale)
{
    m_settings.MeterToUnit(100);
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(L"<UIVar Name=\"Wooden\" Value=\"1000\"/>"),
                                    {0, 0, 0}, {0, 0, 0}, true));
    EXPECT_EQ(g_dMeterToUnit, 1000);
    m_settings.MeterToUnit(100);
}

TEST_F(PlanTest, PlacingKeepsTheBuildsHeightUnlessAbsolute)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {100, 0, 200}, {0, 0, 0}, false));
    EXPECT_EQ(m_Plan.GetLastUnit()->GetGroupNode()->getPosition(), vector3df(100, 10, 200));
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {100, 50, 200}, {0, 0, 0}, false));
    EXPECT_EQ(m_Plan.GetLastUnit()->GetGroupNode()->getPosition(), vector3df(100, 60, 200));
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {100, 0, 200}, {0, 0, 0}, true));
    EXPECT_EQ(m_Plan.GetLastUnit()->GetGroupNode()->getPosition(), vector3df(100, 0, 200));
    // Angles are kept in [0, 360).
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {0, 0, 0}, {0, -90, 0}, true));
    EXPECT_EQ(m_Plan.GetLastUnit()->GetGroupNode()->getRotation(), vector3df(0, 270, 0));
}

TEST_F(PlanTest, OffFlagsHideTheirCategories)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60WithFronts(), {0, 0, 0}, {0, 0, 0}, true));
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {60, 0, 0}, {0, 0, 0}, true));
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {200, 0, 0}, {0, 0, 0}, true));
    CUnit& doors = *m_Plan.GetUnits()[0];
    CUnit& sinkBase = *m_Plan.GetUnits()[1];
    CUnit& fridge = *m_Plan.GetUnits()[2];
    ASSERT_FALSE(doors.GetDoorTiles().empty());
    ASSERT_NE(sinkBase.GetCounter(), nullptr);
    auto firstDoor = [&] { return doors.GetDoorTiles().front(); };
    auto carcass = [](CUnit& u) { return static_cast<CTile*>(u.m_OuterTiles.GetHead()); };
    auto housed = [&] { return sinkBase.GetAppliances()[0].get(); };

    const struct
    {
        CLayerFlags hidden;
        bool carcass, doors, housedShown, fridgeShown;
    } cases[] = {
        {{}, true, true, true, true},
        {ELayer::kUnits, false, false, true, true}, // units off: appliances follow their own layer
        {ELayer::kUnits | ELayer::kAppliances, false, false, false, false},
        {ELayer::kDoors, true, false, true, true}, // fronts off, cabinets shown
        {ELayer::kAppliances, true, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hidden.Bits());
        m_Plan.ApplyVisibility(c.hidden);
        EXPECT_EQ(carcass(doors)->isVisible(), c.carcass);
        EXPECT_EQ(firstDoor()->isTrulyVisible(), c.doors); // hidden by what it hangs under
        EXPECT_EQ(fridge.IsVisible(), c.fridgeShown);
        EXPECT_EQ(housed()->IsVisible(), c.housedShown);
    }
}

// The units' layer hidden hides the symbols and leaves the dimensions' layer as it was; a
// unit placed meanwhile takes that earlier state, and showing the units again gives every
// symbol, the new one too, the dimensions the layers now ask for.
TEST_F(PlanTest, AUnitPlacedWhileUnitsAreHiddenShowsItsDimensionsOnceTheUnitsAreBack)
{
    auto dimensionsShown = [](const CUnit& unit)
    {
        const CUnit2D* symbol = unit.Get2D();
        EXPECT_NE(symbol, nullptr);
        EXPECT_FALSE(symbol && symbol->GetDimensions().empty());
        return symbol && !symbol->GetDimensions().empty() &&
               symbol->GetDimensions().front()->isVisible();
    };
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {0, 0, 0}, {0, 0, 0}, true));
    m_Plan.ApplyVisibility(ELayer::kUnitDimensions); // dimensions hidden, units shown
    EXPECT_FALSE(dimensionsShown(*m_Plan.GetUnits()[0]));
    m_Plan.ApplyVisibility(ELayer::kUnits); // one OK: dimensions shown, units hidden
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {60, 0, 0}, {0, 0, 0}, true));
    m_Plan.ApplyVisibility(CLayerFlags()); // units shown again
    for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
        EXPECT_TRUE(dimensionsShown(*unit));
}

TEST_F(PlanTest, RefreshingColoursLeavesASymbolWithoutClassAlone)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {0, 0, 0}, {0, 0, 0}, true));
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {60, 0, 0}, {0, 0, 0}, true));
    CUnit2D* classed = m_Plan.GetUnits()[0]->Get2D();
    CUnit2D* plain = m_Plan.GetUnits()[1]->Get2D();
    EXPECT_EQ(classed->GetColorID(), L"ID_BASE");
    // The table's base class is opaque; both symbols start with an added colour.
    ASSERT_TRUE(Get2DColorTable().LoadFromString(
        CString(L"<Root><C ID=\"ID_BASE\" Color=\"0,1,2,3\"/></Root>")));
    plain->SetFillColor(irr::video::SColor(255, 9, 9, 9), -0.25, CString());
    classed->SetFillColor(irr::video::SColor(255, 9, 9, 9), -0.25, CString(L"ID_BASE"));
    m_Plan.Refresh2DColors();
    Get2DColorTable().Clear();
    EXPECT_EQ(FillMaterial(*plain), irr::video::EMT_TRANSPARENT_ADD_COLOR); // not refilled
    EXPECT_EQ(FillMaterial(*classed), irr::video::EMT_SOLID); // refilled from the table
    EXPECT_EQ(classed->GetColorID(), L"ID_BASE");
    EXPECT_DOUBLE_EQ(classed->GetColorOffset(), -0.25);
}
// A recolouring reaches every symbol of the plan as it now is: units placed or removed since
// the last one, and a symbol given another class by hand, each take their class's colour.
TEST_F(PlanTest, RefreshingColoursFollowsTheSymbolsAsTheyComeGoAndChangeClass)
{
    const irr::video::SColor base(0, 10, 20, 30), wall(0, 40, 50, 60), other(0, 1, 1, 1);
    ASSERT_TRUE(Get2DColorTable().LoadFromString(
        CString(L"<Root><C ID=\"ID_BASE\" Color=\"0,10,20,30\"/>"
                L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>")));
    const auto fillOf = [this](std::size_t unit)
    { return m_Plan.GetUnits()[unit]->Get2D()->GetFillColor(); };
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {0, 0, 0}, {0, 0, 0}, true));
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {60, 0, 0}, {0, 0, 0}, true));
    m_Plan.Refresh2DColors();
    EXPECT_EQ(fillOf(0), base);
    EXPECT_EQ(fillOf(1), base);

    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {120, 0, 0}, {0, 0, 0}, true));
    m_Plan.GetUnits()[2]->Get2D()->SetFillColor(other, -0.25, CString(L"ID_BASE"));
    m_Plan.Refresh2DColors();
    EXPECT_EQ(fillOf(2), base) << "a unit placed after the last recolouring";

    m_Plan.GetUnits()[0]->Get2D()->SetFillColor(other, -0.25, CString(L"ID_WALL"));
    m_Plan.Refresh2DColors();
    EXPECT_EQ(fillOf(0), wall) << "a symbol given another class";
    EXPECT_EQ(fillOf(1), base);

    ASSERT_TRUE(m_Plan.RemoveUnit(m_Plan.GetUnits()[1].get()));
    ASSERT_TRUE(Get2DColorTable().LoadFromString(
        CString(L"<Root><C ID=\"ID_BASE\" Color=\"0,70,80,90\"/>"
                L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>")));
    m_Plan.Refresh2DColors();
    Get2DColorTable().Clear();
    ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
    EXPECT_EQ(fillOf(0), wall);
    EXPECT_EQ(fillOf(1), irr::video::SColor(0, 70, 80, 90)) << "after a unit was removed";
}

// A recolouring passes over the classes whose colour stayed since the last one; each change
// that may leave a symbol without its class's colour since then is caught all the same. Each
// case starts from three base units recoloured with the table of base and wall colours, makes
// its change and recolours again.
TEST_F(PlanTest, RefreshingColoursAgainCatchesEveryChangeSinceTheLast)
{
    using irr::video::SColor;
    const SColor base(0, 10, 20, 30), wall(0, 40, 50, 60), other(0, 1, 1, 1);
    const CString table = L"<Root><C ID=\"ID_BASE\" Color=\"0,10,20,30\"/>"
                          L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>";
    const auto symbol = [this](std::size_t unit) { return m_Plan.GetUnits()[unit]->Get2D(); };
    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::vector<SColor> fills; // of the units in their order after the change
        irr::video::E_MATERIAL_TYPE material = irr::video::EMT_SOLID; // of the first unit's fill
    };
    const std::vector<Case> cases = {
        {"nothing changed", [] {}, {base, base, base}},
        {"a fill set by hand, its class kept",
         [&] { symbol(1)->SetFillColor(other, -0.25, CString(L"ID_BASE")); },
         {base, base, base}},
        {"a symbol given another class by hand",
         [&] { symbol(1)->SetColorID(CString(L"ID_WALL")); },
         {base, wall, base}},
        {"the table's colour of the class changed",
         [&] { LoadColorTable(L"<Root><C ID=\"ID_BASE\" Color=\"0,70,80,90\"/></Root>"); },
         {SColor(0, 70, 80, 90), SColor(0, 70, 80, 90), SColor(0, 70, 80, 90)}},
        {"the class made transparent",
         [&] { LoadColorTable(L"<Root><C ID=\"ID_BASE\" Color=\"128,10,20,30\"/></Root>"); },
         {SColor(128, 10, 20, 30), SColor(128, 10, 20, 30), SColor(128, 10, 20, 30)},
         irr::video::EMT_TRANSPARENT_ADD_COLOR},
        {"a unit placed",
         [&] {
             ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {180, 0, 0}, {0, 0, 0}, true));
         },
         {base, base, base, base}},
        {"a unit removed, another placed in the same turn",
         [&]
         {
             ASSERT_TRUE(m_Plan.RemoveUnit(m_Plan.GetUnits()[0].get()));
             ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {180, 0, 0}, {0, 0, 0}, true));
             symbol(2)->SetFillColor(other, -0.25, CString(L"ID_BASE"));
         },
         {base, base, base}},
        {"the plan cleared and read again, the class given by hand",
         [&]
         {
             symbol(0)->SetColorID(CString(L"ID_WALL"));
             auto project = Project(Written(m_Plan));
             m_Plan.Clear();
             m_Plan.LoadFromXML(project.get());
         },
         {wall, base, base}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        LoadColorTable(table.Str().c_str());
        for (float x : {0.f, 60.f, 120.f})
            ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {x, 0, 0}, {0, 0, 0}, true));
        m_Plan.Refresh2DColors();
        c.change();
        m_Plan.Refresh2DColors();
        ASSERT_EQ(m_Plan.GetUnits().size(), c.fills.size());
        for (std::size_t i = 0; i < c.fills.size(); ++i)
            EXPECT_EQ(symbol(i)->GetFillColor(), c.fills[i]) << "unit " << i;
        EXPECT_EQ(FillMaterial(*symbol(0)), c.material);
    }
    Get2DColorTable().Clear();
}

// Each symbol's fill drawn in the colour it must have after the classes were recoloured: the
// colour, the kind of material it takes (solid, or added for any alpha) and the texture the
// plan's table holds of it, which every fill of that colour is drawn with. Each case starts
// from two base units and one given the wall class, recoloured with its first table, makes its
// change and recolours again.
TEST_F(PlanTest, RefreshingColoursDrawsEachFillInTheColourOfItsClassOrItsOwn)
{
    using irr::video::SColor;
    const SColor base(0, 10, 20, 30), wall(0, 40, 50, 60), other(0, 1, 1, 1),
        newBase(0, 70, 80, 90), glass(128, 10, 20, 30), none(255, 0, 0, 0);
    const wchar_t* kBaseAndWall = L"<Root><C ID=\"ID_BASE\" Color=\"0,10,20,30\"/>"
                                  L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>";
    const auto symbol = [this](std::size_t unit) { return m_Plan.GetUnits()[unit]->Get2D(); };
    struct Case
    {
        const char* name;
        const wchar_t* table; // the first
        std::function<void()> change;
        std::vector<SColor> fills; // of the units in their order after the change
    };
    const std::vector<Case> cases = {
        {"the base class recoloured",
         kBaseAndWall,
         [&]
         {
             LoadColorTable(L"<Root><C ID=\"ID_BASE\" Color=\"0,70,80,90\"/>"
                            L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>");
         },
         {newBase, newBase, wall}},
        {"a fill of the class set by hand in between: it keeps its own",
         kBaseAndWall,
         [&]
         {
             symbol(1)->GetFill()->SetColor(other);
             LoadColorTable(L"<Root><C ID=\"ID_BASE\" Color=\"0,70,80,90\"/>"
                            L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>");
         },
         {newBase, other, wall}},
        {"a unit placed after, then its class recoloured",
         kBaseAndWall,
         [&]
         {
             ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {180, 0, 0}, {0, 0, 0}, true));
             LoadColorTable(L"<Root><C ID=\"ID_BASE\" Color=\"0,70,80,90\"/>"
                            L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>");
         },
         {newBase, newBase, wall, newBase}},
        {"the base class made transparent",
         kBaseAndWall,
         [&]
         {
             LoadColorTable(L"<Root><C ID=\"ID_BASE\" Color=\"128,10,20,30\"/>"
                            L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>");
         },
         {glass, glass, wall}},
        {"two classes of one colour, then the wall class changed",
         L"<Root><C ID=\"ID_BASE\" Color=\"0,10,20,30\"/>"
         L"<C ID=\"ID_WALL\" Color=\"0,10,20,30\"/></Root>",
         [&] { LoadColorTable(kBaseAndWall); },
         {base, base, wall}},
        {"two classes of one colour, then the base class changed",
         L"<Root><C ID=\"ID_BASE\" Color=\"0,40,50,60\"/>"
         L"<C ID=\"ID_WALL\" Color=\"0,40,50,60\"/></Root>",
         [&] { LoadColorTable(kBaseAndWall); },
         {base, base, wall}},
        {"the wall class taken out of the table: no colour",
         kBaseAndWall,
         [&] { LoadColorTable(L"<Root><C ID=\"ID_BASE\" Color=\"0,10,20,30\"/></Root>"); },
         {base, base, none}},
    };
    CPolygonFills* table = PolygonFillsOf(&m_View, m_View.m_p2DSceneManager);
    ASSERT_NE(table, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        LoadColorTable(c.table);
        for (float x : {0.f, 60.f, 120.f})
            ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {x, 0, 0}, {0, 0, 0}, true));
        symbol(2)->SetColorID(CString(L"ID_WALL"));
        m_Plan.Refresh2DColors();
        c.change();
        m_Plan.Refresh2DColors();
        ASSERT_EQ(m_Plan.GetUnits().size(), c.fills.size());
        for (std::size_t i = 0; i < c.fills.size(); ++i)
        {
            const CPolygon* fill = symbol(i)->GetFill();
            ASSERT_NE(fill, nullptr) << "unit " << i;
            EXPECT_EQ(fill->GetColor(), c.fills[i]) << "unit " << i;
            const irr::video::SMaterial& drawn = fill->GetFillTile()->GetDrawnMaterial();
            irr::video::ITexture* texture = table->Acquire(c.fills[i]);
            EXPECT_EQ(drawn.getTexture(0), texture) << "unit " << i;
            table->Release(texture);
            EXPECT_EQ(drawn.MaterialType, c.fills[i].getAlpha() != 0
                                              ? irr::video::EMT_TRANSPARENT_ADD_COLOR
                                              : irr::video::EMT_SOLID)
                << "unit " << i;
        }
    }
    Get2DColorTable().Clear();
}
} // namespace
