// A project made as a user makes one, saved and opened again, looks as it did: the room drawn
// from an outline (which moves the first two lights into it), the demo kitchen's cabinets,
// appliances and two accessories placed, a style put on every unit with the models command,
// the plan's 2D colours switched off ("No colors"), the room's dimension lines hidden and a
// plan text. The plan and the 3D view
// are drawn before the save and after the open, on both drivers, and must agree within a small
// tolerance; the plan is compared with its colours too, switched on again after the open. The
// pictures go into the build folder as reopened-<what>-<before|after>-<driver>.out.png, with
// the pixels that differ painted red in reopened-<what>-diff-<driver>.out.png.
#include "ReopenedProjectFixture.h"

namespace
{
using namespace reopened;
using irr::core::vector3df;
namespace fs = std::filesystem;
using project_test::SourceDir;

TEST_P(ReopenedProjectTest, PlanAnd3DLookAsTheyDidBeforeTheSave)
{
    StartNewProject();
    DrawRoom();
    PlaceKitchen();
    StyleEveryUnit();
    HideRoomDimensions();
    const std::string coloured = Picture(EViewMode::kPlan, "coloured-before");
    SwitchColoursOff();
    const std::string plan = Picture(EViewMode::kPlan, "before");
    const std::string solid = Picture(EViewMode::k3D, "before");

    CXMLFileGenericNew saved;
    WriteProject(m_pScene->m_Scene, saved);
    const CString path = CString((m_Folder / "kitchen.vlp").string());
    CString reason;
    ASSERT_TRUE(WriteProjectFile(path, saved, reason)) << ToUtf8(reason.Str());

    // Opened as the program opens a file.
    CXMLFileGenericNew opened;
    ASSERT_TRUE(ReadProjectFile(path, opened, reason)) << ToUtf8(reason.Str());
    CStringArray notes;
    DropUnreadableItems(opened.FindRoot(), notes);
    EXPECT_TRUE(notes.IsEmpty());
    ResetScene(m_pScene->m_Scene);
    RebuildScene(m_pScene->m_Scene, opened);
    EXPECT_TRUE(m_pScene->m_Room.GetLoadNotes().IsEmpty());
    ASSERT_EQ(m_pScene->m_Plan.GetUnits().size(), 12u);
    const std::string planAgain = Picture(EViewMode::kPlan, "after");
    const std::string solidAgain = Picture(EViewMode::k3D, "after");
    SwitchColoursOn();
    const std::string colouredAgain = Picture(EViewMode::kPlan, "coloured-after");

    // The fridge housing (at x 520, z 0 to 60, turned to face -x: its front at x 464, its top
    // at 10 + 214) wears the crown, a cornice 6 high standing out 4: the front of its upper step
    // is the plane x = 460 from y 227 to 230. The style's oak carcass dresses it, before and
    // after, where the table's own crown material is white.
    {
        irr::video::IVideoDriver* driver3D = m_pScene->m_View.m_p3DDriver;
        m_pScene->m_View.m_DisplayMode = EViewMode::k3D;
        const irr::core::position2di at = m_pScene->m_View.GetScreenPoint({460, 228.5f, 30});
        for (const std::string* picture : {&solid, &solidAgain})
        {
            const irr::video::SColor c = PixelAt(driver3D, *picture, at);
            EXPECT_GT(int(c.getRed()) - int(c.getBlue()), 25)
                << *picture << " at " << at.X << "," << at.Y << ": " << c.getRed() << ","
                << c.getGreen() << "," << c.getBlue();
        }
    }

    // Within a small tolerance for the drivers' rounding: at most one pixel in 2,000 differs by
    // more than 24 in a channel.
    irr::video::IVideoDriver* driver = m_pScene->m_View.m_p2DDriver;
    const int most = kWidth * kHeight / 2000;
    const std::string planDiff =
        (BuildDir() / ("reopened-plan-diff-" + std::string(GetParam().name) + ".out.png")).string();
    const std::string solidDiff =
        (BuildDir() / ("reopened-3d-diff-" + std::string(GetParam().name) + ".out.png")).string();
    const std::string colouredDiff =
        (BuildDir() / ("reopened-plan-coloured-diff-" + std::string(GetParam().name) + ".out.png"))
            .string();
    const int colouredPixels = CountDifferent(driver, coloured, colouredAgain, 24, colouredDiff);
    EXPECT_GE(colouredPixels, 0) << coloured;
    EXPECT_LE(colouredPixels, most) << colouredDiff;
    const int planPixels = CountDifferent(driver, plan, planAgain, 24, planDiff);
    const int solidPixels = CountDifferent(driver, solid, solidAgain, 24, solidDiff);
    EXPECT_GE(planPixels, 0) << plan;
    EXPECT_LE(planPixels, most) << planDiff;
    EXPECT_GE(solidPixels, 0) << solid;
    EXPECT_LE(solidPixels, most) << solidDiff;
}

// What the unit materials dialog gives back on OK when it starts from nothing and sage green is
// picked for the doors: the first universal model's plain door (a door definition only, no
// drawer one), the universal bar handle, and the model's layers, the catalog's own (HM "1") as
// found and the worktop's and backsplash's made anew from the common materials, for every unit.
const wchar_t* const kUnitMaterials = LR"(<Root>
<Category K="MaterialCatalog" Name="Material Catalog"><Groups>
<G HM="0" Material="SHAKER-SAGE" Layer="_D_D1"/><G HM="0" Material="SHAKER-SAGE" Layer="_D_D2"/>
<G HM="0" Material="SHAKER-SAGE" Layer="_D_D3"/>
<G HM="1" Material="CARC-WHITE" Layer="_1_OU" Name="CARC-WHITE" A_41="carcass_white.jpg" A_44="0.5" A_45="0.5"/>
<G HM="1" Material="CARC-WHITE" Layer="_1_IN" Name="CARC-WHITE" A_41="carcass_white.jpg" A_44="0.5" A_45="0.5"/>
<G HM="1" Layer="_H_H1" Material="CARC-GREY" Name="CARC-GREY" A_41="carcass_grey.jpg" A_44="0.5" A_45="0.5"/>
<G Layer="_5_M1" HM="0" Material="TOP-OAK"/>
<G HM="1" Layer="_5_M2" Material="CARC-WHITE" Name="CARC-WHITE" A_41="carcass_white.jpg" A_44="0.5" A_45="0.5"/>
<G Layer="_5_M3" HM="0" Material="TOP-OAK"/>
<G HM="1" Layer="_5_M5" Material="CARC-WHITE" Name="CARC-WHITE" A_41="carcass_white.jpg" A_44="0.5" A_45="0.5"/>
<G HM="1" Layer="_5_M6" Material="CARC-GREY" Name="CARC-GREY" A_41="carcass_grey.jpg" A_44="0.5" A_45="0.5"/>
</Groups></Category>
<TabVar Kind="kDoor" Name="Door" Path="Universal" File="Universal.xml">
<I ID="PLAIN-D" Name="Plain door" Photo="plain.jpg" bUse="1" K="kDoor" IDH="U-BAR"><Var Name="Gap" Value="0.2"/></I>
</TabVar>
<TabVar Kind="kHandle" Name="Handle" Path="Universal" File="Universal.xml">
<I ID="U-BAR" K="kHandle" Name="Bar handle" Photo="bar.jpg" DWG="hb-128" GR="H" FA="H1" bUse="1" Path="Universal" File="Universal.xml">
<Var Name="X" Type="Var" Value="16"/><Var Name="Y" Type="Var" Value="3.5"/><Var Name="Z" Type="Var" Value="1.2"/>
</I></TabVar>
<UIVar Name="StyleID" Value="PLAIN-WHITE"/><UIVar Name="HandleNumberID" Value="U-BAR"/>
<UIVar Name="ApplyAll" Value="1"/>
</Root>)";

// What the 3D view shows of the units' fronts and plinths, unit by unit in the plan's order:
// each handle as its box in the plan, the texture of each front's face and of each plinth piece.
struct SUnitsLook
{
    std::vector<irr::core::aabbox3df> handles;
    std::vector<std::string> fronts, plinths;
};

std::string TextureOf(irr::scene::ISceneNode* node)
{
    irr::video::ITexture* texture =
        node && node->getMaterialCount() > 0 ? node->getMaterial(0).getTexture(0) : nullptr;
    return texture ? texture->getName().getPath().c_str() : "(none)";
}

// The common materials a front's texture is made of, without the door mask that shapes them:
// the style's door has no picture of its own, so its doors show the material plain.
std::string FrontMaterialsOf(irr::scene::ISceneNode* node)
{
    const std::string texture = TextureOf(node);
    const std::string folder = "common/material/high/";
    std::string materials;
    for (std::size_t at = texture.find(folder); at != std::string::npos;
         at = texture.find(folder, at + 1))
    {
        const std::size_t start = at + folder.size();
        const std::string name = texture.substr(start, texture.find('.', start) - start);
        if (materials.find(name) == std::string::npos)
            materials += " " + name;
    }
    return materials.empty() ? texture : materials;
}

SUnitsLook LookOf(const CPlanEditor& plan)
{
    SUnitsLook look;
    for (const std::unique_ptr<CUnit>& unit : plan.GetUnits())
    {
        for (POSITION pos = unit->GetBlockLayers().GetHeadPosition(); pos;)
        {
            auto* layer = static_cast<CMeshLayer*>(unit->GetBlockLayers().GetNext(pos));
            if (irr::scene::ISceneNode* node = layer->GetNode())
            {
                node->updateAbsolutePosition();
                look.handles.push_back(node->getTransformedBoundingBox());
            }
        }
        const std::string reference = ToUtf8(unit->GetReference().Str());
        for (const CUnit::CDoorItem& door : unit->GetDoorItems())
            look.fronts.push_back(reference + " " + ToUtf8(door.kind.Str()) + " " +
                                  (door.tiles.empty() ? "(none)" : FrontMaterialsOf(door.tiles[0])));
        for (const auto& piece : unit->GetBaseboard())
            look.plinths.push_back(reference + " " + ToUtf8(piece->m_strMaterialPath.Str()) + " " +
                                   (piece->m_pTexture ? "drawn" : "not drawn"));
    }
    return look;
}

// The unit materials put on every unit look in 3D as the units built again from the saved
// tables: every front keeps a handle, standing out of its door as it stands after the open, the
// drawer fronts take the new door colour as the doors do and the plinth its grey.
TEST_P(ReopenedProjectTest, UnitMaterialsLookAsTheSavedUnitsDo)
{
    StartNewProject();
    DrawRoom();
    PlaceKitchen();
    SUnitDialogs dialogs;
    dialogs.DlgUnitMaterials = [](CString& text)
    {
        text = kUnitMaterials;
        return true;
    };
    m_pScene->m_Plan.SetUnitDialogs(dialogs);
    m_pScene->m_Plan.EditUnitMaterials();
    HideRoomDimensions();
    const SUnitsLook look = LookOf(m_pScene->m_Plan);
    Picture(EViewMode::k3D, "materials-before");

    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("kitchen.vlp"));
    const SUnitsLook again = LookOf(m_pScene->m_Plan);
    Picture(EViewMode::k3D, "materials-after");

    EXPECT_EQ(look.fronts, again.fronts);
    EXPECT_EQ(look.plinths, again.plinths);
    ASSERT_FALSE(again.plinths.empty());
    ASSERT_EQ(look.handles.size(), again.handles.size()) << "every front keeps its handle";
    for (std::size_t i = 0; i < look.handles.size(); ++i)
    {
        const irr::core::aabbox3df &a = look.handles[i], &b = again.handles[i];
        EXPECT_TRUE(a.getExtent().equals(b.getExtent(), 0.01f)) << "handle " << i;
        // Along the door's normal (one of the plan's two axes) the handle stands where it
        // stands after the open, within the tenth of a centimetre the doors' thicknesses differ
        // by; along the door and upwards the style's own door places it.
        const bool sameOut = std::abs(a.MinEdge.X - b.MinEdge.X) < 0.2f ||
                             std::abs(a.MinEdge.Z - b.MinEdge.Z) < 0.2f;
        EXPECT_TRUE(sameOut) << "handle " << i << " at " << a.MinEdge.X << "," << a.MinEdge.Z
                             << ", after the open at " << b.MinEdge.X << "," << b.MinEdge.Z;
    }
}

// The plan with the room's dimension lines, saved and opened again, is the same picture pixel
// for pixel: the walls meet in mitred corners, and each wall read back is as thick as it was
// drawn, so its dimension lines start as far beyond it as before. Two walls' overall dimension
// lines are looked at where they must stand: 40 beyond the wall's outer face, the face 12
// beyond the room's inside.
TEST_P(ReopenedProjectTest, ThePlanWithTheRoomsDimensionsIsTheSamePictureAfterTheOpen)
{
    StartNewProject();
    DrawRoom();
    PlaceKitchen();
    const std::string before = Picture(EViewMode::kPlan, "dimensions-before");
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("dimensions.vlp"));
    const std::string after = Picture(EViewMode::kPlan, "dimensions-after");

    irr::video::IVideoDriver* driver = m_pScene->m_View.m_p2DDriver;
    const std::string diff =
        (BuildDir() / ("reopened-plan-dimensions-diff-" + std::string(GetParam().name) + ".out.png"))
            .string();
    EXPECT_EQ(CountDifferent(driver, before, after, 0, diff), 0) << diff;

    // The room runs x 0..520, z 0..400 inside. The wall along z = 0 has its outer face at
    // z = -12 and its dimension line at z = -52; the wall along x = 0 has its line at x = -52
    // (away from the lines' labels). Both pictures show the line's black there, within a pixel
    // across it for the rounding, and the plan's light background 6 beyond it. The line of a
    // wall read back 12 * sqrt(2) thick stood 3 further out, beyond that pixel.
    CViewManager& view = m_pScene->m_View;
    view.m_DisplayMode = EViewMode::kPlan;
    const struct
    {
        const char* name;
        vector3df line, across;
    } lines[] = {
        {"wall along z = 0", {100, 0, -52}, {0, 0, -1}},
        {"wall along x = 0", {-52, 0, 100}, {-1, 0, 0}},
    };
    const auto brightness = [](irr::video::SColor c)
    { return c.getRed() + c.getGreen() + c.getBlue(); };
    for (const std::string* picture : {&before, &after})
        for (const auto& l : lines)
        {
            SCOPED_TRACE(*picture + " " + l.name);
            const irr::core::position2di at = view.GetScreenPoint(l.line);
            const irr::core::position2di next = view.GetScreenPoint(l.line + l.across);
            const irr::core::position2di step(next.X == at.X ? 0 : (next.X > at.X ? 1 : -1),
                                              next.Y == at.Y ? 0 : (next.Y > at.Y ? 1 : -1));
            unsigned darkest = 3 * 255;
            for (int k : {-1, 0, 1})
                darkest = std::min(darkest, brightness(PixelAt(driver, *picture, at + step * k)));
            EXPECT_LT(darkest, 3u * 100) << at.X << "," << at.Y;
            const irr::core::position2di out = view.GetScreenPoint(l.line + l.across * 6);
            EXPECT_GT(brightness(PixelAt(driver, *picture, out)), 3u * 180) << out.X << "," << out.Y;
        }
}

// The program builds its 3D scene on the null driver while it shows the plan, and makes the 3D
// device when the scene is first drawn or pictured (OpenGL; Burning's Video starts at once). The
// scene then shows what a device made at the start shows, its first picture may be a saved one,
// picking and the snapping selector answer alike before and after, and what is built after the
// device came (a style's door textures, composed for each unit) lands on the device that draws.
TEST_P(ReopenedProjectTest, The3DDeviceMadeAtTheFirstPictureShowsWhatOneMadeAtStartShows)
{
    const bool waits = GetParam().type == irr::video::EDT_OPENGL;
    struct SRun
    {
        std::string plan, solid, styled;
        int pickedBefore = -1, pickedAfter = -1;
        int triangles[2] = {0, 0};
        vector3df hit[2];
    };
    // The base unit BU3K30 (the eighth) stands on the wall x = 0 with its run along z from 170
    // to 200, 56 deep: its middle is (28, y, 185), its worktop's top below 100.
    const vector3df middle(28, 0, 185);
    const auto pickIndex = [&]()
    {
        CViewManager& view = m_pScene->m_View;
        view.m_DisplayMode = EViewMode::kPlan;
        const irr::core::position2di at = view.GetScreenPoint(middle);
        const CUnit* unit = m_pScene->m_Plan.PickNode(CPoint(at.X, at.Y));
        const auto& units = m_pScene->m_Plan.GetUnits();
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i].get() == unit)
                return static_cast<int>(i);
        return -1;
    };
    // The snapping probes' selector over every unit, and where a ray down through the middle
    // meets it.
    const auto probe = [&](SRun& out, int when)
    {
        CViewManager& view = m_pScene->m_View;
        view.UpdateScenes();
        irr::scene::IMetaTriangleSelector* units = m_pScene->m_Plan.BuildCollisionSelector(nullptr);
        ASSERT_NE(units, nullptr);
        out.triangles[when] = units->getTriangleCount();
        irr::core::triangle3df triangle;
        irr::scene::ISceneNode* node = nullptr;
        const irr::core::line3df ray(middle + vector3df(0, 1000, 0), middle - vector3df(0, 10, 0));
        EXPECT_TRUE(view.m_p3DSceneManager->getSceneCollisionManager()->getCollisionPoint(
            ray, units, out.hit[when], triangle, node));
        units->drop();
    };
    const auto run = [&](bool waiting, const std::string& name, SRun& out)
    {
        MakeScene(waiting);
        ASSERT_FALSE(HasFatalFailure());
        StartNewProject();
        DrawRoom();
        PlaceKitchen();
        HideRoomDimensions();
        CViewManager& view = m_pScene->m_View;
        EXPECT_EQ(view.Is3DDeviceWaiting(), waiting && waits);
        EXPECT_EQ(view.GetDeviceDriverType(EViewMode::k3D),
                  waiting && waits ? irr::video::EDT_NULL : GetParam().type);
        out.plan = Picture(EViewMode::kPlan, name + "-plan");
        out.pickedBefore = pickIndex();
        probe(out, 0);
        EXPECT_EQ(view.Is3DDeviceWaiting(), waiting && waits) << "the plan needs no 3D device";
        // Saved before any frame of the 3D view was drawn.
        out.solid = Picture(EViewMode::k3D, name, false);
        EXPECT_FALSE(view.Is3DDeviceWaiting());
        EXPECT_EQ(view.GetDeviceDriverType(EViewMode::k3D), GetParam().type);
        out.pickedAfter = pickIndex();
        probe(out, 1);
        StyleEveryUnit();
        out.styled = Picture(EViewMode::k3D, name + "-styled");
    };
    SRun atStart, later;
    run(false, "device-at-start", atStart);
    if (HasFatalFailure())
        return;
    run(true, "device-later", later);
    if (HasFatalFailure())
        return;

    for (const SRun* each : {&atStart, &later})
    {
        EXPECT_EQ(each->pickedBefore, 7);
        EXPECT_EQ(each->pickedAfter, 7);
        EXPECT_GT(each->triangles[0], 0);
        EXPECT_EQ(each->triangles[1], each->triangles[0]);
        // The ray meets the unit's top: over its floor, under the wall units.
        EXPECT_GT(each->hit[0].Y, 50.0f);
        EXPECT_LT(each->hit[0].Y, 120.0f);
        EXPECT_EQ(each->hit[1], each->hit[0]);
    }
    EXPECT_EQ(later.hit[0], atStart.hit[0]);

    irr::video::IVideoDriver* driver = m_pScene->m_View.m_p2DDriver;
    const int most = kWidth * kHeight / 2000;
    const auto compare = [&](const std::string& first, const std::string& second,
                             const std::string& what)
    {
        const std::string diff =
            (BuildDir() / ("device-later-" + what + "-diff-" + GetParam().name + ".out.png"))
                .string();
        const int pixels = CountDifferent(driver, first, second, 24, diff);
        EXPECT_GE(pixels, 0) << second;
        EXPECT_LE(pixels, most) << diff;
    };
    compare(atStart.plan, later.plan, "plan");
    compare(atStart.solid, later.solid, "3d");
    compare(atStart.styled, later.styled, "styled");
    // Not a picture of nothing: the fridge housing's crown (see above) shows the table's white
    // where the style's oak is not yet put on, and the oak after.
    m_pScene->m_View.m_DisplayMode = EViewMode::k3D;
    const irr::core::position2di crown = m_pScene->m_View.GetScreenPoint({460, 228.5f, 30});
    const irr::video::SColor white = PixelAt(driver, later.solid, crown);
    const irr::video::SColor oak = PixelAt(driver, later.styled, crown);
    EXPECT_GT(int(white.getBlue()), 150) << crown.X << "," << crown.Y;
    EXPECT_GT(int(oak.getRed()) - int(oak.getBlue()), 25) << crown.X << "," << crown.Y;
}

// Whatever keeps an engine object of the 3D scene (each wall, the floor, each unit with its
// counter and molding runs) is rebound when the scene moves from the null device to the real
// one: afterwards each holds the new device's objects, and what a later change builds lands in
// the scene that is drawn, with textures of the driver that draws it. Every texture the open
// made on the null driver (archive pictures, composed doors) comes across: each part gave its
// texture makers the recipe book its view manager hands out while the scene waits, which goes
// with the move.
TEST_P(ReopenedProjectTest, EveryPartTakesTheObjectsOfTheDeviceItsSceneMovesTo)
{
    if (GetParam().type != irr::video::EDT_OPENGL)
        GTEST_SKIP() << "only a start on OpenGL builds the scene on a waiting device";
    MakeScene(true);
    ASSERT_FALSE(HasFatalFailure());
    StartNewProject();
    CXMLFileGenericNew project;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(
        CString((fs::path(buildfolders::DemoData()) / "Docs/Sample kitchen.vlp").string()),
        project, reason))
        << ToUtf8(reason.Str());
    RebuildScene(m_pScene->m_Scene, project);
    CViewManager& view = m_pScene->m_View;
    CArchitecture& room = m_pScene->m_Room;
    const auto& units = m_pScene->m_Plan.GetUnits();
    ASSERT_TRUE(view.Is3DDeviceWaiting());
    ASSERT_FALSE(units.empty());
    ASSERT_FALSE(room.m_Walls.IsEmpty());
    ASSERT_NE(room.m_pFloor, nullptr);
    irr::scene::ISceneManager* standInScene = view.m_p3DSceneManager;
    ASSERT_EQ(units.front()->m_pSceneManager, standInScene);
    const CTextureRecipes* book = view.GetTextureRecipes();
    ASSERT_NE(book, nullptr);
    EXPECT_GT(book->GetCount(), 10u);
    // Each texture layer of every material under top (its texture may be null).
    const auto eachLayer = [](irr::scene::ISceneNode* top, const auto& visit)
    {
        std::vector<irr::scene::ISceneNode*> pending{top};
        while (!pending.empty())
        {
            irr::scene::ISceneNode* node = pending.back();
            pending.pop_back();
            for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
                for (irr::u32 layer = 0; layer < irr::video::MATERIAL_MAX_TEXTURES; ++layer)
                    visit(node->getMaterial(i).getTexture(layer));
            for (irr::scene::ISceneNode* child : node->getChildren())
                pending.push_back(child);
        }
    };
    // How many layers under top there are, and how many of them have a texture.
    const auto countTextured = [&eachLayer](irr::scene::ISceneNode* top, int& layers, int& textured)
    {
        layers = textured = 0;
        eachLayer(top,
                  [&](irr::video::ITexture* texture)
                  {
                      ++layers;
                      textured += texture ? 1 : 0;
                  });
    };
    int layersBefore = 0, texturedBefore = 0;
    countTextured(standInScene->getRootSceneNode(), layersBefore, texturedBefore);

    view.Need3DDriver();
    ASSERT_FALSE(view.Is3DDeviceWaiting());
    irr::scene::ISceneManager* scene = view.m_p3DSceneManager;
    irr::video::IVideoDriver* driver = view.m_p3DDriver;
    irr::scene::ISceneNode* root = scene->getRootSceneNode();
    ASSERT_NE(scene, standInScene);
    EXPECT_TRUE(standInScene->getRootSceneNode()->getChildren().empty());
    int layersAfter = 0, texturedAfter = 0;
    countTextured(root, layersAfter, texturedAfter);
    EXPECT_EQ(layersAfter, layersBefore);
    EXPECT_EQ(texturedAfter, texturedBefore) << "a texture of the null driver was not made again";
    EXPECT_GT(texturedBefore, 100);
    EXPECT_EQ(view.GetTextureRecipes(), nullptr);

    const auto isDriversTexture = [driver](irr::video::ITexture* texture)
    {
        for (irr::u32 i = 0; i < driver->getTextureCount(); ++i)
            if (driver->getTextureByIndex(i) == texture)
                return true;
        return false;
    };
    // A node of the moved scene: the root or one under it.
    const auto inScene = [&](irr::scene::ISceneNode* node)
    { return node && (node == root || node->getSceneManager() == scene); };

    int walls = 0;
    for (POSITION pos = room.m_Walls.GetHeadPosition(); pos; ++walls)
        EXPECT_EQ(static_cast<CWall*>(room.m_Walls.GetNext(pos))->m_pSceneManager, scene);
    EXPECT_GT(walls, 3) << "the kitchen's walls and its pillar";
    EXPECT_EQ(room.m_pFloor->m_pParent, root);
    EXPECT_EQ(room.m_pFloor->m_pSceneManager, scene);
    EXPECT_EQ(room.m_pFloor->m_pDriver, driver);
    int counters = 0, runs = 0;
    for (const std::unique_ptr<CUnit>& unit : units)
    {
        const std::string code = ToUtf8(unit->m_strCode.Str());
        EXPECT_EQ(unit->m_pSceneManager, scene) << code;
        EXPECT_EQ(unit->m_pDriver, driver) << code;
        EXPECT_TRUE(inScene(unit->m_pGroupNode)) << code;
        for (irr::video::ITexture* texture : {unit->m_pInnerTexture, unit->m_pOuterTexture})
            EXPECT_TRUE(!texture || isDriversTexture(texture)) << code;
        if (const CCounter* counter = unit->GetCounter())
        {
            ++counters;
            EXPECT_EQ(counter->m_pSceneManager, scene) << code;
            EXPECT_EQ(counter->m_pDriver, driver) << code;
            EXPECT_TRUE(inScene(counter->m_pParent)) << code;
        }
        for (const auto* each : {&unit->GetBacksplash(), &unit->GetBaseboard(),
                                 &unit->GetLightRail(), &unit->GetCrown()})
            for (const std::unique_ptr<CMolding>& run : *each)
            {
                ++runs;
                EXPECT_EQ(run->m_pSceneManager, scene) << code;
                EXPECT_EQ(run->m_pDevice, view.m_p3DDevice) << code;
                EXPECT_TRUE(!run->m_pParent || inScene(run->m_pParent)) << code;
                EXPECT_TRUE(!run->m_pTexture || isDriversTexture(run->m_pTexture)) << code;
            }
    }
    EXPECT_GT(counters, 0);
    EXPECT_GT(runs, 0);

    // Built again after the move: the units restyled, the walls and the floor swept and
    // textured anew. Every node of the drawn scene wears the new driver's textures only, and
    // nothing was built into the null device's scene.
    m_Tables.clear();
    for (const std::unique_ptr<CUnit>& unit : units)
        m_Tables.push_back(unit->GetTableText());
    StyleEveryUnit();
    ASSERT_FALSE(HasFatalFailure());
    for (POSITION pos = room.m_Walls.GetHeadPosition(); pos;)
    {
        CWall* wall = static_cast<CWall*>(room.m_Walls.GetNext(pos));
        wall->Clear(false);
        wall->BuildTiles();
        wall->SetMaterial(CString(CArchitecture::kDefaultWallTexture), CString());
    }
    room.m_pFloor->ClearTiles();
    ASSERT_TRUE(room.m_pFloor->Build());
    room.m_pFloor->SetMaterial(CString(CArchitecture::kDefaultFloorTexture), CString());
    EXPECT_TRUE(standInScene->getRootSceneNode()->getChildren().empty());
    int textured = 0;
    eachLayer(root,
              [&](irr::video::ITexture* texture)
              {
                  if (!texture)
                      return;
                  ++textured;
                  EXPECT_TRUE(isDriversTexture(texture)) << texture->getName().getPath().c_str();
              });
    EXPECT_GT(textured, 100);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ReopenedProjectTest, roomtest::kDrivers, roomtest::DriverName);
} // namespace
