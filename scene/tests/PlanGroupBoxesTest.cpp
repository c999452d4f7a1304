// Which children of a node a click looks into: every node that is no plan group, and of the
// groups those its ray may meet, in the node's order, after the groups changed between clicks;
// under the plan's holder, found without reading its list while the holder's tellings keep
// the boxes its children's.
#include "nodes/PlanGroupBoxes.h"

#include "SceneTestSupport.h"
#include "nodes/PlanGroupNode.h"
#include "nodes/PlanHolder.h"
#include "plan/Polyline.h"

#include <functional>
#include <vector>

namespace
{
using irr::core::line3df;
using irr::core::vector3df;
using irr::scene::ISceneNode;

using PlanGroupBoxesTest = CNullDeviceTest;

// A group at x under parent (may be null) holding a line boxed x 0..10, y 0..5, z 0..10 from the
// group; the caller holds the reference it was made with.
CPlanGroupNode* LinedGroup(irr::scene::ISceneManager* scene, ISceneNode* parent, float x)
{
    auto* made = new CPlanGroupNode(parent, scene);
    made->setPosition({x, 0, 0});
    auto* line = new CPolyline(made, scene);
    line->drop();
    line->AddPoint({0, 0, 0});
    line->AddPoint({10, 5, 10});
    return made;
}

TEST_F(PlanGroupBoxesTest, AClickLooksIntoTheGroupsItsRayMayMeetAndEveryOtherNodeInOrder)
{
    // Under a node of the engine: groups a at the origin, b at x = 100 and c at x = 200, each
    // holding a line boxed x 0..10, y 0..5, z 0..10 from the group; a cube of the engine at
    // x = 300 between b and c; a group d at x = 500 made loose. Every click is straight down at
    // x 5, z 5.
    ISceneNode* holder = m_pScene->addEmptySceneNode();
    std::vector<CPlanGroupNode*> loose;
    const auto group = [&](float x, ISceneNode* parent)
    {
        CPlanGroupNode* made = LinedGroup(m_pScene, parent, x);
        if (parent)
            made->drop();
        else
            loose.push_back(made);
        return made;
    };
    CPlanGroupNode* a = group(0, holder);
    CPlanGroupNode* b = group(100, holder);
    ISceneNode* cube = m_pScene->addCubeSceneNode(10, holder, -1, {300, 0, 0});
    CPlanGroupNode* c = group(200, holder);
    CPlanGroupNode* d = group(500, nullptr);
    const struct
    {
        const char* name;
        std::function<void()> change;
        std::vector<ISceneNode*> looked;
    } steps[] = {
        {"the first click: every group found", [] {}, {a, b, cube, c}},
        {"the second", [] {}, {a, cube}},
        {"b moved under the click", [&] { b->setPosition({0, 0, 0}); }, {a, b, cube}},
        {"a hidden", [&] { a->setVisible(false); }, {b, cube}},
        {"d hung at the end", [&] { holder->addChild(d); }, {b, cube, d}},
        {"the next click", [] {}, {b, cube}},
        {"a shown and hung again at the end",
         [&]
         {
             a->setVisible(true);
             holder->addChild(a);
         },
         {b, cube, a}},
        {"b turned off the click (x 0..10, z -10..0)", [&] { b->setRotation({0, 90, 0}); },
         {cube, a}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        UpdatePositions();
        std::vector<ISceneNode*> children;
        for (ISceneNode* child : holder->getChildren())
            children.push_back(child);
        CPlanGroupBoxes::Sift(holder, line3df(vector3df(5, 100, 5), vector3df(5, -100, 5)),
                              children);
        EXPECT_EQ(children, step.looked);
    }
    for (CPlanGroupNode* made : loose)
        made->drop();
}

TEST_F(PlanGroupBoxesTest, UnderTheHolderEveryChangeOfItsChildrenKeepsTheClickRightWithoutItsList)
{
    // Groups as above, each made loose and hung on the plan's holder: a at the origin, b at
    // x = 100, c at x = 200; d (at the origin) is kept loose for later. A click straight down
    // at x 5, z 5 unless a step says otherwise. Where the boxes are not known to be the
    // holder's children the click reads the list, as a pick does.
    CPlanHolder* holder = CPlanHolder::Of(m_pScene);
    const auto group = [&](float x) { return LinedGroup(m_pScene, nullptr, x); };
    const auto hang = [&](CPlanGroupNode* made)
    {
        holder->addChild(made);
        made->drop();
        return made;
    };
    CPlanGroupNode* a = hang(group(0));
    CPlanGroupNode* b = hang(group(100));
    CPlanGroupNode* c = hang(group(200));
    c->grab(); // outlives its removal, as a unit's symbol does
    CPlanGroupNode* d = group(0);
    // A cube of the engine at x = 300, kept for later.
    ISceneNode* cube = m_pScene->addCubeSceneNode(10, nullptr, -1, {300, 0, 0});
    cube->grab();
    cube->remove();
    const line3df down(vector3df(5, 100, 5), vector3df(5, -100, 5));
    // Through a's box from above its left side (x 0 at y 5) to x 5 at the floor.
    const line3df aslant(vector3df(-995, 1000, 5), vector3df(1005, -1000, 5));
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool known; // the click needs no list
        std::vector<ISceneNode*> looked;
        line3df ray;
    } steps[] = {
        {"the first click reads the list (and looks into every group new there)", [] {},
         false, {a, b, c}, down},
        {"the next one needs none", [] {}, true, {a}, down},
        {"b moved under the click", [&] { b->setPosition({0, 0, 0}); }, true, {a, b}, down},
        {"a hidden", [&] { a->setVisible(false); }, true, {b}, down},
        {"b turned off the click (x 0..10, z -10..0)", [&] { b->setRotation({0, 90, 0}); }, true,
         {}, down},
        {"a shown", [&] { a->setVisible(true); }, true, {a}, down},
        {"d hung at the end", [&] { holder->addChild(d); }, true, {a, d}, down},
        {"a hung again at the end", [&] { holder->addChild(a); }, true, {d, a}, down},
        {"d taken off by remove()", [&] { d->remove(); }, true, {a}, down},
        {"c moved under the click", [&] { c->setPosition({0, 0, 0}); }, true, {c, a}, down},
        {"c taken off by the holder", [&] { holder->removeChild(c); }, true, {a}, down},
        {"a click aslant", [] {}, true, {a}, aslant},
        {"a cube of the engine hung there: the list is read",
         [&] { holder->addChild(cube); }, false,
         {a, cube}, down},
        {"and read again", [] {}, false, {a, cube}, down},
        {"the cube taken off: read once more", [&] { cube->remove(); }, false, {a}, down},
        {"then none", [] {}, true, {a}, down},
        {"every child taken off at once", [&] { holder->removeAll(); }, false, {}, down},
        {"d hung on the empty holder", [&] { holder->addChild(d); }, false, {d}, down},
        {"and known again", [] {}, true, {d}, down},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        UpdatePositions();
        std::vector<ISceneNode*> children;
        const bool known = CPlanGroupBoxes::SiftKnown(holder, step.ray, children);
        EXPECT_EQ(known, step.known);
        if (!known)
        {
            for (ISceneNode* child : holder->getChildren())
                children.push_back(child);
            CPlanGroupBoxes::Sift(holder, step.ray, children);
        }
        EXPECT_EQ(children, step.looked);
    }
    for (ISceneNode* kept : {static_cast<ISceneNode*>(c), static_cast<ISceneNode*>(d), cube})
        kept->drop();
}

TEST_F(PlanGroupBoxesTest, UnderANodeOfTheEngineEveryClickReadsTheList)
{
    ISceneNode* parent = m_pScene->addEmptySceneNode();
    auto* made = new CPlanGroupNode(parent, m_pScene);
    made->drop();
    const line3df down(vector3df(5, 100, 5), vector3df(5, -100, 5));
    for (int click = 0; click < 2; ++click)
    {
        std::vector<ISceneNode*> children;
        EXPECT_FALSE(CPlanGroupBoxes::SiftKnown(parent, down, children));
        for (ISceneNode* child : parent->getChildren())
            children.push_back(child);
        EXPECT_FALSE(CPlanGroupBoxes::SiftKnown(parent, down, children));
        CPlanGroupBoxes::Sift(parent, down, children);
    }
}
} // namespace
