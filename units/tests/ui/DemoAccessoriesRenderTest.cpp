// The sample kitchen's decoration accessories under a display, each alone in 3D as the
// project gives it (its table read from the sample's "U" element, its block from the demo
// data): the fern shows green fronds over a terracotta pot, the glass fruit bowl its orange
// fruit inside the bowl. Pictures: accessory-<reference>-<driver>.out.png in the build folder.
#include "DemoUnitsView.h"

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
    int orange = 0;     // the fruit: bright red, middling green, little blue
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
            count.terracotta += r > g + 40 && g > b + 10 && r < 235;
            count.orange += r > 150 && r > g + 50 && g > b + 25 && b < 90;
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
        m_View.SetActiveCamera(m_View.AddCamera(middle + vector3df(1.6f, 0.9f, 0.6f) * height,
                                                middle, {0, 1, 0}, 0.9f));
        m_View.Render();
        const std::string path = OutputPath(Name(("accessory-" + name).c_str()));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path)));
        return path;
    }

    // The sample kitchen's accessory of that reference (its catalog measures width, depth,
    // height) built and drawn; its picture's colours counted.
    SColourCount Show(const wchar_t* reference, const vector3df& measures, const char* name,
                      std::string& path)
    {
        const auto tables = SampleAccessories();
        if (!tables.count(reference))
        {
            ADD_FAILURE() << "the sample kitchen has no " << ToUtf8(reference);
            return SColourCount();
        }
        Build(tables.at(reference), measures.X, measures.Y, measures.Z);
        if (HasFatalFailure())
            return SColourCount();
        path = Picture(name, std::max(measures.X, measures.Z));
        return CountColours(m_View.m_p3DDriver, path);
    }

    std::unique_ptr<CAccessory> m_pAccessory;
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
}

TEST_P(DemoAccessoriesRenderTest, TheFruitBowlShowsItsFruit)
{
    std::string path;
    const SColourCount count = Show(L"TW-BOWL-G", {30, 30, 12}, "bowl", path);
    EXPECT_GT(count.orange, 8000) << path;
}

INSTANTIATE_TEST_SUITE_P(Drivers, DemoAccessoriesRenderTest, kDrivers);
} // namespace
