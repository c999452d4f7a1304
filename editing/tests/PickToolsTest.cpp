// The picking tools in the plan of a small room: two walls, a door, a window and a pillar loaded
// by the room's own code, and boxes standing for units.
#include "RoomFixture.h"

#include "tools/PickTools.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Floor.h"
#include "arch/Wall2D.h"
#include "model/Unit.h"
#include "ui/Cursor.h"

using namespace edittest;
using irr::core::vector3df;

namespace
{
// A unit standing for the plan's units: it owns one box of the plan.
class CBoxUnit : public CUnit
{
public:
    // The unit keeps only a pointer to the box and never removes it; the test that made the box
    // does that. The base unit gets the plan's scene manager and driver, so it lives in the same
    // scene as the box.
    CBoxUnit(CViewManager* view, irr::scene::ISceneNode* box)
        : CUnit(1, vector3df(0, 0, 0), vector3df(0, 0, 0), view->m_p2DSceneManager,
                view->m_p2DDriver, view),
          m_pBox(box)
    {
    }
    bool OwnsNode(irr::scene::ISceneNode* node) const override { return node == m_pBox; }
    // Only records the last value a tool set, so a test can read it back; the base class is not
    // called.
    void SetSelected(const bool& selected) override { m_bSelectedNow = selected; }
    bool m_bSelectedNow = false;

private:
    irr::scene::ISceneNode* m_pBox;
};

using PickToolsTest = CRoomViewTest;

TEST_F(PickToolsTest, TheObjectPickerTakesOpeningsAndPillarsOnly)
{
    const struct
    {
        const char* name;
        vector3df at;
        bool wallHit;
        // Gets the node the tool ended with, null included, so the openings and the pillar test
        // for null before asking the room whose node it is.
        std::function<bool(irr::scene::ISceneNode*)> picked;
    } cases[] = {
        {"the door's symbol gives the door", {-10, 0, 140}, true,
         [&](irr::scene::ISceneNode* n) { return n && m_pWallA->FindOpening(n) == Door(); }},
        {"the window's symbol gives the window", {240, 0, 410}, true,
         [&](irr::scene::ISceneNode* n) { return n && m_pWallB->FindOpening(n) == Window(); }},
        {"a wall gives only the wall-hit flag", {-10, 0, 300}, true,
         [](irr::scene::ISceneNode* n) { return n == nullptr; }},
        {"the pillar's outline gives the pillar", {315, 0, 120}, false,
         [&](irr::scene::ISceneNode* n) { return n && m_pPillar->IsOwnNode(n); }},
        {"the floor gives nothing", {200, 0, 250}, false,
         [](irr::scene::ISceneNode* n) { return n == nullptr; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CJigSelectNode tool;
        tool.m_pViewManager = &m_ViewManager;
        tool.m_Candidates.AddTail(&m_Room.m_Walls);
        const CPoint client = ClientAt(c.at);
        // Posted before Run, since Run returns only once the tool has ended; the click arrives
        // while the tool waits for input.
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        // A click that finds nothing is accepted too, as in the floor case, so only the picked
        // node tells a hit from a miss.
        EXPECT_EQ(tool.Run(), EToolResult::kAccepted);
        EXPECT_TRUE(c.picked(tool.m_pPickedNode));
        EXPECT_EQ(tool.m_bWallHit, c.wallHit);
        // Every node hidden while looking behind is shown again.
        EXPECT_TRUE(m_Room.FindWall2D(m_pWallA)->isVisible());
        EXPECT_TRUE(Door()->m_pSymbol->isVisible());
        EXPECT_TRUE(m_pPillar->m_pPillar2D->isVisible());
    }
}

TEST_F(PickToolsTest, LayeredPickingOffersTheHighestOfUpToSixteenAndShowsThemAgain)
{
    // Eighteen boxes stacked over (200, 250): the plan looks down, so the top one comes first.
    // (A furnished plan has the floor, walls, texts and neighbours under a unit's symbol.)
    std::vector<irr::scene::ISceneNode*> stack;
    // The heights run 5, 15 and so on up to 175, which makes the box with index 17 the highest.
    for (int i = 0; i < 18; ++i)
        stack.push_back(Box(vector3df(200, 5.0f + 10.0f * i, 250), 10));
    const irr::core::position2di p = m_ViewManager.GetScreenPoint(vector3df(200, 0, 250));
    std::vector<irr::scene::ISceneNode*> offered;
    PickLayered(&m_ViewManager, CPoint(p.X, p.Y),
                [&](irr::scene::ISceneNode* node)
                {
                    offered.push_back(node);
                    return false; // nothing claimed: every node found is offered
                });
    // The limit ends this search, not the stack: with 18 boxes and 16 offers, at least two boxes
    // are never offered.
    ASSERT_EQ(offered.size(), 16u);
    EXPECT_EQ(offered[0], stack[17]);
    for (irr::scene::ISceneNode* node : stack)
        EXPECT_TRUE(node->isVisible());
    // Once the top box is claimed, lower ones are not offered.
    offered.clear();
    PickLayered(&m_ViewManager, CPoint(p.X, p.Y),
                [&](irr::scene::ISceneNode* node)
                {
                    offered.push_back(node);
                    return true;
                });
    // The callback's return value steers the search: false asks for the next node below, true
    // stops it after this one.
    EXPECT_EQ(offered.size(), 1u);
    for (irr::scene::ISceneNode* node : stack)
        node->remove();
}

TEST_F(PickToolsTest, TheUnitPickerRunsOnUntilAUnit)
{
    irr::scene::ISceneNode* box = Box(vector3df(200, 20, 200), 40);
    CBoxUnit unit(&m_ViewManager, box);
    CObList units;
    units.AddTail(&unit);
    CJigSelectUnit tool;
    tool.m_pViewManager = &m_ViewManager;
    tool.m_pUnits = &units;
    const CPoint floor = ClientAt(vector3df(300, 0, 300));
    const CPoint onUnit = ClientAt(vector3df(200, 0, 200));
    // Both clicks are queued in order for a single Run. Had the floor click ended the tool, no
    // unit would have been picked.
    AfxPostCallback(
        [&]
        {
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, floor, MK_LBUTTON);
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, onUnit, MK_LBUTTON);
        });
    EXPECT_EQ(tool.Run(), EToolResult::kAccepted);
    EXPECT_EQ(tool.m_pPickedUnit, &unit);
    EXPECT_TRUE(unit.m_bSelectedNow);
    box->remove();
    CJigSelectUnit withoutUnits;
    EXPECT_EQ(withoutUnits.OnLButtonDown(ScreenAt(vector3df(200, 0, 200))), EToolResult::kNothing);
}

TEST_F(PickToolsTest, WallPickersTakeTheNearestWallAtEveryStep)
{
    const struct
    {
        const char* name;
        vector3df at;
        bool pillars;
        // Wall A's face is x = 0 and wall B's is z = 400, so (30, 0, 300) is 30 from A and 100
        // from B, while (100, 0, 380) is 100 from A and 20 from B.
        CWall* expected3D;
    } cases[] = {
        {"near wall A", {30, 0, 300}, false, m_pWallA},
        {"near wall B", {100, 0, 380}, false, m_pWallB},
        // The pillar's middle is 280 from wall B's face and 315 from wall A's.
        {"on the pillar, pillars not allowed", {315, 0, 120}, false, m_pWallB},
        {"on the pillar, pillars allowed", {315, 0, 120}, true, m_pPillar},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Step takes no position, so the pointer must be placed before it is called.
        PointAt(c.at);
        CJigSelectWall tool;
        tool.m_pViewManager = &m_ViewManager;
        // This one list holds the pillar as well as the walls; the flag below decides whether the
        // pillar counts.
        tool.m_pWalls = &m_Room.m_Walls;
        tool.m_bPillarsAllowed = c.pillars;
        EXPECT_EQ(tool.Step(), EToolResult::kGoOn);
        EXPECT_EQ(tool.m_pPickedWall, c.expected3D);
        EXPECT_TRUE(c.expected3D->m_bHighlighted);
        UINT key = 'A';
        // An ordinary key does not end the tool, but it takes the highlight off the wall found by
        // Step.
        EXPECT_EQ(tool.OnKeyDown(key), EToolResult::kGoOn);
        EXPECT_FALSE(c.expected3D->m_bHighlighted);

        // The plan picker never takes the pillar.
        CJigSelectWall2D plan;
        plan.m_pViewManager = &m_ViewManager;
        plan.m_pWalls = &m_Room.m_Walls2D;
        EXPECT_EQ(plan.Step(), EToolResult::kGoOn);
        // With the pillar left out, the nearest is wall B, 280 away against 315 for wall A.
        CWall* expected2D = c.expected3D == m_pPillar ? m_pWallB : c.expected3D;
        ASSERT_NE(plan.m_pPickedWall, nullptr);
        EXPECT_EQ(plan.m_pPickedWall->m_pWall, expected2D);
        EXPECT_TRUE(plan.m_pPickedWall->IsHighlighted());
        // The click carries no real position: it accepts the wall the Step before it found, clears
        // the highlight and leaves the picked wall set for the caller.
        EXPECT_EQ(plan.OnLButtonDown(CPoint()), EToolResult::kAccepted);
        EXPECT_FALSE(plan.m_pPickedWall->IsHighlighted());
    }
    // Without a view and walls Step reports nothing to do, yet Escape still cancels.
    CJigSelectWall2D missing;
    EXPECT_EQ(missing.Step(), EToolResult::kNothing);
    UINT escape = VK_ESCAPE;
    EXPECT_EQ(missing.OnKeyDown(escape), EToolResult::kCancelled);
}
} // namespace
