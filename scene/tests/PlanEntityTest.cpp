/*
 * Tests the outlines and filled shapes of the plan, from bare point lists up to textures shared
 * between polygons. The polyline and circle tests need no device and check points, segments and
 * crossings directly. The polygon tests run on a null device and mostly count the driver's
 * textures before and after each step, so a fill left behind or removed too early shows up as a
 * wrong count. Most of them share textures through a table bound to one driver, where polygons of
 * one colour hold one texture until the last of them lets go.
 */
#include "SceneTestSupport.h"

#include "plan/Circle.h"
#include "plan/Polygon.h"
#include "plan/PolygonFills.h"
#include "plan/Polyline.h"
#include "plan/SharedFill.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <memory>

using irr::core::vector3df;

namespace
{
// The plane y = 0 with its normal up, in which the crossing cases below are laid out.
const irr::core::plane3df kFloor(vector3df(0, 0, 0), vector3df(0, 1, 0));

// Appends to what the line already holds; nothing is cleared first.
void Fill(CPolyline& line, const std::vector<vector3df>& points)
{
    for (const vector3df& p : points)
        line.AddPoint(p);
}

// Each segment runs from point i to the next, and only the one leading back to the first point
// takes the closing colour.
TEST(Polyline, SegmentsUseTheLineAndTheClosingColour)
{
    struct Case
    {
        const char* name;
        std::vector<vector3df> points;
        bool closed;
        std::vector<irr::u32> colors; // one per drawn segment
    };
    const irr::u32 line = 0xFF112233, close = 0xFF445566;
    // Two closed points give 0 to 1 in the line colour and 1 to 0 in the closing colour, so the
    // same stretch is drawn twice. An open line of n points has n - 1 segments.
    const std::vector<Case> cases = {
        {"no points draw nothing", {}, true, {}},
        {"two closed points draw the segment twice", {{0, 0, 0}, {5, 0, 0}}, true, {line, close}},
        {"open triangle", {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, false, {line, line}},
        {"closed triangle", {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, true, {line, line, close}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPolyline polyline;
        polyline.m_LineColor = line;
        polyline.m_CloseColor = close;
        polyline.m_bClosed = c.closed;
        Fill(polyline, c.points);
        const CDrawnLines lines = polyline.GetLines();
        // Fatal on a mismatch, since the loop indexes the colours and points by the number of
        // lines.
        ASSERT_EQ(lines.size(), c.colors.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].color.color, c.colors[i]);
            EXPECT_TRUE(Near(lines[i].start, c.points[i]));
            // The modulo wraps only for the closing segment: in the closed triangle i = 2 gives (2
            // + 1) % 3 = 0, the first point. In the open one i stops at 1.
            EXPECT_TRUE(Near(lines[i].end, c.points[(i + 1) % c.points.size()]));
        }
    }
}

TEST(Polyline, PointsAndBox)
{
    CPolyline polyline;
    // AddPoint returns the index of the new point.
    EXPECT_EQ(polyline.AddPoint({-10, 0, 5}), 0);
    EXPECT_EQ(polyline.AddPoint({20, 3, -7}), 1);
    // An index past the end or below zero gives the origin rather than failing, so a caller cannot
    // tell it from a real point at the origin.
    EXPECT_TRUE(Near(polyline.GetPoint(2), {0, 0, 0}));
    EXPECT_TRUE(Near(polyline.GetPoint(-1), {0, 0, 0}));
    EXPECT_TRUE(polyline.getBoundingBox().isPointInside({-10, 0, 5}));
    EXPECT_TRUE(polyline.getBoundingBox().isPointInside({20, 3, -7}));
    polyline.RemovePoint(0);
    // One point is left by now; removing an index that does not exist changes nothing.
    polyline.RemovePoint(5);
    EXPECT_EQ(polyline.GetPointCount(), 1);
    EXPECT_TRUE(polyline.getBoundingBox().isPointInside({-10, 0, 5})) << "the box is not shrunk";
}

TEST(Polyline, SelfIntersection)
{
    struct Case
    {
        const char* name;
        std::vector<vector3df> points;
        bool closed;
        bool crossing;
    };
    // The bow tie's diagonals meet at (1, 0, 1). In the five-point outline the last segment runs
    // down x = 2 from z = 4 to z = -2 and cuts the first one at (2, 0, 0). Neighbouring segments
    // share a corner, which must not count as a crossing, as the square shows.
    const std::vector<Case> cases = {
        {"open L", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false, false},
        {"bow tie", {{0, 0, 0}, {2, 0, 2}, {2, 0, 0}, {0, 0, 2}}, true, true},
        {"square touching only at corners", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, true,
         false},
        {"open five points, first and last cross",
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {2, 0, 4}, {2, 0, -2}},
         false,
         true},
        {"the same outline is fine without its last segment",
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {2, 0, 4}},
         false,
         false},
        {"two points", {{0, 0, 0}, {1, 0, 1}}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPolyline polyline;
        Fill(polyline, c.points);
        // Whether the outline is closed is passed in here; the polyline's own m_bClosed is left
        // untouched.
        EXPECT_EQ(polyline.HasSelfIntersection(kFloor, c.closed), c.crossing);
    }
}

TEST(Circle, CirclesAndSectors)
{
    // Twenty points stand 18 degrees apart, starting at +z from the centre and turning towards +x.
    // Point 0 is therefore (5, 0, 5 + 10), and point 5, at 90 degrees, is (5 + 10, 0, 5).
    CCircle circle(nullptr, nullptr, 10, {5, 0, 5});
    ASSERT_EQ(circle.GetPointCount(), 20);
    EXPECT_TRUE(Near(circle.GetPoint(0), {5, 0, 15}));
    EXPECT_TRUE(Near(circle.GetPoint(5), {15, 0, 5}));

    // A sector has 21 points on its arc, both ends included, and then the centre: 90 degrees over
    // 20 steps of 4.5 puts index 20 at the arc's end. The earlier points are replaced, not added
    // to.
    circle.BuildSector(90);
    ASSERT_EQ(circle.GetPointCount(), 22);
    EXPECT_TRUE(Near(circle.GetPoint(20), {15, 0, 5}));
    EXPECT_TRUE(Near(circle.GetPoint(21), {5, 0, 5})) << "the centre closes the sector";
    // A sector without an angle has no points at all, not even its centre.
    circle.BuildSector(0);
    EXPECT_EQ(circle.GetPointCount(), 0);

    // A radius of zero likewise gives an empty outline.
    CCircle none(nullptr, nullptr, 0, {0, 0, 0});
    EXPECT_EQ(none.GetPointCount(), 0);
}

// Adds a table of shared fills for the fixture's driver to the null device. The tests pass it to
// polygons, or leave it out to get a polygon with a texture of its own.
class PolygonTest : public CNullDeviceTest
{
protected:
    void SetUp() override
    {
        CNullDeviceTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before the driver is used.
        if (HasFatalFailure())
            return;
        // The table is bound to its driver, so it can only be made once the base class has created
        // the device.
        m_pFills = std::make_unique<CPolygonFills>(m_pDriver);
    }
    // A square polygon of the colour in scene, given fills to share its texture through.
    static CPolygon* MakeSquare(irr::scene::ISceneManager* scene, CPolygonFills* fills,
                                irr::video::SColor color)
    {
        // The caller owns one reference and the scene's root holds another. To destroy the polygon
        // at once, a test calls remove() for the scene's reference and drop() for its own.
        auto* polygon = new CPolygon(scene->getRootSceneNode(), scene, fills);
        CPolyline square;
        Fill(square, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
        polygon->SetPoints(&square);
        polygon->SetColor(color);
        return polygon;
    }
    // Compares addresses only and never looks into the texture, so it can also be asked about one
    // that has already been removed.
    static bool IsTextureOf(irr::video::IVideoDriver* driver, irr::video::ITexture* texture)
    {
        for (irr::u32 i = 0; i < driver->getTextureCount(); ++i)
            if (driver->getTextureByIndex(i) == texture)
                return true;
        return false;
    }
    // The device owner's table of shared fills, given to the polygons of its scene; it outlives
    // the device.
    std::unique_ptr<CPolygonFills> m_pFills;
};

TEST_F(PolygonTest, ColourFillIsSolidOrAdditiveByAlpha)
{
    struct Case
    {
        const char* name;
        irr::video::SColor color;
        irr::video::E_MATERIAL_TYPE type;
    };
    // Only the alpha differs between the cases: zero gives an opaque fill, anything else here one
    // that is added to what lies behind it.
    const std::vector<Case> cases = {
        {"alpha 0", irr::video::SColor(0, 200, 10, 10), irr::video::EMT_SOLID},
        {"alpha 128", irr::video::SColor(128, 200, 10, 10),
         irr::video::EMT_TRANSPARENT_ADD_COLOR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* polygon = new CPolygon(m_pScene->getRootSceneNode(), m_pScene, m_pFills.get());
        CPolyline square;
        Fill(square, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
        polygon->SetPoints(&square);
        polygon->SetColor(c.color);
        const irr::video::SMaterial& material = polygon->GetFillTile()->getMaterial(0);
        EXPECT_EQ(material.MaterialType, c.type);
        EXPECT_FALSE(material.Lighting);
        ASSERT_NE(polygon->GetFillTexture(), nullptr);
        EXPECT_EQ(material.getTexture(0), polygon->GetFillTexture());
        EXPECT_EQ(polygon->GetFillTexture()->getName().getPath(), irr::io::path("3DLT"));
        EXPECT_GT(polygon->GetFillTile()->GetTriangleCount(), 0u);
        // Counted while the polygon holds its one colour texture. Setting the colour again must
        // leave this number as it is, and destroying the polygon must lower it by exactly one.
        const irr::u32 textures = m_pDriver->getTextureCount();
        polygon->SetColor(c.color);
        EXPECT_EQ(m_pDriver->getTextureCount(), textures) << "the old colour texture goes";
        polygon->remove();
        polygon->drop();
        EXPECT_EQ(m_pDriver->getTextureCount(), textures - 1);
    }
}

// Fills are shared through the table of the driver's owner that the polygon's maker gives it,
// and only for that table's driver: a polygon given no table, or another driver's table, has a
// texture of its own driver, made and removed with it. A view manager hands out the table of
// each device it made for that device's scene only, and its tables go with it, so a later
// manager's plan never finds an earlier driver's textures.
TEST_F(PolygonTest, AFillTextureIsSharedOnlyThroughTheTableOfTheScenesOwnDriver)
{
    const irr::video::SColor red(255, 200, 10, 10);
    // A second device with a driver of its own, so that a table can be given to a scene it does
    // not belong to.
    irr::IrrlichtDevice* other = irr::createDevice(irr::video::EDT_NULL);
    ASSERT_NE(other, nullptr);
    irr::scene::ISceneManager* scene = other->getSceneManager();
    irr::video::IVideoDriver* driver = other->getVideoDriver();
    // A table of another driver must be treated like no table: both rounds expect two separate
    // textures on this scene's driver for the same colour.
    for (bool givenElsewhere : {false, true})
    {
        SCOPED_TRACE(givenElsewhere ? "this device's table given on the other scene" : "no table");
        CPolygonFills* given = givenElsewhere ? m_pFills.get() : nullptr;
        const irr::u32 before = driver->getTextureCount();
        CPolygon* first = MakeSquare(scene, given, red);
        CPolygon* second = MakeSquare(scene, given, red);
        EXPECT_NE(first->GetFillTexture(), second->GetFillTexture());
        EXPECT_TRUE(IsTextureOf(driver, first->GetFillTexture()));
        EXPECT_TRUE(IsTextureOf(driver, second->GetFillTexture()));
        // Even when the fixture's table was the one given, nothing may have been entered in it.
        EXPECT_EQ(m_pFills->GetCount(), 0u);
        for (CPolygon* polygon : {first, second})
        {
            polygon->remove();
            polygon->drop();
        }
        EXPECT_EQ(driver->getTextureCount(), before);
    }
    // Dropped only after its polygons are gone and its textures are counted, since the driver
    // pointer ends with the device.
    other->drop();

    // The manager is destroyed at the end of each round, so the second round would show any table
    // entry or texture surviving from the first.
    for (int round = 0; round < 2; ++round)
    {
        CViewManager view;
        view.m_DriverType = irr::video::EDT_NULL;
        EXPECT_EQ(view.GetPolygonFills(nullptr), nullptr);
        ASSERT_TRUE(view.Create3DDevice(nullptr));
        view.Create2DDevice(nullptr);
        ASSERT_NE(view.m_p2DDevice, nullptr);
        view.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        // Tables are looked up by scene. The 2D and 3D scenes each get one for their own driver,
        // while a null or foreign scene gets none.
        CPolygonFills* fills = view.GetPolygonFills(view.m_p2DSceneManager);
        ASSERT_NE(fills, nullptr) << round;
        EXPECT_EQ(fills->GetDriver(), view.m_p2DDriver);
        EXPECT_EQ(fills->GetCount(), 0u) << "a new manager's table starts empty: " << round;
        const CPolygonFills* fills3D = view.GetPolygonFills(view.m_p3DSceneManager);
        ASSERT_NE(fills3D, nullptr);
        EXPECT_EQ(fills3D->GetDriver(), view.m_p3DDriver);
        EXPECT_EQ(view.GetPolygonFills(m_pScene), nullptr) << "a scene the manager did not make";
        CPolygon* first = MakeSquare(view.m_p2DSceneManager, fills, red);
        CPolygon* second = MakeSquare(view.m_p2DSceneManager, fills, red);
        EXPECT_EQ(first->GetFillTexture(), second->GetFillTexture()) << round;
        EXPECT_TRUE(IsTextureOf(view.m_p2DDriver, first->GetFillTexture())) << round;
        EXPECT_EQ(fills->GetCount(), 1u);
        // The 2D scene's red must not appear in the 3D table, whose driver could not use it.
        EXPECT_EQ(fills3D->GetCount(), 0u);
        // Gives up only the test's reference; without remove() the scene still holds the polygons.
        first->drop();
        second->drop();
        // The polygons stay in the plan: they let go of their fill when the device goes.
    }
}

TEST_F(PolygonTest, PolygonsOfOneColourShareOneFillTextureUntilTheLastGoes)
{
    const irr::video::SColor red(255, 200, 10, 10), blue(255, 10, 10, 200);
    const irr::u32 before = m_pDriver->getTextureCount();
    auto make = [&](irr::video::SColor color)
    { return MakeSquare(m_pScene, m_pFills.get(), color); };
    std::vector<CPolygon*> reds;
    for (int i = 0; i < 5; ++i)
        reds.push_back(make(red));
    CPolygon* other = make(blue);
    // Five reds and one blue make six polygons but only two textures.
    EXPECT_EQ(m_pDriver->getTextureCount(), before + 2) << "one texture per colour";
    for (CPolygon* polygon : reds)
        EXPECT_EQ(polygon->GetFillTexture(), reds.front()->GetFillTexture());
    EXPECT_NE(other->GetFillTexture(), reds.front()->GetFillTexture());

    // A polygon that changes colour leaves the others theirs.
    reds[1]->SetColor(blue);
    // The recoloured polygon joins the blue texture already in the table instead of making
    // another.
    EXPECT_EQ(reds[1]->GetFillTexture(), other->GetFillTexture());
    EXPECT_EQ(reds[0]->GetFillTile()->getMaterial(0).getTexture(0), reds[0]->GetFillTexture());
    EXPECT_EQ(m_pDriver->getTextureCount(), before + 2);

    // The red texture stays while any red polygon is left, and goes with the last.
    irr::video::ITexture* redTexture = reds[0]->GetFillTexture();
    // Index 1 is left out because that polygon is blue by now; 4 is kept as the last red one.
    for (int i : {0, 2, 3})
    {
        reds[i]->remove();
        reds[i]->drop();
    }
    EXPECT_EQ(reds[4]->GetFillTexture(), redTexture);
    EXPECT_EQ(m_pDriver->getTextureCount(), before + 2);
    reds[4]->remove();
    reds[4]->drop();
    // With the last red polygon gone only blue remains, still held by two polygons.
    EXPECT_EQ(m_pDriver->getTextureCount(), before + 1);
    other->remove();
    other->drop();
    EXPECT_EQ(m_pDriver->getTextureCount(), before + 1) << "the recoloured polygon holds blue";
    reds[1]->remove();
    reds[1]->drop();
    EXPECT_EQ(m_pDriver->getTextureCount(), before);
}

// Polygons recoloured together end as each recoloured alone would: one shared texture of the
// new colour for those sharing through the table, a polygon without a table its own, one that
// had the colour already keeps its texture; the old colours' textures go with their last user,
// and the new one stays while any polygon holds it and goes with the last.
TEST_F(PolygonTest, PolygonsRecolouredTogetherShareAsEachRecolouredAlone)
{
    using irr::video::SColor;
    // Blue is the target colour of every case, so a polygon that starts blue is one that already
    // has it.
    const SColor red(255, 200, 10, 10), green(255, 10, 200, 10), blue(255, 10, 10, 200);
    struct Start
    {
        SColor color;
        // Without the table a polygon must end with a texture of its own, even beside others of
        // the same colour.
        bool shared; // given the table
    };
    const struct
    {
        const char* name;
        std::vector<Start> polygons;
    } cases[] = {
        {"one colour before", {{red, true}, {red, true}, {red, true}}},
        {"colours mixed, one blue already", {{red, true}, {green, true}, {blue, true}, {red, true}}},
        {"one without the table", {{red, true}, {red, false}, {green, true}}},
        {"none with the table", {{red, false}, {green, false}}},
    };
    const irr::u32 before = m_pDriver->getTextureCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<CPolygon*> polygons;
        for (const Start& start : c.polygons)
            polygons.push_back(MakeSquare(m_pScene, start.shared ? m_pFills.get() : nullptr,
                                          start.color));
        // Stays null in the cases where no polygon starts blue. It is compared with the shared
        // texture later, so a polygon that starts blue has to be given the table.
        irr::video::ITexture* blueBefore = nullptr;
        for (CPolygon* polygon : polygons)
            if (polygon->GetColor() == blue)
                blueBefore = polygon->GetFillTexture();
        CPolygon::SetColor(polygons, blue);
        irr::video::ITexture* shared = nullptr;
        for (std::size_t i = 0; i < polygons.size(); ++i)
        {
            const CPolygon* polygon = polygons[i];
            EXPECT_EQ(polygon->GetColor(), blue) << i;
            EXPECT_EQ(polygon->GetFillTile()->getMaterial(0).getTexture(0),
                      polygon->GetFillTexture()) << i;
            EXPECT_TRUE(IsTextureOf(m_pDriver, polygon->GetFillTexture())) << i;
            if (!c.polygons[i].shared)
                continue;
            // The first polygon with the table sets the texture that the others with it are
            // compared to; it stays null if there is none.
            shared = shared ? shared : polygon->GetFillTexture();
            EXPECT_EQ(polygon->GetFillTexture(), shared) << i;
        }
        if (blueBefore)
            EXPECT_EQ(shared, blueBefore) << "the blue texture kept";
        // Each polygon without the table adds one texture to the driver but none to the table. In
        // "one without the table" that makes one shared and one owned, so before + 2; with no
        // table at all it is 0 in the table and before + 2 on the driver.
        const std::size_t owned = std::count_if(c.polygons.begin(), c.polygons.end(),
                                                [](const Start& s) { return !s.shared; });
        EXPECT_EQ(m_pFills->GetCount(), shared ? 1u : 0u) << "the old colours' textures gone";
        EXPECT_EQ(m_pDriver->getTextureCount(), before + (shared ? 1 : 0) + owned);
        for (CPolygon* polygon : polygons)
        {
            polygon->remove();
            polygon->drop();
        }
        // Checked after every case, so the next one starts from an empty table and the same
        // texture count.
        EXPECT_EQ(m_pFills->GetCount(), 0u);
        EXPECT_EQ(m_pDriver->getTextureCount(), before);
    }
}

// Polygons drawn in a shared fill show its colour, its texture the table's of that colour (the
// one a polygon of the colour has on its own), and follow each new colour of it, solid or
// added by its alpha, the engine filing each tile by the kind of its fill; a polygon coloured on
// its own leaves it and keeps its own colour, one of another table cannot join it, and its
// texture goes with the last polygon drawn in it.
TEST_F(PolygonTest, PolygonsInASharedFillFollowItsColourUntilColouredOnTheirOwn)
{
    using irr::video::SColor;
    // Red, blue and green have alpha 0 and draw solid, while glass has alpha 90. Painting from
    // green to glass therefore changes the kind of material as well as the texture.
    const SColor red(0, 200, 10, 10), blue(0, 10, 10, 200), green(0, 10, 200, 10),
        glass(90, 10, 200, 10);
    const irr::u32 before = m_pDriver->getTextureCount();
    std::vector<CPolygon*> members;
    for (int i = 0; i < 3; ++i)
        members.push_back(MakeSquare(m_pScene, m_pFills.get(), red));
    CPolygon* blueAlone = MakeSquare(m_pScene, m_pFills.get(), blue);
    CPolygon* tableless = MakeSquare(m_pScene, nullptr, red);
    auto shared = std::make_shared<CSharedFill>(m_pFills.get());
    // A fill can be joined only after its first Paint, as there is no texture to draw with before
    // it.
    EXPECT_FALSE(members[0]->ShareFill(shared)) << "no colour yet";
    // The second argument names the polygons to bring up to date; nobody has joined yet, so it is
    // empty.
    shared->Paint(blue, {});
    for (CPolygon* member : members)
        EXPECT_TRUE(member->ShareFill(shared));
    // A refused polygon keeps its colour and stays without a shared fill.
    EXPECT_FALSE(tableless->ShareFill(shared));
    EXPECT_EQ(tableless->GetSharedFill(), nullptr);
    EXPECT_EQ(tableless->GetColor(), red);

    // What each member is drawn in, and the kind of material the engine files its tile by.
    const auto expectDrawn =
        [&](const CPolygon* polygon, SColor color, irr::video::ITexture* texture)
    {
        EXPECT_EQ(polygon->GetColor(), color);
        EXPECT_EQ(polygon->GetFillTexture(), texture);
        // The drawn material and the mesh buffer's own material are checked apart. The texture
        // comes from the first, but the tile is filed as solid or transparent by the second, so
        // both must change together when the alpha does.
        const irr::video::SMaterial& drawn = polygon->GetFillTile()->GetDrawnMaterial();
        EXPECT_EQ(drawn.getTexture(0), texture);
        const irr::video::E_MATERIAL_TYPE type =
            color.getAlpha() ? irr::video::EMT_TRANSPARENT_ADD_COLOR : irr::video::EMT_SOLID;
        EXPECT_EQ(drawn.MaterialType, type);
        EXPECT_EQ(polygon->GetFillTile()->GetMeshBuffer().Material.MaterialType, type);
    };
    for (CPolygon* member : members)
        expectDrawn(member, blue, blueAlone->GetFillTexture());
    // The driver holds the tableless polygon's own red and the one blue; the table counts only the
    // blue.
    EXPECT_EQ(m_pDriver->getTextureCount(), before + 2) << "red (the polygon without table's)";
    EXPECT_EQ(m_pFills->GetCount(), 1u) << "the members' red let go, blue shared";

    // Repainting moves the members to green while blueAlone, which merely had the same texture,
    // keeps blue. The table then holds both colours.
    shared->Paint(green, members);
    for (CPolygon* member : members)
        expectDrawn(member, green, shared->GetTexture());
    expectDrawn(blueAlone, blue, blueAlone->GetFillTexture());
    EXPECT_NE(shared->GetTexture(), blueAlone->GetFillTexture());
    EXPECT_EQ(m_pFills->GetCount(), 2u);

    members[1]->SetColor(red);
    EXPECT_EQ(members[1]->GetSharedFill(), nullptr);
    // The list still names members[1], which has left the fill. Paint must pass over it, and the
    // check below finds it still red.
    shared->Paint(glass, members);
    expectDrawn(members[0], glass, shared->GetTexture());
    expectDrawn(members[2], glass, shared->GetTexture());
    expectDrawn(members[1], red, members[1]->GetFillTexture());
    EXPECT_EQ(m_pFills->GetCount(), 3u) << "blue, red, and glass: green let go";

    shared.reset(); // the members keep it
    ASSERT_NE(members[0]->GetSharedFill(), nullptr);
    // Taken before the polygons go, because afterwards nothing is left to ask for it.
    irr::video::ITexture* glassTexture = members[0]->GetFillTexture();
    // The texture is checked before each removal, so the second pass proves that it outlived the
    // first member.
    for (CPolygon* polygon : {members[0], members[2]})
    {
        EXPECT_TRUE(IsTextureOf(m_pDriver, glassTexture));
        polygon->remove();
        polygon->drop();
    }
    EXPECT_FALSE(IsTextureOf(m_pDriver, glassTexture)) << "gone with the last member";
    // What is left in the table is blue from blueAlone and red from members[1]; the tableless red
    // was never in it.
    EXPECT_EQ(m_pFills->GetCount(), 2u);
    for (CPolygon* polygon : {members[1], blueAlone, tableless})
    {
        polygon->remove();
        polygon->drop();
    }
    EXPECT_EQ(m_pFills->GetCount(), 0u);
    EXPECT_EQ(m_pDriver->getTextureCount(), before);
}

// The fill is a tile of its own beside the polygon, so it could be drawn twice or stay visible
// when the polygon is hidden; the frame counts exclude both.
TEST_F(PolygonTest, TheFillIsDrawnOnceAndHidesWithThePolygon)
{
    auto* polygon =
        new CPolygon(m_pScene->getRootSceneNode(), m_pScene, m_pFills.get(), {100, 0, 0});
    // Only the fourth point is added with true, and the fill drawn below covers all four.
    polygon->AddPoint({0, 0, 0}, false);
    polygon->AddPoint({10, 0, 0}, false);
    polygon->AddPoint({10, 0, 10}, false);
    polygon->AddPoint({0, 0, 10}, true);
    UpdatePositions();
    // A square is two triangles; a fill drawn twice would give 4.
    EXPECT_EQ(DrawFrame(), 2u);
    // The points are relative to the polygon, so its first one, at the origin, lands at the
    // polygon's own position.
    EXPECT_TRUE(Near(WorldVertices(*polygon->GetFillTile())[0], {100, 0, 0}));
    polygon->setVisible(false);
    EXPECT_EQ(DrawFrame(), 0u);
    // The polygon is not removed from the scene, which keeps the last reference.
    polygon->drop();
}

// Flipping mirrors the arrow in x alone: the tip goes from -5 to 5 while z stays at -20, and point
// 0 at the origin does not move.
TEST_F(PolygonTest, ArrowTipFollowsTheFlip)
{
    struct Case
    {
        const char* name;
        bool flip;
        vector3df tip;
    };
    for (const Case& c : std::vector<Case>{{"plain", false, {-5, 0, -20}},
                                           {"flipped", true, {5, 0, -20}}})
    {
        SCOPED_TRACE(c.name);
        // Lives on the stack with no parent, so it needs neither remove() nor drop(), and nothing
        // may hold a reference to it past this scope.
        CArrowPolygon arrow(nullptr, m_pScene, m_pFills.get());
        // Set before Rebuild, which makes the points from it.
        arrow.m_bFlip = c.flip;
        arrow.Rebuild();
        // Fatal, because the checks below read points by index and the tip is the fifth of the
        // seven.
        ASSERT_EQ(arrow.GetFillTile()->GetPointCount(), 7);
        EXPECT_TRUE(Near(arrow.GetFillTile()->GetPoint(4), c.tip));
        EXPECT_TRUE(Near(arrow.GetFillTile()->GetPoint(0), {0, 0, 0}));
    }
}
} // namespace
