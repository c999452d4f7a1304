// Dragging a placed unit in the plan: the press picks it, the drag carries it with the moving
// tool, it snaps back onto the wall it comes near and stays where the release leaves it.
// A picture of each drag in the 3D view goes to unit-drag-<case>.out.png in the build folder.
#include "Room3DFixture.h"

#include "RenderPicture.h"
#include "demo/DemoUnits.h"

#include "OverlapCases.h"

#include "UnitTables.h"

#include "model/Unit.h"
#include "nodes/NearTriangleSelector.h"
#include "plan/Polyline.h"
#include "ui/Cursor.h"
#include "settings/Settings.h"
#include "tools/UnitTools.h"

#include <cmath>
#include <optional>

using namespace edittest;
using irr::core::vector3df;

namespace
{
class UnitDragTest : public UnitPlanShownTest
{
protected:
    // Drawn on Burning's Video with the demo data's textures and a light: the pictures of the
    // drags show where the unit went.
    void SetUp() override
    {
        m_Driver = irr::video::EDT_BURNINGSVIDEO;
        m_pSession = std::make_unique<demo_units::CDemoSession>(true);
        UnitPlanShownTest::SetUp();
        if (HasFatalFailure())
            return;
        m_ViewManager.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        irr::scene::ISceneManager* scene = m_ViewManager.m_p3DSceneManager;
        scene->setAmbientLight(irr::video::SColorf(0.5f, 0.5f, 0.5f));
        scene->addLightSceneNode(nullptr, {-150, 240, 150}, irr::video::SColorf(0.6f, 0.6f, 0.6f),
                                 1000);
    }
    void TearDown() override
    {
        UnitPlanShownTest::TearDown();
        m_pSession.reset();
    }
    std::unique_ptr<demo_units::CDemoSession> m_pSession;

    // Presses on the unit's point `pressed` (the press must pick `unit`) and drags through the
    // view's own mouse handlers by `pixels` on the screen the way -z runs there at that point,
    // towards the wall z = 0; the release and a move without the button end the drag. Gives
    // the client point the drag ended at.
    CPoint DragTowardsWallZ0(CUnit* unit, const vector3df& pressed, float pixels)
    {
        const CPoint grab = ClientAt(pressed);
        const CPoint aside = ClientAt(pressed - vector3df(0, 0, 10));
        const float length = std::hypot(float(aside.x - grab.x), float(aside.y - grab.y));
        EXPECT_GT(length, 1.0f);
        const CPoint to(
            grab.x + static_cast<int>(std::lround((aside.x - grab.x) * pixels / length)),
            grab.y + static_cast<int>(std::lround((aside.y - grab.y) * pixels / length)));
        Drag(unit, grab, to);
        return to;
    }
    // The same press and drag, the pointer carried to where the point `to` shows.
    CPoint DragTo(CUnit* unit, const vector3df& pressed, const vector3df& to)
    {
        Drag(unit, ClientAt(pressed), ClientAt(to));
        return ClientAt(to);
    }
    void Drag(CUnit* unit, const CPoint& grab, const CPoint& to)
    {
        AfxSimulateMouse(m_view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
        EXPECT_EQ(m_Plan.m_pPickedUnit, unit);
        AfxPostCallback(
            [this, to]
            {
                AfxSimulateMouse(m_view, WM_MOUSEMOVE, to, MK_LBUTTON);
                AfxSimulateMouse(m_view, WM_MOUSEMOVE, to, 0);
            });
        AfxSimulateMouse(m_view, WM_MOUSEMOVE, grab, MK_LBUTTON);
        AfxSimulateMouse(m_view, WM_LBUTTONUP, to, 0);
        AfxSimulateMouse(m_view, WM_MOUSEMOVE, to, 0); // the view's drag ends
    }
};

TEST_F(UnitDragTest, ADraggedUnitLandsBackOnTheWallItComesNear)
{
    // A 60 wide, 56 deep base, its back at x = -200, its width from z = 120 to 180.
    ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-200, 0, 120}, {0, 0, 0}, false));
    CUnit* unit = m_Plan.GetLastUnit();
    m_ViewManager.Render();
    const CPoint grab = ClientAt(vector3df(-170, 0, 150)); // in the middle of its symbol
    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
    ASSERT_EQ(m_Plan.m_pPickedUnit, unit);
    // The drag: the back-left corner follows the cursor to 10 in front of the wall x = -300,
    // where the unit snaps back onto the wall; a move without the button accepts.
    const CPoint nearWall = ClientAt(vector3df(-290, 0, 120));
    DragPickedTo(grab, nearWall);
    const vector3df at = unit->GetGroupNode()->getPosition();
    EXPECT_NEAR(at.X, -300, 0.5);
    EXPECT_NEAR(at.Y, 10, 0.01); // it keeps its plinth height
    EXPECT_NEAR(at.Z, 120, 2);
    // The 3D scene is not drawn in the plan: the unit's node and its tiles are still brought
    // to where it went (the next pick and the 3D view read them).
    irr::scene::ISceneNode* group = unit->GetGroupNode();
    EXPECT_LT(group->getAbsolutePosition().getDistanceFrom(at), 0.01f);
    ASSERT_FALSE(group->getChildren().empty());
    irr::scene::ISceneNode* tile = *group->getChildren().begin();
    EXPECT_LT(tile->getAbsolutePosition().getDistanceFrom(
                  group->getAbsoluteTransformation().getTranslation() +
                  tile->getRelativeTransformation().getTranslation()),
              0.01f)
        << "unturned unit: a tile's place is the group's plus its own";
    EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr);
    EXPECT_FALSE(CPlanEditor::s_bToolRunning);
    EXPECT_GE(m_host.modified, 1);
}

TEST_F(UnitDragTest, ADraggedUnitKeepsItsLastFittingPlaceWhereItWouldOverlapAnother)
{
    // A wall unit on the wall x = -300 (x -300..-265, z 120..180, 140 to 212 high) and a tall
    // unit (60 x 56, 200 high on a 10 cm plinth) that overlaps it in height, its back at
    // x = -150, its width from z = 150 to 210.
    const std::wstring wall = LR"(<Var Name="X" Value="60cm"/><Var Name="Y" Value="35cm"/>
<Var Name="Z" Value="72cm"/><Var Name="Elevation" Value="140cm"/>)";
    const std::wstring tall = LR"(<Var Name="X" Value="60cm"/><Var Name="Y" Value="56cm"/>
<Var Name="Z" Value="200cm"/><Var Name="Elevation" Value="10cm"/>)";
    ASSERT_TRUE(m_Plan.PlaceCabinet(CString(unit_tables::CabinetTable(L"kNOR", L"WU60", wall).c_str()),
                                    {-300, 0, 120}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(CString(unit_tables::CabinetTable(L"kNOR", L"TU60", tall).c_str()),
                                    {-150, 0, 150}, {0, 0, 0}, false));
    CUnit* unit = m_Plan.GetLastUnit();
    m_ViewManager.Render();
    const CPoint grab = ClientAt(vector3df(-122, 0, 180));
    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
    ASSERT_EQ(m_Plan.m_pPickedUnit, unit);
    // Dragged first to the open floor at (-200, 100), where it follows the cursor, then on to
    // 10 in front of the wall under the wall unit, where neither the wall nor the cursor's
    // place fits: the release leaves it at (-200, 100).
    const CPoint open = ClientAt(vector3df(-200, 0, 100));
    const CPoint underWallUnit = ClientAt(vector3df(-290, 0, 130));
    // A step reads the cursor, which each simulated move sets: the moves come from the
    // frame's timer, one step apart.
    m_frame.action = [&]
    {
        AfxSimulateMouse(m_view, WM_MOUSEMOVE, open, MK_LBUTTON);
        m_frame.action = [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, underWallUnit, MK_LBUTTON);
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, underWallUnit, 0);
        };
        m_frame.SetTimer(1, 20);
    };
    m_frame.SetTimer(1, 20);
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, grab, MK_LBUTTON);
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(grab.x + 1, grab.y), MK_LBUTTON);
    const vector3df at = unit->GetGroupNode()->getPosition();
    EXPECT_NEAR(at.X, -200, 0.6);
    EXPECT_NEAR(at.Y, 10, 0.01);
    EXPECT_NEAR(at.Z, 100, 0.6);
    EXPECT_FALSE(CPlanEditor::s_bToolRunning);
}

TEST_F(UnitDragTest, ADraggedUnitDoesNotGoWhereItWouldMeetAnotherInHeight)
{
    // Dragged from the open over a base unit: refused where their height ranges meet (it keeps
    // its last fitting place, out of the base's footprint), placed where it passes over.
    for (const overlap_cases::SCase& c : overlap_cases::kCases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        ASSERT_TRUE(m_Plan.PlaceCabinet(overlap_cases::Cabinet(L"BASE", 60, 56, c.baseHeight, 10),
                                        overlap_cases::kBase, {0, 0, 0}, false));
        ASSERT_TRUE(m_Plan.PlaceCabinet(
            overlap_cases::Cabinet(L"MOVED", c.width, c.depth, c.height, c.elevation),
            overlap_cases::kOpen, {0, 0, 0}, false));
        CUnit* unit = m_Plan.GetLastUnit();
        m_ViewManager.Render();
        const CPoint grab = ClientAt(overlap_cases::kOpen +
                                     vector3df(c.depth / 2.0f, 0, c.width / 2.0f));
        AfxSimulateMouse(m_view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
        ASSERT_EQ(m_Plan.m_pPickedUnit, unit);
        // The corner follows the cursor to the point over the base; a move without the button
        // accepts.
        const CPoint over = ClientAt(overlap_cases::kOverBase);
        DragPickedTo(grab, over);
        EXPECT_FALSE(CPlanEditor::s_bToolRunning);
        overlap_cases::Expect(c, *unit);
    }
}

TEST_F(UnitDragTest, SpaceTogglesThePromptAndAUnitWithoutASymbolEndsTheTool)
{
    CJigMoveUnit tool;
    UINT space = VK_SPACE;
    EXPECT_EQ(tool.OnKeyDown(space), EToolResult::kGoOn);
    EXPECT_EQ(tool.GetPrompt(), tool.m_strFixAnglePrompt);
    EXPECT_EQ(tool.OnKeyDown(space), EToolResult::kGoOn);
    EXPECT_EQ(tool.GetPrompt(), tool.m_strReleaseAnglePrompt);
    // Click mode: a release does not accept, a click does; drag mode the other way round.
    tool.m_bClickMode = true;
    EXPECT_EQ(tool.OnMouseMove(CPoint(1, 1)), EToolResult::kGoOn);
    EXPECT_EQ(tool.OnLButtonDown(CPoint(1, 1)), EToolResult::kAccepted);
    tool.m_bClickMode = false;
    EXPECT_EQ(tool.OnLButtonDown(CPoint(1, 1)), EToolResult::kGoOn);
    EXPECT_EQ(tool.OnMouseMove(CPoint(1, 1)), EToolResult::kAccepted);
    // In the plan a unit without a plan symbol has nothing to move.
    ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-200, 0, 120}, {0, 0, 0}, false));
    tool.m_pUnit = m_Plan.GetLastUnit();
    tool.m_pViewManager = &m_ViewManager;
    EXPECT_EQ(tool.Step(), EToolResult::kNothing);
}
// A drag step tells the tool's selectors that only the dragged unit moves, and they look again
// only at its members; here the pick selector holds the dragged unit too, so its new place must
// be what the selector meets: each probe across the unit's new place meets what a pick selector
// built afresh meets. The tool's end ends the promise.
TEST_F(UnitDragTest, TheToolsSelectorsFollowTheDraggedUnitAndAreFreedWhenItEnds)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-200, 0, 120}, {0, 0, 0}, false));
    CUnit* unit = m_Plan.GetLastUnit();
    ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-100, 0, 220}, {0, 0, 0}, false));
    m_ViewManager.Render();
    irr::scene::IMetaTriangleSelector* pick =
        CreatePickSelector(&m_ViewManager, &m_Room, &m_Plan, nullptr);
    auto* nearPick = dynamic_cast<CNearTriangleSelector*>(pick);
    ASSERT_NE(nearPick, nullptr);
    irr::scene::ISceneCollisionManager* collision =
        m_ViewManager.m_p3DSceneManager->getSceneCollisionManager();
    auto cast = [&](irr::scene::ITriangleSelector* selector, const irr::core::line3df& line)
    {
        vector3df point;
        irr::core::triangle3df triangle;
        irr::scene::ISceneNode* node = nullptr;
        const bool found = collision->getCollisionPoint(line, selector, point, triangle, node);
        return std::make_pair(found, point);
    };
    {
        CJigMoveUnit tool;
        tool.SetUp(m_Plan, &m_ViewManager, &m_Room, unit, pick, false);
        ASSERT_NE(tool.m_pOverlapSelector, nullptr);
        // Two steps over the open floor: the unit's back-left corner to (-150, 60), then to
        // (-230, 40).
        for (const vector3df& to : {vector3df(-150, 0, 60), vector3df(-230, 0, 40)})
        {
            SCOPED_TRACE(to.X);
            CPoint screen = ClientAt(to);
            m_view.ClientToScreen(&screen);
            SetCursorPos(screen.x, screen.y);
            ASSERT_EQ(tool.Step(), EToolResult::kGoOn);
            const vector3df at = unit->GetGroupNode()->getAbsolutePosition();
            ASSERT_NEAR(at.X, to.X, 1);
            ASSERT_NEAR(at.Z, to.Z, 1);
            EXPECT_EQ(nearPick->GetOnlyMoving(), unit->GetGroupNode());
            EXPECT_EQ(static_cast<CNearTriangleSelector*>(tool.m_pOverlapSelector)->GetOnlyMoving(),
                      unit->GetGroupNode());
            irr::scene::IMetaTriangleSelector* fresh =
                CreatePickSelector(&m_ViewManager, &m_Room, &m_Plan, nullptr);
            // Along x into the unit's back, along z into its side, and along x past its front.
            const float y = at.Y + 30;
            for (const irr::core::line3df& probe :
                 {irr::core::line3df({-295, y, at.Z + 30}, {-5, y, at.Z + 30}),
                  irr::core::line3df({at.X + 28, y, 5}, {at.X + 28, y, 295}),
                  irr::core::line3df({-5, y, at.Z + 30}, {-295, y, at.Z + 30})})
            {
                const auto near = cast(pick, probe);
                const auto afresh = cast(fresh, probe);
                ASSERT_TRUE(afresh.first);
                ASSERT_TRUE(near.first);
                EXPECT_TRUE(near.second.equals(afresh.second, 0.01f))
                    << near.second.X << "," << near.second.Z << " against " << afresh.second.X
                    << "," << afresh.second.Z;
            }
            // The first probe meets the unit's back (its panel 1 in) where the unit now stands.
            EXPECT_NEAR(cast(pick, irr::core::line3df({-295, y, at.Z + 30}, {-5, y, at.Z + 30}))
                            .second.X,
                        at.X, 2);
            fresh->removeAllTriangleSelectors();
            fresh->drop();
        }
    }
    EXPECT_EQ(nearPick->GetOnlyMoving(), nullptr);
    pick->removeAllTriangleSelectors();
    pick->drop();
}

// A base unit with doors against the wall x = -300, 21 from the wall z = 0 (x -300..-244,
// z 21..81), pressed and dragged through the view's own mouse handlers towards the wall z = 0,
// or to where a point at the height of the press shows. In the 3D view the unit stays where it
// was grabbed under the pointer: it does not move while the pointer does not, and moved along
// its wall it keeps its back on it and snaps into the corner. Seen along the wall (receding to
// the left or right of the view), the pointer moved sideways takes the held point out into
// the room: the unit slides along its wall to where the held point lies along it, and leaves
// the wall only when the pointer asks for its back farther out than its depth of 56. In the
// plan its back-left corner follows the pointer.
TEST_F(UnitDragTest, ADraggedUnitStaysWhereItIsHeldInEachView)
{
    const vector3df start(-300, 10, 21);
    const vector3df corner(-300, 10, 0);
    const vector3df eye(-20, 160, 51), down(-300, 40, 51);
    // Along the wall x = -300: from inside near the wall z = 300 looking towards z = 0 (the
    // wall on the right), and from outside behind the wall z = 0 looking the other way (the
    // wall on the left).
    const vector3df alongRight(-200, 160, 290), towardsZ0(-290, 40, 0);
    const vector3df alongLeft(-200, 160, -150), towardsZ300(-290, 40, 200);
    // A press on the doors' front face, 50 high and 30 along, holds the unit there: the pointer
    // where that point moved by (dx, 0, dz) shows asks for its corner at (-300 + dx, 10,
    // 21 + dz), and its back is kept on the wall x = -300 while dx <= 56.
    std::optional<vector3df> front;
    // Where the pointer took the unit's corner in the plan: the ground point under it, snapped
    // onto the wall z = 0 within 20.
    auto planCorner = [](const vector3df& ground)
    { return vector3df(ground.X, 10, ground.Z < 20 ? 0 : ground.Z); };
    const struct
    {
        const char* name;
        EViewMode mode;        // the 3D view from eye to target, or the plan
        vector3df eye, target;
        vector3df pressed;     // the point of the unit the press is on
        float pixels;          // moved on the screen towards the wall z = 0
        bool plan;             // the corner follows the pointer (expected is ignored)
        vector3df expected;
        // The pointer goes instead where the pressed point moved by this shows (pixels are
        // ignored).
        std::optional<vector3df> by = std::nullopt;
        // How far the place may be off: seen along the wall from outside, the pointer's pixel
        // spans about 1 along the floor where the unit stands.
        float slack = 0.6f;
    } cases[] = {
        {"eye level, front, 0 px", EViewMode::k3D, eye, down, {-243, 50, 51}, 0, false, start},
        {"eye level, front, 48 px", EViewMode::k3D, eye, down, {-243, 50, 51}, 48, false, corner},
        {"eye level, top, 0 px", EViewMode::k3D, eye, down, {-260, 84, 51}, 0, false, start},
        {"eye level, top, 48 px", EViewMode::k3D, eye, down, {-260, 84, 51}, 48, false, corner},
        {"from above, top, 0 px", EViewMode::k3D, {-200, 450, 50}, {-272, 0, 51}, {-272, 84, 51}, 0, false,
         start},
        {"from above, top, 48 px", EViewMode::k3D, {-200, 450, 50}, {-272, 0, 51}, {-272, 84, 51}, 48, false,
         corner},
        {"the plan, 48 px along the wall", EViewMode::kPlan, {}, {}, {-272, 0, 51}, 48, true, {}},
        // Asked at (-270, 10, 11), 30 out: back onto the wall, 11 from the corner, into it.
        {"receding right, 30 out and 10 along", EViewMode::k3D, alongRight, towardsZ0, {}, 0,
         false, corner, vector3df(30, 0, -10)},
        // Asked at (-270, 10, 101): back onto the wall, nothing beside it within 20.
        {"receding right, 30 out and 80 along", EViewMode::k3D, alongRight, towardsZ0, {}, 0,
         false, {-300, 10, 101}, vector3df(30, 0, 80)},
        {"receding left, 30 out and 80 along", EViewMode::k3D, alongLeft, towardsZ300, {}, 0,
         false, {-300, 10, 101}, vector3df(30, 0, 80), 1.2f},
        {"receding left, 10 out and 10 along", EViewMode::k3D, alongLeft, towardsZ300, {}, 0,
         false, corner, vector3df(10, 0, -10), 1.2f},
        // Asked at (-220, 10, 101), 80 out: off the wall, where it was asked.
        {"receding left, pulled 80 out", EViewMode::k3D, alongLeft, towardsZ300, {}, 0, false,
         {-220, 10, 101}, vector3df(80, 0, 80), 1.2f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60WithFronts(), {-300, 0, 21},
                                        {0, 0, 0}, false));
        CUnit* unit = m_Plan.GetLastUnit();
        ASSERT_EQ(unit->GetGroupNode()->getPosition(), start);
        m_view.SetDisplayMode(c.mode);
        if (c.mode == EViewMode::k3D)
            m_ViewManager.SetCameraView(c.eye, c.target, {0, 1, 0}, 0.75f);
        m_ViewManager.Render();
        if (!front)
            front = vector3df(DoorsFront(*unit), 50, 51);
        const CPoint to = c.by ? DragTo(unit, *front, *front + *c.by)
                               : DragTowardsWallZ0(unit, c.pressed, c.pixels);
        vector3df expected = c.expected;
        if (c.plan)
        {
            vector3df ground;
            ASSERT_TRUE(m_ViewManager.GetGroundPoint({0, 1, 0}, to.x, to.y, ground));
            expected = planCorner(ground);
            EXPECT_LT(expected.X, -250.0f) << "the corner went to the pointer, off the wall";
        }
        if (c.mode == EViewMode::k3D)
        {
            m_ViewManager.Render();
            std::string name = std::string("unit-drag-") + c.name;
            for (char& ch : name)
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-')
                    ch = '-';
            EXPECT_TRUE(m_ViewManager.SaveImage(FromUtf8(roomtest::OutputPath(name))));
        }
        const vector3df at = unit->GetGroupNode()->getPosition();
        EXPECT_NEAR(at.X, expected.X, c.slack) << at.X << ", " << at.Y << ", " << at.Z;
        EXPECT_NEAR(at.Y, expected.Y, 0.01);
        EXPECT_NEAR(at.Z, expected.Z, c.slack) << at.X << ", " << at.Y << ", " << at.Z;
        EXPECT_NEAR(unit->GetGroupNode()->getRotation().Y, 0, 0.01);
        EXPECT_FALSE(CPlanEditor::s_bToolRunning);
    }
}

// The same base turned half round, its back on the wall x = 0 (x -56..0, z 21..81), seen from
// the room's middle: its back stands right on the wall's face, as the drag along the wall
// keeps it, and carried towards the wall z = 0 (its right side looks that way) it goes into
// the corner: its back-left corner at (0, 10, 60), its right end on z = 0.
TEST_F(UnitDragTest, ADraggedUnitGoesIntoTheCornerAlongItsWallInTheView)
{
    // 30 px bring its right end to about 9 from the wall z = 0, 48 px to about 1.5.
    for (float pixels : {30.0f, 48.0f})
    {
        SCOPED_TRACE(pixels);
        m_Plan.Clear();
        ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60WithFronts(), {0, 0, 81},
                                        {0, 180, 0}, false));
        CUnit* unit = m_Plan.GetLastUnit();
        m_view.SetDisplayMode(EViewMode::k3D);
        m_ViewManager.SetCameraView({-280, 160, 51}, {0, 40, 51}, {0, 1, 0}, 0.75f);
        m_ViewManager.Render();
        DragTowardsWallZ0(unit, {-57, 50, 51}, pixels);
        const vector3df at = unit->GetGroupNode()->getPosition();
        EXPECT_NEAR(at.X, 0, 0.01) << at.X << ", " << at.Y << ", " << at.Z;
        EXPECT_NEAR(at.Y, 10, 0.01);
        EXPECT_NEAR(at.Z, 60, 0.01) << at.X << ", " << at.Y << ", " << at.Z;
        EXPECT_NEAR(unit->GetGroupNode()->getRotation().Y, 180, 0.01);
        EXPECT_FALSE(CPlanEditor::s_bToolRunning);
    }
}
} // namespace
