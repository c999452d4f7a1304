// The plan symbol of a unit: fill class and colour by elevation, front markers, dimension
// lines, selection colours; and the 2D colour table as the symbol reads it.
#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "colors/ColorTable2D.h"
#include "model/Unit2D.h"
#include "nodes/PlanHolder.h"
#include "plan/Dim.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "xml/XMLFile.h"

#include <functional>
#include <string>

namespace
{
using unit_tables::ReplaceFirst;

CString AtElevation(const wchar_t* elevation, const wchar_t* itemAttributes = L"")
{
    std::wstring table = unit_tables::BU2D60().Str();
    table = ReplaceFirst(table, L"Name=\"Elevation\" Value=\"10cm\"",
                    std::wstring(L"Name=\"Elevation\" Value=\"") + elevation + L"\"");
    table = ReplaceFirst(table, L"Shape=\"kNOR\"", std::wstring(L"Shape=\"kNOR\" ") + itemAttributes);
    return CString(table.c_str());
}

void LoadColors(const wchar_t* xml)
{
    ASSERT_TRUE(Get2DColorTable().LoadFromString(CString(xml)));
}
} // namespace

class Unit2D : public CUnitTest
{
protected:
    void TearDown() override { LoadColors(L"<Root/>"); }

    std::unique_ptr<CUnit2D> Symbol(CUnit& unit)
    {
        return std::make_unique<CUnit2D>(&unit, m_View.m_p3DSceneManager);
    }
};

TEST_F(Unit2D, ColourTableLookups)
{
    LoadColors(L"<Root><C ID=\"ID_BASE\" Color=\"0,10,20,30\"/></Root>");
    irr::video::SColor color;
    EXPECT_EQ(Get2DColor(CString(L""), color).color, irr::video::SColor(255, 0, 0, 0).color);
    EXPECT_EQ(Get2DColor(CString(L"id_base"), color).color,
              irr::video::SColor(0, 10, 20, 30).color);
    EXPECT_EQ(Get2DColor(CString(L"ID_WALL"), color).color,
              irr::video::SColor(255, 0, 0, 0).color);
}

TEST_F(Unit2D, FillClassByElevationWithAndWithoutTableEntries)
{
    const struct
    {
        const wchar_t* elevation;
        const wchar_t* table;
        const wchar_t* name;
        irr::video::SColor color;
        double offset;
    } cases[] = {
        // Below 100 cm: "ID_BASE", 2.5 mm below; from 100 cm: "ID_WALL", 0.4 mm below.
        {L"0cm", L"<Root/>", L"ID_BASE", {0, 255, 149, 96}, -0.25},
        {L"99.9cm", L"<Root/>", L"ID_BASE", {0, 255, 149, 96}, -0.25},
        {L"100cm", L"<Root/>", L"ID_WALL", {0, 255, 175, 135}, -0.04},
        {L"140cm", L"<Root/>", L"ID_WALL", {0, 255, 175, 135}, -0.04},
        {L"99.9cm", L"<Root><C ID=\"ID_BASE\" Color=\"0,1,2,3\"/></Root>", L"ID_BASE",
         {0, 1, 2, 3}, -0.25},
        {L"140cm", L"<Root><C ID=\"id_wall\" Color=\"0,4,5,6\"/></Root>", L"ID_WALL",
         {0, 4, 5, 6}, -0.04},
        // An entry of the class without "Color": the table's black.
        {L"140cm", L"<Root><C ID=\"ID_WALL\"/></Root>", L"ID_WALL", {255, 0, 0, 0}, -0.04},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.elevation).Str().size() + std::wstring(c.table).size());
        LoadColors(c.table);
        CString name;
        irr::video::SColor color;
        double offset = 0;
        GetUnitFillClass(COrnelUnit(CString(c.elevation)).GetDrawingValue(), name, color, offset);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(color.color, c.color.color);
        EXPECT_NEAR(offset, c.offset, 1e-9);

        bool built = false;
        auto unit = Build(AtElevation(c.elevation), &built);
        ASSERT_TRUE(built);
        auto symbol = Symbol(*unit);
        EXPECT_EQ(symbol->GetColorID(), c.name);
        EXPECT_NEAR(symbol->GetColorOffset(), c.offset, 1e-6);
        ASSERT_TRUE(symbol->GetFill());
    }
}

TEST_F(Unit2D, MarkersAndDimensionOfAPlainCabinet)
{
    // kNOR 60 wide, 58 deep: outline (0,0,0), (0,0,60), (58,0,60), (58,0,0).
    std::wstring table = AtElevation(L"0cm").Str();
    table = ReplaceFirst(table, L"Name=\"Y\" Value=\"56cm\"", L"Name=\"Y\" Value=\"58cm\"");
    bool built = false;
    auto unit = Build(CString(table.c_str()), &built);
    ASSERT_TRUE(built);
    auto symbol = Symbol(*unit);
    ASSERT_EQ(symbol->GetOutlines().size(), 2u) << "the outline and one front marker";
    EXPECT_EQ(symbol->GetOutlines()[0]->GetPointCount(), 4);
    // Edge 2 from P (58,0,60) to Q (58,0,0): d = (0,0,−1), w = (−1,0,0), half = 30.
    const CPolyline* marker = symbol->GetOutlines()[1];
    ASSERT_EQ(marker->GetPointCount(), 3);
    EXPECT_EQ(marker->GetPoint(0), irr::core::vector3df(58, 0, 30));
    EXPECT_EQ(marker->GetPoint(1), irr::core::vector3df(55.5f, 0, 60));
    EXPECT_EQ(marker->GetPoint(2), irr::core::vector3df(55.5f, 0, 0));
    // One dimension for the back edge 0: from (0,0,W) to (0,0,0), direction −x, 27 cm off.
    ASSERT_EQ(symbol->GetDimensions().size(), 1u);
    const CDim* dim = symbol->GetDimensions()[0];
    EXPECT_EQ(dim->GetStart(), irr::core::vector3df(0, 0, 60));
    EXPECT_EQ(dim->GetEnd(), irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(dim->GetDirection(), irr::core::vector3df(-1, 0, 0));
    EXPECT_DOUBLE_EQ(dim->GetOffset(), 27);
    EXPECT_DOUBLE_EQ(dim->GetExtensionStart(), 10);

    // FA "u1": 10 cm.
    auto u1 = Build(AtElevation(L"0cm", L"FA=\"u1\""), &built);
    ASSERT_TRUE(built);
    EXPECT_EQ(u1->GetFA(), L"u1");
    auto s1 = Symbol(*u1);
    ASSERT_EQ(s1->GetDimensions().size(), 1u);
    EXPECT_DOUBLE_EQ(s1->GetDimensions()[0]->GetOffset(), 10);
}

TEST_F(Unit2D, SelectionColoursAndTriangleFill)
{
    bool built = false;
    auto unit = Build(AtElevation(L"0cm"), &built);
    ASSERT_TRUE(built);
    auto symbol = Symbol(*unit);
    symbol->SetSelected(true);
    symbol->SetSelected(true);
    for (CPolyline* line : symbol->GetOutlines())
        EXPECT_EQ(line->m_LineColor.color, irr::video::SColor(127, 255, 0, 0).color);
    symbol->SetSelected(false);
    for (CPolyline* line : symbol->GetOutlines())
        EXPECT_EQ(line->m_LineColor.color, 0u);

    // A three-point outline gets its fill.
    std::wstring table = AtElevation(L"0cm").Str();
    table = ReplaceFirst(table, L"Shape=\"kNOR\"", L"Shape=\"kTTR\"");
    auto triangle = Build(CString(table.c_str()), &built);
    ASSERT_TRUE(built);
    CPointArray outline;
    triangle->GetOutline(outline, nullptr);
    ASSERT_EQ(outline.GetSize(), 3);
    auto s3 = Symbol(*triangle);
    ASSERT_TRUE(s3->GetFill());
    ASSERT_TRUE(s3->GetFill()->GetFillTile());
    EXPECT_EQ(s3->GetFill()->GetFillTile()->GetTriangleCount(), 1u);

    // The unit moves its symbol.
    unit->Set2D(std::move(symbol));
    unit->SetPosition({100, 0, 50});
    EXPECT_EQ(unit->Get2D()->GetGroupNode()->getPosition(), irr::core::vector3df(100, 0, 50));
}

// The unit's own selection marks its symbol: a picked unit shows red in the plan, black again
// when let go; a part of its symbol is the unit's when the plan is clicked.
TEST_F(Unit2D, TheUnitsSelectionMarksItsSymbolAndItsSymbolIsItsOwn)
{
    bool built = false;
    auto unit = Build(AtElevation(L"0cm"), &built);
    ASSERT_TRUE(built);
    unit->Set2D(Symbol(*unit));
    const CUnit2D* symbol = unit->Get2D();
    ASSERT_NE(symbol, nullptr);
    ASSERT_GE(symbol->GetOutlines().size(), 2u); // the outline and its front marker
    for (bool selected : {true, true, false})
    {
        unit->SetSelected(selected);
        for (const CPolyline* line : symbol->GetOutlines())
            EXPECT_EQ(line->m_LineColor.color,
                      selected ? irr::video::SColor(127, 255, 0, 0).color : 0u);
    }
    for (CPolyline* line : symbol->GetOutlines())
        EXPECT_TRUE(unit->OwnsNode(line));
    // Another unit's symbol is not this one's.
    auto other = Build(AtElevation(L"0cm"), &built);
    other->Set2D(Symbol(*other));
    EXPECT_FALSE(unit->OwnsNode(other->Get2D()->GetOutlines().front()));
}

// Deleting a unit's parts takes its plan symbol with them: nothing of it stays in the plan.
TEST_F(Unit2D, DeletingTheUnitsPartsTakesItsSymbolOutOfThePlan)
{
    bool built = false;
    auto unit = Build(AtElevation(L"0cm"), &built);
    ASSERT_TRUE(built);
    // The symbols of units hang under the plan's holder, itself under the root.
    const irr::scene::ISceneNode* root = m_View.m_p3DSceneManager->getRootSceneNode();
    const irr::scene::ISceneNode* symbols = CPlanHolder::Of(m_View.m_p3DSceneManager);
    const size_t before = symbols->getChildren().size();
    const size_t rootBefore = root->getChildren().size();
    unit->Set2D(Symbol(*unit));
    ASSERT_NE(unit->Get2D(), nullptr);
    ASSERT_GT(symbols->getChildren().size(), before);
    unit->DeleteParts();
    EXPECT_EQ(unit->Get2D(), nullptr);
    EXPECT_EQ(symbols->getChildren().size(), before);
    EXPECT_EQ(root->getChildren().size(), rootBefore);
}

// Shown as it was last, a symbol sets none of its nodes: a node made since then (a new fill, an
// outline given) stands shown, so the next Show sets them all; dimension lines shown or hidden
// on their own count for the next Show.
TEST_F(Unit2D, ShowSetsTheNodesMadeSinceItLastShowedThem)
{
    bool built = false;
    auto unit = Build(AtElevation(L"0cm"), &built);
    ASSERT_TRUE(built);
    auto symbol = Symbol(*unit);
    ASSERT_NE(symbol->GetFill(), nullptr);
    ASSERT_FALSE(symbol->GetDimensions().empty());
    // How many of the outlines and the fill, and of the dimension lines, are not as given.
    const auto off = [&symbol](bool shown, bool dimensions)
    {
        int wrong = symbol->GetFill()->isVisible() != shown;
        for (const CPolyline* line : symbol->GetOutlines())
            wrong += line->isVisible() != shown;
        for (const CDim* dim : symbol->GetDimensions())
            wrong += dim->isVisible() != dimensions;
        return wrong;
    };
    irr::scene::ISceneManager* manager = m_View.m_p3DSceneManager;
    const struct
    {
        const char* made;
        std::function<void(CUnit2D&)> make;
    } cases[] = {
        {"a new fill",
         [](CUnit2D& s) { s.SetFillColor(irr::video::SColor(255, 1, 2, 3), 0, CString()); }},
        {"an outline given",
         [manager](CUnit2D& s)
         { s.AddOutline(new CPolyline(s.GetGroupNode(), manager, {0, 0, 0}, {0, 0, 0})); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.made);
        symbol->Show(false, false);
        ASSERT_EQ(off(false, false), 0);
        c.make(*symbol);
        symbol->Show(false, false);
        EXPECT_EQ(off(false, false), 0);
    }
    symbol->Show(true, true);
    symbol->SetDimensionsVisible(false);
    symbol->Show(true, true);
    EXPECT_EQ(off(true, true), 0) << "the dimension lines shown again";
}
