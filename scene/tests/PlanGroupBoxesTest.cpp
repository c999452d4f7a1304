// Which children of a node a click looks into: every node that is no plan group, and of the
// groups those its ray may meet, in the node's order, after the groups changed between clicks.
#include "nodes/PlanGroupBoxes.h"

#include "SceneTestSupport.h"
#include "nodes/PlanGroupNode.h"
#include "plan/Polyline.h"

#include <functional>
#include <vector>

namespace
{
using irr::core::line3df;
using irr::core::vector3df;
using irr::scene::ISceneNode;

using PlanGroupBoxesTest = CNullDeviceTest;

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
        auto* made = new CPlanGroupNode(parent, m_pScene);
        if (parent)
            made->drop();
        else
            loose.push_back(made);
        made->setPosition({x, 0, 0});
        auto* line = new CPolyline(made, m_pScene);
        line->drop();
        line->AddPoint({0, 0, 0});
        line->AddPoint({10, 5, 10});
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
} // namespace
