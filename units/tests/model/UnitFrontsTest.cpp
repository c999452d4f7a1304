// Fronts built from a cabinet's door combinations: segments, pieces in front of (or behind)
// their edge, gaps, thickness, door items and a handle placed in the unit's frame.
//
// BU2D60 (kNOR): 60 wide along z, 56 deep along x, 72 high. Outline points (0,0,0), (0,0,60),
// (56,0,60), (56,0,0); edges back, side, front, side; edge map entry i stands for edge 3 − i,
// so segment 1 is the front edge 2 and segment 0 the side edge 3.
#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "model/BatchedGroupNode.h"
#include "settings/Settings.h"
#include "table/SteadyLibrary.h"
#include "tiles/PartCarrier.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <cwchar>
#include <string>

using unit_tables::FrontTable;
using unit_tables::kFrontOnSegment1;

// One door on the front edge, hinged right ("A" without "L"), its handle at the top ("T").
const wchar_t* const kOneDoor = LR"(<I ID="DC1"><D K="kDoor" HPos="TA" HSPin="H"/></I>)";

class UnitFronts : public CUnitTest
{
protected:
    std::unique_ptr<CUnit> BuildOneDoor(bool* built)
    {
        return Build(FrontTable(kFrontOnSegment1, kOneDoor), built);
    }
};

TEST_F(UnitFronts, SegmentsOfTheEdgeMap)
{
    bool built = false;
    auto unit = Build(unit_tables::BU2D60(), &built);
    ASSERT_TRUE(built);
    const struct
    {
        int segment;
        irr::core::vector3df start, end;
        bool front;
    } cases[] = {
        {0, {56, 0, 0}, {0, 0, 0}, false},
        {1, {56, 0, 60}, {56, 0, 0}, true},
        {2, {0, 0, 60}, {56, 0, 60}, false},
        {3, {0, 0, 0}, {0, 0, 60}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.segment);
        irr::core::vector3df v, end, start;
        unit->GetSegmentVector(c.segment, v, end, start);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(v, c.start - c.end);
        unit->GetFrontSegmentVector(c.segment, v, end, start);
        EXPECT_EQ(v.getLength() > 0, c.front);
    }
    for (int bad : {-1, 4, 1000})
    {
        irr::core::vector3df v(1, 1, 1), end(1, 1, 1), start(1, 1, 1);
        unit->GetSegmentVector(bad, v, end, start);
        EXPECT_EQ(v, irr::core::vector3df(0, 0, 0)) << bad;
        EXPECT_EQ(start, irr::core::vector3df(0, 0, 0)) << bad;
    }
    CPointArray backs;
    unit->CollectEdgesOfType(backs, CUnit::kSideBack);
    ASSERT_EQ(backs.GetSize(), 2);
    EXPECT_EQ(backs[0], irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(backs[1], irr::core::vector3df(0, 0, 60));
}

TEST_F(UnitFronts, DoorStandsInFrontOfItsEdgeWithItsGaps)
{
    bool built = false;
    auto unit = BuildOneDoor(&built);
    ASSERT_TRUE(built);
    ASSERT_EQ(unit->GetDoorItems().size(), 1u);
    const auto boards = Boards(*unit, unit->GetDoorTiles());
    ASSERT_EQ(boards.size(), 1u);
    // In front of x = 56 by 2 cm; gap 0.2 all round: z 0.2..59.8 (59.6 wide), y 0.2..71.8.
    ExpectBox(boards[0], {56, 0.2f, 0.2f, 58, 71.8f, 59.8f}, "door");
    const CUnit::CDoorItem& item = unit->GetDoorItems()[0];
    EXPECT_EQ(item.kind, L"kDoor");
    EXPECT_EQ(item.segment, 1);
    EXPECT_DOUBLE_EQ(item.scaleX, 2);
    EXPECT_DOUBLE_EQ(item.scaleY, 72);
    EXPECT_DOUBLE_EQ(item.scaleZ, 60);
    // The table gives no hinge side "L": automatic gives 1, right.
    EXPECT_EQ(item.swing, L"R");
    EXPECT_EQ(item.tiles.size(), 6u) << "bottom, top and four sides";
    EXPECT_EQ(unit->GetDoorSetup().GetRecordCount(), 1);

    // A click on the door picks the unit: a ray from the room towards the back meets the
    // door's face at x = 58 (not the carcass front at 56); deleting the parts takes the door.
    EXPECT_TRUE(unit->OwnsNode(item.tiles[2]));
    m_View.m_p3DSceneManager->getRootSceneNode()->OnAnimate(0);
    irr::scene::ITriangleSelector* selector = unit->GetTriangleSelector();
    ASSERT_TRUE(selector);
    irr::core::vector3df hit;
    irr::core::triangle3df triangle;
    irr::scene::ISceneNode* node = nullptr;
    // The unit stands 10 up (its elevation): the door's middle is at 10 + 36.
    EXPECT_TRUE(m_View.m_p3DSceneManager->getSceneCollisionManager()->getCollisionPoint(
        irr::core::line3df({200, 46, 30}, {-100, 46, 30}), selector, hit, triangle, node));
    EXPECT_NEAR(hit.X, 58, 0.01);
    selector->drop();
    unit->DeleteParts();
    EXPECT_TRUE(unit->GetDoorItems().empty());
    EXPECT_TRUE(unit->GetDoorTiles().empty());
}

// The door picture is fitted to each face, however wide the door: the outer face's two
// texture layers (the door texture and the door picture over it) run from 0 to 1 across the
// face, one corner of the picture on each corner of the face, u along the front and v up.
TEST_F(UnitFronts, ThePictureSpansEachDoorFace)
{
    const struct
    {
        const wchar_t* combination;
        std::vector<float> faceStarts; // along z; each face from there by width
        float width;
    } cases[] = {
        // One door over 60: gaps 0.2, the face z 0.2..59.8.
        {LR"(<I ID="DC1"><D K="kDoor" HPos="TA"/></I>)", {0.2f}, 59.6f},
        // Two doors of 30, meeting without a gap (this table gives no "GapCenter"): faces
        // 0.2..30 and 30..59.8.
        {LR"(<I ID="DC1"><D K="kDoor" Qty="2" QD="H" HPos="TA"/></I>)", {0.2f, 30.0f}, 29.8f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.combination));
        bool built = false;
        auto unit = Build(FrontTable(kFrontOnSegment1, c.combination), &built);
        ASSERT_TRUE(built);
        ASSERT_EQ(unit->GetDoorItems().size(), c.faceStarts.size());
        for (size_t door = 0; door < c.faceStarts.size(); ++door)
        {
            SCOPED_TRACE("door " + std::to_string(door));
            CTile* face = unit->GetDoorItems()[door].tiles[2];
            irr::core::matrix4 toUnit = face->getRelativeTransformation();
            for (auto* up = face->getParent(); up && up != unit->GetGroupNode();
                 up = up->getParent())
                toUnit = up->getRelativeTransformation() * toUnit;
            const auto& vertices = face->GetMeshBuffer().Vertices;
            ASSERT_EQ(vertices.size(), 4u);
            // Corners as fractions of the face (0 or 1): along z from its start, up from 0.2 by
            // 71.6 (72 high, gaps 0.2); the face stands at x = 58, 2 cm out of the front at 56.
            struct SCorner
            {
                int along, up;
                irr::core::vector2df uv;
            };
            std::vector<SCorner> corners;
            for (irr::u32 i = 0; i < vertices.size(); ++i)
            {
                irr::core::vector3df p = vertices[i].Pos;
                toUnit.transformVect(p);
                EXPECT_NEAR(p.X, 58, 0.01);
                const float along = (p.Z - c.faceStarts[door]) / c.width;
                const float up = (p.Y - 0.2f) / 71.6f;
                ASSERT_NEAR(along, std::round(along), 1e-4) << "not on a corner";
                ASSERT_NEAR(up, std::round(up), 1e-4) << "not on a corner";
                EXPECT_EQ(vertices[i].TCoords2, vertices[i].TCoords) << "the picture's layer";
                corners.push_back(
                    {int(std::round(along)), int(std::round(up)), vertices[i].TCoords});
            }
            // u follows the face's length and v its height, from 0 at one end to 1 at the other.
            const auto start = std::find_if(corners.begin(), corners.end(),
                                            [](const SCorner& k) { return k.uv.X == 0; });
            ASSERT_NE(start, corners.end()) << "no corner at u = 0";
            const SCorner& origin = *start;
            std::set<std::pair<float, float>> picture;
            for (const SCorner& k : corners)
            {
                EXPECT_EQ(k.uv.X, k.along == origin.along ? 0.0f : 1.0f);
                EXPECT_EQ(k.uv.Y, k.up == origin.up ? origin.uv.Y : 1.0f - origin.uv.Y);
                EXPECT_TRUE(k.uv.Y == 0 || k.uv.Y == 1) << k.uv.Y;
                picture.insert({k.uv.X, k.uv.Y});
            }
            EXPECT_EQ(picture.size(), 4u) << "each corner of the picture on a corner of the face";
        }
    }
}

TEST_F(UnitFronts, PiecesByKindThicknessAndSide)
{
    bool built = false;
    // Segment 1: two stacked drawers. No "Segment": segment 0, the side edge 3, a side panel.
    auto unit = Build(
        FrontTable(std::wstring(kFrontOnSegment1) + LR"(<Front><Open IDDC="SP"/></Front>
<Front Segment="1"><Open IDDC="NONE"/></Front>)",
                   LR"(<I ID="DC1"><D K="kDrawer" Qty="2"/></I><I ID="SP"><D K="kSidePanel"/></I>)",
                   LR"(H="L")"),
        &built);
    ASSERT_TRUE(built);
    ASSERT_EQ(unit->GetDoorItems().size(), 3u);
    const auto boards = Boards(*unit, unit->GetDoorTiles());
    ASSERT_EQ(boards.size(), 3u);
    // Drawers 1.9 thick (InputY), 36 high each, no gaps (their definition has none).
    ExpectBox(boards[0], {56, 0, 0, 57.9f, 36, 60}, "lower drawer");
    ExpectBox(boards[1], {56, 36, 0, 57.9f, 72, 60}, "upper drawer");
    // The side edge runs from (56,0,0) to (0,0,0): origin (0,0,0), d = +x, p = −z. The panel
    // moves behind the edge line: z 0..2 inside the unit, 56 long, 2 cm by default.
    ExpectBox(boards[2], {0, 0, 0, 56, 72, 2}, "side panel");
    EXPECT_EQ(unit->GetDoorItems()[0].swing, L"L") << "hinged left by the tab's \"H\"";
    EXPECT_EQ(unit->GetDoorItems()[2].segment, 0);
    EXPECT_DOUBLE_EQ(unit->GetDoorItems()[0].scaleX, 1.9);
    // The unknown combination is noted.
    bool noted = false;
    for (int i = 0; i < unit->GetBuildNotes().GetSize(); ++i)
        noted = noted || unit->GetBuildNotes()[i].Find(L"NONE") >= 0;
    EXPECT_TRUE(noted);
}

TEST_F(UnitFronts, DefinitionsWithoutPictureAndTablesWithoutCombinationsBuildNothing)
{
    bool built = false;
    auto fixed = Build(FrontTable(kFrontOnSegment1, LR"(<I ID="DC1"><D K="kFixedFront"/></I>)"),
                       &built);
    ASSERT_TRUE(built);
    EXPECT_TRUE(fixed->GetDoorItems().empty()) << "a definition without \"PHOTO\"";
    auto unknown = Build(FrontTable(kFrontOnSegment1, LR"(<I ID="DC1"><D K="kGarage"/></I>)"),
                         &built);
    EXPECT_TRUE(unknown->GetDoorItems().empty()) << "a kind without definition";
    auto none = Build(unit_tables::BU2D60(kFrontOnSegment1), &built);
    ASSERT_TRUE(built);
    EXPECT_TRUE(none->GetDoorItems().empty()) << "no \"DoorCombination\"";
}

// A handle block in a data folder of the test's own: one face on layer "0", 1 × 1 × 1 cm,
// stretched to the handle item's 12 × 2 × 1.
class UnitHandles : public UnitFronts
{
protected:
    void SetUp() override
    {
        UnitFronts::SetUp();
        if (HasFatalFailure())
            return;
        m_folder = std::filesystem::temp_directory_path() /
                   ("vlcr-handles-" + std::to_string(getpid()));
        const auto blocks = m_folder / "catalog" / "T" / "blocks" / "handle";
        std::filesystem::create_directories(blocks);
        std::ofstream(blocks / "bar.xvl")
            << R"(<Root><Face L="0" P1="0,0,0" P2="1,0,0" P3="1,1,1" P4="0,1,1"/><Layer L="0"/>)"
               R"(<Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/></Root>)";
        m_settings.DataFolder(CString(m_folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
    }
    void TearDown() override
    {
        CloseArchiveFileSystem();
        std::filesystem::remove_all(m_folder);
    }
    // The unit's one handle; null where it has none or more.
    static CMeshLayer* OnlyHandle(const CUnit& unit)
    {
        if (unit.GetBlockLayers().GetCount() != 1)
            return nullptr;
        return static_cast<CMeshLayer*>(unit.GetBlockLayers().GetHead());
    }
    // The one-door cabinet; null, with a failure, where it is not built or has not one handle.
    std::unique_ptr<CUnit> BuildWithHandle()
    {
        bool built = false;
        auto unit = BuildOneDoor(&built);
        EXPECT_TRUE(built);
        EXPECT_NE(OnlyHandle(*unit), nullptr) << unit->GetBlockLayers().GetCount() << " handles";
        return built && OnlyHandle(*unit) ? std::move(unit) : nullptr;
    }
    std::filesystem::path m_folder;
};

TEST_F(UnitHandles, HandlePlacedWhereItsRecordSays)
{
    auto unit = BuildWithHandle();
    ASSERT_NE(unit, nullptr);
    CMeshLayer* layer = OnlyHandle(*unit);
    // Hinged right ("A" without "L"): the handle goes left; "T". The definition gives no
    // offsets, so the handle stands at the corner of the door's face, within its 0.2 gaps:
    // x = 0.2, z = 72 − 0.2 − 1 = 70.8. The front's origin is (56,0,0), d = +z, p = +x:
    // position (56,0,0) + d·0.2 + p·2 + (0,70.8,0).
    const irr::core::vector3df position = layer->GetNode()->getPosition();
    EXPECT_TRUE(position.equals(irr::core::vector3df(58, 70.8f, 0.2f)))
        << position.X << "," << position.Y << "," << position.Z;
    EXPECT_EQ(layer->GetNode()->getRotation(), irr::core::vector3df(0, 0, 0));
    // Under the carrier of the unit's fronts, which hangs under the unit's group node.
    const irr::scene::ISceneNode* carrier = layer->GetNode()->getParent();
    EXPECT_NE(dynamic_cast<const CPartCarrier*>(carrier), nullptr);
    EXPECT_EQ(carrier ? carrier->getParent() : nullptr, unit->GetGroupNode());
    EXPECT_TRUE(unit->OwnsNode(layer->GetNode()));

    // "HPos" "NO": no handle; a handle item without size: no block, noted.
    auto none = Build(FrontTable(kFrontOnSegment1, LR"(<I ID="DC1"><D K="kDoor" HPos="NO"/></I>)"));
    EXPECT_EQ(none->GetBlockLayers().GetCount(), 0);
}

// Doors switched off in the layers hide the handles with them; the carcass stays.
TEST_F(UnitHandles, SwitchingTheDoorsOffHidesTheirHandles)
{
    auto unit = BuildWithHandle();
    ASSERT_NE(unit, nullptr);
    auto* handle = OnlyHandle(*unit)->GetNode();
    CTile* door = unit->GetDoorTiles().front();
    auto* carcass = static_cast<CTile*>(unit->m_OuterTiles.GetHead());
    for (bool visible : {false, true})
    {
        SCOPED_TRACE(visible);
        unit->SetDoorsVisible(visible);
        // Hidden by what they hang under: asked through the chain.
        EXPECT_EQ(handle->isTrulyVisible(), visible);
        EXPECT_EQ(door->isTrulyVisible(), visible);
        EXPECT_TRUE(carcass->isVisible());
    }
}

TEST_F(UnitHandles, MissingSizesBlocksAndUnsafeNamesPlaceNoHandleAndAreNoted)
{
    const auto notes = [](const CUnit& unit) {
        std::wstring all;
        for (int i = 0; i < unit.GetBuildNotes().GetSize(); ++i)
            all += unit.GetBuildNotes()[i].Str() + L"\n";
        return all;
    };
    const struct
    {
        const char* name;
        const wchar_t* from; // replaced in the table
        const wchar_t* to;
        const wchar_t* note;
    } cases[] = {
        {"handle item without Vars", LR"(<Var Name="X" Value="12cm"/><Var Name="Y" Value="2cm"/>
<Var Name="Z" Value="1cm"/>)", L"", L"handle without size"},
        {"block file missing", L"DWG=\"bar\"", L"DWG=\"none\"", L"handle block not placed"},
        {"block name leaving the folder", L"DWG=\"bar\"", L"DWG=\"../../bar\"",
         L"handle block name refused"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring table =
            FrontTable(kFrontOnSegment1, LR"(<I ID="DC1"><D K="kDoor" HPos="TA"/></I>)").Str();
        const size_t at = table.find(c.from);
        ASSERT_NE(at, std::wstring::npos);
        table.replace(at, std::wcslen(c.from), c.to);
        bool built = false;
        auto unit = Build(CString(table.c_str()), &built);
        ASSERT_TRUE(built);
        EXPECT_EQ(unit->GetDoorItems().size(), 1u) << "the door stands without its handle";
        EXPECT_EQ(unit->GetBlockLayers().GetCount(), 0);
        EXPECT_NE(notes(*unit).find(c.note), std::wstring::npos) << ToUtf8(notes(*unit));
    }
}

// Units of one handle block show one mesh: each unit's node keeps its own look and place, and
// a block edited on disk gives the units built after it the new shape, within a steady
// stretch after the stretch, while the units built before keep theirs.
TEST_F(UnitHandles, UnitsOfOneHandleShareItsMeshUntilTheBlockChangesOnDisk)
{
    const CString table = FrontTable(kFrontOnSegment1, kOneDoor);
    const auto handleOf = [](const CUnit& unit) -> irr::scene::IMeshSceneNode*
    {
        CMeshLayer* layer = OnlyHandle(unit);
        return layer ? static_cast<irr::scene::IMeshSceneNode*>(layer->GetNode()) : nullptr;
    };
    // The handle's depth out of the door: the block's y (1 cm) stretched to the item's 2.
    const auto depthOf = [](irr::scene::IMeshSceneNode* node)
    {
        const irr::core::aabbox3df box = node->getMesh()->getBoundingBox();
        return box.MaxEdge.X - box.MinEdge.X;
    };
    bool built = false;
    auto first = Build(table, &built, nullptr, {0, 0, 0});
    ASSERT_TRUE(built);
    auto second = Build(table, &built, nullptr, {100, 0, 0});
    ASSERT_TRUE(built);
    irr::scene::IMeshSceneNode* a = handleOf(*first);
    irr::scene::IMeshSceneNode* b = handleOf(*second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getMesh(), b->getMesh());
    EXPECT_NEAR(depthOf(a), 2, 1e-4);

    // One unit's handle dressed and hidden: the other's look stays.
    irr::video::ITexture* texture = m_View.m_p3DDriver->addTexture({2, 2}, "handle-look");
    a->getMaterial(0).setTexture(0, texture);
    a->setVisible(false);
    EXPECT_EQ(b->getMaterial(0).getTexture(0), nullptr);
    EXPECT_TRUE(b->isVisible());

    // The block edited on disk: half as deep.
    const auto block = m_folder / "catalog" / "T" / "blocks" / "handle" / "bar.xvl";
    std::ofstream(block)
        << R"(<Root><Face L="0" P1="0,0,0" P2="1,0,0" P3="1,0.5,1" P4="0,0.5,1"/><Layer L="0"/>)"
           R"(<Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/></Root>)";
    auto third = Build(table, &built);
    ASSERT_TRUE(built);
    ASSERT_TRUE(handleOf(*third));
    EXPECT_NEAR(depthOf(handleOf(*third)), 1, 1e-4);
    EXPECT_NEAR(depthOf(a), 2, 1e-4) << "built before the edit";

    // Within a steady stretch the block read at its start stays; the next stretch reads the
    // edit made during the one before.
    std::unique_ptr<CUnit> fourth, fifth;
    {
        CSteadyLibrary steady;
        fourth = Build(table, &built);
        std::ofstream(block)
            << R"(<Root><Face L="0" P1="0,0,0" P2="1,0,0" P3="1,0.25,1" P4="0,0.25,1"/>)"
               R"(<Layer L="0"/><Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/></Root>)";
        fifth = Build(table, &built);
    }
    ASSERT_TRUE(handleOf(*fourth) && handleOf(*fifth));
    EXPECT_EQ(handleOf(*fourth)->getMesh(), handleOf(*third)->getMesh());
    EXPECT_EQ(handleOf(*fifth)->getMesh(), handleOf(*third)->getMesh());
    {
        CSteadyLibrary steady;
        auto sixth = Build(table, &built);
        ASSERT_TRUE(handleOf(*sixth));
        EXPECT_NEAR(depthOf(handleOf(*sixth)), 0.5, 1e-4);
    }
}

// A handle's faces are drawn from its unit's buffers, and every change to it reaches them: hidden
// with the doors, moved, given another material (a restyle, the lighting switch), or made glass
// (then from a buffer of the transparent pass, after the solid parts).
TEST_F(UnitHandles, HandlesAreDrawnFromTheUnitsBuffersAndFollowTheirChanges)
{
    auto unit = BuildWithHandle();
    ASSERT_NE(unit, nullptr);
    auto* handle = OnlyHandle(*unit)->GetNode();
    auto* group = dynamic_cast<CBatchedGroupNode*>(unit->GetGroupNode());
    ASSERT_NE(group, nullptr);
    const auto frame = [&] {
        m_View.m_p3DDriver->beginScene();
        m_View.m_p3DSceneManager->drawAll();
        m_View.m_p3DDriver->endScene();
    };
    // The block's one layer is one mesh buffer.
    frame();
    EXPECT_EQ(group->GetBatchedMeshBufferCount(), 1);

    unit->SetDoorsVisible(false);
    frame();
    EXPECT_EQ(group->GetBatchedMeshBufferCount(), 0);
    unit->SetDoorsVisible(true);
    frame();
    EXPECT_EQ(group->GetBatchedMeshBufferCount(), 1);

    // The handle's 1 cm block reaches from its place (x 58) back into the door; moved 5 out
    // (x 63) it stands in front of everything else, and the buffers' box follows it.
    handle->setPosition(handle->getPosition() + irr::core::vector3df(5, 0, 0));
    frame();
    EXPECT_FLOAT_EQ(group->getBoundingBox().MaxEdge.X, 63.0f);

    const auto drawnWith = [&](const std::function<bool(const irr::video::SMaterial&)>& test) {
        int count = 0;
        for (const CBatchedGroupNode::CBatch& batch : group->GetBatches())
            count += test(batch.material) ? 1 : 0;
        return count;
    };
    handle->getMaterial(0).Shininess = 77.0f;
    frame();
    EXPECT_EQ(drawnWith([](const auto& m) { return m.Shininess == 77.0f; }), 1);
    handle->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    frame();
    EXPECT_EQ(drawnWith([](const auto& m) { return m.Shininess == 77.0f && !m.Lighting; }), 1);

    handle->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    frame();
    EXPECT_EQ(group->GetBatchedMeshBufferCount(), 1);
    EXPECT_EQ(drawnWith([](const auto& m) { return m.Shininess == 77.0f && !m.isTransparent(); }),
              0);
    int glass = 0;
    for (const CBatchedGroupNode::CBatch& batch : group->GetBatches())
        glass += batch.transparent && batch.material.Shininess == 77.0f ? 1 : 0;
    EXPECT_EQ(glass, 1);
}
