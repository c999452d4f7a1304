// The picking tools in the plan of a small room: two walls, a door, a window and a pillar loaded
// by the room's own code, and boxes standing for units.
#include "ViewFixture.h"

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
// Wall A on x = 0 (room face +x) from z = 0 to 400 with a door from z = 100 to 180; wall B on
// z = 400 (room face -z) with a window from x = 200 to 280; a 40 x 30 pillar at (300, 0, 100).
const wchar_t* const kRoom =
    L"<Project><A><Floor>"
    L"<Point Value=\"0,0,0\"/><Point Value=\"400,0,0\"/><Point Value=\"400,0,400\"/>"
    L"<Point Value=\"0,0,400\"/></Floor>"
    L"<Wall><Point Value=\"0,0,0\"/><Point Value=\"0,0,400\"/><Point Value=\"-20,0,400\"/>"
    L"<Point Value=\"-20,0,0\"/><Point Value=\"-20,250,0\"/><Point Value=\"-20,250,400\"/>"
    L"<Point Value=\"0,250,400\"/><Point Value=\"0,250,0\"/>"
    L"<D Height=\"200\" Width=\"80\" Depth=\"20.2\"><Point Value=\"0.1,0,100\"/>"
    L"<Point Value=\"0.1,0,180\"/><Point Value=\"-20.1,0,180\"/><Point Value=\"-20.1,0,100\"/>"
    L"</D></Wall>"
    L"<Wall><Point Value=\"0,0,400\"/><Point Value=\"400,0,400\"/><Point Value=\"400,0,420\"/>"
    L"<Point Value=\"0,0,420\"/><Point Value=\"0,250,420\"/><Point Value=\"400,250,420\"/>"
    L"<Point Value=\"400,250,400\"/><Point Value=\"0,250,400\"/>"
    L"<W Height=\"100\" Width=\"80\" Depth=\"20.2\"><Point Value=\"200,100,399.9\"/>"
    L"<Point Value=\"280,100,399.9\"/><Point Value=\"280,100,420.1\"/>"
    L"<Point Value=\"200,100,420.1\"/></W></Wall>"
    L"<Pillar Height=\"250cm\" Width=\"40cm\" Depth=\"30cm\" Position=\"300,0,100\" "
    L"Rotation=\"0,0,0\"><Point Value=\"0,0,0\"/><Point Value=\"0,0,40\"/>"
    L"<Point Value=\"30,0,40\"/><Point Value=\"30,0,0\"/></Pillar></A></Project>";

// A unit standing for the plan's units: it owns one box of the plan.
class CBoxUnit : public CUnit
{
public:
    CBoxUnit(CViewManager* view, irr::scene::ISceneNode* box)
        : CUnit(1, vector3df(0, 0, 0), vector3df(0, 0, 0), view->m_p2DSceneManager,
                view->m_p2DDriver, view),
          m_pBox(box)
    {
    }
    bool OwnsNode(irr::scene::ISceneNode* node) const override { return node == m_pBox; }
    void SetSelected(const bool& selected) override { m_bSelectedNow = selected; }
    bool m_bSelectedNow = false;

private:
    irr::scene::ISceneNode* m_pBox;
};

class PickToolsTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_view.OnInitialUpdate();
        m_view.SetDisplayMode(1);
        CXMLFileGenericNew project;
        ASSERT_TRUE(project.LoadFromString(CString(kRoom)));
        m_Room.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
        ASSERT_EQ(m_Room.m_Walls.GetCount(), 3);
        m_pWallA = static_cast<CWall*>(m_Room.m_Walls.GetHead());
        m_pWallB = static_cast<CWall*>(m_Room.m_Walls.GetAt(m_Room.m_Walls.FindIndex(1)));
        m_pPillar = dynamic_cast<CArchPillar*>(static_cast<CWall*>(m_Room.m_Walls.GetTail()));
        ASSERT_NE(m_pPillar, nullptr);
        m_ViewManager.UpdateScenes();
    }

    // The view's client point over a plan point, and the same on the screen.
    CPoint ClientAt(const vector3df& plan) const
    {
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(plan);
        return CPoint(p.X, p.Y);
    }
    CPoint ScreenAt(const vector3df& plan) const
    {
        CPoint screen = ClientAt(plan);
        m_view.ClientToScreen(&screen);
        return screen;
    }
    void PointAt(const vector3df& plan)
    {
        const CPoint screen = ScreenAt(plan);
        SetCursorPos(screen.x, screen.y);
    }
    irr::scene::ISceneNode* Box(const vector3df& centre, float height)
    {
        irr::scene::ISceneManager* plan = m_ViewManager.m_p2DSceneManager;
        irr::scene::IMeshSceneNode* box = plan->addCubeSceneNode(
            1.0f, nullptr, -1, centre, vector3df(0, 0, 0), vector3df(40, height, 40));
        box->updateAbsolutePosition();
        return box;
    }
    CArchDoorWindow* Door() const { return static_cast<CArchDoorWindow*>(m_pWallA->m_Doors.GetHead()); }
    CArchDoorWindow* Window() const
    {
        return static_cast<CArchDoorWindow*>(m_pWallB->m_Windows.GetHead());
    }

    CWall* m_pWallA = nullptr;
    CWall* m_pWallB = nullptr;
    CArchPillar* m_pPillar = nullptr;
};

TEST_F(PickToolsTest, TheObjectPickerTakesOpeningsAndPillarsOnly)
{
    const struct
    {
        const char* name;
        vector3df at;
        bool wallHit;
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
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        EXPECT_EQ(tool.Run(), 1);
        EXPECT_TRUE(c.picked(tool.m_pPickedNode));
        EXPECT_EQ(tool.m_bWallHit, c.wallHit);
        // Every node hidden while looking behind is shown again.
        EXPECT_TRUE(m_Room.FindWall2D(m_pWallA)->isVisible());
        EXPECT_TRUE(Door()->m_pSymbol->isVisible());
        EXPECT_TRUE(m_pPillar->m_pPillar2D->isVisible());
    }
}

TEST_F(PickToolsTest, LayeredPickingOffersTheHighestOfUpToFourAndShowsThemAgain)
{
    // Five boxes stacked over (200, 250): the plan looks down, so the top one comes first.
    std::vector<irr::scene::ISceneNode*> stack;
    for (int i = 0; i < 5; ++i)
        stack.push_back(Box(vector3df(200, 20.0f + 40.0f * i, 250), 40));
    const irr::core::position2di p = m_ViewManager.GetScreenPoint(vector3df(200, 0, 250));
    std::vector<irr::scene::ISceneNode*> offered;
    PickLayered(&m_ViewManager, CPoint(p.X, p.Y),
                [&](irr::scene::ISceneNode* node)
                {
                    offered.push_back(node);
                    return false; // nothing claimed: every node found is offered
                });
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0], stack[4]);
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
    AfxPostCallback(
        [&]
        {
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, floor, MK_LBUTTON);
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, onUnit, MK_LBUTTON);
        });
    EXPECT_EQ(tool.Run(), 1);
    EXPECT_EQ(tool.m_pPickedUnit, &unit);
    EXPECT_TRUE(unit.m_bSelectedNow);
    box->remove();
    CJigSelectUnit withoutUnits;
    EXPECT_EQ(withoutUnits.OnLButtonDown(ScreenAt(vector3df(200, 0, 200))), 2);
}

TEST_F(PickToolsTest, WallPickersTakeTheNearestWallAtEveryStep)
{
    const struct
    {
        const char* name;
        vector3df at;
        bool pillars;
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
        PointAt(c.at);
        CJigSelectWall tool;
        tool.m_pViewManager = &m_ViewManager;
        tool.m_pWalls = &m_Room.m_Walls;
        tool.m_bPillarsAllowed = c.pillars;
        EXPECT_EQ(tool.Step(), 0);
        EXPECT_EQ(tool.m_pPickedWall, c.expected3D);
        EXPECT_TRUE(c.expected3D->m_bHighlighted);
        UINT key = 'A';
        EXPECT_EQ(tool.OnKeyDown(key), 0);
        EXPECT_FALSE(c.expected3D->m_bHighlighted);

        // The plan picker never takes the pillar.
        CJigSelectWall2D plan;
        plan.m_pViewManager = &m_ViewManager;
        plan.m_pWalls = &m_Room.m_Walls2D;
        EXPECT_EQ(plan.Step(), 0);
        CWall* expected2D = c.expected3D == m_pPillar ? m_pWallB : c.expected3D;
        ASSERT_NE(plan.m_pPickedWall, nullptr);
        EXPECT_EQ(plan.m_pPickedWall->m_pWall, expected2D);
        EXPECT_TRUE(plan.m_pPickedWall->IsHighlighted());
        EXPECT_EQ(plan.OnLButtonDown(CPoint()), 1);
        EXPECT_FALSE(plan.m_pPickedWall->IsHighlighted());
    }
    CJigSelectWall2D missing;
    EXPECT_EQ(missing.Step(), 2);
    UINT escape = VK_ESCAPE;
    EXPECT_EQ(missing.OnKeyDown(escape), 3);
}
} // namespace
