#include "model/PlanarMapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using irr::core::vector2df;
using irr::core::vector3df;

struct Case
{
    const char* name;
    vector3df p[3];
    float resolution;
    vector2df uv[3];
};

// Hand-worked: each vertex's two coordinates of the facing plane times the resolution.
const Case kCases[] = {
    // Plane x = 5, normal along x: u = z·0.1, v = y·0.1 → (0,0), (0,1), (1,0).
    {"faces x", {{5, 0, 0}, {5, 10, 0}, {5, 0, 10}}, 0.1f, {{0, 0}, {0, 1}, {1, 0}}},
    // Horizontal, normal along y: u = x·0.05, v = z·0.05 → (0,0), (1,0), (0,1).
    {"faces y", {{0, 3, 0}, {20, 3, 0}, {0, 3, 20}}, 0.05f, {{0, 0}, {1, 0}, {0, 1}}},
    // Normal (1, 1, 0)/√2: ax = ay is no strict win, so the z case: u = x·0.5, v = y·0.5;
    // vertices (0,0,0), (1,-1,0), (0,0,1) → (0,0), (0.5,-0.5), (0,0).
    {"tie falls to z", {{0, 0, 0}, {1, -1, 0}, {0, 0, 1}}, 0.5f, {{0, 0}, {0.5f, -0.5f}, {0, 0}}},
    // Plane z = 2, normal along z: u = x·0.25, v = y·0.25 → (1,0), (0,1), (1,1).
    {"faces z", {{4, 0, 2}, {0, 4, 2}, {4, 4, 2}}, 0.25f, {{1, 0}, {0, 1}, {1, 1}}},
};

template <class Buffer>
void Fill(Buffer& buffer, const Case& c)
{
    for (const vector3df& p : c.p)
    {
        typename std::remove_reference_t<decltype(buffer.Vertices[0])> v;
        v.Pos = p;
        v.TCoords = vector2df(7, 7);
        buffer.Vertices.push_back(v);
    }
    for (irr::u16 i : {0, 1, 2})
        buffer.Indices.push_back(i);
}

template <class Buffer>
void CheckAllLayouts(const Case& c)
{
    Buffer buffer;
    Fill(buffer, c);
    MakePlanarMapping(&buffer, c.resolution);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(buffer.Vertices[k].TCoords.X, c.uv[k].X, 1e-5f) << c.name << " vertex " << k;
        EXPECT_NEAR(buffer.Vertices[k].TCoords.Y, c.uv[k].Y, 1e-5f) << c.name << " vertex " << k;
    }
}

TEST(PlanarMapping, EachTriangleTakesTheCoordinatesOfItsFacingPlane)
{
    for (const Case& c : kCases)
    {
        CheckAllLayouts<irr::scene::SMeshBuffer>(c);
        CheckAllLayouts<irr::scene::SMeshBufferLightMap>(c);
        CheckAllLayouts<irr::scene::SMeshBufferTangents>(c);
    }
}

TEST(PlanarMapping, OnlyTheFirstCoordinatePairIsWritten)
{
    irr::scene::SMeshBufferLightMap buffer;
    Fill(buffer, kCases[0]);
    for (irr::u32 i = 0; i < buffer.Vertices.size(); ++i)
        buffer.Vertices[i].TCoords2 = vector2df(3, 4);
    MakePlanarMapping(&buffer, 0.1f);
    EXPECT_EQ(buffer.Vertices[1].TCoords2, vector2df(3, 4));
}

TEST(PlanarMapping, DamagedIndexListsAreNeverReadPastTheirEnds)
{
    // No indices: unchanged.
    irr::scene::SMeshBuffer empty;
    Fill(empty, kCases[0]);
    empty.Indices.clear();
    MakePlanarMapping(&empty, 0.1f);
    EXPECT_EQ(empty.Vertices[1].TCoords, vector2df(7, 7));

    // Four indices: one triangle and a partial one that is skipped.
    irr::scene::SMeshBuffer partial;
    Fill(partial, kCases[0]);
    partial.Indices.push_back(1);
    MakePlanarMapping(&partial, 0.1f);
    EXPECT_NEAR(partial.Vertices[1].TCoords.Y, 1.0f, 1e-5f);

    // A triangle naming vertex 9 of 3: skipped, the vertices keep their coordinates.
    irr::scene::SMeshBuffer past;
    Fill(past, kCases[0]);
    past.Indices[2] = 9;
    MakePlanarMapping(&past, 0.1f);
    EXPECT_EQ(past.Vertices[1].TCoords, vector2df(7, 7));
}

TEST(PlanarMapping, ThirtyTwoBitIndicesAreReadAsSuch)
{
    irr::scene::CDynamicMeshBuffer buffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT);
    for (const vector3df& p : kCases[1].p)
        buffer.getVertexBuffer().push_back(irr::video::S3DVertex(p, {0, 1, 0}, 0, {7, 7}));
    for (irr::u32 i : {0u, 1u, 2u})
        buffer.getIndexBuffer().push_back(i);
    MakePlanarMapping(&buffer, kCases[1].resolution);
    auto* v = static_cast<irr::video::S3DVertex*>(buffer.getVertices());
    // Read as 16-bit, the indices would be 0, 0, 1, 0, 2, 0 and vertex 2 stay (7, 7).
    EXPECT_NEAR(v[1].TCoords.X, 1.0f, 1e-5f);
    EXPECT_NEAR(v[2].TCoords.Y, 1.0f, 1e-5f);
}

TEST(PlanarMapping, EveryBufferOfTheMeshIsMapped)
{
    irr::scene::SMesh mesh;
    auto* a = new irr::scene::SMeshBuffer;
    auto* b = new irr::scene::SMeshBufferTangents;
    Fill(*a, kCases[0]);
    Fill(*b, kCases[1]);
    mesh.addMeshBuffer(a);
    mesh.addMeshBuffer(b);
    a->drop();
    b->drop();
    MakePlanarMapping(&mesh, 0.1f);
    EXPECT_NEAR(a->Vertices[2].TCoords.X, 1.0f, 1e-5f);
    // (20, 3, 0) at 0.1: u = 2.
    EXPECT_NEAR(b->Vertices[1].TCoords.X, 2.0f, 1e-5f);
}
} // namespace
