// The pillar command with its placing tool: the new pillar follows the cursor in the plan,
// snaps against the room's walls and is placed by a click; Escape takes it away again.
#include "ViewFixture.h"

#include "ViewCommands.h"
#include "tools/JigFollow.h"

#include "arch/ArchPillar.h"
#include "plan/Polyline.h"

#include <cmath>

using namespace edittest;
using irr::core::vector3df;

namespace
{
// The user of the pillar command: confirms a 40 wide, 30 deep pillar and places it with the
// program's own placing tool.
class CPlacingInsertion : public IPillarInsertion
{
public:
    bool RunPillarDialog(tagPillarSizes& sizes) override
    {
        sizes = {40, 250, 30, 0};
        return true;
    }
    EToolResult PlacePillar(CArchPillar* pillar, CArchPillar2D* outline) override
    {
        result = RunPillarTool(pillar, outline);
        return result;
    }
    EToolResult result = EToolResult::kNothing;
};

class PillarToolTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_view.OnInitialUpdate();
        m_host.pillarInsertion = &m_Insertion;
        // A 300 x 300 room inside x from -300 to 0 and z from 0 to 300.
        CPolyline outline;
        for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, 300),
                                   vector3df(-300, 0, 300), vector3df(-300, 0, 0)})
            outline.AddPoint(p);
        ASSERT_TRUE(m_Room.BuildFromPolyline(&outline));
        m_nWalls = static_cast<int>(m_Room.m_Walls.GetCount());
    }

    CPoint ClientAt(const vector3df& ground) const
    {
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(ground);
        return CPoint(p.X, p.Y);
    }
    vector3df GroundAt(CPoint client)
    {
        vector3df ground;
        EXPECT_TRUE(m_ViewManager.GetGroundPoint(vector3df(0, 1, 0), client.x, client.y, ground));
        return ground;
    }
    CArchPillar* NewPillar() const
    {
        if (m_Room.m_Walls.GetCount() != m_nWalls + 1)
            return nullptr;
        return dynamic_cast<CArchPillar*>(static_cast<CWall*>(m_Room.m_Walls.GetTail()));
    }
    // Runs the command while the actions reach the view.
    void InsertWhile(std::function<void()> actions)
    {
        AfxPostCallback(std::move(actions));
        EXPECT_TRUE(m_view.ExecuteCommand(ID_ARCH_PILLAR));
    }

    CPlacingInsertion m_Insertion;
    int m_nWalls = 0;
};

TEST_F(PillarToolTest, APillarNearAWallLandsBackOnIt)
{
    // 10 in front of the wall at x = -300; the side walls are 150 and 110 away, beyond the
    // catch distance: the pillar goes straight back onto the wall, keeping its turn.
    const CPoint at = ClientAt(vector3df(-290, 0, 150));
    const vector3df ground = GroundAt(at);
    InsertWhile(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, at);
            AfxSimulateMouse(m_view, WM_LBUTTONUP, at); // a release does not place it
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, at, MK_LBUTTON);
        });
    EXPECT_EQ(m_Insertion.result, EToolResult::kAccepted);
    CArchPillar* pillar = NewPillar();
    ASSERT_NE(pillar, nullptr);
    EXPECT_NEAR(pillar->m_Position.X, -300, 0.01);
    EXPECT_NEAR(pillar->m_Position.Z, ground.Z, 0.01);
    EXPECT_EQ(pillar->m_Rotation, vector3df(0, 0, 0));
    // The outline moved with it, and the room's selector knows the pillar.
    ASSERT_NE(pillar->m_pPillar2D, nullptr);
    EXPECT_NEAR(pillar->m_pPillar2D->m_Position.X, -300, 0.01);
    EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty());
}

TEST_F(PillarToolTest, WithTheAngleFreeItTurnsItsBackOntoTheWallBeside)
{
    // 10 from the wall at z = 0, which lies on the pillar's left: with the angle free it turns
    // flat against that wall. The wall's face normal (0, 0, 1) has the perpendicular (1, 0, 0),
    // of yaw 90: the pillar turns to 90 - 180 = -90, its width along -x and its back on z = 0.
    const CPoint at = ClientAt(vector3df(-150, 0, 10));
    const vector3df ground = GroundAt(at);
    InsertWhile(
        [&]
        {
            AfxSimulateKey(m_view, VK_SPACE);
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, at);
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, at, MK_LBUTTON);
        });
    CArchPillar* pillar = NewPillar();
    ASSERT_NE(pillar, nullptr);
    EXPECT_NEAR(pillar->m_Position.X, ground.X, 0.01);
    EXPECT_NEAR(pillar->m_Position.Z, 0, 0.01);
    EXPECT_NEAR(pillar->m_Rotation.Y, -90, 0.01);
}

TEST_F(PillarToolTest, EscapeTakesTheNewPillarAway)
{
    InsertWhile(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, ClientAt(vector3df(-150, 0, 150)));
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    EXPECT_EQ(m_Insertion.result, EToolResult::kCancelled);
    EXPECT_EQ(m_Room.m_Walls.GetCount(), m_nWalls);
    EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty());
}

TEST_F(PillarToolTest, SpaceTogglesThePrompt)
{
    CJigPillar tool;
    EXPECT_EQ(tool.GetPrompt(), tool.m_strReleaseAnglePrompt);
    UINT space = VK_SPACE;
    EXPECT_EQ(tool.OnKeyDown(space), EToolResult::kGoOn);
    EXPECT_EQ(tool.m_nAngleLock, CJigFollowObject::kAngleFree);
    EXPECT_EQ(tool.GetPrompt(), tool.m_strFixAnglePrompt);
    EXPECT_EQ(tool.OnKeyDown(space), EToolResult::kGoOn);
    EXPECT_EQ(tool.GetPrompt(), tool.m_strReleaseAnglePrompt);
    // Without a pillar or a view the tool has nothing to act on.
    EXPECT_EQ(tool.Step(), EToolResult::kNothing);
    tool.m_pViewManager = &m_ViewManager;
    EXPECT_EQ(tool.Step(), EToolResult::kNothing);
}
} // namespace
