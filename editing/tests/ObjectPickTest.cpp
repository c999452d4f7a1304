// The object picker (Delete, edit and move of doors and windows) among the room's architecture
// and a unit, in the 3D view and the plan: a window 100 wide and 120 high at 100 with a pillar
// standing before it against its wall, and a base unit standing before a low window.
// A picture of each 3D click goes to object-pick-<case>.out.png in the build folder, the click
// marked by a red cross.
#include "Room3DFixture.h"

#include "RenderPicture.h"
#include "demo/DemoUnits.h"

#include "tools/PickTools.h"

#include <string>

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
};

const char* Name(EPicked picked)
{
    switch (picked)
    {
    case EPicked::kPillar: return "the pillar";
    case EPicked::kWindow: return "the window";
    case EPicked::kLowWindow: return "the low window";
    case EPicked::kUnit: return "the base unit";
    default: return "nothing";
    }
}

class ObjectPickTest : public CRoom3DTest
{
protected:
    void SetUp() override
    {
        m_Driver = irr::video::EDT_BURNINGSVIDEO;
        // The demo data's textures and a light, so that the pictures show what a user sees.
        m_pSession = std::make_unique<demo_units::CDemoSession>(true);
        CRoom3DTest::SetUp();
        if (HasFatalFailure())
            return;
        m_ViewManager.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        irr::scene::ISceneManager* scene = m_ViewManager.m_p3DSceneManager;
        scene->setAmbientLight(irr::video::SColorf(0.5f, 0.5f, 0.5f));
        scene->addLightSceneNode(nullptr, {-165, 240, 210}, irr::video::SColorf(0.6f, 0.6f, 0.6f),
                                 1000);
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
        if (m_pPillar->IsOwnNode(node))
            return EPicked::kPillar;
        if (m_pWindow->IsOwnNode(node))
            return EPicked::kWindow;
        if (m_pLowWindow->IsOwnNode(node))
            return EPicked::kLowWindow;
        if (m_pUnit->OwnsNode(node))
            return EPicked::kUnit;
        return EPicked::kNothing;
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
        EXPECT_EQ(tool.RunShowingAtOnce(), 1);
        return tool.m_pPickedNode;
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

    void TearDown() override
    {
        CRoom3DTest::TearDown();
        m_pSession.reset();
    }

    std::unique_ptr<demo_units::CDemoSession> m_pSession;
    CArchDoorWindow* m_pWindow = nullptr;
    CArchDoorWindow* m_pLowWindow = nullptr;
    CArchPillar* m_pPillar = nullptr;
    CUnit* m_pUnit = nullptr;
};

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
        // Everything looked through is shown again.
        EXPECT_TRUE(m_pPillar->GetTile(0)->isVisible());
        EXPECT_TRUE(m_pUnit->GetGroupNode()->isVisible());
    }
}
} // namespace
