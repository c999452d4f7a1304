// The room container: selectors, display and layer switches, the floor test, the pillar
// insertion, the opening defaults and the material record; the floor slab.
#include "ArchTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Floor.h"
#include "arch/Wall2D.h"
#include "plan/Dim.h"
#include "prefs/XMLPreferences.h"
#include "tiles/Tile.h"

using irr::core::vector3df;

namespace
{
// The room is 400 by 400 and lies at x 1000 to 1400, z 500 to 900, well away from the origin, so a
// mix-up of local and world coordinates shows up in the tests. The wall is 20 thick and 250 high:
// four points at y 0, then four at y 250 that start from the wall's z 500 side. The door runs from
// x 1100 to 1180 and sticks out 0.1 on both sides of the wall (479.9 to 500.1).
const wchar_t* kRoom =
    L"<Project><A><Floor>"
    L"<Point Value=\"1000,0,500\"/><Point Value=\"1400,0,500\"/><Point Value=\"1400,0,900\"/>"
    L"<Point Value=\"1000,0,900\"/></Floor>"
    L"<Wall><Point Value=\"1000,0,480\"/><Point Value=\"1400,0,480\"/>"
    L"<Point Value=\"1400,0,500\"/><Point Value=\"1000,0,500\"/><Point Value=\"1000,250,500\"/>"
    L"<Point Value=\"1400,250,500\"/><Point Value=\"1400,250,480\"/>"
    L"<Point Value=\"1000,250,480\"/>"
    L"<D Height=\"200\" Width=\"80\" Depth=\"20.2\"><Point Value=\"1100,0,479.9\"/>"
    L"<Point Value=\"1180,0,479.9\"/><Point Value=\"1180,0,500.1\"/>"
    L"<Point Value=\"1100,0,500.1\"/></D></Wall></A></Project>";

// Preferences of group "1" for the tests that read them; emptied afterwards.
class CPreferencesScope
{
public:
    // The text goes into the XML unescaped, so it has to be well-formed Var elements or empty.
    explicit CPreferencesScope(const std::wstring& vars)
    {
        thePreferences.LoadFromString(CString(L"<Prefs><G Group=\"1\">" + vars + L"</G></Prefs>"));
    }
    // thePreferences is shared by the whole program, so the values are cleared on leaving the
    // scope, also when a failed ASSERT returns early. The object therefore has to live as long as
    // the calls that read the preferences.
    ~CPreferencesScope() { thePreferences.Clear(); }
};

// The user of the pillar command: a dialog that answers with the given sizes (or cancels) and
// a placing tool that puts the pillar somewhere (or gives up).
struct CScriptedPillarInsertion : IPillarInsertion
{
    bool RunPillarDialog(tagPillarSizes& sizes) override
    {
        // The incoming sizes are kept before the answer overwrites them, so a test can check what
        // the dialog was opened with, even when it is cancelled.
        shown = sizes;
        if (!acceptDialog)
            return false;
        // Reached only on acceptance; a cancelled dialog hands the sizes back unchanged.
        sizes = answer;
        return true;
    }
    EToolResult PlacePillar(CArchPillar* pillar, CArchPillar2D* outline) override
    {
        placedOutline = outline;
        // The pillar is moved even when the scripted result is a refusal, so those cases cover a
        // pillar that was already placed in the room and then given up.
        pillar->SetPosition(vector3df(1200, 0, 700));
        return placeResult;
    }

    bool acceptDialog = true;
    // Width comes first and elevation last, as the "zero width" and "placed" cases of the
    // insertion test rely on.
    tagPillarSizes answer{30, 250, 20, 0};
    EToolResult placeResult = EToolResult::kAccepted;
    tagPillarSizes shown;
    // Not owned. After a refused placing the outline may be gone, so the test compares this
    // pointer only when the pillar was placed.
    CArchPillar2D* placedOutline = nullptr;
};

using ArchContainerTest = CArchRoomTest;

TEST_F(ArchContainerTest, SelectorNeedsTheViewAndIsKeptUntilRebuilt)
{
    // This container is not attached to a scene, so even a call with true has nothing to build
    // from and gives null.
    CArchitecture unbound;
    EXPECT_EQ(unbound.GetTriangleSelector(true), nullptr);
    ASSERT_TRUE(LoadProject(kRoom));
    irr::scene::IMetaTriangleSelector* first = m_pArch->GetTriangleSelector(false);
    ASSERT_NE(first, nullptr);
    // Comparing the pointers shows that a second call with false hands out the same selector
    // instead of building another.
    EXPECT_EQ(m_pArch->GetTriangleSelector(false), first);
    // Only the first long face of the wall is picked: its two triangles.
    EXPECT_EQ(first->getTriangleCount(), 2);
}

TEST_F(ArchContainerTest, DisplayModeAndLightingNeedWalls)
{
    ASSERT_TRUE(LoadProject(kRoom));
    CFloor* floor = m_pArch->m_pFloor;
    ASSERT_NE(floor, nullptr);
    // A room without walls (as after the walls were taken out) leaves the floor alone.
    CObList walls;
    // The list holds plain pointers: copying them aside and calling RemoveAll empties the room's
    // list without deleting the walls.
    walls.AddTail(&m_pArch->m_Walls);
    m_pArch->m_Walls.RemoveAll();
    // Setting the member alone changes nothing on the tiles; SetDisplayMode carries it over to
    // them.
    m_pArch->m_DisplayMode = ESurfaceMode::kPlain;
    m_pArch->SetDisplayMode();
    m_pArch->SetLighting(false);
    // EXPECT and not ASSERT is used while the walls are out: an ASSERT would leave the test before
    // the line that puts them back.
    EXPECT_FALSE(floor->GetTile(1)->GetPlain());
    EXPECT_TRUE(floor->GetTile(1)->getMaterial(0).Lighting);
    m_pArch->m_Walls.AddTail(&walls);

    // The same two calls as before, now with the wall back in its list, so a difference in the
    // floor can only come from the walls being there.
    m_pArch->SetDisplayMode();
    m_pArch->SetLighting(false);
    EXPECT_TRUE(floor->GetTile(1)->GetPlain());
    EXPECT_FALSE(floor->GetTile(1)->getMaterial(0).Lighting);
    const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
    EXPECT_TRUE(wall->GetTile(2)->GetPlain());
    // The door hangs in the wall's own list and not in m_Walls, so this checks that the mode is
    // passed on from the wall to its openings.
    EXPECT_TRUE(static_cast<const CWall*>(wall->m_Doors.GetHead())->GetTile(2)->GetPlain());
}

TEST_F(ArchContainerTest, ArchitectureDimensionsFollowBitTen)
{
    ASSERT_TRUE(LoadProject(kRoom));
    // The plan outline is looked up from its wall; the pointer is checked because the lambda below
    // uses it without a test.
    const CWall2D* wall2D = m_pArch->FindWall2D(static_cast<CWall*>(m_pArch->m_Walls.GetHead()));
    ASSERT_NE(wall2D, nullptr);
    const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
    const CWall2D* door = static_cast<const CArchDoorWindow*>(wall->m_Doors.GetHead())->m_pSymbol;
    // Reads three dimensions afresh on each call: the wall's overall one, the first piece of its
    // chain and the door's own. The chain has a head because the door splits the wall.
    auto shown = [&]
    {
        return std::vector<bool>{wall2D->GetOverallDim()->isVisible(),
                                 static_cast<CDim*>(wall2D->m_DimChain.GetHead())->isVisible(),
                                 door->GetOverallDim()->isVisible()};
    };
    struct Case
    {
        const char* name;
        CLayerFlags hidden;
        bool visible;
    };
    // The cases run on one room and build on each other. The third hides the dimensions again so
    // that the fourth starts from hidden ones; without it the last case would pass even if an
    // empty set did nothing.
    const std::vector<Case> cases = {
        {"their layer hidden hides", ELayer::kArchDimensions | ELayer::kUnits, false},
        {"other layers show", ELayer::kUnits, true},
        {"their layer hidden again", ELayer::kArchDimensions, false},
        // Hidden dimensions come back once no layer is hidden.
        {"none hidden shows", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pArch->ShowArchDims(c.hidden);
        // The three flags are compared as one vector, so a switch that reaches the wall but misses
        // the door fails.
        EXPECT_EQ(shown(), std::vector<bool>(3, c.visible));
    }
}

TEST_F(ArchContainerTest, ShowWallsHidesRoomAndPlan)
{
    ASSERT_TRUE(LoadProject(kRoom));
    // One call has to reach three places: the wall's tiles, the tiles of its door and the outline
    // in the plan.
    m_pArch->ShowWalls(false);
    const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
    EXPECT_FALSE(wall->GetTile(2)->isVisible());
    EXPECT_FALSE(static_cast<const CWall*>(wall->m_Doors.GetHead())->GetTile(2)->isVisible());
    EXPECT_FALSE(wall->m_pWall2D->isVisible());
    m_pArch->ShowWalls(true);
    EXPECT_TRUE(wall->m_pWall2D->isVisible());
    // Showing the walls does not turn on every face: tile 3 stays hidden. Code that simply set
    // each tile visible would fail here.
    EXPECT_FALSE(wall->GetTile(3)->isVisible());
}

TEST_F(ArchContainerTest, OnFloorMeansOnTheOutlineWhereverTheRoomLies)
{
    ASSERT_TRUE(LoadProject(kRoom));
    struct Case
    {
        const char* name;
        vector3df point;
        bool on;
    };
    // The outline itself counts as floor: x 1400 is the far edge and (1000, 500) a corner, and
    // both are on. The origin is off because the points are world coordinates and the room begins
    // at x 1000.
    const std::vector<Case> cases = {
        {"inside", {1200, 0, 700}, true},      {"on an edge", {1400, 0, 600}, true},
        {"on a corner", {1000, 0, 500}, true}, {"outside", {1500, 0, 700}, false},
        {"at the origin", {0, 0, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_pArch->IsOnFloor(c.point), c.on);
    }
    // The same point that was inside is off once the room is cleared, so the test has to cope with
    // a missing floor.
    m_pArch->Clear();
    EXPECT_FALSE(m_pArch->IsOnFloor({1200, 0, 700}));
}

TEST_F(ArchContainerTest, ClearKeepsMaterialsAndPaths)
{
    // One value of the material record and one path are changed from outside, so that a Clear that
    // resets them would be noticed.
    m_pArch->m_WallMaterial.tileSizeX = 60;
    m_pArch->m_strWallBump = L"textures/b.jpg";
    m_pArch->Clear();
    EXPECT_EQ(m_pArch->m_WallMaterial.tileSizeX, 60);
    // This path is not set in the test; Clear has to leave the one the container already had.
    EXPECT_EQ(m_pArch->m_strWallTexture, CString(L"textures/t-blue.jpg"));
    EXPECT_EQ(m_pArch->m_strWallBump, CString(L"textures/b.jpg"));
}

TEST_F(ArchContainerTest, PillarInsertion)
{
    struct Case
    {
        const char* name;
        bool room;
        bool acceptDialog;
        tagPillarSizes answer;
        EToolResult placeResult;
        EPillarInsertResult result;
        int pillarsAfter;
    };
    const EToolResult placed = EToolResult::kAccepted, givenUp = EToolResult::kCancelled;
    const EPillarInsertResult cancelled = EPillarInsertResult::kCancelled;
    // The cases follow the ways out of the insertion, from the missing room to success. Both a
    // cancelled tool and one that found nothing count as cancelled, while a width of 0 gives its
    // own result although the dialog was accepted.
    const std::vector<Case> cases = {
        {"no room", false, true, {30, 250, 20, 0}, placed, EPillarInsertResult::kNoRoom, 0},
        {"dialog cancelled", true, false, {30, 250, 20, 0}, placed, cancelled, 0},
        {"zero width", true, true, {0, 250, 20, 0}, placed, EPillarInsertResult::kBadSize, 0},
        {"placing given up", true, true, {30, 250, 20, 0}, givenUp, cancelled, 0},
        {"nothing to place on", true, true, {30, 250, 20, 0}, EToolResult::kNothing, cancelled, 0},
        {"placed", true, true, {30, 250, 20, 10}, placed, EPillarInsertResult::kPlaced, 1},
    };
    // One scope spans the loop, since the preferences are the same for the cases. The units differ
    // on purpose: 0.4m has to arrive as 40 and 12cm as 12.
    CPreferencesScope prefs(L"<Var Nemo=\"Arch_Pillar_Width\" Value=\"0.4m\"/>"
                            L"<Var Nemo=\"Wall_width\" Value=\"12cm\"/>");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty container, so a pillar left by one case cannot change the
        // counts of the next.
        m_pArch->Clear();
        if (c.room)
        {
            ASSERT_TRUE(LoadProject(kRoom));
        }
        const int walls = m_pArch->m_Walls.GetCount();
        // The record is renewed after loading, so the count of modifications below covers the
        // insertion alone.
        m_Host = CRecordingHost();
        CScriptedPillarInsertion user;
        user.acceptDialog = c.acceptDialog;
        user.answer = c.answer;
        user.placeResult = c.placeResult;
        EXPECT_EQ(m_pArch->InsertPillar(user), c.result);
        // A pillar is kept in the same lists as the walls, one entry in the room and one in the
        // plan. With one wall loaded, both go from 1 to 2 when it is placed and stay at 1
        // otherwise.
        EXPECT_EQ(m_pArch->m_Walls.GetCount(), walls + c.pillarsAfter);
        EXPECT_EQ(m_pArch->m_Walls2D.GetCount(), walls + c.pillarsAfter);
        EXPECT_EQ(m_pArch->CheckInvariants(), CString());
        if (c.room)
        {
            // The dialog opens with the preferred sizes; a missing height stays 0.
            EXPECT_EQ(user.shown.width, 40);
            // The depth is taken from Wall_width; there is no pillar depth among the preferences
            // given above.
            EXPECT_EQ(user.shown.depth, 12);
            EXPECT_EQ(user.shown.height, 0);
            EXPECT_EQ(user.shown.elevation, 0);
        }
        if (c.result == EPillarInsertResult::kPlaced)
        {
            // The cast holds only after a successful insertion, which puts the new pillar at the
            // tail of the list.
            const auto* pillar = static_cast<const CArchPillar*>(m_pArch->m_Walls.GetTail());
            EXPECT_EQ(pillar->m_dElevation, 10);
            EXPECT_EQ(user.placedOutline, pillar->m_pPillar2D);
            EXPECT_EQ(m_Host.modified, 1);
            // The new pillar can be picked: the wall's face and the pillar's six faces.
            EXPECT_EQ(m_pArch->GetTriangleSelector(false)->getTriangleCount(), 2 + 12);
        }
        else
        {
            // A refused or cancelled insertion must not mark the project as changed.
            EXPECT_EQ(m_Host.modified, 0);
        }
    }
}

TEST_F(ArchContainerTest, OpeningDefaultsFromThePreferences)
{
    struct Case
    {
        const char* name;
        std::wstring vars;
        bool door;
        double height, width, elevation, thickness;
    };
    const std::wstring all = L"<Var Nemo=\"Arch_Door_Height\" Value=\"210cm\"/>"
                             L"<Var Nemo=\"Arch_Door_Width\" Value=\"0.8m\"/>"
                             L"<Var Nemo=\"Arch_Window_Height\" Value=\"120cm\"/>"
                             L"<Var Nemo=\"Arch_Window_Width\" Value=\"100cm\"/>"
                             L"<Var Nemo=\"Arch_Window_Elevation\" Value=\"90cm\"/>"
                             L"<Var Nemo=\"Wall_width\" Value=\"12cm\"/>";
    // Door and window read the same set of preferences, so a mixed-up name shows in the numbers:
    // the door keeps elevation 0 although a window elevation of 90 is present. Both take the
    // thickness from Wall_width.
    const std::vector<Case> cases = {
        {"door", all, true, 210, 80, 0, 12},
        {"window", all, false, 120, 100, 90, 12},
        {"no preferences", L"", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPreferencesScope prefs(c.vars);
        tagOpeningStruct opening;
        // The name and the thickness start with values that no case expects, which proves that the
        // call overwrites them even when there are no preferences.
        opening.name = L"left over";
        double thickness = -1;
        m_pArch->GetOpeningDefaults(opening, thickness, c.door);
        EXPECT_EQ(opening.height, c.height);
        EXPECT_EQ(opening.width, c.width);
        EXPECT_EQ(opening.elevation, c.elevation);
        EXPECT_EQ(thickness, c.thickness);
        EXPECT_EQ(opening.unitFactor, 1.0);
        EXPECT_TRUE(opening.name.IsEmpty());
        EXPECT_EQ(opening.libraryWidth, 0);
    }
}

// The fields are compared one by one, so a field added to the record is not covered until it is
// set and compared here. The two tile sizes differ (60 and 30) to reveal swapped members.
TEST(ArchRecordsTest, MaterialRecordCopiesEveryField)
{
    tagMaterialStruct source;
    source.text = L"Oak";
    source.measures = L"60x60";
    source.name = L"FLOOR-OAK";
    source.angle = 45;
    source.tileSizeX = 60;
    source.tileSizeY = 30;
    source.reserved = 0xDEADBEEF;
    source.lines = true;
    source.library = L"1";
    // Declared first and assigned afterwards, so that the assignment operator is used and not the
    // copy constructor.
    tagMaterialStruct copy;
    copy = source;
    EXPECT_EQ(copy.text, source.text);
    EXPECT_EQ(copy.measures, source.measures);
    EXPECT_EQ(copy.name, source.name);
    EXPECT_EQ(copy.angle, source.angle);
    EXPECT_EQ(copy.tileSizeX, source.tileSizeX);
    EXPECT_EQ(copy.tileSizeY, source.tileSizeY);
    EXPECT_EQ(copy.reserved, source.reserved);
    EXPECT_EQ(copy.lines, source.lines);
    EXPECT_EQ(copy.library, source.library);
}

// The floor tests build their slab directly on the null device and need no loaded project.
class ArchFloorTest : public CNullDeviceTest
{
};

TEST_F(ArchFloorTest, EitherWindingGivesTheSameSlab)
{
    const std::vector<vector3df> square = {{0, 0, 0}, {400, 0, 0}, {400, 0, 300}, {0, 0, 300}};
    // The same four corners from the same first one, walked in the opposite direction.
    std::vector<vector3df> reversed = {square[0], square[3], square[2], square[1]};
    std::vector<std::vector<vector3df>> tops;
    for (const auto& outline : {square, reversed})
    {
        CFloor floor(m_pScene->getRootSceneNode(), m_pScene, m_pDriver, nullptr);
        for (const vector3df& p : outline)
            floor.AddPoint(p);
        ASSERT_TRUE(floor.Build());
        // Top, bottom and one side for each of the four edges.
        ASSERT_EQ(floor.m_Tiles.GetCount(), 6);
        // Irrlicht nodes keep their last computed absolute transformation, so it is brought up to
        // date before world positions are read.
        UpdatePositions();
        const CTile* top = floor.GetTile(1);
        const CTile* bottom = floor.GetTile(0);
        std::vector<vector3df> points = WorldVertices(*top);
        for (const vector3df& p : points)
            EXPECT_NEAR(p.Y, 0, 1e-4);
        for (const vector3df& p : WorldVertices(*bottom))
            EXPECT_NEAR(p.Y, -1, 1e-4);
        // The top faces up.
        vector3df normal = FaceNormal(top->GetMeshBuffer(), 0);
        // A normal is a direction, so it is only rotated; a full transformation would add the
        // node's position to it.
        top->getAbsoluteTransformation().rotateVect(normal);
        EXPECT_GT(normal.Y, 0);
        // The winding may change the order of the vertices, so they are sorted by x and then z
        // before the two tops are compared.
        std::sort(points.begin(), points.end(),
                  [](const vector3df& a, const vector3df& b)
                  { return a.X != b.X ? a.X < b.X : a.Z < b.Z; });
        tops.push_back(points);
        floor.ClearTiles();
    }
    ASSERT_EQ(tops[0].size(), tops[1].size());
    for (std::size_t i = 0; i < tops[0].size(); ++i)
        EXPECT_TRUE(Near(tops[0][i], tops[1][i])) << i;
}

TEST_F(ArchFloorTest, WritesThicknessAndOnlyPathsItHas)
{
    CFloor floor(m_pScene->getRootSceneNode(), m_pScene, m_pDriver, nullptr);
    floor.AddPoint({0, 0, 0});
    floor.m_strTexture = L"textures/wpine1.jpg";
    CXMLItem holder;
    // The floor has a single point and was never built: writing needs neither a full outline nor
    // tiles.
    floor.WriteXML(holder.GetChildList(L"Floor"));
    const CXMLItem* item = holder.FindChildList(L"Floor")->GetFirstItem();
    EXPECT_EQ(item->GetAttribute(L"Height"), CString(L"1cm"));
    EXPECT_EQ(item->GetAttribute(L"Material"), CString(L"textures/wpine1.jpg"));
    bool found = false;
    // Lookup reports through its flag whether the attribute exists, which tells a missing path
    // from one written as empty text.
    item->Lookup(L"Bump", found);
    EXPECT_FALSE(found);
}
} // namespace
