// DXF texts written by the tests, files in memory, and checks of the meshes read from them.
#pragma once

#include "SceneTestSupport.h"
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/EngineRef.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dxf_test
{
using irr::core::vector3df;

// Group-code and value lines, codes right-aligned as CAD programs write them.
class CDXFText
{
public:
    CDXFText& Pair(int code, const std::string& value)
    {
        std::string codeText = std::to_string(code);
        m_text += std::string(codeText.size() < 3 ? 3 - codeText.size() : 0, ' ') + codeText +
                  "\n" + value + "\n";
        return *this;
    }
    CDXFText& Pair(int code, double value)
    {
        std::string text = std::to_string(value);
        return Pair(code, text);
    }
    CDXFText& Point(int firstCode, const vector3df& p)
    {
        return Pair(firstCode, p.X).Pair(firstCode + 10, p.Y).Pair(firstCode + 20, p.Z);
    }
    CDXFText& Face(const std::string& layer, const std::vector<vector3df>& corners)
    {
        Pair(0, "3DFACE").Pair(8, layer);
        for (size_t k = 0; k < corners.size(); ++k)
            Point(10 + static_cast<int>(k), corners[k]);
        return *this;
    }
    // A polygon mesh of m x n vertices on the unit grid (flags 16 and up), or a polyline of
    // other flags whose vertices carry the flags given.
    CDXFText& PolygonMesh(int flags, int m, int n, int vertexFlags = 64)
    {
        Pair(0, "POLYLINE").Pair(8, "Mesh").Pair(66, "1").Pair(70, std::to_string(flags));
        Pair(71, std::to_string(m)).Pair(72, std::to_string(n));
        for (int i = 0; i < m; ++i)
        {
            for (int j = 0; j < n; ++j)
            {
                Pair(0, "VERTEX").Pair(8, "Mesh").Point(10, vector3df(float(i), float(j), 0));
                Pair(70, std::to_string(vertexFlags));
            }
        }
        return Pair(0, "SEQEND");
    }
    CDXFText& Eof() { return Pair(0, "EOF"); }
    const std::string& Str() const { return m_text; }

private:
    std::string m_text;
};

inline std::string SourcePath(const std::string& relative)
{
    const char* source = std::getenv("VLCR_SOURCE_DIR");
    return (std::filesystem::path(source ? source : ".") / relative).string();
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A read file over a copy of the text, named name; the returned pointer should be dropped.
inline irr::io::IReadFile* MemoryFile(irr::io::IFileSystem* fileSystem, const std::string& text,
                                      const char* name = "block.dxf")
{
    char* copy = new char[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    return fileSystem->createMemoryReadFile(copy, static_cast<irr::s32>(text.size()), name, true);
}

struct CMeshCounts
{
    irr::u32 buffers = 0;
    irr::u32 vertices = 0;
    irr::u32 triangles = 0;
    bool indicesValid = true; // every index names a vertex of its buffer
    bool buffersFit = true;   // no buffer holds more vertices than 16-bit indices reach
};

inline CMeshCounts Count(irr::scene::IAnimatedMesh* animated)
{
    CMeshCounts counts;
    irr::scene::IMesh* mesh = animated ? animated->getMesh(0) : nullptr;
    if (!mesh)
        return counts;
    counts.buffers = mesh->getMeshBufferCount();
    for (irr::u32 b = 0; b < counts.buffers; ++b)
    {
        irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        counts.vertices += buffer->getVertexCount();
        counts.triangles += buffer->getIndexCount() / 3;
        counts.buffersFit = counts.buffersFit && buffer->getVertexCount() <= 65536;
        for (irr::u32 i = 0; i < buffer->getIndexCount(); ++i)
            counts.indicesValid =
                counts.indicesValid && buffer->getIndices()[i] < buffer->getVertexCount();
    }
    return counts;
}

// The normal of triangle t of the first buffer (cross product of its first two edges).
inline vector3df TriangleNormal(irr::scene::IAnimatedMesh* animated, irr::u32 t)
{
    irr::scene::IMeshBuffer* buffer = animated->getMesh(0)->getMeshBuffer(0);
    const irr::u16* i = buffer->getIndices();
    const vector3df a = buffer->getPosition(i[3 * t]), b = buffer->getPosition(i[3 * t + 1]),
                    c = buffer->getPosition(i[3 * t + 2]);
    return (b - a).crossProduct(c - a);
}

// A null device whose file system the loaders read through.
class CDXFDeviceTest : public CNullDeviceTest
{
protected:
    irr::io::IFileSystem* Files() const { return m_pDevice->getFileSystem(); }
};

// A loader held by the test; the engine's reference count owns it.
using CLoaderRef = CEngineRef<CDXFMeshFileLoader>;
} // namespace dxf_test
