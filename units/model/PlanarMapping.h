// Planar texture coordinates for block meshes, which come without usable ones: each triangle
// is projected onto the coordinate plane that faces it most squarely, and its vertex
// positions, scaled by the resolution, become its first texture coordinates.
//
// A vertex shared by several triangles keeps what the last of them wrote. Index lists are read
// as they are stored (16- or 32-bit); a trailing partial triangle and a triangle naming a
// vertex past the vertex array are skipped, so a damaged block never reads out of bounds.
#pragma once

#include "archive/EngineHeaders.h"

// Every buffer of the mesh; buffers of an unknown vertex type are left alone.
void MakePlanarMapping(irr::scene::IMesh* mesh, float resolution);
// One buffer of any of the three vertex layouts.
void MakePlanarMapping(irr::scene::IMeshBuffer* buffer, float resolution);

// The per-layout routines: indexCount indices (16-bit) over vertexCount vertices.
void MakePlanarMappingStandard(irr::u32 indexCount, const irr::u16* indices,
                               irr::video::S3DVertex* vertices, irr::u32 vertexCount,
                               float resolution);
void MakePlanarMapping2TCoords(irr::u32 indexCount, const irr::u16* indices,
                               irr::video::S3DVertex2TCoords* vertices, irr::u32 vertexCount,
                               float resolution);
void MakePlanarMappingTangents(irr::u32 indexCount, const irr::u16* indices,
                               irr::video::S3DVertexTangents* vertices, irr::u32 vertexCount,
                               float resolution);
