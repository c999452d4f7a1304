// Walls: the box's points, tiles and faces, distances, visibility, textures, writing and
// deleting openings.
#include "ArchTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "services/MessageRecorder.h"
#include "tiles/Tile.h"
#include "xml/XMLLists.h"
#include "xml/XMLWriter.h"

using irr::core::vector3df;

namespace
{
// Walls are built straight on the null device's scene manager, without a CArchitecture around
// them, so each test sees only what CWall does by itself.
class ArchWallTest : public CNullDeviceTest
{
protected:
    // The footprint's own thickness and the depth argument are given separately, so callers keep
    // them equal: the tests pass footprints 20 deep to match the default.
    std::unique_ptr<CWall> MakeWall(const CPointArray& footprint, double height = 250,
                                    double depth = 20)
    {
        auto wall = std::make_unique<CWall>(footprint, height, m_pScene, nullptr, 0, depth);
        // The tiles come from this separate step. Tests that look at faces or materials need it,
        // while those that measure distances or write XML construct CWall directly and do without.
        wall->BuildTiles();
        return wall;
    }
};

TEST_F(ArchWallTest, BuildingAndLoadingAgreeOnHeightAndThickness)
{
    struct Case
    {
        const char* name;
        std::vector<vector3df> footprint;
    };
    // The second footprint is the first with x turned into z and z into -x, so (300,0,20) becomes
    // (-20,0,300). A height or thickness read off fixed axes would pass the first case and fail
    // here.
    const std::vector<Case> cases = {
        {"along x", {{0, 0, 0}, {300, 0, 0}, {300, 0, 20}, {0, 0, 20}}},
        {"turned by 90 degrees", {{0, 0, 0}, {0, 0, 300}, {-20, 0, 300}, {-20, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWall built(CPointList(c.footprint), 250, m_pScene, nullptr, 300, 20);
        ASSERT_EQ(built.m_Points.GetSize(), 8);
        // The four upper corners run in the opposite order to the footprint: corner 4 stands over
        // footprint point 3 and corner 7 over point 0. In the first case corner 4 is (0,250,20).
        EXPECT_TRUE(Near(built.GetCorner(4), c.footprint[3] + vector3df(0, 250, 0)));
        EXPECT_TRUE(Near(built.GetCorner(7), c.footprint[0] + vector3df(0, 250, 0)));
        // This constructor is given no height or depth, so both must be worked out from the eight
        // points.
        CWall loaded(built.m_Points, m_pScene, nullptr);
        EXPECT_DOUBLE_EQ(loaded.m_dHeight, 250);
        EXPECT_NEAR(loaded.m_dDepth, 20, 1e-4);
        // Valid corners are 0 to 7; an index just past either end gives the origin.
        EXPECT_EQ(loaded.GetCorner(8), vector3df(0, 0, 0));
        EXPECT_EQ(loaded.GetCorner(-1), vector3df(0, 0, 0));
    }
}

// Both long faces are drawn facing out of the wall, whichever way the footprint runs; the ends
// stay hidden.
TEST_F(ArchWallTest, FirstFaceTurnsOutSecondFaceInForEitherWinding)
{
    struct Case
    {
        const char* name;
        std::vector<vector3df> footprint;
    };
    // The second footprint starts at z 20, which swaps the z of the first and second face and so
    // reverses the sign of the outward direction.
    const std::vector<Case> cases = {
        {"x then z", {{0, 0, 0}, {300, 0, 0}, {300, 0, 20}, {0, 0, 20}}},
        {"z then x", {{0, 0, 20}, {300, 0, 20}, {300, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto wall = MakeWall(CPointList(c.footprint));
        ASSERT_EQ(wall->m_Tiles.GetCount(), 6);
        // World vertices and turned normals rely on absolute transformations, which Irrlicht
        // caches until a node is updated.
        UpdatePositions();
        const float firstFaceZ = c.footprint[0].Z;
        const float secondFaceZ = c.footprint[3].Z;
        // Tiles 2 and 4 are the long faces, along footprint points 0-1 and 2-3; tiles 3 and 5 are
        // the ends.
        for (int index : {2, 4})
        {
            SCOPED_TRACE(index);
            CTile* face = wall->GetTile(index);
            ASSERT_NE(face, nullptr);
            EXPECT_TRUE(face->isVisible());
            const auto points = WorldVertices(*face);
            const float faceZ = index == 2 ? firstFaceZ : secondFaceZ;
            for (const vector3df& p : points)
                EXPECT_NEAR(p.Z, faceZ, 1e-3);
            // The first (room) face turns away from the wall's middle; the second turns towards
            // it, so that from its own side the wall is open and the room shows behind it.
            // Every triangle, so a face drawn from both sides fails too.
            const float outwards = faceZ - (firstFaceZ + secondFaceZ) / 2;
            for (irr::u32 t = 0; t < face->GetTriangleCount(); ++t)
            {
                vector3df normal = FaceNormal(face->GetMeshBuffer(), t);
                face->getAbsoluteTransformation().rotateVect(normal);
                // With the first face at z 0 and the second at 20, outwards is -10 for tile 2 and
                // +10 for tile 4. The factor -1 for tile 4 means both normals must point to -z. A
                // triangle without area gives 0 and fails as well.
                EXPECT_GT(normal.Z * outwards * (index == 2 ? 1 : -1), 0) << "triangle " << t;
            }
        }
        EXPECT_FALSE(wall->GetTile(3)->isVisible());
        EXPECT_FALSE(wall->GetTile(5)->isVisible());
    }
}

TEST_F(ArchWallTest, HidingAndShowingKeepsTheEndsHidden)
{
    CPointArray footprint;
    WallFootprint(0, 0, 300, 20, footprint);
    auto wall = MakeWall(footprint);
    wall->SetVisible(false);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(wall->GetTile(i)->isVisible()) << i;
    wall->SetVisible(true);
    // Showing the wall again must not simply switch on all six tiles: 3 and 5 stay off, as they
    // were after building.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(wall->GetTile(i)->isVisible(), i != 3 && i != 5) << i;
    EXPECT_TRUE(wall->IsVisible());
}

TEST_F(ArchWallTest, DistanceMeasuresToTheNearerLongFace)
{
    CPointArray footprint;
    WallFootprint(0, 0, 300, 20, footprint);
    CWall wall(footprint, 250, m_pScene, nullptr, 0, 20);
    struct Case
    {
        const char* name;
        vector3df point;
        float distance;
        vector3df closest;
    };
    // In the last case the nearest point is the corner (300,0,0), 40 away in x and 30 in z, which
    // gives 50. Midway, both faces are 10 away and the tie goes to the first.
    const std::vector<Case> cases = {
        {"in front of the first face", {100, 0, -30}, 30, {100, 0, 0}},
        {"behind the second face", {100, 0, 50}, 30, {100, 0, 20}},
        {"midway: the first face wins", {100, 0, 10}, 10, {100, 0, 0}},
        {"beyond the end: clamped to the corner", {340, 0, -30}, 50, {300, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vector3df closest;
        EXPECT_NEAR(wall.GetDistance(c.point, &closest), c.distance, 1e-3);
        EXPECT_TRUE(Near(closest, c.closest));
    }
}

TEST_F(ArchWallTest, BumpPathDecidesTheMaterialType)
{
    struct Case
    {
        const char* name;
        const wchar_t* bump;
        irr::video::E_MATERIAL_TYPE type;
    };
    // A path that ends in a separator names no picture and counts as no bump map.
    const std::vector<Case> cases = {
        {"no bump map", L"", irr::video::EMT_SOLID},
        {"a folder", L"textures\\", irr::video::EMT_SOLID},
        {"a picture", L"textures/bump.jpg", irr::video::EMT_LIGHTMAP_LIGHTING},
    };
    CPointArray footprint;
    WallFootprint(0, 0, 300, 20, footprint);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new wall for each case keeps a material type set by an earlier case from carrying
        // over.
        auto wall = MakeWall(footprint);
        wall->SetMaterial(L"textures/t-blue.jpg", c.bump);
        for (int i = 0; i < 6; ++i)
        {
            const irr::video::SMaterial& m = wall->GetTile(i)->getMaterial(0);
            EXPECT_EQ(m.MaterialType, c.type);
            EXPECT_TRUE(m.Lighting);
            EXPECT_FALSE(m.getFlag(irr::video::EMF_BILINEAR_FILTER));
            EXPECT_TRUE(m.getFlag(irr::video::EMF_TRILINEAR_FILTER));
            // The second texture slot is empty even in the picture case, so the material type
            // follows from the path and not from a texture in that slot.
            EXPECT_EQ(m.getTexture(1), nullptr);
        }
    }
}

TEST_F(ArchWallTest, WritesPointsThenDoorsThenWindows)
{
    CPointArray footprint;
    WallFootprint(0, 0, 300, 20, footprint);
    CWall wall(footprint, 250, m_pScene, nullptr, 0, 20);
    wall.m_strTexture = L"textures/t-blue.jpg";
    wall.m_Material.tileSizeX = 60;
    wall.m_Material.tileSizeY = 30;
    CPointArray box;
    // The opening's box runs from z -0.1 to 20.1, so it sticks out 0.1 beyond both faces of the
    // wall.
    WallFootprint(50, -0.1f, 80, 20.2f, box);
    // A window first in time, then two doors: the doors are still written first.
    for (bool window : {true, false, false})
    {
        auto* opening = new CArchDoorWindow(box, 200, m_pScene, nullptr, 80, 20.2);
        opening->m_bWindow = window;
        opening->m_strDWName = window ? L"Casement" : L"Single";
        (window ? wall.m_Windows : wall.m_Doors).AddTail(opening);
    }
    CXMLItem holder;
    wall.WriteXML(holder.GetChildList(L"Wall"));
    CString text;
    GetItemXML(holder.FindChildList(L"Wall")->GetFirstItem(), text);
    const std::wstring xml = text.Str();
    // Lengths are written with their unit, and the angle appears as 0 although the test never sets
    // it.
    EXPECT_NE(xml.find(L"<Wall Height=\"250cm\" Depth=\"20cm\" Material=\"textures/t-blue.jpg\" "
                       L"Material_Measures=\"60cm x 30cm\" Material_Angle=\"0\" >"),
              std::wstring::npos)
        << text.Str().size();
    const std::size_t firstDoor = xml.find(L"<D ");
    const std::size_t secondDoor = xml.find(L"<D ", firstDoor + 1);
    const std::size_t window = xml.find(L"<W ");
    // The point (0,250,0) is corner 7, the last of the wall's eight, so finding it before the
    // first door means the whole box comes first. The openings are only 200 high and cannot match
    // it.
    EXPECT_LT(xml.rfind(L"<Point Value=\"0,250,0\" />"), firstDoor);
    EXPECT_LT(firstDoor, secondDoor);
    EXPECT_LT(secondDoor, window);
    // The first IsWindow of any value must be the one with 1, so the doors before it carry no such
    // attribute. Two failed searches would also compare equal, which the next check rules out.
    EXPECT_EQ(xml.find(L"IsWindow", 0), xml.find(L"IsWindow=\"1\""));
    EXPECT_NE(xml.find(L"IsWindow=\"1\""), std::wstring::npos);
    EXPECT_LT(window, xml.find(L"IsWindow=\"1\""));
}

TEST_F(ArchWallTest, DeletingAnOpeningAsksAndChecksTheOwner)
{
    CPointArray footprint;
    WallFootprint(0, 0, 300, 20, footprint);
    CWall wall(footprint, 250, m_pScene, nullptr, 0, 20);
    // It has the same footprint as the first wall, so only the wall's own lists can tell whose
    // door it is.
    CWall other(footprint, 250, m_pScene, nullptr, 0, 20);
    auto* door = new CArchDoorWindow(footprint, 200, m_pScene, nullptr, 80, 20.2);
    door->BuildTiles();
    wall.m_Doors.AddTail(door);

    CMessageRecorder messages;
    // A door of another wall, or null, gives 0 before any question is put to the user.
    EXPECT_EQ(other.DeleteOpening(true, door), 0);
    EXPECT_EQ(wall.DeleteOpening(true, nullptr), 0);
    EXPECT_EQ(messages.GetCount(), 0);
    // The reply is set before the call that asks. No gives -1 and leaves the door in the list; Yes
    // gives 1 and takes it out.
    messages.Answer(IDNO);
    EXPECT_EQ(wall.DeleteOpening(true, door), -1);
    EXPECT_EQ(wall.m_Doors.GetCount(), 1);
    EXPECT_EQ(messages.GetRecords().back().buttons, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned>(MB_ICONWARNING));
    messages.Answer(IDYES);
    EXPECT_EQ(wall.DeleteOpening(true, door), 1);
    EXPECT_TRUE(wall.m_Doors.IsEmpty());
}
} // namespace
