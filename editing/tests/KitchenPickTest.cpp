// Every kind of unit of the demo's sample kitchen picked where a user clicks it, in the 3D view
// and in the plan, on each drawing driver, by each way the commands pick: the press that starts
// a drag (the plan editor's pick), the unit chooser of Rotate, Modify and the insertion's base,
// and the object chooser of Delete, which must then ask about the unit and never about the
// walls behind it. An L corner unit and a free-standing fridge join the kitchen's base, wall,
// tall and housing units, its housed appliances and its two accessories.
// A picture of each click goes to kitchen-pick-<case>-<driver>[-plan].out.png in the build
// folder; the click is at the middle of the 3D picture.
#include "ViewFixture.h"

#include "DemoUnitsView.h"
#include "PictureCheck.h"
#include "model/PlanTables.h"

#include "BuildFolders.h"
#include "EditingTexts.h"
#include "ViewCommands.h"
#include "model/Unit.h"
#include "services/MessageRecorder.h"
#include "tools/PickTools.h"

#include <limits>
#include <string>

using irr::core::vector3df;

namespace
{
using namespace edittest;

// Where the click goes: the middle of the unit's front or of its top.
enum class EFace
{
    kFront,
    kTop
};

struct SPickCase
{
    const char* name;
    int unit; // index in the plan's units
    EFace face;
    bool inPlan = true; // also clicked in the plan
};

// The sample kitchen's units in file order, then the two placed by the test.
enum EUnit
{
    kFridgeHousing, // TUFR60 with its integrated fridge, x 464..520, z 0..60
    kBaseRight,     // BU2D60 under a wall unit
    kSinkBase,      // BUSK60 with its sink and tap, under a wall unit
    kHobBase,       // BUHB60 with its hob, under the hood unit
    kWallLeft,
    kWallRight,     // WU2D60 over the sink base, 140 to 212 high
    kHoodUnit,      // WUHD60 with its hood
    kDrawers,       // BU3K30 on the wall x = 0
    kBaseLeft,      // BU2D60 on the wall x = 0, z 200..260
    kOvenHousing,   // TUOV60 with its oven, z 280..340
    kBowl,          // the glass fruit bowl, moved onto the drawer unit's worktop
    kFern,          // the fern on the floor at (300, 0, 330)
    kCorner,        // BUCL9090, placed at (200, 0, 20)
    kFreeFridge,    // a fridge standing on its own, placed at (100, 0, 100)
};

const SPickCase kCases[] = {
    {"base unit, front", kBaseLeft, EFace::kFront},
    {"base unit, top", kBaseLeft, EFace::kTop},
    {"wall unit, front", kWallRight, EFace::kFront},
    {"wall unit, top", kWallRight, EFace::kTop},
    {"tall housing, front (its oven)", kOvenHousing, EFace::kFront},
    {"tall housing, top", kOvenHousing, EFace::kTop},
    {"fridge housing, front (its fridge)", kFridgeHousing, EFace::kFront},
    {"sink base, top (its sink)", kSinkBase, EFace::kTop},
    {"hob base, front", kHobBase, EFace::kFront},
    {"L corner, front", kCorner, EFace::kFront},
    {"L corner, top", kCorner, EFace::kTop},
    {"free fridge, front", kFreeFridge, EFace::kFront},
    {"free fridge, top", kFreeFridge, EFace::kTop},
    {"fern, front", kFern, EFace::kFront},
    // The plan takes the cabinet under an accessory on its worktop.
    {"fruit bowl, front", kBowl, EFace::kFront, false},
    {"fruit bowl, top", kBowl, EFace::kTop, false},
};

// The world box of a unit's 3D parts (every node under its group node it owns) and the
// direction its front faces (the local +x, turned with the unit).
struct SUnitBox
{
    irr::core::aabbox3df box;
    vector3df front;
};

void AddOwned(const CUnit& unit, irr::scene::ISceneNode* node, irr::core::aabbox3df& box,
              bool& first)
{
    for (irr::scene::ISceneNode* child : node->getChildren())
    {
        if (child->isVisible() && unit.OwnsNode(child))
        {
            const irr::core::aabbox3df part = child->getTransformedBoundingBox();
            if (first)
                box = part, first = false;
            else
                box.addInternalBox(part);
        }
        AddOwned(unit, child, box, first);
    }
}

SUnitBox BoxOf(const CUnit& unit)
{
    SUnitBox result;
    irr::scene::ISceneNode* group = unit.GetGroupNode();
    bool first = true;
    if (group)
        AddOwned(unit, group, result.box, first);
    result.front = vector3df(1, 0, 0);
    if (group)
        group->getAbsoluteTransformation().rotateVect(result.front);
    return result;
}

class KitchenPickTest : public ViewTest, public ::testing::WithParamInterface<roomtest::DriverCase>
{
protected:
    void SetUp() override
    {
        m_Driver = GetParam().type;
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pSession = std::make_unique<demo_units::CDemoSession>(true);
        m_view.OnInitialUpdate();
        m_Plan.SetUnitMaterials(&m_Materials);
        ASSERT_TRUE(m_Kitchen.LoadPlain(
            CString((std::filesystem::path(buildfolders::Source()) /
                     "demo-data/folder/Docs/Sample kitchen.vlp")
                        .string())));
        m_Room.LoadXML(m_Kitchen.FindRoot()->FindChildList(L"A")->GetFirstItem());
        m_Plan.LoadFromXML(&m_Kitchen);
        ASSERT_EQ(m_Plan.GetUnits().size(), 12u);
        ASSERT_TRUE(m_Plan.PlaceCabinet(demo_units::DemoTable(L"BUCL9090"), {200, 0, 20},
                                        {0, 0, 0}, false));
        ASSERT_TRUE(m_Plan.PlaceAppliance(plantest::Fridge(), {100, 0, 100}, {0, 0, 0}, false));
        // The bowl stands under a wall unit: seen from above, and in the plan, the wall unit
        // is in front of it. On the drawer unit nothing is.
        Unit(kBowl)->SetPosition({12, 90, 175});
        ASSERT_EQ(m_Plan.GetUnits().size(), 14u);
        m_ViewManager.FitToBox({532, 250, 412}, {-12, 0, -12}, 0);
        for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
        {
            m_ViewManager.m_DisplayMode = mode;
            m_ViewManager.Render();
        }
        // OpenGL's device is made when the 3D view is first drawn.
        ASSERT_EQ(m_ViewManager.GetDeviceDriverType(EViewMode::k3D), m_Driver);
    }
    void TearDown() override
    {
        m_Plan.Clear();
        ViewTest::TearDown();
        m_pSession.reset();
    }

    CUnit* Unit(int index) { return m_Plan.GetUnits()[static_cast<size_t>(index)].get(); }
    // The unit's index in the plan, -1 for none.
    int IndexOf(const CUnit* unit) const
    {
        const auto& units = m_Plan.GetUnits();
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i].get() == unit)
                return static_cast<int>(i);
        return -1;
    }

    // Shows the case in the mode and gives the client point of its click: in 3D the camera
    // looks at the middle of the face from 120 in front of it (or above it), a little raised
    // (or a little to the front); in the plan the point 10 behind the front's middle (the
    // fronts and handles stand out of the plan outline) or the top's middle.
    CPoint Aim(const SPickCase& c, EViewMode mode)
    {
        const SUnitBox unit = BoxOf(*Unit(c.unit));
        const vector3df centre = unit.box.getCenter();
        const vector3df half = unit.box.getExtent() / 2;
        vector3df target, eye;
        if (c.face == EFace::kFront)
        {
            // The front face's middle, just inside the box.
            const float reach = std::abs(unit.front.X) * half.X + std::abs(unit.front.Z) * half.Z;
            target = centre + unit.front * (reach - 1);
            eye = target + unit.front * 120 + vector3df(0, 40, 0);
        }
        else
        {
            // The top's middle, or 10 behind the front where a wall unit hangs over the back.
            const float reach = std::abs(unit.front.X) * half.X + std::abs(unit.front.Z) * half.Z;
            const float in = c.unit <= kHobBase ? reach - 10 : 0;
            target = centre + unit.front * in + vector3df(0, half.Y - 1, 0);
            eye = target + vector3df(0, 200, 0) + unit.front * 60;
        }
        m_ViewManager.m_DisplayMode = mode;
        if (mode == EViewMode::k3D)
            m_ViewManager.SetCameraView(eye, target, {0, 1, 0}, 0.75f);
        m_ViewManager.Render();
        const vector3df plan =
            c.face == EFace::kFront ? target - unit.front * 10 : target;
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(
            mode == EViewMode::k3D ? target : vector3df(plan.X, 0, plan.Z));
        return CPoint(p.X, p.Y);
    }

    // The unit the view's press picks (the plan editor's pick, as a drag starts).
    CUnit* PressPick(const CPoint& client)
    {
        AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON);
        CUnit* picked = m_Plan.m_pPickedUnit;
        AfxSimulateMouse(m_view, WM_LBUTTONUP, client, 0);
        return picked;
    }

    // The unit the unit chooser takes at a click (Rotate, Modify, the insertion's base).
    CUnit* ChooserPick(const CPoint& client)
    {
        CObList units;
        for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
            units.AddTail(unit.get());
        CJigSelectUnit tool;
        tool.m_pUnits = &units;
        tool.m_pViewManager = &m_ViewManager;
        // A click that picks nothing leaves the tool waiting: Escape then ends it.
        AfxPostCallback(
            [&]
            {
                AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON);
                AfxPostCallback([&] { AfxSimulateKey(m_view, VK_ESCAPE); });
            });
        const EToolResult result = tool.Run();
        if (tool.m_pPickedUnit)
            tool.m_pPickedUnit->SetSelected(false);
        return result == EToolResult::kAccepted ? tool.m_pPickedUnit : nullptr;
    }

    // The view's Delete at a click, answered No: the questions it asked.
    std::vector<CString> DeleteQuestions(const CPoint& client)
    {
        CMessageRecorder messages;
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        m_view.ExecuteCommand(ID_EDIT_DELETE);
        std::vector<CString> texts;
        for (const CMessageRecorder::CRecord& record : messages.GetRecords())
            texts.push_back(record.text);
        return texts;
    }

    std::string PictureName(const SPickCase& c) const
    {
        std::string name = std::string("kitchen-pick-") + c.name + "-" + GetParam().name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-')
                ch = '-';
        return name;
    }

    std::unique_ptr<demo_units::CDemoSession> m_pSession;
    demo_units::COrvexMaterials m_Materials;
    CXMLFileGenericNew m_Kitchen;
};

TEST_P(KitchenPickTest, EveryKindOfUnitIsPickedWhereItIsClickedInBothViews)
{
    const CString unitQuestion =
        MessageText(L"MSG_DELETE_OBJECT", L"Are you sure you want to delete the object?");
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
        for (const SPickCase& c : kCases)
        {
            if (mode == EViewMode::kPlan && !c.inPlan)
                continue;
            SCOPED_TRACE(std::string(c.name) +
                         (mode == EViewMode::k3D ? " in 3D" : " in the plan"));
            const CPoint client = Aim(c, mode);
            const std::string path =
                roomtest::OutputPath(PictureName(c) + (mode == EViewMode::k3D ? "" : "-plan"));
            EXPECT_TRUE(m_ViewManager.SaveImage(FromUtf8(path)));
            EXPECT_EQ(IndexOf(PressPick(client)), c.unit);
            EXPECT_EQ(IndexOf(ChooserPick(client)), c.unit);
            const std::vector<CString> questions = DeleteQuestions(client);
            ASSERT_LE(questions.size(), 1u);
            EXPECT_EQ(questions.empty() ? CString() : questions[0], unitQuestion);
            EXPECT_EQ(m_Plan.GetUnits().size(), 14u);
            EXPECT_FALSE(m_Room.m_Walls.IsEmpty());
        }
}

INSTANTIATE_TEST_SUITE_P(Drivers, KitchenPickTest, roomtest::kDrivers, roomtest::DriverName);
} // namespace
