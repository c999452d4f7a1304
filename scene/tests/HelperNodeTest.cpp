/*
 * Checks the line geometry that the grid and the camera symbol hand back from GetLines, and how a
 * group node places its child, in the fixture's null-device scene. Grid and symbol are built on
 * the stack without a parent and asked for their lines directly, so no frame is drawn for them.
 * The order of the lines matters: the tests index into the list, with plain lines before major
 * ones and those parallel to z before those parallel to x. The group test hangs its nodes in the
 * scene tree instead, where positions are updated before they are read.
 */
#include "SceneTestSupport.h"

#include "nodes/DummyCamera.h"
#include "nodes/DummyNode.h"
#include "nodes/GridSceneNode.h"

using irr::core::vector3df;

namespace
{
class HelperNodeTest : public CNullDeviceTest
{
};

TEST_F(HelperNodeTest, GridLinesAndMajorLines)
{
    struct Case
    {
        const char* name;
        int step, size, interval;
        std::size_t lines, major;
    };
    // Each way there are size / step + 1 lines, the quotient rounded down, and size / (step x
    // interval) + 1 major lines on top of them: 100 / 30 gives 4 each way, 100 / 60 gives 2.
    // Interval 0 gives no major lines.
    const std::vector<Case> cases = {
        {"plan grid", 10, 1000, 10, 202, 22},
        {"no major lines", 10, 1000, 0, 202, 0},
        {"step not dividing the size", 30, 100, 2, 8, 4},
    };
    const irr::video::SColor line(0xFFE6E6C8), major(0x00C8C8AA);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGridSceneNode grid(nullptr, m_pScene, c.step, c.size, line, c.interval, major);
        const CDrawnLines lines = grid.GetLines();
        // Ends the test on a wrong count, so that front() is not called on an empty list.
        ASSERT_EQ(lines.size(), c.lines + c.major);
        std::size_t majors = 0;
        for (const CDrawnLine& l : lines)
            majors += l.color == major;
        EXPECT_EQ(majors, c.major);
        const float s = static_cast<float>(c.size);
        EXPECT_TRUE(Near(lines.front().start, {-0.7f * s, -0.3f, -0.3f * s}));
        EXPECT_TRUE(Near(lines.front().end, {-0.7f * s, -0.3f, 0.7f * s}));
        EXPECT_EQ(grid.getMaterialCount(), 0u);
        EXPECT_EQ(grid.GetEntityType(), static_cast<irr::scene::ESCENE_NODE_TYPE>(0));
    }
    CGridSceneNode plan(nullptr, m_pScene, 10, 1000, line, 10, major);
    const CDrawnLines lines = plan.GetLines();
    EXPECT_TRUE(Near(lines[100].start, {300, -0.3f, -300})) << "last line parallel to z";
    EXPECT_TRUE(Near(lines[101].end, {300, -0.3f, -300})) << "first line parallel to x";
    EXPECT_EQ(plan.getBoundingBox(), irr::core::aabbox3df(-500, -1, -500, 500, 1, 500));

    // A family spaced closer than the least spacing asked for is left out: the 10 apart lines
    // (101 each way), then the 100 apart major lines (11 each way).
    const struct
    {
        float minSpacing;
        std::size_t lines, major;
    } spacings[] = {{0, 202, 22}, {10, 202, 22}, {10.5f, 0, 22}, {100, 0, 22}, {100.5f, 0, 0}};
    for (const auto& c : spacings)
    {
        SCOPED_TRACE(c.minSpacing);
        std::size_t majors = 0, all = 0;
        for (const CDrawnLine& l : plan.GetLines(c.minSpacing))
        {
            majors += l.color == major;
            ++all;
        }
        EXPECT_EQ(majors, c.major);
        EXPECT_EQ(all - majors, c.lines);
    }
}

TEST_F(HelperNodeTest, GridLinesReachOverTheShownPartOfThePlane)
{
    // The plan grid's square runs x -700..300, z -300..700. A frame showing x -905..505 and
    // z -400..895 gets lines over all of it, in the square's places (multiples of 10 from -700
    // and -300): x -900..500 (141 lines), z -400..890 (130), each across the whole area.
    const irr::video::SColor line(0xFFE6E6C8), major(0x00C8C8AA);
    CGridSceneNode plan(nullptr, m_pScene, 10, 1000, line, 0, major);
    // The rectangle's Y holds the plane's z.
    const irr::core::rectf shown(-905, -400, 505, 895);
    const CDrawnLines lines = plan.GetLines(0, &shown);
    ASSERT_EQ(lines.size(), 141u + 130u);
    EXPECT_TRUE(Near(lines.front().start, {-900, -0.3f, -400}));
    EXPECT_TRUE(Near(lines.front().end, {-900, -0.3f, 895}));
    EXPECT_TRUE(Near(lines[140].start, {500, -0.3f, -400}));
    EXPECT_TRUE(Near(lines[141].start, {-905, -0.3f, -400}));
    EXPECT_TRUE(Near(lines.back().end, {505, -0.3f, 890}));
    // A frame inside the square changes nothing.
    const irr::core::rectf inside(-100, -100, 100, 100);
    EXPECT_EQ(plan.GetLines(0, &inside).size(), 202u);
}

TEST_F(HelperNodeTest, CameraSymbolTurnsWithTheViewDirection)
{
    CDummyCamera glyph(nullptr, m_pScene, {0, 160, 0});
    // The flag tells which point is set: true the camera's position, false its target.
    glyph.SetPoint({100, 160, 50}, true);
    CDrawnLines lines = glyph.GetLines();
    ASSERT_EQ(lines.size(), 7u) << "no view lines before the target";
    // Unturned, the first point lies at (-11, -8) from B, which the turn takes to (-8, 11).
    EXPECT_FLOAT_EQ(glyph.GetDrawnAngle(), 270.0f);
    // Turned by 270 degrees about B = position - (0, 160, 0), (x, z) becomes (z, -x).
    EXPECT_TRUE(Near(lines[0].start, {100 - 8, 5, 50 + 11}));

    glyph.SetPoint({100, 0, 150}, false);
    lines = glyph.GetLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_FLOAT_EQ(glyph.GetDrawnAngle(), 0.0f) << "looking along +z";
    // The view lines follow the symbol's seven; their ends lie 35 to either side of x 100.
    EXPECT_TRUE(Near(lines[7].start, {100, 0, 61}));
    EXPECT_TRUE(Near(lines[7].end, {65, 5, 180}));
    EXPECT_TRUE(Near(lines[8].end, {135, 5, 180}));
    EXPECT_EQ(glyph.GetEntityType(), kDummyCameraType);
}

TEST_F(HelperNodeTest, DummyNodeCarriesItsChildren)
{
    auto* group = new CDummyNode(m_pScene->getRootSceneNode(), m_pScene);
    group->setPosition({10, 0, 0});
    group->setRotation({0, 90, 0});
    auto* child = new CDummyNode(group, m_pScene);
    child->setPosition({0, 0, 5});
    UpdatePositions();
    // The group's quarter turn about y takes the child's +z offset of 5 to +x, so 10 + 5 = 15.
    EXPECT_TRUE(Near(child->getAbsolutePosition(), {15, 0, 0}));
    EXPECT_EQ(group->GetEntityType(), kDummyNodeType);
    EXPECT_EQ(DrawFrame(), 0u);
    // Gives up only the reference from new; the parent holds its own.
    child->drop();
    group->drop();
}
} // namespace
