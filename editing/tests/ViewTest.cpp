// The view under a display on the null driver: its first update, its commands, its mouse and
// the 2D/3D switch, with the application played by a recording host.
#include "ViewFixture.h"

#include "DomoraView.h"
#include "ShellDialogs.h"
#include "ViewCommands.h"

#include "services/MessageRecorder.h"
#include "ui/CmdTarget.h"
#include "xml/XMLFile.h"
#include "plan/Polyline.h"

using namespace edittest;
using irr::core::vector3df;

namespace
{
TEST_F(ViewTest, TheFirstUpdateMakesDevicesCamerasAndLightsOnce)
{
    m_host.pending = L"/projects/kitchen.vlp";
    m_view.OnInitialUpdate();
    ASSERT_TRUE(m_view.AreDevicesCreated());
    ASSERT_EQ(m_ViewManager.m_nCameraCount, 3);
    // A above, B on the x axis, C on the z axis, each looking at the origin.
    EXPECT_EQ(Camera3D(0)->getPosition(), vector3df(0, 1000, 0));
    EXPECT_EQ(Camera3D(0)->getUpVector(), vector3df(-1, 0, 0));
    EXPECT_EQ(Camera3D(1)->getPosition(), vector3df(300, 0, 0));
    EXPECT_EQ(Camera3D(2)->getPosition(), vector3df(0, 0, 300));
    EXPECT_FLOAT_EQ(Camera3D(2)->getFOV(), 0.75f);
    // Camera A is the 3D view's camera even though the plan is shown first.
    EXPECT_EQ(m_ViewManager.m_p3DSceneManager->getActiveCamera(), Camera3D(0));
    EXPECT_EQ(m_ViewManager.m_DisplayMode, EViewMode::kPlan);
    EXPECT_GE(m_ViewManager.FindLightSlot(L"Ceiling"), 0);
    EXPECT_EQ(m_Room.m_pViewManager, &m_ViewManager);
    EXPECT_EQ(m_Plan.GetViewManager(), &m_ViewManager);
    // Both drivers have the view's size.
    for (irr::video::IVideoDriver* driver : {m_ViewManager.m_p3DDriver, m_ViewManager.m_p2DDriver})
        EXPECT_EQ(driver->getScreenSize(), irr::core::dimension2du(640, 480));
    // The command-line project is opened once, then forgotten.
    ASSERT_EQ(m_host.opened.size(), 1u);
    EXPECT_EQ(m_host.opened[0], CString(L"/projects/kitchen.vlp"));

    m_view.OnInitialUpdate(); // New or Open later
    EXPECT_EQ(m_ViewManager.m_nCameraCount, 3);
    EXPECT_EQ(m_host.opened.size(), 1u);
}

TEST_F(ViewTest, APendingProjectWaitsForADocument)
{
    m_host.pending = L"/projects/kitchen.vlp";
    m_host.hasDocument = false;
    m_view.OnInitialUpdate();
    EXPECT_TRUE(m_host.opened.empty());
    EXPECT_TRUE(m_host.pending.IsEmpty()); // emptied in either case
}

TEST_F(ViewTest, CommandsOfLaterPartsAreRoutedButDisabled)
{
    const struct
    {
        UINT id;
        bool known;
        bool enabled;
    } cases[] = {
        {ID_UNIT_INSERT_CABINET, true, false}, {ID_UNIT_MOVE, true, false},
        {ID_ARCH_DOOR, true, false}, // no door dialog
        {ID_ARCH_WALL_MATERIAL, true, false},  {ID_ARCH_EDIT_WINDOW, true, false},
        {ID_ARCH_MOVE_WINDOW, true, true},     {ID_ARCH_MOVE_DOOR, true, true},
        {ID_EDIT_DELETE, true, true},          {ID_TEXT_INSERT, true, false},
        {ID_LIGHTS_DIALOG, true, false},       {ID_VIEWS_SAVE, true, false},
        {ID_2D_COLORS, true, false},           {ID_ROOM_WIZARD_NEW, true, true},
        // The item list and printing are the application's: the view passes them on.
        {ID_ITEM_LIST, false, false},          {ID_FILE_PRINT_VIEW, false, false},
        {ID_FILE_PRINT_PREVIEW_VIEW, false, false},
        {ID_SAVE_PICTURE, true, true},         {ID_ARCH_PILLAR, true, false}, // no insertion
        {ID_PRINT_ESTIMATE, true, true},
        {ID_DISPLAY_UNTEXTURED, true, true},   {ID_DISPLAY_LIGHTING, true, true},
        {ID_CAMERA_PLACE, true, true},         {ID_DISPLAY_DIM_LIGHT, true, true},
        {ID_NOTHING, true, true},              {ID_DRAW_WALLS, false, false}, // the frame's
        {57600, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CDomoraView::IsViewCommand(c.id), c.known) << c.id;
        EXPECT_EQ(CDomoraView::IsCommandEnabled(c.id), c.enabled) << c.id;
    }
    // The frame's command-update asks the view.
    struct CRecordingCmdUI : CCmdUI
    {
        void Enable(BOOL on) override { enabled = on; }
        BOOL enabled = -1;
    };
    for (UINT id : {ID_UNIT_INSERT_CABINET, ID_DISPLAY_TEXTURED})
    {
        CRecordingCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(ui.DoUpdate(&m_view, TRUE));
        EXPECT_EQ(ui.enabled, id == ID_DISPLAY_TEXTURED ? TRUE : FALSE) << id;
    }
    // A disabled command that arrives anyway does nothing.
    EXPECT_FALSE(m_view.ExecuteCommand(ID_UNIT_INSERT_CABINET));
    EXPECT_EQ(m_host.toolCommands, 0);
}

TEST_F(ViewTest, TheEstimatePreviewSetsThePrintKindThenAsksTheMainWindowForThePreview)
{
    // A window standing in for the main window records the command it is sent.
    CCountingBar main;
    ASSERT_TRUE(main.Create(L"VellicorBar", L"", WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 7));
    m_host.mainWindow = &main;
    ASSERT_TRUE(m_view.ExecuteCommand(ID_PRINT_ESTIMATE));
    EXPECT_EQ(m_host.printKind, 1);
    EXPECT_EQ(main.commands, 1);
    EXPECT_EQ(main.lastCommand, static_cast<UINT>(ID_FILE_PRINT_PREVIEW_VIEW));
    m_host.mainWindow = &m_frame;
}

TEST_F(ViewTest, DialogCommandsRunTheApplicationsDialogsOnceInstalled)
{
    struct CRecordingDialogs : IShellDialogs
    {
        std::vector<std::string> runs;
        void RunLayers() override { runs.push_back("layers"); }
        void RunLights() override { runs.push_back("lights"); }
        void ChooseView() override { runs.push_back("choose view"); }
        void SaveView() override { runs.push_back("save view"); }
        void Edit2DColors() override { runs.push_back("2D colours"); }
    } dialogs;
    const UINT ids[] = {ID_LAYERS_DIALOG, ID_LIGHTS_DIALOG, ID_VIEWS_CHOOSE, ID_VIEWS_SAVE,
                        ID_2D_COLORS};
    for (UINT id : ids)
    {
        EXPECT_FALSE(CDomoraView::IsCommandEnabled(id)) << id << ": no dialogs yet";
        EXPECT_FALSE(m_view.ExecuteCommand(id));
    }
    SetShellDialogs(&dialogs);
    for (UINT id : ids)
    {
        EXPECT_TRUE(CDomoraView::IsCommandEnabled(id)) << id;
        EXPECT_TRUE(m_view.SendMessage(WM_COMMAND, id));
    }
    SetShellDialogs(nullptr);
    EXPECT_EQ(dialogs.runs, (std::vector<std::string>{"layers", "lights", "choose view",
                                                      "save view", "2D colours"}));
}

TEST_F(ViewTest, DisplayModeAndLightingCommandsSetTheRoomThePlanAndTheFlags)
{
    m_view.OnInitialUpdate();
    m_host.lit = true;
    m_host.builtIn = true;
    EXPECT_TRUE(m_view.SendMessage(WM_COMMAND, ID_DISPLAY_UNTEXTURED));
    EXPECT_EQ(m_Room.m_DisplayMode, ESurfaceMode::kPlain);
    EXPECT_EQ(m_Plan.m_DisplayMode, ESurfaceMode::kPlain);
    EXPECT_FALSE(m_host.lit);
    EXPECT_FALSE(m_host.builtIn);
    EXPECT_TRUE(m_view.ExecuteCommand(ID_DISPLAY_KEEP_TILES));
    EXPECT_EQ(m_Room.m_DisplayMode, ESurfaceMode::kKeepMaterial);
    EXPECT_EQ(m_Plan.m_DisplayMode, ESurfaceMode::kKeepMaterial);

    EXPECT_TRUE(m_view.ExecuteCommand(ID_DISPLAY_LIGHTING2));
    EXPECT_TRUE(m_host.lit);
    EXPECT_FALSE(m_host.builtIn);
    EXPECT_TRUE(m_view.ExecuteCommand(ID_DISPLAY_BUILTIN_LIGHTS));
    EXPECT_EQ(m_host.setLightingCalls, 1);
    EXPECT_FALSE(m_host.lit);
    EXPECT_TRUE(m_host.builtIn);

    // The first light dimmed to grey 0.1, whatever it was.
    const int slot = m_ViewManager.FindLightSlot(L"Ceiling");
    ASSERT_EQ(slot, 0);
    EXPECT_TRUE(m_view.ExecuteCommand(ID_DISPLAY_DIM_LIGHT));
    const irr::video::SColorf diffuse = m_ViewManager.m_LightSlots[0].node->getLightData().DiffuseColor;
    EXPECT_FLOAT_EQ(diffuse.r, 0.1f);
    EXPECT_FLOAT_EQ(diffuse.g, 0.1f);
    EXPECT_FLOAT_EQ(diffuse.b, 0.1f);
    EXPECT_FLOAT_EQ(diffuse.a, 1.0f);
}

TEST_F(ViewTest, TheWheelAndTheZoomStepsFollowTheSpeedFactor)
{
    m_view.OnInitialUpdate();
    m_view.SetDisplayMode(EViewMode::k3D);
    // Camera A looks straight down from 1000: a zoom moves it (and its target) along y.
    irr::scene::ICameraSceneNode* camera = Camera3D(0);
    auto height = [camera] { return camera->getPosition().Y; };
    m_host.speed = 2.5;
    AfxSimulateWheel(m_view, -120, CPoint(10, 10)); // zoom -25: 25 further away
    EXPECT_NEAR(height(), 1025, 0.01);
    AfxSimulateWheel(m_view, 11, CPoint(10, 10)); // 11 / 12 is 0
    EXPECT_NEAR(height(), 1025, 0.01);
    m_host.speed = 1.0;
    m_view.ZoomStep(0); // in by 15
    EXPECT_NEAR(height(), 1010, 0.01);
    m_view.ZoomStep(1); // out by 15
    EXPECT_NEAR(height(), 1025, 0.01);
}

TEST_F(ViewTest, TheMiddleButtonPansAndTheLeftButtonOrbitsOnlyIn3D)
{
    m_view.OnInitialUpdate();
    // The plan: the first move only notes where the drag starts, the second pans by its pixels.
    irr::scene::ICameraSceneNode* plan = m_ViewManager.m_p2DCamera;
    const vector3df planStart = plan->getPosition();
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(100, 100), MK_MBUTTON);
    EXPECT_EQ(plan->getPosition(), planStart);
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(97, 96), MK_MBUTTON);
    EXPECT_NEAR((plan->getPosition() - planStart).getLength(), 5.0, 0.001);
    EXPECT_NEAR((plan->getTarget() - plan->getPosition()).getLength(),
                (vector3df(-200, 0, 200) - vector3df(-200, 750, 200)).getLength(), 0.01);
    // A left drag in the plan never orbits.
    const vector3df planBefore = plan->getPosition();
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(50, 50), MK_LBUTTON);
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(150, 50), MK_LBUTTON);
    EXPECT_EQ(plan->getPosition(), planBefore);

    // The 3D view: a left drag of 100 px sideways turns camera B (looking along -x at the
    // origin) by 10 degrees about it, at the same height and distance.
    m_view.SetDisplayMode(EViewMode::k3D);
    ASSERT_TRUE(m_ViewManager.SetActiveCamera(1));
    irr::scene::ICameraSceneNode* side = Camera3D(1);
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(10, 10)); // no button: a new drag later
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(200, 100), MK_LBUTTON);
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(100, 100), MK_LBUTTON);
    vector3df expected(300, 0, 0);
    expected.rotateXZBy(10, vector3df(0, 0, 0));
    EXPECT_NEAR(side->getPosition().X, expected.X, 0.01);
    EXPECT_NEAR(side->getPosition().Z, expected.Z, 0.01);
    EXPECT_NEAR(side->getPosition().Y, 0, 0.01);
    // The right button's release ends the drag: the next move starts a new one.
    AfxSimulateMouse(m_view, WM_RBUTTONUP, CPoint(100, 100));
    const vector3df afterRelease = side->getPosition();
    AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(0, 100), MK_LBUTTON);
    EXPECT_EQ(side->getPosition(), afterRelease);
}

TEST_F(ViewTest, TheSwitchHandsTheViewsSizeToTheNewModesDriver)
{
    m_view.OnInitialUpdate();
    ASSERT_EQ(m_ViewManager.m_DisplayMode, EViewMode::kPlan);
    m_view.MoveWindow(0, 0, 280, 200);
    AfxPumpMessages();
    // Only the plan's driver was told while the plan was shown.
    EXPECT_EQ(m_ViewManager.m_p2DDriver->getScreenSize(), irr::core::dimension2du(280, 200));
    EXPECT_EQ(m_ViewManager.m_p3DDriver->getScreenSize(), irr::core::dimension2du(640, 480));
    m_view.SetDisplayMode(EViewMode::k3D);
    EXPECT_EQ(m_ViewManager.m_DisplayMode, EViewMode::k3D);
    EXPECT_EQ(m_ViewManager.m_p3DDriver->getScreenSize(), irr::core::dimension2du(280, 200));
}

TEST_F(ViewTest, PlacingTheCameraSwitchesToTheViewAndLooksWhereClicked)
{
    m_view.OnInitialUpdate();
    // Two clicks at the same place: the camera stands 160 above the ground point and looks
    // 300 cm along -x (the rotation of a camera not aimed anywhere is (0, 270, 0)).
    AfxPostCallback(
        [this]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(160, 120));
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, CPoint(160, 120), MK_LBUTTON);
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, CPoint(160, 120), MK_LBUTTON);
        });
    EXPECT_TRUE(m_view.ExecuteCommand(ID_CAMERA_PLACE));
    EXPECT_EQ(m_host.switchesTo3D, 1);
    EXPECT_EQ(m_ViewManager.m_p3DSceneManager->getActiveCamera(), Camera3D(0));
    const vector3df position = Camera3D(0)->getPosition();
    EXPECT_NEAR(position.Y, 160, 0.01);
    const vector3df look = Camera3D(0)->getTarget() - position;
    EXPECT_NEAR(look.X, -300, 0.01);
    EXPECT_NEAR(look.Y, 0, 0.01);
    EXPECT_NEAR(look.Z, 0, 0.01);
    EXPECT_EQ(Camera3D(0)->getUpVector(), vector3df(0, 1, 0));
    EXPECT_EQ(ShowCursor(TRUE), 1); // shown again after the tool (count back at 0)
    ShowCursor(FALSE);
}

TEST_F(ViewTest, CancellingTheCameraPlacementChangesNothing)
{
    m_view.OnInitialUpdate();
    const vector3df before = Camera3D(0)->getPosition();
    AfxPostCallback([this] { AfxSimulateKey(m_view, VK_ESCAPE); });
    EXPECT_TRUE(m_view.ExecuteCommand(ID_CAMERA_PLACE2));
    EXPECT_EQ(m_host.switchesTo3D, 0);
    EXPECT_EQ(m_ViewManager.m_DisplayMode, EViewMode::kPlan);
    EXPECT_EQ(Camera3D(0)->getPosition(), before);
}
TEST_F(ViewTest, TheRoomWizardAsksBeforeItReplacesARoomWithItsUnits)
{
    m_view.OnInitialUpdate();
    CXMLFileGenericNew project;
    ASSERT_TRUE(project.LoadFromString(L"<Project><U P=\"1,0,1\"/></Project>"));
    CMessageRecorder messages;
    m_Plan.LoadFromXML(&project);
    CPolyline outline;
    for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, 300), vector3df(-300, 0, 300),
                               vector3df(-300, 0, 0)})
        outline.AddPoint(p);
    ASSERT_TRUE(m_Room.BuildFromPolyline(&outline));
    ASSERT_FALSE(m_Plan.IsEmpty());

    const int modifiedBefore = m_host.modified;
    messages.Answer(IDNO);
    m_view.RunRoomWizard();
    EXPECT_EQ(m_host.wizardRuns, 0);
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 4);
    EXPECT_EQ(m_host.modified, modifiedBefore);
    // The question names the units too: they go with the room.
    EXPECT_NE(messages.GetLastText().Find(L"units"), -1) << ToUtf8(messages.GetLastText().Str());

    // This wizard is cancelled (it imports nothing): the room and its units stay, unchanged.
    messages.Answer(IDYES);
    m_view.RunRoomWizard();
    EXPECT_EQ(m_host.wizardRuns, 1);
    EXPECT_TRUE(m_host.replacedRoom) << "the import is told to replace the room";
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 4);
    EXPECT_FALSE(m_Plan.IsEmpty());
    EXPECT_EQ(m_host.modified, modifiedBefore);
    EXPECT_EQ(messages.GetRecords().back().icon, static_cast<unsigned>(MB_ICONWARNING));

    // A wizard that gives a room: a change to save.
    m_host.wizardImports = true;
    messages.Answer(IDYES);
    m_view.RunRoomWizard();
    EXPECT_EQ(m_host.wizardRuns, 2);
    EXPECT_GT(m_host.modified, modifiedBefore);

    // Without a room nothing is asked, and nothing is to be replaced.
    m_Room.Clear();
    const int asked = messages.GetCount();
    m_view.RunRoomWizard();
    EXPECT_EQ(messages.GetCount(), asked);
    EXPECT_EQ(m_host.wizardRuns, 3);
    EXPECT_FALSE(m_host.replacedRoom);
    // The view's own room wizard command runs the same.
    EXPECT_TRUE(m_view.ExecuteCommand(ID_ROOM_WIZARD_NEW));
    EXPECT_EQ(m_host.wizardRuns, 4);
}

TEST_F(ViewTest, TheLeftButtonHoldsThePlanEditorsPickUntilReleased)
{
    m_view.OnInitialUpdate();
    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
    EXPECT_TRUE(m_Plan.m_bButtonDown);
    EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr); // nothing to pick in the plan yet
    AfxSimulateMouse(m_view, WM_LBUTTONUP, CPoint(100, 100));
    EXPECT_FALSE(m_Plan.m_bButtonDown);
}

// A pillar insertion that records what the room asks of it.
class CRecordingPillarInsertion : public IPillarInsertion
{
public:
    bool RunPillarDialog(tagPillarSizes&) override
    {
        toolsEnabledInDialog = GetEditingHost()->AreToolsEnabled();
        ++dialogs;
        return false; // cancelled
    }
    EToolResult PlacePillar(CArchPillar*, CArchPillar2D*) override { return EToolResult::kNothing; }
    int dialogs = 0;
    bool toolsEnabledInDialog = true;
};

TEST_F(ViewTest, ThePillarCommandRunsTheRoomsInsertionWrapped)
{
    m_view.OnInitialUpdate();
    CRecordingPillarInsertion insertion;
    m_host.pillarInsertion = &insertion;
    ASSERT_TRUE(CDomoraView::IsCommandEnabled(ID_ARCH_PILLAR));
    // Without walls the room asks nothing.
    EXPECT_TRUE(m_view.ExecuteCommand(ID_ARCH_PILLAR));
    EXPECT_EQ(insertion.dialogs, 0);
    CPolyline outline;
    for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, 300), vector3df(-300, 0, 300),
                               vector3df(-300, 0, 0)})
        outline.AddPoint(p);
    ASSERT_TRUE(m_Room.BuildFromPolyline(&outline));
    EXPECT_TRUE(m_view.ExecuteCommand(ID_ARCH_PILLAR));
    EXPECT_EQ(insertion.dialogs, 1);
    EXPECT_FALSE(insertion.toolsEnabledInDialog); // the top bar's tools off meanwhile
    EXPECT_TRUE(m_host.toolsEnabled);             // and on again afterwards
    // Without a main window a wrapped command does nothing.
    m_host.mainWindow = nullptr;
    EXPECT_TRUE(m_view.ExecuteCommand(ID_ARCH_PILLAR));
    EXPECT_EQ(insertion.dialogs, 1);
}

} // namespace

TEST_F(ViewTest, UnitCommandsRunWhenTheLibraryOffersTheirDialogs)
{
    SUnitDialogs dialogs;
    int browsed = 0;
    dialogs.DlgOrnelInsert = [&](const CString&, const CString&, CString&, const bool&)
    {
        ++browsed;
        return 0;
    };
    dialogs.DlgModels2 = [](CString&) { return false; };
    m_Plan.SetUnitDialogs(dialogs);
    const struct
    {
        UINT id;
        bool enabled;
    } cases[] = {{ID_UNIT_INSERT_ACCESSORY, true}, {ID_UNIT_MODIFY_ACCESSORY, true},
                 {ID_UNIT_STYLE, true},            {ID_UNIT_INSERT_CABINET, false},
                 {ID_UNIT_INSERT_APPLIANCE, false}, {ID_UNIT_MODIFY, false},
                 {ID_UNIT_MODIFY_APPLIANCE, false}, {ID_UNIT_MATERIALS, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CDomoraView::IsCommandEnabled(c.id), c.enabled) << c.id;
    // The accessory command runs as a tool command: the browser shown (and cancelled) once.
    EXPECT_TRUE(m_view.ExecuteCommand(ID_UNIT_INSERT_ACCESSORY));
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(m_host.toolCommands, 1);
}
