// The blocks of the demo data folder: each DXF source converts to the block document stored
// beside it, and every block has its plan outline, its size record and a mesh for every layer.
#include "DXFTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace dxf_test;

namespace
{
using DemoBlocks = CNullDeviceTest;
} // namespace

// With VLCR_UPDATE_GOLDEN set the documents are written from their sources instead.
TEST_F(DemoBlocks, SourcesMatchTheirDocumentsAndBuild)
{
    const fs::path root = SourcePath("demo-data/lib.dll");
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        if (entry.path().extension() == ".dxf")
            sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    ASSERT_FALSE(sources.empty());
    const fs::path out = fs::temp_directory_path() / ("vlcr-blocks-" + std::to_string(getpid()));
    fs::create_directories(out);
    for (const fs::path& source : sources)
    {
        SCOPED_TRACE(source.lexically_relative(root).string());
        CLoaderRef loader(
            new CDXFMeshFileLoader(m_pDevice->getFileSystem(), nullptr, vector3df(60, 60, 60)));
        ASSERT_TRUE(loader->ConvertToXML(CString(source.string())));
        fs::path document = source;
        document.replace_extension(".xvl");
        const fs::path saved = out / document.filename();
        ASSERT_TRUE(loader->GetDocument().SavePlain(CString(saved.string())));
        if (std::getenv("VLCR_UPDATE_GOLDEN"))
            fs::copy_file(saved, document, fs::copy_options::overwrite_existing);
        EXPECT_EQ(ReadBytes(saved), ReadBytes(document));

        const CXMLItem* scale =
            loader->GetDocument().FindRoot()->FindChildList(L"Scale")->GetFirstItem();
        EXPECT_FALSE(scale->GetAttribute(L"sx").IsEmpty());
        CObList outlines;
        EXPECT_TRUE(loader->GetPolylines(&outlines));
        for (POSITION pos = outlines.GetHeadPosition(); pos;)
            delete outlines.GetNext(pos);
        ASSERT_GT(loader->GetLayerNames().GetSize(), 0);
        for (int k = 0; k < loader->GetLayerNames().GetSize(); ++k)
        {
            CEngineRef<irr::scene::IAnimatedMesh> mesh(
                loader->CreateMeshFromXML(&loader->GetDocument(), loader->GetLayerNames()[k]));
            ASSERT_TRUE(mesh) << ToUtf8(loader->GetLayerNames()[k].Str());
            // Stretched to the size asked for (60 on each axis), whatever the block's own.
            const irr::core::vector3df extent = mesh->getBoundingBox().getExtent();
            EXPECT_LE(std::max({extent.X, extent.Y, extent.Z}), 60.0f * 1.2f);
        }
    }
    fs::remove_all(out);
}
