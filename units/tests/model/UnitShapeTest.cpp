/*
 * Checks how a shape name becomes a code, and how that code becomes geometry: an outline at y = 0,
 * the type of its edges, the edge map, two joints, a box and the carcass boards. The geometry
 * tests take a unit with its size set and its boards switched off, fill in further fields, call
 * BuildShape and then read the results back from the unit. Sizes and switches therefore have to be
 * set before BuildShape. Expected values are in the unit's own space, where width runs along z,
 * depth along x and height along y.
 */
#include "UnitTestSupport.h"

#include "settings/Settings.h"

#include <algorithm>

namespace
{
using irr::core::vector3df;

TEST(UnitShapeNames, EveryNameInAnyCaseGivesItsCodeAndOthersGive99)
{
    // The position in this table is the expected code, so the order matters: kRCH90 at index 4
    // must give 4, kTSC_L at the end 67. The null holds place 2 so that the names after it keep
    // their codes.
    const wchar_t* names[] = {
        L"kNOR",        L"kNDF",        nullptr,        L"kFree",       L"kRCH90",      L"kRCH",
        L"kRES90",      L"kRES",        L"kXNO",        L"kXDF",        L"kZNO",        L"kTRE",
        L"kTNO",        L"kTCU",        L"kTTR",        L"kTDN",        L"kTDR",        L"kTDC",
        L"kRCU",        L"kTTC",        L"kRCH90AB",    L"kRCHAB",      L"kRES90AB",    L"kRESAB",
        L"kRCUAB",      L"kRCH90DFL_R", L"kRES90DFL_R", L"kRTDF",       L"kRCH90DFR_R", L"kRES90DFR_R",
        L"kRFR",        L"kRFRDF",      L"kRFR_L",      L"kRFRDF_L",    L"kTNO_L",      L"kTCU_L",
        L"kTRE_L",      L"kTTR_L",      L"kTTC_L",      L"kTDN_L",      L"kTDR_L",      L"kTDC_L",
        L"kRTDF_L",     L"kRCH_L",      L"kRCH90_L",    L"kRCH90AB_L",  L"kRCHAB_L",    L"kRES90_L",
        L"kRES90DFL_L", L"kRES90DFR_L", L"kRCH90DFR_L", L"kRCH90DFL_L", L"kRES_L",      L"kRESAB_L",
        L"kRES90AB_L",  L"kRCU_L",      L"kRCUAB_L",    L"kXDF_R",      L"kXDF_L",      L"kXTF",
        L"kX2B_R",      L"kX2B_L",      L"kXBN",        L"kRNB",        L"kTNOD",       L"kTNOD_L",
        L"kTSC",        L"kTSC_L"};
    int counted = 0;
    for (int code = 0; code < static_cast<int>(std::size(names)); ++code)
    {
        if (!names[code])
            continue;
        ++counted;
        CString lower(names[code]), upper(names[code]);
        lower.MakeLower();
        upper.MakeUpper();
        for (const CString& name : {CString(names[code]), lower, upper})
            EXPECT_EQ(CUnit::KindFromShape(name), code) << ToUtf8(name.Str());
    }
    // 68 places less the null one. This catches a name dropped from or added to the table, which
    // the loop alone would accept if it came at the end.
    EXPECT_EQ(counted, 67);
    // No name, an empty name and unknown names: 99 (the code 2 names nothing).
    for (const wchar_t* other : {L"", L"kNOR ", L"NOR", L"kShapeNone", L"2", L"kTSC_LL"})
        EXPECT_EQ(CUnit::KindFromShape(CString(other)), kShapeNone) << ToUtf8(other);
}

class UnitShape : public CUnitTest
{
protected:
    // W goes to m_dX, D to m_dY and H to m_dZ, although in the built shape they run along z, x and
    // y. The position (100, 0, 200) is deliberately not the origin: outlines and joints that still
    // start at 0 show that they are local. With the four board switches off, a test sees the shape
    // alone unless it turns them on.
    std::unique_ptr<CUnit> Unit(double W, double D, double H)
    {
        auto unit = std::make_unique<CUnit>(1, vector3df(100, 0, 200), vector3df(0, 0, 0),
                                            m_View.m_p3DSceneManager, m_View.m_p3DDriver, &m_View);
        unit->m_dX = W, unit->m_dY = D, unit->m_dZ = H;
        unit->m_bLateral = unit->m_bBack = unit->m_bTop = unit->m_bBottom = false;
        return unit;
    }
};

struct ShapeRow
{
    const char* name;
    int kind;
    // X is the width, Y the depth and Z the height, as passed to Unit(). The others go to the
    // fields of the same name; a 0 in X1 to Y2 can stand for "use the default", as the kRCH90 row
    // shows.
    double X, Y, Z, X1, X2, Y1, Y2, C1, C2;
    std::vector<vector3df> outline;
    // One type per outline edge, edge i running from point i to the next. In kNOR's {2, 1, 0, 1},
    // 0 is the front at x = 58, 2 the back at x = 0, and the 1s are the ends at z = 60 and z = 0.
    std::vector<int> sides;
    // The second number of a pair indexes the side types. It mostly runs backwards, so four edges
    // give {0,3} to {3,0}.
    std::vector<std::pair<int, int>> edgeMap;
    // Directions are compared with their length: the corner rows expect (0, 0, -60) or (0, 0,
    // -90), as long as the width, while the others expect unit vectors.
    vector3df left, right, leftDirection, rightDirection;
    vector3df boxMin, boxMax;
};

TEST_F(UnitShape, KindGroupsGiveOutlineSidesEdgeMapJointsAndBox)
{
    // One unit is 1 cm at this scale, so the "1cm" default puts kRCH90's points at z = 60 - 1 = 59
    // and x = 1.
    m_settings.MeterToUnit(100);
    const std::vector<ShapeRow> rows = {
        // W 60, D 58, H 72: the box is reset before it grows (not (-1,-1,-1)).
        {"kNOR", 0, 60, 58, 72, 0, 0, 0, 0, 0, 0,
         {{0, 0, 0}, {0, 0, 60}, {58, 0, 60}, {58, 0, 0}}, {2, 1, 0, 1},
         {{0, 3}, {1, 2}, {2, 1}, {3, 0}},
         {0, 0, 0}, {0, 0, 60}, {0, 0, -1}, {0, 0, 1}, {0, 0, 0}, {58, 72, 60}},
        // X1 = X2 = X = 60; Y1 = Y2 = "1cm" since Y is 0.
        {"kRCH90 with defaults", 4, 60, 0, 72, 0, 0, 0, 0, 0, 0,
         {{0, 0, 0}, {0, 0, 60}, {60, 0, 60}, {60, 0, 59}, {1, 0, 0}}, {2, 2, 1, 0, 1},
         {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}},
         {0, 0, 0}, {60, 0, 60}, {0, 0, -60}, {60, 0, 0}, {0, 0, 0}, {60, 72, 60}},
        // BUCL9090: X1 = X2 = 90, Y1 = Y2 = 56: P4 = (56, 0, 90 - 56 = 34).
        {"kRES90", 6, 90, 56, 72, 90, 90, 56, 56, 0, 0,
         {{0, 0, 0}, {0, 0, 90}, {90, 0, 90}, {90, 0, 34}, {56, 0, 34}, {56, 0, 0}},
         {2, 2, 1, 0, 0, 1},
         {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}},
         {0, 0, 0}, {90, 0, 90}, {0, 0, -90}, {90, 0, 0}, {0, 0, 0}, {90, 72, 90}},
        {"kTTR", 14, 40, 30, 72, 0, 0, 0, 0, 0, 0,
         {{0, 0, 0}, {0, 0, 40}, {30, 0, 0}}, {2, 0, 1},
         {{0, 0}, {1, 1}, {2, 2}},
         {0, 0, 0}, {0, 0, 40}, {0, 0, -1}, {0, 0, 1}, {0, 0, 0}, {30, 72, 40}},
        // W 60, D 58, C1 10, C2 8: the outline reaches back to z = -C1.
        {"kTDN_L", 39, 60, 58, 72, 0, 0, 0, 0, 10, 8,
         {{58, 0, 50}, {58, 0, 0}, {50, 0, -10}, {8, 0, -10}, {0, 0, 0}, {0, 0, 50}},
         {0, 0, 0, 0, 0, 1},
         {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}},
         {0, 0, -10}, {0, 0, 50}, {0, 0, -1}, {0, 0, 1}, {0, -0, -10}, {58, 72, 50}},
        // No outline: local joints (0,0,0)-(0,0,W), box (0,0,0)-(D,H,W).
        {"kTCU", 13, 60, 58, 72, 0, 0, 0, 0, 0, 0, {}, {}, {},
         {0, 0, 0}, {0, 0, 60}, {0, 0, -1}, {0, 0, 1}, {0, 0, 0}, {58, 72, 60}},
    };
    for (const ShapeRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto unit = Unit(row.X, row.Y, row.Z);
        unit->m_dX1 = row.X1, unit->m_dX2 = row.X2, unit->m_dY1 = row.Y1, unit->m_dY2 = row.Y2;
        unit->m_dC1 = row.C1, unit->m_dC2 = row.C2;
        unit->BuildShape(row.kind);
        CPointArray outline;
        std::vector<int> fronts;
        unit->GetOutline(outline, &fronts);
        // Must stop the test on a mismatch, because the loop below indexes the expected outline by
        // the built one's size.
        ASSERT_EQ(outline.GetSize(), static_cast<int>(row.outline.size()));
        for (int i = 0; i < outline.GetSize(); ++i)
            EXPECT_TRUE(outline[i].equals(row.outline[size_t(i)], 0.001f)) << "point " << i;
        EXPECT_EQ(unit->m_SideTypes, row.sides);
        ASSERT_EQ(unit->m_EdgeMap.size(), row.edgeMap.size());
        for (size_t i = 0; i < row.edgeMap.size(); ++i)
        {
            EXPECT_EQ(unit->m_EdgeMap[i].first, row.edgeMap[i].first);
            EXPECT_EQ(unit->m_EdgeMap[i].second, row.edgeMap[i].second);
        }
        vector3df direction, point;
        unit->GetLeftJoint(direction, point);
        EXPECT_TRUE(point.equals(row.left)) << "left joint";
        EXPECT_TRUE(direction.equals(row.leftDirection)) << "left direction";
        unit->GetRightJoint(direction, point);
        EXPECT_TRUE(point.equals(row.right)) << "right joint";
        EXPECT_TRUE(direction.equals(row.rightDirection)) << "right direction";
        EXPECT_TRUE(unit->m_BoxMin.equals(row.boxMin)) << "box min";
        EXPECT_TRUE(unit->m_BoxMax.equals(row.boxMax)) << "box max";
        // Front edges in edge-map order (the last edge first).
        std::vector<int> expectedFronts;
        // The index is lowered before the body uses it, so it runs from the last edge to 0 without
        // wrapping, and an empty list gives no fronts. For kRES90's {2, 2, 1, 0, 0, 1} the result
        // is {4, 3}.
        for (auto it = row.sides.size(); it-- > 0;)
            if (row.sides[it] == 0)
                expectedFronts.push_back(static_cast<int>(it));
        if (row.kind == 14) // kTTR's map visits the edges in order
            std::reverse(expectedFronts.begin(), expectedFronts.end());
        EXPECT_EQ(fronts, expectedFronts);
    }
}

TEST_F(UnitShape, GetOutlineRefusesAnEdgeMapThatPointsOutsideTheSides)
{
    auto unit = Unit(60, 58, 72);
    unit->BuildShape(0);
    // The outline has four sides, 0 to 3, so index 7 can only be reached by a lookup of the side
    // type, which is made when fronts are asked for.
    unit->m_EdgeMap.push_back({7, 7});
    CPointArray outline;
    std::vector<int> fronts;
    EXPECT_ANY_THROW(unit->GetOutline(outline, &fronts));
    unit->GetOutline(outline, nullptr); // without a front list there is nothing to index
    EXPECT_EQ(outline.GetSize(), 4);
}

TEST_F(UnitShape, CarcassBoardsOfTheWorkedExample)
{
    // kNOR W 60, D 58, H 72, sides/top/bottom 1.6, back 0.5 thick set 1 in.
    auto unit = Unit(60, 58, 72);
    unit->m_bLateral = unit->m_bBack = unit->m_bTop = unit->m_bBottom = true;
    unit->m_dLateralThick = unit->m_dTopThick = unit->m_dBottomThick = 1.6;
    unit->m_dBackThick = 0.5, unit->m_dBackOffset = 1;
    unit->BuildShape(0);
    ASSERT_NE(unit->GetGroupNode(), nullptr); // the first board became the group node
    // The list hands out its general object type, so the pointer goes through CTile before it can
    // be compared as a scene node.
    EXPECT_EQ(unit->GetGroupNode(),
              static_cast<irr::scene::ISceneNode*>(static_cast<CTile*>(unit->m_OuterTiles.GetHead())));

    // Under a group node of its own (as a unit built from its table) each board is a carrier
    // tile under that node.
    unit->DeleteParts();
    // Set before the build, so that no board is promoted to group node this time.
    unit->m_pGroupNode = m_View.m_p3DSceneManager->addEmptySceneNode();
    unit->BuildShape(0);
    std::vector<CBox> boards = Boards(*unit, unit->m_OuterTiles);
    // The boards follow in building order: sides, back, top, bottom. The sides keep the full depth
    // and height; the other three fit between them, from z = 1.6 to 60 - 1.6 = 58.4. The back also
    // stays between bottom and top, from y = 1.6 to 72 - 1.6 = 70.4.
    ASSERT_EQ(boards.size(), 5u);
    ExpectBox(boards[0], {0, 0, 58.4f, 58, 72, 60}, "side on edge 1: z 60 - 1.6 to 60");
    ExpectBox(boards[1], {0, 0, 0, 58, 72, 1.6f}, "side on edge 3: z 0 to 1.6");
    ExpectBox(boards[2], {1, 1.6f, 1.6f, 1.5f, 70.4f, 58.4f}, "back: x 1 to 1 + 0.5");
    ExpectBox(boards[3], {0, 70.4f, 1.6f, 58, 72, 58.4f}, "top: y 72 - 1.6 to 72");
    ExpectBox(boards[4], {0, 0, 1.6f, 58, 1.6f, 58.4f}, "bottom: y 0 to 1.6");
}

TEST_F(UnitShape, BoardSwitchesOffBuildNothingAndInsetsStay)
{
    auto unit = Unit(60, 58, 72);
    // A thickness without its switch must not produce a board. With no first board to take the
    // role, the group node stays null too.
    unit->m_dLateralThick = 1.6;
    unit->BuildShape(0);
    EXPECT_TRUE(unit->m_InnerTiles.IsEmpty());
    EXPECT_TRUE(unit->m_OuterTiles.IsEmpty());
    EXPECT_EQ(unit->GetGroupNode(), nullptr);
}
} // namespace
