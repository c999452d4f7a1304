// The box a plan group keeps of every shown node under it, made again after each kind of change
// under it or of its own place.
#include "nodes/PlanGroupNode.h"

#include "SceneTestSupport.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"

#include <functional>
#include <initializer_list>

namespace
{
using irr::core::aabbox3df;
using irr::core::vector3df;

// A group at (100, 0, 50) holding: a line from its origin to (10, 0, 20); a line at (0, 0, -10)
// turned 90 degrees about y, from its origin to (4, 0, 0) (so to (0, 0, -4) in the group); a
// fill at the origin whose tile has no points yet (the fill's own box is the entities' default,
// -1 to 1 on every axis); a hidden line at (50, 0, 0) from its origin to (5, 0, 5).
class PlanGroupBoxTest : public CNullDeviceTest
{
protected:
    void SetUp() override
    {
        CNullDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        group = Owned(new CPlanGroupNode(m_pScene->getRootSceneNode(), m_pScene));
        group->setPosition({100, 0, 50});
        first = Line({0, 0, 0}, {0, 0, 0}, {{0, 0, 0}, {10, 0, 20}});
        Line({0, 0, -10}, {0, 90, 0}, {{0, 0, 0}, {4, 0, 0}});
        fill = Owned(new CPolygon(group, m_pScene, nullptr));
        hidden = Line({50, 0, 0}, {0, 0, 0}, {{0, 0, 0}, {5, 0, 5}});
        hidden->setVisible(false);
        UpdatePositions();
    }

    // The node, its maker's reference given up: the scene holds it.
    template <class TNode>
    TNode* Owned(TNode* node)
    {
        node->drop();
        return node;
    }
    CPolyline* Line(const vector3df& at, const vector3df& turn,
                    std::initializer_list<vector3df> points)
    {
        auto* line = Owned(new CPolyline(group, m_pScene, at, turn));
        for (const vector3df& p : points)
            line->AddPoint(p);
        return line;
    }

    static void ExpectBox(const aabbox3df& box, const aabbox3df& expected)
    {
        // The box is a little wider than its nodes, against rounding.
        const float slack = 0.05f;
        EXPECT_NEAR(box.MinEdge.X, expected.MinEdge.X, slack);
        EXPECT_NEAR(box.MinEdge.Y, expected.MinEdge.Y, slack);
        EXPECT_NEAR(box.MinEdge.Z, expected.MinEdge.Z, slack);
        EXPECT_NEAR(box.MaxEdge.X, expected.MaxEdge.X, slack);
        EXPECT_NEAR(box.MaxEdge.Y, expected.MaxEdge.Y, slack);
        EXPECT_NEAR(box.MaxEdge.Z, expected.MaxEdge.Z, slack);
    }

    CPlanGroupNode* group = nullptr;
    CPolyline* first = nullptr;
    CPolygon* fill = nullptr;
    CPolyline* hidden = nullptr;
};

TEST_F(PlanGroupBoxTest, TheBoxCoversTheShownNodesAfterEveryKindOfChange)
{
    // At first: the first line x 100..110, z 50..70; the turned one z 36..40 at x = 100; the
    // fill's own box x 99..101, y -1..1, z 49..51; the hidden line left out.
    const aabbox3df atFirst(99, -1, 36, 110, 1, 70);
    const struct
    {
        const char* name;
        std::function<void()> change;
        aabbox3df expected;
    } cases[] = {
        {"nothing changed", [] {}, atFirst},
        // Not animated yet: the pick still sees it where it was, the next frame where it goes.
        {"a line moved 100 along z", [&] { first->setPosition({0, 0, 100}); },
         {99, -1, 36, 110, 1, 170}},
        {"the group moved 100 along x and animated",
         [&]
         {
             group->setPosition({200, 0, 50});
             UpdatePositions();
         },
         {199, -1, 36, 210, 1, 70}},
        {"a point added to a line", [&] { first->AddPoint({30, 0, 0}); },
         {99, -1, 36, 130, 1, 70}},
        // The tile x 100..120, z 10..50.
        {"the fill's tile built",
         [&]
         {
             for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, -40),
                                        vector3df(20, 0, -40), vector3df(20, 0, 0)})
                 fill->AddPoint(p, true);
         },
         {99, -1, 10, 120, 1, 70}},
        // The hidden line x 150..155, z 50..55.
        {"the hidden line shown and animated",
         [&]
         {
             hidden->setVisible(true);
             UpdatePositions();
         },
         {99, -1, 36, 155, 1, 70}},
        {"a line added",
         [&] { Line({0, 0, 0}, {0, 0, 0}, {{-30, 0, 0}, {-20, 0, 100}}); },
         {70, -1, 36, 110, 1, 150}},
    };
    bool fresh = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!fresh)
        {
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        fresh = false;
        ExpectBox(group->GetSubtreeBox(), atFirst);
        c.change();
        ExpectBox(group->GetSubtreeBox(), c.expected);
    }
}

TEST_F(PlanGroupBoxTest, WithNothingShownTheBoxIsTheGroupsPosition)
{
    for (irr::scene::ISceneNode* member : group->getChildren())
        member->setVisible(false);
    ExpectBox(group->GetSubtreeBox(), {100, 0, 50, 100, 0, 50});
}
} // namespace
