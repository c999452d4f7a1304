// The object picker (Delete, edit and move of doors and windows), the unit picker (Rotate) and
// the press that starts a drag, among the room's architecture and units, in the 3D view and the
// plan: a window 100 wide and 120 high at 100 with a pillar standing before it against its
// wall, a base unit standing before a low window, and a wall unit with a free-standing pillar
// before its left part and a free-standing base unit before its right part.
// A picture of each 3D click goes to object-pick-<case>.out.png in the build folder, the click
// marked by a red cross.
#include "Room3DFixture.h"

#include "RenderPicture.h"
#include "ScriptedDialog.h"
#include "demo/DemoUnits.h"

#include "tools/PickTools.h"

#include <string>
#include <vector>

using namespace edittest;
using irr::core::vector3df;

namespace
{
enum class EPicked
{
    kNothing,
    kPillar,
    kWindow,    // the window behind the pillar
    kLowWindow, // the window behind the base unit
    kUnit,
    kWallUnit, // the wall unit behind the free-standing pillar and base unit
    kFreeBase, // the free-standing base unit
};

const char* Name(EPicked picked)
{
    switch (picked)
    {
    case EPicked::kPillar: return "the pillar";
    case EPicked::kWindow: return "the window";
    case EPicked::kLowWindow: return "the low window";
    case EPicked::kUnit: return "the base unit";
    case EPicked::kWallUnit: return "the wall unit";
    case EPicked::kFreeBase: return "the free-standing base unit";
    default: return "nothing";
    }
}

class ObjectPickTest : public CLitRoom3DTest
{
protected:
    void SetUp() override
    {
        CLitRoom3DTest::SetUp();
        if (HasFatalFailure())
            return;
        // The window on the wall x = -330: z 150..250, 100 to 220 high.
        m_pWindow = m_Room.AddOpening({-330, 0, 150}, {0, 0, 0}, true, WallIndex(-330, 210),
                                      100, 120, 100);
        ASSERT_NE(m_pWindow, nullptr);
        // The pillar before it: x -330..-300, z 180..220, 250 high.
        m_pPillar = AddPillar({-330, 0, 180}, 40, 30);
        ASSERT_NE(m_pPillar, nullptr);
        // The low window on the wall z = 420: x -160..-60, 60 to 180 high; the base unit before
        // it, turned to face -z: x -140..-80, z 364..420, its worktop at 82 and above.
        m_pLowWindow = m_Room.AddOpening({-160, 0, 420}, {0, 90, 0}, true, WallIndex(-100, 420),
                                         100, 120, 60);
        ASSERT_NE(m_pLowWindow, nullptr);
        m_pUnit = PlaceUnit(unit_tables::BU2D60WithFronts(), {-140, 0, 420}, 90);
        ASSERT_NE(m_pUnit, nullptr);
        // The wall unit on the wall z = 0, turned to face +z: x -260..-200, z 0..35, 140 to
        // 212 high. Before its left part a pillar stands on its own (x -245..-215, z 80..110),
        // before its right part a base unit facing it (x -230..-170, z 150..206, its doors
        // 10 to 82 high).
        m_pWallUnit = PlaceUnit(WallUnit60(), {-200, 0, 0}, 270);
        ASSERT_NE(m_pWallUnit, nullptr);
        m_pFreePillar = AddPillar({-245, 0, 80}, 30, 30);
        ASSERT_NE(m_pFreePillar, nullptr);
        m_pFreeBase = PlaceUnit(unit_tables::BU2D60WithFronts(), {-170, 0, 150}, 270);
        ASSERT_NE(m_pFreeBase, nullptr);
        m_Plan.SetDialogs(&m_Dialogs);
        m_Room.GetTriangleSelector(true);
        m_ViewManager.UpdateScenes();
    }

    // The index of the wall whose footprint holds the plan point (x, z).
    int WallIndex(float x, float z) const
    {
        int index = 0;
        for (POSITION pos = m_Room.m_Walls.GetHeadPosition(); pos; ++index)
        {
            const CWall* wall = static_cast<const CWall*>(m_Room.m_Walls.GetNext(pos));
            irr::core::aabbox3df box(wall->m_Points[0]);
            for (int i = 1; i < wall->m_Points.GetSize(); ++i)
                box.addInternalPoint(wall->m_Points[i]);
            if (x >= box.MinEdge.X - 0.5f && x <= box.MaxEdge.X + 0.5f &&
                z >= box.MinEdge.Z - 0.5f && z <= box.MaxEdge.Z + 0.5f)
                return index;
        }
        return -1;
    }

    EPicked What(irr::scene::ISceneNode* node) const
    {
        if (!node)
            return EPicked::kNothing;
        if (m_pPillar->IsOwnNode(node) || m_pFreePillar->IsOwnNode(node))
            return EPicked::kPillar;
        if (m_pWindow->IsOwnNode(node))
            return EPicked::kWindow;
        if (m_pLowWindow->IsOwnNode(node))
            return EPicked::kLowWindow;
        return What(UnitOf(node));
    }
    EPicked What(const CUnit* unit) const
    {
        if (!unit)
            return EPicked::kNothing;
        if (unit == m_pUnit)
            return EPicked::kUnit;
        if (unit == m_pWallUnit)
            return EPicked::kWallUnit;
        if (unit == m_pFreeBase)
            return EPicked::kFreeBase;
        return EPicked::kNothing;
    }
    const CUnit* UnitOf(irr::scene::ISceneNode* node) const
    {
        for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
            if (unit->OwnsNode(node))
                return unit.get();
        return nullptr;
    }

    // The picker as the Delete command runs it (the room's walls, then the plan's units),
    // clicked at a client point.
    irr::scene::ISceneNode* PickAt(const CPoint& client)
    {
        CJigSelectNode tool;
        tool.m_pViewManager = &m_ViewManager;
        tool.m_Candidates.AddTail(&m_Room.m_Walls);
        for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
            tool.m_Candidates.AddTail(unit.get());
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        EXPECT_EQ(tool.RunShowingAtOnce(), EToolResult::kAccepted);
        return tool.m_pPickedNode;
    }

    // The unit Rotate turns at a click, by 90 typed into its dialog (then turned back); a click
    // that takes none leaves the unit picker waiting, and Escape then ends it.
    const CUnit* RotateAt(const CPoint& client)
    {
        std::vector<float> before;
        for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
            before.push_back(unit->GetGroupNode()->getRotation().Y);
        m_Dialogs.angles = {90};
        AfxPostCallback(
            [&]
            {
                AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON);
                AfxPostCallback([&] { AfxSimulateKey(m_view, VK_ESCAPE); });
            });
        m_Plan.RotateUnit();
        CUnit* rotated = nullptr;
        for (size_t i = 0; i < before.size(); ++i)
        {
            CUnit* unit = m_Plan.GetUnits()[i].get();
            if (unit->GetGroupNode()->getRotation().Y != before[i])
            {
                EXPECT_EQ(rotated, nullptr) << "more than one unit turned";
                rotated = unit;
                unit->SetRotation({0, before[i], 0});
            }
        }
        m_ViewManager.UpdateScenes();
        return rotated;
    }

    // The unit a press of the view takes, as a drag would start.
    const CUnit* PressAt(const CPoint& client)
    {
        AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON);
        const CUnit* pressed = m_Plan.m_pPickedUnit;
        AfxSimulateMouse(m_view, WM_LBUTTONUP, client, 0);
        return pressed;
    }

    // A picture of the 3D view with the clicked point marked by a red cross.
    void Picture(const std::string& name, const vector3df& clicked)
    {
        const irr::video::SColor red(255, 255, 0, 0);
        for (const vector3df& arm : {vector3df(6, 0, 0), vector3df(0, 6, 0), vector3df(0, 0, 6)})
            m_ViewManager.AddOverlayLine(clicked - arm, clicked + arm, red, 2);
        m_ViewManager.Render();
        std::string file = "object-pick-" + name;
        for (char& ch : file)
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-')
                ch = '-';
        const std::string path = roomtest::OutputPath(file);
        EXPECT_TRUE(m_ViewManager.SaveImage(FromUtf8(path)));
        m_ViewManager.Render(); // the picker's frames carry no cross
    }

    CArchDoorWindow* m_pWindow = nullptr;
    CArchDoorWindow* m_pLowWindow = nullptr;
    CArchPillar* m_pPillar = nullptr;
    CUnit* m_pUnit = nullptr;
    CUnit* m_pWallUnit = nullptr;
    CArchPillar* m_pFreePillar = nullptr;
    CUnit* m_pFreeBase = nullptr;
    CScriptedPlanDialogs m_Dialogs;
};

// Delete takes the object clicked; Rotate and the press take the same when it is a unit, and
// no unit otherwise (a pillar in front hides the unit behind it).
TEST_F(ObjectPickTest, TheClickTakesWhatStandsInFrontAmongOpeningsPillarsAndUnits)
{
    // Inside at eye level before the pillar; from the room's side towards the window's left
    // part; from outside, behind the wall of the window; at eye level before the base unit.
    const vector3df inside(-120, 160, 200), pillarFront(-300, 160, 200);
    const vector3df aside(-150, 160, 90), outside(-600, 170, 200);
    const vector3df beforeUnit(-110, 160, 200), worktop(-110, 60, 420);
    const struct
    {
        const char* name;
        bool home;             // the 3D view's home placement, else the camera below
        vector3df eye, target;
        vector3df clicked;     // the scene point the click is on (plan: y 0)
        EViewMode mode;
        EPicked expected;
    } cases[] = {
        {"home, the pillar's top", true, {}, {}, {-315, 250, 200}, EViewMode::k3D, EPicked::kPillar},
        {"home, the pillar's face towards the room", true, {}, {}, {-300, 160, 200}, EViewMode::k3D,
         EPicked::kPillar},
        {"eye level, the pillar at the window's height", false, inside, pillarFront,
         {-300, 160, 200}, EViewMode::k3D, EPicked::kPillar},
        // From outside the walls and the window's faces are seen from behind and not drawn
        // (the view looks into the room through them): the pillar's back shows.
        {"outside, the pillar behind the window", false, outside, {-330, 160, 200},
         {-330, 160, 200}, EViewMode::k3D, EPicked::kPillar},
        // The same for the low window: the back of the unit standing against the wall inside
        // shows where the window is.
        {"outside, the unit seen where the low window is", false, {-110, 120, 700},
         {-110, 70, 420}, {-110, 70, 420}, EViewMode::k3D, EPicked::kUnit},
        {"eye level, the pane with nothing before it", false, inside, pillarFront,
         {-330, 140, 235}, EViewMode::k3D, EPicked::kWindow},
        {"from aside, the frame beside the pillar", false, aside, {-330, 160, 200},
         {-330, 160, 172}, EViewMode::k3D, EPicked::kWindow},
        {"eye level, the worktop before a low window", false, beforeUnit, worktop,
         {-110, 85, 395}, EViewMode::k3D, EPicked::kUnit},
        // The wall unit from the middle of the room at eye level and from outside behind the
        // wall z = 420: the pillar stands before its left part, the free-standing base unit
        // before the lower part of its right part, seen from low down.
        {"eye level, the pillar before the wall unit", false, {-230, 160, 300}, {-230, 176, 0},
         {-230, 176, 35}, EViewMode::k3D, EPicked::kPillar},
        {"outside, the pillar before the wall unit", false, {-230, 170, 700}, {-230, 176, 0},
         {-230, 176, 35}, EViewMode::k3D, EPicked::kPillar},
        {"eye level, the wall unit beside the pillar", false, {-205, 160, 300}, {-205, 176, 0},
         {-205, 176, 35}, EViewMode::k3D, EPicked::kWallUnit},
        {"low down, the base unit before the wall unit", false, {-205, 40, 260}, {-205, 176, 35},
         {-205, 176, 35}, EViewMode::k3D, EPicked::kFreeBase},
        {"the plan, the pillar", false, {}, {}, {-315, 0, 200}, EViewMode::kPlan, EPicked::kPillar},
        {"the plan, the window beside the pillar", false, {}, {}, {-335, 0, 165}, EViewMode::kPlan,
         EPicked::kWindow},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.mode == EViewMode::kPlan)
            m_view.SetDisplayMode(EViewMode::kPlan);
        else if (c.home)
        {
            m_view.SetDisplayMode(EViewMode::k3D);
            m_ViewManager.ResetView();
        }
        else
            Look(c.eye, c.target);
        m_ViewManager.Render();
        const CPoint client = ClientAt(c.clicked);
        if (c.mode == EViewMode::k3D)
            Picture(c.name, c.clicked);
        const EPicked picked = What(PickAt(client));
        EXPECT_EQ(picked, c.expected) << Name(picked) << " instead of " << Name(c.expected);
        const bool unit = c.expected == EPicked::kUnit || c.expected == EPicked::kWallUnit ||
                          c.expected == EPicked::kFreeBase;
        const EPicked unitExpected = unit ? c.expected : EPicked::kNothing;
        const EPicked rotated = What(RotateAt(client));
        EXPECT_EQ(rotated, unitExpected) << "Rotate took " << Name(rotated);
        const EPicked pressed = What(PressAt(client));
        EXPECT_EQ(pressed, unitExpected) << "the press took " << Name(pressed);
        // Everything looked through is shown again.
        EXPECT_TRUE(m_pPillar->GetTile(0)->isVisible());
        EXPECT_TRUE(m_pUnit->GetGroupNode()->isVisible());
    }
}
} // namespace
