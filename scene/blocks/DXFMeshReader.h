// Reads an ASCII DXF file straight into an engine mesh: polygon meshes (POLYLINE with bit 16 of
// its flags, triangulated as a grid of M rows by N columns at SEQEND), polyface meshes (bit 64,
// their face records) and 3D faces. The mesh loader's createMesh uses it; tests and tools use it
// for the layer names, the reason of a failure and what was left out.
//
// Records are read by their group codes, in whatever order the codes come. A smoothed polygon
// mesh (bit 4) is built from its fitted vertices (vertex bit 8) with the densities of the codes
// 73 and 74; its frame control points (vertex bit 16) stay out of the grid.
//
// Outside input: every count and index is checked against the vertices read (the grid's size
// against the polyline's vertices, face records against the vertices before them), malformed
// records are passed over and listed in GetDropped, and a file that ends before its "EOF"
// line, holds no triangle or is a binary DXF gives no mesh. A mesh larger than one 16-bit
// buffer is split into buffers of whole triangles, each holding copies of the vertices its
// triangles use.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "archive/EngineHeaders.h"
#include "blocks/BlockMeshBuilder.h"
#include "blocks/DXFLineReader.h"

#include <cstdint>
#include <vector>

class CDXFMeshReader
{
public:
    // Reads from the file's current position, DXF points multiplied by scale and turned into
    // the engine's axes. The caller keeps the file alive while Read runs.
    CDXFMeshReader(irr::io::IReadFile* file, const irr::core::vector3df& scale);

    // The mesh (an animated mesh of the 3DS type with its boxes computed), or null with
    // GetFailure saying why. Call once. The returned pointer should be dropped.
    irr::scene::IAnimatedMesh* Read();

    // The layers of the 3D faces read, each once whatever its case.
    const CStringArray& GetLayerNames() const { return m_layerNames; }
    const CString& GetFailure() const { return m_strFailure; }
    // What the reading left out, one line per kind with its count ("<what>: <count>").
    const CStringArray& GetDropped() const { return m_dropped; }

private:
    enum class PolylineKind
    {
        kNone,
        kPolygonMesh,
        kPolyfaceMesh,
    };

    void AddLayer(const CString& name);
    void ReadPolyline();
    // A VERTEX record: a mesh vertex, a frame control point or a polyface face record.
    void ReadVertex();
    void AddPolyfaceFace(const std::int64_t numbers[4]);
    void Read3DFace();
    void EndSequence();
    // The grid's triangles over the mesh's vertices, numbered row by row.
    void AddGridTriangles(std::int64_t rows, std::int64_t columns);
    irr::core::vector3df ToEngineAxes(const double point[3]) const;

    CDXFLineReader m_reader;
    irr::core::vector3df m_vScale;
    CBlockMeshBuilder m_builder;
    CStringArray m_layerNames;
    CString m_strFailure;
    CDXFDropList m_drops;
    CStringArray m_dropped;

    // The polyline being read, up to its SEQEND.
    PolylineKind m_kind = PolylineKind::kNone;
    std::int64_t m_nRows = 0;          // M (code 71)
    std::int64_t m_nColumns = 0;       // N (code 72)
    std::int64_t m_nRowDensity = 0;    // code 73, the rows of a smoothed mesh
    std::int64_t m_nColumnDensity = 0; // code 74
    bool m_bSmoothed = false;          // flag 4: the grid is the fitted vertices
    bool m_bClosedRows = false;        // closed in M
    bool m_bClosedColumns = false;     // closed in N
    std::vector<irr::core::vector3df> m_vertices;
    std::vector<irr::u32> m_triangles; // three indices into m_vertices each
};
