// The layers a pick meets at a point, found from one walk over the scene, are the nodes the
// engine's own box pick gives one after the other with the nodes found before hidden, also
// where the walk passes over plan groups whose nodes the ray misses, and after the groups
// changed between clicks.
#include "tools/LayeredHits.h"

#include "nodes/PlanGroupNode.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using irr::core::line3df;
using irr::core::vector3df;
using irr::scene::ISceneNode;

namespace
{
class LayeredHitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDevice = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_NE(m_pDevice, nullptr);
        m_pScene = m_pDevice->getSceneManager();
    }
    void TearDown() override { m_pDevice->drop(); }

    ISceneNode* Cube(float size, const vector3df& at, ISceneNode* parent = nullptr,
                     const vector3df& turn = {}, const vector3df& scale = {1, 1, 1})
    {
        return m_pScene->addCubeSceneNode(size, parent, -1, at, turn, scale);
    }

    // Every node's world placement as a frame would leave it.
    void Place() { m_pScene->getRootSceneNode()->OnAnimate(0); }

    // The nodes met one after the other, each hidden before the next is asked, all shown again.
    template <class TNext>
    static std::vector<ISceneNode*> Layers(TNext next)
    {
        std::vector<ISceneNode*> met;
        while (ISceneNode* node = next())
        {
            met.push_back(node);
            node->setVisible(false);
            if (met.size() > 20)
                break;
        }
        for (ISceneNode* node : met)
            node->setVisible(true);
        return met;
    }

    std::vector<ISceneNode*> EngineLayers(const line3df& ray)
    {
        irr::scene::ISceneCollisionManager* collision = m_pScene->getSceneCollisionManager();
        return Layers([&] { return collision->getSceneNodeFromRayBB(ray, 0, false); });
    }

    std::vector<ISceneNode*> KeptLayers(const line3df& ray)
    {
        const CLayeredHits hits(m_pScene->getRootSceneNode(), ray);
        return Layers([&] { return hits.Nearest(); });
    }

    // A plan entity under parent, the scene holding it.
    template <class TEntity, class... TArgs>
    TEntity* Made(TArgs&&... args)
    {
        auto* entity = new TEntity(std::forward<TArgs>(args)...);
        entity->drop();
        return entity;
    }
    // A line at `at` under parent whose box spans (0, 0, 0) to `far` (both points are its own).
    CPolyline* Line(ISceneNode* parent, const vector3df& at, const vector3df& far)
    {
        auto* line = Made<CPolyline>(parent, m_pScene, at);
        line->AddPoint({0, 0, 0});
        line->AddPoint(far);
        return line;
    }

    irr::IrrlichtDevice* m_pDevice = nullptr;
    irr::scene::ISceneManager* m_pScene = nullptr;
};

TEST_F(LayeredHitsTest, AStackSeenFromAboveIsMetTopFirst)
{
    // Three boxes of 10 under one another, and one beside them that the ray misses.
    ISceneNode* low = Cube(10, {0, 0, 0});
    ISceneNode* middle = Cube(10, {0, 20, 0});
    ISceneNode* high = Cube(10, {0, 40, 0});
    Cube(10, {30, 60, 0});
    Place();
    const line3df down(vector3df(1, 100, 1), vector3df(1, -100, 1));
    const std::vector<ISceneNode*> expected{high, middle, low};
    EXPECT_EQ(KeptLayers(down), expected);
    EXPECT_EQ(EngineLayers(down), expected);
}

TEST_F(LayeredHitsTest, EveryLayerIsTheEnginesPickWithTheLayersAboveHidden)
{
    // Boxes nested under turned and scaled parents, overlapping ones, a hidden one with a box
    // under it (neither may be met), and a large box some rays start inside.
    ISceneNode* parent = Cube(20, {0, 10, 0}, nullptr, {0, 30, 0});
    Cube(6, {2, 15, 1}, parent);
    Cube(4, {-3, 25, 0}, parent, {45, 0, 10}, {1, 2, 1});
    ISceneNode* scaled = Cube(10, {5, 40, 5}, nullptr, {0, 0, 0}, {3, 0.5f, 3});
    Cube(8, {1, 3, 2}, scaled);
    Cube(12, {-4, 55, 3}, nullptr, {20, 70, 0});
    ISceneNode* hidden = Cube(30, {0, 70, 0});
    Cube(5, {0, 1, 0}, hidden);
    hidden->setVisible(false);
    Cube(200, {0, 0, 0}, nullptr, {0, 0, 0}, {1, 0.1f, 1});
    Place();
    const line3df rays[] = {
        {vector3df(1, 200, 1), vector3df(1, -200, 1)},       // straight down, from outside all
        {vector3df(-50, 150, 40), vector3df(40, -60, -30)},  // slanted through the stack
        {vector3df(3, 5, -2), vector3df(-20, 120, 30)},      // from inside the large box up
        {vector3df(60, 45, 60), vector3df(-60, 40, -60)},    // across, through the scaled box
        {vector3df(90, 300, 90), vector3df(90, -300, 90)},   // beside all but the large box
    };
    for (const line3df& ray : rays)
    {
        const std::vector<ISceneNode*> engine = EngineLayers(ray);
        EXPECT_FALSE(engine.empty());
        EXPECT_EQ(KeptLayers(ray), engine) << "ray from " << ray.start.X << ", " << ray.start.Y
                                           << ", " << ray.start.Z;
    }
}

TEST_F(LayeredHitsTest, AGroupChangedAfterAPickIsLookedIntoWhereItsNodesNowStand)
{
    // A plan group at the origin holding a line boxed x 0..10, y 0..5, z 0..10, and one boxed
    // x 20..30 (hidden in one case); another group at x = 100 holding one more. Each change puts
    // a node of the first group where nothing of it stood at the first pick: the ray straight
    // down through that spot must meet it there, as the engine's pick does.
    struct SPlan
    {
        CPlanGroupNode* group = nullptr;
        CPolyline* line = nullptr;
        CPolyline* beside = nullptr;
    };
    const auto down = [](float x, float z)
    { return line3df(vector3df(x, 100, z), vector3df(x, -100, z)); };
    const struct
    {
        const char* name;
        std::function<void(SPlan&)> before; // before the first pick
        std::function<void(SPlan&)> change; // after it
        line3df ray;
    } cases[] = {
        {"the group moved", {}, [](SPlan& p) { p.group->setPosition({0, 0, 50}); },
         down(5, 55)},
        {"a line moved", {}, [](SPlan& p) { p.line->setPosition({0, 0, 50}); }, down(5, 55)},
        {"a hidden line shown", [](SPlan& p) { p.beside->setVisible(false); },
         [](SPlan& p) { p.beside->setVisible(true); }, down(25, 5)},
        {"a line added", {}, [&](SPlan& p) { Line(p.group, {0, 0, 50}, {10, 5, 10}); },
         down(5, 55)},
        {"a point added to a line", {}, [](SPlan& p) { p.line->AddPoint({60, 5, 60}); },
         down(55, 55)},
        {"a node of the engine under a line moved",
         [&](SPlan& p) { Cube(4, {2, 2, 2}, p.line); },
         [](SPlan& p) { (*p.line->getChildren().begin())->setPosition({2, 2, 50}); },
         down(2, 50)},
        // The fill's own box is -1..1 about (0, 0, 50); its tile spans x 0..20, z 50..70.
        {"a fill's tile built",
         [&](SPlan& p) { Made<CPolygon>(p.group, m_pScene, nullptr, vector3df(0, 0, 50)); },
         [](SPlan& p)
         {
             auto* fill = dynamic_cast<CPolygon*>(p.group->getChildren().getLast().operator*());
             ASSERT_NE(fill, nullptr);
             for (const vector3df& at : {vector3df(0, 0, 0), vector3df(0, 0, 20),
                                         vector3df(20, 0, 20), vector3df(20, 0, 0)})
                 fill->AddPoint(at, true);
         },
         down(15, 65)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pScene->clear();
        SPlan plan{Made<CPlanGroupNode>(m_pScene->getRootSceneNode(), m_pScene)};
        plan.line = Line(plan.group, {0, 0, 0}, {10, 5, 10});
        plan.beside = Line(plan.group, {20, 0, 0}, {10, 5, 10});
        auto* other = Made<CPlanGroupNode>(m_pScene->getRootSceneNode(), m_pScene);
        other->setPosition({100, 0, 0});
        Line(other, {0, 0, 0}, {10, 5, 10});
        if (c.before)
            c.before(plan);
        Place();
        EXPECT_TRUE(KeptLayers(c.ray).empty());
        c.change(plan);
        Place();
        const std::vector<ISceneNode*> engine = EngineLayers(c.ray);
        EXPECT_FALSE(engine.empty());
        EXPECT_EQ(KeptLayers(c.ray), engine);
    }
}

TEST_F(LayeredHitsTest, AGroupChangedBetweenClicksIsFoundWhereItNowStands)
{
    // Under the root, or under a node of the engine holding the groups: a group at the origin
    // holding a line boxed x 0..10, y 0..5, z 0..10 and a hidden one boxed x 20..30; a cube of
    // the engine (not a group) at x = 200; a group at the origin whose line has the same box
    // (the two tie: the first in the parent's list is met first); a group at x = 100 with one
    // more. Both clicks before the change (at the case's point, and at x 5, z 5; the first
    // finds the groups, the second their boxes) and both after it give the engine's layers.
    struct SPlan
    {
        ISceneNode* parent;
        CPlanGroupNode* group = nullptr;
        CPolyline* line = nullptr;
        CPolyline* hidden = nullptr;
        ISceneNode* held = nullptr; // a node the case keeps alive, given up at its end
    };
    const auto down = [](float x, float z)
    { return line3df(vector3df(x, 100, z), vector3df(x, -100, z)); };
    const struct
    {
        const char* name;
        std::function<void(SPlan&)> change;
        line3df ray; // through a node the clicks after the change meet
        bool underHolderOnly = false;
    } cases[] = {
        {"the group moved", [](SPlan& p) { p.group->setPosition({0, 0, 50}); }, down(5, 55)},
        // Turned a quarter about y, the line's box is x 0..10, z -10..0.
        {"the group turned", [](SPlan& p) { p.group->setRotation({0, 90, 0}); }, down(5, -5)},
        {"a point added to its line", [](SPlan& p) { p.line->AddPoint({60, 5, 60}); },
         down(55, 55)},
        {"its line hidden", [](SPlan& p) { p.line->setVisible(false); }, down(5, 5)},
        {"its hidden line shown", [](SPlan& p) { p.hidden->setVisible(true); }, down(25, 5)},
        {"the group hidden", [](SPlan& p) { p.group->setVisible(false); }, down(5, 5)},
        {"the group removed and another made, likely in its memory",
         [&](SPlan& p)
         {
             p.group->remove();
             auto* made = Made<CPlanGroupNode>(p.parent, m_pScene);
             made->setPosition({0, 0, 50});
             Line(made, {0, 0, 0}, {10, 5, 10});
         },
         down(5, 55)},
        // Now after the group it tied with: that one is met first.
        {"the group hung again at the end", [](SPlan& p) { p.parent->addChild(p.group); },
         down(5, 5)},
        {"the group taken off by its parent alone, still held",
         [](SPlan& p)
         {
             p.held = p.group;
             p.held->grab();
             p.parent->removeChild(p.group);
         },
         down(5, 5)},
        {"the groups' parent moved", [](SPlan& p) { p.parent->setPosition({0, 0, 50}); },
         down(5, 55), true},
    };
    for (const bool underHolder : {false, true})
        for (const auto& c : cases)
        {
            if (c.underHolderOnly && !underHolder)
                continue;
            SCOPED_TRACE(std::string(c.name) +
                         (underHolder ? " under a holder" : " under the root"));
            m_pScene->clear();
            ISceneNode* root = m_pScene->getRootSceneNode();
            SPlan plan{underHolder ? m_pScene->addEmptySceneNode() : root};
            plan.group = Made<CPlanGroupNode>(plan.parent, m_pScene);
            plan.line = Line(plan.group, {0, 0, 0}, {10, 5, 10});
            plan.hidden = Line(plan.group, {20, 0, 0}, {10, 5, 10});
            plan.hidden->setVisible(false);
            Cube(10, {200, 0, 0}, plan.parent);
            Line(Made<CPlanGroupNode>(plan.parent, m_pScene), {0, 0, 0}, {10, 5, 10});
            auto* far = Made<CPlanGroupNode>(plan.parent, m_pScene);
            far->setPosition({100, 0, 0});
            Line(far, {0, 0, 0}, {10, 5, 10});
            Place();
            const line3df rays[] = {c.ray, down(5, 5)};
            for (const line3df& ray : rays)
                EXPECT_EQ(KeptLayers(ray), EngineLayers(ray));
            c.change(plan);
            Place();
            EXPECT_FALSE(EngineLayers(c.ray).empty());
            for (const line3df& ray : rays)
                EXPECT_EQ(KeptLayers(ray), EngineLayers(ray))
                    << "ray at x " << ray.start.X << ", z " << ray.start.Z;
            if (plan.held)
                plan.held->drop();
        }
}
} // namespace
