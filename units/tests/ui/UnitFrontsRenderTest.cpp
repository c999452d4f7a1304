// Fronts and plan symbols of demo cabinets under a display: a two-door base whose doors are
// composed from the door mask and three finishes (navy panel), its handles, a wall unit's
// handles low on its doors, a style's handles on the doors' top and bottom ends, and the plan
// with the base and a wall unit filled in their classes' colours. Pictures go into the build
// folder (units-fronts-3d-<driver>.out.png, units-wall-handles-3d-<driver>.out.png,
// units-styled-<top|bottom>-handles-3d-<driver>.out.png, units-plan-<driver>.out.png) and
// some into the gallery.
#include "DemoStyle.h"
#include "DemoUnitsView.h"

#include "blocks/MeshLayer.h"
#include "colors/ColorTable2D.h"
#include "model/Unit2D.h"
#include "tiles/Tile.h"

#include <cmath>
#include <regex>
#include <string>
#include <vector>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;
using namespace demo_units;

// The demo table with the door layers set to other common finishes.
CString WithDoorFinishes(CString table, const wchar_t* d1, const wchar_t* d2, const wchar_t* d3)
{
    std::wstring text = table.Str();
    const std::pair<const wchar_t*, const wchar_t*> layers[] = {
        {L"_D_D1", d1}, {L"_D_D2", d2}, {L"_D_D3", d3}};
    for (const auto& [layer, material] : layers)
    {
        const std::wstring old =
            std::wstring(L"<G Material=\"LINEA-WHITE\" Text=\"G\" Layer=\"") + layer + L"\"";
        const size_t at = text.find(old);
        if (at != std::wstring::npos)
            text.replace(at, old.size(),
                         std::wstring(L"<G Material=\"") + material + L"\" Text=\"G\" Layer=\"" +
                             layer + L"\"");
    }
    return CString(text.c_str());
}

class UnitFrontsRenderTest : public CDemoUnitsViewTest
{
protected:
    void SetUp() override { SetUpView(0.45f, 0.5f); }
    // Placed with nothing left out: every note would be a picture, block or value missing.
    CUnit& PlaceComplete(const CString& table, const vector3df& position)
    {
        CUnit& unit = Place(table, position);
        for (int i = 0; i < unit.GetBuildNotes().GetSize(); ++i)
            ADD_FAILURE() << ToUtf8(unit.GetBuildNotes()[i].Str());
        return unit;
    }
    std::string Save(const char* what)
    {
        m_View.Render();
        const std::string path = OutputPath(Name(what));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path)));
        return path;
    }
};

TEST_P(UnitFrontsRenderTest, DoorsInTheirFinishWithHandles)
{
    // BU2D60 at the origin: front edge at x = 56, doors 1.9 thick in front of it (56..57.9),
    // standing from 10 (the plinth) to 82, two doors of 30 along z.
    CUnit& base = PlaceComplete(WithDoorFinishes(DemoTable(L"BU2D60"), L"LINEA-NAVY", L"SHAKER-SAGE",
                                         L"LINEA-WHITE"),
                        {0, 0, 0});
    ASSERT_EQ(base.GetDoorItems().size(), 2u);
    m_View.SetActiveCamera(m_View.AddCamera({200, 60, 30}, {0, 46, 30}, {0, 1, 0}, 0.9f));
    const std::string path = Save("units-fronts-3d");
    CopyToGallery(path, Name("Vellicor_UnitFronts") + ".png");
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    // The middle of the left door's face (x 57.9, height 10 + 36, z 15): the navy finish, not
    // the white carcass. The door's side edge band is the mask's black rim: white.
    const SColor door = picture.At(m_View.GetScreenPoint({57.9f, 30, 10}));
    EXPECT_GT(door.getBlue(), door.getRed() + 25) << "door face " << Describe(door);
    const SColor carcass = picture.At(m_View.GetScreenPoint({40, 82.5f, 30})); // top board
    EXPECT_GT(Difference(door, carcass), 60) << Describe(door) << " vs " << Describe(carcass);

    // The left door hinges left, so its handle stands near its right edge: HPos "TA", the
    // 16 cm bar upright, offset 3 from the edge and 4 from the top, its hole 1.6 in: from
    // height 10 + 72 − 16 − 4 + 1.6 = 63.6 up to 79.6, at z = 30 − 3 = 27 (in the 1.2 wide
    // bar's span). The bar stands out of the door's face (x > 57.9). Hidden, the picture
    // changes there.
    const irr::core::position2di handle = m_View.GetScreenPoint({59.5f, 71.6f, 26.6f});
    const SColor withHandle = picture.At(handle);
    for (POSITION pos = base.GetBlockLayers().GetHeadPosition(); pos;)
        static_cast<CMeshLayer*>(base.GetBlockLayers().GetNext(pos))->GetNode()->setVisible(false);
    CPicture bare(m_View.m_p3DDriver, Save("units-fronts-no-handles-3d"));
    EXPECT_GT(Difference(withHandle, bare.At(handle)), 40)
        << "handle " << Describe(withHandle) << " without " << Describe(bare.At(handle));
}

TEST_P(UnitFrontsRenderTest, WallUnitsHandlesStandLowOnTheirDoors)
{
    // WU2D60 hangs from 140 to 212; its front edge at x = 35, the doors 1.9 thick in front of
    // it (35..36.9), two of 30 along z. The left door hinges left, so its handle stands near
    // its right edge, at z = 30 − 3 = 27 as on the base (in the 1.2 wide bar's span at 26.6);
    // "BA": the 16 cm bar upright from 140 + 2.4 up to 140 + 18.4. Where the handle stood when
    // placed at the top (140 + 53.6 to 140 + 69.6) the door shows with or without handles.
    CUnit& wall = PlaceComplete(DemoTable(L"WU2D60"), {0, 0, 0});
    ASSERT_EQ(wall.GetDoorItems().size(), 2u);
    m_View.SetActiveCamera(m_View.AddCamera({160, 176, 30}, {0, 176, 30}, {0, 1, 0}, 0.9f));
    const std::string path = Save("units-wall-handles-3d");
    CopyToGallery(path, Name("Vellicor_WallUnitHandles") + ".png");
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    for (POSITION pos = wall.GetBlockLayers().GetHeadPosition(); pos;)
        static_cast<CMeshLayer*>(wall.GetBlockLayers().GetNext(pos))->GetNode()->setVisible(false);
    CPicture bare(m_View.m_p3DDriver, Save("units-wall-no-handles-3d"));

    const irr::core::position2di low = m_View.GetScreenPoint({38.5f, 150.4f, 26.6f});
    EXPECT_GT(Difference(picture.At(low), bare.At(low)), 40)
        << "no handle low on the door: " << Describe(picture.At(low)) << " without "
        << Describe(bare.At(low));
    const irr::core::position2di high = m_View.GetScreenPoint({38.5f, 201.6f, 26.6f});
    EXPECT_LT(Difference(picture.At(high), bare.At(high)), 15)
        << "a handle high on the door: " << Describe(picture.At(high)) << " without "
        << Describe(bare.At(high));
}

// A style whose door definitions give no handle offsets (the Shaker and Nova models' doors give
// none) on two wall units hung from 140 to 212: one with its handles at the top ("TA", as the
// sample kitchen's own wall units have them) at z 0 to 60, one with the catalog's "BA" at z 100
// to 160. The 16 cm bar upright, its holes 1.6 from its ends: with no offsets its hole would
// stand on the door's edge and the bar 1.6 past it, up to 140 + 73.6 or down to 140 − 1.6. It
// stands on the door's face instead (the face 0.2 inside the door's edges): from 140 + 55.8 to
// 140 + 71.8 at the top, from 140 + 0.2 to 140 + 16.2 at the bottom. Across, the left door's
// bar stands at its right edge, its block from z 27.4 to 28.6. Seen from the front, just
// beyond the door's top and bottom (past the unit: the background) nothing of the handle
// shows; inside the door's ends it does.
TEST_P(UnitFrontsRenderTest, WithoutOffsetsAStylesHandlesStayOnTheDoorsTopAndBottom)
{
    const CString bottom = DemoTable(L"WU2D60");
    CString top = bottom;
    ASSERT_EQ(top.Replace(L"HPos=\"BA\"", L"HPos=\"TA\""), 1);
    CUnit& high = PlaceComplete(top, {0, 0, 0});
    CUnit& low = PlaceComplete(bottom, {0, 0, 100});
    CString style = NavyOakStyle(top, top);
    ASSERT_FALSE(style.IsEmpty());
    const std::wregex offsets(LR"(<Var Name="Handle_Offset_[XZ]"[^>]*/>)");
    style = CString(std::regex_replace(style.Str(), offsets, L"").c_str());
    ASSERT_EQ(style.Str().find(L"Handle_Offset"), std::wstring::npos);
    for (CUnit* unit : {&high, &low})
        unit->ApplyStyle(style, false);

    const struct
    {
        const char* name;
        float z;      // the left door's bar, across
        float eye;    // the camera's height: the door face's end, where the handle's ends
                      // show against the door's edge whatever their distance from the camera
        float beyond; // just past the door's end: the handle only if it stood past it
        float inside; // within the bar on the door
    } ends[] = {{"top", 28, 211.8f, 212.8f, 204}, {"bottom", 128, 140.2f, 139.2f, 148}};
    for (const auto& end : ends)
    {
        SCOPED_TRACE(end.name);
        m_View.SetActiveCamera(
            m_View.AddCamera({75, end.eye, end.z}, {0, end.eye, end.z}, {0, 1, 0}, 0.9f));
        for (CUnit* unit : {&high, &low})
            for (POSITION pos = unit->GetBlockLayers().GetHeadPosition(); pos;)
                static_cast<CMeshLayer*>(unit->GetBlockLayers().GetNext(pos))
                    ->GetNode()
                    ->setVisible(true);
        const std::string what = std::string("units-styled-") + end.name + "-handles";
        CPicture picture(m_View.m_p3DDriver, Save((what + "-3d").c_str()));
        ASSERT_TRUE(picture.IsLoaded());
        for (CUnit* unit : {&high, &low})
            for (POSITION pos = unit->GetBlockLayers().GetHeadPosition(); pos;)
                static_cast<CMeshLayer*>(unit->GetBlockLayers().GetNext(pos))
                    ->GetNode()
                    ->setVisible(false);
        CPicture bare(m_View.m_p3DDriver, Save((what + "-hidden-3d").c_str()));
        ASSERT_TRUE(bare.IsLoaded());

        const irr::core::position2di beyond = m_View.GetScreenPoint({38.5f, end.beyond, end.z});
        EXPECT_LT(Difference(picture.At(beyond), bare.At(beyond)), 15)
            << "the handle stands past the door: " << Describe(picture.At(beyond))
            << " without " << Describe(bare.At(beyond));
        const irr::core::position2di inside = m_View.GetScreenPoint({38.5f, end.inside, end.z});
        EXPECT_GT(Difference(picture.At(inside), bare.At(inside)), 40)
            << "no handle on the door: " << Describe(picture.At(inside)) << " without "
            << Describe(bare.At(inside));
    }
}

TEST_P(UnitFrontsRenderTest, PlanFillsByClassAndFrontMarkers)
{
    ASSERT_TRUE(Load2DColorTable());
    CUnit& base = PlaceComplete(DemoTable(L"BU2D60"), {0, 0, 0});
    CUnit& wall = PlaceComplete(DemoTable(L"WU2D60"), {0, 0, 100});
    for (CUnit* unit : {&base, &wall})
        unit->Set2D(std::make_unique<CUnit2D>(unit, m_View.m_p2DSceneManager));
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.FitToBox({150, 0, 230}, {-60, 0, -40}, 0);
    m_View.ResetCameras();
    const std::string path = Save("units-plan");
    CopyToGallery(path, Name("Vellicor_UnitsPlan") + ".png");
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    // Unit centres: the base's (28, 30), the wall unit's (17.5, 130). Opaque class colours
    // of data/2DColors.xml: ID_BASE 255,149,96 and ID_WALL 255,175,135.
    const SColor baseFill = picture.At(m_View.GetScreenPoint({28, 0, 20}));
    const SColor wallFill = picture.At(m_View.GetScreenPoint({17.5f, 0, 120}));
    // The fills are shaded a little under OpenGL (up to 255,156,123 for the base): within 45,
    // which still tells the two classes apart (they differ by 65) and an additive fill
    // (white on white) from either.
    EXPECT_LT(Difference(baseFill, SColor(255, 255, 149, 96)), 45) << Describe(baseFill);
    EXPECT_LT(Difference(wallFill, SColor(255, 255, 175, 135)), 45) << Describe(wallFill);
    EXPECT_GT(Difference(baseFill, wallFill), 20) << "both classes drawn alike";

    // The base's front marker: a triangle from the middle of its front edge (56, 30) to 2.5
    // inside the edge's ends, (53.5, 60) and (53.5, 0). Its side from (56, 30) to (53.5, 0)
    // passes (54.75, 15): a black line pixel there.
    const int dark = picture.CountNear(m_View.GetScreenPoint({54.75f, 0, 15}),
                                       SColor(255, 0, 0, 0), 1, 90);
    EXPECT_GT(dark, 0) << "no front marker line";
}

INSTANTIATE_TEST_SUITE_P(Drivers, UnitFrontsRenderTest, kDrivers);
} // namespace
