// Emptying the plan: every unit's nodes leave both scenes, each unit whole and in the order the
// units were made, so that each node is found at the head of its parent's list.
#include "PlanFixture.h"

#include "model/Appliance.h"
#include "model/UnitHolder.h"
#include "nodes/PlanHolder.h"

#include <memory>
#include <vector>

namespace
{
using namespace plantest;
using irr::core::vector3df;

// What the probes of one scene saw: alive[i] while the node at place i of the list the units'
// nodes hang in (when the probes were hung) is in the scene; for each node that went, the places before it
// whose nodes were still there. The probes left on the scene's own nodes go with it.
struct SLeaving
{
    ~SLeaving();
    std::vector<bool> alive;
    std::vector<std::vector<size_t>> earlierStillThere;
    std::vector<irr::scene::ISceneNode*> probes;
};

// Hangs under a unit's node (or a node beside them) and dies with it: the child's last reference goes when its owner
// takes it out of the scene.
class CLeaveProbe : public irr::scene::ISceneNode
{
public:
    CLeaveProbe(irr::scene::ISceneNode* node, SLeaving& seen, size_t place)
        : ISceneNode(node, node->getSceneManager()), m_Seen(seen), m_Place(place)
    {
    }
    ~CLeaveProbe() override
    {
        m_Seen.alive[m_Place] = false;
        std::vector<size_t> earlier;
        for (size_t i = 0; i < m_Place; ++i)
            if (m_Seen.alive[i])
                earlier.push_back(i);
        m_Seen.earlierStillThere[m_Place] = earlier;
    }
    void render() override {}
    const irr::core::aabbox3df& getBoundingBox() const override { return m_Box; }

private:
    SLeaving& m_Seen;
    size_t m_Place;
    irr::core::aabbox3df m_Box;
};

SLeaving::~SLeaving()
{
    for (size_t i = 0; i < probes.size(); ++i)
        if (alive[i])
            probes[i]->remove();
}

// Probes on the children of parent: the plan's holder of units' symbols, or the 3D scene's
// holder of units.
void HangProbes(irr::scene::ISceneNode* parent, SLeaving& seen)
{
    const auto& children = parent->getChildren();
    seen.alive.assign(children.size(), true);
    seen.earlierStillThere.assign(children.size(), {});
    std::vector<irr::scene::ISceneNode*> nodes;
    for (irr::scene::ISceneNode* node : children)
        nodes.push_back(node);
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        seen.probes.push_back(new CLeaveProbe(nodes[i], seen, i));
        seen.probes.back()->drop();
    }
}

TEST_F(PlanTest, ClearTakesEachUnitOutWholeInTheOrderTheUnitsWereMade)
{
    irr::scene::ISceneManager* plan = m_View.m_p2DSceneManager;
    irr::scene::ISceneManager* space = m_View.m_p3DSceneManager;
    // In both scenes the units' nodes hang under the scene's holder, itself under the root.
    irr::scene::ISceneNode* spaceUnits = CUnitHolder::Of(space);
    irr::scene::ISceneNode* planUnits = CPlanHolder::Of(plan);
    const size_t planBefore = planUnits->getChildren().size();
    const size_t planRootBefore = plan->getRootSceneNode()->getChildren().size();
    const size_t spaceBefore = spaceUnits->getChildren().size();
    const size_t spaceRootBefore = space->getRootSceneNode()->getChildren().size();
    // Cabinets keep their own symbol while their housed appliances' symbols go, and appliances
    // standing on their own take theirs: a mix of both after one another.
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {0, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {300, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {80, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {140, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {400, 0, 0}, {0, 0, 0}, false));
    ASSERT_EQ(m_Plan.GetUnits().size(), 5u);
    ASSERT_EQ(m_Plan.GetUnits()[3]->GetAppliances().size(), 2u);
    // Five symbols and the two sinks' in the plan; five group nodes in 3D.
    ASSERT_EQ(planUnits->getChildren().size(), planBefore + 7);
    ASSERT_EQ(plan->getRootSceneNode()->getChildren().size(), planRootBefore);
    ASSERT_EQ(spaceUnits->getChildren().size(), spaceBefore + 5);
    ASSERT_EQ(space->getRootSceneNode()->getChildren().size(), spaceRootBefore);

    SLeaving planSeen, spaceSeen;
    HangProbes(planUnits, planSeen);
    HangProbes(spaceUnits, spaceSeen);
    m_Plan.Clear();

    EXPECT_TRUE(m_Plan.GetUnits().empty());
    EXPECT_EQ(planUnits->getChildren().size(), planBefore);
    EXPECT_EQ(plan->getRootSceneNode()->getChildren().size(), planRootBefore);
    EXPECT_EQ(spaceUnits->getChildren().size(), spaceBefore);
    EXPECT_EQ(space->getRootSceneNode()->getChildren().size(), spaceRootBefore);
    for (const SLeaving* seen : {&planSeen, &spaceSeen})
    {
        const bool isPlan = seen == &planSeen;
        size_t gone = 0;
        for (size_t i = 0; i < seen->alive.size(); ++i)
        {
            if (seen->alive[i])
                continue; // a node of the scene itself (a camera), not of a unit
            ++gone;
            // Nodes the scene keeps are no cost to pass; the units' nodes before must be gone.
            for (size_t before : seen->earlierStillThere[i])
                EXPECT_TRUE(seen->alive[before])
                    << (isPlan ? "plan" : "3D") << " node " << i << " left while unit node "
                    << before << " was still there";
        }
        EXPECT_EQ(gone, isPlan ? 7u : 5u);
    }
}
} // namespace
