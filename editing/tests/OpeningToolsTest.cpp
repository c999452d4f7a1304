// The door and window placing tools on the small room's wall A (A = (0, 0, 0), B = (0, 0, 400),
// 20 thick), and the move command that runs them.
#include "RoomFixture.h"
#include "ShippedLabels.h"

#include "ViewCommands.h"
#include "tools/OpeningTools.h"

#include "OpeningRecords.h"
#include "plan/Circle.h"
#include "plan/Dim.h"

#include "ui/Document.h"

#include <functional>
#include <string>
#include <vector>

using namespace edittest;
using irr::core::vector3df;

namespace
{
class OpeningToolsTest : public CRoomViewTest
{
protected:
    void SetUp() override
    {
        CRoomViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Record.width = 80;
        m_Record.height = 200;
        m_Record.thickness = 20;
    }
    // The move command on the room's door, picked in the plan; placing acts once the placing
    // tool has taken over and waits.
    bool MoveTheDoor(std::function<void()> placing)
    {
        m_frame.action = std::move(placing);
        const CPoint door = ClientAt(vector3df(-10, 0, 140));
        AfxPostCallback(
            [this, door]
            {
                AfxSimulateMouse(m_view, WM_LBUTTONDOWN, door, MK_LBUTTON); // the picker
                m_frame.SetTimer(1, 100);
            });
        return m_view.ExecuteCommand(ID_ARCH_MOVE_DOOR);
    }
    tagOpeningStruct m_Record;
};

TEST_F(OpeningToolsTest, TypingADistancePutsTheStartThatFarAlongTheWall)
{
    CJigArchDoorWindow2D tool;
    tool.m_pViewManager = &m_ViewManager;
    tool.m_pWall = m_Room.FindWall2D(m_pWallA);
    tool.m_pOpening = &m_Record;
    const CPoint at = ClientAt(vector3df(-10, 0, 300));
    AfxPostCallback(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, at);
            AfxSimulateKey(m_view, '5');
            AfxSimulateKey(m_view, '0');
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, at, MK_LBUTTON);
        });
    EXPECT_EQ(tool.Run(), EToolResult::kAccepted);
    // "50" with centimetre drawings: 50 from A along the wall, wherever the cursor is.
    EXPECT_NEAR(tool.m_StartPoint.X, 0, 0.01);
    EXPECT_NEAR(tool.m_StartPoint.Z, 50, 0.01);
    EXPECT_EQ(tool.m_strDistance, CString(L"50"));
    ASSERT_NE(tool.GetDimension(), nullptr);
    EXPECT_NEAR(tool.GetDimension()->GetEnd().Z, 50, 0.01);
}

TEST_F(OpeningToolsTest, KeysOfThePlanTool)
{
    CJigArchDoorWindow2D tool;
    // Space steps the side from the default 3: 1, 2, 3, 0, then 1 again.
    EXPECT_EQ(tool.m_OpeningSide, EDoorSide::kEndBase);
    const int sides[] = {1, 2, 3, 0, 1};
    for (int expected : sides)
    {
        UINT space = VK_SPACE;
        EXPECT_EQ(tool.OnKeyDown(space), EToolResult::kGoOn);
        EXPECT_EQ(DoorSideNumber(tool.m_OpeningSide), expected);
    }
    // Digits, the numeric pad and the decimal keys type; Backspace takes one back; another key
    // commits, and the next digit starts a new distance.
    const struct
    {
        UINT key;
        EToolResult result;
        const wchar_t* text;
    } keys[] = {{'1', EToolResult::kGoOn, L"1"},
                {VK_NUMPAD0 + 2, EToolResult::kGoOn, L"12"},
                {VK_OEM_PERIOD, EToolResult::kGoOn, L"12."},
                {'5', EToolResult::kGoOn, L"12.5"},
                {VK_OEM_COMMA, EToolResult::kGoOn, L"12.5"}, // one decimal sign
                {VK_BACK, EToolResult::kGoOn, L"12."},
                {VK_LEFT, EToolResult::kGoOn, L"12."},
                {'7', EToolResult::kGoOn, L"7"},
                {VK_ESCAPE, EToolResult::kCancelled, L"7"}};
    for (const auto& k : keys)
    {
        UINT key = k.key;
        EXPECT_EQ(tool.OnKeyDown(key), k.result) << k.key;
        EXPECT_EQ(tool.m_strDistance, CString(k.text)) << k.key;
    }
    CJigArchDoorWindow2D empty;
    UINT escape = VK_ESCAPE;
    EXPECT_EQ(empty.OnKeyDown(escape), EToolResult::kCancelled);
}

TEST_F(OpeningToolsTest, AWindowHasNoSwingADoorHasOne)
{
    // The demo text table in English, so that each tool's prompt is its own key's text.
    const CShippedLabels labels(L"ENU");
    ASSERT_TRUE(labels.IsLoaded());
    const wchar_t* const doorPrompt = L"Press space to change the opening side...";
    const wchar_t* const windowPrompt = L"Click to place the window...";
    for (bool window : {false, true})
    {
        SCOPED_TRACE(window);
        PointAt(vector3df(-10, 0, 200));
        CJigArchDoorWindow2D tool;
        tool.m_pViewManager = &m_ViewManager;
        tool.m_pWall = m_Room.FindWall2D(m_pWallA);
        tool.m_pOpening = &m_Record;
        tool.m_bWindow = window;
        EXPECT_EQ(tool.Step(), EToolResult::kGoOn);
        // "MSG_INSERT_WINDOW" for a window, "MSG_CHANGEOPENING" (space turns it) for a door.
        EXPECT_EQ(tool.GetPrompt(), CString(window ? windowPrompt : doorPrompt));
        EXPECT_EQ(tool.GetSwing() != nullptr, !window);
        if (!window)
        {
            // Side 3: the arc's corner is M, the end of the opening (80 along from z = 200).
            EXPECT_NEAR(tool.GetSwing()->getPosition().Z, 280, 0.01);
        }
    }
    CJigArchDoorWindow2D missing;
    EXPECT_EQ(missing.Step(), EToolResult::kNothing);
}

TEST_F(OpeningToolsTest, In3DAClickPastTheWallsEndEndsTheOpeningThere)
{
    m_view.SetDisplayMode(EViewMode::k3D);
    m_ViewManager.UpdateScenes();
    // 60 before B: an 80 wide opening would reach 20 past it, so nothing is drawn.
    PointAt(vector3df(0, 0, 340));
    CJigArchDoorWindow tool;
    tool.m_pViewManager = &m_ViewManager;
    tool.m_pWall = m_pWallA;
    tool.m_pOpening = &m_Record;
    m_Record.elevation = 90;
    const unsigned frames = m_ViewManager.m_nFrame;
    EXPECT_EQ(tool.Step(), EToolResult::kGoOn);
    EXPECT_EQ(m_ViewManager.m_nFrame, frames);
    EXPECT_EQ(tool.OnLButtonDown(CPoint()), EToolResult::kAccepted);
    EXPECT_NEAR(tool.m_StartPoint.Z, 320, 0.01); // B - 80
    EXPECT_NEAR(tool.m_StartPoint.Y, 90, 0.01);
    // Well inside the wall the preview is drawn.
    PointAt(vector3df(0, 0, 150));
    EXPECT_EQ(tool.Step(), EToolResult::kGoOn);
    EXPECT_GT(m_ViewManager.m_nFrame, frames);
    EXPECT_NEAR(tool.m_StartPoint.Z, 150, 1.0);
    // A wall without its base line has nothing to slide along.
    CWall bare(CPointArray(), 250, nullptr, nullptr, 0, 0);
    tool.m_pWall = &bare;
    EXPECT_EQ(tool.Step(), EToolResult::kNothing);
}

namespace
{
// The points of an arc where the plan draws them.
std::vector<vector3df> PlanPoints(CCircle& arc)
{
    if (irr::scene::ISceneNode* parent = arc.getParent())
        parent->updateAbsolutePosition();
    arc.updateAbsolutePosition();
    std::vector<vector3df> points;
    for (int i = 0; i < arc.GetPointCount(); ++i)
    {
        vector3df p = arc.GetPoint(i);
        arc.getAbsoluteTransformation().transformVect(p);
        points.push_back(p);
    }
    return points;
}

// The placing tool's swing: the one arc that hangs from the plan's root itself (a door's arc
// hangs from its symbol).
CCircle* PlacingSwing(irr::scene::ISceneManager& plan)
{
    CCircle* swing = nullptr;
    for (irr::scene::ISceneNode* child : plan.getRootSceneNode()->getChildren())
    {
        if (auto* arc = dynamic_cast<CCircle*>(child))
        {
            EXPECT_EQ(swing, nullptr) << "one swing";
            swing = arc;
        }
    }
    return swing;
}

void ExpectNearPoint(const vector3df& actual, const vector3df& expected, float within)
{
    EXPECT_NEAR(actual.X, expected.X, within) << "x";
    EXPECT_NEAR(actual.Z, expected.Z, within) << "z";
}
} // namespace

// The room's 80 wide door moved in the plan to run from z = 220 to 300 on wall A ("220" typed;
// base line x = 0, the room's face; far face x = -20), Space pressed until the side shows. The
// swing the tool shows then is the arc the placed door draws: its hinge, and the open leaf's end
// 30 degrees off the wall (80 x sin 30 = 40 across, 80 x cos 30 = 69.28 along). The placed
// door's outline lies 0.1 beyond each face.
TEST_F(OpeningToolsTest, TheSwingShownWhilePlacingIsTheArcOfThePlacedDoor)
{
    const struct
    {
        EDoorSide side;
        int spaces; // from the tool's own counter: 1, 2, 3, 0
        vector3df hinge, leafEnd;
    } cases[] = {
        {EDoorSide::kEndFar, 4, {-20, 0, 300}, {-60, 0, 230.72f}},
        {EDoorSide::kStartFar, 1, {-20, 0, 220}, {-60, 0, 289.28f}},
        {EDoorSide::kStartBase, 2, {0, 0, 220}, {40, 0, 289.28f}},
        {EDoorSide::kEndBase, 3, {0, 0, 300}, {40, 0, 230.72f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("side " + std::to_string(DoorSideNumber(c.side)));
        ASSERT_NO_FATAL_FAILURE(LoadRoom());
        const CPoint door = ClientAt(vector3df(-10, 0, 140));
        std::vector<vector3df> shown;
        const auto placing = [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, ClientAt(vector3df(-10, 0, 300)));
            for (UINT digit : {'2', '2', '0'})
                AfxSimulateKey(m_view, digit);
            for (int i = 0; i < c.spaces; ++i)
                AfxSimulateKey(m_view, VK_SPACE);
            // Once the tool has drawn the side, the swing is read and the door placed.
            AfxPostCallback(
                [&]
                {
                    if (CCircle* swing = PlacingSwing(*m_ViewManager.m_p2DSceneManager))
                        shown = PlanPoints(*swing);
                    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, door, MK_LBUTTON);
                });
        };
        ASSERT_TRUE(MoveTheDoor(placing));
        ASSERT_NE(Door(), nullptr);
        ASSERT_NE(Door()->m_pSymbol, nullptr);
        EXPECT_NEAR(Door()->m_Points[0].Z, 220, 0.01) << "the door's start";
        EXPECT_EQ(Door()->m_pSymbol->GetOpeningSide(), c.side);
        ASSERT_NE(Door()->m_pSymbol->GetSwingArc(), nullptr);
        const std::vector<vector3df> placed = PlanPoints(*Door()->m_pSymbol->GetSwingArc());
        // The sector's points: the closed leaf's end, the arc, the open leaf's end, the hinge.
        ASSERT_EQ(shown.size(), placed.size());
        ASSERT_GE(shown.size(), 3u);
        const struct
        {
            const char* name;
            const std::vector<vector3df>& points;
        } drawings[] = {{"shown while placing", shown}, {"placed", placed}};
        for (const auto& drawing : drawings)
        {
            SCOPED_TRACE(drawing.name);
            ExpectNearPoint(drawing.points.back(), c.hinge, 0.15f);
            ExpectNearPoint(drawing.points[drawing.points.size() - 2], c.leafEnd, 0.15f);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            ExpectNearPoint(shown[i], placed[i], 0.15f);
    }
}

TEST_F(OpeningToolsTest, MovingADoorInThePlanByTyping50)
{
    ASSERT_TRUE(CDomoraView::IsCommandEnabled(ID_ARCH_MOVE_DOOR));
    const int modified = m_RoomHost.modified;
    // With a document the view draws; the frame drawn last when the door has moved shows the
    // door still at its old place (and the tool's prompt): the view must draw after the move.
    CDocument document;
    document.AddView(&m_view);
    unsigned frameWhenMoved = 0;
    m_RoomHost.onModified = [&] { frameWhenMoved = m_ViewManager.m_nFrame; };
    const CPoint door = ClientAt(vector3df(-10, 0, 140));
    // The placing tool's input, once the picker has ended and the placing tool waits.
    EXPECT_TRUE(MoveTheDoor(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, ClientAt(vector3df(-10, 0, 300)));
            AfxSimulateKey(m_view, '5');
            AfxSimulateKey(m_view, '0');
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, door, MK_LBUTTON);
        }));
    ASSERT_EQ(m_pWallA->m_Doors.GetCount(), 1);
    CArchDoorWindow* moved = static_cast<CArchDoorWindow*>(m_pWallA->m_Doors.GetHead());
    // The 80 wide door now runs from z = 50 to 130 and crosses the 20 cm wall from 0.1 in the
    // room to 0.1 beyond its back face.
    EXPECT_NEAR(moved->m_Points[0].Z, 50, 0.01);
    EXPECT_NEAR(moved->m_Points[1].Z, 130, 0.01);
    EXPECT_NEAR(moved->m_Points[0].X, 0.1, 0.001);
    EXPECT_NEAR(moved->m_Points[2].X, -20.1, 0.001);
    EXPECT_GT(m_RoomHost.modified, modified);
    EXPECT_GT(m_ViewManager.m_nFrame, frameWhenMoved);
    EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty()) << m_Room.CheckInvariants().Str();
    m_RoomHost.onModified = nullptr;
    document.RemoveView(&m_view);
}
} // namespace
