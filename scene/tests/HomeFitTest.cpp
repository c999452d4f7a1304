// The height of the default 3D placement: the least at which the room's walls, seen at their
// tops from 10 to +x of the point over the room's middle looking at 300 below that point, lie
// inside the view with 4 pixels to spare. Worked by hand with t = tan(0.375) = 0.393627,
// n = |(10, 300)| = 300.1666, tv = t (1 - 8 / height), th = t (width / height) (1 - 8 / width);
// a top point (u, v) from the middle is inside when |v| n <= th depth and |up| <= tv depth, which
// gives for the bottom edge (+x) d >= (maxX - 10)(300 + 10 tv) / (300 tv - 10), for the top edge
// d >= (10 - minX)(300 - 10 tv) / (300 tv + 10) and across d >= (|v| n / th + 10 maxX - 100) / 300.
#include "ViewTestSupport.h"

#include "view/HomeFit.h"

using irr::core::vector3df;

namespace
{
TEST(HomeFit, TheHeightShowsTheWholeExtentAtTheViewsSize)
{
    struct Case
    {
        const char* what;
        SHomeFitExtent extent;
        int width, height;
        double expected;
    };
    const Case cases[] = {
        // tv = 0.388378: bottom 190 x 303.884 / 106.513 = 542.072; top 210 x 296.116 /
        // 126.513 = 491.5; across th = 0.519588: (150 x 300.1666 / th + 1,900) / 300 = 295.2.
        {"400 x 300 at 800 x 600: the tilted bottom edge decides", {-200, 200, -150, 150}, 800,
         600, 542.072},
        // Bottom 90 x 303.884 / 106.513 = 256.8; across (400 x 300.1666 / 0.519588 + 900) /
        // 300 = 773.270.
        {"200 x 800 at 800 x 600: the sides decide", {-100, 100, -400, 400}, 800, 600, 773.270},
        // th = 0.666667 x 0.393627 x 0.98 = 0.257170: across (150 x 300.1666 / th + 1,900) /
        // 300 = 589.930, above the bottom's 542.072.
        {"400 x 300 in a view higher than wide", {-200, 200, -150, 150}, 400, 600, 589.930},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SHomeFitView view;
        view.width = c.width;
        view.height = c.height;
        EXPECT_NEAR(HomeHeightAboveTops(c.extent, view), c.expected, 0.002);
    }
}

class HomeFitViewTest : public CNullViewTest
{
protected:
    void SetUp() override
    {
        CNullViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_View.m_DisplayMode = EViewMode::k3D;
        m_View.AddCamera({0, 1000, 0}, {0, 0, 0}, {-1, 0, 0}, 0.75f);
        m_View.SetActiveCamera(0);
    }
    float CameraHeight() const { return m_View.m_pCameras[0]->getPosition().Y; }
    float HomeHeight() const { return m_View.m_pHome3DCamera->getPosition().Y; }
};

// The walls outside the floor count: 10 thick round 400 x 300 (the extent 420 x 320) at
// 800 x 600: bottom (210 - 10) x 303.884 / 106.513 = 570.602 over the tops at 250.
TEST_F(HomeFitViewTest, TheWallsOutsideTheFloorAreShownWhole)
{
    m_View.FitToBox({400, 0, 300}, {0, 0, 0}, 250, {410, 0, 310}, {-10, 0, -10});
    m_View.ResetCameras();
    EXPECT_TRUE(NearVector(m_View.m_pCameras[0]->getPosition(), {210, 820.602f, 150}));
    EXPECT_TRUE(NearVector(m_View.m_pCameras[0]->getTarget(), {200, 520.602f, 150}));
    // The plan keeps the floor's own fit: 250 + 200 x 2.540479.
    EXPECT_TRUE(NearVector(m_View.m_EyePoint, {200, 758.096f, 150}));
}

// 400 x 300 at 800 x 600 stands at 250 + 542.072, in a view of 400 x 600 at 250 + 589.930.
TEST_F(HomeFitViewTest, HomeFollowsTheSizeOfTheView)
{
    m_View.FitToBox({400, 0, 300}, {0, 0, 0}, 250);
    m_View.ResetCameras();
    ASSERT_NEAR(CameraHeight(), 792.072f, 0.002f);

    // Camera 0 still at Home follows the new size at once (the first 3D view).
    m_View.OnResize(400, 600);
    EXPECT_NEAR(CameraHeight(), 839.930f, 0.002f);
    EXPECT_NEAR(HomeHeight(), 839.930f, 0.002f);

    // A camera the user moved stays where it was; Home then fits the view's present size.
    m_View.Zoom(40);
    const vector3df moved = m_View.m_pCameras[0]->getPosition();
    m_View.OnResize(800, 600);
    EXPECT_TRUE(NearVector(m_View.m_pCameras[0]->getPosition(), moved));
    m_View.ResetView();
    EXPECT_NEAR(CameraHeight(), 792.072f, 0.002f);

    // The plan camera's Home is the plan's own fit whatever the size.
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.OnResize(400, 600);
    m_View.ResetView();
    EXPECT_TRUE(NearVector(m_View.m_p2DCamera->getPosition(), {200, 758.096f, 150}));
}
} // namespace
