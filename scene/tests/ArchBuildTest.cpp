// New rooms from an outline: the room wizard's corners and wall flags with its doors and
// windows, and an outline drawn in the plan.
#include "ArchTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Floor.h"
#include "arch/Wall2D.h"
#include "labels/XLabels.h"
#include "nodes/GridSceneNode.h"
#include "prefs/XMLPreferences.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "text/NumberText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using irr::core::vector3df;

namespace
{
// Each coordinate is compared on its own, with room for the rounding of computed corners.
bool Near(const vector3df& a, const vector3df& b, float tolerance = 0.01f)
{
    return a.equals(b, tolerance);
}

std::string Text(const vector3df& v)
{
    return "(" + std::to_string(v.X) + ", " + std::to_string(v.Y) + ", " + std::to_string(v.Z) +
           ")";
}

using Texts = std::vector<std::wstring>;

// The wizard's texts for corners given as (x, z): z first, then x.
Texts WizardCoordinates(const std::vector<std::pair<float, float>>& corners)
{
    Texts texts;
    for (const auto& [x, z] : corners)
    {
        // The corner (400, -400) gives the text of -400 first and that of 400 after it.
        texts.push_back(NumberToString(z).Str());
        texts.push_back(NumberToString(x).Str());
    }
    return texts;
}

bool BuildFromWizard(CArchitecture& arch, double thickness, const Texts& coordinates,
                     const Texts& flags)
{
    CStringArray coordinateArray, flagArray;
    for (const std::wstring& text : coordinates)
        coordinateArray.Add(CString(text));
    for (const std::wstring& text : flags)
        flagArray.Add(CString(text));
    // Each room made through here is 250 high, the height the tests later look for at the top of a
    // wall.
    return arch.BuildFromWizard(250, thickness, coordinateArray, flagArray);
}

std::unique_ptr<CPolyline> Outline(const std::vector<vector3df>& points)
{
    // A plain point list without scene or parent. Callers that pass its pointer straight on are
    // covered, since the temporary lives until the end of the whole call expression.
    auto outline = std::make_unique<CPolyline>();
    for (const vector3df& p : points)
        outline->AddPoint(p);
    return outline;
}

// Preferences of group "1" for one test; emptied afterwards.
class CPreferencesScope
{
public:
    explicit CPreferencesScope(const std::wstring& vars)
    {
        // The variables go into the XML as they are, so they must be complete elements; an empty
        // string gives a group without any.
        thePreferences.LoadFromString(CString(L"<Prefs><G Group=\"1\">" + vars + L"</G></Prefs>"));
    }
    // The preferences are global to the test program: everything in them is cleared, so that no
    // value reaches the next test or the next case of a loop.
    ~CPreferencesScope() { thePreferences.Clear(); }
};

// The architecture materials as the library answers: a document of one "Material".
bool FakeMaterialLookup(const int& library, const CString& name, CString& material)
{
    // Only library 0 knows any material. On failure the text is left untouched, so a caller has
    // nothing but the false return to go by.
    if (library != 0)
        return false;
    if (name == L"WALL-BRICK")
        material = L"<Materials><Material Name=\"WALL-BRICK\" A_41=\"wall_brick.jpg\" "
                   L"A_3=\"wall_brick.jpg\"/></Materials>";
    else if (name == L"FLOOR-OAK")
        material = L"<Materials><Material Name=\"FLOOR-OAK\" A_41=\"floor_oak.jpg\"/></Materials>";
    else if (name == L"ESCAPE")
        material = L"<Materials><Material Name=\"ESCAPE\" A_41=\"../../etc/passwd\"/></Materials>";
    else
        return false;
    return true;
}

const CWall* WallAt(const CArchitecture& arch, int index)
{
    // The position found is used as it is, so the index must be one the list has; the callers take
    // theirs from the wall count or from a room whose walls they know.
    return static_cast<const CWall*>(arch.m_Walls.GetAt(arch.m_Walls.FindIndex(index)));
}

// Builds rooms and reads them back as plain points, so that the tests compare geometry by value,
// even with a room that has since been replaced.
class ArchBuildTest : public CArchRoomTest
{
protected:
    void TearDown() override
    {
        // One test loads the view's lights from a list local to it, which is gone by the time this
        // runs; the view's pointer is cleared before the base class takes the rest down.
        m_View.m_pLightList = nullptr;
        CArchRoomTest::TearDown();
    }

    // A square room of side 400 on the wizard's outline, walls towards +z of the first side.
    bool BuildSquare(double thickness, const Texts& flags)
    {
        // A flag belongs to the side from its corner to the next, the last one back to the first:
        // the third flag raises the wall from (400, -400) to (0, -400). A second call replaces the
        // room of the first.
        return BuildFromWizard(*m_pArch, thickness,
                               WizardCoordinates({{0, 0}, {400, 0}, {400, -400}, {0, -400}}),
                               flags);
    }

    // The footprint of every wall, in list order.
    std::vector<std::vector<vector3df>> Footprints() const
    {
        std::vector<std::vector<vector3df>> all;
        for (int i = 0; i < m_pArch->m_Walls.GetCount(); ++i)
        {
            // Points 0 and 1 run along the outline; 2 and 3 are the outer face in the opposite
            // direction, so 2 lies beside 1 and 3 beside 0.
            const CWall* wall = WallAt(*m_pArch, i);
            all.push_back(
                {wall->m_Points[0], wall->m_Points[1], wall->m_Points[2], wall->m_Points[3]});
        }
        return all;
    }

    std::vector<vector3df> FloorOutline() const
    {
        // Copied point by point, since the next build replaces the floor.
        std::vector<vector3df> points;
        for (int i = 0; i < m_pArch->m_pFloor->m_Outline.GetSize(); ++i)
            points.push_back(m_pArch->m_pFloor->m_Outline[i]);
        return points;
    }
};

TEST_F(ArchBuildTest, WizardOutlineGivesWallsOnFlaggedSidesJoinedAtTheirCorners)
{
    // The first wall's inner face runs from (0, 0) to (400, 0). With neighbours at both ends its
    // outer face reaches from (-10, 10) to (410, 10), the mitred corners; without them it stops at
    // 0 and 400.
    constexpr float t = 10;
    const struct
    {
        const char* name;
        Texts flags;
        std::vector<std::vector<vector3df>> footprints;
    } cases[] = {
        // Every inner corner meets its neighbour's exactly, at the offset square's corners.
        {"all four walls",
         {L"1", L"1", L"1", L"1"},
         {{{0, 0, 0}, {400, 0, 0}, {400 + t, 0, t}, {-t, 0, t}},
          {{400, 0, 0}, {400, 0, -400}, {400 + t, 0, -400 - t}, {400 + t, 0, t}},
          {{400, 0, -400}, {0, 0, -400}, {-t, 0, -400 - t}, {400 + t, 0, -400 - t}},
          {{0, 0, -400}, {0, 0, 0}, {-t, 0, t}, {-t, 0, -400 - t}}}},
        // Without neighbours both ends stay square.
        {"opposite walls",
         {L"1", L"0", L"1", L"0"},
         {{{0, 0, 0}, {400, 0, 0}, {400, 0, t}, {0, 0, t}},
          {{400, 0, -400}, {0, 0, -400}, {0, 0, -400 - t}, {400, 0, -400 - t}}}},
        {"any text but 0 is a wall",
         {L"yes", L"0", L"0", L"0"},
         {{{0, 0, 0}, {400, 0, 0}, {400, 0, t}, {0, 0, t}}}},
        {"no walls", {L"0", L"0", L"0", L"0"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set back for each case, so that the check for exactly one reported change below counts
        // this build alone.
        m_Host.modified = 0;
        ASSERT_TRUE(BuildSquare(t, c.flags));
        const auto footprints = Footprints();
        // Stops the case here when the counts differ, as the loops below index both lists by the
        // same number.
        ASSERT_EQ(footprints.size(), c.footprints.size());
        for (size_t w = 0; w < footprints.size(); ++w)
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(Near(footprints[w][k], c.footprints[w][k]))
                    << "wall " << w << " point " << k << " " << Text(footprints[w][k]);
        for (size_t w = 0; w < footprints.size(); ++w)
        {
            const CWall* wall = WallAt(*m_pArch, static_cast<int>(w));
            EXPECT_DOUBLE_EQ(wall->m_dDepth, t);
            // Points 0 to 3 are the foot of the wall; point 4 belongs to its top, at the full
            // height.
            EXPECT_NEAR(wall->m_Points[4].Y, 250, 1e-3);
        }
        // The floor has every corner whatever the walls.
        const std::vector<vector3df> floor = FloorOutline();
        ASSERT_EQ(floor.size(), 4u);
        // The third corner is looked at because it lies off both axes, where swapped x and z or a
        // lost sign would show.
        EXPECT_TRUE(Near(floor[2], {400, 0, -400}));
        EXPECT_EQ(m_pArch->m_pFloor2D->GetPointCount(), 4);
        EXPECT_EQ(m_pArch->CheckInvariants(), CString());
        EXPECT_EQ(m_Host.modified, 1);
        // Two triangles for each wall: 8 for four walls and 0 for none, so the floor, which is
        // there in every case, adds none to this selector.
        EXPECT_EQ(m_pArch->GetTriangleSelector(false)->getTriangleCount(),
                  static_cast<irr::u32>(2 * footprints.size()));
    }
}

TEST_F(ArchBuildTest, WizardOutlineWithBadCountsKeepsTheRoom)
{
    ASSERT_TRUE(BuildSquare(7, {L"1", L"1", L"1", L"1"}));
    // Kept to compare by address: a refused outline has to leave this very floor in place.
    const CFloor* floor = m_pArch->m_pFloor;
    // Five texts are two and a half corners. Six are three corners, for which four flags are one
    // too many and no flag is too few.
    const struct
    {
        const char* name;
        Texts coordinates;
        Texts flags;
    } cases[] = {
        {"fewer than four coordinate texts", {L"0", L"0", L"100"}, {L"1"}},
        {"an odd number of coordinate texts", {L"0", L"0", L"0", L"100", L"100"}, {L"1", L"1"}},
        {"more flags than corners",
         {L"0", L"0", L"0", L"100", L"100", L"100"},
         {L"1", L"1", L"1", L"1"}},
        {"no flag", {L"0", L"0", L"0", L"100", L"100", L"100"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Host.modified = 0;
        EXPECT_FALSE(BuildFromWizard(*m_pArch, 7, c.coordinates, c.flags));
        // The room from before the loop has four walls and is never built again, so each case also
        // shows that the cases before it did no harm.
        EXPECT_EQ(m_pArch->m_Walls.GetCount(), 4);
        EXPECT_EQ(m_pArch->m_pFloor, floor);
        // A refusal must not mark the document as changed either.
        EXPECT_EQ(m_Host.modified, 0);
    }
}

// The wizard room lights and frames its middle; the grid moves there too.
TEST_F(ArchBuildTest, WizardAndDrawnOutlinesMoveLightsAndGridOverTheRoom)
{
    m_View.CreateGrid(10, 100, irr::video::SColor(255, 200, 200, 200), 5,
                      irr::video::SColor(255, 150, 150, 150));
    CXMLDataList lights;
    for (const wchar_t* name : {L"Main", L"Fill"})
    {
        auto* item = new CXMLItem;
        item->SetElementName(L"L");
        item->SetAttribute(L"bUse", L"1");
        item->SetAttribute(L"Name", name);
        item->SetAttribute(L"Intensity", L"0.5");
        AddItemToList(item, &lights);
    }
    m_View.LoadLights(&lights);
    // Both lights are followed below; without this check a light that failed to load would end in
    // a null pointer there.
    ASSERT_NE(m_View.m_LightSlots[1].node, nullptr);

    ASSERT_TRUE(BuildSquare(7, {L"1", L"1", L"1", L"1"}));
    // The square covers x from 0 to 400 and z from -400 to 0, so its middle is (200, -200). Both
    // lights go over it, the second at half the first one's height.
    EXPECT_TRUE(Near(m_View.m_LightSlots[0].node->getPosition(), {200, 220, -200}));
    EXPECT_TRUE(Near(m_View.m_LightSlots[1].node->getPosition(), {200, 110, -200}));
    // The grid's lines (size 100) cover x from -70 to 30 and z from -30 to 70 about its place:
    // their middle (-20, 0, 20) off it is put on the room's middle (200, 0, -200).
    ASSERT_NE(m_View.m_pGrid, nullptr);
    EXPECT_TRUE(Near(m_View.m_pGrid->getPosition(), {220, 0, -220}));
    EXPECT_TRUE(Near(m_Host.insertionPoint, {200, 0, -200}));

    // A room drawn in the plan gets the grid over its middle too.
    CPreferencesScope preferences(L"<Var Nemo=\"Wall_width\" Value=\"10cm\"/>");
    // This room lies clear of the first one, so lights or a grid left at the old place cannot pass
    // for moved ones.
    ASSERT_TRUE(m_pArch->BuildFromPolyline(Outline({{1000, 0, 500}, {1400, 0, 500},
                                                    {1400, 0, 900}, {1000, 0, 900}})
                                               .get()));
    // The room's middle is (1200, 700); less the grid's own middle (-20, 20) that gives (1220,
    // 680).
    EXPECT_TRUE(Near(m_View.m_pGrid->getPosition(), {1220, 0, 680}));
    // The same place checked the other way round, with the offset the grid itself reports instead
    // of the numbers worked out by hand.
    EXPECT_TRUE(Near(m_View.m_pGrid->getPosition() + m_View.m_pGrid->GetMiddle(), {1200, 0, 700}));
}

TEST_F(ArchBuildTest, TexturesComeFromTheMaterialsLibrary)
{
    // The picture name wall_brick.jpg ends up under High and the bump name under High/Bump. A name
    // that climbs out of the folder leaves the default path, just as an unknown material does.
    const struct
    {
        const char* name;
        const wchar_t* wall;
        const wchar_t* floor;
        const wchar_t* wallTexture;
        const wchar_t* wallBump;
        const wchar_t* floorTexture;
    } cases[] = {
        {"both found; a material without bump picture has none", L"WALL-BRICK", L"FLOOR-OAK",
         L"Lib/arch/Material/High/wall_brick.jpg", L"Lib/arch/Material/High/Bump/wall_brick.jpg",
         L"Lib/arch/Material/High/floor_oak.jpg"},
        {"unknown names keep the paths", L"NOPE", L"", CArchitecture::kDefaultWallTexture, L"",
         CArchitecture::kDefaultFloorTexture},
        {"a picture outside its folder is refused", L"ESCAPE", L"ESCAPE",
         CArchitecture::kDefaultWallTexture, L"", CArchitecture::kDefaultFloorTexture},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh architecture for each case: a path found in one case would otherwise still be
        // there when the next expects the defaults.
        CArchitecture arch;
        arch.SetViewManager(&m_View);
        arch.SetMaterialLookup(&FakeMaterialLookup);
        // Only the names are set, and before the build, since it is the build that looks them up
        // and fills in the paths.
        arch.m_WallMaterial.name = c.wall;
        arch.m_FloorMaterial.name = c.floor;
        ASSERT_TRUE(BuildFromWizard(arch, 7, WizardCoordinates({{0, 0}, {300, 0}, {0, -300}}),
                                    {L"1", L"1", L"1"}));
        EXPECT_EQ(arch.m_strWallTexture, CString(c.wallTexture));
        EXPECT_EQ(arch.m_strWallBump, CString(c.wallBump));
        // The path has to reach the wall itself, not only the architecture's own record.
        EXPECT_EQ(WallAt(arch, 0)->m_strTexture, CString(c.wallTexture));
        EXPECT_EQ(WallAt(arch, 0)->m_strBump, CString(c.wallBump));
        EXPECT_EQ(arch.m_pFloor->m_strTexture, CString(c.floorTexture));
        // Empty in every case, as the answer for FLOOR-OAK names no bump picture and the other
        // floor names give no usable material.
        EXPECT_EQ(arch.m_pFloor->m_strBump, CString());
    }
}

TEST_F(ArchBuildTest, WizardOpeningGoesIntoTheIndexedWall)
{
    // Only the first and third sides get walls, so index 1 means the wall of the third side and
    // index 2 is already past the end.
    ASSERT_TRUE(BuildSquare(7, {L"1", L"0", L"1", L"0"}));
    const CWall* second = WallAt(*m_pArch, 1);
    const struct
    {
        const char* name;
        bool window;
        int wallIndex;
        float elevation;
        bool added;
    } cases[] = {
        {"a window stands at its elevation", true, 1, 90, true},
        {"a door stands on the floor whatever the elevation", false, 1, 90, true},
        {"a negative index adds nothing", false, -1, 0, false},
        {"an index past the walls adds nothing", true, 2, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The room is not built again between cases, so the openings add up and each case compares
        // with the count it started from.
        const int before = second->m_Doors.GetCount() + second->m_Windows.GetCount();
        // On the second wall (from (400, -400) towards (0, -400), its thickness towards -z).
        CArchDoorWindow* opening = m_pArch->AddOpening({300, 0, -400}, {0, 270, 0}, c.window,
                                                       c.wallIndex, 80, 120, c.elevation);
        // A refused index has to give null and leave the wall's lists alone, which the count below
        // confirms.
        EXPECT_EQ(opening != nullptr, c.added);
        EXPECT_EQ(second->m_Doors.GetCount() + second->m_Windows.GetCount(),
                  before + (c.added ? 1 : 0));
        EXPECT_EQ(m_pArch->CheckInvariants(), CString());
        if (!opening)
            continue;
        EXPECT_EQ(opening->m_bWindow, c.window);
        // New openings go to the end of the list of their kind, and doors and windows are kept in
        // separate lists.
        EXPECT_EQ((c.window ? second->m_Windows : second->m_Doors).GetTail(), opening);
        EXPECT_EQ(opening->m_strTexture, CString(c.window ? L"lib/arch/doors/blocks/aw1.pgj"
                                                          : L"lib/arch/doors/blocks/ad1.pgj"));
        // Named as the library names that model, so a move or the dialog keeps it.
        EXPECT_EQ(opening->m_strBlockName, CString(c.window ? L"aw1" : L"ad1"));
        EXPECT_EQ(opening->m_strDWName, CString(c.window ? L"Casement window" : L"Single door"));
        // Both added openings are asked for at 90: the window's lower points stand there, the
        // door's at 0.
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(opening->m_Points[k].Y, c.window ? c.elevation : 0.0f, 1e-3);
        ASSERT_NE(opening->m_pSymbol, nullptr);
        // The plan symbol stays at height 0 even for a window whose box begins at 90.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(opening->m_pSymbol->GetPoint(k).Y, 0.0f);
        EXPECT_FALSE(second->m_pWall2D->m_DimChain.IsEmpty());
    }
    // Nothing may have landed in the other wall, neither from the added openings nor from the
    // refused indexes.
    EXPECT_TRUE(WallAt(*m_pArch, 0)->m_Doors.IsEmpty());
    EXPECT_TRUE(WallAt(*m_pArch, 0)->m_Windows.IsEmpty());
}

// An opening's box reaches out of both faces of its wall, in 3D and in the plan, however thick
// the wall: otherwise its pictured faces hide inside the wall.
TEST_F(ArchBuildTest, OpeningBoxCoversBothFacesOfThickWalls)
{
    // The thickness goes from thin to thick because a box of fixed depth could cover a wall of 7
    // and still vanish in one of 35.
    for (float thickness : {7.0f, 20.0f, 35.0f})
    {
        SCOPED_TRACE(thickness);
        ASSERT_TRUE(BuildSquare(thickness, {L"1", L"1", L"1", L"1"}));
        // The first wall runs along +x from the origin; its faces are z = 0 and z = thickness.
        CArchDoorWindow* door = m_pArch->AddOpening({100, 0, 0}, {0, 90, 0}, false, 0, 80, 200, 0);
        ASSERT_NE(door, nullptr);
        // The box is 0.1 deeper than the wall on each side: for a wall of 20 it is 20.2 deep and
        // reaches from z = -0.1 to z = 20.1.
        EXPECT_NEAR(door->m_dDepth, thickness + 0.2, 1e-4);
        // Null stands for the 3D box, whose points are read from the door itself; the casts give
        // both entries of the list one type.
        for (const CPolyline* outline : {static_cast<const CPolyline*>(nullptr),
                                         static_cast<const CPolyline*>(door->m_pSymbol)})
        {
            float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
            for (int k = 0; k < 4; ++k)
            {
                const vector3df p = outline ? outline->GetPoint(k) : door->m_Points[k];
                minX = std::min(minX, p.X);
                maxX = std::max(maxX, p.X);
                minZ = std::min(minZ, p.Z);
                maxZ = std::max(maxZ, p.Z);
            }
            SCOPED_TRACE(outline ? "plan symbol" : "3D box");
            EXPECT_NEAR(minZ, -0.1f, 1e-3);
            EXPECT_NEAR(maxZ, thickness + 0.1f, 1e-3);
            // The door starts at the x it was placed at, 100, and its width of 80 takes it to 180
            // along the wall.
            EXPECT_NEAR(minX, 100, 1e-3);
            EXPECT_NEAR(maxX, 180, 1e-3);
        }
    }
}

TEST_F(ArchBuildTest, DrawnOutlineGivesTheSameRoomWhicheverWayItIsDrawn)
{
    CPreferencesScope preferences(L"<Var Nemo=\"Wall_width\" Value=\"10cm\"/>");
    // Far from the origin, so that a view framing the origin too would be noticed.
    const vector3df a(1000, 0, 500), b(1400, 0, 500), c(1400, 0, 900), d(1000, 0, 900);
    ASSERT_TRUE(m_pArch->BuildFromPolyline(Outline({a, b, c, d}).get()));
    // Taken as copies now, because the second build below replaces these walls.
    const auto first = Footprints();
    const auto firstFloor = FloorOutline();
    // The middle of the room alone; a box that also took in the origin would have its middle at
    // (700, 0, 450).
    EXPECT_TRUE(Near(m_Host.insertionPoint, {1200, 0, 700}));

    // The same square from the same first corner, drawn the other way round. Walls must come out
    // in the same order and with the same point order, not merely cover the same ground.
    ASSERT_TRUE(m_pArch->BuildFromPolyline(Outline({a, d, c, b}).get()));
    const auto second = Footprints();
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), first.size());
    for (size_t w = 0; w < first.size(); ++w)
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(first[w][k], second[w][k])) << "wall " << w << " point " << k;
    ASSERT_EQ(FloorOutline().size(), 4u);
    // Whichever way the outline runs, the floor still begins at the corner that was drawn first.
    EXPECT_TRUE(Near(FloorOutline()[0], a));
    EXPECT_TRUE(Near(firstFloor[0], a));
    // The walls stand outside the drawn outline, which is their inner face, and meet there.
    for (const auto& wall : first)
    {
        // The middle of the wall's outer face. For the side from a to b it must not lie at a z
        // above 500, where a wall built inwards would have it.
        const vector3df outer = (wall[2] + wall[3]) * 0.5f;
        EXPECT_FALSE(outer.X > 1000 && outer.X < 1400 && outer.Z > 500 && outer.Z < 900)
            << Text(outer);
    }
    // The outer end of each wall is the outer start of the next, and the modulo joins the last
    // wall to the first.
    for (size_t w = 0; w < first.size(); ++w)
        EXPECT_TRUE(Near(first[w][2], first[(w + 1) % first.size()][3])) << "corner " << w;
    EXPECT_EQ(m_pArch->CheckInvariants(), CString());
}

TEST_F(ArchBuildTest, DrawnOutlineIsCheckedBeforeTheRoomIsCleared)
{
    CSettingsScope settings;
    // Selects the ENU attribute of the label loaded next, which is the text the message is
    // compared with.
    settings.Language(L"ENU");
    ASSERT_TRUE(theLabels.LoadFromString(
        L"<XLabels><Group ID=\"MessageLabels\"><Label ID=\"MSG_ARCHITECTURE_NOT_VALID\" "
        L"ENU=\"The room outline is not valid.\"/></Group></XLabels>"));
    // The label groups are cached apart from the table, so they are read again after each change
    // of it, here and after the clearing at the end.
    CacheLabelGroups();

    // Five clicks with one repeated and one closing leave three corners. The figure-eight crosses
    // itself at (150, 150), and the three points on one line enclose no area.
    const struct
    {
        const char* name;
        std::vector<vector3df> points;
        bool built;
        bool message;
        int walls;
    } cases[] = {
        {"a triangle", {{0, 0, 0}, {300, 0, 0}, {0, 0, 300}}, true, false, 3},
        {"repeated clicks and a closing click count once",
         {{0, 0, 0}, {300, 0, 0}, {300, 0, 0}, {0, 0, 300}, {0, 0, 0}},
         true,
         false,
         3},
        {"two points", {{0, 0, 0}, {300, 0, 0}}, false, false, 4},
        {"a figure-eight", {{0, 0, 0}, {300, 0, 300}, {300, 0, 0}, {0, 0, 300}}, false, true, 4},
        {"points on one line", {{0, 0, 0}, {300, 0, 0}, {150, 0, 0}}, false, true, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a room of four walls, so 4 afterwards means the old room was kept
        // and 3 that the new one took its place.
        ASSERT_TRUE(BuildSquare(7, {L"1", L"1", L"1", L"1"}));
        const CFloor* floor = m_pArch->m_pFloor;
        m_Host.modified = 0;
        // Takes the messages of this case only, as it goes out of scope with each turn of the
        // loop.
        CMessageRecorder messages;
        EXPECT_EQ(m_pArch->BuildFromPolyline(Outline(c.points).get()), c.built);
        EXPECT_EQ(m_pArch->m_Walls.GetCount(), c.walls);
        // Too few points are refused without a word; an outline with enough points but no valid
        // shape is refused with a message.
        EXPECT_EQ(messages.GetCount(), c.message ? 1 : 0);
        if (c.message)
        {
            EXPECT_EQ(messages.GetRecords().back().text,
                      CString(L"The room outline is not valid."));
            EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned>(MB_ICONERROR));
            EXPECT_EQ(messages.GetRecords().back().buttons, static_cast<unsigned>(MB_OK));
        }
        if (!c.built)
        {
            // The check has to come before the clearing: a room emptied first would have lost this
            // floor by the time the outline is refused.
            EXPECT_EQ(m_pArch->m_pFloor, floor);
            EXPECT_EQ(m_Host.modified, 0);
        }
        else
        {
            // As many floor corners as walls, so the repeated clicks are gone from the floor's
            // outline as well.
            EXPECT_EQ(FloorOutline().size(), static_cast<size_t>(c.walls));
            EXPECT_EQ(m_Host.modified, 1);
        }
        EXPECT_EQ(m_pArch->CheckInvariants(), CString());
    }
    // No outline at all is refused like a bad one.
    EXPECT_FALSE(m_pArch->BuildFromPolyline(nullptr));

    // Without the text table's key the message has its own text.
    theLabels.Clear();
    CacheLabelGroups();
    CMessageRecorder messages;
    // The figure-eight again, because it is refused with a message, where two points would give
    // none to compare.
    EXPECT_FALSE(m_pArch->BuildFromPolyline(
        Outline({{0, 0, 0}, {300, 0, 300}, {300, 0, 0}, {0, 0, 300}}).get()));
    // There must be a record before the last one is read.
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetRecords().back().text, CString(L"Forma de arquitectura no válida."));
}

TEST_F(ArchBuildTest, DrawnOutlineTakesSizesAndMaterialsFromThePreferences)
{
    CSettingsScope settings;
    // With 100 units to the metre, 2.6m becomes 260, 20cm becomes 20 and 60cm x 40cm becomes tiles
    // of 60 by 40.
    settings.MeterToUnit(100);
    // An empty or zero size counts as missing and gives the default 250 or 7. Measures without an
    // x give no tile size at all, not even the one number they hold.
    const struct
    {
        const char* name;
        std::wstring vars;
        double height;
        double thickness;
        const wchar_t* wallName;
        double tileX, tileY, angle;
        const wchar_t* floorName;
    } cases[] = {
        {"set",
         L"<Var Nemo=\"Wall_height\" Value=\"2.6m\"/><Var Nemo=\"Wall_width\" Value=\"20cm\"/>"
         L"<Var Nemo=\"Wall_Material\" Value=\"WALL-BRICK\"/>"
         L"<Var Nemo=\"Wall_Material_Measures\" Value=\"60cm x 40cm\"/>"
         L"<Var Nemo=\"Wall_Material_Angle\" Value=\"15\"/>"
         L"<Var Nemo=\"Floor_Material\" Value=\"FLOOR-OAK\"/>",
         260, 20, L"WALL-BRICK", 60, 40, 15, L"FLOOR-OAK"},
        {"missing", L"", 250, 7, L"", 0, 0, 0, L""},
        {"empty or no size, and measures without x",
         L"<Var Nemo=\"Wall_height\" Value=\"\"/><Var Nemo=\"Wall_width\" Value=\"0cm\"/>"
         L"<Var Nemo=\"Wall_Material_Measures\" Value=\"60cm\"/>",
         250, 7, L"", 0, 0, 0, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPreferencesScope preferences(c.vars);
        // The records are made afresh: nothing of an earlier material stays.
        m_pArch->m_WallMaterial.library = L"2";
        // No case expects 99 or library 2, so either of them turning up in the wall below must
        // come from the old record.
        m_pArch->m_WallMaterial.tileSizeX = 99;
        // The preferences are read during this call, so the scope above has to be in place first.
        ASSERT_TRUE(
            m_pArch->BuildFromPolyline(Outline({{0, 0, 0}, {300, 0, 0}, {0, 0, 300}}).get()));
        const CWall* wall = WallAt(*m_pArch, 0);
        EXPECT_NEAR(wall->m_dHeight, c.height, 1e-6);
        // The height has to reach the wall's geometry too, not only the field that records it.
        EXPECT_NEAR(wall->m_Points[4].Y, c.height, 1e-3);
        EXPECT_NEAR(wall->m_dDepth, c.thickness, 1e-6);
        EXPECT_EQ(wall->m_Material.name, CString(c.wallName));
        // None of the cases names a library, so the one set before the build has to be gone.
        EXPECT_EQ(wall->m_Material.library, CString());
        EXPECT_DOUBLE_EQ(wall->m_Material.tileSizeX, c.tileX);
        EXPECT_DOUBLE_EQ(wall->m_Material.tileSizeY, c.tileY);
        EXPECT_DOUBLE_EQ(wall->m_Material.angle, c.angle);
        EXPECT_EQ(m_pArch->m_pFloor->m_Material.name, CString(c.floorName));
    }
}
} // namespace
