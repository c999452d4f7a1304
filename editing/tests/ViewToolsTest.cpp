// The camera, light and text tools, run through their loops with input posted to the view.
#include "ViewFixture.h"

#include "tools/ViewTools.h"

#include "nodes/DummyCamera.h"
#include "plan/MText.h"
#include "ui/Cursor.h"

using namespace edittest;
using irr::core::vector3df;

namespace
{
class ViewToolsTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_view.OnInitialUpdate();
    }

    // The ground point under a client point of the view.
    vector3df GroundAt(CPoint client)
    {
        vector3df ground;
        EXPECT_TRUE(m_ViewManager.GetGroundPoint(vector3df(0, 1, 0), client.x, client.y, ground));
        return ground;
    }
    void Later(std::function<void()> action) { AfxPostCallback(std::move(action)); }
    irr::scene::ILightSceneNode* Light()
    {
        return m_ViewManager.m_LightSlots[m_ViewManager.FindLightSlot(L"Ceiling")].node;
    }
};

TEST_F(ViewToolsTest, TheCameraSymbolFollowsTheCursor160AboveTheGround)
{
    CJigSelectViewTool tool(&m_ViewManager);
    EXPECT_EQ(ShowCursor(TRUE), 0); // hidden while the tool lives
    ShowCursor(FALSE);
    tool.CreateCameraGlyph();
    ASSERT_NE(tool.GetCameraGlyph(), nullptr);
    EXPECT_EQ(tool.GetCameraGlyph()->getPosition(), vector3df(0, 160, 0));
    const CPoint at(500, 300);
    Later(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, at);
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    EXPECT_EQ(tool.Run(), 3);
    EXPECT_TRUE(tool.GetCameraGlyph()->IsPositionOnly());
    EXPECT_EQ(tool.GetCameraGlyph()->GetCameraPosition(), GroundAt(at) + vector3df(0, 160, 0));
}

TEST_F(ViewToolsTest, TheCursorShowsAgainAfterTheCameraTool)
{
    {
        CJigSelectViewTool tool(&m_ViewManager);
    }
    EXPECT_EQ(ShowCursor(TRUE), 1);
    ShowCursor(FALSE);
}

TEST_F(ViewToolsTest, ALightMovedInThePlanEndsOneCentimetreAboveTheGround)
{
    const CPoint at(500, 300);
    Later(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, at);
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, at, MK_LBUTTON);
        });
    m_ViewManager.MoveLight(L"Ceiling");
    const vector3df ground = GroundAt(at);
    EXPECT_NEAR(Light()->getPosition().X, ground.X, 0.01);
    EXPECT_NEAR(Light()->getPosition().Z, ground.Z, 0.01);
    EXPECT_NEAR(Light()->getPosition().Y, 1.0, 0.001); // "1cm" with centimetre drawings
}

TEST_F(ViewToolsTest, ALightMovedIn3DKeepsItsHeightAndEscapePutsItBack)
{
    m_view.SetDisplayMode(EViewMode::k3D);
    const vector3df start = Light()->getPosition();
    const CPoint at(400, 200);
    Later(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, at);
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, at, MK_LBUTTON);
        });
    m_ViewManager.MoveLight(L"Ceiling");
    const vector3df moved = Light()->getPosition();
    EXPECT_NEAR(moved.Y, start.Y, 0.001);
    EXPECT_NEAR(moved.X, GroundAt(at).X, 0.01);

    Later(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(100, 100));
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    m_ViewManager.MoveLight(L"Ceiling");
    EXPECT_EQ(Light()->getPosition(), moved);
}

TEST_F(ViewToolsTest, TheLightToolPutsTheCursorOnTheLightThroughTheView)
{
    // The view lies 30 px right of and 20 px below the frame's client corner: a conversion
    // through the main window would be off by that much.
    m_view.MoveWindow(30, 20, 640, 480);
    AfxPumpMessages();
    m_view.SetDisplayMode(EViewMode::kPlan);
    Light()->setPosition(GroundAt(CPoint(400, 300)));
    irr::scene::ISceneNode* root = m_ViewManager.m_p2DSceneManager->getRootSceneNode();
    const size_t nodes = root->getChildren().size();
    {
        CJigMoveLightTool tool;
        tool.SetLight(&m_ViewManager, Light());
        ASSERT_NE(tool.GetMarker(), nullptr);
        EXPECT_EQ(root->getChildren().size(), nodes + 1);
        const irr::core::position2di onView = m_ViewManager.GetScreenPoint(Light()->getPosition());
        CPoint expected(onView.X, onView.Y);
        m_view.ClientToScreen(&expected);
        POINT cursor;
        ASSERT_TRUE(GetCursorPos(&cursor));
        EXPECT_EQ(CPoint(cursor.x, cursor.y), expected);
        CPoint viewOrigin(0, 0);
        m_view.ClientToScreen(&viewOrigin);
        EXPECT_EQ(CPoint(cursor.x - viewOrigin.x, cursor.y - viewOrigin.y), CPoint(400, 300));
    }
    // The marker leaves with the tool.
    EXPECT_EQ(root->getChildren().size(), nodes);
}

TEST_F(ViewToolsTest, ATextFollowsTheCursorAndStaysWhereEscapeLeftIt)
{
    irr::scene::ISceneManager* plan = m_ViewManager.m_p2DSceneManager;
    auto* text = new CMText(plan, &m_ViewManager, plan->getRootSceneNode(), vector3df(0, 0, 0),
                            vector3df(0, 0, 0), vector3df(1, 1, 1), false);
    const CPoint at(450, 260);
    {
        CJigInsertText tool;
        tool.m_bClickMode = true;
        tool.m_pText = text;
        tool.m_pViewManager = &m_ViewManager;
        Later(
            [&]
            {
                AfxSimulateMouse(m_view, WM_MOUSEMOVE, at);
                AfxSimulateMouse(m_view, WM_LBUTTONUP, at); // a release does not drop it here
                AfxSimulateKey(m_view, VK_ESCAPE);
            });
        EXPECT_EQ(tool.Run(), 3);
    }
    EXPECT_EQ(text->getPosition(), GroundAt(at));
    {
        // Dragged with the button held: the release drops it.
        CJigInsertText tool;
        tool.m_pText = text;
        tool.m_pViewManager = &m_ViewManager;
        Later([&] { AfxSimulateMouse(m_view, WM_LBUTTONUP, CPoint(300, 300)); });
        EXPECT_EQ(tool.Run(), 1);
    }
    CJigInsertText missing;
    EXPECT_EQ(missing.Step(), 2);
    text->remove();
    text->drop();
}
} // namespace
