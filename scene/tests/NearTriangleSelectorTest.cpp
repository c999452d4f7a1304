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
                tile->SetFaceMode(ETileFaces::kBothSides);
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

// Told which node moves, the selector looks again only at the members under it; its answers
// stay those of a selector built afresh where every member now stands. Each case says which
// node moves and moves it (a unit's group, the whole scene's root two levels above the tiles,
// one tile alone) over three places; probes along the row, beside it and slanting across it
// must meet what a fresh selector meets.
TEST_F(NearTriangleSelectorTest, ToldWhatMovesItLooksOnlyThereAndAnswersAsAFreshSelector)
{
    struct Case
    {
        const char* name;
        irr::scene::ISceneNode* moving;
        irr::scene::ISceneNode* moved;
        irr::u32 looked; // members looked at by a query after a move
    };
    const std::vector<Case> cases = {
        {"a unit's group", m_Groups[3], m_Groups[3], 2},
        {"the root above the groups", m_pScene->getRootSceneNode(), m_Groups[5], 20},
        {"one tile", m_Tiles[15], m_Tiles[15], 1},
    };
    const std::vector<line3df> probes = {
        {{-50, 30, 30}, {950, 30, 30}},    {{-50, 30, 230}, {950, 30, 230}},
        {{-50, 30, 530}, {950, 30, 530}},  {{990, 30, 230}, {-10, 30, 230}},
        {{-50, 30, 260}, {950, 30, 260}},  {{590, 30, -10}, {830, 30, 700}},
    };
    const std::vector<vector3df> shifts = {{0, 0, 200}, {20, 0, 500}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pNear->SetOnlyMoving(c.moving);
        EXPECT_EQ(m_pNear->GetOnlyMoving(), c.moving);
        const vector3df home = c.moved->getPosition();
        for (const vector3df& shift : shifts)
        {
            c.moved->setPosition(home + shift);
            UpdatePositions();
            auto* fresh = new CNearTriangleSelector;
            fresh->addTriangleSelector(m_pUnits);
            for (const line3df& probe : probes)
            {
                const Hit near = Cast(m_pNear, probe);
                const Hit afresh = Cast(fresh, probe);
                ASSERT_EQ(near.found, afresh.found) << shift.Z << " " << probe.start.Z;
                EXPECT_EQ(near.node, afresh.node);
                if (near.found)
                {
                    EXPECT_TRUE(near.point.equals(afresh.point));
                }
            }
            EXPECT_EQ(m_pNear->GetLastLookedCount(), c.looked);
            fresh->drop();
        }
        c.moved->setPosition(home);
        UpdatePositions();
    }
    m_pNear->SetOnlyMoving(nullptr);
}

// The promise covers what moves from the moment it is given to the moment it ends: a unit moved
// just before it is given, and one moved while it stood though it was not the one told (the
// caller broke it), are both seen at the first query after the promise starts or ends.
TEST_F(NearTriangleSelectorTest, WhatMovedBeforeOrOutsideThePromiseIsSeenWhenItStartsAndEnds)
{
    const line3df along({-50, 30, 30}, {950, 30, 30});
    const line3df farther({-50, 30, 530}, {950, 30, 530});
    EXPECT_EQ(TileOf(Cast(m_pNear, along)), 0);
    // Moved before the promise: the first unit goes 5 m farther.
    m_Groups[0]->setPosition({0, 0, 500});
    UpdatePositions();
    m_pNear->SetOnlyMoving(m_Groups[7]);
    EXPECT_EQ(TileOf(Cast(m_pNear, farther)), 0);
    EXPECT_EQ(m_pNear->GetLastLookedCount(), 20u);
    EXPECT_EQ(TileOf(Cast(m_pNear, along)), 2);
    EXPECT_EQ(m_pNear->GetLastLookedCount(), 2u); // the seventh unit's only
    // Moved while the promise stands (broken), and queried: that query takes up the tiles'
    // count of moves (what it answers is not promised).
    m_Groups[0]->setPosition({0, 0, 0});
    UpdatePositions();
    Cast(m_pNear, farther);
    EXPECT_EQ(m_pNear->GetLastLookedCount(), 2u);
    // The promise ends: the next query sees the first unit back in the row, although no tile
    // has moved since the last query.
    m_pNear->SetOnlyMoving(nullptr);
    EXPECT_EQ(m_pNear->GetOnlyMoving(), nullptr);
    EXPECT_FALSE(Cast(m_pNear, farther).found);
    EXPECT_EQ(m_pNear->GetLastLookedCount(), 20u);
    EXPECT_EQ(TileOf(Cast(m_pNear, along)), 0);
    // Without a promise nothing is looked at again while no tile moves.
    EXPECT_EQ(m_pNear->GetLastLookedCount(), 0u);
}

// Members added while a promise stands are under it as the ones before: a unit's selector added
// to a selector told its group moves is followed there.
TEST_F(NearTriangleSelectorTest, AMemberAddedUnderThePromiseIsFollowed)
{
    auto* own = new CNearTriangleSelector;
    own->SetOnlyMoving(m_Groups[4]);
    own->addTriangleSelector(m_pUnits);
    const line3df farther({-50, 30, 530}, {950, 30, 530});
    EXPECT_FALSE(Cast(own, farther).found);
    m_Groups[4]->setPosition({400, 0, 500});
    UpdatePositions();
    EXPECT_EQ(TileOf(Cast(own, farther)), 8);
    EXPECT_EQ(own->GetLastLookedCount(), 2u);
    m_Groups[4]->setPosition({400, 0, 0});
    UpdatePositions();
    own->removeAllTriangleSelectors();
    own->drop();
}

} // namespace
