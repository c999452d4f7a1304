#include "nodes/PlanGroupNode.h"
#include "nodes/PlanHolder.h"

#include "CountedNode.h"
#include "HolderTestSupport.h"
#include "SceneTestSupport.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using irr::core::vector3df;

// One drawing of a member: its name and where it stood.
struct SPlaced
{
    std::string name;
    vector3df at;
    bool operator==(const SPlaced& other) const
    {
        return name == other.name && at.equals(other.at, 1e-4f);
    }
};

std::ostream& operator<<(std::ostream& out, const SPlaced& placed)
{
    return out << placed.name << " at " << placed.at.X << "," << placed.at.Y << ","
               << placed.at.Z;
}

// A plan group that counts the animation passes that reach it.
using CCountedGroup = CCounted<CPlanGroupNode>;

// A line of the plan that notes each of its drawings.
class CNotedLine : public CEntity
{
public:
    CNotedLine(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
               const vector3df& position, std::string name, std::vector<SPlaced>& drawn)
        : CEntity(parent, manager, position), m_Name(std::move(name)), m_Drawn(drawn)
    {
        SetRenderPass(irr::scene::ESNRP_TRANSPARENT_EFFECT);
    }
    void render() override { m_Drawn.push_back({m_Name, AbsoluteTransformation.getTranslation()}); }

private:
    std::string m_Name;
    std::vector<SPlaced>& m_Drawn;
};

// Two groups under the plan's holder, seen by a camera looking straight down from 100 above
// the origin over a view 200 wide each way: "A" at (10, 0, 10) and "B" at (-30, 0, 10), each
// with one line at its place. B lies farther from the camera (squared distances 11,000 and
// 10,200), so its line is drawn first.
class PlanHolderTest : public CTopViewTest
{
protected:
    void SetUp() override
    {
        CTopViewTest::SetUp();
        if (HasFatalFailure())
            return;
        holder = CPlanHolder::Of(m_pScene);
        a = AddGroup({10, 0, 10}, "A");
        b = AddGroup({-30, 0, 10}, "B");
    }
    void TearDown() override
    {
        for (CCountedGroup* group : {a, b})
            if (group)
                group->drop();
        a = b = nullptr;
        CTopViewTest::TearDown();
    }
    // A group made loose and hung under the holder, as a unit makes its own (one reference
    // kept by the test).
    CCountedGroup* AddGroup(const vector3df& at, const std::string& name)
    {
        auto* group = new CCountedGroup(nullptr, m_pScene);
        group->setPosition(at);
        (new CNotedLine(group, m_pScene, {0, 0, 0}, name, drawn))->drop();
        holder->addChild(group);
        return group;
    }
    CNotedLine* LineOf(CCountedGroup* group)
    {
        return static_cast<CNotedLine*>(*group->getChildren().begin());
    }
    // One frame: what it drew, and how many times each group was animated in it.
    std::tuple<std::vector<SPlaced>, int, int> Frame()
    {
        drawn.clear();
        a->passes = b->passes = 0;
        DrawFrame();
        return {drawn, a->passes, b->passes};
    }

    std::vector<SPlaced> drawn;
    CPlanHolder* holder = nullptr;
    CCountedGroup* a = nullptr;
    CCountedGroup* b = nullptr;
};

using SFrame = std::tuple<std::vector<SPlaced>, int, int>;

// After a frame, a change of a group or of what is under it is animated in the next frame (once)
// and drawn where it now stands; the group that did not change is not visited and keeps its
// place. The frame after that visits neither.
TEST_F(PlanHolderTest, OnlyTheGroupThatChangedIsAnimatedAndItIsDrawnWhereItNowStands)
{
    struct Case
    {
        std::string name;
        std::function<void()> change;
        SFrame next;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, {{{"B", {-30, 0, 10}}, {"A", {10, 0, 10}}}, 0, 0}},
        // (40, 0, 0) lies 11,600 from the camera: now farther than B.
        {"group moved",
         [this] { a->setPosition({40, 0, 0}); },
         {{{"A", {40, 0, 0}}, {"B", {-30, 0, 10}}}, 1, 0}},
        {"group turned a quarter about the vertical, its line off its place",
         [this]
         {
             LineOf(a)->setPosition({0, 0, 5});
             Frame();
             a->setRotation({0, 90, 0});
         },
         {{{"B", {-30, 0, 10}}, {"A", {15, 0, 10}}}, 1, 0}},
        // Groups come in the order of their own places: B's still lies farther.
        {"line under the group moved",
         [this] { LineOf(b)->setPosition({0, 0, -20}); },
         {{{"B", {-30, 0, -10}}, {"A", {10, 0, 10}}}, 0, 1}},
        {"group hidden", [this] { b->setVisible(false); }, {{{"A", {10, 0, 10}}}, 0, 1}},
        {"line added under the other line",
         [this] { (new CNotedLine(LineOf(a), m_pScene, {0, 0, 50}, "A2", drawn))->drop(); },
         {{{"B", {-30, 0, 10}}, {"A2", {10, 0, 60}}, {"A", {10, 0, 10}}}, 1, 0}},
    };
    RunEachAfresh(cases,
                  [&](const Case& c)
                  {
                      Frame();
                      c.change();
                      EXPECT_EQ(Frame(), c.next);
                      const SFrame still{std::get<0>(c.next), 0, 0};
                      EXPECT_EQ(Frame(), still) << "the frame after";
                  });
}

// A node of the engine under a group tells no one of its changes: its group is animated in every
// frame, so the node stands where it is put; the other group is left alone.
TEST_F(PlanHolderTest, AGroupOverANodeThatDoesNotTellIsAnimatedInEveryFrame)
{
    irr::scene::ISceneNode* engineNode = m_pScene->addEmptySceneNode(LineOf(a));
    Frame();
    for (const vector3df& to : {vector3df(5, 0, 0), vector3df(0, 0, -7)})
    {
        engineNode->setPosition(to);
        const SFrame frame = Frame();
        EXPECT_EQ(std::get<1>(frame), 1);
        EXPECT_EQ(std::get<2>(frame), 0);
        EXPECT_TRUE(engineNode->getAbsolutePosition().equals(vector3df(10, 0, 10) + to))
            << engineNode->getAbsolutePosition().X << "," << engineNode->getAbsolutePosition().Z;
    }
}

// A group hung under the holder after frames were drawn is drawn from the next frame on, where
// it stands; one taken away (removed, or moved under the root) is no longer drawn nor animated
// by the holder, though it changed before it went.
TEST_F(PlanHolderTest, GroupsComingAndGoingAreDrawnOrLeftOut)
{
    Frame();
    CCountedGroup* c = AddGroup({0, 0, -50}, "C");
    // (0, 0, -50) lies 12,500 from the camera: the farthest.
    EXPECT_EQ(Frame(), (SFrame{{{"C", {0, 0, -50}}, {"B", {-30, 0, 10}}, {"A", {10, 0, 10}}},
                               0, 0}));
    EXPECT_EQ(c->passes, 1);

    // Changed, then taken away before the frame.
    b->setPosition({-30, 0, 30});
    b->remove();
    EXPECT_EQ(Frame(), (SFrame{{{"C", {0, 0, -50}}, {"A", {10, 0, 10}}}, 0, 0}));
    EXPECT_EQ(b->passes, 0);

    c->setPosition({0, 0, 20});
    c->setParent(m_pScene->getRootSceneNode());
    c->passes = 0;
    // Under the root the engine animates it in each frame; the holder no longer does. (0, 0, 20)
    // lies 10,400 from the camera, farther than A.
    EXPECT_EQ(Frame(), (SFrame{{{"C", {0, 0, 20}}, {"A", {10, 0, 10}}}, 0, 0}));
    EXPECT_EQ(c->passes, 1);
    EXPECT_EQ(holder->GetDueCount(), 0);
    c->remove();
    c->drop();
}

// The holder takes a group out of thousands without a walk over its child list: the places it
// keeps follow the groups as they come and go, and the groups keep their order.
TEST_F(PlanHolderTest, TheHoldersChildrenKeepTheirOrderAsTheyComeAndGo)
{
    CCountedGroup* c = AddGroup({0, 0, -50}, "C");
    auto* other = new CDummyNode(holder, m_pScene);
    other->drop(); // the holder's reference keeps it
    ExpectHeldChildrenKeepTheirOrder(holder, {a, b, c, other});
    // The fixture's groups as it made them.
    c->remove();
    c->drop();
    EXPECT_TRUE(holder->KnowsChildPlaces());
}

// The holder is found again, not made twice, and no pick meets it: its box holds no point.
TEST_F(PlanHolderTest, OneHolderPerSceneWhoseBoxHoldsNoPoint)
{
    EXPECT_EQ(CPlanHolder::Of(m_pScene), holder);
    EXPECT_EQ(holder->getParent(), m_pScene->getRootSceneNode());
    const irr::core::aabbox3df& box = holder->getBoundingBox();
    EXPECT_FALSE(box.isPointInside({0, 0, 0}));
    EXPECT_FALSE(box.isPointInside({10, 0, 10}));
    EXPECT_FALSE(box.intersectsWithLine(irr::core::line3df({0, 100, 0}, {0, -100, 0})));
}

} // namespace
