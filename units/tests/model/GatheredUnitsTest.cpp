// Units that stand still are drawn together by their scene's gatherer, a unit that changes by
// itself until it has stood still for a frame; the gathered buffers stand where the units are.
#include "HolderTestSupport.h"
#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "model/BatchedGroupNode.h"
#include "model/GatheredUnits.h"
#include "model/UnitHolder.h"
#include "nodes/DummyNode.h"
#include "settings/Settings.h"

#include <algorithm>
#include <functional>

namespace
{
using irr::core::vector3df;
using namespace unit_tables;

class GatheredUnits : public CUnitProfilesTest
{
protected:
    void SetUp() override
    {
        CUnitProfilesTest::SetUp();
        if (HasFatalFailure())
            return;
        PlaceUnits();
    }
    void TearDown() override
    {
        m_Units.clear();
        if (m_pGatherer)
            m_pGatherer->drop();
        CGatheredUnits::SetEnabled(true);
    }
    // Two units side by side in one region of the room, the third far away in another, drawn
    // twice: the second frame gathers them.
    void PlaceUnits()
    {
        m_Units.clear();
        CGatheredUnits::SetEnabled(true);
        for (const vector3df& at : {vector3df(0, 0, 0), vector3df(0, 0, 60), vector3df(0, 0, 1200)})
        {
            bool built = false;
            m_Units.push_back(Build(BU2D60(), &built, nullptr, at));
            ASSERT_TRUE(built);
        }
        Frame();
        Frame();
        if (!m_pGatherer)
            m_pGatherer = CGatheredUnits::Grab(m_View.m_p3DSceneManager);
    }
    void Frame()
    {
        m_View.m_p3DDriver->beginScene();
        m_View.m_p3DSceneManager->drawAll();
        m_View.m_p3DDriver->endScene();
    }
    CBatchedGroupNode& Node(size_t unit) const
    {
        return *dynamic_cast<CBatchedGroupNode*>(m_Units[unit]->GetGroupNode());
    }
    // Which units' nodes the last frame gathered, as a string of 0 and 1.
    std::string Gathered() const
    {
        std::string which;
        for (size_t i = 0; i < m_Units.size(); ++i)
            which += Node(i).IsGathered() ? '1' : '0';
        return which;
    }
    // The world box of the units' drawn buffers, worked out from each node's buffers.
    irr::core::aabbox3df UnitsBox() const
    {
        irr::core::aabbox3df box;
        bool first = true;
        for (size_t i = 0; i < m_Units.size(); ++i)
        {
            if (!Node(i).IsGathered())
                continue;
            irr::core::aabbox3df own = Node(i).getBoundingBox();
            Node(i).getAbsoluteTransformation().transformBoxEx(own);
            if (first)
                box = own, first = false;
            else
                box.addInternalBox(own);
        }
        return box;
    }

    std::vector<std::unique_ptr<CUnit>> m_Units;
    CGatheredUnits* m_pGatherer = nullptr;
};

TEST_F(GatheredUnits, AChangedUnitDrawsItselfForAFrameAndItsRegionIsBuiltAgainWithIt)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        // Gathered in the frame after the change, and in the one after that.
        const char* next;
        const char* settled;
        // Regions built again over those two frames.
        int rebuilds;
    };
    const Case cases[] = {
        {"nothing", [] {}, "111", "111", 0},
        // Moved within its region: its region leaves it out, then takes it at its new place.
        {"moved", [this] { m_Units[1]->SetPosition({0, 0, 300}); }, "101", "111", 2},
        {"a part moved",
         [this]
         {
             CTile* part = static_cast<CTile*>(m_Units[1]->m_InnerTiles.GetHead());
             part->setPosition(part->getPosition() + vector3df(0, 50, 0));
         },
         "101", "111", 2},
        {"hidden", [this] { m_Units[0]->SetVisible(false); }, "011", "011", 1},
        // Alone in its region: the region goes with it and comes back with it.
        {"drawn plain", [this] { m_Units[2]->SetDisplayMode(ESurfaceMode::kPlain); }, "110", "111",
         1},
        // Parts that draw with the driver's material draw in their own place among the nodes.
        {"keeping the driver's material",
         [this] { m_Units[2]->SetDisplayMode(ESurfaceMode::kKeepMaterial); }, "110", "110", 0},
        {"drawn unit by unit", [] { CGatheredUnits::SetEnabled(false); }, "000", "000", 0},
        // The selection box's corners draw themselves, so the unit is visited in every frame;
        // its buffers stay gathered as they are.
        {"selected",
         [this]
         {
             m_Units[1]->SetSelected(true);
             m_Units[1]->ShowSelectionBox(true);
         },
         "111", "111", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlaceUnits();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Gathered(), "111");
        EXPECT_EQ(m_pGatherer->GetRegionCount(), 2);
        const int rebuilds = m_pGatherer->GetRebuildCount();
        c.change();
        Frame();
        EXPECT_EQ(Gathered(), c.next);
        Frame();
        EXPECT_EQ(Gathered(), c.settled);
        EXPECT_EQ(m_pGatherer->GetRebuildCount() - rebuilds, c.rebuilds);
        Frame();
        EXPECT_EQ(Gathered(), c.settled);
        EXPECT_EQ(m_pGatherer->GetRebuildCount() - rebuilds, c.rebuilds);
        // The gatherer holds what the nodes say it holds.
        const std::string gathered = Gathered();
        EXPECT_EQ(m_pGatherer->GetNodeCount(),
                  static_cast<int>(std::count(gathered.begin(), gathered.end(), '1')));
    }
}

// A unit that stands still costs nothing in a frame: its scene's holder of units walks only the
// units that changed, until they stand gathered again, and those that need every frame.
TEST_F(GatheredUnits, OnlyTheUnitsThatChangedAreVisited)
{
    CUnitHolder* holder = CUnitHolder::Of(m_View.m_p3DSceneManager);
    ASSERT_EQ(Node(0).getParent(), holder);
    ASSERT_EQ(holder->getParent(), m_View.m_p3DSceneManager->getRootSceneNode());
    struct Case
    {
        const char* name;
        std::function<void()> change;
        // Units woken by the change, visited in the frame after it, and once it has stood still
        // a frame.
        int woken;
        int changed;
        int settled;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0, 0, 0},
        {"moved", [this] { m_Units[1]->SetPosition({0, 0, 300}); }, 1, 1, 0},
        {"a part's lighting switched off",
         [this]
         {
             static_cast<CTile*>(m_Units[2]->m_InnerTiles.GetHead())->getMaterial(0).Lighting =
                 false;
         },
         1, 1, 0},
        {"hidden", [this] { Node(0).setVisible(false); }, 1, 0, 0},
        // Nothing changed: a layer list applied again leaves every unit standing still.
        {"shown as it was",
         [this]
         {
             m_Units[0]->SetVisible(true);
             Node(1).setVisible(true);
         },
         0, 0, 0},
        // Its box's corners draw themselves: visited while they are shown.
        {"selected",
         [this]
         {
             m_Units[1]->SetSelected(true);
             m_Units[1]->ShowSelectionBox(true);
         },
         1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlaceUnits();
        if (HasFatalFailure())
            return;
        Frame();
        ASSERT_EQ(holder->GetAwakeCount(), 0);
        c.change();
        EXPECT_EQ(holder->GetAwakeCount(), c.woken);
        Frame();
        EXPECT_EQ(holder->GetAwakeCount(), c.changed);
        Frame();
        EXPECT_EQ(holder->GetAwakeCount(), c.settled);
    }
}

// The holder knows where each child stands in its list, so that a unit goes without a walk over
// the others; the list keeps the order the engine gives it, whichever way a child comes or goes.
TEST_F(GatheredUnits, TheHoldersChildrenKeepTheirOrderAsTheyComeAndGo)
{
    CUnitHolder* holder = CUnitHolder::Of(m_View.m_p3DSceneManager);
    auto* other = new CDummyNode(holder, m_View.m_p3DSceneManager);
    other->drop(); // the holder's reference keeps it
    // The units' nodes are kept by their scene alone: held here while they are out.
    for (size_t unit : {0, 1, 2})
        Node(unit).grab();
    ExpectHeldChildrenKeepTheirOrder(holder, {&Node(0), &Node(1), &Node(2), other});
    for (size_t unit : {0, 1, 2})
        Node(unit).drop();
    EXPECT_TRUE(holder->KnowsChildPlaces());
}

// Any other node hung under the holder is walked in every pass, as under the root.
TEST_F(GatheredUnits, AnotherNodeUnderTheHolderIsPlacedInEveryPass)
{
    CUnitHolder* holder = CUnitHolder::Of(m_View.m_p3DSceneManager);
    auto* other = new CDummyNode(holder, m_View.m_p3DSceneManager);
    other->drop(); // the holder's reference keeps it
    for (float x : {5.0f, 9.0f})
    {
        other->setPosition({x, 0, 0});
        Frame();
        EXPECT_FLOAT_EQ(other->getAbsolutePosition().X, x);
    }
    other->remove();
    Frame();
    EXPECT_EQ(Gathered(), "111");
}

TEST_F(GatheredUnits, TheGatheredBuffersStandWhereTheUnitsAreNow)
{
    const auto expectUnitsBox = [this]
    {
        const irr::core::aabbox3df drawn = m_pGatherer->getBoundingBox();
        EXPECT_TRUE(drawn.MinEdge.equals(UnitsBox().MinEdge, 0.01f))
            << drawn.MinEdge.X << "," << drawn.MinEdge.Z << " vs " << UnitsBox().MinEdge.X
            << "," << UnitsBox().MinEdge.Z;
        EXPECT_TRUE(drawn.MaxEdge.equals(UnitsBox().MaxEdge, 0.01f))
            << drawn.MaxEdge.X << "," << drawn.MaxEdge.Z << " vs " << UnitsBox().MaxEdge.X
            << "," << UnitsBox().MaxEdge.Z;
    };
    expectUnitsBox();
    // The far unit comes over beside the others, turned, and stands still there.
    m_Units[2]->SetPosition({0, 0, 150});
    m_Units[2]->SetRotation({0, 90, 0});
    Frame();
    Frame();
    ASSERT_EQ(Gathered(), "111");
    EXPECT_EQ(m_pGatherer->GetRegionCount(), 1);
    expectUnitsBox();
    EXPECT_LT(m_pGatherer->getBoundingBox().MaxEdge.Z, 300.0f);
    // Another moves along the run within the region and stands still there: its corners
    // reach z = 300 + 60.
    m_Units[1]->SetPosition({0, 0, 300});
    Frame();
    Frame();
    ASSERT_EQ(Gathered(), "111");
    expectUnitsBox();
    EXPECT_GT(m_pGatherer->getBoundingBox().MaxEdge.Z, 359.0f);
}

TEST_F(GatheredUnits, RemovedUnitsLeaveTheirRegions)
{
    m_Units.erase(m_Units.begin() + 1, m_Units.end());
    Frame();
    ASSERT_EQ(Gathered(), "1");
    EXPECT_EQ(m_pGatherer->GetNodeCount(), 1);
    EXPECT_EQ(m_pGatherer->GetRegionCount(), 1);
    EXPECT_TRUE(m_pGatherer->getBoundingBox().MaxEdge.equals(UnitsBox().MaxEdge, 0.01f));
    EXPECT_LT(m_pGatherer->getBoundingBox().MaxEdge.Z, 61.0f);
}
} // namespace
