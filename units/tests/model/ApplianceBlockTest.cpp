/*
 * Checks appliances drawn from a catalogue block rather than from a photo. The fixture writes
 * three small blocks to disk, opens the data folder and fills the material answers; its reader
 * then wraps a kind, a block name and groups into a table and lets a new CAppliance read it. The
 * tests follow the result through the layer records to their mesh nodes, materials and vertex
 * alpha, and on to the plan symbol. Materials are handed over before the table is read, because
 * reading is what dresses the layers.
 */
#include "UnitTestSupport.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "model/Appliance.h"
#include "model/Unit2D.h"
#include "plan/Polyline.h"
#include "settings/Settings.h"

#include <filesystem>
#include <fstream>

namespace
{
using irr::core::vector3df;

// Appliance blocks in a data folder of the test's own, 1 cm cubes' faces on their layers:
// "sink" with the layers Steel, Glass, Chrome and Body and a plan polyline, "plain" with one
// layer and no polyline, "bare" with no layers at all.
class ApplianceBlock : public CUnitBlocksTest
{
protected:
    void SetUp() override
    {
        CUnitBlocksTest::SetUp();
        // A fatal assertion in the base returns only from the base's own SetUp, so without this
        // check the setup would carry on after a failed start.
        if (HasFatalFailure())
            return;
        const auto blocks = BlocksFolder("catalog/Aldermoor/blocks/appliance");
        // The stream is a temporary that closes at the end of its statement, so the text is
        // written out before the folder is opened. The order of the Layer elements is the order in
        // which the records are checked later.
        std::ofstream(blocks / "sink.xvl")
            << R"(<Root><Face L="Steel" P1="0,0,0" P2="1,0,0" P3="1,1,0" P4="0,1,0"/>)"
               R"(<Face L="Glass" P1="0,0,1" P2="1,0,1" P3="1,1,1" P4="1,1,1"/>)"
               R"(<Face L="Chrome" P1="0,0,0" P2="0,1,0" P3="0,1,1" P4="0,0,1"/>)"
               R"(<Face L="Body" P1="1,0,0" P2="1,1,0" P3="1,1,1" P4="1,0,1"/>)"
               R"(<Layer L="Steel"/><Layer L="Glass"/><Layer L="Chrome"/><Layer L="Body"/>)"
               R"(<Polyline nVextex="3"><Point P="0,0,0"/><Point P="1,0,0"/><Point P="1,1,0"/></Polyline>)"
            << kCentimetreScale << "</Root>";
        std::ofstream(blocks / "plain.xvl")
            << R"(<Root><Face L="Steel" P1="0,0,0" P2="1,0,0" P3="1,1,0" P4="0,1,0"/><Layer L="Steel"/>)"
            << kCentimetreScale << "</Root>";
        std::ofstream(blocks / "bare.xvl") << "<Root>" << kCentimetreScale << "</Root>";
        ASSERT_NO_FATAL_FAILURE(OpenDataFolder());
        // The keys are the names that the groups give as Material. "A_49" is a transparency that
        // ends up as a vertex alpha of (1 − value) × 255; the answers cover a missing value, a
        // fraction, unreadable text and a value above 1.
        m_Materials.answers[L"STEEL"] = LR"(<Root><Material A_41="steel.jpg" A_15="sky.jpg"/></Root>)";
        m_Materials.answers[L"GLASS"] = LR"(<Root><Material A_41="glass.jpg" A_49="0.25"/></Root>)";
        m_Materials.answers[L"CHROME"] = LR"(<Root><Material A_41="chrome.jpg" A_49="abc"/></Root>)";
        m_Materials.answers[L"OVER"] = LR"(<Root><Material A_41="o.jpg" A_49="1.5"/></Root>)";
    }
    // Success goes out through ok because gtest's ASSERT macros need a function returning void, so
    // the caller does the asserting. The null parent makes the appliance free-standing.
    std::unique_ptr<CAppliance> Read(const std::wstring& kind, const std::wstring& dwg,
                                     const std::wstring& groups, bool* ok)
    {
        auto appliance = std::make_unique<CAppliance>(
            3, vector3df(0, 0, 0), vector3df(0, 0, 0), m_View.m_p3DSceneManager,
            m_View.m_p3DDriver, &m_View, nullptr);
        appliance->SetMaterials(&m_Materials);
        // The sizes are fixed at 60 wide, 50 deep and 20 high, at elevation 5; the positions and
        // symbol points expected below come from them.
        appliance->m_strTable = CString(
            (L"<Root><Tab Kind=\"" + kind + L"\" Path=\"Aldermoor\"><TabVar Kind=\"kAppliance\">"
             L"<I Photo=\"p\" DWG=\"" + dwg + L"\"><Var Name=\"X\" Value=\"60cm\"/>"
             L"<Var Name=\"Y\" Value=\"50cm\"/><Var Name=\"Z\" Value=\"20cm\"/>"
             L"<Var Name=\"Elevation\" Value=\"5cm\"/>" + groups + L"</I></TabVar></Tab></Root>")
                .c_str());
        // This tree is destroyed on return, so later checks see only what the appliance took over
        // while reading.
        CXML3DTabCabinet document;
        document.LoadFromString(appliance->m_strTable);
        *ok = appliance->ReadFromTable(document.FindRoot()->FindChildList(L"Tab")->GetFirstItem());
        return appliance;
    }
};

// "steel" has to reach the layer "Steel", so names match regardless of case. Body has no group
// here, which gives the row with state -1.
const std::wstring kGroups = LR"(<G Layer="steel" Material="STEEL"/><G Layer="Glass" Material="GLASS"/>
<G Layer="Chrome" Material="CHROME"/>)";

TEST_F(ApplianceBlock, LayersTakeTheirMaterials)
{
    bool ok = false;
    auto sink = Read(L"kSink", L"sink", kGroups, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(sink->GetApplianceMeshes()->GetCount(), 0); // a block, no photo box
    EXPECT_EQ(sink->GetTriangleSelector(), nullptr);
    EXPECT_EQ(sink->GetFootprintSelector(), nullptr);
    const CObList& layers = sink->GetMeshLayers();
    // Fatal on purpose of the loop below: k indexes expected, which has four rows, so a fifth
    // record would read past its end.
    ASSERT_EQ(layers.GetCount(), 4);
    const struct
    {
        const wchar_t* layer;
        const wchar_t* material;
        int state;
        irr::video::E_MATERIAL_TYPE type;
        irr::u32 alpha;
    } expected[] = {
        // "A_15": two-layer reflection (11); no "A_49": alpha 0.
        {L"Steel", L"STEEL", 1, irr::video::EMT_REFLECTION_2_LAYER, 0},
        // "A_49" 0.25: alpha (1 − 0.25) × 255 = 191.25 → 191, transparent reflection (16).
        {L"Glass", L"GLASS", 1, irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER, 191},
        // "abc" reads as no transparency: alpha 0, solid.
        {L"Chrome", L"CHROME", 1, irr::video::EMT_SOLID, 0},
        // No group: white, no material.
        {L"Body", L"", -1, irr::video::EMT_SOLID, 0},
    };
    int k = 0;
    for (POSITION pos = layers.GetHeadPosition(); pos; ++k)
    {
        const CMeshLayer* record = static_cast<const CMeshLayer*>(layers.GetNext(pos));
        const auto& e = expected[k];
        EXPECT_EQ(record->m_strLayerName, e.layer);
        EXPECT_EQ(record->m_strMaterialName, e.material) << k;
        EXPECT_EQ(record->m_nMaterialState, e.state) << k;
        // The cast is unchecked and relies on a layer's node being a mesh node.
        auto* node = static_cast<irr::scene::IMeshSceneNode*>(record->GetNode());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getMaterial(0).MaterialType, e.type) << k;
        const irr::scene::IMeshBuffer* buffer = node->getMesh()->getMeshBuffer(0);
        // Reading the vertices as S3DVertex holds only for buffers of the standard vertex type.
        // The transparent reflection material takes its opacity from this vertex alpha, while a
        // solid one ignores it, so alpha 0 on Chrome does not hide the layer.
        const auto* v = static_cast<const irr::video::S3DVertex*>(buffer->getVertices());
        EXPECT_EQ(v[0].Color.getAlpha(), e.alpha) << k;
        EXPECT_EQ(v[0].Color.getRed(), 255u) << k;
        EXPECT_TRUE(sink->OwnsNode(node));
    }
    // The block's own polyline is the plan symbol.
    ASSERT_NE(sink->Get2D(), nullptr);
    ASSERT_EQ(sink->Get2D()->GetOutlines().size(), 1u);
    // Three points prove that the block's Polyline was used, since the symbol made from the box
    // has four.
    EXPECT_EQ(sink->Get2D()->GetOutlines()[0]->GetPointCount(), 3);
    // A free-standing appliance's group node is moved to its place: elevation 5.
    EXPECT_EQ(sink->GetGroupNode()->getPosition(), vector3df(0, 5, 0));
}

TEST_F(ApplianceBlock, BlocksThatFallBackToThePhotoBox)
{
    // In each row one of the two counts is zero: an appliance shows either the six faces of its
    // photo box or the layers of its block, not both.
    const struct
    {
        const char* why;
        const wchar_t* kind;
        const wchar_t* dwg;
        int photoFaces;
        int layers;
    } cases[] = {
        {"a fridge is always a photo box", L"kFridge", L"sink", 6, 0},
        {"no DWG", L"kHood", L"", 6, 0},
        {"missing block", L"kHood", L"none", 6, 0},
        {"block without layers", L"kRange", L"bare", 6, 0},
        {"block name leaving the folder", L"kSink", L"../../sink", 6, 0},
        {"a tap from its block", L"kTap", L"plain", 0, 1},
    };
    for (const auto& c : cases)
    {
        bool ok = false;
        auto appliance = Read(c.kind, c.dwg, kGroups, &ok);
        EXPECT_TRUE(ok) << c.why;
        EXPECT_EQ(appliance->GetApplianceMeshes()->GetCount(), c.photoFaces) << c.why;
        // The groups also name Glass and Chrome, but "plain" has just a Steel layer: a group
        // without a matching layer adds no record.
        EXPECT_EQ(appliance->GetMeshLayers().GetCount(), c.layers) << c.why;
        // Falling back changes the drawing, not the kind.
        EXPECT_EQ(appliance->GetKind(), c.kind) << c.why;
    }
}

TEST_F(ApplianceBlock, WithoutPlanLinesTheSymbolIsTheBoxRectangle)
{
    bool ok = false;
    auto tap = Read(L"kTap", L"plain", LR"(<G Layer="Steel" Material="OVER"/>)", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(tap->Get2D()->GetOutlines().size(), 1u);
    const CPolyline* line = tap->Get2D()->GetOutlines()[0];
    ASSERT_EQ(line->GetPointCount(), 4);
    // (0,0,0), (0,0,W), (D,0,W), (D,0,0) with W 60, D 50.
    EXPECT_EQ(line->GetPoint(1), vector3df(0, 0, 60));
    EXPECT_EQ(line->GetPoint(2), vector3df(50, 0, 60));
    // "A_49" 1.5 is clamped to 1: alpha 0, but transparent.
    auto* node = static_cast<irr::scene::IMeshSceneNode*>(
        static_cast<const CMeshLayer*>(tap->GetMeshLayers().GetHead())->GetNode());
    EXPECT_EQ(node->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    // Removes the layers and the symbol together, so line and node from above must not be used
    // after this call.
    tap->DeleteParts();
    EXPECT_EQ(tap->GetMeshLayers().GetCount(), 0);
    EXPECT_EQ(tap->Get2D(), nullptr);
}
} // namespace
