// Builds the engine mesh of a block: buffers of plain vertices (normal 0, opaque white, texture
// coordinates 0) and triangles, with 16-bit indices. A buffer takes at most kMaxBlockVertices
// vertices; separate faces go on in a new buffer when one is full (MakeRoom), so no index is
// ever cut to 16 bits, and every triangle's indices are checked against the vertices of its
// buffer before it is added.
#pragma once

#include "archive/EngineHeaders.h"
#include "blocks/EngineRef.h"

#include <vector>

inline constexpr irr::u32 kMaxBlockVertices = 65536;

class CBlockMeshBuilder
{
public:
    // A mesh with one empty buffer.
    CBlockMeshBuilder();

    // Adds an empty buffer (solid material) and makes it the current one.
    void NewBuffer();
    // Makes sure the current buffer takes count more vertices, starting a new one if needed.
    void MakeRoom(irr::u32 count);
    irr::u32 GetVertexCount() const;
    // False, adding nothing, when the current buffer is full.
    bool AddVertex(const irr::core::vector3df& position);
    // False, adding nothing, when an index is not a vertex of the current buffer.
    bool AddTriangle(irr::u32 a, irr::u32 b, irr::u32 c);
    // One face of three or four corners: the triangle (p0, p1, p2) and, for four corners,
    // (p2, p3, p0). Two-sided faces add the reversed triangles over their own copies of the
    // corners, so each side keeps its own normals when they are computed.
    void AddFace(const irr::core::vector3df corners[4], bool fourCorners, bool twoSided);
    // A mesh given as vertices and triangles (three indices into vertices each; a triangle
    // naming no vertex is left out), in new buffers of whole triangles taken in order: each
    // buffer holds copies of the vertices its triangles use, so a mesh of any size keeps its
    // indices within 16 bits. A grid given row by row thus splits into bands of rows, the row
    // where two bands meet held by both.
    void AddIndexedTriangles(const std::vector<irr::core::vector3df>& vertices,
                             const std::vector<irr::u32>& triangles);
    irr::u32 GetTriangleCount() const;

    // The finished mesh in a new animated mesh: buffers without triangles are left out, the
    // bounding boxes are computed and the buffers marked static for the driver. Null when no
    // triangle was added. The returned pointer should be dropped. The builder is spent after.
    irr::scene::IAnimatedMesh* Finish();

private:
    CEngineRef<irr::scene::SMesh> m_mesh;
    irr::scene::SMeshBuffer* m_pBuffer = nullptr; // the current buffer, held by the mesh
    irr::u32 m_nTriangles = 0;
};

// True when the two points differ by more than 0.000001 in some coordinate.
bool PointsDiffer(const irr::core::vector3df& a, const irr::core::vector3df& b);
