/*
 * Writes first-layer texture coordinates straight into the vertices of a mesh. The mesh version
 * goes through the buffers, the buffer version picks the vertex layout, MapBuffer the index width,
 * and MapTriangles does the projection for every combination. The per-layout routines enter at
 * MapTriangles directly with bare 16-bit arrays.
 */
#include "model/PlanarMapping.h"

#include <cmath>
#include <initializer_list>

namespace
{
template <class Vertex, class Index>
void MapTriangles(irr::u32 indexCount, const Index* indices, Vertex* vertices,
                  irr::u32 vertexCount, float resolution)
{
    if (!indices || !vertices)
        return;
    // Seven indices give triangles at 0 and 3 and leave the last one out. The sum stands on the
    // left because indexCount - 2 would wrap around for a count of 0 or 1.
    for (irr::u32 i = 0; i + 2 < indexCount; i += 3)
    {
        const irr::u32 a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        const irr::core::vector3df& p0 = vertices[a].Pos;
        // Only the sizes of the components are compared, so neither length nor winding matters.
        // Corners (0,0,0), (0,100,0), (0,0,100) give (10000,0,0): X wins, and at resolution 0.01
        // the second corner gets (0, 1).
        const irr::core::vector3df n = (vertices[b].Pos - p0).crossProduct(vertices[c].Pos - p0);
        const float ax = std::fabs(n.X), ay = std::fabs(n.Y), az = std::fabs(n.Z);
        for (const irr::u32 k : {a, b, c})
        {
            const irr::core::vector3df& p = vertices[k].Pos;
            irr::core::vector2df& t = vertices[k].TCoords;
            // The comparisons are strict, so a tie for the largest component, or a triangle
            // without area, falls through to the X/Y projection.
            if (ax > ay && ax > az)
                t.set(p.Z * resolution, p.Y * resolution);
            else if (ay > ax && ay > az)
                t.set(p.X * resolution, p.Z * resolution);
            else
                t.set(p.X * resolution, p.Y * resolution);
        }
    }
}

// Vertex must match the buffer's vertex type: the cast is unchecked, and a wrong layout would step
// through the array at the wrong stride.
template <class Vertex>
void MapBuffer(irr::scene::IMeshBuffer* buffer, float resolution)
{
    auto* vertices = static_cast<Vertex*>(buffer->getVertices());
    const irr::u32 count = buffer->getVertexCount();
    // getIndices is typed as 16-bit whatever is stored, so 32-bit lists are cast back; otherwise
    // each index would be read as two halves.
    if (buffer->getIndexType() == irr::video::EIT_32BIT)
        MapTriangles(buffer->getIndexCount(),
                     reinterpret_cast<const irr::u32*>(buffer->getIndices()), vertices, count,
                     resolution);
    else
        MapTriangles(buffer->getIndexCount(), buffer->getIndices(), vertices, count, resolution);
}
} // namespace

// Like the two routines below, this marks nothing dirty: a caller working on a mesh buffer's
// arrays has to do so itself.
void MakePlanarMappingStandard(irr::u32 indexCount, const irr::u16* indices,
                               irr::video::S3DVertex* vertices, irr::u32 vertexCount,
                               float resolution)
{
    MapTriangles(indexCount, indices, vertices, vertexCount, resolution);
}

void MakePlanarMapping2TCoords(irr::u32 indexCount, const irr::u16* indices,
                               irr::video::S3DVertex2TCoords* vertices, irr::u32 vertexCount,
                               float resolution)
{
    MapTriangles(indexCount, indices, vertices, vertexCount, resolution);
}

void MakePlanarMappingTangents(irr::u32 indexCount, const irr::u16* indices,
                               irr::video::S3DVertexTangents* vertices, irr::u32 vertexCount,
                               float resolution)
{
    MapTriangles(indexCount, indices, vertices, vertexCount, resolution);
}

void MakePlanarMapping(irr::scene::IMeshBuffer* buffer, float resolution)
{
    if (!buffer)
        return;
    switch (buffer->getVertexType())
    {
    case irr::video::EVT_STANDARD:
        MapBuffer<irr::video::S3DVertex>(buffer, resolution);
        break;
    case irr::video::EVT_2TCOORDS:
        MapBuffer<irr::video::S3DVertex2TCoords>(buffer, resolution);
        break;
    case irr::video::EVT_TANGENTS:
        MapBuffer<irr::video::S3DVertexTangents>(buffer, resolution);
        break;
    default:
        break;
    }
    // Tells the driver to upload the vertices again if it keeps a hardware copy, which would
    // otherwise still show the old coordinates.
    buffer->setDirty(irr::scene::EBT_VERTEX);
}

void MakePlanarMapping(irr::scene::IMesh* mesh, float resolution)
{
    if (!mesh)
        return;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        MakePlanarMapping(mesh->getMeshBuffer(b), resolution);
}
