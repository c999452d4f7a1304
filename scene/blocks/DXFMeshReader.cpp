#include "blocks/DXFMeshReader.h"

#include <cstdlib>
#include <string>

using irr::u32;
using irr::core::vector3df;

CDXFMeshReader::CDXFMeshReader(irr::io::IReadFile* file, const vector3df& scale)
    : m_reader(file), m_vScale(scale)
{
}

vector3df CDXFMeshReader::ToEngineAxes(const double point[3]) const
{
    return vector3df(static_cast<float>(-point[1] * m_vScale.Y),
                     static_cast<float>(point[2] * m_vScale.Z),
                     static_cast<float>(point[0] * m_vScale.X));
}

void CDXFMeshReader::AddLayer(const CString& name)
{
    for (int k = 0; k < m_layerNames.GetSize(); ++k)
    {
        if (EqualNoCase(m_layerNames[k].Str(), name.Str()))
            return;
    }
    m_layerNames.Add(name);
}

irr::scene::IAnimatedMesh* CDXFMeshReader::Read()
{
    std::string line;
    m_reader.ReadDXFLine(line);
    while (m_reader.ReadDXFLine(line))
    {
        if (line == "EOF")
        {
            irr::scene::IAnimatedMesh* mesh = m_builder.Finish();
            if (!mesh)
                m_strFailure = L"The DXF file holds no face.";
            return mesh;
        }
        if (line == "POLYLINE")
            ReadPolyline();
        else if (line == "VERTEX")
        {
            if (!ReadVertex())
            {
                m_strFailure = L"A DXF polygon mesh holds more vertices than one buffer takes.";
                return nullptr;
            }
        }
        else if (line == "3DFACE")
        {
            std::string layer;
            if (m_reader.SkipToCode("8") && m_reader.ReadDXFLine(layer))
            {
                AddLayer(FromUtf8(layer));
                Read3DFace();
            }
        }
        else if (line == "SEQEND")
            EndSequence();
    }
    m_strFailure = L"The DXF file ends before its EOF line.";
    return nullptr;
}

void CDXFMeshReader::ReadPolyline()
{
    m_kind = PolylineKind::kNone;
    std::string code, value;
    std::int64_t flags = 0;
    if (!m_reader.SkipToCode("70") || !m_reader.ReadDXFLine(value) ||
        !ParseDXFInteger(value, flags) || flags < 16 || flags > 64)
        return;
    m_builder.NewBuffer();
    m_kind = flags < 64 ? PolylineKind::kPolygonMesh : PolylineKind::kPolyfaceMesh;
    m_bClosedRows = (flags & 1) != 0;
    m_bClosedColumns = flags > 32;
    m_nRows = m_nColumns = 0;
    // The sizes are read by their codes up to the first vertex.
    while (m_reader.ReadDXFLine(code) && code != "0" && m_reader.ReadDXFLine(value))
    {
        std::int64_t number = 0;
        if (!ParseDXFInteger(value, number) || number < 0)
            number = 0;
        if (code == "71")
            m_nRows = number;
        else if (code == "72")
            m_nColumns = number;
    }
}

bool CDXFMeshReader::ReadVertex()
{
    std::string code, value;
    double point[3] = {};
    if (!m_reader.SkipToCode("10") || !m_reader.ReadDXFLine(value) ||
        !ParseDXFNumber(value, point[0]))
        return true;
    const char* expected[3] = {"10", "20", "30"};
    for (int axis = 1; axis < 3; ++axis)
    {
        if (!m_reader.ReadPair(code, value) || code != expected[axis] ||
            !ParseDXFNumber(value, point[axis]))
            return true;
    }
    std::int64_t flags = -1;
    std::int64_t numbers[4] = {};
    while (m_reader.ReadDXFLine(code) && code != "0" && m_reader.ReadDXFLine(value))
    {
        std::int64_t number = 0;
        if (!ParseDXFInteger(value, number))
            continue;
        if (code == "70")
            flags = number;
        else if (code.size() == 2 && code[0] == '7' && code[1] >= '1' && code[1] <= '4')
            numbers[code[1] - '1'] = number;
    }
    if (flags == 64 || flags == 192)
        return m_builder.AddVertex(ToEngineAxes(point));
    if (flags == 128)
        AddPolyfaceFace(numbers);
    return true;
}

void CDXFMeshReader::AddPolyfaceFace(const std::int64_t numbers[4])
{
    // Vertex numbers count from 1; a negative number marks an invisible edge of that vertex,
    // and a fourth number of 0 makes the face a triangle.
    const std::int64_t count = m_builder.GetVertexCount();
    u32 index[4] = {};
    for (int k = 0; k < 4; ++k)
    {
        const std::int64_t number = std::llabs(numbers[k]);
        if (k == 3 && number == 0)
            break;
        if (number < 1 || number > count)
            return;
        index[k] = static_cast<u32>(number - 1);
    }
    m_builder.AddTriangle(index[0], index[2], index[1]);
    if (numbers[3] != 0)
        m_builder.AddTriangle(index[2], index[0], index[3]);
}

void CDXFMeshReader::Read3DFace()
{
    double corners[4][3] = {};
    if (!ReadDXFFaceCorners(m_reader, corners))
        return;
    vector3df points[4];
    for (int k = 0; k < 4; ++k)
        points[k] = ToEngineAxes(corners[k]);
    m_builder.AddFace(points, PointsDiffer(points[3], points[2]), false);
}

void CDXFMeshReader::EndSequence()
{
    if (m_kind == PolylineKind::kPolygonMesh && m_nRows > 0 && m_nColumns > 0)
        AddGridTriangles();
    m_kind = PolylineKind::kNone;
    m_nRows = m_nColumns = 0;
    std::string line;
    m_reader.ReadDXFLine(line);
}

void CDXFMeshReader::AddGridTriangles()
{
    // The grid is numbered row by row from the buffer's first vertex; a grid larger than the
    // vertices read is not built.
    const std::int64_t m = m_nRows, n = m_nColumns;
    if (m > kMaxBlockVertices || n > kMaxBlockVertices || m * n > m_builder.GetVertexCount())
        return;
    const u32 M = static_cast<u32>(m), N = static_cast<u32>(n);
    for (u32 i = 0; M > 1 && i + 1 < M; ++i)
    {
        for (u32 j = 0; N > 1 && j + 1 < N; ++j)
        {
            const u32 a = i * N + j, b = (i + 1) * N + j;
            m_builder.AddTriangle(a, b, a + 1);
            m_builder.AddTriangle(a + 1, b, b + 1);
        }
        if (m_bClosedColumns && N > 1)
        {
            const u32 l0 = (i + 1) * N - 1, l1 = (i + 2) * N - 1, f0 = i * N, f1 = (i + 1) * N;
            m_builder.AddTriangle(l0, l1, f0);
            m_builder.AddTriangle(f0, l1, f1);
        }
    }
    if (!m_bClosedRows || M < 2)
        return;
    const u32 L = (M - 1) * N;
    for (u32 j = 0; N > 1 && j + 1 < N; ++j)
    {
        m_builder.AddTriangle(L + j, j, L + j + 1);
        m_builder.AddTriangle(L + j + 1, j, j + 1);
    }
    if (m_bClosedColumns && N > 1)
    {
        m_builder.AddTriangle(M * N - 1, N - 1, L);
        m_builder.AddTriangle(N - 1, 0, L);
    }
}
