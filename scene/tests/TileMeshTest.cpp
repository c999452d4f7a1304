/*
 * Checks the meshes that CTile builds from its corner points, then the two-triangle shortcut for
 * convex quads. A tile test makes a tile under the scene root, sets its faces and mapping, calls
 * one of the build methods and reads the resulting mesh buffer back. The build comes last because
 * points and settings are its input. Expected coordinates, areas and counts are worked out from
 * small outlines, mainly a 100 x 100 square in the y = 0 plane. The quad tests need no scene: they
 * run SplitConvexQuad and TriangulatePolygon on the same points and demand identical triangles.
 */
#include "tiles/QuadSplit.h"
#include "tiles/Tile.h"

#include "SceneTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

using irr::core::vector2df;
using irr::core::vector3df;

namespace
{

class TileMeshTest : public CNullDeviceTest
{
protected:
    // A tile under the root; the test's reference is dropped with the device.
    CTile* MakeTile(const std::vector<vector3df>& corners, const vector3df& normal,
                    ETileFaces faceMode)
    {
        CTile* tile = new CTile(m_pScene->getRootSceneNode(), m_pScene, normal);
        // The parent node holds its own reference, so the tile outlives this drop and the returned
        // pointer stays usable while the scene stands. Callers must not drop it again.
        tile->drop();
        for (const vector3df& p : corners)
            tile->AddPoint(p);
        // No mesh is built here, so a test can still change the mapping or the points before it
        // calls a build method.
        tile->SetFaceMode(faceMode);
        return tile;
    }

    // The outline goes along x first and then along z, so corner 3 is (0, 0, 100). The area is
    // 10000, which the area checks below rely on.
    const std::vector<vector3df> m_Square = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
};

// The texture coordinates at the vertex that sits at the given position.
vector2df UVAt(const CTile& tile, const vector3df& position)
{
    const auto& vertices = tile.GetMeshBuffer().Vertices;
    for (irr::u32 i = 0; i < vertices.size(); ++i)
    {
        // The first match wins. Where a mesh holds a front and a back copy of a corner, this would
        // give only the one stored first; the caller below builds front faces only.
        if (vertices[i].Pos == position)
            return vertices[i].TCoords;
    }
    ADD_FAILURE() << "no vertex at " << position.X << ", " << position.Y << ", " << position.Z;
    // No expected coordinate comes near -99, so the caller's comparisons fail as well instead of
    // passing by chance.
    return {-99, -99};
}

TEST_F(TileMeshTest, TextureCoordinatesFollowScaleAngleAxesAndFlips)
{
    // Both walls are 100 long and 50 high and start at a bottom corner. The first lies in the
    // plane z = 0, the second in x = 0, so between them they need both horizontal axes.
    const std::vector<vector3df> wallXY = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
    const std::vector<vector3df> wallZY = {{0, 0, 0}, {0, 0, 100}, {0, 50, 100}, {0, 50, 0}};
    // How the texture is laid on; unnamed fields keep one unturned repeat across the tile.
    struct Mapping
    {
        bool vertical = false, swapAxes = false, flipU = false, flipV = false;
        double uScale = 1, vScale = 1, angle = 0;
    };
    struct Case
    {
        std::string name;
        std::vector<vector3df> corners;
        vector3df normal;
        Mapping mapping;
        std::vector<vector2df> expected; // at the corners, in order
    };
    const vector3df up(0, 1, 0);
    // With the defaults U is z / 100 and V is 1 - x / 100, so corner (100, 0, 0) gets (0, 0).
    // Flipping V gives x / 100, and flipping U gives 1 - z / 100. Scales multiply the result:
    // corner (0, 0, 100) goes from (1, 1) to (2, 3) at 2 by 3 repeats. Swapping the axes makes U
    // follow x and V follow 1 - z / 100.
    const std::vector<Case> cases = {
        {"square", m_Square, up, {}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {"square, V flipped", m_Square, up, {.flipV = true}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"square, U flipped", m_Square, up, {.flipU = true}, {{1, 1}, {1, 0}, {0, 0}, {0, 1}}},
        {"square, 2 by 3 repeats",
         m_Square,
         up,
         {.uScale = 2, .vScale = 3},
         {{0, 3}, {0, 0}, {2, 0}, {2, 3}}},
        {"square, axes swapped",
         m_Square,
         up,
         {.swapAxes = true},
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        // Turned a quarter: U follows x and V runs on over z (one whole repeat further).
        {"square, texture turned 90 degrees",
         m_Square,
         up,
         {.angle = 90},
         {{0, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"wall along x, V up the height",
         wallXY,
         {0, 0, -1},
         {.vertical = true},
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"wall along z, V up the height",
         wallZY,
         {1, 0, 0},
         {.vertical = true, .swapAxes = true},
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTile* tile = MakeTile(c.corners, c.normal, ETileFaces::kFrontOnly);
        // The mapping has to be complete before BuildMesh, since the coordinates are read from the
        // vertices which that call produces.
        tile->SetVerticalMapping(c.mapping.vertical);
        tile->SetMappingAxis(c.mapping.swapAxes);
        tile->SetFlipU(c.mapping.flipU);
        tile->SetFlipV(c.mapping.flipV);
        tile->SetTextureScale(c.mapping.uScale, c.mapping.vScale);
        tile->SetTextureAngle(c.mapping.angle);
        ASSERT_TRUE(tile->BuildMesh());
        for (std::size_t k = 0; k < c.corners.size(); ++k)
        {
            // Looking the vertex up by position keeps the check independent of the order in which
            // the build stores its vertices.
            const vector2df uv = UVAt(*tile, c.corners[k]);
            EXPECT_NEAR(uv.X, c.expected[k].X, 1e-5) << "corner " << k;
            EXPECT_NEAR(uv.Y, c.expected[k].Y, 1e-5) << "corner " << k;
            const vector3df normal = tile->GetMeshBuffer().Vertices[0].Normal;
            EXPECT_TRUE(Near(normal, c.normal, 1e-5f));
        }
    }
}

TEST_F(TileMeshTest, TrianglesFaceTheNormalWhicheverWayTheOutlineRuns)
{
    // The same corners in reverse turn the outline the other way, while the expected facing stays
    // the one given by the normal.
    const std::vector<vector3df> backwards(m_Square.rbegin(), m_Square.rend());
    // An L made of a 40 x 10 bar and a 10 x 20 bar: 400 + 200 = 600. The corner at (10, 0, 10) is
    // the inward one, so a plain fan from an arbitrary corner could cover ground outside the
    // outline.
    const std::vector<vector3df> concave = {{0, 0, 0},   {40, 0, 0},  {40, 0, 10},
                                            {10, 0, 10}, {10, 0, 30}, {0, 0, 30}};
    struct Case
    {
        std::string name;
        std::vector<vector3df> corners;
        vector3df normal;
        double area;
    };
    // The roof is 10 wide and its sloping side is sqrt(10 x 10 + 10 x 10) = 14.142 long, which
    // gives 141.42. Its normal has equal and opposite y and z parts, so it stands square to that
    // slope.
    const std::vector<Case> cases = {
        {"square", m_Square, {0, 1, 0}, 10000},
        {"square the other way round", backwards, {0, 1, 0}, 10000},
        {"square facing down", m_Square, {0, -1, 0}, 10000},
        {"zero normal taken as up", m_Square, {0, 0, 0}, 10000},
        {"L shape", concave, {0, 1, 0}, 600},
        {"L shape the other way round", {concave.rbegin(), concave.rend()}, {0, 1, 0}, 600},
        {"wall", {{0, 0, 5}, {0, 30, 5}, {20, 30, 5}, {20, 0, 5}}, {0, 0, 1}, 600},
        {"slanted roof",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 10}, {0, 10, 10}},
         {0, -0.70710678f, 0.70710678f},
         141.421356},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTile* tile = MakeTile(c.corners, c.normal, ETileFaces::kFrontOnly);
        ASSERT_TRUE(tile->BuildMesh());
        // A zero normal has no direction to compare with, so the expectation becomes straight up,
        // the direction the tile is to fall back on.
        const vector3df facing = c.normal == vector3df(0, 0, 0) ? vector3df(0, 1, 0) : c.normal;
        const auto& buffer = tile->GetMeshBuffer();
        // The tolerance is a thousandth of the area, so it suits the 141 of the roof as well as
        // the 10000 of the square. Together with the facing check below, it catches triangles that
        // overlap, are missing or are turned over.
        EXPECT_NEAR(MeshArea(buffer), c.area, 1e-3 * c.area);
        for (irr::u32 t = 0; t < tile->GetTriangleCount(); ++t)
            EXPECT_GT(FaceNormal(buffer, t).normalize().dotProduct(facing), 0.999f);
        for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i)
            EXPECT_TRUE(Near(buffer.Vertices[i].Normal, facing, 1e-4f));
    }
}

TEST_F(TileMeshTest, FaceModeZeroIsLitOnBothSides)
{
    struct Case
    {
        std::string name;
        ETileFaces faceMode;
        irr::u32 indices, triangles, vertices;
    };
    // Four corners make two triangles, hence 6 indices. With both sides, the corners are stored
    // twice because a vertex carries only one normal, which gives 8 vertices, 4 triangles and 12
    // indices.
    const std::vector<Case> cases = {
        {"both faces", ETileFaces::kBothSides, 12, 4, 8},
        {"front face", ETileFaces::kFrontOnly, 6, 2, 4},
        {"polygon tile", ETileFaces::kPolygonFront, 6, 2, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTile* tile = MakeTile(m_Square, {0, 1, 0}, c.faceMode);
        ASSERT_TRUE(tile->BuildMesh());
        const auto& buffer = tile->GetMeshBuffer();
        EXPECT_EQ(buffer.getIndexCount(), c.indices);
        EXPECT_EQ(tile->GetTriangleCount(), c.triangles);
        // This stops the case on a wrong count, before the loop below reaches into the vertices
        // through the indices.
        ASSERT_EQ(buffer.getVertexCount(), c.vertices);
        // Each face is lit from its own side: its vertices' normals point where it faces, and
        // the back copy (the second half) faces down.
        int up = 0, down = 0;
        for (irr::u32 t = 0; t < tile->GetTriangleCount(); ++t)
        {
            const vector3df face = FaceNormal(buffer, t).normalize();
            for (int k = 0; k < 3; ++k)
            {
                // Indices come in threes, so corner k of triangle t is index 3 * t + k.
                const vector3df& n = buffer.Vertices[buffer.Indices[3 * t + k]].Normal;
                EXPECT_TRUE(Near(n, face, 1e-4f)) << "triangle " << t;
            }
            (face.Y > 0 ? up : down) += 1;
        }
        EXPECT_EQ(up, 2);
        EXPECT_EQ(down, c.faceMode == ETileFaces::kBothSides ? 2 : 0);
    }
}

TEST_F(TileMeshTest, NegativeCoordinatesBuildTheSameMeshInPlace)
{
    std::vector<vector3df> moved;
    // The shift puts x between -250 and -150 and lets z run from -70 to 30, so the outline lies on
    // the negative side of one axis and straddles zero on the other.
    for (const vector3df& p : m_Square)
        moved.push_back(p - vector3df(250, 0, 70));
    CTile* original = MakeTile(m_Square, {0, 1, 0}, ETileFaces::kFrontOnly);
    CTile* shifted = MakeTile(moved, {0, 1, 0}, ETileFaces::kFrontOnly);
    ASSERT_TRUE(original->BuildMesh());
    ASSERT_TRUE(shifted->BuildMesh());
    const auto& a = original->GetMeshBuffer();
    const auto& b = shifted->GetMeshBuffer();
    // Equal counts are required first, since the loop below uses the length of one buffer to walk
    // both.
    ASSERT_EQ(a.getIndexCount(), b.getIndexCount());
    for (irr::u32 i = 0; i < a.getIndexCount(); ++i)
    {
        EXPECT_EQ(a.Indices[i], b.Indices[i]);
        // Adding the shift back must give the unshifted corner, so a mesh that was moved or
        // mirrored on the way would show up here.
        EXPECT_EQ(b.Vertices[b.Indices[i]].Pos + vector3df(250, 0, 70),
                  a.Vertices[a.Indices[i]].Pos);
    }
    // The box is the mesh's own, not grown from the engine's default box around the origin.
    EXPECT_EQ(b.getBoundingBox().MinEdge, vector3df(-250, 0, -70));
    EXPECT_EQ(b.getBoundingBox().MaxEdge, vector3df(-150, 0, 30));
}

TEST_F(TileMeshTest, FailedBuildKeepsThePreviousMesh)
{
    struct Case
    {
        std::string name;
        std::vector<vector3df> corners;
    };
    // Each outline fails for a different reason: too few corners, no area, and a self-crossing. In
    // the last one the edge from (0, 0) to (4, 4) in x and z meets the edge from (4, 0) to (0, 3)
    // at x = 12 / 7.
    const std::vector<Case> cases = {
        {"two corners", {{0, 0, 0}, {1, 0, 0}}},
        {"corners on one line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"edges crossing", {{0, 0, 0}, {4, 0, 4}, {4, 0, 0}, {0, 0, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTile* tile = MakeTile(m_Square, {0, 1, 0}, ETileFaces::kBothSides);
        ASSERT_TRUE(tile->BuildMesh());
        // Irrlicht raises this number when a buffer is marked dirty, so an equal value later shows
        // that the failed build did not even ask for a new upload.
        const irr::u32 changed = tile->GetMeshBuffer().getChangedID_Vertex();
        tile->ClearPoints();
        for (const vector3df& p : c.corners)
            tile->AddPoint(p);
        EXPECT_FALSE(tile->BuildMesh());
        // These are the counts of the two-sided square, not of the new points: neither ClearPoints
        // nor the failed build may touch the finished mesh.
        EXPECT_EQ(tile->GetTriangleCount(), 4u);
        EXPECT_EQ(tile->GetMeshBuffer().getVertexCount(), 8u);
        EXPECT_EQ(tile->GetMeshBuffer().getChangedID_Vertex(), changed);
    }
}

TEST_F(TileMeshTest, RebuildMarksTheStaticBufferChanged)
{
    CTile* tile = MakeTile(m_Square, {0, 1, 0}, ETileFaces::kFrontOnly);
    // The reference is taken before the first build and read again after it, so the build has to
    // refill this same buffer and not put another in its place.
    const auto& buffer = tile->GetMeshBuffer();
    EXPECT_EQ(buffer.getHardwareMappingHint_Vertex(), irr::scene::EHM_STATIC);
    EXPECT_EQ(buffer.getHardwareMappingHint_Index(), irr::scene::EHM_STATIC);
    const irr::u32 vertices = buffer.getChangedID_Vertex();
    const irr::u32 indices = buffer.getChangedID_Index();
    ASSERT_TRUE(tile->BuildMesh());
    // With a static mapping hint the driver keeps its uploaded copy until the changed number
    // moves. A rebuild that left the number alone could go on drawing the old shape.
    EXPECT_GT(buffer.getChangedID_Vertex(), vertices);
    EXPECT_GT(buffer.getChangedID_Index(), indices);
}

TEST_F(TileMeshTest, HolesAreLeftOpenAndInsetFacesStayWhole)
{
    // The hole is 20 x 20 and takes 400 off the square. It runs in the opposite sense to m_Square,
    // along z first and then x.
    CPointArray hole;
    for (const vector3df& p :
         {vector3df(40, 0, 40), vector3df(40, 0, 60), vector3df(60, 0, 60), vector3df(60, 0, 40)})
        hole.Add(p);
    CPointArray shortHole;
    shortHole.Add({10, 0, 10});
    shortHole.Add({20, 0, 10});
    const std::vector<vector3df> backwards(m_Square.rbegin(), m_Square.rend());

    struct Case
    {
        std::string name;
        std::vector<vector3df> corners;
        // The pointers refer to the arrays above, which outlive the cases.
        const CPointArray* hole; // null: inset
        double area;
        irr::u32 vertices;
    };
    const std::vector<Case> cases = {
        {"sink cut-out", m_Square, &hole, 10000 - 400, 8},
        {"hole of two points is no hole", m_Square, &shortHole, 10000, 4},
        // The inner contour a quarter of the shortest edge in from every edge (25): its four
        // corners join the vertices, and the face still covers the whole 100 x 100.
        {"inset", m_Square, nullptr, 10000, 8},
        {"inset of an outline the other way round", backwards, nullptr, 10000, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTile* tile = MakeTile(c.corners, {0, 1, 0}, ETileFaces::kFrontOnly);
        // Null picks the inset build and anything else the hole build. In the inset cases, the
        // inner 50 x 50 face gives 2500 and the ring around it 7500, together 10000.
        ASSERT_TRUE(c.hole ? tile->BuildMeshWithHole(*c.hole) : tile->BuildMeshWithInset());
        EXPECT_NEAR(MeshArea(tile->GetMeshBuffer()), c.area, 1e-3);
        EXPECT_EQ(tile->GetMeshBuffer().getVertexCount(), c.vertices);
        for (irr::u32 t = 0; t < tile->GetTriangleCount(); ++t)
            EXPECT_GT(FaceNormal(tile->GetMeshBuffer(), t).Y, 0.0f);
    }
}

TEST_F(TileMeshTest, PointsAndSettings)
{
    CTile* tile = MakeTile(m_Square, {0, 1, 0}, ETileFaces::kFrontOnly);
    EXPECT_EQ(tile->GetPoint(3), vector3df(0, 0, 100));
    // The four corners are numbered 0 to 3. An index past the end or below zero yields the origin
    // and is not an error.
    EXPECT_EQ(tile->GetPoint(4), vector3df(0, 0, 0));
    EXPECT_EQ(tile->GetPoint(-1), vector3df(0, 0, 0));
    EXPECT_EQ(tile->GetTileSize(), 5.0);
    EXPECT_EQ(tile->GetColor().color, 0xFFFFFFFFu);
    EXPECT_EQ(tile->getMaterialCount(), 1u);
    EXPECT_EQ(tile->GetLayerCount(), 1);
    EXPECT_EQ(tile->GetEntityType(), irr::scene::ESNT_MESH);

    // No build was called on this tile before, so the two triangles counted below show that
    // passing true here builds the mesh at once.
    tile->SetTileSize(60, true);
    EXPECT_EQ(tile->GetTileSize(), 60.0);
    EXPECT_EQ(tile->GetTriangleCount(), 2u);

    struct Case
    {
        ESurfaceMode mode;
        bool keep, plain;
    };
    // Two flags stand for three modes. Going from keep to plain to textured makes each step clear
    // the flag set by the one before, and GetDisplayMode must lead back to the mode that was set.
    for (const Case& c :
         {Case{ESurfaceMode::kKeepMaterial, true, false}, Case{ESurfaceMode::kPlain, false, true},
          Case{ESurfaceMode::kTextured, false, false}})
    {
        const int number = static_cast<int>(c.mode);
        tile->SetDisplayMode(c.mode);
        EXPECT_EQ(tile->GetKeepMaterial(), c.keep) << "mode " << number;
        EXPECT_EQ(tile->GetPlain(), c.plain) << "mode " << number;
        EXPECT_EQ(tile->GetDisplayMode(), c.mode) << "mode " << number;
    }
}

TEST_F(TileMeshTest, DrawsItsTrianglesWhenVisible)
{
    CTile* tile = MakeTile(m_Square, {0, 1, 0}, ETileFaces::kBothSides);
    ASSERT_TRUE(tile->BuildMesh());
    for (ESurfaceMode mode :
         {ESurfaceMode::kTextured, ESurfaceMode::kKeepMaterial, ESurfaceMode::kPlain})
    {
        tile->SetDisplayMode(mode);
        // The square is built with both sides, so 4 triangles are expected in each mode: the mode
        // changes how the surface looks, not what is drawn.
        EXPECT_EQ(DrawFrame(), 4u) << "mode " << static_cast<int>(mode);
    }
    tile->setVisible(false);
    EXPECT_EQ(DrawFrame(), 0u);
}

TEST_F(TileMeshTest, TriangleSelectorHoldsTheTilesTriangles)
{
    CTile* tile = MakeTile(m_Square, {0, 1, 0}, ETileFaces::kFrontOnly);
    ASSERT_TRUE(tile->BuildMesh());
    // The call hands the caller a reference and also attaches the selector to the tile, which
    // keeps its own. That is why the test drops it once when done.
    irr::scene::ITriangleSelector* selector = tile->CreateTriangleSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(tile->getTriangleSelector(), selector);
    EXPECT_EQ(selector->getTriangleCount(), 2);
    selector->drop();

    // This tile has neither parent nor scene manager, and the selector must then come back null.
    // It lives on the stack and ends with the scope, so it must not be dropped.
    CTile loose(nullptr, nullptr, {0, 1, 0});
    EXPECT_EQ(loose.CreateTriangleSelector(), nullptr);
}

} // namespace

namespace
{

// Gives twice the signed area, positive for an anticlockwise triangle, to match SignedDoubleArea.
// Corner numbers start at 1, hence the - 1. In the unit square, {4, 1, 2} gives 0 * -1 - (-1 * 1)
// = 1.
double CornerArea(const std::vector<CTriangulationPoint>& p, const CTriangleCorners& t)
{
    const CTriangulationPoint& a = p[t[0] - 1];
    const CTriangulationPoint& b = p[t[1] - 1];
    const CTriangulationPoint& c = p[t[2] - 1];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

} // namespace

TEST(QuadSplitTest, ConvexQuadsSplitAsTheGeneralTriangulationDoesAndOthersAreLeftToIt)
{
    struct Case
    {
        const char* name;
        std::vector<CTriangulationPoint> points;
        bool split;
        std::vector<CTriangleCorners> expected; // worked by hand; empty: not checked
    };
    // The refused quads have a corner that does not turn (a straight or repeated one), a corner
    // that turns the wrong way (the dart at (2, 1)), or edges that cross. The far-off panel is
    // accepted though it is only 0.5 wide at coordinates in the thousands.
    const std::vector<Case> cases = {
        {"square anticlockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, {{4, 1, 2}, {2, 3, 4}}},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, {{1, 3, 4}, {3, 1, 2}}},
        {"skewed board", {{0, 0}, {4, 1}, {5, 5}, {-1, 3}}, true, {{4, 1, 2}, {2, 3, 4}}},
        {"far-off panel", {{1000, 2000}, {1000.5, 2000}, {1000.5, 2720}, {1000, 2720}}, true, {}},
        {"straight corner", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, false, {}},
        {"repeated corner", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false, {}},
        {"concave dart", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}, false, {}},
        {"crossed bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, {}},
        {"three corners", {{0, 0}, {1, 0}, {0, 1}}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The odd entry tells the two outcomes apart: a refused split has to leave it in place,
        // and a successful one has to replace it, not append to it.
        std::vector<CTriangleCorners> fast = {{9, 9, 9}};
        const bool split = SplitConvexQuad(c.points, fast);
        ASSERT_EQ(split, c.split);
        if (!split)
        {
            // Left to the general path untouched.
            EXPECT_EQ(fast, (std::vector<CTriangleCorners>{{9, 9, 9}}));
            continue;
        }
        if (!c.expected.empty())
        {
            EXPECT_EQ(fast, c.expected);
        }
        std::vector<CTriangleCorners> general;
        // The list holds one contour length, 4, and the result is the number of triangles. The
        // comparison after it is exact, so the shortcut must also match the order of triangles and
        // corners.
        ASSERT_EQ(TriangulatePolygon(std::vector<int>{4}, c.points, general), 2);
        EXPECT_EQ(fast, general);
        // The two triangles cover the outline exactly and turn its way.
        const double outline = SignedDoubleArea(c.points);
        double sum = 0.0;
        for (const CTriangleCorners& t : fast)
        {
            const double a = CornerArea(c.points, t);
            // Checking the sign of each triangle matters because a sum alone could hide one turned
            // the wrong way. For the skewed board, the doubled areas are 13 and 22, which add up
            // to the outline's 35.
            EXPECT_EQ(a > 0.0, outline > 0.0);
            sum += a;
        }
        EXPECT_NEAR(sum, outline, 1e-9 * std::fabs(outline));
    }
}
