/*
 * Builds a mesh in one pass over the group-code pairs of a DXF file. Read dispatches on code-0
 * pairs, and the record readers stop at the next one, which stays pending for Read's loop. A
 * POLYLINE resets the shared polyline state, its VERTEX records add vertices or polyface
 * triangles, and SEQEND triangulates a grid and passes the result to the builder, so the three
 * must come in that order. A 3DFACE needs none of that state and goes to the builder directly.
 */
#include "blocks/DXFMeshReader.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using irr::u32;
using irr::core::vector3df;

namespace
{
// Polyline flags (code 70).
constexpr std::int64_t kClosedInM = 1;
constexpr std::int64_t kSplineFit = 4;
constexpr std::int64_t kPolygonMesh = 16;
constexpr std::int64_t kClosedInN = 32;
constexpr std::int64_t kPolyfaceMesh = 64;
// Vertex flags (code 70).
constexpr std::int64_t kFittedVertex = 8;
constexpr std::int64_t kControlPoint = 16;
constexpr std::int64_t kMeshVertex = 64;
constexpr std::int64_t kPolyfaceRecord = 128;

// The drop list stores these pointers, not copies of the text, so the strings must outlive it, as
// literals do.
constexpr const wchar_t* kFaceDropped =
    L"3DFACE records left out (a corner code or the layer missing, or not a number)";
constexpr const wchar_t* kVertexDropped =
    L"mesh vertices left out (a coordinate missing or not a number)";
constexpr const wchar_t* kPolyfaceFaceDropped =
    L"polyface face records left out (a vertex number outside the vertices before it)";
constexpr const wchar_t* kGridDropped =
    L"polygon meshes left out (their rows times columns do not match the vertices read)";

// An integer group of a polyline or vertex: 70 into flags, 71 to 74 into numbers; others, and
// values that are not integers, are passed over.
void TakeFlagsOrCount(const std::string& code, const std::string& value, std::int64_t& flags,
                      std::int64_t (&numbers)[4])
{
    std::int64_t number = 0;
    if (!ParseDXFInteger(value, number))
        return;
    // Code "72" writes numbers[1]. The length test keeps longer codes that begin with the same
    // digits, such as "710", out of the array.
    if (code == "70")
        flags = number;
    else if (code.size() == 2 && code[0] == '7' && code[1] >= '1' && code[1] <= '4')
        numbers[code[1] - '1'] = number;
}
} // namespace

CDXFMeshReader::CDXFMeshReader(irr::io::IReadFile* file, const vector3df& scale)
    : m_reader(file), m_vScale(scale)
{
}

vector3df CDXFMeshReader::ToEngineAxes(const double point[3]) const
{
    // The products are taken in double and rounded to float once, at the end.
    return vector3df(static_cast<float>(-point[1] * m_vScale.Y),
                     static_cast<float>(point[2] * m_vScale.Z),
                     static_cast<float>(point[0] * m_vScale.X));
}

void CDXFMeshReader::AddLayer(const CString& name)
{
    // The first spelling stays: "Wall" followed by "WALL" leaves just "Wall".
    for (int k = 0; k < m_layerNames.GetSize(); ++k)
    {
        if (EqualNoCase(m_layerNames[k].Str(), name.Str()))
            return;
    }
    m_layerNames.Add(name);
}

irr::scene::IAnimatedMesh* CDXFMeshReader::Read()
{
    std::string code, value;
    for (bool first = true; m_reader.ReadPair(code, value); first = false)
    {
        // The code of the first pair is the first line read, which is where the binary format's
        // opening line would appear.
        if (first && IsBinaryDXFStart(code))
        {
            m_strFailure = kBinaryDXFFailure;
            return nullptr;
        }
        // Pairs of entities that have no reader below run past here until the next code-0 pair.
        if (code != "0")
            continue;
        if (value == "EOF")
        {
            // The drop lines are made only at EOF, before the mesh is known to exist, so they are
            // there even when no face was found but not when the file is cut short.
            m_drops.GetLines(m_dropped);
            irr::scene::IAnimatedMesh* mesh = m_builder.Finish();
            if (!mesh)
                m_strFailure = L"The DXF file holds no face.";
            return mesh;
        }
        if (value == "POLYLINE")
            ReadPolyline();
        else if (value == "VERTEX")
            ReadVertex();
        else if (value == "3DFACE")
            Read3DFace();
        else if (value == "SEQEND")
            EndSequence();
    }
    m_strFailure = L"The DXF file ends before its EOF line.";
    return nullptr;
}

void CDXFMeshReader::ReadPolyline()
{
    // Starting afresh discards whatever a polyline without its SEQEND left behind.
    m_kind = PolylineKind::kNone;
    m_vertices.clear();
    m_triangles.clear();
    std::int64_t flags = 0;
    std::int64_t sizes[4] = {}; // codes 71 to 74
    std::string code, value;
    while (m_reader.ReadEntityPair(code, value))
    {
        TakeFlagsOrCount(code, value, flags, sizes);
    }
    // The flags are judged after the whole record, since code 70 may come anywhere in it. For
    // example, 17 (16 + 1) is a polygon mesh closed in M. With neither mesh bit the kind stays
    // kNone, and the vertices that follow are ignored.
    if (flags & kPolyfaceMesh)
        m_kind = PolylineKind::kPolyfaceMesh;
    else if (flags & kPolygonMesh)
        m_kind = PolylineKind::kPolygonMesh;
    // A negative count is none.
    m_nRows = std::max<std::int64_t>(sizes[0], 0);
    m_nColumns = std::max<std::int64_t>(sizes[1], 0);
    m_nRowDensity = std::max<std::int64_t>(sizes[2], 0);
    m_nColumnDensity = std::max<std::int64_t>(sizes[3], 0);
    m_bSmoothed = (flags & kSplineFit) != 0;
    m_bClosedRows = (flags & kClosedInM) != 0;
    m_bClosedColumns = (flags & kClosedInN) != 0;
}

void CDXFMeshReader::ReadVertex()
{
    double point[3] = {};
    bool have[3] = {}, numbers = true;
    std::int64_t flags = 0;
    std::int64_t numbersOfFace[4] = {};
    std::string code, value;
    while (m_reader.ReadEntityPair(code, value))
    {
        if (code == "10" || code == "20" || code == "30")
        {
            // "10", "20" and "30" give axes 0, 1 and 2. Once one coordinate fails to parse,
            // numbers stays false even if the code is repeated with a good value.
            const int axis = code[0] - '1';
            have[axis] = ParseDXFNumber(value, point[axis]);
            numbers = numbers && have[axis];
            continue;
        }
        TakeFlagsOrCount(code, value, flags, numbersOfFace);
    }
    if (m_kind == PolylineKind::kNone)
        return;
    // A polyface face record has bit 128 without 64; its point is not used.
    if ((flags & kPolyfaceRecord) && !(flags & kMeshVertex))
    {
        if (m_kind == PolylineKind::kPolyfaceMesh)
            AddPolyfaceFace(numbersOfFace);
        return;
    }
    // In a smoothed polygon mesh, flags 72 (64 + 8) pass this test and the next, while 80 (64 +
    // 16) is a control point and is left out.
    if (!(flags & kMeshVertex))
        return;
    // A smoothed polygon mesh lists its frame first (bit 16), then the fitted surface (bit 8).
    if (m_kind == PolylineKind::kPolygonMesh &&
        ((flags & kControlPoint) || (m_bSmoothed && !(flags & kFittedVertex))))
        return;
    if (!numbers || !have[0] || !have[1] || !have[2])
    {
        m_drops.Add(kVertexDropped);
        return;
    }
    m_vertices.push_back(ToEngineAxes(point));
}

void CDXFMeshReader::AddPolyfaceFace(const std::int64_t numbers[4])
{
    // Vertex numbers count from 1; a negative number marks an invisible edge of that vertex,
    // and a fourth number of 0 makes the face a triangle.
    const std::int64_t count = static_cast<std::int64_t>(m_vertices.size());
    u32 index[4] = {};
    for (int k = 0; k < 4; ++k)
    {
        const std::int64_t number = std::llabs(numbers[k]);
        if (k == 3 && number == 0)
            break;
        // The first three numbers may not be 0, and a vertex must already have been read when a
        // face names it. The record is rejected before anything is added, so no half face reaches
        // m_triangles.
        if (number < 1 || number > count)
        {
            m_drops.Add(kPolyfaceFaceDropped);
            return;
        }
        index[k] = static_cast<u32>(number - 1);
    }
    // With four vertices read, the numbers 1, -2, 3, 4 give the triangles (0, 2, 1) and (2, 0, 3).
    // They share the edge between corners 1 and 3, and both run against the record's order, so
    // they face the same way.
    m_triangles.insert(m_triangles.end(), {index[0], index[2], index[1]});
    if (numbers[3] != 0)
        m_triangles.insert(m_triangles.end(), {index[2], index[0], index[3]});
}

void CDXFMeshReader::Read3DFace()
{
    std::string layer;
    double corners[4][3] = {};
    const bool complete = ReadDXFFace(m_reader, layer, corners);
    // The layer is noted before the completeness test, so a face that is left out still
    // contributes its layer.
    if (!layer.empty())
        AddLayer(FromUtf8(layer));
    if (!complete)
    {
        m_drops.Add(kFaceDropped);
        return;
    }
    vector3df points[4];
    for (int k = 0; k < 4; ++k)
        points[k] = ToEngineAxes(corners[k]);
    // ReadDXFFace repeats the third corner when the fourth is absent, so equal points mean a
    // triangle.
    m_builder.AddFace(points, PointsDiffer(points[3], points[2]), false);
}

void CDXFMeshReader::EndSequence()
{
    if (m_kind == PolylineKind::kPolygonMesh)
    {
        // A smoothed mesh's surface has the densities' rows and columns; a plain mesh uses
        // the first M x N vertices.
        const std::int64_t rows = m_bSmoothed ? m_nRowDensity : m_nRows;
        const std::int64_t columns = m_bSmoothed ? m_nColumnDensity : m_nColumns;
        const std::int64_t count = static_cast<std::int64_t>(m_vertices.size());
        // Rows and columns are each compared with count before they are multiplied, so a huge
        // value from the file never enters the product. With 14 vertices a plain 3 x 4 mesh fits
        // and ignores the last two; a smoothed one needs exactly 12.
        const bool fits = rows > 0 && columns > 0 && rows <= count && columns <= count &&
                          (m_bSmoothed ? rows * columns == count : rows * columns <= count);
        if (fits)
            AddGridTriangles(rows, columns);
        else
            m_drops.Add(kGridDropped);
    }
    // A grid of one row or one column passes the test above but yields no triangle, so it adds
    // nothing here and is not counted as dropped.
    if (!m_triangles.empty())
        m_builder.AddIndexedTriangles(m_vertices, m_triangles);
    // Back to kNone, so stray vertices after SEQEND are ignored and a second SEQEND adds nothing.
    m_kind = PolylineKind::kNone;
    m_vertices.clear();
    m_triangles.clear();
}

void CDXFMeshReader::AddGridTriangles(std::int64_t rows, std::int64_t columns)
{
    const u32 M = static_cast<u32>(rows), N = static_cast<u32>(columns);
    auto triangle = [this](u32 a, u32 b, u32 c) {
        m_triangles.insert(m_triangles.end(), {a, b, c});
    };
    for (u32 i = 0; M > 1 && i + 1 < M; ++i)
    {
        for (u32 j = 0; N > 1 && j + 1 < N; ++j)
        {
            // Vertex (i, j) sits at i * N + j. With N = 4, the cell at i = 0, j = 1 has a = 1 and
            // b = 5 and gives (1, 5, 2) and (2, 5, 6).
            const u32 a = i * N + j, b = (i + 1) * N + j;
            triangle(a, b, a + 1);
            triangle(a + 1, b, b + 1);
        }
        if (m_bClosedColumns && N > 1)
        {
            // Joins the last column to the first between rows i and i + 1. With N = 4 and i = 0,
            // the triangles are (3, 7, 0) and (0, 7, 4), wound like the inner cells.
            const u32 l0 = (i + 1) * N - 1, l1 = (i + 2) * N - 1, f0 = i * N, f1 = (i + 1) * N;
            triangle(l0, l1, f0);
            triangle(f0, l1, f1);
        }
    }
    if (!m_bClosedRows || M < 2)
        return;
    // L is the first vertex of the last row, which is joined to row 0. For 3 x 4, L is 8 and the
    // first cell gives (8, 0, 9) and (9, 0, 1).
    const u32 L = (M - 1) * N;
    for (u32 j = 0; N > 1 && j + 1 < N; ++j)
    {
        triangle(L + j, j, L + j + 1);
        triangle(L + j + 1, j, j + 1);
    }
    // A mesh closed both ways still lacks the cell between its four outer corners; for 3 x 4 that
    // is (11, 3, 8) and (3, 0, 8).
    if (m_bClosedColumns && N > 1)
    {
        triangle(M * N - 1, N - 1, L);
        triangle(N - 1, 0, L);
    }
}
