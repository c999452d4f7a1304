#include "CountedNode.h"
#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "model/Counter.h"
#include "molding/Molding.h"
#include "plan/Polygon.h"
#include "model/BatchedGroupNode.h"
#include "settings/Settings.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using irr::core::vector3df;
using namespace unit_tables;

class UnitSelection : public CUnitProfilesTest
{
protected:
    int Markers(const CUnit& unit) const
    {
        int shown = 0;
        for (int i = 0; i < 8; ++i)
            shown += unit.GetMarker(i) ? 1 : 0;
        return shown;
    }
};

TEST_F(UnitSelection, BoxShownTwiceHasEightCornersAtTheOutlineAndHeight)
{
    auto unit = Build(BU2D60());
    irr::scene::ISceneNode* group = unit->GetGroupNode();
    const size_t parts = group->getChildren().size();
    unit->ShowSelectionBox(false); // nothing to hide
    unit->SetSelected(true);
    unit->ShowSelectionBox(true);
    EXPECT_EQ(Markers(*unit), 8);
    EXPECT_EQ(group->getChildren().size(), parts + 8);
    // (min x, 0, min z) ... then the same at H = 72; outline x 0..56, z 0..60.
    EXPECT_TRUE(unit->GetMarker(0)->getPosition().equals(vector3df(0, 0, 0)));
    EXPECT_TRUE(unit->GetMarker(2)->getPosition().equals(vector3df(56, 0, 60)));
    EXPECT_TRUE(unit->GetMarker(7)->getPosition().equals(vector3df(56, 72, 0)));
    EXPECT_FALSE(unit->GetMarker(0)->getMaterial(0).Lighting);
    unit->SetSelected(false);
    EXPECT_EQ(Markers(*unit), 0);
    EXPECT_EQ(group->getChildren().size(), parts);
    EXPECT_ANY_THROW(unit->GetMarker(8));
}

TEST_F(UnitSelection, TheSelectedListFollowsEverySelectionAndDestruction)
{
    auto a = Build(BU2D60());
    auto b = Build(BU2D60());
    CUnit bare(3, vector3df(0, 0, 0), vector3df(0, 0, 0), nullptr, nullptr, nullptr);
    const struct
    {
        const char* name;
        std::function<void()> change;
        std::vector<CUnit*> selected; // in the order selected
    } steps[] = {
        {"none at first", [] {}, {}},
        {"a selected", [&] { a->SetSelected(true); }, {a.get()}},
        {"a selected again: listed once", [&] { a->SetSelected(true); }, {a.get()}},
        {"b selected after it", [&] { b->SetSelected(true); }, {a.get(), b.get()}},
        {"a unselected", [&] { a->SetSelected(false); }, {b.get()}},
        {"a unselected again", [&] { a->SetSelected(false); }, {b.get()}},
        {"a unit without a scene is never selected", [&] { bare.SetSelected(true); }, {b.get()}},
        {"a selected again, last", [&] { a->SetSelected(true); }, {b.get(), a.get()}},
        {"b destroyed while selected", [&] { b.reset(); }, {a.get()}},
        {"a destroyed while selected", [&] { a.reset(); }, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(CUnit::GetSelectedUnits(), step.selected);
    }
}

TEST_F(UnitSelection, ArrowsStandAtTheJointsAndAreReplacedWhenShownAgain)
{
    auto unit = Build(BU2D60());
    irr::scene::ISceneNode* group = unit->GetGroupNode();
    const size_t parts = group->getChildren().size();
    unit->ShowSelectionArrows();
    unit->ShowSelectionArrows();
    EXPECT_EQ(group->getChildren().size(), parts + 2);
    ASSERT_NE(unit->GetLeftArrow(), nullptr);
    // Left at (0,0,0) pointing along (0,0,-1), mirrored; right at (0,0,60) along (0,0,1).
    EXPECT_TRUE(unit->GetLeftArrow()->m_Base.equals(vector3df(0, 0, 0)));
    EXPECT_TRUE(unit->GetLeftArrow()->m_Direction.equals(vector3df(0, 0, -1)));
    EXPECT_TRUE(unit->GetLeftArrow()->m_bFlip);
    EXPECT_TRUE(unit->GetRightArrow()->m_Base.equals(vector3df(0, 0, 60)));
    EXPECT_FALSE(unit->GetRightArrow()->m_bFlip);
    unit->HideSelectionArrows();
    EXPECT_EQ(unit->GetLeftArrow(), nullptr);
    EXPECT_EQ(group->getChildren().size(), parts);
}

TEST_F(UnitSelection, PartsAreDrawnFromOneBufferPerMaterialAndFollowTheirTiles)
{
    auto unit = Build(BU2D60());
    auto* group = dynamic_cast<CBatchedGroupNode*>(unit->GetGroupNode());
    ASSERT_NE(group, nullptr);
    int tiles = 0;
    for (const CObList* list : {&unit->m_InnerTiles, &unit->m_OuterTiles})
        tiles += list->GetCount();
    tiles += unit->GetCounter()->GetTiles().GetCount();
    for (const auto* run : {&unit->GetBaseboard(), &unit->GetBacksplash()})
        for (const auto& molding : *run)
            tiles += molding->m_Tiles.GetCount();
    const auto frame = [&] {
        m_View.m_p3DDriver->beginScene();
        m_View.m_p3DSceneManager->drawAll();
        m_View.m_p3DDriver->endScene();
    };
    frame();
    // Carcass (birch is unknown here: no texture), worktop, plinth and upstand materials.
    EXPECT_EQ(group->GetBatchedTileCount(), tiles);
    EXPECT_LE(group->GetBufferCount(), 4);
    // A hidden part leaves the batch with its subtree; shown again it comes back.
    CTile* shelf = static_cast<CTile*>(unit->m_InnerTiles.GetTail());
    while (shelf->getParent() != group)
        shelf = static_cast<CTile*>(shelf->getParent());
    const int shelfTiles = 1 + static_cast<int>(shelf->getChildren().size());
    shelf->setVisible(false);
    frame();
    EXPECT_EQ(group->GetBatchedTileCount(), tiles - shelfTiles);
    shelf->setVisible(true);
    unit->SetDisplayMode(ESurfaceMode::kPlain); // plain: one plain material for all
    frame();
    EXPECT_EQ(group->GetBatchedTileCount(), tiles);
    EXPECT_EQ(group->GetBufferCount(), 1);
}

TEST_F(UnitSelection, FootprintLiesOneCentimetreUnderTheFloor)
{
    // Elevation 90: the group node stands at 90, the footprint at local -(1 + 90) = -91.
    auto unit = Build(BU2D60(L"<Var Name=\"Elevation\" Value=\"90cm\"/>"));
    // The first "Elevation" of the list wins: build one whose only elevation is 90.
    std::wstring text = BU2D60().Str();
    text.replace(text.find(L"<Var Name=\"Elevation\" Value=\"10cm\"/>"), 36,
                 L"<Var Name=\"Elevation\" Value=\"90cm\"/>");
    unit = Build(CString(text.c_str()));
    EXPECT_FLOAT_EQ(unit->GetGroupNode()->getPosition().Y, 90);
    irr::scene::ITriangleSelector* first = unit->GetFootprintSelector();
    irr::scene::ITriangleSelector* selector = unit->GetFootprintSelector(); // replaces the tile
    ASSERT_NE(selector, nullptr);
    first->drop();
    std::vector<irr::core::triangle3df> triangles(16);
    irr::s32 count = 0;
    m_View.m_p3DSceneManager->getRootSceneNode()->OnAnimate(0);
    selector->getTriangles(triangles.data(), 16, count);
    ASSERT_GT(count, 0);
    for (irr::s32 i = 0; i < count; ++i) // world heights: 90 - 91 = -1
        EXPECT_NEAR(triangles[size_t(i)].pointA.Y, -1, 0.001f);
    selector->drop();
}

TEST_F(UnitSelection, ThePickedNodeIsTheUnitsAndSelectorsNeedAScene)
{
    auto unit = Build(BU2D60(), nullptr, nullptr, vector3df(100, 0, 100));
    m_View.m_p3DSceneManager->getRootSceneNode()->OnAnimate(0);
    irr::scene::ITriangleSelector* selector = unit->GetTriangleSelector();
    ASSERT_NE(selector, nullptr);
    // A ray straight down onto the middle of the unit (world 100 + 28, 100 + 30) hits its top.
    irr::core::line3df ray(vector3df(128, 500, 130), vector3df(128, -500, 130));
    vector3df hit;
    irr::core::triangle3df triangle;
    irr::scene::ISceneNode* node = nullptr;
    ASSERT_TRUE(m_View.m_p3DSceneManager->getSceneCollisionManager()->getCollisionPoint(
        ray, selector, hit, triangle, node));
    EXPECT_NEAR(hit.Y, 10 + 72, 0.01f); // elevation + height
    EXPECT_TRUE(unit->OwnsNode(node));
    selector->drop();
    // The scene's own pick along the same ray (every node with a selector): the cabinet's.
    irr::scene::ISceneNode* picked =
        m_View.m_p3DSceneManager->getSceneCollisionManager()->getSceneNodeAndCollisionPointFromRay(
            ray, hit, triangle);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(unit->OwnsNode(picked));

    CUnit bare(2, vector3df(0, 0, 0), vector3df(0, 0, 0), nullptr, nullptr, nullptr);
    EXPECT_EQ(bare.GetTriangleSelector(), nullptr);
    EXPECT_EQ(bare.GetFootprintSelector(), nullptr);
}

TEST_F(UnitSelection, LightingVisibilityDisplayModeAndDeletingParts)
{
    auto unit = Build(BU2D60());
    CTile* outer = static_cast<CTile*>(unit->m_OuterTiles.GetHead());
    // The carcass material's flags.
    EXPECT_TRUE(outer->getMaterial(0).Lighting);
    EXPECT_FALSE(outer->getMaterial(0).TextureLayer[0].BilinearFilter);
    EXPECT_TRUE(outer->getMaterial(0).TextureLayer[0].TrilinearFilter);
    EXPECT_TRUE(outer->getMaterial(0).TextureLayer[0].AnisotropicFilter);
    unit->SetLighting(false, true);
    EXPECT_FALSE(outer->getMaterial(0).Lighting);
    EXPECT_FALSE(outer->getMaterial(0).NormalizeNormals);
    unit->SetDisplayMode(ESurfaceMode::kPlain);
    EXPECT_TRUE(outer->GetPlain());
    EXPECT_TRUE(unit->m_bBareMode);
    unit->SetDisplayMode(ESurfaceMode::kTextured);
    EXPECT_FALSE(outer->GetPlain());

    unit->SetMoldingsVisible(ELayer::kBaseboard | ELayer::kCrown); // backsplash stays on
    EXPECT_FALSE(unit->GetBaseboard()[0]->m_bVisible);
    EXPECT_TRUE(unit->GetBacksplash()[0]->m_bVisible);
    unit->SetVisible(false);
    EXPECT_FALSE(unit->IsVisible());
    EXPECT_FALSE(outer->isVisible());
    EXPECT_FALSE(unit->GetCounter()->IsVisible());

    irr::scene::ISceneNode* group = unit->GetGroupNode();
    unit->DeleteParts();
    unit->DeleteParts(); // a second call finds nothing left
    EXPECT_TRUE(group->getChildren().empty());
    EXPECT_EQ(unit->GetCounter(), nullptr);
    EXPECT_TRUE(unit->GetBaseboard().empty());
}

// Counts the passes that animate the node it is put on.
class CPassCounter : public irr::scene::ISceneNodeAnimator
{
public:
    void animateNode(irr::scene::ISceneNode*, irr::u32) override { ++passes; }
    irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode*,
                                                irr::scene::ISceneManager*) override
    {
        return nullptr;
    }
    int passes = 0;
};

// A unit's parts drawn from a few buffers: every change a part can take shows in the next
// frame's buffers, and the animation pass keeps every part's world placement current, frame
// after frame.
class BatchedParts : public UnitSelection
{
protected:
    void SetUp() override
    {
        UnitSelection::SetUp();
        if (HasFatalFailure())
            return;
        BuildUnit();
    }
    // A new unit drawn once; the part chosen.
    void BuildUnit()
    {
        m_Unit.reset();
        m_pPart = nullptr;
        m_Unit = Build(BU2D60());
        m_pGroup = dynamic_cast<CBatchedGroupNode*>(m_Unit->GetGroupNode());
        ASSERT_NE(m_pGroup, nullptr);
        // A carcass board without parts under it that shares its material with another board.
        for (POSITION pos = m_Unit->m_InnerTiles.GetHeadPosition(); pos && !m_pPart;)
        {
            auto* tile = static_cast<CTile*>(m_Unit->m_InnerTiles.GetNext(pos));
            if (tile->getChildren().empty() && tile->GetPointCount() >= 3 && Shares(tile))
                m_pPart = tile;
        }
        ASSERT_NE(m_pPart, nullptr);
        Frame();
        m_nTiles = m_pGroup->GetBatchedTileCount();
        m_nBuffers = m_pGroup->GetBufferCount();
        ASSERT_GT(m_nTiles, 1);
    }
    void Frame()
    {
        m_View.m_p3DDriver->beginScene();
        m_View.m_p3DSceneManager->drawAll();
        m_View.m_p3DDriver->endScene();
    }
    // Whether another visible part under the group has the tile's texture and material type.
    bool Shares(const CTile* tile) const
    {
        bool shared = false;
        Visit(m_pGroup, [&](CTile* other) {
            const irr::video::SMaterial& a = other->GetMeshBuffer().Material;
            const irr::video::SMaterial& b = tile->GetMeshBuffer().Material;
            shared = shared || (other != tile && a.getTexture(0) == b.getTexture(0) &&
                                a.MaterialType == b.MaterialType);
        });
        return shared;
    }
    // Every visible tile under node (through tiles only), parents first.
    static void Visit(irr::scene::ISceneNode* node, const std::function<void(CTile*)>& visit)
    {
        for (irr::scene::ISceneNode* child : node->getChildren())
        {
            auto* tile = dynamic_cast<CTile*>(child);
            if (!tile || !tile->isVisible())
                continue;
            visit(tile);
            Visit(tile, visit);
        }
    }
    // The box of the batched parts' corners in the group's frame, worked out from the parts.
    irr::core::aabbox3df PartsBox() const
    {
        irr::core::aabbox3df box;
        bool first = true;
        Visit(m_pGroup, [&](CTile* tile) {
            irr::core::matrix4 toGroup = tile->getRelativeTransformation();
            for (irr::scene::ISceneNode* up = tile->getParent(); up != m_pGroup;
                 up = up->getParent())
                toGroup = up->getRelativeTransformation() * toGroup;
            const irr::scene::SMeshBufferLightMap& mesh = tile->GetMeshBuffer();
            for (irr::u32 v = 0; v < mesh.getVertexCount(); ++v)
            {
                vector3df at = mesh.Vertices[v].Pos;
                toGroup.transformVect(at);
                if (first)
                    box.reset(at), first = false;
                else
                    box.addInternalPoint(at);
            }
        });
        return box;
    }
    static bool Near(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b)
    {
        return a.MinEdge.equals(b.MinEdge, 0.01f) && a.MaxEdge.equals(b.MaxEdge, 0.01f);
    }

    std::unique_ptr<CUnit> m_Unit;
    CBatchedGroupNode* m_pGroup = nullptr;
    CTile* m_pPart = nullptr;
    int m_nTiles = 0;
    int m_nBuffers = 0;
};

TEST_F(BatchedParts, EveryChangeOfAPartShowsInTheNextFramesBuffers)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        // Expected batched parts and buffers relative to before; the box is checked as well.
        int tiles;
        int buffers;
    };
    const Case cases[] = {
        {"hidden", [this] { m_pPart->setVisible(false); }, -1, 0},
        {"moved up by 5 m",
         [this] { m_pPart->setPosition(m_pPart->getPosition() + vector3df(0, 500, 0)); },
         0, 0},
        {"turned", [this] { m_pPart->setRotation(vector3df(0, 90, 30)); }, 0, 0},
        {"scaled", [this] { m_pPart->setScale(vector3df(3, 3, 3)); }, 0, 0},
        // Into a buffer of its own, drawn in the transparent pass.
        {"made transparent",
         [this]
         { m_pPart->getMaterial(0).MaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL; },
         0, 1},
        {"given its own texture",
         [this]
         {
             m_pPart->getMaterial(0).setTexture(
                 0, m_View.m_p3DDriver->addTexture({4, 4}, "own part texture"));
         },
         0, 1},
        {"drawn plain", [this] { m_pPart->SetPlain(true); }, 0, 1},
        {"keeping the driver's material", [this] { m_pPart->SetKeepMaterial(true); },
         0, 1},
        {"display mode plain", [this] { m_pPart->SetDisplayMode(ESurfaceMode::kPlain); }, 0, 1},
        {"rebuilt three times larger with as many corners",
         [this]
         {
             const irr::u32 vertices = m_pPart->GetMeshBuffer().getVertexCount();
             std::vector<vector3df> corners;
             for (int i = 0; i < m_pPart->GetPointCount(); ++i)
                 corners.push_back(m_pPart->GetPoint(i) * 3.0f + vector3df(0, 300, 0));
             m_pPart->ClearPoints();
             for (const vector3df& corner : corners)
                 m_pPart->AddPoint(corner);
             ASSERT_TRUE(m_pPart->BuildMesh());
             ASSERT_EQ(m_pPart->GetMeshBuffer().getVertexCount(), vertices);
         },
         0, 0},
        {"given a part under it",
         [this]
         {
             CTile* child = new CTile(m_pPart, m_View.m_p3DSceneManager, vector3df(0, 1, 0));
             for (const vector3df& corner : {vector3df(0, 400, 0), vector3df(10, 400, 0),
                                             vector3df(10, 400, 10), vector3df(0, 400, 10)})
                 child->AddPoint(corner);
             ASSERT_TRUE(child->BuildMesh());
             child->drop();
         },
         1, 1}, // a new tile's default material is a batch of its own
        {"given a part under the group",
         [this]
         {
             CTile* child = new CTile(m_pGroup, m_View.m_p3DSceneManager, vector3df(0, 1, 0));
             for (const vector3df& corner : {vector3df(0, -300, 0), vector3df(10, -300, 0),
                                             vector3df(10, -300, 10), vector3df(0, -300, 10)})
                 child->AddPoint(corner);
             ASSERT_TRUE(child->BuildMesh());
             child->drop();
         },
         1, 1}, // a new tile's default material is a batch of its own
        {"removed", [this] { m_pPart->remove(); }, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuildUnit();
        if (HasFatalFailure())
            return;
        // Frames with nothing changed leave the buffers as they are.
        Frame();
        EXPECT_EQ(m_pGroup->GetBatchedTileCount(), m_nTiles);
        c.change();
        if (HasFatalFailure())
            return;
        Frame();
        EXPECT_EQ(m_pGroup->GetBatchedTileCount(), m_nTiles + c.tiles);
        EXPECT_EQ(m_pGroup->GetBufferCount(), m_nBuffers + c.buffers);
        EXPECT_TRUE(Near(m_pGroup->getBoundingBox(), PartsBox()))
            << "buffers' box " << m_pGroup->getBoundingBox().MinEdge.X << ","
            << m_pGroup->getBoundingBox().MinEdge.Y << " .. "
            << m_pGroup->getBoundingBox().MaxEdge.X << "," << m_pGroup->getBoundingBox().MaxEdge.Y
            << "; the parts' " << PartsBox().MinEdge.X << "," << PartsBox().MinEdge.Y << " .. "
            << PartsBox().MaxEdge.X << "," << PartsBox().MaxEdge.Y;
    }
}

TEST_F(BatchedParts, EveryPassLeavesEachPartsWorldPlacementCurrent)
{
    irr::scene::ISceneNode* root = m_View.m_p3DSceneManager->getRootSceneNode();
    const vector3df before = m_pPart->getAbsolutePosition();
    // The unit (not turned) moved: the part follows in the next pass.
    m_pGroup->setPosition(m_pGroup->getPosition() + vector3df(100, 0, 0));
    root->OnAnimate(0);
    EXPECT_TRUE(m_pPart->getAbsolutePosition().equals(before + vector3df(100, 0, 0), 0.01f));
    // The part moved by 7 along its parent's z.
    vector3df step(0, 0, 7);
    m_pPart->getParent()->getAbsoluteTransformation().rotateVect(step);
    ASSERT_GT(step.getLength(), 1.0f);
    m_pPart->setPosition(m_pPart->getPosition() + vector3df(0, 0, 7));
    root->OnAnimate(0);
    EXPECT_TRUE(
        m_pPart->getAbsolutePosition().equals(before + vector3df(100, 0, 0) + step, 0.01f));
    // Moved back without a pass in between, then drawn: where it started.
    m_pGroup->setPosition(m_pGroup->getPosition() - vector3df(100, 0, 0));
    m_pPart->setPosition(m_pPart->getPosition() - vector3df(0, 0, 7));
    Frame();
    EXPECT_TRUE(m_pPart->getAbsolutePosition().equals(before, 0.01f));

    // Animators on a part and on a node drawn by itself (a selection marker) run in every pass.
    m_Unit->SetSelected(true);
    m_Unit->ShowSelectionBox(true);
    Frame();
    irr::scene::ISceneNode* marker = m_Unit->GetMarker(0);
    ASSERT_NE(marker, nullptr);
    auto* onPart = new CPassCounter;
    auto* onMarker = new CPassCounter;
    m_pPart->addAnimator(onPart);
    marker->addAnimator(onMarker);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(onPart->passes, 3);
    EXPECT_EQ(onMarker->passes, 3);
    // The marker follows the unit too.
    const vector3df markerAt = marker->getAbsolutePosition();
    m_pGroup->setPosition(m_pGroup->getPosition() + vector3df(0, 0, 50));
    Frame();
    EXPECT_TRUE(marker->getAbsolutePosition().equals(markerAt + vector3df(0, 0, 50), 0.01f));
    onPart->drop();
    onMarker->drop();
}

// A part that counts its animation passes.
using CCountedTile = CCounted<CTile>;

// The 3D scene behind the plan is animated before each pick, snap and plan frame but never
// drawn: once a pass has placed a unit's parts, later passes leave them as they are until a
// part or the unit changes, as they do in a drawn scene.
TEST_F(UnitSelection, AnUndrawnUnitsPartsAreAnimatedAgainOnlyAfterAChange)
{
    auto unit = Build(BU2D60());
    ASSERT_NE(unit, nullptr);
    auto* group = dynamic_cast<CBatchedGroupNode*>(unit->GetGroupNode());
    ASSERT_NE(group, nullptr);
    auto* part = new CCountedTile(group, m_View.m_p3DSceneManager, vector3df(0, 1, 0),
                                  vector3df(5, 0, 0));
    part->drop();
    irr::scene::ISceneNode* root = m_View.m_p3DSceneManager->getRootSceneNode();
    for (int i = 0; i < 3; ++i)
        root->OnAnimate(0);
    EXPECT_EQ(part->passes, 1);
    const vector3df at = group->getAbsolutePosition();
    EXPECT_TRUE(part->getAbsolutePosition().equals(at + vector3df(5, 0, 0), 0.01f));

    // The part moved: the next pass places it, the one after leaves it.
    part->setPosition(vector3df(5, 0, 7));
    root->OnAnimate(0);
    root->OnAnimate(0);
    EXPECT_EQ(part->passes, 2);
    EXPECT_TRUE(part->getAbsolutePosition().equals(at + vector3df(5, 0, 7), 0.01f));

    // The unit moved (not turned): its part follows in the next pass.
    group->setPosition(group->getPosition() + vector3df(100, 0, 0));
    root->OnAnimate(0);
    root->OnAnimate(0);
    EXPECT_EQ(part->passes, 3);
    EXPECT_TRUE(part->getAbsolutePosition().equals(at + vector3df(105, 0, 7), 0.01f));
}
} // namespace
