// Reads an ASCII DXF file straight into an engine mesh: polygon meshes (POLYLINE with the mesh
// flags, one buffer each, triangulated as a grid of M rows by N columns at SEQEND), polyface
// meshes (their face records) and 3D faces. The mesh loader's createMesh uses it; tests and
// tools use it for the layer names and the reason of a failure.
//
// Outside input: every count and index is checked against the vertices read (M x N against
// the polyline's vertices, face records against the buffer), malformed records are passed
// over, and a file that ends before its "EOF" line, holds no triangle, or holds a polygon mesh
// larger than one 16-bit buffer gives no mesh.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "archive/EngineHeaders.h"
#include "blocks/BlockMeshBuilder.h"
#include "blocks/DXFLineReader.h"

#include <cstdint>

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

private:
    enum class PolylineKind
    {
        kNone,
        kPolygonMesh,
        kPolyfaceMesh,
    };

    void AddLayer(const CString& name);
    void ReadPolyline();
    // A VERTEX record: a mesh vertex or a polyface face record. False when the polyline's
    // buffer cannot take another vertex (the file is refused).
    bool ReadVertex();
    void AddPolyfaceFace(const std::int64_t numbers[4]);
    void Read3DFace();
    void EndSequence();
    void AddGridTriangles();
    irr::core::vector3df ToEngineAxes(const double point[3]) const;

    CDXFLineReader m_reader;
    irr::core::vector3df m_vScale;
    CBlockMeshBuilder m_builder;
    CStringArray m_layerNames;
    CString m_strFailure;
    PolylineKind m_kind = PolylineKind::kNone;
    std::int64_t m_nRows = 0;      // M
    std::int64_t m_nColumns = 0;   // N
    bool m_bClosedRows = false;    // closed in M
    bool m_bClosedColumns = false; // closed in N
};
