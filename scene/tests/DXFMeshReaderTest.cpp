// DXF files read straight into meshes through the engine's loader interface, and files from
// outside that are cut short, lie about their counts or are not DXF at all.
#include "blocks/DXFMeshReader.h"
#include "DXFTestSupport.h"

#include <gtest/gtest.h>

using namespace dxf_test;

namespace
{
class DXFMesh : public CDXFDeviceTest
{
protected:
    void SetUp() override
    {
        CDXFDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_loader.Reset(new CDXFMeshFileLoader(Files(), m_pScene, vector3df(1, 1, 1)));
    }
    void TearDown() override
    {
        m_loader.Reset(nullptr);
        CNullDeviceTest::TearDown();
    }

    // The loader's mesh of the text, as the engine asks for it.
    CEngineRef<irr::scene::IAnimatedMesh> Mesh(const std::string& text)
    {
        CEngineRef<irr::io::IReadFile> file(MemoryFile(Files(), text));
        return CEngineRef<irr::scene::IAnimatedMesh>(m_loader->createMesh(file.Get()));
    }

    CLoaderRef m_loader;
};

std::string Block(const std::string& entities)
{
    return CDXFText().Pair(0, "SECTION").Pair(2, "ENTITIES").Str() + entities +
           CDXFText().Pair(0, "ENDSEC").Eof().Str();
}

const std::vector<vector3df> kQuad = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
const std::vector<vector3df> kTriangle = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 5, 0}};
} // namespace

TEST_F(DXFMesh, LoadableNamesContainTheLowerCaseExtension)
{
    struct Case
    {
        const char* name;
        bool loadable;
    };
    const std::vector<Case> cases = {
        {"sink.dxf", true},   {"blocks/sink.dxf", true}, {"block.dxf.bak", true},
        {"block.DXF", false}, {"block.xvl", false},      {"dxf", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_loader->isALoadableFileExtension(c.name), c.loadable);
    }
}

TEST_F(DXFMesh, PolygonMeshesAndFacesGiveTheirTriangles)
{
    struct Case
    {
        const char* name;
        std::string entities;
        irr::u32 triangles;
        irr::u32 vertices;
    };
    const std::vector<Case> cases = {
        {"3x3 open grid", CDXFText().PolygonMesh(16, 3, 3).Str(), 8, 9},
        {"3x3 closed in M", CDXFText().PolygonMesh(17, 3, 3).Str(), 12, 9},
        {"3x3 closed in N", CDXFText().PolygonMesh(48, 3, 3).Str(), 12, 9},
        {"3x3 closed in M and N", CDXFText().PolygonMesh(49, 3, 3).Str(), 18, 9},
        // Vertices that no triangle uses are not kept.
        {"1 x 4 strip has no rows to join",
         CDXFText().PolygonMesh(17, 1, 4).Str() + CDXFText().Face("F", kTriangle).Str(), 1, 3},
        // Flags are bits: 16 a polygon mesh, 128 a continuous line type, 8 a 3D polyline.
        {"3x3 grid with other bits set", CDXFText().PolygonMesh(16 + 128, 3, 3, 64 + 32).Str(), 8,
         9},
        {"four distinct corners", CDXFText().Face("F", kQuad).Str(), 2, 4},
        {"fourth corner repeats the third", CDXFText().Face("F", kTriangle).Str(), 1, 3},
        {"grid and face", CDXFText().PolygonMesh(16, 3, 3).Face("F", kQuad).Str(), 10, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEngineRef<irr::scene::IAnimatedMesh> mesh = Mesh(Block(c.entities));
        ASSERT_TRUE(mesh);
        const CMeshCounts counts = Count(mesh.Get());
        EXPECT_EQ(counts.triangles, c.triangles);
        EXPECT_EQ(counts.vertices, c.vertices);
        EXPECT_TRUE(counts.indicesValid);
    }
}

// Polyface meshes: vertices (flags 192), then face records (flags 128) with 1-based numbers.
TEST_F(DXFMesh, PolyfaceRecordsAreCheckedAgainstTheVertices)
{
    struct Case
    {
        const char* name;
        std::vector<int> numbers; // codes 71 to 74; absent when shorter
        irr::u32 triangles;
    };
    const std::vector<Case> cases = {
        {"four corners", {1, 2, 3, 4}, 2},
        {"triangle: fourth number 0", {1, 2, 3, 0}, 1},
        {"triangle: fourth number absent", {1, 2, 3}, 1},
        {"invisible edges are negative numbers", {1, -2, 3, -4}, 2},
        {"a number past the vertices", {1, 2, 3, 9}, 0},
        {"a first number of 0", {0, 2, 3, 4}, 0},
        {"a huge number", {1, 2, 2147483647, 4}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDXFText text;
        text.Pair(0, "POLYLINE").Pair(8, "P").Pair(70, "64").Pair(71, "4").Pair(72, "1");
        for (const vector3df& p : kQuad)
            text.Pair(0, "VERTEX").Pair(8, "P").Point(10, p).Pair(70, "192");
        text.Pair(0, "VERTEX").Pair(8, "P").Point(10, vector3df(0, 0, 0)).Pair(70, "128");
        for (size_t k = 0; k < c.numbers.size(); ++k)
            text.Pair(71 + static_cast<int>(k), std::to_string(c.numbers[k]));
        text.Pair(0, "SEQEND");
        // One face more, so a refused record still leaves a mesh to count.
        text.Face("F", kTriangle);
        CEngineRef<irr::scene::IAnimatedMesh> mesh = Mesh(Block(text.Str()));
        ASSERT_TRUE(mesh);
        const CMeshCounts counts = Count(mesh.Get());
        EXPECT_EQ(counts.triangles, c.triangles + 1);
        EXPECT_TRUE(counts.indicesValid);
    }
}

TEST_F(DXFMesh, FaceLayersAreCollectedOnceWhateverTheirCase)
{
    const std::string text = Block(CDXFText()
                                       .Face("Steel", kQuad)
                                       .Face("STEEL", kQuad)
                                       .Face("Glass", kTriangle)
                                       .Face("steel", kTriangle)
                                       .Str());
    CEngineRef<irr::io::IReadFile> file(MemoryFile(Files(), text));
    CDXFMeshReader reader(file.Get(), vector3df(1, 1, 1));
    CEngineRef<irr::scene::IAnimatedMesh> mesh(reader.Read());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(reader.GetLayerNames().GetSize(), 2);
    EXPECT_EQ(reader.GetLayerNames()[0], CString(L"Steel"));
    EXPECT_EQ(reader.GetLayerNames()[1], CString(L"Glass"));
    // The loader itself keeps nothing of the files it reads.
    CEngineRef<irr::scene::IAnimatedMesh> again = Mesh(text);
    EXPECT_EQ(m_loader->GetLayerNames().GetSize(), 0);
}

TEST_F(DXFMesh, EngineLoadsDXFFilesThroughTheLoader)
{
    // Made without the scene manager, which would otherwise hold the loader that holds it.
    CLoaderRef loader(new CDXFMeshFileLoader(Files(), nullptr, vector3df(1, 1, 1)));
    m_pScene->addExternalMeshLoader(loader.Get());
    const std::string text = Block(CDXFText().PolygonMesh(16, 3, 3).Str());
    for (const char* name : {"first.dxf", "second.dxf"})
    {
        SCOPED_TRACE(name);
        CEngineRef<irr::io::IReadFile> file(MemoryFile(Files(), text, name));
        irr::scene::IAnimatedMesh* mesh = m_pScene->getMesh(file.Get());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(Count(mesh).triangles, 8u);
    }
    CEngineRef<irr::io::IReadFile> broken(MemoryFile(Files(), "0\nSECTION\n", "broken.dxf"));
    EXPECT_EQ(m_pScene->getMesh(broken.Get()), nullptr);
}

// Outside input: every row ends quickly with a failure or a mesh of checked indices, and the
// converter and the direct reader agree on what is understood.
TEST_F(DXFMesh, MalformedFilesFailCleanly)
{
    const std::string good = Block(CDXFText().Face("F", kQuad).Str());
    struct Case
    {
        const char* name;
        std::string text;
        bool converts;
        bool gives_mesh;
    };
    const std::vector<Case> cases = {
        {"empty file", "", false, false},
        {"not a DXF", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false, false},
        {"cut in the middle of a face", good.substr(0, good.size() / 2), false, false},
        {"cut after the face's layer", CDXFText().Pair(0, "3DFACE").Pair(8, "F").Str(), false,
         false},
        {"no EOF line", good.substr(0, good.find("EOF")), false, false},
        {"a face with a corner missing",
         Block(CDXFText()
                   .Pair(0, "3DFACE")
                   .Pair(8, "F")
                   .Point(10, kQuad[0])
                   .Pair(11, 1.0)
                   .Pair(31, 0.0)
                   .Point(12, kQuad[2])
                   .Str()),
         true, false},
        {"a coordinate that is not a number",
         Block(CDXFText().Pair(0, "3DFACE").Pair(8, "F").Pair(10, "1e999").Str()), true, false},
        {"an outline that claims two billion points",
         Block(CDXFText()
                   .Pair(0, "LWPOLYLINE")
                   .Pair(8, "2D")
                   .Pair(90, "2000000000")
                   .Pair(10, 1.0)
                   .Pair(20, 1.0)
                   .Face("F", kQuad)
                   .Str()),
         true, true},
        {"a huge outline count, cut short",
         CDXFText().Pair(0, "LWPOLYLINE").Pair(8, "2D").Pair(90, "2000000000").Pair(10, 1.0).Str(),
         false, false},
        {"a grid that claims 100000 x 100000 vertices",
         Block(CDXFText()
                   .Pair(0, "POLYLINE")
                   .Pair(70, "16")
                   .Pair(71, "100000")
                   .Pair(72, "100000")
                   .Pair(0, "VERTEX")
                   .Point(10, kQuad[0])
                   .Pair(70, "64")
                   .Pair(0, "SEQEND")
                   .Str()),
         true, false},
        {"negative grid sizes",
         Block(CDXFText()
                   .Pair(0, "POLYLINE")
                   .Pair(70, "16")
                   .Pair(71, "-3")
                   .Pair(72, "-3")
                   .Pair(0, "SEQEND")
                   .Str()),
         true, false},
        {"a plain 2D polyline", Block(CDXFText().PolygonMesh(0, 3, 3, 0).Str()), true, false},
        {"a layer table without end", CDXFText().Pair(100, "AcDbLayerTableRecord").Str(), false,
         false},
        {"a size record cut short", CDXFText().Pair(1, "BwMeasures").Pair(70, "0").Str(), false,
         false},
        {"a line longer than any DXF line",
         CDXFText().Pair(999, std::string(100000, 'x')).Str() + good, true, true},
        // Pairs are never guessed again: one stray line shifts every pair after it.
        {"a stray line before the first pair", "stray\n" + good, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoaderRef converter(new CDXFMeshFileLoader(Files(), m_pScene, vector3df(1, 1, 1)));
        CEngineRef<irr::io::IReadFile> file(MemoryFile(Files(), c.text));
        const bool converted = converter->ConvertToXML(file.Get(), L"block.dxf");
        EXPECT_EQ(converted, c.converts);
        EXPECT_EQ(converter->GetFailure().IsEmpty(), c.converts);
        EXPECT_EQ(converter->GetXML(L"block.dxf") != nullptr, c.converts);

        CEngineRef<irr::io::IReadFile> direct(MemoryFile(Files(), c.text));
        CDXFMeshReader reader(direct.Get(), vector3df(1, 1, 1));
        CEngineRef<irr::scene::IAnimatedMesh> mesh(reader.Read());
        EXPECT_EQ(static_cast<bool>(mesh), c.gives_mesh);
        EXPECT_EQ(reader.GetFailure().IsEmpty(), c.gives_mesh);
        EXPECT_TRUE(Count(mesh.Get()).indicesValid);
    }
}

// Meshes larger than 16-bit indices reach are split between faces, and a single polygon or
// polyface mesh too large for one buffer between its triangles.
TEST_F(DXFMesh, LargeMeshesKeepTheirIndicesInReach)
{
    CDXFText faces;
    for (int k = 0; k < 17000; ++k)
        faces.Face("F", {{float(k), 0, 0}, {float(k), 1, 0}, {float(k), 1, 1}, {float(k), 0, 1}});
    const std::string text = Block(faces.Str());

    CEngineRef<irr::scene::IAnimatedMesh> direct = Mesh(text);
    ASSERT_TRUE(direct);
    CMeshCounts counts = Count(direct.Get());
    EXPECT_EQ(counts.triangles, 34000u);
    EXPECT_EQ(counts.buffers, 2u);
    EXPECT_TRUE(counts.indicesValid);
    EXPECT_TRUE(counts.buffersFit);

    CEngineRef<irr::io::IReadFile> file(MemoryFile(Files(), text));
    ASSERT_TRUE(m_loader->ConvertToXML(file.Get(), L"big.dxf"));
    CEngineRef<irr::scene::IAnimatedMesh> twoSided(
        m_loader->CreateMeshFromXML(&m_loader->GetDocument(), L"F"));
    ASSERT_TRUE(twoSided);
    counts = Count(twoSided.Get());
    EXPECT_EQ(counts.triangles, 68000u);
    EXPECT_EQ(counts.vertices, 136000u);
    EXPECT_EQ(counts.buffers, 3u);
    EXPECT_TRUE(counts.indicesValid);
    EXPECT_TRUE(counts.buffersFit);

    // A 300 x 300 grid: 90000 vertices, 2 x 299 x 299 = 178802 triangles, in bands of rows
    // that each fit a buffer; the rows where bands meet are held twice.
    CEngineRef<irr::scene::IAnimatedMesh> grid =
        Mesh(Block(CDXFText().PolygonMesh(16, 300, 300).Str()));
    ASSERT_TRUE(grid);
    counts = Count(grid.Get());
    EXPECT_EQ(counts.triangles, 178802u);
    EXPECT_GE(counts.buffers, 2u);
    EXPECT_GT(counts.vertices, 90000u);
    EXPECT_LT(counts.vertices, 90000u + 300u * counts.buffers);
    EXPECT_TRUE(counts.indicesValid);
    EXPECT_TRUE(counts.buffersFit);
    // DXF (i, j, 0) is (-j, 0, i) in the engine: the whole grid, no vertex lost or moved.
    EXPECT_TRUE(Near(grid->getBoundingBox().MinEdge, vector3df(-299, 0, 0)));
    EXPECT_TRUE(Near(grid->getBoundingBox().MaxEdge, vector3df(0, 0, 299)));

    // A polyface of 70000 vertices along a zigzag, faces (k, k+1, k+2) for k = 1 to 69998:
    // 69998 triangles whose numbers are remapped into each buffer.
    CDXFText polyface;
    polyface.Pair(0, "POLYLINE").Pair(8, "P").Pair(66, "1").Pair(70, "64");
    polyface.Pair(71, "70000").Pair(72, "69998");
    for (int k = 0; k < 70000; ++k)
        polyface.Pair(0, "VERTEX").Point(10, vector3df(float(k), float(k % 2), 0)).Pair(70, "192");
    for (int k = 1; k <= 69998; ++k)
    {
        polyface.Pair(0, "VERTEX").Point(10, vector3df(0, 0, 0)).Pair(70, "128");
        polyface.Pair(71, std::to_string(k)).Pair(72, std::to_string(k + 1));
        polyface.Pair(73, std::to_string(k + 2));
    }
    polyface.Pair(0, "SEQEND");
    CEngineRef<irr::scene::IAnimatedMesh> polyfaceMesh = Mesh(Block(polyface.Str()));
    ASSERT_TRUE(polyfaceMesh);
    counts = Count(polyfaceMesh.Get());
    EXPECT_EQ(counts.triangles, 69998u);
    EXPECT_GE(counts.buffers, 2u);
    EXPECT_TRUE(counts.indicesValid);
    EXPECT_TRUE(counts.buffersFit);
    EXPECT_TRUE(Near(polyfaceMesh->getBoundingBox().MinEdge, vector3df(-1, 0, 0)));
    EXPECT_TRUE(Near(polyfaceMesh->getBoundingBox().MaxEdge, vector3df(0, 0, 69999)));
}

// Files as CAD programs other than ours write them, one fixture each, read straight into
// meshes: what is built, and what is listed as left out.
TEST_F(DXFMesh, RecordsAreReadByTheirCodesAndFlagBits)
{
    struct Case
    {
        const char* name;
        const char* dxf;
        irr::u32 triangles, vertices;
        std::vector<std::wstring> dropped;
    };
    const std::vector<Case> cases = {
        // A quad (2 triangles, 4 vertices) and a triangle (1, 3).
        {"corner codes in reverse order", "faces-any-order.dxf", 3, 7, {}},
        // The 3 x 3 fitted vertices: 2 x 2 x 2 = 8 triangles; the frame stays out.
        {"smoothed polygon mesh", "smoothed-mesh.dxf", 8, 9, {}},
        // Densities 3 x 4 = 12 for 9 fitted vertices: no grid; the face alone is built.
        {"smoothed mesh whose densities do not match",
         "smoothed-mismatch.dxf",
         1,
         3,
         {L"polygon meshes left out (their rows times columns do not match the vertices read): "
          L"1"}},
        // Four faces: one quad and three triangles.
        {"R12 faces", "r12-layers.dxf", 5, 13, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEngineRef<irr::io::IReadFile> file(Files()->createAndOpenFile(
            SourcePath(std::string("scene/tests/fixtures/dxf/") + c.dxf).c_str()));
        ASSERT_TRUE(file);
        CDXFMeshReader reader(file.Get(), vector3df(1, 1, 1));
        CEngineRef<irr::scene::IAnimatedMesh> mesh(reader.Read());
        ASSERT_TRUE(mesh) << ToUtf8(reader.GetFailure().Str());
        const CMeshCounts counts = Count(mesh.Get());
        EXPECT_EQ(counts.triangles, c.triangles);
        EXPECT_EQ(counts.vertices, c.vertices);
        EXPECT_TRUE(counts.indicesValid);
        std::vector<std::wstring> dropped;
        for (int k = 0; k < reader.GetDropped().GetSize(); ++k)
            dropped.push_back(reader.GetDropped()[k].Str());
        EXPECT_EQ(dropped, c.dropped);
        if (std::string(c.dxf) == "smoothed-mesh.dxf")
        {
            // The frame lies at DXF z 7 (engine y 7) beyond the surface; none of it is drawn.
            EXPECT_TRUE(Near(mesh->getBoundingBox().MinEdge, vector3df(-20, 0, 0)));
            EXPECT_TRUE(Near(mesh->getBoundingBox().MaxEdge, vector3df(0, 0, 20)));
        }
    }

    CEngineRef<irr::io::IReadFile> binary(
        Files()->createAndOpenFile(SourcePath("scene/tests/fixtures/dxf/binary.dxf").c_str()));
    CDXFMeshReader reader(binary.Get(), vector3df(1, 1, 1));
    EXPECT_EQ(reader.Read(), nullptr);
    EXPECT_NE(reader.GetFailure().Find(L"binary DXF"), -1);
}

// Lines are read strictly in pairs: an empty value is a value like any other, and a keyword is
// one only as the value of a code 0. Both readers take every face of each file, or list what
// they leave out.
TEST_F(DXFMesh, EmptyValuesAndKeywordTextsKeepThePairs)
{
    const auto layerTable = [](const std::vector<std::vector<std::pair<int, std::string>>>& records)
    {
        CDXFText table;
        table.Pair(0, "SECTION").Pair(2, "TABLES").Pair(0, "TABLE").Pair(2, "LAYER").Pair(70, "3");
        for (const auto& record : records)
        {
            table.Pair(0, "LAYER");
            for (const auto& [code, value] : record)
                table.Pair(code, value);
        }
        return table.Pair(0, "ENDTAB").Pair(0, "ENDSEC").Str();
    };
    // Every file holds these faces: a quad on "Body", then triangles on "Glass" and "Body".
    const std::string firstFace = CDXFText().Face("Body", kQuad).Str();
    const std::string laterFaces = CDXFText().Face("Glass", kTriangle).Face("Body", kTriangle).Str();
    const std::string faces = firstFace + laterFaces;
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::wstring> dropped; // by both readers
    };
    const std::vector<Case> cases = {
        {"an empty value ends a 3DFACE",
         Block(firstFace + CDXFText().Pair(1001, "ACAD").Pair(1000, "").Str() + laterFaces),
         {}},
        {"an empty corner value: that face alone is left out, and listed",
         Block(CDXFText()
                   .Pair(0, "3DFACE")
                   .Pair(8, "Body")
                   .Point(10, kQuad[0])
                   .Point(11, kQuad[1])
                   .Pair(12, "")
                   .Pair(22, 1.0)
                   .Pair(32, 0.0)
                   .Str() +
               faces),
         {L"3DFACE records left out (a corner code or the layer missing, or not a number): 1"}},
        {"empty values inside LAYER records, an empty layer name among them",
         layerTable({{{2, "Body"}, {70, "0"}, {1001, "ACAD"}, {1000, ""}, {62, "7"}},
                     {{2, ""}, {70, "0"}},
                     {{2, "Glass"}, {70, "0"}, {6, ""}}}) +
             Block(faces),
         {}},
        {"a TEXT reading EOF before the faces",
         Block(CDXFText()
                   .Pair(0, "TEXT")
                   .Pair(8, "Notes")
                   .Point(10, kQuad[0])
                   .Pair(40, 2.5)
                   .Pair(1, "EOF")
                   .Str() +
               faces),
         {}},
        // As the value of a code 2 "LAYER" follows, like a layer table's start.
        {"a TEXT reading TABLE before the faces",
         Block(CDXFText()
                   .Pair(0, "TEXT")
                   .Pair(8, "Notes")
                   .Point(10, kQuad[0])
                   .Pair(1, "TABLE")
                   .Pair(2, "LAYER")
                   .Pair(0, "TEXT")
                   .Pair(1, "3DFACE")
                   .Pair(8, "Notes")
                   .Str() +
               faces),
         {}},
        {"CR LF line ends with an empty value",
         [&]
         {
             std::string text =
                 Block(firstFace + CDXFText().Pair(1000, "").Str() + laterFaces);
             for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                 text.insert(at, "\r");
             return text;
         }(),
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoaderRef converter(new CDXFMeshFileLoader(Files(), m_pScene, vector3df(1, 1, 1)));
        CEngineRef<irr::io::IReadFile> file(MemoryFile(Files(), c.text));
        EXPECT_TRUE(converter->ConvertToXML(file.Get(), L"block.dxf"))
            << ToUtf8(converter->GetFailure().Str());
        CXMLItem* root = converter->GetDocument().FindRoot();
        const CXMLDataList* faceList = root ? root->FindChildList(L"Face") : nullptr;
        const CXMLDataList* layerList = root ? root->FindChildList(L"Layer") : nullptr;
        std::vector<std::wstring> faceLayers, layers, dropped;
        for (POSITION pos = faceList ? faceList->GetHeadPosition() : nullptr; pos;)
            faceLayers.push_back(faceList->GetNext(pos)->GetAttribute(L"L").Str());
        for (POSITION pos = layerList ? layerList->GetHeadPosition() : nullptr; pos;)
            layers.push_back(layerList->GetNext(pos)->GetAttribute(L"L").Str());
        for (int k = 0; k < converter->GetDropped().GetSize(); ++k)
            dropped.push_back(converter->GetDropped()[k].Str());
        EXPECT_EQ(faceLayers, (std::vector<std::wstring>{L"Body", L"Glass", L"Body"}));
        EXPECT_EQ(layers, (std::vector<std::wstring>{L"Body", L"Glass"}));
        EXPECT_EQ(dropped, c.dropped);

        CEngineRef<irr::io::IReadFile> direct(MemoryFile(Files(), c.text));
        CDXFMeshReader reader(direct.Get(), vector3df(1, 1, 1));
        CEngineRef<irr::scene::IAnimatedMesh> mesh(reader.Read());
        EXPECT_TRUE(mesh) << ToUtf8(reader.GetFailure().Str());
        EXPECT_EQ(Count(mesh.Get()).triangles, 4u); // 2 + 1 + 1
        dropped.clear();
        for (int k = 0; k < reader.GetDropped().GetSize(); ++k)
            dropped.push_back(reader.GetDropped()[k].Str());
        EXPECT_EQ(dropped, c.dropped);
    }
}
