// The blocks of the demo data folder: each DXF source converts to the block document stored
// beside it, and every block has its plan outline, its size record and a mesh for every layer.
// Every block a demo catalog names ("DWG") exists where the program looks for it, with the
// catalog's size and its material layers.
#include "DXFTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace dxf_test;

namespace
{
using DemoBlocks = CNullDeviceTest;

using CAttributes = std::map<std::string, std::string>;

// One block a catalog names: where it must be and what the catalog says of it.
struct SNamedBlock
{
    std::string catalog;          // the catalog file, for messages
    std::string block;            // path inside the archive, "catalog/..../<DWG>.xvl"
    double size[3] = {0, 0, 0};   // expected size record in mm (x width, y depth, z up); 0: unsaid
    std::set<std::string> layers; // material layers ("G" groups) the block must have
};

// The elements of an XML text in document order, with their depth; enough for the demo
// catalogs, which are plain element trees.
struct SElement
{
    std::string name;
    CAttributes attributes;
    int depth = 0;
};

std::vector<SElement> ReadElements(const std::string& text)
{
    static const std::regex tag(R"(<(/?)([A-Za-z_][\w.-]*)([^>]*?)(/?)>)");
    static const std::regex attribute(R"re(([\w.-]+)\s*=\s*"([^"]*)")re");
    std::vector<SElement> elements;
    int depth = 0;
    const std::string body = std::regex_replace(text, std::regex("<!--[\\s\\S]*?-->"), "");
    for (std::sregex_iterator it(body.begin(), body.end(), tag), end; it != end; ++it)
    {
        const std::smatch& m = *it;
        if (m[1].length())
        {
            --depth;
            continue;
        }
        SElement element{m[2].str(), {}, depth};
        const std::string attributes = m[3].str();
        for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end; ++a)
            element.attributes[(*a)[1].str()] = (*a)[2].str();
        elements.push_back(element);
        if (!m[4].length())
            ++depth;
    }
    return elements;
}

// A length of the catalogs ("35cm", "60" in the catalog's unit) in mm.
double Millimetres(const std::string& value, const std::string& defaultUnit)
{
    const double number = std::atof(value.c_str());
    const size_t end = value.find_first_not_of("0123456789.-+ ");
    const std::string unit = end == std::string::npos ? defaultUnit : value.substr(end);
    return unit == "m" ? number * 1000 : unit == "mm" ? number : number * 10;
}

// The blocks named by the items of a catalog: elements with a "DWG", with the sizes and
// groups found inside them. kindOf maps an element to the block's folder (empty: no block).
std::vector<SNamedBlock> NamedBlocks(const std::string& catalogFile, const std::string& text,
                                     const std::function<std::string(const std::string&)>& kindOf,
                                     const std::string& folder)
{
    std::vector<SNamedBlock> blocks;
    const std::vector<SElement> elements = ReadElements(text);
    std::string category;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const SElement& item = elements[i];
        if (item.name == "Category")
            category = item.attributes.count("K") ? item.attributes.at("K") : "";
        auto dwg = item.attributes.find("DWG");
        if (dwg == item.attributes.end() || dwg->second.empty())
            continue;
        // A bar handle ("*") takes one of its length variants ("To"), each a block of its
        // own length: the units' tests place them.
        if (dwg->second == "*" || item.name == "To")
            continue;
        const std::string kind = kindOf(category);
        if (kind.empty())
            continue;
        SNamedBlock block{catalogFile, folder + "/" + kind + "/" + dwg->second + ".xvl", {0, 0, 0},
                          {}};
        const std::string units =
            item.attributes.count("Units") ? item.attributes.at("Units") : "cm";
        // Measures "X" width, "Y" depth, "Z" height: the block loader's target size along the
        // block's x, y and z, and z is the engine's up.
        const std::map<std::string, int> axis = {{"X", 0}, {"Y", 1}, {"Z", 2}};
        for (const auto& [name, index] : axis)
            if (item.attributes.count(name))
                block.size[index] = Millimetres(item.attributes.at(name), units);
        for (size_t k = i + 1; k < elements.size() && elements[k].depth > item.depth; ++k)
        {
            const CAttributes& inner = elements[k].attributes;
            if (elements[k].name == "Var" && inner.count("Name") && inner.count("Value") &&
                axis.count(inner.at("Name")) && elements[k].depth == item.depth + 1)
                block.size[axis.at(inner.at("Name"))] = Millimetres(inner.at("Value"), "cm");
            if ((elements[k].name == "G" || elements[k].name == "DRGroups") && inner.count("Layer"))
                block.layers.insert(inner.at("Layer"));
        }
        blocks.push_back(block);
    }
    return blocks;
}

std::string ReadText(const fs::path& path)
{
    return ReadBytes(path);
}

// Every block the demo catalogs name: the kitchen catalogs of the catalogs index (handles
// and appliances, under their "Path") and the decoration catalogs (under "accessories").
std::vector<SNamedBlock> DemoCatalogBlocks()
{
    const fs::path folder = SourcePath("demo-data/folder/Catalog");
    std::vector<SNamedBlock> blocks;
    const std::string index = ReadText(SourcePath("demo-data/data.dll/data/Catalogs.xml"));
    for (const SElement& entry : ReadElements(index))
    {
        if (entry.name != "Catalog" || !entry.attributes.count("Path") ||
            !entry.attributes.count("File"))
            continue;
        const std::string path = entry.attributes.at("Path");
        const fs::path file = folder / path / entry.attributes.at("File");
        const auto kind = [](const std::string& category) -> std::string
        {
            if (category == "HandleCatalog")
                return "handle";
            return category == "ApplianceCatalog" ? "appliance" : "";
        };
        for (SNamedBlock& block : NamedBlocks(file.filename().string(), ReadText(file), kind,
                                              "catalog/" + path + "/blocks"))
            blocks.push_back(block);
    }
    for (const auto& entry : fs::directory_iterator(folder))
    {
        if (entry.path().extension() != ".bwd")
            continue;
        const auto kind = [](const std::string&) -> std::string { return "ornel"; };
        for (SNamedBlock& block :
             NamedBlocks(entry.path().filename().string(), ReadText(entry.path()), kind,
                         "catalog/accessories/blocks"))
            blocks.push_back(block);
    }
    return blocks;
}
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

TEST(DemoCatalogBlocks, EveryNamedBlockExistsWithItsSizeAndLayers)
{
    const std::vector<SNamedBlock> blocks = DemoCatalogBlocks();
    // The index names the kitchen catalogs, and they and the decoration catalogs name blocks.
    ASSERT_FALSE(blocks.empty());
    const fs::path archive = SourcePath("demo-data/lib.dll");
    static const std::regex layer(R"re(<Layer L="([^"]*)")re");
    static const std::regex scale(R"re(<Scale sx="([^"]*)" sy="([^"]*)" sz="([^"]*)")re");
    for (const SNamedBlock& block : blocks)
    {
        SCOPED_TRACE(block.catalog + ": " + block.block);
        const fs::path file = archive / block.block;
        ASSERT_TRUE(fs::is_regular_file(file)) << "no block where the catalog's item looks";
        const std::string text = ReadText(file);
        std::set<std::string> layers;
        for (std::sregex_iterator it(text.begin(), text.end(), layer), end; it != end; ++it)
            layers.insert((*it)[1].str());
        for (const std::string& wanted : block.layers)
            EXPECT_TRUE(layers.count(wanted)) << "no layer " << wanted;
        std::smatch record;
        ASSERT_TRUE(std::regex_search(text, record, scale)) << "no size record";
        // A unit scales the block to the item's measures: the item must give all three.
        for (int k = 0; k < 3; ++k)
        {
            const char measure = "XYZ"[k];
            EXPECT_GT(block.size[k], 0) << "no measure " << measure;
            EXPECT_NEAR(Millimetres(record[k + 1].str(), "mm"), block.size[k], 0.5) << measure;
        }
    }
}
