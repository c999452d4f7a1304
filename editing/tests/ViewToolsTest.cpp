// The camera, light and text tools, run through their loops with input posted to the view.
#include "Room3DFixture.h"
#include "ViewFixture.h"

#include "tools/ViewTools.h"

#include "nodes/DummyCamera.h"
#include "plan/MText.h"
#include "ui/Cursor.h"

using namespace edittest;
using irr::core::vector3df;

namespace
{
// The light command on the "Ceiling" light with the pointer moved to a client point of the view
// and clicked there.
void MoveLightByClickAt(CWnd& view, CViewManager& manager, const CPoint& at)
{
    AfxPostCallback(
        [&view, at]
        {
            AfxSimulateMouse(view, WM_MOUSEMOVE, at);
            AfxSimulateMouse(view, WM_LBUTTONDOWN, at, MK_LBUTTON);
        });
    manager.MoveLight(L"Ceiling");
}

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
    EXPECT_EQ(tool.Run(), EToolResult::kCancelled);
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
    MoveLightByClickAt(m_view, m_ViewManager, at);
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
    MoveLightByClickAt(m_view, m_ViewManager, at);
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
        EXPECT_EQ(tool.Run(), EToolResult::kCancelled);
    }
    EXPECT_EQ(text->getPosition(), GroundAt(at));
    {
        // Dragged with the button held: the release drops it.
        CJigInsertText tool;
        tool.m_pText = text;
        tool.m_pViewManager = &m_ViewManager;
        Later([&] { AfxSimulateMouse(m_view, WM_LBUTTONUP, CPoint(300, 300)); });
        EXPECT_EQ(tool.Run(), EToolResult::kAccepted);
    }
    CJigInsertText missing;
    EXPECT_EQ(missing.Step(), EToolResult::kNothing);
    text->remove();
    text->drop();
}
// Moving the light in a furnished room: where the click puts it, in the plan and in 3D views.
class LightInRoomTest : public CRoom3DTest
{
protected:
    irr::scene::ILightSceneNode* Light()
    {
        return m_ViewManager.m_LightSlots[m_ViewManager.FindLightSlot(L"Ceiling")].node;
    }
};

TEST_F(LightInRoomTest, TheLightGoesWhereTheClickPointsInTheRoom)
{
    // A wall unit with doors on the wall x = -330 (x -330..-295, z 250..310, 140 to 212 high)
    // and a pillar in the corner of that wall and the wall z = 0.
    CUnit* wallUnit = PlaceUnit(WallUnit60(), {-330, 0, 250});
    ASSERT_NE(wallUnit, nullptr);
    ASSERT_NE(AddPillar({-330, 0, 20}, 40, 30), nullptr);
    m_ViewManager.UpdateScenes();
    const vector3df start(-165, 240, 210);
    // The eye-level views stand near the wall x = 0 at 160 and look towards the wall
    // x = -330, a little down (the floor shows) or a little up (over the wall's top).
    const vector3df eye(-20, 160, 210);
    const vector3df down(-330, 60, 210), up(-330, 260, 210);
    // The view from outside stands behind the wall x = 0, whose faces turned away from it are
    // not drawn: the user sees the room through that wall.
    const vector3df outside(200, 160, 210);
    // A point on a face seen from an eye, 1 cm back along the ray, at the light's height.
    auto backFrom = [&](const vector3df& hit, const vector3df& from)
    {
        const vector3df back = hit - (hit - from).normalize();
        return vector3df(back.X, start.Y, back.Z);
    };
    // Where the ray through a point of the plane x = -295 meets the doors' front face.
    const float front = DoorsFront(*wallUnit);
    ASSERT_GT(front, -295.0f);
    ASSERT_LT(front, -290.0f);
    auto onDoors = [&](const vector3df& p, const vector3df& from)
    { return from + (p - from) * ((front - from.X) / (p.X - from.X)); };
    const struct
    {
        const char* name;
        EViewMode mode;           // the plan, or the 3D view from eye to target
        vector3df eye, target;
        vector3df pointed;        // the scene point the click is on
        vector3df expected;
    } cases[] = {
        {"plan, on the floor", EViewMode::kPlan, {}, {}, {-100, 0, 300}, {-100, 1, 300}},
        // The plan keeps a light where it is put, in the room or not.
        {"plan, outside the outline", EViewMode::kPlan, {}, {}, {80, 0, 300}, {80, 1, 300}},
        {"3D from above, on the floor", EViewMode::k3D, {-165, 700, 200}, {-165, 0, 210}, {-100, 0, 300},
         {-100, 240, 300}},
        {"eye level, on the floor", EViewMode::k3D, eye, down, {-230, 0, 180}, {-230, 240, 180}},
        // Below the horizon, but the ground point under these pixels lies far beyond the wall:
        // 16 times as far as the wall at 150 (past what the camera sees), 5 m beyond it at 100.
        {"eye level, on the far wall at 150", EViewMode::k3D, eye, down, {-330, 150, 150},
         backFrom({-330, 150, 150}, eye)},
        {"eye level, on the far wall at 100", EViewMode::k3D, eye, down, {-330, 100, 120},
         backFrom({-330, 100, 120}, eye)},
        {"eye level, on the wall unit's front", EViewMode::k3D, eye, down, {-295, 150, 270},
         backFrom(onDoors({-295, 150, 270}, eye), eye)},
        // Over the far wall's top: no ground, nothing met; it stays.
        {"eye level, above the horizon", EViewMode::k3D, eye, up, {-330, 290, 210}, start},
        {"outside, on the floor inside", EViewMode::k3D, outside, down, {-230, 0, 180},
         {-230, 240, 180}},
        {"outside, on the far wall at 150", EViewMode::k3D, outside, down, {-330, 150, 150},
         backFrom({-330, 150, 150}, outside)},
        {"outside, on the wall unit's front", EViewMode::k3D, outside, down, {-295, 150, 270},
         backFrom(onDoors({-295, 150, 270}, outside), outside)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light()->setPosition(start);
        if (c.mode == EViewMode::kPlan)
            m_view.SetDisplayMode(EViewMode::kPlan);
        else
            Look(c.eye, c.target);
        const CPoint at = ClientAt(c.pointed);
        MoveLightByClickAt(m_view, m_ViewManager, at);
        const vector3df moved = Light()->getPosition();
        EXPECT_NEAR(moved.X, c.expected.X, 1.5) << moved.X << ", " << moved.Y << ", " << moved.Z;
        EXPECT_NEAR(moved.Y, c.expected.Y, 0.001);
        EXPECT_NEAR(moved.Z, c.expected.Z, 1.5) << moved.X << ", " << moved.Y << ", " << moved.Z;
    }
}
} // namespace
