/*
 * Turns separate faces and indexed triangles into an engine mesh whose buffers each stay within
 * 16-bit indices. Vertices and triangles both go into the current buffer, m_pBuffer, and a
 * triangle's indices count from that buffer's first vertex, so room must be made before a face's
 * first corner is added, not between its corners. AddFace does this through MakeRoom, while
 * AddIndexedTriangles works out how many vertices each triangle still lacks. Finish hands the mesh
 * over and clears both pointers, so nothing can be added after a mesh was returned.
 */
#include "blocks/BlockMeshBuilder.h"

#include <cmath>

using irr::u32;
using irr::core::vector3df;

namespace
{
bool IsFinite(const vector3df& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}
} // namespace

bool PointsDiffer(const vector3df& a, const vector3df& b)
{
    // From 16 upwards neighbouring floats lie farther apart than this, so there two unequal
    // coordinates count as different.
    constexpr float kSame = 0.000001f;
    return std::fabs(a.X - b.X) > kSame || std::fabs(a.Y - b.Y) > kSame ||
           std::fabs(a.Z - b.Z) > kSame;
}

CBlockMeshBuilder::CBlockMeshBuilder() : m_mesh(new irr::scene::SMesh)
{
    NewBuffer();
}

void CBlockMeshBuilder::NewBuffer()
{
    CEngineRef<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer);
    buffer->Material.MaterialType = irr::video::EMT_SOLID;
    // The mesh grabs the buffer here, so it outlives the local reference and m_pBuffer stays valid
    // while the mesh holds it.
    m_mesh->addMeshBuffer(buffer.Get());
    m_pBuffer = buffer.Get();
}

void CBlockMeshBuilder::MakeRoom(u32 count)
{
    // At 65534 vertices a count of 2 still fits, its last index being 65535; a count of 4 starts a
    // new buffer.
    if (GetVertexCount() + count > kMaxBlockVertices)
        NewBuffer();
}

u32 CBlockMeshBuilder::GetVertexCount() const
{
    return m_pBuffer->Vertices.size();
}

bool CBlockMeshBuilder::AddVertex(const vector3df& position)
{
    if (GetVertexCount() >= kMaxBlockVertices)
        return false;
    m_pBuffer->Vertices.push_back(irr::video::S3DVertex(position, vector3df(0, 0, 0),
                                                        irr::video::SColor(255, 255, 255, 255),
                                                        irr::core::vector2df(0, 0)));
    return true;
}

bool CBlockMeshBuilder::AddTriangle(u32 a, u32 b, u32 c)
{
    const u32 count = GetVertexCount();
    if (a >= count || b >= count || c >= count)
        return false;
    m_pBuffer->Indices.push_back(static_cast<irr::u16>(a));
    m_pBuffer->Indices.push_back(static_cast<irr::u16>(b));
    m_pBuffer->Indices.push_back(static_cast<irr::u16>(c));
    ++m_nTriangles;
    return true;
}

void CBlockMeshBuilder::AddFace(const vector3df corners[4], bool fourCorners, bool twoSided)
{
    const u32 cornerCount = fourCorners ? 4 : 3;
    for (u32 k = 0; k < cornerCount; ++k)
    {
        // Corners are checked before anything is added, so a bad one leaves no stray vertices and
        // no infinite value reaches the bounding boxes.
        if (!IsFinite(corners[k]))
            return;
    }
    MakeRoom(twoSided ? 2 * cornerCount : cornerCount);
    const u32 front = GetVertexCount();
    for (u32 k = 0; k < cornerCount; ++k)
        AddVertex(corners[k]);
    AddTriangle(front, front + 1, front + 2);
    if (fourCorners)
        AddTriangle(front + 2, front + 3, front);
    if (!twoSided)
        return;
    const u32 back = GetVertexCount();
    for (u32 k = 0; k < cornerCount; ++k)
        AddVertex(corners[k]);
    // For a two-sided quad in an empty buffer, front is 0 and back is 4: the front gives (0, 1, 2)
    // and (2, 3, 0), the back (6, 5, 4) and (4, 7, 6).
    AddTriangle(back + 2, back + 1, back);
    if (fourCorners)
        AddTriangle(back, back + 3, back + 2);
}

void CBlockMeshBuilder::AddIndexedTriangles(const std::vector<vector3df>& vertices,
                                            const std::vector<u32>& triangles)
{
    // The copy of each vertex in the current buffer, valid where its stamp is the buffer's.
    std::vector<u32> copy(vertices.size(), 0);
    // Buffers are numbered from 1, so 0 means not copied yet. Raising the number makes all older
    // copies stale without clearing the vector.
    std::vector<u32> stamp(vertices.size(), 0);
    u32 buffer = 0;
    auto startBuffer = [&]
    {
        NewBuffer();
        ++buffer;
    };
    startBuffer();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const u32* corners = &triangles[t];
        u32 fresh = 0;
        bool valid = true;
        for (int k = 0; k < 3; ++k)
        {
            // Once valid is false, the next line no longer uses the index, which may lie outside
            // stamp. A vertex named twice in a triangle counts twice in fresh, which at worst
            // starts a buffer early.
            valid = valid && corners[k] < vertices.size() && IsFinite(vertices[corners[k]]);
            fresh += valid && stamp[corners[k]] != buffer ? 1 : 0;
        }
        if (!valid)
            continue;
        // At 65535 vertices a triangle with one fresh corner fits; with two it moves to a new
        // buffer, where all its corners are copied anew.
        if (GetVertexCount() + fresh > kMaxBlockVertices)
            startBuffer();
        u32 local[3];
        for (int k = 0; k < 3; ++k)
        {
            const u32 v = corners[k];
            if (stamp[v] != buffer)
            {
                stamp[v] = buffer;
                copy[v] = GetVertexCount();
                AddVertex(vertices[v]);
            }
            local[k] = copy[v];
        }
        AddTriangle(local[0], local[1], local[2]);
    }
}

u32 CBlockMeshBuilder::GetTriangleCount() const
{
    return m_nTriangles;
}

irr::scene::IAnimatedMesh* CBlockMeshBuilder::Finish()
{
    if (m_nTriangles == 0)
        return nullptr;
    // An empty buffer's box is the origin, which would stretch the mesh's box to it.
    auto& buffers = m_mesh->MeshBuffers;
    // Going down from the end keeps the positions still to visit unchanged when erase closes the
    // gap.
    for (u32 k = buffers.size(); k-- > 0;)
    {
        if (buffers[k]->getIndexCount() == 0)
        {
            buffers[k]->drop();
            buffers.erase(k);
        }
    }
    for (u32 k = 0; k < buffers.size(); ++k)
        buffers[k]->recalculateBoundingBox();
    m_mesh->recalculateBoundingBox();
    // Blocks are built once and kept, so the driver may keep them on the card.
    m_mesh->setHardwareMappingHint(irr::scene::EHM_STATIC);
    irr::scene::SAnimatedMesh* animated =
        new irr::scene::SAnimatedMesh(m_mesh.Get(), irr::scene::EAMT_3DS);
    animated->recalculateBoundingBox();
    // The animated mesh has grabbed the mesh, so it lives on without the builder's reference.
    m_mesh.Reset(nullptr);
    m_pBuffer = nullptr;
    m_nTriangles = 0;
    return animated;
}
