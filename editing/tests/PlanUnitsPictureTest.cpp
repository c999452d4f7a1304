// Demo cabinets in the plan editor under a display: placed from the catalog library's tables,
// written as a project and read back, then drawn in the plan (each symbol filled in its class's
// colour from the 2D colour table) and in 3D. Pictures: plan-units-<driver>.out.png and
// plan-units-3d-<driver>.out.png in the build folder.
#include "DemoUnitsView.h"

#include "PlanEditor.h"
#include "colors/ColorTable2D.h"
#include "model/Unit2D.h"
#include "services/MessageRecorder.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;
using namespace demo_units;

// The pixels that differ between two pictures of one size, and the dark ones of the first.
struct SPictureDifference
{
    int differing = 0;
    int dark = 0;
};
SPictureDifference Compare(const CPicture& first, const CPicture& second)
{
    SPictureDifference result;
    const irr::core::dimension2du size = first.Size();
    for (int y = 0; y < static_cast<int>(size.Height); ++y)
        for (int x = 0; x < static_cast<int>(size.Width); ++x)
        {
            result.differing += first.At({x, y}) != second.At({x, y});
            result.dark += first.At({x, y}).getLuminance() < 80;
        }
    return result;
}

class PlanUnitsPictureTest : public CDemoUnitsViewTest
{
protected:
    void SetUp() override
    {
        SetUpView(0.3f, 0.45f);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Load2DColorTable());
        m_Plan.SetViewManager(&m_View);
        m_Plan.SetUnitMaterials(&m_Materials);
    }
    void TearDown() override
    {
        m_Plan.Clear();
        Get2DColorTable().Clear();
        CDemoUnitsViewTest::TearDown();
    }
    // The class's colour in the 2D colour table set ("A,R,G,B").
    static void SetClassColor(const wchar_t* id, const wchar_t* color)
    {
        CXMLItem* root = Get2DColorTable().FindRoot();
        ASSERT_NE(root, nullptr);
        CXMLItem* item = FindItemByAttribute(root->FindChildList(L"C"), L"ID", id);
        ASSERT_NE(item, nullptr) << ToUtf8(id);
        item->SetAttribute(L"Color", color);
    }
    // Two demo base units side by side and a wall unit beside them, their symbols coloured.
    void PlaceTwoBaseUnitsAndAWallUnit()
    {
        ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BU2D60"), {-300, 0, 100}, {0, 0, 0}, false));
        ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BU2D60"), {-300, 0, 160}, {0, 0, 0}, false));
        ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"WU2D60"), {-150, 0, 100}, {0, 0, 0}, false));
        m_Plan.Refresh2DColors();
    }
    // The plan of PlaceTwoBaseUnitsAndAWallUnit drawn and saved as name: the base units' fills
    // in one colour and the wall unit's in the other, each around its middle.
    void ExpectFillsDrawn(const std::string& name, SColor bases, SColor wallUnit)
    {
        const std::string path = SavePlanPicture(name, true);
        CPicture picture(m_View.m_p2DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        const struct
        {
            vector3df middle;
            SColor color;
        } fills[] = {{{-272, 0, 130}, bases}, {{-272, 0, 190}, bases}, {{-132, 0, 130}, wallUnit}};
        for (const auto& fill : fills)
        {
            const irr::core::position2di at = m_View.GetScreenPoint(fill.middle);
            EXPECT_GT(picture.CountNear(at, fill.color, 3, 20), 40)
                << name << " at " << at.X << "," << at.Y << " is " << picture.At(at).getRed() << ","
                << picture.At(at).getGreen() << "," << picture.At(at).getBlue() << " see " << path;
        }
    }
    CPlanEditor m_Plan;
};

TEST_P(PlanUnitsPictureTest, ReopenedUnitsShowInTheirClassColours)
{
    // A base unit and a sink base side by side, a wall unit apart from them (its build lifts
    // it to its elevation).
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BU2D60"), {-300, 0, 100}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BUSK60"), {-300, 0, 160}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"WU2D60"), {-150, 0, 100}, {0, 0, 0}, false));
    // Fillers: a 20 cm base filler after the sink base, a 20 cm wall filler after the wall unit.
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"FIL20"), {-300, 0, 220}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"WFIL20"), {-150, 0, 160}, {0, 0, 0}, false));
    CXMLFileGenericNew project;
    project.SetRootName(L"Root");
    m_Plan.WriteXML(project.GetRoot());
    m_Plan.Clear();
    CXMLFileGenericNew reopened;
    ASSERT_TRUE(reopened.LoadFromString(project.GetXML()));
    CMessageRecorder messages;
    m_Plan.LoadFromXML(&reopened);
    EXPECT_EQ(messages.GetCount(), 0);
    ASSERT_EQ(m_Plan.GetUnits().size(), 5u);
    EXPECT_GT(m_Plan.GetUnits()[2]->GetGroupNode()->getPosition().Y, 100) << "wall unit height";

    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.Render();
    const std::string path = OutputPath(Name("plan-units"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    // "ID_BASE" is 255,149,96 and "ID_WALL" 255,175,135 in the demo colour table. The base
    // units span x -300..-244 (56 deep), z 100..160 and 160..220; the wall unit x -150..-115
    // (35 deep), z 100..160. Their middles, away from outlines and markers:
    const struct
    {
        const char* name;
        vector3df world;
        SColor color;
    } cases[] = {
        {"two-door base", {-272, 0, 130}, SColor(255, 255, 149, 96)},
        {"sink base", {-272, 0, 190}, SColor(255, 255, 149, 96)},
        {"wall unit", {-132, 0, 130}, SColor(255, 255, 175, 135)},
        // The fillers x -300..-244, z 220..240 and x -150..-115, z 160..180: drawn as the
        // units of their kind (without a shape they left bare grid).
        {"base filler", {-272, 0, 230}, SColor(255, 255, 149, 96)},
        {"wall filler", {-132, 0, 170}, SColor(255, 255, 175, 135)},
    };
    for (const auto& c : cases)
    {
        const irr::core::position2di at = m_View.GetScreenPoint(c.world);
        EXPECT_GT(picture.CountNear(at, c.color, 3, 20), 40)
            << c.name << " at " << at.X << "," << at.Y << " is " << picture.At(at).getRed() << ","
            << picture.At(at).getGreen() << "," << picture.At(at).getBlue() << " see " << path;
    }

    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.SetActiveCamera(m_View.AddCamera({50, 200, 300}, {-250, 60, 160}, {0, 1, 0}, 1.0f));
    m_View.Render();
    const std::string path3D = OutputPath(Name("plan-units-3d"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path3D)));
    CPicture picture3D(m_View.m_p3DDriver, path3D);
    ASSERT_TRUE(picture3D.IsLoaded()) << path3D;
}

// The units' symbols drawn in few calls (OpenGL) give the picture of each node drawn alone: the
// class-colour fills, drawn in the pass after the solid one, keep their order among themselves
// and stay under the outlines and dimensions. A wall unit lies over the two base units (its fill
// over theirs), another stands apart. A few pixels may differ where an end of a line moves by a
// rounding step, never a fill or a line.
TEST_P(PlanUnitsPictureTest, UnitsDrawnTogetherLookAsEachUnitDrawnAlone)
{
    if (GetParam().type != irr::video::EDT_OPENGL)
        GTEST_SKIP() << "only OpenGL draws the plan's nodes in batches";
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BU2D60"), {-300, 0, 100}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BUSK60"), {-300, 0, 160}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"WU2D60"), {-300, 0, 130}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"WU2D60"), {-150, 0, 100}, {0, 0, 0}, false));
    const std::string alonePath = SavePlanPicture("plan-units", false);
    const std::string togetherPath = SavePlanPicture("plan-units", true);
    CPicture alone(m_View.m_p2DDriver, alonePath), together(m_View.m_p2DDriver, togetherPath);
    ASSERT_TRUE(alone.IsLoaded() && together.IsLoaded());
    const SPictureDifference difference = Compare(alone, together);
    EXPECT_GT(difference.dark, 300) << alonePath; // the outlines and dimensions are there
    EXPECT_LE(difference.differing, 20) << togetherPath;
    // The fills are there in both: a base alone (z 100..130), under the wall unit (z 130..160),
    // the wall unit apart.
    for (const vector3df& middle : {vector3df(-272, 0, 115), vector3df(-272, 0, 200),
                                    vector3df(-282, 0, 145), vector3df(-132, 0, 130)})
    {
        const irr::core::position2di at = m_View.GetScreenPoint(middle);
        EXPECT_EQ(together.At(at), alone.At(at)) << at.X << "," << at.Y;
        EXPECT_LT(alone.At(at).getBlue(), 200) << "a fill, not the background, at " << at.X
                                               << "," << at.Y << " see " << alonePath;
    }
}

// A unit moved and turned after a frame, and another whose dimensions were hidden, are drawn as
// the same units placed so afresh: the plan groups that kept their members' placements through
// the frame between place them anew. The moved unit's fill stands at its new place, and its old
// place shows the background.
TEST_P(PlanUnitsPictureTest, UnitsChangedAfterAFrameAreDrawnAsUnitsPlacedSoAfresh)
{
    const vector3df from(-300, 0, 100), to(-200, 0, 260), turned(0, 90, 0);
    const vector3df wallAt(-150, 0, 100);
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BU2D60"), from, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"WU2D60"), wallAt, {0, 0, 0}, false));
    SavePlanPicture("plan-units-before-change", true);
    m_Plan.GetUnits()[0]->SetPosition(to);
    m_Plan.GetUnits()[0]->SetRotation(turned);
    m_Plan.GetUnits()[1]->Get2D()->SetDimensionsVisible(false);
    const std::string changedPath = SavePlanPicture("plan-units-changed", true);

    m_Plan.Clear();
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"BU2D60"), to, turned, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(DemoTable(L"WU2D60"), wallAt, {0, 0, 0}, false));
    m_Plan.GetUnits()[1]->Get2D()->SetDimensionsVisible(false);
    const std::string afreshPath = SavePlanPicture("plan-units-afresh", true);

    CPicture changed(m_View.m_p2DDriver, changedPath), afresh(m_View.m_p2DDriver, afreshPath);
    ASSERT_TRUE(changed.IsLoaded() && afresh.IsLoaded());
    const SPictureDifference difference = Compare(afresh, changed);
    EXPECT_GT(difference.dark, 200) << afreshPath; // the outlines and the base unit's dimension
    EXPECT_EQ(difference.differing, 0) << changedPath << " against " << afreshPath;
    // The base unit turned a quarter about its place: it covers x -200..-140, z 260..204.
    const irr::core::position2di now = m_View.GetScreenPoint({-170, 0, 235});
    EXPECT_GT(changed.CountNear(now, SColor(255, 255, 149, 96), 3, 20), 40)
        << now.X << "," << now.Y << " see " << changedPath;
    const irr::core::position2di before = m_View.GetScreenPoint({-272, 0, 130});
    EXPECT_GT(changed.At(before).getBlue(), 200) << "still a fill at " << before.X << ","
                                                 << before.Y << " see " << changedPath;
}

// The 2D colours changed after a frame: a class whose colour changed is drawn in its new
// colour at the next frame (the plan's recorded drawing made again), the other classes in
// theirs; the change of a second class leaves the first one's new colour. Both base units
// stand in one class, the wall unit in another.
TEST_P(PlanUnitsPictureTest, ARecolouredClassIsDrawnInItsNewColour)
{
    PlaceTwoBaseUnitsAndAWallUnit();
    SavePlanPicture("plan-recolour-before", true);
    const SColor wall(255, 255, 175, 135); // the demo table's "ID_WALL"
    const SColor green(255, 20, 160, 40), blue(255, 30, 60, 200);
    const struct
    {
        const char* name;
        const wchar_t* id;
        const wchar_t* color;
        SColor bases, wallUnit; // as drawn after the change
    } steps[] = {
        {"base-green", L"ID_BASE", L"0,20,160,40", green, wall},
        {"wall-blue", L"ID_WALL", L"0,30,60,200", green, blue},
    };
    for (const auto& step : steps)
    {
        SetClassColor(step.id, step.color);
        m_Plan.Refresh2DColors();
        ExpectFillsDrawn(std::string("plan-recolour-") + step.name, step.bases, step.wallUnit);
    }
}

// Two classes of one colour as the plan's symbols are grouped, then one of them recoloured:
// only its units take the new colour at the next frame, the other class's keep the colour both
// had; then the other one changed leaves the first its new colour.
TEST_P(PlanUnitsPictureTest, OfTwoClassesOfOneColourOnlyTheRecolouredOneChanges)
{
    SetClassColor(L"ID_BASE", L"0,20,160,40");
    SetClassColor(L"ID_WALL", L"0,20,160,40");
    PlaceTwoBaseUnitsAndAWallUnit();
    const SColor green(255, 20, 160, 40), blue(255, 30, 60, 200), yellow(255, 220, 200, 20);
    ExpectFillsDrawn("plan-one-colour-both-green", green, green);
    SetClassColor(L"ID_WALL", L"0,30,60,200");
    m_Plan.Refresh2DColors();
    ExpectFillsDrawn("plan-one-colour-wall-blue", green, blue);
    SetClassColor(L"ID_BASE", L"0,220,200,20");
    m_Plan.Refresh2DColors();
    ExpectFillsDrawn("plan-one-colour-base-yellow", yellow, blue);
}

INSTANTIATE_TEST_SUITE_P(Drivers, PlanUnitsPictureTest, kDrivers);
} // namespace
