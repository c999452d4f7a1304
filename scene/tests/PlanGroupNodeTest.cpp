#include "nodes/PlanGroupNode.h"

#include "SceneTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

// An entity that counts its animation passes.
class CCountedEntity : public CEntity
{
public:
    using CEntity::CEntity;
    void OnAnimate(irr::u32 timeMs) override
    {
        ++m_nAnimated;
        CEntity::OnAnimate(timeMs);
    }
    int m_nAnimated = 0;
};

// Moves its node one unit along x each pass.
class CStepAnimator : public irr::scene::ISceneNodeAnimator
{
public:
    void animateNode(irr::scene::ISceneNode* node, irr::u32) override
    {
        node->setPosition(node->getPosition() + vector3df(1, 0, 0));
    }
    irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode*,
                                                irr::scene::ISceneManager*) override
    {
        return nullptr;
    }
};

// A group with two members, one with a member of its own, and a member over a node of the
// engine (which tells no one of its changes).
class PlanGroupNodeTest : public CNullDeviceTest
{
protected:
    void SetUp() override
    {
        CNullDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        group = new CPlanGroupNode(m_pScene->getRootSceneNode(), m_pScene);
        group->setPosition({100, 0, 50});
        first = new CCountedEntity(group, m_pScene, {10, 0, 0});
        second = new CCountedEntity(group, m_pScene, {0, 0, 20}, {0, 90, 0});
        inner = new CCountedEntity(second, m_pScene, {5, 0, 0});
        carrier = new CCountedEntity(group, m_pScene, {0, 1, 0});
        engineNode = m_pScene->addEmptySceneNode(carrier);
        engineNode->setPosition({0, 0, 3});
    }
    void TearDown() override
    {
        if (group)
        {
            for (CEntity* entity : {inner, second, first, carrier})
                entity->drop();
            group->remove();
            group->drop();
        }
        CNullDeviceTest::TearDown();
    }

    // Every node under the group placed as a pass over all of them places i
    void ExpectPlacedAfresh()
    {
        std::function<void(irr::scene::ISceneNode*, const irr::core::matrix4&)> check =
            [&](irr::scene::ISceneNode* node, const irr::core::matrix4& parent)
        {
            const irr::core::matrix4 world = parent * node->getRelativeTransformation();
            if (!node->isVisible())
                return; // a hidden node keeps what it had
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(node->getAbsoluteTransformation()[i], world[i], 1e-4)
                    << "node at " << node->getPosition().X << "," << node->getPosition().Z
                    << ", element " << i;
            for (irr::scene::ISceneNode* child : node->getChildren())
                check(child, world);
        };
        check(group, irr::core::IdentityMatrix);
    }

    CPlanGroupNode* group = nullptr;
    CCountedEntity* first = nullptr;
    CCountedEntity* second = nullptr;
    CCountedEntity* inner = nullptr;
    CCountedEntity* carrier = nullptr;
    irr::scene::ISceneNode* engineNode = nullptr;
};

// After any change under it (or of it), the group's members stand where a pass over all of
// them puts them, frame after frame.
TEST_F(PlanGroupNodeTest, MembersStandWhereAFullPassPutsThemAfterEveryKindOfChange)
{
    struct Case
    {
        std::string name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"group moved", [this] { group->setPosition({7, 0, 9}); }},
        {"group turned", [this] { group->setRotation({0, 30, 0}); }},
        {"member moved", [this] { first->setPosition({-4, 0, 2}); }},
        {"member turned and scaled",
         [this]
         {
             second->setRotation({0, 45, 0});
             second->setScale({2, 1, 2});
         }},
        {"member's member moved", [this] { inner->setPosition({0, 0, -8}); }},
        {"engine node moved", [this] { engineNode->setPosition({6, 0, 6}); }},
        {"member moved while hidden, then shown",
         [this]
         {
             first->setVisible(false);
             UpdatePositions();
             first->setPosition({30, 0, 30});
             UpdatePositions();
             first->setVisible(true);
         }},
        {"member added",
         [this]
         { (new CCountedEntity(group, m_pScene, {0, 0, -40}))->drop(); }},
        {"member moved under another",
         [this] { first->setParent(second); }},
        {"member given an animator",
         [this]
         {
             auto* animator = new CStepAnimator;
             first->addAnimator(animator);
             animator->drop();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (&c != &cases.front())
        {
            TearDown();
            SetUp();
        }
        UpdatePositions();
        c.change();
        UpdatePositions();
        ExpectPlacedAfresh();
        UpdatePositions();
        ExpectPlacedAfresh();
    }
}

// While nothing under it changes, the group's pass leaves alone the members that tell it of
// their changes, and still animates the one over a node that does no
TEST_F(PlanGroupNodeTest, AnUnchangedGroupAnimatesOnlyTheMembersThatDoNotTell)
{
    UpdatePositions();
    const auto full = group->GetFullPasses();
    const int firstBefore = first->m_nAnimated, carrierBefore = carrier->m_nAnimated;
    UpdatePositions();
    UpdatePositions();
    EXPECT_EQ(group->GetFullPasses(), full);
    EXPECT_EQ(first->m_nAnimated, firstBefore);
    EXPECT_EQ(carrier->m_nAnimated, carrierBefore + 2);
    // One change: one pass over all.
    inner->setPosition({1, 0, 1});
    UpdatePositions();
    UpdatePositions();
    EXPECT_EQ(group->GetFullPasses(), full + 1);
    EXPECT_EQ(first->m_nAnimated, firstBefore + 1);
}

} // namespace
