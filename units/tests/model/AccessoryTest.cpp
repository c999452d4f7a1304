// Decoration accessories: a block stretched to the accessory's measures, its layers dressed by
// the tab's groups, its plan symbol, picking, display modes, project element and report row;
// built in the creator's order (construct, set block, plan view, table and elevation, build,
// turn, place).
#include "UnitTestSupport.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "model/Accessory.h"
#include "model/Unit2D.h"
#include "plan/Polyline.h"
#include "settings/Settings.h"
#include "table/SteadyLibrary.h"
#include "xml/XMLLists.h"

#include <filesystem>
#include <fstream>

namespace
{
using irr::core::vector3df;

// A vase 20 wide, 15 deep, 30 high: layers Glass, Body and Rim (each one face of the unit
// cube) and a plan polyline; "plain" one layer and no polyline; "bare" no layers.
const wchar_t* const kVaseTab = LR"(<Root><Tab Category="Accesory" Kind="kOrnel" Name="Vase" Cabinet="ORN" Reference="VASE-1" Description="Vase" Description_EN="Glass vase" DWG="vase">
<Var Name="X" Type="InputX" Value="20cm"/><Var Name="Y" Type="InputY" Value="15cm"/><Var Name="Z" Type="InputZ" Value="30cm"/>
<G Layer="glass" Material="GLASS"/><G Layer="Body" Material="TERRA"/>
</Tab><Category K="MaterialCatalog"/></Root>)";

class Accessory : public CUnitBlocksTest
{
protected:
    void SetUp() override
    {
        CUnitBlocksTest::SetUp();
        if (HasFatalFailure())
            return;
        const auto blocks = BlocksFolder("catalog/accessories/blocks/ornel");
        std::ofstream(blocks / "vase.xvl")
            << R"(<Root><Face L="Glass" P1="0,0,0" P2="1,0,0" P3="1,1,0" P4="0,1,0"/>)"
               R"(<Face L="Body" P1="1,0,0" P2="1,1,0" P3="1,1,1" P4="1,0,1"/>)"
               R"(<Face L="Rim" P1="0,0,1" P2="1,0,1" P3="1,1,1" P4="0,1,1"/>)"
               R"(<Layer L="Glass"/><Layer L="Body"/><Layer L="Rim"/>)"
               R"(<Polyline nVextex="3"><Point P="0,0,0"/><Point P="1,0,0"/><Point P="1,1,0"/></Polyline>)"
            << kCentimetreScale << "</Root>";
        std::ofstream(blocks / "plain.xvl")
            << R"(<Root><Face L="Body" P1="0,0,0" P2="1,0,0" P3="1,1,0" P4="0,1,0"/><Layer L="Body"/>)"
            << kCentimetreScale << "</Root>";
        std::ofstream(blocks / "bare.xvl") << "<Root>" << kCentimetreScale << "</Root>";
        ASSERT_NO_FATAL_FAILURE(OpenDataFolder());
        m_Materials.answers[L"GLASS"] = LR"(<Root><Material A_41="glass.jpg" A_49="0.25"/></Root>)";
        m_Materials.answers[L"TERRA"] = LR"(<Root><Material A_41="terra.jpg" A_15="sky.jpg"/></Root>)";
    }
    // The creator's calling order; the accessory is kept whatever the build gives.
    std::unique_ptr<CAccessory> Make(const wchar_t* block, double elevation, bool* built,
                                     const wchar_t* table = kVaseTab,
                                     vector3df position = {100, 0, 40},
                                     vector3df size = {20, 15, 30})
    {
        auto accessory = std::make_unique<CAccessory>(
            7, vector3df(0, 0, 0), vector3df(0, 0, 0), m_View.m_p3DSceneManager,
            m_View.m_p3DDriver, &m_View, size.X, size.Y, size.Z);
        accessory->SetMaterials(&m_Materials);
        accessory->m_strBlockFile =
            CString(L"catalog/accessories/blocks/ornel/") + block + L".xvl";
        accessory->m_pPlanView = &m_View;
        accessory->m_strTable = CString(table);
        accessory->m_dElevation = elevation;
        *built = accessory->BuildFromBlock();
        accessory->SetRotation(vector3df(0, 0, 0));
        accessory->SetPosition(position + vector3df(0, float(elevation), 0));
        return accessory;
    }
};
} // namespace

TEST_F(Accessory, LayersTakeTheMaterialsOfTheirGroups)
{
    bool built = false;
    auto vase = Make(L"vase", 0, &built);
    ASSERT_TRUE(built);
    EXPECT_TRUE(vase->IsAccessory());
    EXPECT_EQ(vase->GetClassName(), L"CAccessory");
    const struct
    {
        const wchar_t* layer;
        const wchar_t* material;
        irr::video::E_MATERIAL_TYPE type;
        irr::u32 alpha;
    } expected[] = {
        // "A_49" 0.25: alpha (1 − 0.25) × 255 = 191.25 → 191, transparent reflection (16);
        // the group's layer "glass" matches "Glass" without regard to case.
        {L"Glass", L"GLASS", irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER, 191},
        // "A_15" without "A_49": alpha 0, two-layer reflection (11).
        {L"Body", L"TERRA", irr::video::EMT_REFLECTION_2_LAYER, 0},
        // No group: white, alpha 0, solid, no material.
        {L"Rim", L"", irr::video::EMT_SOLID, 0},
    };
    const CObList& layers = vase->GetMeshLayers();
    ASSERT_EQ(layers.GetCount(), 3);
    int k = 0;
    for (POSITION pos = layers.GetHeadPosition(); pos; ++k)
    {
        const auto* record = static_cast<const CMeshLayer*>(layers.GetNext(pos));
        const auto& e = expected[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(record->m_strLayerName, e.layer);
        EXPECT_EQ(record->m_strMaterialName, e.material);
        auto* node = static_cast<irr::scene::IMeshSceneNode*>(record->GetNode());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), vase->GetGroupNode());
        EXPECT_EQ(node->getMaterial(0).MaterialType, e.type);
        const auto* v =
            static_cast<const irr::video::S3DVertex*>(node->getMesh()->getMeshBuffer(0)->getVertices());
        EXPECT_EQ(v[0].Color.getAlpha(), e.alpha);
        EXPECT_EQ(v[0].Color.getBlue(), 255u);
        EXPECT_TRUE(vase->OwnsNode(node));
    }
    // A block point (x, y, z) scaled by (20, 15, 30) stands at (−y, z, x): the Rim face (the
    // cube's top, z = 1) spans z 0..20 and x −15..0 at the height 30.
    const irr::core::aabbox3df rim =
        static_cast<const CMeshLayer*>(layers.GetTail())->GetNode()->getBoundingBox();
    EXPECT_NEAR(rim.MaxEdge.Z - rim.MinEdge.Z, 20, 0.01);
    EXPECT_NEAR(rim.MaxEdge.X - rim.MinEdge.X, 15, 0.01);
    EXPECT_NEAR(rim.MinEdge.Y, 30, 0.01);
    EXPECT_NEAR(rim.MaxEdge.Y, 30, 0.01);
    // The group node stands at the accessory's place.
    EXPECT_EQ(vase->GetGroupNode()->getPosition(), vector3df(100, 0, 40));
    // The block's polyline is the symbol.
    ASSERT_TRUE(vase->Get2D());
    ASSERT_EQ(vase->Get2D()->GetOutlines().size(), 1u);
    EXPECT_EQ(vase->Get2D()->GetOutlines()[0]->GetPointCount(), 3);
    EXPECT_TRUE(vase->OwnsNode(vase->Get2D()->GetOutlines()[0]));
    EXPECT_FALSE(vase->OwnsNode(nullptr));
}

TEST_F(Accessory, RectangleSymbolLiftedByItsElevation)
{
    bool built = false;
    auto plain = Make(L"plain", 100, &built);
    ASSERT_TRUE(built);
    ASSERT_EQ(plain->Get2D()->GetOutlines().size(), 1u);
    const CPolyline* line = plain->Get2D()->GetOutlines()[0];
    ASSERT_EQ(line->GetPointCount(), 4);
    // Lift 0.1 cm / 5 m × 100 = 0.1 / 500 × 100 = 0.02; depth 15 by width 20.
    const vector3df corners[4] = {{0, 0.02f, 0}, {0, 0.02f, 20}, {15, 0.02f, 20}, {15, 0.02f, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(line->GetPoint(i).equals(corners[i], 1e-5f)) << i;
    // The group node carries the elevation in its height.
    EXPECT_EQ(plain->GetGroupNode()->getPosition(), vector3df(100, 100, 40));
}

TEST_F(Accessory, WithinASteadyStretchABlockIsReadOnceAndItsAccessoriesBuildAsAlone)
{
    const auto vasePath = m_folder / "catalog" / "accessories" / "blocks" / "ornel" / "vase.xvl";
    const auto plainPath = m_folder / "catalog" / "accessories" / "blocks" / "ornel" / "plain.xvl";
    auto layerCount = [](const CAccessory& a) { return a.GetMeshLayers().GetCount(); };
    auto symbolPoints = [](const CAccessory& a)
    { return a.Get2D() ? a.Get2D()->GetOutlines()[0]->GetPointCount() : -1; };
    bool built = false;
    std::unique_ptr<CAccessory> first, second, missing;
    {
        CSteadyLibrary steady;
        first = Make(L"vase", 0, &built);
        ASSERT_TRUE(built);
        // The file changes on disk: the stretch keeps the document it read.
        std::filesystem::copy_file(plainPath, vasePath,
                                   std::filesystem::copy_options::overwrite_existing);
        second = Make(L"vase", 0, &built, kVaseTab, {300, 0, 40});
        ASSERT_TRUE(built);
        missing = Make(L"none", 0, &built);
        EXPECT_FALSE(built);
        missing = Make(L"none", 0, &built);
        EXPECT_FALSE(built);
    }
    for (const CAccessory* vase : {first.get(), second.get()})
    {
        EXPECT_EQ(layerCount(*vase), 3);
        EXPECT_EQ(symbolPoints(*vase), 3);
    }
    // Each accessory owns its meshes: one deleted leaves the other whole.
    second->DeleteParts();
    ASSERT_EQ(layerCount(*first), 3);
    // Its Rim (the cube's top) as alone: 20 along z, 15 along x, at the height 30.
    const irr::core::aabbox3df rim =
        static_cast<const CMeshLayer*>(first->GetMeshLayers().GetTail())->GetNode()->getBoundingBox();
    EXPECT_NEAR(rim.MaxEdge.Z - rim.MinEdge.Z, 20, 0.01);
    EXPECT_NEAR(rim.MaxEdge.X - rim.MinEdge.X, 15, 0.01);
    EXPECT_NEAR(rim.MinEdge.Y, 30, 0.01);
    // After the stretch the block is read afresh: now one layer and the rectangle symbol.
    auto third = Make(L"vase", 0, &built);
    ASSERT_TRUE(built);
    EXPECT_EQ(layerCount(*third), 1);
    EXPECT_EQ(symbolPoints(*third), 4);
}

// Accessories of one block share a layer's mesh when they have its size and its look (the
// vertices' alpha): a glass of another opacity or a vase of another size has its own.
TEST_F(Accessory, LayersShareTheirMeshOnlyWithTheSameSizeAndOpacity)
{
    std::wstring opaque = kVaseTab;
    opaque.replace(opaque.find(L"Material=\"GLASS\""), 16, L"Material=\"TERRA\"");
    bool built = false;
    auto first = Make(L"vase", 0, &built);
    ASSERT_TRUE(built);
    auto second = Make(L"vase", 0, &built, kVaseTab, {300, 0, 40});
    ASSERT_TRUE(built);
    auto clear = Make(L"vase", 0, &built, opaque.c_str());
    ASSERT_TRUE(built);
    auto wide = Make(L"vase", 0, &built, kVaseTab, {100, 0, 40}, {40, 15, 30});
    ASSERT_TRUE(built);
    const auto meshes = [](const CAccessory& vase)
    {
        std::vector<irr::scene::IMesh*> all;
        for (POSITION pos = vase.GetMeshLayers().GetHeadPosition(); pos;)
            all.push_back(static_cast<irr::scene::IMeshSceneNode*>(
                              static_cast<CMeshLayer*>(vase.GetMeshLayers().GetNext(pos))
                                  ->GetNode())
                              ->getMesh());
        return all;
    };
    const auto alpha = [](irr::scene::IMesh* mesh)
    {
        return static_cast<const irr::video::S3DVertex*>(mesh->getMeshBuffer(0)->getVertices())[0]
            .Color.getAlpha();
    };
    // Every layer reaches the block's far x (1), the engine's z: the width.
    const auto width = [](irr::scene::IMesh* mesh) { return mesh->getBoundingBox().MaxEdge.Z; };
    // Layers Glass, Body, Rim.
    const std::vector<irr::scene::IMesh*> a = meshes(*first), b = meshes(*second),
                                          c = meshes(*clear), w = meshes(*wide);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_TRUE(b.size() == 3 && c.size() == 3 && w.size() == 3);
    EXPECT_EQ(a, b);
    EXPECT_NE(c[0], a[0]) << "the glass of another opacity";
    EXPECT_EQ(c[1], a[1]);
    EXPECT_EQ(c[2], a[2]);
    EXPECT_EQ(alpha(a[0]), 191u);
    EXPECT_EQ(alpha(c[0]), 0u);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NE(w[k], a[k]);
        EXPECT_NEAR(width(w[k]), 40, 0.01);
        EXPECT_NEAR(width(a[k]), 20, 0.01);
    }
}

TEST_F(Accessory, BuildsThatFail)
{
    const std::wstring noTab =
        std::wstring(kVaseTab).replace(std::wstring(kVaseTab).find(L"Accesory"), 8, L"Cabinets");
    const struct
    {
        const char* why;
        const wchar_t* block;
        const wchar_t* table;
    } cases[] = {
        {"block without layers", L"bare", kVaseTab},
        {"missing block", L"none", kVaseTab},
        {"table without an accessory tab", L"vase", noTab.c_str()},
    };
    for (const auto& c : cases)
    {
        bool built = true;
        auto accessory = Make(c.block, 0, &built, c.table);
        EXPECT_FALSE(built) << c.why;
        accessory->DeleteParts();
        EXPECT_EQ(accessory->Get2D(), nullptr) << c.why;
        EXPECT_EQ(accessory->GetMeshLayers().GetCount(), 0) << c.why;
    }
    // No block path or no plan view: nothing at all.
    auto bare = std::make_unique<CAccessory>(1, vector3df(), vector3df(), m_View.m_p3DSceneManager,
                                             m_View.m_p3DDriver, &m_View, 1, 1, 1);
    bare->m_pPlanView = &m_View;
    EXPECT_FALSE(bare->BuildFromBlock());
    bare->m_strBlockFile = CString(L"catalog/accessories/blocks/ornel/vase.xvl");
    bare->m_pPlanView = nullptr;
    EXPECT_FALSE(bare->BuildFromBlock());
    EXPECT_EQ(bare->GetGroupNode(), nullptr);
}

TEST_F(Accessory, WireframeByDisplayMode)
{
    bool built = false;
    auto vase = Make(L"vase", 0, &built);
    ASSERT_TRUE(built);
    const auto wire = [&] {
        return static_cast<const CMeshLayer*>(vase->GetMeshLayers().GetHead())
            ->GetNode()
            ->getMaterial(0)
            .Wireframe;
    };
    const struct
    {
        ESurfaceMode mode;
        bool wireframe;
    } steps[] = {{ESurfaceMode::kKeepMaterial, true},
                 {ESurfaceMode::kPlain, true},
                 {ESurfaceMode::kTextured, false},
                 {ESurfaceMode::kPlain, false},
                 {ESurfaceMode::kKeepMaterial, true}};
    for (const auto& s : steps)
    {
        vase->SetDisplayMode(s.mode);
        EXPECT_EQ(wire(), s.wireframe) << "mode " << static_cast<int>(s.mode);
    }
}

TEST_F(Accessory, PickTilesAreMadeOnceAndAgainAfterAMove)
{
    bool built = false;
    auto vase = Make(L"vase", 0, &built);
    ASSERT_TRUE(built);
    irr::scene::ISceneManager* scene = m_View.m_p3DSceneManager;
    const auto hits = [&](irr::scene::ITriangleSelector* selector, float x, float z) {
        irr::core::vector3df point;
        irr::core::triangle3df triangle;
        irr::scene::ISceneNode* node = nullptr;
        return scene->getSceneCollisionManager()->getCollisionPoint(
            irr::core::line3df({x, 200, z}, {x, -200, z}), selector, point, triangle, node);
    };
    irr::scene::ITriangleSelector* first = vase->GetTriangleSelector();
    ASSERT_TRUE(first);
    const int tiles = vase->GetPickTiles().GetCount();
    ASSERT_GT(tiles, 0);
    const void* head = vase->GetPickTiles().GetHead();
    // The box stands at (100, 40) to (115, 60): a ray down its middle meets it, one beside not.
    EXPECT_TRUE(hits(first, 107, 50));
    EXPECT_FALSE(hits(first, 130, 50));
    first->drop();
    irr::scene::ITriangleSelector* second = vase->GetTriangleSelector();
    EXPECT_EQ(vase->GetPickTiles().GetHead(), head) << "the tiles are reused";
    EXPECT_EQ(vase->GetPickTiles().GetCount(), tiles);
    second->drop();
    // Moved: the tiles go, and the next selector finds the accessory at its new place.
    vase->SetPosition(vector3df(300, 0, 40));
    EXPECT_EQ(vase->GetPickTiles().GetCount(), 0);
    m_View.m_p3DSceneManager->getRootSceneNode()->OnAnimate(0);
    irr::scene::ITriangleSelector* moved = vase->GetTriangleSelector();
    EXPECT_TRUE(hits(moved, 307, 50));
    EXPECT_FALSE(hits(moved, 107, 50));
    moved->drop();
    vase->DeleteParts();
    EXPECT_EQ(vase->GetPickTiles().GetCount(), 0);
}

TEST_F(Accessory, ProjectElementAndReportRow)
{
    bool built = false;
    auto vase = Make(L"vase", 0, &built);
    ASSERT_TRUE(built);
    CXMLDataList list;
    vase->WriteXML(&list);
    ASSERT_EQ(list.GetCount(), 1);
    const CXMLItem* u = list.GetFirstItem();
    EXPECT_EQ(u->GetElementName(), L"U");
    EXPECT_EQ(u->GetAttribute(L"P"), L"100,0,40");
    EXPECT_EQ(u->GetAttribute(L"R"), L"0,0,0");
    EXPECT_EQ(u->GetAttribute(L"IsAccessory"), L"1");
    EXPECT_TRUE(u->GetAttribute(L"IsAppliance").IsEmpty());
    ASSERT_TRUE(u->FindChildList(L"Tab"));
    EXPECT_EQ(u->FindChildList(L"Tab")->GetFirstItem()->GetAttribute(L"Reference"), L"VASE-1");
    EXPECT_EQ(u->FindChildList(L"Category"), nullptr) << "an accessory writes no Category";
    vase->WriteXML(nullptr); // nothing, no crash

    CXMLItem row;
    vase->FillReportItem(&row, nullptr);
    EXPECT_EQ(row.GetAttribute(L"ID"), L"VASE-1");
    EXPECT_EQ(row.GetAttribute(L"Hinge"), L"-");
    EXPECT_EQ(row.GetAttribute(L"Price"), L"0.0");
    EXPECT_EQ(row.GetAttribute(L"Width"), L"20cm");
    EXPECT_EQ(row.GetAttribute(L"Depth"), L"15cm");
    EXPECT_EQ(row.GetAttribute(L"Height"), L"30cm");
    // A tab without Vars: no measures.
    vase->m_strTable = CString(L"<Root><Tab Category=\"Accesory\" Reference=\"R\"/></Root>");
    CXMLItem bare;
    vase->FillReportItem(&bare, nullptr);
    EXPECT_EQ(bare.GetAttribute(L"ID"), L"R");
    EXPECT_TRUE(bare.GetAttribute(L"Width").IsEmpty());
    EXPECT_TRUE(bare.GetAttribute(L"Height").IsEmpty());
}
