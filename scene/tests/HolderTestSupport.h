// Checks that hold alike for each holder of the units' nodes (CHolderNode): the plan's
// (PlanHolderTest) and the 3D scene's (units/tests, GatheredUnitsTest).
#pragma once

#include "nodes/HolderNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Three children of the holder's kind and another node, hung under the holder in this order.
struct SHeldChildren
{
    irr::scene::ISceneNode* first;
    irr::scene::ISceneNode* middle;
    irr::scene::ISceneNode* last;
    irr::scene::ISceneNode* other;
};

// The holder takes a unit out of thousands without a walk over its child list: the places it
// keeps follow the children as they come and go, whichever way, and the list keeps the order
// the engine gives it. The caller holds a reference to each of the three while it is out. Ends
// with the three under the holder, the last one first; the other node is gone.
inline void ExpectHeldChildrenKeepTheirOrder(CHolderNode* holder, const SHeldChildren& held)
{
    irr::scene::ISceneNode* root = holder->getSceneManager()->getRootSceneNode();
    irr::scene::ISceneNode *a = held.first, *b = held.middle, *c = held.last, *other = held.other;
    const struct
    {
        const char* what;
        std::function<void()> step;
        std::vector<irr::scene::ISceneNode*> children;
    } steps[] = {
        {"as built", [] {}, {a, b, c, other}},
        {"the middle one taken out", [&] { b->remove(); }, {a, c, other}},
        {"the last one taken out", [&] { other->remove(); }, {a, c}},
        {"the middle one back", [&] { holder->addChild(b); }, {a, c, b}},
        {"the first added again: last", [&] { holder->addChild(a); }, {c, b, a}},
        {"the last moved to the root", [&] { a->setParent(root); }, {c, b}},
        {"the first taken out by the holder", [&] { holder->removeChild(c); }, {b}},
        {"both back", [&] { c->setParent(holder), a->setParent(holder); }, {b, c, a}},
        {"all taken out", [&] { holder->removeAll(); }, {}},
        {"one back", [&] { holder->addChild(c); }, {c}},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.step();
        std::vector<irr::scene::ISceneNode*> children;
        for (irr::scene::ISceneNode* child : holder->getChildren())
            children.push_back(child);
        EXPECT_EQ(children, s.children);
        EXPECT_TRUE(holder->KnowsChildPlaces());
        for (irr::scene::ISceneNode* child : s.children)
            EXPECT_EQ(child->getParent(), holder);
    }
    EXPECT_EQ(b->getParent(), nullptr);
    holder->addChild(a);
    holder->addChild(b);
    EXPECT_TRUE(holder->KnowsChildPlaces());
}
