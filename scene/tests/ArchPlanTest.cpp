// The room in the plan: wall outlines with their dimension chains, door and window symbols,
// pillar outlines.
#include "ArchTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Wall2D.h"
#include "nodes/DummyNode.h"
#include "plan/Circle.h"
#include "plan/Dim.h"
#include "plan/Polygon.h"
#include "tiles/Tile.h"

using irr::core::vector3df;

namespace
{
// Base for the plan tests, which make walls and symbols directly under the scene root, without a
// project. Nodes entered in m_Made are released after each test.
class ArchPlanTest : public CNullDeviceTest
{
protected:
    void TearDown() override
    {
        for (CWall2D* wall : m_Made)
        {
            // Two references have to go: remove gives up the one held by the parent, drop the one
            // from new. This comes before the base class's TearDown, while the scene still exists.
            wall->remove();
            wall->drop();
        }
        CNullDeviceTest::TearDown();
    }

    // A wall from x 0 to the given length, 20 thick and 250 high. It is entered in m_Made, so a
    // test must not drop it itself.
    CWall2D* MakeWall2D(float length = 400)
    {
        CPointArray outline;
        WallFootprint(0, 0, length, 20, outline);
        CWall2D* wall = new CWall2D(outline, 250, m_pScene->getRootSceneNode(), m_pScene, nullptr,
                                    nullptr, 0, 20, true);
        m_Made.push_back(wall);
        return wall;
    }

    // A symbol on the wall's first face from a to b along x.
    CArchDoorWindow2D* MakeSymbol(float a, float b, bool window, CWall2D* parent = nullptr)
    {
        // The footprint starts at z -0.1 and is 20.2 deep, so it sticks out 0.1 on both sides of a
        // wall that is 20 thick. The symbol is not entered in m_Made; tests that place one under
        // the root do that themselves.
        CPointArray outline;
        WallFootprint(a, -0.1f, b - a, 20.2f, outline);
        return new CArchDoorWindow2D(outline, 200,
                                     parent ? static_cast<irr::scene::ISceneNode*>(parent)
                                            : m_pScene->getRootSceneNode(),
                                     m_pScene, nullptr, nullptr, b - a, 20.2, window);
    }

    // Reduces each piece of the chain to its start and end x, in list order, so that a comparison
    // also checks the order of the pieces.
    static std::vector<std::pair<float, float>> Chain(const CWall2D& wall)
    {
        std::vector<std::pair<float, float>> pieces;
        for (POSITION pos = wall.m_DimChain.GetHeadPosition(); pos;)
        {
            const CDim* dim = static_cast<const CDim*>(wall.m_DimChain.GetNext(pos));
            pieces.emplace_back(dim->GetStart().X, dim->GetEnd().X);
        }
        return pieces;
    }

    // Nodes that TearDown removes and drops. Door and window symbols fit in as well, since they
    // derive from CWall2D.
    std::vector<CWall2D*> m_Made;
};

TEST_F(ArchPlanTest, DimensionChainMeasuresBetweenOpeningsInOrder)
{
    struct Symbol
    {
        float a, b;
        bool window;
    };
    struct Case
    {
        const char* name;
        std::vector<Symbol> symbols;
        std::vector<std::pair<float, float>> chain;
    };
    // Each piece runs from the end of one opening to the start of the next, whatever the order of
    // adding: doors at 300, 20 and 150 give 0-20, 60-150, 200-300 and 350-400. A wall without
    // openings has no chain at all. Two openings at 100 to 150 give a middle piece that runs
    // backwards, from 150 to 100, and it stays in the chain.
    const std::vector<Case> cases = {
        {"no openings", {}, {}},
        {"one door", {{100, 190, false}}, {{0, 100}, {190, 400}}},
        {"far, near, middle",
         {{300, 350, false}, {20, 60, false}, {150, 200, false}},
         {{0, 20}, {60, 150}, {200, 300}, {350, 400}}},
        {"a window and a door at the same place: the door first",
         {{100, 150, true}, {100, 150, false}},
         {{0, 100}, {150, 100}, {150, 400}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh wall for each case; the earlier ones stay in the scene until TearDown.
        CWall2D* wall = MakeWall2D();
        for (const Symbol& s : c.symbols)
        {
            CArchDoorWindow2D* symbol = MakeSymbol(s.a, s.b, s.window, wall);
            if (s.window)
                wall->AddWindowSymbol(symbol);
            else
                wall->AddDoorSymbol(symbol);
        }
        EXPECT_EQ(Chain(*wall), c.chain);
        ASSERT_NE(wall->GetOverallDim(), nullptr);
        // The overall dimension spans the whole wall, however many openings divide the chain.
        EXPECT_EQ(wall->GetOverallDim()->GetEnd().X, 400);
        for (POSITION pos = wall->m_DimChain.GetHeadPosition(); pos;)
        {
            const CDim* dim = static_cast<const CDim*>(wall->m_DimChain.GetNext(pos));
            EXPECT_DOUBLE_EQ(dim->GetOffset(), 20);
            EXPECT_DOUBLE_EQ(dim->GetExtensionStart(), 20);
        }
    }
}

TEST_F(ArchPlanTest, HighlightIsMadeOnceAndRemovedOnce)
{
    CWall2D* wall = MakeWall2D();
    // Switching off a highlight that was never made has to be harmless and must not create one.
    wall->SetHighlight(false);
    EXPECT_EQ(wall->GetHighlight(), nullptr);
    wall->SetHighlight(true);
    CPolygon* first = wall->GetHighlight();
    wall->SetHighlight(true);
    // Switching on twice keeps the first polygon; the child count below confirms that no second
    // one was added.
    EXPECT_EQ(wall->GetHighlight(), first);
    EXPECT_EQ(wall->getChildren().getSize(), 2u); // overall dimension and highlight
    wall->SetHighlight(false);
    EXPECT_EQ(wall->GetHighlight(), nullptr);
    EXPECT_FALSE(wall->IsHighlighted());
}

TEST_F(ArchPlanTest, HidingAWallHidesItsSymbolsAndDimensions)
{
    CWall2D* wall = MakeWall2D();
    wall->BuildFill(irr::video::SColor(0x00B4B4B4));
    CArchDoorWindow2D* door = MakeSymbol(100, 190, false, wall);
    door->BuildFill(irr::video::SColor(0x00FFFFE6));
    wall->AddDoorSymbol(door);
    wall->ShowAll(false);
    // Nothing else is in the scene, so a count of 0 shows that the fills, the door symbol and the
    // dimensions are hidden along with the wall.
    EXPECT_EQ(DrawFrame(), 0u);
    wall->ShowAll(true);
    // Guards the check above: the same scene does draw something once it is shown again.
    EXPECT_GT(DrawFrame(), 0u);
    wall->ShowDims(false);
    EXPECT_FALSE(wall->GetOverallDim()->isVisible());
    // The chain has a head here because the door was added to the wall.
    EXPECT_FALSE(static_cast<CDim*>(wall->m_DimChain.GetHead())->isVisible());
    EXPECT_TRUE(wall->isVisible());
}

TEST_F(ArchPlanTest, DoorSwingTurnsThroughTheFourSidesAndBack)
{
    CArchDoorWindow2D* door = MakeSymbol(100, 190, false);
    m_Made.push_back(door);
    // Gives the arc's points in world coordinates. Positions are updated on each call, since
    // changing the side can move or turn the arc's node.
    auto arcPoints = [&]
    {
        UpdatePositions();
        std::vector<vector3df> points;
        CCircle* arc = door->GetSwingArc();
        for (int i = 0; i < arc->GetPointCount(); ++i)
        {
            vector3df p = arc->GetPoint(i);
            arc->getAbsoluteTransformation().transformVect(p);
            points.push_back(p);
        }
        return points;
    };
    const auto start = arcPoints();
    ASSERT_FALSE(start.empty());
    // Side 2 turns about corner 0 with the leaf closed along the face.
    EXPECT_TRUE(Near(start.front(), vector3df(190, 0, -0.1f)));
    EXPECT_TRUE(Near(start.back(), vector3df(100, 0, -0.1f)));
    // Each of the other three sides has to differ from the starting one; the side's number is
    // printed on failure.
    for (EDoorSide side : {EDoorSide::kEndBase, EDoorSide::kEndFar, EDoorSide::kStartFar})
    {
        door->SetOpeningSide(side);
        EXPECT_NE(arcPoints(), start) << DoorSideNumber(side);
    }
    // Returning to the first side has to restore the arc. Near is used because turning there and
    // back may leave rounding differences.
    door->SetOpeningSide(EDoorSide::kStartBase);
    const auto back = arcPoints();
    ASSERT_EQ(back.size(), start.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_TRUE(Near(back[i], start[i])) << i;
}

TEST_F(ArchPlanTest, FillsOfDoorsReachPastTheWallAndOfWindowsStayInside)
{
    struct Case
    {
        const char* name;
        bool window;
        bool arc;
        float minZ, maxZ, minX, maxX;
    };
    // The symbol's own footprint is z -0.1 to 20.1 and x 100 to 190. The door's fill grows by 0.7
    // in z and 0.14 in x, to z -0.8 to 20.8, and so covers the wall's lines at z 0 and 20. The
    // window's fill shrinks by 0.3 on each side, to z 0.2 to 19.8.
    const std::vector<Case> cases = {
        {"door", false, true, -0.1f - 0.7f, 20.1f + 0.7f, 100 - 0.14f, 190 + 0.14f},
        {"window", true, false, -0.1f + 0.3f, 20.1f - 0.3f, 100 + 0.3f, 190 - 0.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CArchDoorWindow2D* symbol = MakeSymbol(100, 190, c.window);
        m_Made.push_back(symbol);
        EXPECT_EQ(symbol->GetSwingArc() != nullptr, c.arc);
        // A window has no side to open to, while a new door starts with the default side.
        EXPECT_EQ(symbol->GetOpeningSide(),
                  c.window ? EDoorSide::kNone : CArchDoorWindow2D::kNewSymbolSide);
        symbol->BuildFill(irr::video::SColor(0x00FFFFE6));
        ASSERT_NE(symbol->GetFill(), nullptr);
        const auto& box = symbol->GetFill()->GetFillTile()->GetMeshBuffer().BoundingBox;
        EXPECT_NEAR(box.MinEdge.Z, c.minZ, 1e-3);
        EXPECT_NEAR(box.MaxEdge.Z, c.maxZ, 1e-3);
        EXPECT_NEAR(box.MinEdge.X, c.minX, 1e-3);
        EXPECT_NEAR(box.MaxEdge.X, c.maxX, 1e-3);
        // A symbol recognises itself as one of its nodes, and a null node is answered with false.
        EXPECT_TRUE(symbol->IsSymbolNode(symbol));
        EXPECT_FALSE(symbol->IsSymbolNode(nullptr));
    }
}

TEST_F(ArchPlanTest, PillarOutlineFollowsThePillar)
{
    CPointArray footprint;
    MakePillarFootprint(30, 20, footprint);
    auto* group = new CDummyNode(m_pScene->getRootSceneNode(), m_pScene);
    auto* pillar = new CArchPillar(footprint, 250, m_pScene, nullptr, group, 30, 20);
    pillar->BuildTiles();
    auto* group2D = new CDummyNode(m_pScene->getRootSceneNode(), m_pScene);
    auto* outline = new CArchPillar2D(footprint, 250, group2D, m_pScene, nullptr, nullptr, 30, 20);
    // Pillar and outline are linked by hand in both directions. This has to come before the pillar
    // is moved, as the outline follows through this link.
    pillar->m_pPillar2D = outline;
    outline->m_pPillar = pillar;

    pillar->SetPosition(vector3df(100, 40, 50));
    pillar->SetRotation(vector3df(0, 90, 0));
    // The plan is flat, so the height of 40 is dropped and y stays 0, while the turn is taken over
    // unchanged. The group node moves, not the outline's points.
    EXPECT_EQ(group2D->getPosition(), vector3df(100, 0, 50));
    EXPECT_EQ(group2D->getRotation(), vector3df(0, 90, 0));
    EXPECT_EQ(outline->GetGroupNode(), group2D);
    UpdatePositions();
    // Corner (0, 0, 30) of the footprint turned by 90 degrees about y lies at (30, 0, 0) from
    // the position.
    vector3df corner = outline->GetPoint(1);
    outline->getAbsoluteTransformation().transformVect(corner);
    EXPECT_TRUE(Near(corner, vector3df(130, 0, 50)));
    // The point lies 30 beyond the position in z (80 - 50). The turned pillar covers x 100 to 130
    // and z 30 to 50; without the turn it would reach z 80 and touch the point.
    EXPECT_NEAR(pillar->GetDistance(vector3df(100, 40, 80)), 30, 1e-3);

    // Every face shows and hides with the pillar.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(pillar->GetTile(i)->isVisible()) << i;
    pillar->SetVisible(false);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(pillar->GetTile(i)->isVisible()) << i;

    // The written footprint stays in the pillar's own frame; the placement is apart.
    CXMLItem holder;
    pillar->WriteXML(holder.GetChildList(L"Pillar"));
    const CXMLItem* item = holder.FindChildList(L"Pillar")->GetFirstItem();
    CPointArray written;
    ReadPointChildren(item, written);
    ASSERT_EQ(written.GetSize(), 4);
    // The width of 30 runs along z and the depth of 20 along x, with no trace of the position or
    // the turn.
    EXPECT_EQ(written[1], vector3df(0, 0, 30));
    EXPECT_EQ(written[2], vector3df(20, 0, 30));
    EXPECT_EQ(item->GetAttribute(L"Position"), CString(L"100,40,50"));
    EXPECT_EQ(item->GetAttribute(L"Rotation"), CString(L"0,90,0"));
    EXPECT_EQ(item->GetAttribute(L"Width"), CString(L"30cm"));

    // The outline is used after this line, so deleting the pillar must leave it alive.
    delete pillar;
    outline->remove();
    outline->drop();
    // Both group nodes have to be gone too: one with the pillar, the other with its outline.
    EXPECT_EQ(m_pScene->getRootSceneNode()->getChildren().getSize(), 0u);
}
} // namespace
