// The sample kitchen's decoration accessories under a display, each alone in 3D as the
// project gives it (its table read from the sample's "U" element, its block from the demo
// data): the fern shows green fronds over a terracotta pot, the glass fruit bowl its orange
// fruit inside the bowl. Pictures: accessory-<reference>-<driver>.out.png in the build folder.
#include "DemoUnitsView.h"

#include "blocks/MeshLayer.h"
#include "model/Accessory.h"
#include "table/TabCabinet.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <map>
#include <string>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;
using namespace demo_units;

// The accessories' tables of the sample kitchen, by reference.
std::map<std::wstring, CString> SampleAccessories()
{
    std::map<std::wstring, CString> tables;
    CXMLFileGenericNew sample;
    if (!sample.LoadPlain(
            CString((SourceDir() / "demo-data/folder/Docs/Sample kitchen.vlp").string())))
        return tables;
    const CXMLDataList* units = sample.FindRoot()->FindChildList(L"U");
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* u = units->GetNext(pos);
        if (u->GetAttribute(L"IsAccessory") != L"1")
            continue;
        const CString table = CopyTable(u, L"Style")->GetXML();
        CXML3DTabCabinet document;
        document.LoadFromString(table);
        if (const CXMLItem* tab = document.GetAccessoryTab())
            tables[tab->GetAttribute(L"Reference").Str()] = table;
    }
    return tables;
}

// Pixels of a picture by the kind of colour they have.
struct SColourCount
{
    int green = 0;      // foliage: green well above red and blue
    int terracotta = 0; // fired clay: red well above green, green above blue
    int darkClay = 0;   // terracotta pixels at about half the clay's lit red or less
    int orange = 0;     // the fruit: bright red, middling green, little blue
    int darkFruit = 0;  // brown: the fruit's hue at less than the brightness it has lit
    int neutral = 0;    // white or grey (no colour), other than the view's background
};

// The grey the 3D view is cleared to.
constexpr int kBackground = 230;

SColourCount CountColours(irr::video::IVideoDriver* driver, const std::string& path)
{
    SColourCount count;
    irr::video::IImage* image = driver->createImageFromFile(path.c_str());
    if (!image)
        return count;
    for (irr::u32 y = 0; y < image->getDimension().Height; ++y)
        for (irr::u32 x = 0; x < image->getDimension().Width; ++x)
        {
            const SColor c = image->getPixel(x, y);
            const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
            count.green += g > r + 25 && g > b + 25;
            const bool clay = r > g + 40 && g > b + 10 && r < 235;
            count.terracotta += clay;
            count.darkClay += clay && r < 150;
            count.orange += r > 150 && r > g + 50 && g > b + 25 && b < 90;
            count.darkFruit += r < 150 && r > 40 && r > g + 30 && g >= b;
            count.neutral += std::max({r, g, b}) - std::min({r, g, b}) < 16 &&
                             std::abs(r - kBackground) > 4;
        }
    image->drop();
    return count;
}

class DemoAccessoriesRenderTest : public CDemoUnitsViewTest
{
protected:
    void SetUp() override { SetUpView(0.5f, 0.7f); }
    void TearDown() override
    {
        if (m_pAccessory)
            m_pAccessory->DeleteParts();
        m_pAccessory.reset();
        CDemoUnitsViewTest::TearDown();
    }
    // The accessory of the table built at the origin, on the floor, as a placed one is.
    void Build(const CString& table, float width, float depth, float height)
    {
        CXML3DTabCabinet document;
        document.LoadFromString(table);
        const CXMLItem* tab = document.GetAccessoryTab();
        ASSERT_NE(tab, nullptr);
        m_pAccessory = std::make_unique<CAccessory>(30, vector3df(), vector3df(),
                                                    m_View.m_p3DSceneManager, m_View.m_p3DDriver,
                                                    &m_View, width, depth, height);
        m_pAccessory->SetMaterials(&m_Materials);
        m_pAccessory->m_strBlockFile =
            CString(L"catalog/accessories/blocks/ornel/") + tab->GetAttribute(L"DWG") + L".xvl";
        m_pAccessory->m_pPlanView = &m_View;
        m_pAccessory->m_strTable = table;
        ASSERT_TRUE(m_pAccessory->BuildFromBlock());
        m_pAccessory->SetRotation({0, 0, 0});
        m_pAccessory->SetPosition({0, 0, 0});
    }
    // The accessory seen from in front and above, its middle (the box's centre) in the middle
    // of the picture, from far enough for its height to fill about two thirds of the view.
    std::string Picture(const std::string& name, float height)
    {
        irr::scene::ISceneNode* group = m_pAccessory->GetGroupNode();
        EXPECT_NE(group, nullptr);
        group->updateAbsolutePosition();
        irr::core::aabbox3df box;
        bool first = true;
        for (irr::scene::ISceneNode* child : group->getChildren())
        {
            child->updateAbsolutePosition();
            irr::core::aabbox3df b = child->getTransformedBoundingBox();
            if (first)
                box = b, first = false;
            else
                box.addInternalBox(b);
        }
        const vector3df middle = box.getCenter();
        const vector3df eye = middle + vector3df(1.6f, 0.9f, 0.6f) * height;
        // One camera for every picture: a second one would see the first one's marker, a
        // sphere around the eye.
        if (m_nCamera < 0)
            m_nCamera = m_View.AddCamera(eye, middle, {0, 1, 0}, 0.9f);
        else if (irr::scene::ICameraSceneNode* camera = m_View.GetCamera(m_nCamera))
        {
            camera->setPosition(eye);
            camera->setTarget(middle);
        }
        m_View.SetActiveCamera(m_nCamera);
        m_View.Render();
        const std::string path = OutputPath(Name(("accessory-" + name).c_str()));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path)));
        return path;
    }

    // The sample kitchen's accessory of that reference built from its catalog measures
    // (width, depth, height); false (a test failure) when the sample has none or it fails.
    bool BuildSample(const wchar_t* reference, const vector3df& measures)
    {
        const auto tables = SampleAccessories();
        if (!tables.count(reference))
        {
            ADD_FAILURE() << "the sample kitchen has no " << ToUtf8(reference);
            return false;
        }
        Build(tables.at(reference), measures.X, measures.Y, measures.Z);
        return !HasFatalFailure();
    }
    // The sample kitchen's accessory of that reference built and drawn; its picture's colours
    // counted.
    SColourCount Show(const wchar_t* reference, const vector3df& measures, const char* name,
                      std::string& path)
    {
        if (!BuildSample(reference, measures))
            return SColourCount();
        path = Picture(name, std::max(measures.X, measures.Z));
        return CountColours(m_View.m_p3DDriver, path);
    }
    // The node of each mesh layer of the accessory built, by layer name.
    std::map<std::wstring, irr::scene::ISceneNode*> LayerNodes() const
    {
        std::map<std::wstring, irr::scene::ISceneNode*> nodes;
        for (POSITION pos = m_pAccessory->GetMeshLayers().GetHeadPosition(); pos;)
        {
            const auto* layer =
                static_cast<const CMeshLayer*>(m_pAccessory->GetMeshLayers().GetNext(pos));
            nodes[layer->m_strLayerName.Str()] = layer->GetNode();
        }
        return nodes;
    }

    std::unique_ptr<CAccessory> m_pAccessory;
    int m_nCamera = -1;
};

TEST_P(DemoAccessoriesRenderTest, TheFernShowsGreenFrondsOverATerracottaPot)
{
    std::string path;
    const SColourCount count = Show(L"PL-FERN-T", {35, 35, 60}, "fern", path);
    // The fern fills about a fifth of the 800 × 600 picture: most of it fronds, the lower
    // part the pot. A fern without its leaves' material is a white shape with no green at all.
    EXPECT_GT(count.green, 12000) << path;
    EXPECT_GT(count.terracotta, 3000) << path;
    EXPECT_LT(count.neutral, count.green / 4) << path;
    // The pot's wall faces the camera and the light: its clay is lit (red about 200) all
    // over. Each face of the block is there twice, the second copy reversed; when both are
    // drawn, the copy that faces inwards shows in streaks and whole triangles at about half
    // that red (886 of 5,677 clay pixels on OpenGL).
    EXPECT_LT(count.darkClay, count.terracotta / 20) << path;
}

// The glass bowl's fruit seen through and over the glass, with the accessory's materials lit
// (as it is built) and unlit: orange, not streaked brown by the fruit's reversed faces (542
// brown pixels on OpenGL), and not hidden by a glass drawn over it as a solid body.
TEST_P(DemoAccessoriesRenderTest, TheFruitBowlShowsItsFruit)
{
    ASSERT_TRUE(BuildSample(L"TW-BOWL-G", {30, 30, 12}));
    struct SRow
    {
        const char* name;
        bool lit;
    };
    for (const SRow& row : {SRow{"lit", true}, SRow{"unlit", false}})
    {
        SCOPED_TRACE(row.name);
        for (const auto& [layer, node] : LayerNodes())
            node->setMaterialFlag(irr::video::EMF_LIGHTING, row.lit);
        const std::string path = Picture(std::string("bowl-") + row.name, 30);
        const SColourCount count = CountColours(m_View.m_p3DDriver, path);
        EXPECT_GT(count.orange, 8000) << path;
        EXPECT_LT(count.darkFruit, count.orange / 50) << path;
    }
}

// The glass is drawn after the solid parts, farthest first, on every driver: drawn among
// them, its place in their order follows the textures' addresses, so that the fruit under it
// shows in one run and is hidden in the next.
TEST_P(DemoAccessoriesRenderTest, TheBowlsGlassIsDrawnAfterTheSolidParts)
{
    ASSERT_TRUE(BuildSample(L"TW-BOWL-G", {30, 30, 12}));
    std::map<std::wstring, bool> transparent;
    for (const auto& [layer, node] : LayerNodes())
    {
        const irr::video::IMaterialRenderer* renderer =
            m_View.m_p3DDriver->getMaterialRenderer(node->getMaterial(0).MaterialType);
        ASSERT_NE(renderer, nullptr) << ToUtf8(layer);
        transparent[layer] = renderer->isTransparent();
    }
    EXPECT_EQ(transparent, (std::map<std::wstring, bool>{{L"Ceramic", true}, {L"Fruit", false}}));
}

INSTANTIATE_TEST_SUITE_P(Drivers, DemoAccessoriesRenderTest, kDrivers);
} // namespace
