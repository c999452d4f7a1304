/*
 * Checks how the view manager places and moves its cameras in the 3D and plan modes. The usual
 * path is to add the start-up cameras, fit the view to a room's box, reset the cameras, disturb
 * them and go back home, comparing positions, targets and up vectors at each stage. m_DisplayMode
 * decides which camera a command acts on, so tests set it directly before calling. Later tests
 * cover camera lookup, the limit of five cameras, placement by scripted clicks and a view that has
 * no device.
 */
#include "ViewTestSupport.h"

using irr::core::vector3df;

namespace
{
class ViewCameraTest : public CNullViewTest
{
protected:
    // The three start-up cameras, camera 0 active, as the view sets them up.
    void AddStartCameras()
    {
        m_View.m_DisplayMode = EViewMode::k3D;
        // Camera 0 looks straight down, so y cannot serve as its up vector; minus x does instead.
        // The other two look level along x and z and can use y.
        m_View.AddCamera({0, 1000, 0}, {0, 0, 0}, {-1, 0, 0}, 0.75f);
        m_View.AddCamera({300, 0, 0}, {0, 0, 0}, {0, 1, 0}, 0.75f);
        m_View.AddCamera({0, 0, 300}, {0, 0, 0}, {0, 1, 0}, 0.75f);
        m_View.SetActiveCamera(0);
    }
};

TEST_F(ViewCameraTest, FitToBoxPutsTheEyeOverTheBoxCentre)
{
    struct Case
    {
        const char* name;
        vector3df largest, smallest;
        double height;
        vector3df eye;
    };
    // The eye stands over the middle of the box, at the given height plus the larger of half the x
    // extent x 2.540479 and half the z extent x 1.751283. The wide room gives 250 + max(508.096,
    // 262.692) = 758.096, the deep one 250 + max(127.024, 350.257) = 600.257.
    const std::vector<Case> cases = {
        {"wide room: x decides", {400, 0, 300}, {0, 0, 0}, 250, {200, 758.096f, 150}},
        {"deep room: z decides", {100, 0, 400}, {0, 0, 0}, 250, {50, 600.257f, 200}},
        {"room away from the origin", {-100, 0, 500}, {-300, 0, 300}, 0,
         {-200, 254.048f, 400}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_View.FitToBox(c.largest, c.smallest, c.height);
        EXPECT_TRUE(NearVector(m_View.m_EyePoint, c.eye)) << m_View.m_EyePoint.Y;
    }
}

TEST_F(ViewCameraTest, ResetInPlanModeLooksStraightDownWithMinusXUp)
{
    AddStartCameras();
    // The box is fitted after the cameras are added, because making a camera active can leave that
    // camera's eye in m_EyePoint.
    m_View.FitToBox({400, 0, 300}, {0, 0, 0}, 250);
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.ResetCameras();

    irr::scene::ICameraSceneNode* plan = m_View.m_p2DCamera;
    EXPECT_TRUE(NearVector(plan->getPosition(), {200, 758.096f, 150}));
    // The target lies 300 straight below the eye: 758.096 - 300 = 458.096. With a vertical line of
    // sight the up vector has to be horizontal.
    EXPECT_TRUE(NearVector(plan->getTarget(), {200, 458.096f, 150}));
    EXPECT_TRUE(NearVector(plan->getUpVector(), {-1, 0, 0}));
    EXPECT_EQ(m_View.m_p2DSceneManager->getActiveCamera(), plan);
    // The home cameras exist now and are never the active ones.
    ASSERT_NE(m_View.m_pHome2DCamera, nullptr);
    ASSERT_NE(m_View.m_pHome3DCamera, nullptr);
    EXPECT_EQ(m_View.m_p3DSceneManager->getActiveCamera(), m_View.m_pCameras[0]);
    // The 3D home stands higher than the plan's eye (worked in HomeFitTest): 792.072.
    EXPECT_TRUE(NearVector(m_View.m_pHome3DCamera->getPosition(), {210, 792.072f, 150}));
}

TEST_F(ViewCameraTest, ResetIn3DModeMovesCameraZeroBesideTheEye)
{
    AddStartCameras();
    m_View.FitToBox({400, 0, 300}, {0, 0, 0}, 250);
    m_View.ResetCameras();
    irr::scene::ICameraSceneNode* camera = m_View.m_pCameras[0];
    // Over the box's middle at the height that shows it whole in the null view's 800 x 600
    // (worked in HomeFitTest): 250 + 542.072.
    EXPECT_TRUE(NearVector(camera->getPosition(), {210, 792.072f, 150}));
    // The eye is 10 further along x than the target and 300 above it. That small slant keeps the
    // line of sight from running parallel to the y up vector, which would leave the view's roll
    // undefined.
    EXPECT_TRUE(NearVector(camera->getTarget(), {200, 492.072f, 150}));
    EXPECT_TRUE(NearVector(camera->getUpVector(), {0, 1, 0}));
    EXPECT_FLOAT_EQ(camera->getFOV(), 0.75f);
    EXPECT_EQ(m_View.m_p3DSceneManager->getActiveCamera(), camera);
}

TEST_F(ViewCameraTest, ResetWithoutCamerasMakesCameraZero)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    // No camera was added and no box fitted, so the reset itself has to create camera 0 and make
    // it active.
    m_View.ResetCameras();
    EXPECT_EQ(m_View.m_nCameraCount, 1);
    ASSERT_NE(m_View.m_pCameras[0], nullptr);
    EXPECT_EQ(m_View.m_p3DSceneManager->getActiveCamera(), m_View.m_pCameras[0]);
}

TEST_F(ViewCameraTest, HomeGoesBackToTheDefaultPlacement)
{
    AddStartCameras();
    m_View.FitToBox({400, 0, 300}, {0, 0, 0}, 250);
    m_View.ResetCameras();
    // The pan and zoom disturb camera 0, and then another camera becomes active, so going home has
    // to restore both the placement and the choice of camera.
    m_View.PanCamera(0, 55);
    m_View.Zoom(40);
    m_View.SetActiveCamera(2);
    m_View.ResetView();
    irr::scene::ICameraSceneNode* camera = m_View.m_pCameras[0];
    EXPECT_TRUE(NearVector(camera->getPosition(), {210, 792.072f, 150}));
    EXPECT_TRUE(NearVector(camera->getTarget(), {200, 492.072f, 150}));
    EXPECT_EQ(m_View.m_p3DSceneManager->getActiveCamera(), camera);
}

// A second room away from the first: Home then shows the second room in both modes.
TEST_F(ViewCameraTest, HomeFollowsTheLatestRoom)
{
    AddStartCameras();
    m_View.FitToBox({400, 0, 300}, {0, 0, 0}, 250);
    m_View.ResetCameras();
    // Eye over (1200, 0, 700): 250 + max(200 x 2.540479, 200 x 1.751283) = 758.096.
    m_View.FitToBox({1400, 0, 900}, {1000, 0, 500}, 250);
    m_View.m_DisplayMode = EViewMode::kPlan;
    // This reset runs in plan mode, yet the 3D home checked at the end must show the second room
    // too, so a reset has to renew both home cameras whatever the mode.
    m_View.ResetCameras();
    m_View.PanCamera(0, 55);
    m_View.ResetView();
    EXPECT_TRUE(NearVector(m_View.m_p2DCamera->getPosition(), {1200, 758.096f, 700}));
    EXPECT_TRUE(NearVector(m_View.m_p2DCamera->getTarget(), {1200, 458.096f, 700}));
    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.ResetView();
    // The 3D home: the same box size, the same height over it as in the tests above.
    EXPECT_TRUE(NearVector(m_View.m_pCameras[0]->getPosition(), {1210, 792.072f, 700}));
    EXPECT_TRUE(NearVector(m_View.m_pCameras[0]->getTarget(), {1200, 492.072f, 700}));
}

TEST_F(ViewCameraTest, StepCommandsMoveTheActiveCameraOfEachMode)
{
    struct Case
    {
        const char* name;
        EViewMode mode;
    };
    AddStartCameras();
    for (const Case& c : std::vector<Case>{{"3D", EViewMode::k3D}, {"plan", EViewMode::kPlan}})
    {
        SCOPED_TRACE(c.name);
        m_View.m_DisplayMode = c.mode;
        irr::scene::ICameraSceneNode* camera = m_View.GetCamera(-1);
        // A slanted view gives the 3D pass a general direction to work with. The pointer fetched
        // above stays good because the same camera node is moved, not replaced.
        if (c.mode == EViewMode::k3D)
            m_View.SetCameraView({100, 200, -300}, {0, 0, 0}, {0, 1, 0}, 0.75f);
        ASSERT_NE(camera, nullptr);
        const vector3df position = camera->getPosition(), target = camera->getTarget();

        // Pan one way and back returns the camera to its place.
        m_View.PanCamera(0, 25);
        EXPECT_FALSE(NearVector(camera->getPosition(), position));
        // Eye and target must shift by the same vector, otherwise a pan would also turn the view.
        EXPECT_TRUE(NearVector(camera->getPosition() - position, camera->getTarget() - target));
        m_View.PanCamera(1, 25);
        EXPECT_TRUE(NearVector(camera->getPosition(), position, 2e-3f));
        EXPECT_TRUE(NearVector(camera->getTarget(), target, 2e-3f));

        // Pan direction 3 moves along the up vector.
        const vector3df up = camera->getUpVector();
        m_View.PanCamera(3, 10);
        EXPECT_TRUE(NearVector(camera->getPosition(), position + up * 10, 2e-3f));
        // Direction 2 undoes direction 3, so the turning checks below can compare with the
        // starting position again.
        m_View.PanCamera(2, 10);

        // Turning moves only the target; the plan keeps its up vector.
        m_View.RotateCamera(0, 30);
        EXPECT_TRUE(NearVector(camera->getPosition(), position, 2e-3f));
        EXPECT_FALSE(NearVector(camera->getTarget(), target));
        if (c.mode == EViewMode::kPlan)
            EXPECT_TRUE(NearVector(camera->getUpVector(), {-1, 0, 0}));
        else
            EXPECT_NEAR(camera->getUpVector().dotProduct(camera->getTarget() -
                                                         camera->getPosition()),
                        0.0, 1e-3);

        // A positive zoom moves both towards the target by the amount.
        const vector3df before = camera->getPosition(), beforeTarget = camera->getTarget();
        m_View.Zoom(15);
        // The distance is measured to the old target. Since the target moves along with the eye,
        // the distance between the two would not change and would show nothing.
        EXPECT_NEAR(before.getDistanceFrom(beforeTarget) - 15,
                    camera->getPosition().getDistanceFrom(beforeTarget), 1e-2);
        EXPECT_TRUE(NearVector(camera->getTarget() - beforeTarget, camera->getPosition() - before));
    }
}

TEST_F(ViewCameraTest, GetCameraAnswersByModeAndIndex)
{
    AddStartCameras();
    struct Case
    {
        const char* name;
        EViewMode mode;
        int index;
        irr::scene::ICameraSceneNode* expected;
    };
    // The cases copy the camera pointers, so the cameras have to be added first. In 3D, -1 stands
    // for the active camera and other indices must name an existing slot; the plan has one camera
    // and ignores the index.
    const std::vector<Case> cases = {
        {"3D slot", EViewMode::k3D, 1, m_View.m_pCameras[1]},
        {"3D active", EViewMode::k3D, -1, m_View.m_pCameras[0]},
        {"3D index past the count", EViewMode::k3D, 7, nullptr},
        {"3D negative index", EViewMode::k3D, -2, nullptr},
        {"plan whatever the index", EViewMode::kPlan, 7, m_View.m_p2DCamera},
        // A number no mode has (nothing stores the mode, but the member is open to all).
        {"unknown mode", static_cast<EViewMode>(3), 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_View.m_DisplayMode = c.mode;
        EXPECT_EQ(m_View.GetCamera(c.index), c.expected);
    }
}

TEST_F(ViewCameraTest, ASixthCameraIsRefused)
{
    AddStartCameras();
    // Three cameras exist already, so the next two get slots 3 and 4. The one after that is turned
    // away with -1 and must leave the count at 5.
    EXPECT_EQ(m_View.AddCamera({1, 1, 1}, {0, 0, 0}, {0, 1, 0}, 0.75f), 3);
    EXPECT_EQ(m_View.AddCamera({1, 1, 1}, {0, 0, 0}, {0, 1, 0}, 0.75f), 4);
    EXPECT_EQ(m_View.AddCamera({1, 1, 1}, {0, 0, 0}, {0, 1, 0}, 0.75f), -1);
    EXPECT_EQ(m_View.m_nCameraCount, 5);
    EXPECT_FALSE(m_View.SetActiveCamera(5));
    EXPECT_TRUE(m_View.SetActiveCamera(4));
    // Activating a camera also takes its eye over into m_EyePoint.
    EXPECT_TRUE(NearVector(m_View.m_EyePoint, {1, 1, 1}));
}

TEST_F(ViewCameraTest, PlaceCameraCopiesOnlyAnAcceptedPlacement)
{
    struct Case
    {
        const char* name;
        int result;
        bool placed;
    };
    const std::vector<Case> cases = {
        {"accepted", 1, true},
        {"nothing to act on", 2, false},
        {"cancelled with Escape", 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScriptedJigs jigs;
        jigs.m_nResult = c.result;
        // On acceptance the first click becomes the position and the second the target; the up
        // vector is y.
        jigs.m_Click1 = {100, 160, 50};
        jigs.m_Click2 = {300, 0, 50};
        m_View.SetJigFactory(&jigs);
        // The values differ from anything the clicks yield, so an untouched position can be told
        // from a written one when the placement is refused.
        vector3df position(7, 7, 7), target(8, 8, 8), up(9, 9, 9);
        EXPECT_EQ(m_View.PlaceCamera(position, target, up), c.placed);
        EXPECT_TRUE(jigs.m_Log.glyphShown);
        // The tool has to be destroyed on every outcome, refused ones included.
        EXPECT_TRUE(jigs.m_Log.toolDestroyed);
        if (c.placed)
        {
            EXPECT_TRUE(jigs.m_Log.glyphAngleWasStart);
            EXPECT_TRUE(NearVector(position, {100, 160, 50}));
            EXPECT_TRUE(NearVector(target, {300, 0, 50}));
            EXPECT_TRUE(NearVector(up, {0, 1, 0}));
        }
        else
        {
            EXPECT_TRUE(NearVector(position, {7, 7, 7}));
        }
    }
    // The view keeps a pointer to the factory, and the last scripted one went out of scope with
    // the loop. Without a factory, placing a camera must simply report false.
    m_View.SetJigFactory(nullptr);
    vector3df position, target, up;
    EXPECT_FALSE(m_View.PlaceCamera(position, target, up));
}

TEST(ViewWithoutDevices, CameraOperationsDoNothing)
{
    // Uses a bare view manager instead of the fixture, so there is no scene or camera behind it.
    // The calls that return nothing pass if they come back without a crash; the others must report
    // -1, null or false.
    CViewManager view;
    EXPECT_EQ(view.AddCamera({0, 1, 0}, {0, 0, 0}, {0, 1, 0}, 0.75f), -1);
    view.ResetCameras();
    view.ResetView();
    view.PanCamera(0, 10);
    view.RotateCamera(0, 10);
    view.Zoom(10);
    EXPECT_EQ(view.GetCamera(-1), nullptr);
    EXPECT_FALSE(view.SetActiveCamera(0));
    // The lookup and activation are repeated in plan mode, because that mode takes its camera from
    // a different member.
    view.m_DisplayMode = EViewMode::kPlan;
    EXPECT_EQ(view.GetCamera(0), nullptr);
    EXPECT_FALSE(view.SetActiveCamera(0));
    EXPECT_FALSE(view.HasDevice(EViewMode::k3D));
}
} // namespace
