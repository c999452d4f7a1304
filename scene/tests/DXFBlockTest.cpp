// Block documents: DXF files converted into documents (against reference documents kept beside
// the fixtures), meshes per layer, scale and axes, plan outlines and the layer list.
#include "DXFTestSupport.h"
#include "blocks/MeshLayer.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace dxf_test;

namespace
{
std::string Fixture(const std::string& name)
{
    return SourcePath("scene/tests/fixtures/dxf/" + name);
}

class DXFBlock : public CDXFDeviceTest
{
protected:
    CLoaderRef NewLoader(const vector3df& target = vector3df(80, 58, 85))
    {
        return CLoaderRef(new CDXFMeshFileLoader(Files(), m_pScene, target));
    }
    CString Path(const std::string& name) { return CString(Fixture(name)); }
};

std::vector<std::wstring> Names(const CStringArray& names)
{
    std::vector<std::wstring> out;
    for (int k = 0; k < names.GetSize(); ++k)
        out.push_back(names[k].Str());
    return out;
}
} // namespace

// Conversions are compared byte for byte with the documents beside the fixtures. With
// VLCR_UPDATE_GOLDEN set the documents are written instead (check them by eye before keeping).
TEST_F(DXFBlock, ConvertedFixturesMatchTheirDocuments)
{
    struct Case
    {
        const char* name;
        const char* dxf;
        const char* xvl;
        std::vector<std::wstring> dropped;
    };
    // block.dxf's last face lacks its code 21: it is left out and listed.
    const std::vector<Case> cases = {
        {"faces, layer table, outline, size record, a face cut short",
         "block.dxf",
         "block.xvl",
         {L"3DFACE records left out (a corner code or the layer missing, or not a number): 1"}},
        {"size record in inches", "inches.dxf", "inches.xvl", {}},
    };
    const fs::path out = fs::temp_directory_path() / ("vlcr-dxf-" + std::to_string(getpid()));
    fs::create_directories(out);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoaderRef loader = NewLoader();
        ASSERT_TRUE(loader->ConvertToXML(Path(c.dxf))) << ToUtf8(loader->GetFailure().Str());
        EXPECT_EQ(Names(loader->GetDropped()), c.dropped);
        const fs::path saved = out / c.xvl;
        ASSERT_TRUE(loader->GetDocument().SavePlain(CString(saved.string())));
        if (std::getenv("VLCR_UPDATE_GOLDEN"))
            fs::copy_file(saved, Fixture(c.xvl), fs::copy_options::overwrite_existing);
        EXPECT_EQ(ReadBytes(saved), ReadBytes(Fixture(c.xvl)));
    }
    fs::remove_all(out);
}

// Files as CAD programs other than ours write them: codes in another order, R12 tables without
// subclass markers, faces on layers without a record, outlines whose count is wrong, and binary
// files. Each fixture is one such file.
TEST_F(DXFBlock, ConversionReadsRecordsByTheirCodes)
{
    struct Case
    {
        const char* name;
        const char* dxf;
        std::vector<std::wstring> faces;  // "L: P1 P2 P3 P4"
        std::vector<std::wstring> layers; // the document's "Layer" elements
        int polylines;
        std::vector<std::wstring> dropped;
    };
    const std::vector<Case> cases = {
        {"corner codes from 13 down to 10, the layer last; a triangle's codes reversed",
         "faces-any-order.dxf",
         {L"Door: 0,0,0 10,0,0 10,5,0 0,5,0", L"Door: 0,0,0 10,0,3 0,0,3 0,0,3"},
         {L"Door"},
         0,
         {}},
        // "0" and "DEFPOINTS" are reserved; "Handle" has no record; "CARCASS" is "Carcass".
        {"R12 layer table, a face on a layer without record",
         "r12-layers.dxf",
         {L"Carcass: 0,0,0 600,0,0 600,0,850 0,0,850", L"Handle: 0,-2,0 10,-2,0 10,-2,1 10,-2,1",
          L"0: 0,0,0 1,0,0 1,1,0 1,1,0", L"CARCASS: 0,0,0 1,0,0 1,1,0 1,1,0"},
         {L"Carcass", L"Handle"},
         0,
         {}},
        {"outlines claiming 5 and 3 of 4 points are listed; a count after the points is fine",
         "outlines.dxf",
         {L"F: 0,0,0 1,0,0 1,1,0 1,1,0"},
         {L"F"},
         1,
         {L"LWPOLYLINE outlines on \"2D\" left out (the count does not match the points): 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoaderRef loader = NewLoader();
        ASSERT_TRUE(loader->ConvertToXML(Path(c.dxf))) << ToUtf8(loader->GetFailure().Str());
        CXMLItem* root = loader->GetDocument().FindRoot();
        std::vector<std::wstring> faces, layers;
        for (POSITION pos = root->FindChildList(L"Face")->GetHeadPosition(); pos;)
        {
            const CXMLItem* face = root->FindChildList(L"Face")->GetNext(pos);
            faces.push_back((face->GetAttribute(L"L") + L": " + face->GetAttribute(L"P1") + L" " +
                             face->GetAttribute(L"P2") + L" " + face->GetAttribute(L"P3") + L" " +
                             face->GetAttribute(L"P4"))
                                .Str());
        }
        for (POSITION pos = root->FindChildList(L"Layer")->GetHeadPosition(); pos;)
            layers.push_back(root->FindChildList(L"Layer")->GetNext(pos)->GetAttribute(L"L").Str());
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(layers, c.layers);
        EXPECT_EQ(Names(loader->GetLayerNames()), c.layers);
        EXPECT_EQ(root->FindChildList(L"Polyline")->GetCount(), c.polylines);
        EXPECT_EQ(Names(loader->GetDropped()), c.dropped);
    }

    // The R12 file's layer meshes: "Carcass" has its four-cornered face and the triangle of
    // "CARCASS": 2 + 1 triangles one side, 3 more reversed, over 4 + 3 corners twice.
    CLoaderRef loader = NewLoader();
    ASSERT_TRUE(loader->ConvertToXML(Path("r12-layers.dxf")));
    CEngineRef<irr::scene::IAnimatedMesh> carcass(
        loader->CreateMeshFromXML(&loader->GetDocument(), L"Carcass"));
    ASSERT_TRUE(carcass);
    EXPECT_EQ(Count(carcass.Get()).triangles, 6u);
    EXPECT_EQ(Count(carcass.Get()).vertices, 14u);
    CEngineRef<irr::scene::IAnimatedMesh> handle(
        loader->CreateMeshFromXML(&loader->GetDocument(), L"Handle"));
    EXPECT_TRUE(handle);

    // A binary DXF is named as such, not as a file cut short.
    EXPECT_FALSE(loader->ConvertToXML(Path("binary.dxf")));
    EXPECT_NE(loader->GetFailure().Find(L"binary DXF"), -1) << ToUtf8(loader->GetFailure().Str());
}

// A converted DXF and its stored document give the same meshes.
TEST_F(DXFBlock, LayersGiveMeshesWithTheirTriangleCounts)
{
    struct Case
    {
        const char* name;
        const char* layer;
        bool twoSided;
        irr::u32 triangles;
        irr::u32 vertices;
    };
    // Body: a four-cornered face and a triangle; Glass: one four-cornered face.
    const std::vector<Case> cases = {
        {"body, one side", "Body", false, 3, 7},
        {"body, both sides, each with its own vertices", "Body", true, 6, 14},
        {"glass named in another case", "glass", false, 2, 4},
        {"glass, both sides", "Glass", true, 4, 8},
    };
    for (bool stored : {false, true})
    {
        CLoaderRef loader = NewLoader();
        if (stored)
            ASSERT_TRUE(loader->LoadXML(Path("block.xvl"), false));
        else
            ASSERT_TRUE(loader->ConvertToXML(Path("block.dxf")));
        EXPECT_EQ(Names(loader->GetLayerNames()), (std::vector<std::wstring>{L"Body", L"Glass"}));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (stored ? " (stored)" : " (converted)"));
            loader->SetTwoSided(c.twoSided);
            CEngineRef<irr::scene::IAnimatedMesh> mesh(
                loader->CreateMeshFromXML(&loader->GetDocument(), CString(c.layer)));
            ASSERT_TRUE(mesh);
            EXPECT_EQ(mesh->getMeshType(), irr::scene::EAMT_3DS);
            const CMeshCounts counts = Count(mesh.Get());
            EXPECT_EQ(counts.triangles, c.triangles);
            EXPECT_EQ(counts.vertices, c.vertices);
            EXPECT_TRUE(counts.indicesValid);
            EXPECT_EQ(mesh->getMesh(0)->getMeshBuffer(0)->getHardwareMappingHint_Vertex(),
                      irr::scene::EHM_STATIC);
        }
        EXPECT_FALSE(loader->CreateMeshFromXML(&loader->GetDocument(), L"Steel"));
        EXPECT_FALSE(loader->CreateMeshFromXML(nullptr, L"Body"));
    }
}

// The size record stretches the block to the target size and the axes turn to the engine's.
TEST_F(DXFBlock, MeshesAreScaledToTheTargetSizeInEngineAxes)
{
    CLoaderRef loader = NewLoader(vector3df(80, 58, 85));
    CXMLFileGenericNew* document = loader->GetXML(Path("block.dxf"));
    ASSERT_NE(document, nullptr);
    CEngineRef<irr::scene::IAnimatedMesh> mesh(loader->CreateMeshFromXML(document, L"Body"));
    ASSERT_TRUE(mesh);
    // 600 x 580 x 850 mm along the DXF's x, y, z; drawing units are centimetres.
    EXPECT_NEAR(loader->GetScale().X, 80.0 / 60.0 * 0.1, 1e-6);
    const irr::core::aabbox3df box = mesh->getBoundingBox();
    EXPECT_TRUE(Near(box.MinEdge, vector3df(-58, 0, 0))) << box.MinEdge.X << " " << box.MinEdge.Y;
    EXPECT_TRUE(Near(box.MaxEdge, vector3df(0, 85, 80))) << box.MaxEdge.X << " " << box.MaxEdge.Z;

    CLoaderRef plain = NewLoader(vector3df(1, 1, 1));
    EXPECT_TRUE(Near(plain->ToEngineAxes(vector3df(1, 2, 3)), vector3df(-2, 3, 1)));
}

TEST_F(DXFBlock, ReversedTrianglesFaceTheOtherWay)
{
    CLoaderRef loader = NewLoader();
    ASSERT_TRUE(loader->ConvertToXML(Path("block.dxf")));
    CEngineRef<irr::scene::IAnimatedMesh> mesh(
        loader->CreateMeshFromXML(&loader->GetDocument(), L"Glass"));
    ASSERT_TRUE(mesh);
    ASSERT_EQ(Count(mesh.Get()).triangles, 4u);
    for (irr::u32 t = 0; t < 2; ++t)
    {
        SCOPED_TRACE(t);
        const vector3df front = TriangleNormal(mesh.Get(), t);
        const vector3df back = TriangleNormal(mesh.Get(), t + 2);
        EXPECT_GT(front.getLength(), 0.0f);
        EXPECT_TRUE(Near(front, -back, 1e-2f));
        vector3df direction = front, first = TriangleNormal(mesh.Get(), 0);
        EXPECT_TRUE(Near(direction.normalize(), first.normalize()));
    }
}

TEST_F(DXFBlock, PlanOutlineComesFromThe2DLayerOnly)
{
    CLoaderRef loader = NewLoader();
    ASSERT_TRUE(loader->ConvertToXML(Path("block.dxf")));
    CObList list;
    ASSERT_TRUE(loader->GetPolylines(&list));
    ASSERT_EQ(list.GetCount(), 1);
    CPointArray* points = static_cast<CPointArray*>(list.GetHead());
    const std::vector<vector3df> expected = {{0, 0, 0}, {0, 0, 80}, {-58, 0, 80}, {-58, 0, 0}};
    ASSERT_EQ(points->GetSize(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Near(points->GetAt(k), expected[k])) << k;
    delete points;

    CLoaderRef none = NewLoader();
    ASSERT_TRUE(none->ConvertToXML(Path("inches.dxf")));
    CObList empty;
    EXPECT_FALSE(none->GetPolylines(&empty));
    EXPECT_FALSE(none->GetPolylines(nullptr));
}

TEST_F(DXFBlock, LayerNamesGrowWithEachDocument)
{
    CLoaderRef loader = NewLoader();
    ASSERT_NE(loader->GetXML(Path("block.dxf")), nullptr);
    // The same name in another case is the document already there: no second conversion.
    std::string upper = Fixture("block.dxf");
    upper.replace(upper.size() - 9, 9, "BLOCK.DXF");
    EXPECT_NE(loader->GetXML(CString(upper)), nullptr);
    EXPECT_EQ(loader->GetLayerNames().GetSize(), 2);

    ASSERT_TRUE(loader->ConvertToXML(Path("inches.dxf")));
    EXPECT_EQ(Names(loader->GetLayerNames()),
              (std::vector<std::wstring>{L"Body", L"Glass", L"Steel"}));
    EXPECT_EQ(loader->GetXML(L""), nullptr);
}

// A size record with zero or missing sizes leaves the scale as it was.
TEST_F(DXFBlock, ScaleChangesOnlyWithThreeSizes)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes;
        float x;
    };
    const std::vector<Case> cases = {
        {"millimetres",
         {{L"sx", L"600mm"}, {L"sy", L"580mm"}, {L"sz", L"850mm"}, {L"Units", L"mm"}},
         80.0f / 60.0f * 0.1f},
        {"drawing units", {{L"sx", L"40u"}, {L"sy", L"58"}, {L"sz", L"85"}}, 2.0f},
        {"a zero size", {{L"sx", L"0mm"}, {L"sy", L"580mm"}, {L"sz", L"850mm"}}, 1.0f},
        {"a missing size", {{L"sx", L"600mm"}, {L"sy", L"580mm"}}, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoaderRef loader = NewLoader();
        CXMLItem scale;
        for (const auto& [name, value] : c.attributes)
            scale.SetAttribute(name, value);
        loader->ApplyScale(&scale);
        EXPECT_NEAR(loader->GetScale().X, c.x, 1e-6);
    }
}

TEST_F(DXFBlock, MissingFilesLeaveTheLoaderAsItWas)
{
    CLoaderRef loader = NewLoader();
    ASSERT_TRUE(loader->ConvertToXML(Path("block.dxf")));
    EXPECT_FALSE(loader->ConvertToXML(Path("missing.dxf")));
    EXPECT_EQ(loader->GetLoadedName(), Path("block.dxf"));
    EXPECT_TRUE(loader->GetDocument().FindRoot()->FindChildList(L"Face"));

    EXPECT_FALSE(loader->LoadXML(Path("missing.xvl"), false));
    EXPECT_EQ(loader->GetDocument().FindRoot(), nullptr);
    EXPECT_EQ(loader->GetLayerNames().GetSize(), 2);

    CLoaderRef without(new CDXFMeshFileLoader(nullptr, nullptr, vector3df(1, 1, 1)));
    EXPECT_FALSE(without->ConvertToXML(Path("block.dxf")));
}

TEST_F(DXFBlock, MeshLayerRemovesItsNode)
{
    irr::scene::ISceneNode* node = m_pScene->addEmptySceneNode();
    CMeshLayer* layer = new CMeshLayer(L"Body", node);
    EXPECT_EQ(layer->m_nMaterialState, -1);
    EXPECT_EQ(m_pScene->getRootSceneNode()->getChildren().size(), 1u);
    delete layer;
    EXPECT_EQ(m_pScene->getRootSceneNode()->getChildren().size(), 0u);
}
