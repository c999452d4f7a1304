#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "model/Counter.h"
#include "molding/Molding.h"
#include "plan/Polygon.h"
#include "model/BatchedGroupNode.h"
#include "settings/Settings.h"

namespace
{
using irr::core::vector3df;
using namespace unit_tables;

class UnitSelection : public CUnitTest
{
protected:
    void SetUp() override
    {
        CUnitTest::SetUp();
        g_dMeterToUnit = 100;
        const std::string root = WriteProfiles().string();
        m_View.m_p3DDevice->getFileSystem()->changeWorkingDirectoryTo(root.c_str());
    }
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
    unit->SetDisplayMode(2); // plain: one plain material for all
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
    unit->SetDisplayMode(2);
    EXPECT_TRUE(outer->GetPlain());
    EXPECT_TRUE(unit->m_bBareMode);
    unit->SetDisplayMode(0);
    EXPECT_FALSE(outer->GetPlain());

    unit->SetMoldingsVisible(4 | 64); // baseboard and crown off, backsplash on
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
} // namespace
