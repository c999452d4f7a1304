/*
 * Checks the way from a screen pixel to a point on the ground and back, on the plan and in 3D, and
 * when moved nodes get their new absolute positions. GetGroundPoint meets the plane given by a
 * normal with the ray through a pixel, and GetScreenPoint goes the other way; both work in the
 * scene that m_DisplayMode selects, so the tests set the mode before they pick.
 */
#include "ViewTestSupport.h"

#include "nodes/GridSceneNode.h"

using irr::core::vector3df;

namespace
{
const vector3df kUp(0, 1, 0);

class ViewPickingTest : public CNullViewTest
{
};

TEST_F(ViewPickingTest, PlanCentreIsTheFloorUnderThePlanCamera)
{
    vector3df ground;
    ASSERT_TRUE(m_View.GetGroundPoint(kUp, 400, 300, ground));
    EXPECT_TRUE(NearVector(ground, {-200, 0, 200}, 0.5f)) << ground.X << "," << ground.Z;
}

TEST_F(ViewPickingTest, PlanShowsMinusXUpwards)
{
    // A point further along -x than the camera lies above the screen centre.
    const irr::core::position2di above = m_View.GetScreenPoint({-300, 0, 200});
    EXPECT_NEAR(above.X, 400, 1);
    EXPECT_LT(above.Y, 300);
}

TEST_F(ViewPickingTest, GroundAndScreenPointsAgreeBothWays)
{
    struct Case
    {
        const char* name;
        EViewMode mode;
        int x, y;
    };
    const std::vector<Case> cases = {
        {"plan, top left", EViewMode::kPlan, 20, 30},
        {"plan, bottom right", EViewMode::kPlan, 780, 590},
        {"plan, after a resize", EViewMode::kPlan, 100, 50},
        {"3D, below the horizon", EViewMode::k3D, 200, 500},
        {"3D, centre", EViewMode::k3D, 400, 300},
    };
    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.AddCamera({0, 300, -400}, {0, 0, 0}, kUp, 0.75f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_View.m_DisplayMode = c.mode;
        // The case's name triggers the resize, so renaming it would drop that step. The new size
        // stays for the two 3D cases after it, which makes the order of the table matter.
        if (std::string(c.name).find("resize") != std::string::npos)
            m_View.OnResize(320, 200);
        vector3df ground;
        ASSERT_TRUE(m_View.GetGroundPoint(kUp, c.x, c.y, ground));
        EXPECT_NEAR(ground.Y, 0.0f, 1e-3);
        const irr::core::position2di back = m_View.GetScreenPoint(ground);
        EXPECT_NEAR(back.X, c.x, 1);
        EXPECT_NEAR(back.Y, c.y, 1);
    }
}

TEST_F(ViewPickingTest, AStepOfTheCameraIsSeenByTheNextPick)
{
    vector3df before, after;
    ASSERT_TRUE(m_View.GetGroundPoint(kUp, 400, 300, before));
    // No frame is drawn between the step and the second pick, so picking may not rely on camera
    // matrices left from the last frame.
    m_View.PanCamera(0, 50);
    ASSERT_TRUE(m_View.GetGroundPoint(kUp, 400, 300, after));
    EXPECT_NEAR(before.getDistanceFrom(after), 50.0f, 0.5f);
}

TEST_F(ViewPickingTest, UpdateScenesBringsMovedNodesUpToDate)
{
    irr::scene::ISceneNode* node =
        m_View.m_p2DSceneManager->addEmptySceneNode(nullptr, -1);
    irr::scene::ISceneNode* child = m_View.m_p3DSceneManager->addEmptySceneNode(nullptr, -1);
    node->setPosition({12, 0, -4});
    child->setPosition({1, 2, 3});
    // In Irrlicht, setPosition changes only the relative position; getAbsolutePosition returns a
    // stored transformation that stays old until it is updated.
    m_View.UpdateScenes();
    EXPECT_TRUE(NearVector(node->getAbsolutePosition(), {12, 0, -4}));
    EXPECT_TRUE(NearVector(child->getAbsolutePosition(), {1, 2, 3}));
}

TEST_F(ViewPickingTest, AfterAFrameTheHiddenSceneAndAMovedSubtreeAreBroughtUpToDate)
{
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_View.m_DisplayMode = mode;
        irr::scene::ISceneNode* plan = m_View.m_p2DSceneManager->addEmptySceneNode(nullptr, -1);
        irr::scene::ISceneNode* parent =
            m_View.m_p3DSceneManager->addEmptySceneNode(nullptr, -1);
        irr::scene::ISceneNode* child = m_View.m_p3DSceneManager->addEmptySceneNode(parent, -1);
        child->setPosition({1, 2, 3});
        m_View.Render();
        plan->setPosition({12, 0, -4});
        parent->setPosition({5, 0, 5});
        // The shown scene is left for the next frame; the other one is brought up to date.
        m_View.UpdateHiddenScenes();
        // Only the scene that is not shown is checked. For the child, the parent's {5, 0, 5} plus
        // its own {1, 2, 3} gives {6, 2, 8}.
        if (mode == EViewMode::k3D)
            EXPECT_TRUE(NearVector(plan->getAbsolutePosition(), {12, 0, -4}));
        else
            EXPECT_TRUE(NearVector(child->getAbsolutePosition(), {6, 2, 8}));
        parent->setPosition({-5, 0, 0});
        // Updates the parent before its child, in whichever scene is shown: {-5, 0, 0} plus {1, 2,
        // 3} gives {-4, 2, 3}.
        m_View.UpdateSubtree(parent);
        EXPECT_TRUE(NearVector(child->getAbsolutePosition(), {-4, 2, 3}));
        plan->remove();
        parent->remove();
    }
}

TEST_F(ViewPickingTest, ANewGridReplacesTheOldOne)
{
    auto grids = [&]()
    {
        int count = 0;
        // Looks only at direct children of the root. The fixture's devices already come with one
        // grid, so a second one left behind would make 2.
        for (irr::scene::ISceneNode* n : m_View.m_p2DSceneManager->getRootSceneNode()->getChildren())
            count += dynamic_cast<CGridSceneNode*>(n) != nullptr;
        return count;
    };
    EXPECT_EQ(grids(), 1);
    m_View.CreateGrid(20, 400, 0xFF000000, 0, 0);
    EXPECT_EQ(grids(), 1);
    m_View.SetGridPosition({-50, 0, 60});
    EXPECT_TRUE(NearVector(m_View.m_pGrid->getPosition(), {-50, 0, 60}));
}

TEST_F(ViewPickingTest, PointsWithoutAGroundGiveFalse)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    // Camera and target are both 100 high, so the view is level and the horizon runs through the
    // centre row, 300. The ray through row 20 rises and never meets the floor.
    m_View.AddCamera({0, 100, -400}, {0, 100, 0}, kUp, 0.75f);
    vector3df ground;
    EXPECT_FALSE(m_View.GetGroundPoint(kUp, 400, 20, ground)) << "above the horizon";
    m_View.m_DisplayMode = static_cast<EViewMode>(4); // no mode: no scene to pick in
    EXPECT_FALSE(m_View.GetGroundPoint(kUp, 400, 300, ground));
    // The answer without a scene is (0, 0), which is also a real pixel, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(m_View.GetScreenPoint({0, 0, 0}), irr::core::position2di(0, 0));
}
} // namespace
