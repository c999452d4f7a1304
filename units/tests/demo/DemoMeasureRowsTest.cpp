// Every row of the measures grid builds what it names: for every unit of the shipped cabinet
// catalogs (the first reference of each catalog entry) and every row the grid shows for it (the
// cabinet group's Vars whose Type begins with "Input"), a value 10 cm larger typed into the row
// changes the built unit by 10 cm along the row's measure, in its plan outline and in its box in
// 3D, or raises it by 10 cm. A row that leaves the unit as it was fails.
#include "DemoUnits.h"

#include "table/TabCabinet.h"
#include "units/OrnelUnit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// A namespace of its own: the sources of this program are compiled in batches.
namespace demo_measure_rows
{
using namespace demo_units;
using irr::core::vector3df;

constexpr float kStep = 10; // cm, the drawing unit of the demo session
constexpr float kTolerance = 0.01f;

// What a row of the measures grid stands for.
enum class EMeasure
{
    kWidth,     // along the wall: the unit's (or its first arm's) width
    kSideArm,   // the second arm of an L corner, along the other wall
    kDepth,     // the front edges, away from the wall
    kHeight,    // the top
    kElevation, // the whole unit, up from the floor
    kNone,      // no measure: a row that can build nothing
};

EMeasure MeasureOf(const CXMLItem& row)
{
    const CString type = row.GetAttribute(L"Type");
    const struct
    {
        const wchar_t* type;
        EMeasure measure;
    } types[] = {{L"InputX", EMeasure::kWidth},      {L"InputX2", EMeasure::kSideArm},
                 {L"InputY", EMeasure::kDepth},      {L"InputZ", EMeasure::kHeight},
                 {L"InputE", EMeasure::kElevation}};
    for (const auto& t : types)
        if (type.CompareNoCase(t.type) == 0)
            return t.measure;
    // Older tables of the L corner name their side row so ("Side width").
    if (row.GetAttribute(L"Name").CompareNoCase(L"Width2") == 0)
        return EMeasure::kSideArm;
    return EMeasure::kNone;
}

struct SUnitRef
{
    CString catalog;
    CString reference;
};

// The first reference of a catalog entry: its "ID" or its first width's. Empty for an entry cut
// to the size typed (its reference coded from its measures): the library lists no reference
// for it, its fixed-width sibling of the same body stands for it here.
CString FirstReference(const CXMLItem& entry)
{
    for (const wchar_t* name : {L"ID", L"ID_1", L"ID_1L"})
        if (!entry.GetAttribute(name).IsEmpty())
            return entry.GetAttribute(name);
    return CString();
}

void CollectEntries(const CString& catalog, const CXMLItem& item, std::vector<SUnitRef>& units)
{
    const CXMLDataList* children = item.FindChildList(L"I");
    if (!children || children->IsEmpty())
    {
        if (!FirstReference(item).IsEmpty())
            units.push_back({catalog, FirstReference(item)});
        return;
    }
    for (POSITION pos = children->GetHeadPosition(); pos;)
        CollectEntries(catalog, *children->GetNext(pos), units);
}

// Every entry of the cabinet categories of the shipped catalogs that hold cabinets.
std::vector<SUnitRef> ShippedUnits()
{
    std::vector<SUnitRef> units;
    for (const wchar_t* catalog : {L"Aldermoor", L"Universal"})
    {
        const fs::path path = fs::path(buildfolders::DemoSources()) / "folder/Catalog" /
                              ToUtf8(catalog) / (ToUtf8(catalog) + ".xml");
        CXMLFileGenericNew document;
        EXPECT_TRUE(document.LoadFromUTF8(ReadText(path).c_str())) << path;
        const CXMLItem* category = document.FindRoot()
                                       ? FindItemByAttribute(document.FindRoot()->FindChildList(
                                                                 L"Category"),
                                                             L"K", L"CabinetCatalog")
                                       : nullptr;
        const CXMLDataList* top = category ? category->FindChildList(L"I") : nullptr;
        for (POSITION pos = top ? top->GetHeadPosition() : nullptr; pos;)
            CollectEntries(catalog, *top->GetNext(pos), units);
    }
    return units;
}

// What the checks compare of a built unit: its plan outline in the unit's frame, its box in 3D
// (every part under its group node, the group's place included) and its height above the floor.
struct SBuilt
{
    std::vector<vector3df> outline;
    std::vector<int> sides;
    irr::core::aabbox3df box;
    float elevation = 0;
};

void GrowBox(irr::scene::ISceneNode* node, const irr::core::matrix4& toWorld,
             irr::core::aabbox3df& box, bool& first)
{
    const irr::core::matrix4 m = toWorld * node->getRelativeTransformation();
    irr::core::aabbox3df own = node->getBoundingBox();
    // A carrier that is never culled has a box of no size or a boundless one: not a part.
    const float size = own.getExtent().getLength();
    if (size > 0 && size < 1e6f)
    {
        m.transformBoxEx(own);
        if (first)
            box = own, first = false;
        else
            box.addInternalBox(own);
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        GrowBox(child, m, box, first);
}

class DemoMeasureRows : public CDemoUnitTest
{
protected:
    bool Build(const CString& table, SBuilt& built)
    {
        CString reason;
        bool ok = false;
        auto unit = BuildUnit(m_View, &m_Materials, table, vector3df(0, 0, 0),
                              vector3df(0, 0, 0), &reason, &ok);
        if (!ok)
            return false;
        for (int i = 0; i < unit->m_Outline.GetSize(); ++i)
            built.outline.push_back(unit->m_Outline[i]);
        built.sides = unit->m_SideTypes;
        irr::scene::ISceneNode* group = unit->GetGroupNode();
        built.elevation = group->getPosition().Y;
        bool first = true;
        for (irr::scene::ISceneNode* child : group->getChildren())
            GrowBox(child, group->getRelativeTransformation(), built.box, first);
        unit->DeleteParts();
        return !first;
    }
};

float Extent(const std::vector<vector3df>& points, float vector3df::*axis)
{
    float low = points.front().*axis, high = low;
    for (const vector3df& p : points)
        low = std::min(low, p.*axis), high = std::max(high, p.*axis);
    return high - low;
}

// How far the edge's line moved between the two outlines (it must stay parallel).
float EdgeShift(const SBuilt& before, const SBuilt& after, size_t edge)
{
    const size_t n = before.outline.size(), next = (edge + 1) % n;
    vector3df along = before.outline[next] - before.outline[edge];
    along.normalize();
    const vector3df normal(along.Z, 0, -along.X);
    return std::fabs((after.outline[edge] - before.outline[edge]).dotProduct(normal));
}

int FrontEdges(const SBuilt& built)
{
    return static_cast<int>(std::count(built.sides.begin(), built.sides.end(), CUnit::kSideFront));
}

// The row's change worked out for its measure: outline and box in the unit's frame (width
// along z, depth along x, height along y).
void ExpectChange(EMeasure measure, const SBuilt& before, const SBuilt& after)
{
    ASSERT_EQ(after.outline.size(), before.outline.size());
    const auto grew = [&](float vector3df::*axis, float by)
    {
        EXPECT_NEAR(Extent(after.outline, axis) - Extent(before.outline, axis), by, kTolerance)
            << "outline";
        EXPECT_NEAR((after.box.MaxEdge - after.box.MinEdge).*axis -
                        (before.box.MaxEdge - before.box.MinEdge).*axis,
                    by, kTolerance)
            << "box in 3D";
    };
    switch (measure)
    {
    case EMeasure::kWidth:
        grew(&vector3df::Z, kStep);
        break;
    case EMeasure::kSideArm:
        grew(&vector3df::X, kStep);
        break;
    case EMeasure::kDepth:
        for (size_t edge = 0; edge < before.sides.size(); ++edge)
            if (before.sides[edge] == CUnit::kSideFront)
                EXPECT_NEAR(EdgeShift(before, after, edge), kStep, kTolerance)
                    << "front edge " << edge;
        // A straight unit gets deeper; an L corner's box is its arms' lengths.
        EXPECT_NEAR((after.box.MaxEdge - after.box.MinEdge).X -
                        (before.box.MaxEdge - before.box.MinEdge).X,
                    FrontEdges(before) == 1 ? kStep : 0, kTolerance)
            << "box in 3D";
        break;
    case EMeasure::kHeight:
        EXPECT_NEAR(after.box.MaxEdge.Y - before.box.MaxEdge.Y, kStep, kTolerance) << "box in 3D";
        EXPECT_NEAR(after.elevation, before.elevation, kTolerance);
        break;
    case EMeasure::kElevation:
        EXPECT_NEAR(after.elevation - before.elevation, kStep, kTolerance);
        EXPECT_NEAR(after.box.MaxEdge.Y - before.box.MaxEdge.Y, kStep, kTolerance) << "box in 3D";
        break;
    case EMeasure::kNone:
        ADD_FAILURE() << "a row of no measure";
        break;
    }
}

CString Grown(const CString& value)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%g", COrnelUnit(value).GetDrawingValue() + kStep);
    return text;
}

TEST_F(DemoMeasureRows, EveryRowOfEveryShippedUnitChangesTheUnitAlongItsMeasure)
{
    const std::vector<SUnitRef> units = ShippedUnits();
    ASSERT_GE(units.size(), 20u);
    for (const SUnitRef& unit : units)
    {
        SCOPED_TRACE(ToUtf8(unit.reference.Str()));
        CString table;
        ASSERT_TRUE(GetXMLTabCabinet(unit.catalog, unit.catalog, unit.reference, table));
        SBuilt before;
        if (!Build(table, before))
        {
            ADD_FAILURE() << "builds nothing: no row can change it";
            continue;
        }
        CXML3DTabCabinet document;
        document.LoadFromString(table);
        CXMLItem* group = GetTabVar(CXML3DTabCabinet::CTab(document.GetFirstTab()),
                                    CString(L"kCabinet"), false);
        ASSERT_NE(group, nullptr);
        const CXMLDataList* vars = group->FindChildList(L"Var");
        int rows = 0;
        for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* row = vars->GetNext(pos);
            const CString type = row->GetAttribute(L"Type");
            if (type.GetLength() < 5 || type.Left(5).CompareNoCase(L"Input") != 0)
                continue;
            ++rows;
            SCOPED_TRACE(ToUtf8(row->GetDisplayName().Str()) + " (" + ToUtf8(type.Str()) + ")");
            const CString value = row->GetAttribute(L"Value");
            row->SetAttribute(L"Value", Grown(value).Str().c_str());
            SBuilt after;
            if (Build(document.GetXML(), after))
                ExpectChange(MeasureOf(*row), before, after);
            row->SetAttribute(L"Value", value.Str().c_str());
        }
        EXPECT_GE(rows, 3) << "width, depth and height at least";
    }
}
} // namespace demo_measure_rows

namespace demo_measure_rows
{
// A project saved before the L corner's side row became "X2" holds the row "Width2" (a number)
// and fixed arms: it still reads and builds as it was saved, 90 by 90 and 56 deep.
TEST_F(DemoMeasureRows, AnOlderLCornerHoldingWidth2BuildsAsItWasSaved)
{
    CString table;
    ASSERT_TRUE(GetXMLTabCabinet(CString(L"Aldermoor"), CString(L"Aldermoor"),
                                 CString(L"BUCL9090"), table));
    const std::wstring older = L"<Var Name=\"Width2\" Type=\"InputQ\" Value=\"90\" />"
                               L"<Var Name=\"X1\" Type=\"Var\" Value=\"90cm\" />"
                               L"<Var Name=\"X2\" Type=\"Var\" Value=\"90cm\" />"
                               L"<Var Name=\"Y1\" Type=\"Var\" Value=\"56cm\" />"
                               L"<Var Name=\"Y2\" Type=\"Var\" Value=\"56cm\" />";
    std::wstring text = table.Str();
    const std::wstring now = L"<Var Name=\"X2\" Type=\"InputX2\" Value=\"90cm\" />";
    for (size_t at = text.find(now); at != std::wstring::npos; at = text.find(now, at))
        text.replace(at, now.size(), older), at += older.size();
    ASSERT_NE(text.find(L"Width2"), std::wstring::npos);
    SBuilt built;
    ASSERT_TRUE(Build(CString(text.c_str()), built));
    const std::vector<vector3df> saved = {{0, 0, 0},  {0, 0, 90},  {90, 0, 90},
                                          {90, 0, 34}, {56, 0, 34}, {56, 0, 0}};
    ASSERT_EQ(built.outline.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_TRUE(built.outline[i].equals(saved[i], kTolerance)) << "point " << i;
}
} // namespace demo_measure_rows
