#include "nodes/NearTriangleSelector.h"
#include "tiles/Tile.h"

#include "SceneTestSupport.h"

#include <string>
#include <vector>

using irr::core::line3df;
using irr::core::vector3df;

namespace
{

// Ten "units" in a row along x, 100 apart: each a group node with two upright faces of 60 x 90
// (its left side at local x = 0 and its right side at x = 40, both across z 0..60), each face
// a tile of its own. Every unit's tiles are gathered in a meta selector of their own, and the
// units' selectors in one more, as the plan gathers them for the placing tools.
class NearTriangleSelectorTest : public CNullDeviceTest
{
protected:
    void SetUp() override
    {
        CNullDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pUnits = m_pScene->createMetaTriangleSelector();
        for (int i = 0; i < 10; ++i)
        {
            irr::scene::ISceneNode* group = m_pScene->addEmptySceneNode();
            group->setPosition({100.0f * static_cast<float>(i), 0, 0});
            m_Groups.push_back(group);
            irr::scene::IMetaTriangleSelector* unit = m_pScene->createMetaTriangleSelector();
            for (float x : {0.0f, 40.0f})
            {
                CTile* tile = new CTile(group, m_pScene, {1, 0, 0});
                for (const vector3df& p : {vector3df(x, 0, 0), vector3df(x, 0, 60),
                                           vector3df(x, 90, 60), vector3df(x, 90, 0)})
                    tile->AddPoint(p);
                tile->SetFaceMode(0);
                EXPECT_TRUE(tile->BuildMesh());
                m_Tiles.push_back(tile);
                irr::scene::ITriangleSelector* own = tile->CreateTriangleSelector();
                unit->addTriangleSelector(own);
                own->drop();
                tile->drop();
            }
            m_pUnits->addTriangleSelector(unit);
            unit->drop();
        }
        UpdatePositions();
        m_pNear = new CNearTriangleSelector;
        m_pNear->addTriangleSelector(m_pUnits);
    }
    void TearDown() override
    {
        m_pNear->drop();
        m_pUnits->drop();
        CNullDeviceTest::TearDown();
    }

    struct Hit
    {
        bool found = false;
        vector3df point;
        irr::scene::ISceneNode* node = nullptr;
    };
    Hit Cast(irr::scene::ITriangleSelector* selector, const line3df& line)
    {
        Hit hit;
        irr::core::triangle3df triangle;
        hit.found = m_pScene->getSceneCollisionManager()->getCollisionPoint(
            line, selector, hit.point, triangle, hit.node);
        return hit;
    }
    // The near selector's answer is the plain meta selector's. (Not its node: the plain one
    // counts places in its answer as if every member had given all its triangles, so it can
    // name another member's node; the cases check the node through TileOf.)
    void ExpectSameAsPlain(const line3df& line, bool found)
    {
        const Hit plain = Cast(m_pUnits, line);
        const Hit near = Cast(m_pNear, line);
        ASSERT_EQ(plain.found, found);
        ASSERT_EQ(near.found, found);
        if (!found)
            return;
        EXPECT_TRUE(near.point.equals(plain.point))
            << near.point.X << "," << near.point.Y << "," << near.point.Z;
    }
    // The index of the tile whose node got the hit; -1 for none.
    int TileOf(const Hit& hit) const
    {
        for (std::size_t i = 0; i < m_Tiles.size(); ++i)
            if (m_Tiles[i] == hit.node)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<irr::scene::ISceneNode*> m_Groups;
    std::vector<CTile*> m_Tiles;
    irr::scene::IMetaTriangleSelector* m_pUnits = nullptr;
    CNearTriangleSelector* m_pNear = nullptr;
};

TEST_F(NearTriangleSelectorTest, AnswersAsThePlainSelectorAskingOnlyNearTiles)
{
    struct Case
    {
        const char* name;
        line3df line;
        bool found;
        int tile;       // the tile hit (units' tiles in order: left, right)
        irr::u32 asked; // at most this many tiles asked
    };
    const std::vector<Case> cases = {
        // 10 m along the row from its left: the first unit's left face; all are in reach.
        {"along the row", {{-50, 30, 30}, {950, 30, 30}}, true, 0, 20},
        {"along the row backwards", {{990, 30, 30}, {-10, 30, 30}}, true, 19, 20},
        // From inside the fourth unit to the right: its own right face.
        {"from inside a unit", {{320, 2, 10}, {1320, 2, 10}}, true, 7, 14},
        // Between the fourth and fifth units: nothing in between, the two faces not reached.
        {"in a gap", {{345, 30, 30}, {395, 30, 30}}, false, -1, 0},
        {"above every unit", {{-50, 95, 30}, {950, 95, 30}}, false, -1, 0},
        {"beside the row", {{-50, 30, 70}, {950, 30, 70}}, false, -1, 0},
        // Straight down inside the sixth unit, as a footprint probe goes: nothing to ask.
        {"down inside a unit", {{520, 200, 30}, {520, -800, 30}}, false, -1, 0},
        // Slanting into the seventh unit: its left face, its right one behind.
        {"slanting into a unit", {{590, 30, -10}, {650, 30, 70}}, true, 12, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectSameAsPlain(c.line, c.found);
        const Hit near = Cast(m_pNear, c.line);
        EXPECT_EQ(TileOf(near), c.tile);
        EXPECT_LE(m_pNear->GetLastAskedCount(), c.asked);
    }
    EXPECT_EQ(m_pNear->getTriangleCount(), m_pUnits->getTriangleCount());
    EXPECT_EQ(m_pNear->getTriangleCount(), 80); // 20 faces of two triangles, both sides
}

TEST_F(NearTriangleSelectorTest, FollowsAUnitThatMovedAfterwards)
{
    const line3df along({-50, 30, 30}, {950, 30, 30});
    const line3df farther({-50, 30, 530}, {950, 30, 530});
    EXPECT_EQ(TileOf(Cast(m_pNear, along)), 0);
    EXPECT_FALSE(Cast(m_pNear, farther).found);
    // The first unit goes 5 m farther in z: the row's probe now meets the second unit, and a
    // probe along its new place finds it.
    m_Groups[0]->setPosition({0, 0, 500});
    UpdatePositions();
    ExpectSameAsPlain(along, true);
    EXPECT_EQ(TileOf(Cast(m_pNear, along)), 2);
    ExpectSameAsPlain(farther, true);
    EXPECT_EQ(TileOf(Cast(m_pNear, farther)), 0);
    // And back again.
    m_Groups[0]->setPosition({0, 0, 0});
    UpdatePositions();
    EXPECT_EQ(TileOf(Cast(m_pNear, along)), 0);
    EXPECT_FALSE(Cast(m_pNear, farther).found);
}

TEST_F(NearTriangleSelectorTest, ARemovedSelectorIsNoLongerAsked)
{
    auto* own = new CNearTriangleSelector;
    irr::scene::IMetaTriangleSelector* lone = m_pScene->createMetaTriangleSelector();
    irr::scene::ITriangleSelector* first = m_Tiles[0]->CreateTriangleSelector();
    lone->addTriangleSelector(first);
    first->drop();
    own->addTriangleSelector(lone);
    own->addTriangleSelector(m_pUnits);
    EXPECT_EQ(own->getSelectorCount(), 2u);
    EXPECT_EQ(own->getTriangleCount(), 84);
    EXPECT_TRUE(own->removeTriangleSelector(m_pUnits));
    EXPECT_FALSE(own->removeTriangleSelector(m_pUnits));
    EXPECT_EQ(own->getTriangleCount(), 4);
    // Only the first unit's left face is left: a probe from the second unit finds nothing.
    EXPECT_FALSE(Cast(own, {{110, 30, 30}, {950, 30, 30}}).found);
    EXPECT_EQ(TileOf(Cast(own, {{-50, 30, 30}, {950, 30, 30}})), 0);
    own->removeAllTriangleSelectors();
    EXPECT_EQ(own->getTriangleCount(), 0);
    EXPECT_FALSE(Cast(own, {{-50, 30, 30}, {950, 30, 30}}).found);
    lone->drop();
    own->drop();
}

} // namespace
