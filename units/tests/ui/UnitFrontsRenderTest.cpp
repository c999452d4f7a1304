// Fronts and plan symbols of demo cabinets under a display: a two-door base whose doors are
// composed from the door mask and three finishes (navy panel), its handles, a wall unit's
// handles low on its doors, a style's handles on the doors' top and bottom ends, a wall unit
// restyled to framed doors seen from the room with the whole frame on each narrow door, and the
// plan with the base and a wall unit filled in their classes' colours. Pictures go into the
// build folder (units-fronts-3d-<driver>.out.png, units-wall-handles-3d-<driver>.out.png,
// units-styled-<top|bottom>-handles-3d-<driver>.out.png, units-shaker-narrow-3d-<driver>.out.png,
// units-plan-<driver>.out.png) and some into the gallery.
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

// The models dialog's Shaker style in cream: its framed door and knob, the door layers cream.
const wchar_t* const kShakerCream = LR"(<Root>
<Category K="MaterialCatalog"><Groups>
<G Layer="_D_D1" Material="SHAKER-CREAM"/><G Layer="_D_D2" Material="SHAKER-CREAM"/><G Layer="_D_D3" Material="SHAKER-CREAM"/>
</Groups></Category>
<TabVar Kind="kDoor" Path="Aldermoor" File="Aldermoor">
<I ID="SHAKER-D" K="kDoor" PHOTO="shaker" IDH="HK-30"><Var Name="Gap" Value="0.2cm"/></I>
</TabVar>
<TabVar Kind="kHandle" Path="Aldermoor" File="Aldermoor">
<I ID="HK-30" K="kHandle" DWG="hk-30" GR="H" FA="H1"><Var Name="X" Type="Var" Value="3"/><Var Name="Y" Type="Var" Value="2.5"/><Var Name="Z" Type="Var" Value="3"/></I>
</TabVar>
</Root>)";

TEST_P(UnitFrontsRenderTest, NarrowShakerDoorsSeenFromTheRoomShowTheirWholeFrame)
{
    // WU2D60 restyled to Shaker: two doors of 30 along z, their faces at x = 36.9 (the doors
    // keep their 1.9 cm), z 0.2 to 29.8 and 30.2 to 59.8, height 140.2 to 211.8. Seen from
    // 5 m each face is about 40 pixels wide, as the wall units of the sample kitchen are: the
    // door picture is drawn from its quarter-size level. Its frame is a grey line at 17 % and
    // 83 % of the picture's width and height (21.5 and 106 of 128): on each side a strip
    // across that line (8 % to 26 % in from the edge, along the middle fifth of the side)
    // holds a pixel clearly darker than the panel's middle.
    CUnit& wall = PlaceComplete(DemoTable(L"WU2D60"), {0, 0, 0});
    ASSERT_EQ(wall.GetDoorItems().size(), 2u);
    wall.ApplyStyle(kShakerCream, false);
    // The light high above the camera, so that no highlight whitens the faces (a highlight
    // hides the picture as much as a missing level does).
    irr::core::array<irr::scene::ISceneNode*> lights;
    m_View.m_p3DSceneManager->getSceneNodesFromType(irr::scene::ESNT_LIGHT, lights);
    ASSERT_EQ(lights.size(), 1u);
    lights[0]->setPosition({300, 600, 30});
    m_View.SetActiveCamera(m_View.AddCamera({500, 176, 30}, {0, 176, 30}, {0, 1, 0}, 0.9f));
    const std::string path = Save("units-shaker-narrow-3d");
    CopyToGallery(path, Name("Vellicor_NarrowShakerDoors") + ".png");
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    const float x = 36.9f, bottom = 140.2f, height = 71.6f, width = 29.6f;
    for (float left : {0.2f, 30.2f})
    {
        SCOPED_TRACE("door from z " + std::to_string(left));
        // A point of the face at fractions (u along z, v up).
        const auto at = [&](float u, float v) {
            return m_View.GetScreenPoint({x, bottom + v * height, left + u * width});
        };
        const auto strip = [&](float u0, float v0, float u1, float v1)
        {
            irr::core::recti box(at(u0, v0), at(u0, v0));
            box.addInternalPoint(at(u1, v1));
            box.LowerRightCorner += irr::core::position2di(1, 1);
            return box;
        };
        const int panel = picture.At(at(0.5f, 0.5f)).getLuminance();
        const struct
        {
            const char* side;
            irr::core::recti box;
        } sides[] = {
            {"low z", strip(0.08f, 0.4f, 0.26f, 0.6f)},
            {"high z", strip(0.74f, 0.4f, 0.92f, 0.6f)},
            {"bottom", strip(0.4f, 0.08f, 0.6f, 0.26f)},
            {"top", strip(0.4f, 0.74f, 0.6f, 0.92f)},
        };
        for (const auto& side : sides)
        {
            EXPECT_LT(picture.Darkest(side.box), panel - 25)
                << "no frame on the " << side.side << " side";
        }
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
