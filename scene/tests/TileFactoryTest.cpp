/*
 * Builds single tiles and swept prisms on a null device, then reads their vertices, facing,
 * materials and texture coordinates back. A sweep appends its tiles to the caller's lists in a
 * fixed order, bottom, top, then one side per edge, and the tests find a face by its index. World
 * positions are right only after UpdatePositions, which therefore follows the building and
 * precedes the reading. The lists hold plain pointers with a reference behind each, so a test
 * hands every list it fills to DropAll, or uses the fixture's two lists, which TearDown empties.
 */
#include "tiles/TileFactory.h"

#include "SceneTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using irr::core::vector3df;

namespace
{

// GetNext moves pos on as it reads, so after index steps pos stands at the wanted element. The
// result is null when the list is too short or the object there is not a CTile.
CTile* TileAt(CObList& list, int index)
{
    POSITION pos = list.GetHeadPosition();
    for (int i = 0; pos && i < index; ++i)
        list.GetNext(pos);
    return pos ? DYNAMIC_DOWNCAST(CTile, list.GetAt(pos)) : nullptr;
}

// Every world vertex of the tile is one of the expected points, and every expected point is
// a vertex of the tile.
void ExpectSamePoints(const std::vector<vector3df>& actual, const std::vector<vector3df>& expected)
{
    // Checking both directions ignores order and repeated vertices, so the test does not depend on
    // how a face is split into triangles. The second loop also catches a tile with no vertices,
    // which would pass the first one.
    for (const vector3df& p : actual)
    {
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](const vector3df& q) { return Near(p, q); }))
            << "unexpected vertex " << p.X << ", " << p.Y << ", " << p.Z;
    }
    for (const vector3df& q : expected)
    {
        EXPECT_TRUE(std::any_of(actual.begin(), actual.end(),
                                [&](const vector3df& p) { return Near(p, q); }))
            << "missing vertex " << q.X << ", " << q.Y << ", " << q.Z;
    }
}

// The world direction the tile's triangles face (all must agree).
vector3df WorldFacing(const CTile& tile)
{
    const auto& buffer = tile.GetMeshBuffer();
    // Unit normals are summed so that a large triangle weighs no more than a small one. Two
    // triangles facing opposite ways cancel to a zero vector, which normalize leaves at zero, and
    // the comparison with a unit direction then fails. A tile without triangles ends the same way.
    vector3df facing(0, 0, 0);
    for (irr::u32 t = 0; t < tile.GetTriangleCount(); ++t)
        facing += FaceNormal(buffer, t).normalize();
    // A direction must not be moved by the tile's position, so only the rotation part of the
    // matrix is applied.
    tile.getAbsoluteTransformation().rotateVect(facing);
    return facing.normalize();
}

// The span of the tile's texture coordinates (U, V).
irr::core::vector2df UVSpan(const CTile& tile)
{
    const auto& vertices = tile.GetMeshBuffer().Vertices;
    // The start values lie far outside real texture coordinates, so the first vertex replaces them
    // all. The span says nothing about offset or flipping, and a tile without vertices would give
    // about -2e9.
    float minU = 1e9f, maxU = -1e9f, minV = 1e9f, maxV = -1e9f;
    for (irr::u32 i = 0; i < vertices.size(); ++i)
    {
        minU = std::min(minU, vertices[i].TCoords.X), maxU = std::max(maxU, vertices[i].TCoords.X);
        minV = std::min(minV, vertices[i].TCoords.Y), maxV = std::max(maxV, vertices[i].TCoords.Y);
    }
    return {maxU - minU, maxV - minV};
}

// Adds two tile lists to the null device. A test that stores its tiles here needs no cleanup of
// its own, even when a fatal assertion ends it early, because TearDown still runs.
class TileFactoryTest : public CNullDeviceTest
{
protected:
    void TearDown() override
    {
        // The tiles are nodes of the device's scene, so they are released before the base class
        // drops the device.
        DropAll(m_First);
        DropAll(m_Second);
        CNullDeviceTest::TearDown();
    }

    // The owner's part: out of the scene, then its own reference dropped.
    static void DropAll(CObList& list)
    {
        for (POSITION pos = list.GetHeadPosition(); pos;)
        {
            // GetNext has already moved pos to the next element when the tile is released, so the
            // loop never goes back to a freed one. The cast is unchecked: only tiles may be put in
            // these lists.
            CTile* tile = static_cast<CTile*>(list.GetNext(pos));
            // remove() gives up the parent's reference while the list's own reference still keeps
            // the tile alive; drop() then gives that one up.
            tile->remove();
            tile->drop();
        }
        // CObList does not delete what it points to, so this clears only the pointers. It also
        // makes a second DropAll on the same list harmless.
        list.RemoveAll();
    }

    // The driver keeps the texture, so the caller must not drop it. The tests compare pointers
    // only and the picture's content plays no part.
    irr::video::ITexture* Texture(const char* name)
    {
        return m_pDriver->addTexture(irr::core::dimension2du(4, 4), name);
    }

    CObList m_First;
    CObList m_Second;
};

TEST_F(TileFactoryTest, FactoryTilesAreLitFilteredAndFlipped)
{
    irr::video::ITexture* texture = Texture("wood");
    struct Case
    {
        std::string name;
        std::vector<vector3df> points;
        int tag;
        ETileFaces faceMode;
    };
    // Five points take the general polygon path and four the quad path. Both must end with the
    // same tag, face mode and material, so that callers need not care which one built their tile.
    const std::vector<Case> cases = {
        {"polygon",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {5, 0, 15}, {0, 0, 10}},
         1,
         ETileFaces::kPolygonFront},
        {"four points go to the quad factory",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},
         1,
         ETileFaces::kPolygonFront},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTile* tile = CreateTile(m_pScene, m_pScene->getRootSceneNode(), CPointList(c.points),
                                 texture, 1, 1, 0, {0, 1, 0});
        ASSERT_NE(tile, nullptr);
        // The null check comes first because DropAll would call through a null entry. Once in the
        // list, the tile is released by TearDown whatever the later checks say.
        m_First.AddTail(tile);
        const irr::video::SMaterial& m = tile->getMaterial(0);
        EXPECT_EQ(m.getTexture(0), texture);
        EXPECT_TRUE(m.Lighting);
        EXPECT_FALSE(m.TextureLayer[0].BilinearFilter);
        EXPECT_TRUE(m.TextureLayer[0].TrilinearFilter);
        EXPECT_GT(m.TextureLayer[0].AnisotropicFilter, 0);
        EXPECT_TRUE(m.NormalizeNormals);
        EXPECT_EQ(m.Shininess, 50.0f);
        EXPECT_EQ(m.MaterialType, irr::video::EMT_SOLID);
        EXPECT_EQ(tile->GetTag(), c.tag);
        EXPECT_EQ(tile->GetFaceMode(), c.faceMode);
        // V flipped: the corner at the origin has V = 1 - 1.
        EXPECT_EQ(tile->GetMeshBuffer().Vertices[0].TCoords.Y, 0.0f);
    }
}

TEST_F(TileFactoryTest, FactoryThatCannotBuildLeavesNothing)
{
    // A parent of its own makes the final check exact: a node left behind by a failed build would
    // be its only child.
    irr::scene::ISceneNode* parent = m_pScene->addEmptySceneNode();
    // The edge from (4, 0, 0) to (0, 0, 3) cuts the diagonal from the origin to (4, 0, 4) at x = z
    // = 12/7, so the outline has no proper inside. The second outline has five points on one line
    // and so no area; its count also sends it past the quad path.
    const CPointList crossed({{0, 0, 0}, {4, 0, 4}, {4, 0, 0}, {0, 0, 3}});
    const CPointList line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(CreateTile(m_pScene, parent, crossed, nullptr, 1, 1, 0, {0, 1, 0}), nullptr);
    EXPECT_EQ(CreateTile(m_pScene, parent, line, nullptr, 1, 1, 0, {0, 1, 0}), nullptr);
    EXPECT_EQ(CreateQuadTile(m_pScene, parent, {crossed[0], crossed[1], crossed[2], crossed[3]},
                             nullptr, 3, ETileFaces::kFrontOnly, false, false, 1, 1, 0, {0, 1, 0}),
              nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
}

struct Footprint
{
    std::string name;
    std::vector<vector3df> points;
};

// A footprint whose corners run from x towards z, as walls, openings and pillars give them.
std::vector<Footprint> Footprints()
{
    // The first wall is 300 long and 7 thick, the second 200 long and 7 thick. Other tests pick an
    // entry by its index, so the order matters: the turned wall must stay third.
    std::vector<Footprint> footprints = {
        {"wall along x", {{10, 0, 20}, {310, 0, 20}, {310, 0, 27}, {10, 0, 27}}},
        {"wall along z", {{0, 0, 0}, {0, 0, -200}, {7, 0, -200}, {7, 0, 0}}},
    };
    // The same wall turned by 30 degrees about a corner.
    const float a = 30.0f * irr::core::DEGTORAD;
    Footprint turned{"wall turned 30 degrees", {}};
    for (const vector3df& p : footprints[0].points)
    {
        // Rotating the offset from the corner (10, 0, 20) keeps that corner in place and the edge
        // lengths at 300 and 7. The corner at (310, 0, 20) has the offset (300, 0, 0) and lands
        // near (269.8, 0, 170).
        const vector3df d = p - vector3df(10, 0, 20);
        turned.points.push_back({10 + d.X * std::cos(a) - d.Z * std::sin(a), 0,
                                 20 + d.X * std::sin(a) + d.Z * std::cos(a)});
    }
    // Added only after the loop, because growing the vector could move the entry whose points the
    // loop is reading.
    footprints.push_back(turned);
    return footprints;
}

TEST_F(TileFactoryTest, FourPointSweepGivesBottomTopAndSidesInOrder)
{
    // The two repeat lengths differ so that swapping them changes the texture spans.
    const double height = 250, across = 50, along = 60;
    irr::video::ITexture* cap = Texture("cap");
    irr::video::ITexture* side = Texture("side");
    for (const Footprint& f : Footprints())
    {
        SCOPED_TRACE(f.name);
        CObList tiles;
        // With no first list, all the tiles go to the second. The returned tile is the bottom cap,
        // which is also the first one in the list.
        CTile* prism =
            SweepProfile(CPointList(f.points), height, nullptr, &tiles, m_pScene, nullptr, cap,
                         side, across, along, 0, false, ESweepMode::kPlain);
        ASSERT_EQ(tiles.GetCount(), 6);
        EXPECT_EQ(prism, TileAt(tiles, 0));
        // The sweep only sets up the nodes. Until this call their absolute transformations are out
        // of date and the world positions below would be wrong.
        UpdatePositions();

        std::vector<vector3df> topPoints;
        for (const vector3df& p : f.points)
            topPoints.push_back(p + vector3df(0, static_cast<float>(height), 0));
        ExpectSamePoints(WorldVertices(*TileAt(tiles, 0)), f.points);
        EXPECT_TRUE(Near(WorldFacing(*TileAt(tiles, 0)), {0, -1, 0}));
        ExpectSamePoints(WorldVertices(*TileAt(tiles, 1)), topPoints);
        EXPECT_TRUE(Near(WorldFacing(*TileAt(tiles, 1)), {0, 1, 0}));
        // In the plain mode only the bottom wears the cap texture; the top is dressed like the
        // sides.
        EXPECT_EQ(TileAt(tiles, 1)->getMaterial(0).getTexture(0), side);

        vector3df centre(0, 0, 0);
        for (const vector3df& p : f.points)
            centre += p / 4;
        // Side k stands on the edge from corner k to corner k + 1, and the remainder closes the
        // outline: side 3 runs from corner 3 back to corner 0.
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE("side " + std::to_string(k));
            CTile* tile = TileAt(tiles, 2 + k);
            const vector3df& a = f.points[static_cast<std::size_t>(k)];
            const vector3df& b = f.points[static_cast<std::size_t>((k + 1) % 4)];
            ExpectSamePoints(WorldVertices(*tile),
                             {a, b, b + vector3df(0, 250, 0), a + vector3df(0, 250, 0)});
            const vector3df middle = (a + b) / 2;
            // In a rectangle the line from the centre to the middle of an edge is square to that
            // edge and points outwards. A product above 0.999 allows about 2.5 degrees of error
            // and rejects a face turned inwards.
            EXPECT_GT(WorldFacing(*tile).dotProduct((middle - centre).normalize()), 0.999f);
            EXPECT_EQ(tile->GetFaceMode(), ETileFaces::kFrontOnly);
            EXPECT_EQ(tile->getMaterial(0).getTexture(0), side);
            // Once per repeat length along the face and up it, whatever the wall's direction.
            const irr::core::vector2df span = UVSpan(*tile);
            // For the wall along x, side 0 spans 300 / 60 = 5 repeats along and 250 / 50 = 5 up,
            // while side 1 spans only 7 / 60 along.
            EXPECT_NEAR(span.X, a.getDistanceFrom(b) / along, 1e-3);
            EXPECT_NEAR(span.Y, height / across, 1e-3);
        }
        // The caps repeat along the first edge and across the wall's thickness.
        const irr::core::vector2df capSpan = UVSpan(*TileAt(tiles, 0));
        EXPECT_NEAR(capSpan.X, f.points[0].getDistanceFrom(f.points[1]) / along, 1e-3);
        EXPECT_NEAR(capSpan.Y, f.points[1].getDistanceFrom(f.points[2]) / across, 1e-3);
        // This list is local, so TearDown knows nothing of it and the prism has to go before the
        // next footprint.
        DropAll(tiles);
    }
}

TEST_F(TileFactoryTest, CapThatCannotBeBuiltKeepsItsPlace)
{
    // Crossing edges: neither cap can be triangulated, every side can. The outline turns
    // neither way, so it is taken the other way round (the first point, then the others from
    // the last back) like any outline that is not already turning the prism's way.
    const CPointList crossed({{0, 0, 0}, {40, 0, 40}, {40, 0, 0}, {0, 0, 30}});
    const vector3df sweptOrder[] = {crossed[0], crossed[3], crossed[2], crossed[1]};
    ASSERT_NE(SweepProfile(crossed, 100, &m_First, &m_Second, m_pScene, nullptr, nullptr, nullptr,
                           0, 0, 0, false, ESweepMode::kPlain),
              nullptr);
    ASSERT_EQ(m_Second.GetCount(), 6);
    // A cap without triangles still takes its place in the list, so the sides keep the indices 2
    // to 5 for callers that count on them.
    EXPECT_EQ(TileAt(m_Second, 0)->GetTriangleCount(), 0u);
    EXPECT_EQ(TileAt(m_Second, 1)->GetTriangleCount(), 0u);
    UpdatePositions();
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE("side " + std::to_string(k));
        const CTile* side = TileAt(m_Second, 2 + k);
        EXPECT_EQ(side->GetTriangleCount(), 2u);
        // Edges are taken from the swept order: side 0 stands on crossed[0] and crossed[3], not on
        // crossed[0] and crossed[1].
        const vector3df a = sweptOrder[k];
        const vector3df b = sweptOrder[(k + 1) % 4];
        ExpectSamePoints(WorldVertices(*side),
                         {a, b, b + vector3df(0, 100, 0), a + vector3df(0, 100, 0)});
    }
}

TEST_F(TileFactoryTest, ClockwiseAndAnticlockwiseFootprintsGiveOnePrism)
{
    const std::vector<vector3df> forwards = Footprints()[2].points;
    const std::vector<vector3df> backwards(forwards.rbegin(), forwards.rend());
    CObList a, b;
    // The same list serves as first and second, so all six tiles land in it wherever the sweep
    // sends them.
    SweepProfile(CPointList(forwards), 80, &a, &a, m_pScene, nullptr, nullptr, nullptr, 0, 0, 0,
                 false, ESweepMode::kPlain);
    SweepProfile(CPointList(backwards), 80, &b, &b, m_pScene, nullptr, nullptr, nullptr, 0, 0, 0,
                 false, ESweepMode::kPlain);
    UpdatePositions();
    ASSERT_EQ(a.GetCount(), 6);
    ASSERT_EQ(b.GetCount(), 6);
    // Each face of one prism is a face of the other, facing the same way.
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE("tile " + std::to_string(i));
        const std::vector<vector3df> face = WorldVertices(*TileAt(a, i));
        bool found = false;
        // The two outlines start at different corners, so equal faces can have different indices
        // and each face is searched for among all six.
        for (int j = 0; j < 6 && !found; ++j)
        {
            const std::vector<vector3df> other = WorldVertices(*TileAt(b, j));
            // Two different faces of a prism share at most one edge, so finding all four corners
            // identifies the face. The facing is compared as well because an inside-out face has
            // the same corners.
            found =
                std::all_of(face.begin(), face.end(),
                            [&](const vector3df& p)
                            {
                                return std::any_of(other.begin(), other.end(),
                                                   [&](const vector3df& q) { return Near(p, q); });
                            }) &&
                Near(WorldFacing(*TileAt(a, i)), WorldFacing(*TileAt(b, j)));
        }
        EXPECT_TRUE(found);
    }
    DropAll(a);
    DropAll(b);
}

TEST_F(TileFactoryTest, ModesListsAndTextures)
{
    irr::video::ITexture* cap = Texture("cap");
    irr::video::ITexture* side = Texture("side");
    const CPointList square({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    // The first half of a case is what goes into the sweep; the rest is what must come out,
    // beginning with the number of tiles in each list.
    struct Case
    {
        std::string name;
        ESweepMode mode;
        bool firstList, secondList;
        irr::video::ITexture *capTexture, *sideTexture;
        int inFirst, inSecond;
        irr::video::ITexture *topTexture, *firstSideTexture, *otherSideTexture;
        ETileFaces firstSideFaceMode;
    };
    const ESweepMode plain = ESweepMode::kPlain, topToFirst = ESweepMode::kTopCapToFirst,
                     sideCapped = ESweepMode::kFirstSideCapped;
    const ETileFaces front = ETileFaces::kFrontOnly, polygon = ETileFaces::kPolygonFront;
    const std::vector<Case> cases = {
        {"one list", plain, false, true, cap, side, 0, 6, side, side, side, front},
        {"top cap to the first list", topToFirst, true, true, cap, side, 1, 5, cap, side, side,
         front},
        {"first side like a cap", sideCapped, true, true, cap, side, 0, 6, side, cap, side,
         polygon},
        {"only the first list", plain, true, false, cap, side, 6, 0, side, side, side, front},
        {"no side texture", plain, true, true, cap, nullptr, 0, 6, cap, cap, cap, front},
        {"no cap texture", topToFirst, true, true, nullptr, side, 1, 5, side, side, side, front},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObList first, second;
        CTile* prism = SweepProfile(square, 30, c.firstList ? &first : nullptr,
                                    c.secondList ? &second : nullptr, m_pScene, nullptr,
                                    c.capTexture, c.sideTexture, 0, 0, 0, false, c.mode);
        ASSERT_NE(prism, nullptr);
        EXPECT_EQ(first.GetCount(), c.inFirst);
        EXPECT_EQ(second.GetCount(), c.inSecond);
        // In every case the sides go to the second list if it receives tiles at all, otherwise to
        // the first.
        CObList& sides = c.inSecond ? second : first;
        // When the top cap goes to the first list it stands there alone at index 0. The other list
        // then holds the bottom and the sides, so the first side moves up from index 2 to 1.
        CTile* top = c.mode == ESweepMode::kTopCapToFirst ? TileAt(first, 0) : TileAt(sides, 1);
        // A missing cap texture is replaced by the side texture. The case without a side texture
        // shows the same in the other direction, with the cap texture on every face.
        EXPECT_EQ(prism->getMaterial(0).getTexture(0), c.capTexture ? c.capTexture : side);
        EXPECT_EQ(top->getMaterial(0).getTexture(0), c.topTexture);
        CTile* firstSide = TileAt(sides, c.mode == ESweepMode::kTopCapToFirst ? 1 : 2);
        EXPECT_EQ(firstSide->getMaterial(0).getTexture(0), c.firstSideTexture);
        EXPECT_EQ(firstSide->GetFaceMode(), c.firstSideFaceMode);
        // The second side shows that the capped mode changes the first side only: this one keeps
        // the side texture.
        EXPECT_EQ(TileAt(sides, c.mode == ESweepMode::kTopCapToFirst ? 2 : 3)
                      ->getMaterial(0)
                      .getTexture(0),
                  c.otherSideTexture);
        // Repeat lengths of 0 stretch the texture once over each face.
        const irr::core::vector2df span = UVSpan(*firstSide);
        EXPECT_NEAR(span.X, 1, 1e-5);
        EXPECT_NEAR(span.Y, 1, 1e-5);
        // No parent was passed, so the prism hangs directly under the root of the scene.
        EXPECT_EQ(prism->getParent(), m_pScene->getRootSceneNode());
        DropAll(first);
        DropAll(second);
    }
}

TEST_F(TileFactoryTest, SweepBuildsNothingWithoutItsInputs)
{
    const CPointList square({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    const CPointList one({{0, 0, 0}});
    // Each call leaves out one thing: both lists, then the scene, then enough points for an
    // outline. The lists are how a caller gets hold of the tiles to release them.
    EXPECT_EQ(SweepProfile(square, 10, nullptr, nullptr, m_pScene, nullptr, nullptr, nullptr, 0, 0,
                           0, false, ESweepMode::kPlain),
              nullptr);
    EXPECT_EQ(SweepProfile(square, 10, &m_First, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0,
                           0, false, ESweepMode::kPlain),
              nullptr);
    EXPECT_EQ(SweepProfile(one, 10, &m_First, nullptr, m_pScene, nullptr, nullptr, nullptr, 0, 0, 0,
                           false, ESweepMode::kPlain),
              nullptr);
    EXPECT_TRUE(m_First.IsEmpty());
    // The return value alone would not show a tile that was made, attached to the scene and then
    // forgotten.
    EXPECT_TRUE(m_pScene->getRootSceneNode()->getChildren().empty());
}

TEST_F(TileFactoryTest, TextureAngleFollowsTheOutline)
{
    // A footprint whose first edge runs along -x: turning the texture back by that edge's
    // angle gives the caps the layout of a footprint along +x.
    const CPointList footprint({{0, 0, 0}, {-100, 0, 0}, {-100, 0, -20}, {0, 0, -20}});
    struct Case
    {
        std::string name;
        bool follows;
        float expectedAngle;
    };
    // The heading is measured from the second corner to the first: (100, 0, 0) has a horizontal
    // angle of 90 degrees, so the following case expects 15 - 90 = -75.
    const float heading = (footprint[0] - footprint[1]).getHorizontalAngle().Y;
    for (const Case& c : {Case{"fixed", false, 15.0f}, Case{"following", true, 15.0f - heading}})
    {
        SCOPED_TRACE(c.name);
        CObList tiles;
        SweepProfile(footprint, 10, &tiles, nullptr, m_pScene, nullptr, nullptr, nullptr, 0, 0, 15,
                     c.follows, ESweepMode::kPlain);
        ASSERT_EQ(tiles.GetCount(), 6);
        // A cap built by hand from the same points with the expected angle maps its texture
        // identically (repeat lengths of 0 give both scales 1).
        CPointArray local;
        // The points are read back from the finished cap, in its own order and local frame. Vertex
        // i of the copy then matches vertex i of the cap even if the sweep reordered the
        // footprint.
        const CTile* bottom = TileAt(tiles, 0);
        for (int i = 0; i < bottom->GetPointCount(); ++i)
            local.Add(bottom->GetPoint(i));
        CTile* expected =
            CreateTile(m_pScene, nullptr, local, nullptr, 1, 1, c.expectedAngle, {0, -1, 0});
        ASSERT_NE(expected, nullptr);
        const auto& a = bottom->GetMeshBuffer().Vertices;
        const auto& b = expected->GetMeshBuffer().Vertices;
        // A fatal check, because the loop below uses one index for both arrays.
        ASSERT_EQ(a.size(), b.size());
        for (irr::u32 i = 0; i < a.size(); ++i)
        {
            EXPECT_NEAR(a[i].TCoords.X, b[i].TCoords.X, 1e-4);
            EXPECT_NEAR(a[i].TCoords.Y, b[i].TCoords.Y, 1e-4);
        }
        // This tile is in no list, so its reference is given up by hand.
        expected->drop();
        DropAll(tiles);
    }
}

// Two moulding runs meeting at the inside corner of an L, each cut by half the turn: placed as
// a moulding places its prism (its group turned to the run and laid down along it), the end
// face of the first run and the start face of the second are one and the same.
TEST_F(TileFactoryTest, MitredRunsMeetWithoutAGap)
{
    const float width = 4, height = 10;
    // The profile lies in x and negative z because laying it down by 90 degrees about x turns -z
    // into up and the sweep direction y into forwards. A corner at z = -10 ends up 10 high.
    const CPointList profile({{0, 0, 0}, {width, 0, 0}, {width, 0, -height}, {0, 0, -height}});
    struct Run
    {
        vector3df start, end;
        double startCut, endCut;
    };
    // Both cuts at the corner are -45. The first run reaches z = 100 at x = 0 but only z = 96 at x
    // = 4, and the second starts on that same slanted line.
    const Run runs[] = {{{0, 0, 0}, {0, 0, 100}, 0, -45}, {{0, 0, 100}, {100, 0, 100}, -45, 0}};
    CObList tiles[2];
    for (int r = 0; r < 2; ++r)
    {
        const vector3df direction = runs[r].end - runs[r].start;
        irr::scene::ISceneNode* group = m_pScene->addEmptySceneNode();
        group->setPosition(runs[r].start);
        // The group's z axis now points along the run. For the second run, along x, that is a turn
        // of 90 degrees about y, which takes the profile's width towards -z, to the inside of the
        // corner.
        group->setRotation(direction.getHorizontalAngle());
        irr::scene::ISceneNode* laid = m_pScene->addEmptySceneNode(group);
        laid->setRotation({90, 0, 0});
        // The height of the sweep is the length of the run, so tile 0 is the face at its start and
        // tile 1 the face at its end.
        ASSERT_NE(SweepMolding(profile, direction.getLength(), &tiles[r], nullptr, m_pScene, laid,
                               nullptr, nullptr, 60, 60, 0, false, ESweepMode::kPlain,
                               runs[r].startCut, runs[r].endCut),
                  nullptr);
        ASSERT_EQ(tiles[r].GetCount(), 6);
    }
    // One call after both runs are built is enough, as it starts from the root and reaches the
    // groups, the laid nodes and their tiles.
    UpdatePositions();

    const std::vector<vector3df> firstEnd = WorldVertices(*TileAt(tiles[0], 1));
    const std::vector<vector3df> secondStart = WorldVertices(*TileAt(tiles[1], 0));
    ExpectSamePoints(firstEnd, secondStart);
    // The faces look at each other: the first run's end forwards, the second's start back.
    EXPECT_LT(WorldFacing(*TileAt(tiles[0], 1)).dotProduct(WorldFacing(*TileAt(tiles[1], 0))),
              -0.999f);
    // The cut runs diagonally across the corner, up the full height.
    for (const vector3df& p : firstEnd)
    {
        // On the cut, x and z add up to 100: the inner edge is at (4, 96) and the outer one at (0,
        // 100). The next check allows only the heights 0 and 10, so the cut does not lean.
        EXPECT_NEAR(p.X + p.Z, 100, 1e-3);
        EXPECT_TRUE(std::fabs(p.Y) < 1e-3f || std::fabs(p.Y - height) < 1e-3f);
    }
    // Uncut ends stay square to the run.
    for (const vector3df& p : WorldVertices(*TileAt(tiles[0], 0)))
        EXPECT_NEAR(p.Z, 0, 1e-3);
    DropAll(tiles[0]);
    DropAll(tiles[1]);
}

} // namespace
