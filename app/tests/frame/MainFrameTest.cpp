// The main window as the program builds it: its bars, menu texts, the slider and speed, the
// camera steps, the commands it runs itself and those it passes on, and help.
#include "MainFrameTestSupport.h"

#include "MainWindowIds.h"
#include "archive/EngineHeaders.h"
#include "registry/Registry.h"
#include "services/WaitCursor.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"
#include "view/ViewManager.h"

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace
{
// The flags say how the item is looked up: by its place in the menu (MF_BYPOSITION) or by its
// command id (MF_BYCOMMAND).
CString MenuText(CMenu* menu, UINT item, UINT flags)
{
    CString text;
    menu->GetMenuString(item, text, flags);
    return text;
}

// A bar without such a button gives false too, so an expected true also proves that the button
// exists.
bool Enabled(BwDialogBar& bar, int id)
{
    CVlButton* button = bar.GetImageButton(id);
    return button && button->IsWindowEnabled();
}

// A view manager whose 3D scene lives on the engine's null device, with one camera looking
// along +z from (0, 0, -100): a pan moves it along x by the step.
struct CCameraScene
{
    CCameraScene()
    {
        device = irr::createDevice(irr::video::EDT_NULL);
        manager.m_p3DDevice = device;
        manager.m_p3DSceneManager = device->getSceneManager();
        manager.m_DisplayMode = EViewMode::k3D;
        manager.AddCamera({0, 0, -100}, {0, 0, 0}, {0, 1, 0}, 0.8f);
        manager.SetActiveCamera(0);
    }
    // The manager is a member and is destroyed after this body has run, when the device is already
    // dropped. Its two pointers are cleared first so that it is left with none to a device that is
    // gone.
    ~CCameraScene()
    {
        manager.m_p3DDevice = nullptr;
        manager.m_p3DSceneManager = nullptr;
        device->drop();
    }
    irr::core::vector3df Position() const { return manager.GetCamera(0)->getPosition(); }

    // Owned here: createDevice hands over one reference, and the destructor drops it.
    irr::IrrlichtDevice* device;
    CViewManager manager;
};
} // namespace

TEST_F(MainFrameTest, FourBarsAroundTheViewAndThe3DButtonsOffInThePlan)
{
    const std::vector<CControlBar*>& bars = m_frame->GetControlBars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0], &m_frame->m_wndTopBar);
    EXPECT_EQ(bars[1], &m_frame->m_wndLeftBar);
    EXPECT_EQ(bars[2], &m_frame->m_wndBottomBar);
    EXPECT_EQ(bars[3], &m_frame->m_wndRightBar);
    CRect client, view;
    m_frame->GetClientRect(&client);
    m_frame->GetActiveView()->GetWindowRect(&view);
    // GetWindowRect gives screen coordinates; they are turned into the frame's client coordinates
    // so that the view can be compared with the client area.
    m_frame->ScreenToClient(&view);
    EXPECT_GT(view.top, 0);
    EXPECT_LT(view.bottom, client.bottom);
    EXPECT_LT(view.right, client.right);

    EXPECT_FALSE(Enabled(m_frame->m_wndRightBar, IDC_RIGHT_ROTATE_UP));
    EXPECT_FALSE(Enabled(m_frame->m_wndRightBar, IDC_RIGHT_ROTATE_DOWN));
    EXPECT_FALSE(Enabled(m_frame->m_wndBottomBar, IDC_BOTTOM_ROTATE_LEFT));
    EXPECT_FALSE(Enabled(m_frame->m_wndBottomBar, IDC_BOTTOM_ROTATE_RIGHT));
    EXPECT_FALSE(m_frame->m_wndBottomBar.m_Tab.IsWindowVisible());
    EXPECT_FALSE(m_frame->m_wndRightBar.m_Slider.IsWindowVisible());
}

TEST_F(MainFrameTest, WideningKeepsTheCameraButtonsAtTheirDistanceFromTheRightEdge)
{
    CDlgBarBottom& bar = m_frame->m_wndBottomBar;
    // Measures in the bar's client coordinates, in the order of the id list, so entry 0 is Home. A
    // gap is the bar's right edge less the button's right edge.
    auto gapsToTheRight = [&]
    {
        CRect client;
        bar.GetClientRect(&client);
        std::vector<int> gaps;
        for (int id : {IDC_BOTTOM_HOME, IDC_BOTTOM_MOVE_RIGHT, IDC_BOTTOM_ROTATE_LEFT,
                       IDC_BOTTOM_ZOOM_IN})
        {
            CRect rect;
            bar.GetImageButton(id)->GetWindowRect(&rect);
            bar.ScreenToClient(&rect);
            gaps.push_back(client.right - rect.right);
        }
        return gaps;
    };
    const std::vector<int> before = gapsToTheRight();
    EXPECT_EQ(before[0], 4) << "Home 4 pixels from the edge";
    // The test frame opens 900 wide at (0, 560), so only the width changes here, by 700. The
    // messages are pumped before the second measurement so that the pending ones are handled by
    // then.
    m_frame->MoveWindow(0, 560, 1600, 480);
    AfxPumpMessages();
    EXPECT_EQ(gapsToTheRight(), before);
}

TEST_F(MainFrameTest, MenuTextsFromMainMenuElseTheResourceTexts)
{
    CMenu* menu = m_frame->GetMenu();
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), CString(L"&File")) << "Alt+F opens it";
    EXPECT_EQ(MenuText(menu->GetSubMenu(0), ID_FILE_SAVE_AS, MF_BYCOMMAND), CString(L"Save &As..."));
    EXPECT_EQ(MenuText(menu->GetSubMenu(1), ID_APP_ABOUT, MF_BYCOMMAND),
              CString(L"&About Vellicor..."));

    // A table without the group: a new frame keeps the resource's texts.
    m_frame->DestroyWindow();
    // This table has a TopBar group only, so the menu finds no group of its own. The table is
    // shared by the whole program, but every SetUp loads the demo table again, so the change ends
    // with this test.
    ASSERT_TRUE(theLabels.LoadFromString(L"<XLabels><Group ID=\"TopBar\"/></XLabels>"));
    CacheLabelGroups();
    m_app.OnFileNew();
    // The old frame is gone, so m_frame must point to the new one: the checks below and TearDown
    // use it.
    m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    menu = m_frame->GetMenu();
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), CString(L"&File"));
    EXPECT_EQ(MenuText(menu, 1, MF_BYPOSITION), CString(L"&Help"));
    // The tab parts the item's text from the shortcut shown beside it.
    EXPECT_EQ(MenuText(menu->GetSubMenu(0), ID_FILE_NEW, MF_BYCOMMAND), CString(L"&New\tCtrl+N"));
    EXPECT_EQ(MenuText(menu->GetSubMenu(1), ID_HELP, MF_BYCOMMAND), CString(L"&Help"));
}

TEST_F(MainFrameTest, TooltipsFromTheBarsGroupElseEnglish)
{
    // The first label has a text in both languages, the second in Spanish only. With the language
    // at ENU from SetUp, the checks below cover a text found, a key missing, a text missing, no
    // key and no group, and all but the first fall back to the English argument.
    ASSERT_TRUE(theLabels.LoadFromString(LR"(<XLabels><Group ID="BottomBar">
        <Label ID="IDT_MOV_L" ENU="Pan left" ESP="Desplazar a la izquierda"/>
        <Label ID="IDT_ZOOM_IN" ESP="Acercar"/>
      </Group></XLabels>)"));
    CacheLabelGroups();
    const XLabels::CGroup group = LabelGroup(L"BottomBar");
    EXPECT_EQ(BarTooltip(L"Move Left", L"IDT_MOV_L", group), CString(L"Pan left"));
    EXPECT_EQ(BarTooltip(L"Home", L"IDT_HOME", group), CString(L"Home")) << "key missing";
    EXPECT_EQ(BarTooltip(L"Zoom In", L"IDT_ZOOM_IN", group), CString(L"Zoom In"))
        << "no text in this language";
    EXPECT_EQ(BarTooltip(L"Lights", nullptr, group), CString(L"Lights")) << "no key";
    EXPECT_EQ(BarTooltip(L"Home", L"IDT_HOME", LabelGroup(L"NoSuchGroup")), CString(L"Home"));
    m_settings.Language(L"ESP");
    // The group is asked for again after the change of language, and the label that had no English
    // text now gives its Spanish one.
    EXPECT_EQ(BarTooltip(L"Zoom In", L"IDT_ZOOM_IN", LabelGroup(L"BottomBar")), CString(L"Acercar"));
}

TEST_F(MainFrameTest, MenuTextsInSpanish)
{
    // The menu takes its texts when a frame is made, so the language is set between destroying the
    // old frame and making the new one.
    m_frame->DestroyWindow();
    m_settings.Language(L"ESP");
    m_app.OnFileNew();
    m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    CMenu* menu = m_frame->GetMenu();
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), CString(L"&Archivo")) << "Alt+A opens it";
    EXPECT_EQ(MenuText(menu, 1, MF_BYPOSITION), CString(L"Ay&uda")) << "a letter of its own";
    EXPECT_EQ(MenuText(menu->GetSubMenu(0), ID_FILE_OPEN, MF_BYCOMMAND), CString(L"&Abrir..."));
    EXPECT_EQ(MenuText(menu->GetSubMenu(1), ID_HELP, MF_BYCOMMAND), CString(L"Ay&uda"));
}

// Alt and a marked letter drop a menu down, and a letter chooses an item of the menu shown: in
// every language of the shipped texts each menu title and item marks one letter ("&"), and no
// two titles, nor two items of one menu, share a letter.
TEST_F(MainFrameTest, EveryLanguageMarksOneLetterOfItsOwnPerMenuTitleAndItem)
{
    // The first row holds the menu titles, the others the items of one menu each. Letters are
    // compared within a row only, so an item of File may mark the same letter as an item of Help.
    const std::vector<std::vector<const wchar_t*>> menus = {
        {L"IDR_MENU_FILE", L"IDR_MENU_HELP"},
        {L"ID_FILE_NEW", L"ID_FILE_OPEN", L"ID_FILE_SAVE", L"ID_FILE_SAVE_AS", L"ID_APP_EXIT"},
        {L"ID_APP_ABOUT", L"ID_HELP"},
    };
    for (const wchar_t* language : {L"ENU", L"ENG", L"ESP", L"FRA", L"DEU", L"PTG", L"ITA", L"CHS"})
    {
        m_settings.Language(language);
        const XLabels::CGroup group = LabelGroup(L"MainMenu");
        for (const auto& keys : menus)
        {
            std::set<wchar_t> letters;
            for (const wchar_t* key : keys)
            {
                const std::wstring text = group.GetLabel(key).GetString();
                SCOPED_TRACE(ToUtf8(language) + " " + ToUtf8(key) + " \"" + ToUtf8(text) + "\"");
                const auto mark = text.find(L'&');
                ASSERT_NE(mark, std::wstring::npos) << "no letter marked";
                // A mark at the very end would have no letter after it. Stopping here also keeps
                // the read of text[mark + 1] below inside the text.
                ASSERT_LT(mark + 1, text.size());
                // The search goes on just after the first mark, so a doubled "&&" counts as two
                // marks as well.
                EXPECT_EQ(text.find(L'&', mark + 1), std::wstring::npos) << "two letters marked";
                // insert reports false for a letter already in the set. Letters are lowered first,
                // since a menu letter works in either case: "&File" adds f and "&Help" adds h,
                // while a second title marking F or f would fail.
                EXPECT_TRUE(letters.insert(static_cast<wchar_t>(std::towlower(text[mark + 1]))).second)
                    << "a letter another one of the menu marks";
            }
        }
    }
}

TEST_F(MainFrameTest, TheSliderSetsTheSpeedFactor)
{
    CSliderCtrl& slider = m_frame->m_wndBottomBar.m_Slider;
    EXPECT_EQ(slider.GetPos(), 10);
    EXPECT_EQ(slider.GetRangeMin(), 10);
    EXPECT_EQ(slider.GetRangeMax(), 90);
    // The steps build on one another: End goes to 90, Home back to 10, Right adds 1 to make 11,
    // and Page Down adds 20 to make 31. The speed is the position divided by 10, so 31 gives 3.1.
    const struct
    {
        UINT key;
        int position;
        double speed;
    } steps[] = {
        {VK_END, 90, 9.0}, {VK_HOME, 10, 1.0}, {VK_RIGHT, 11, 1.1}, {VK_NEXT, 31, 3.1}};
    for (const auto& step : steps)
    {
        slider.SetFocus();
        AfxSimulateKey(slider, step.key);
        EXPECT_EQ(slider.GetPos(), step.position);
        EXPECT_DOUBLE_EQ(m_host.GetSpeedFactor(), step.speed);
    }
}

TEST_F(MainFrameTest, ASpeedSetBeforeTheBarPutsTheSliderAtItsWholePart)
{
    // The fraction is cut off, not rounded: 2.7 has the whole part 2, and 2 times 10 is 20.
    EXPECT_EQ(CDlgBarBottom::SliderPositionOfSpeed(2.7), 20);
    EXPECT_EQ(CDlgBarBottom::SliderPositionOfSpeed(9.0), 90);
    m_frame->DestroyWindow();
    // Set while there is no frame, so that the new bar finds this speed when it is made.
    m_host.SetSpeedFactor(2.7);
    m_app.OnFileNew();
    m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    EXPECT_EQ(m_frame->m_wndBottomBar.m_Slider.GetPos(), 20);
    // Position 20 alone would mean speed 2.0, so a bar that wrote its starting position back would
    // show up here as a lost 0.7.
    EXPECT_DOUBLE_EQ(m_host.GetSpeedFactor(), 2.7) << "setting the slider up changes no speed";
}

TEST_F(MainFrameTest, StepCommandsUseTheSpeedAtTheClick)
{
    CCameraScene scene;
    m_host.m_pViewManager = &scene.manager;
    CSliderCtrl& slider = m_frame->m_wndBottomBar.m_Slider;
    CVlButton* moveLeft = m_frame->m_wndBottomBar.GetImageButton(IDC_BOTTOM_MOVE_LEFT);
    ASSERT_NE(moveLeft, nullptr);
    // The view manager was set after the frame was made, so the buttons are brought up to date by
    // hand. A disabled button would take no click.
    m_frame->UpdateControlBars();
    ASSERT_TRUE(moveLeft->IsWindowEnabled());

    // Presses and releases inside the button and returns how far the camera went along x, with its
    // sign. The distance is taken per click, so it does not matter where earlier clicks left the
    // camera.
    auto clickMoveLeft = [&]
    {
        const float before = scene.Position().X;
        AfxSimulateMouse(*moveLeft, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
        AfxSimulateMouse(*moveLeft, WM_LBUTTONUP, CPoint(5, 5));
        AfxPumpMessages(); // the press is posted to the bar
        return scene.Position().X - before;
    };
    slider.SetFocus();
    AfxSimulateKey(slider, VK_HOME); // position 10: speed 1.0
    const float atTen = clickMoveLeft();
    // Without this check a camera that never moved would pass the comparison at the end, since 5
    // times 0 is 0.
    ASSERT_NE(atTen, 0.0f);
    // Position 50: five times as far. (Page Down moves 20: 10 -> 30 -> 50.)
    slider.SetFocus();
    AfxSimulateKey(slider, VK_NEXT);
    AfxSimulateKey(slider, VK_NEXT);
    ASSERT_EQ(slider.GetPos(), 50);
    const float atFifty = clickMoveLeft();
    EXPECT_FLOAT_EQ(atFifty, 5 * atTen);
}

TEST_F(MainFrameTest, WithoutAViewManagerTheCameraButtonsAreDisabled)
{
    m_frame->UpdateControlBars();
    EXPECT_FALSE(Enabled(m_frame->m_wndBottomBar, IDC_BOTTOM_MOVE_LEFT));
    EXPECT_FALSE(Enabled(m_frame->m_wndBottomBar, IDC_BOTTOM_HOME));
    EXPECT_FALSE(Enabled(m_frame->m_wndRightBar, IDC_RIGHT_MOVE_UP));
    // The zoom buttons go to the view, which is there.
    EXPECT_TRUE(Enabled(m_frame->m_wndBottomBar, IDC_BOTTOM_ZOOM_IN));
}

TEST_F(MainFrameTest, ZoomWizardAndWallsGoToTheView)
{
    // Command sends the messages instead of posting them, so each call is recorded before the next
    // command goes out and the list below can be compared in order.
    Command(ID_CAMERA_ZOOM_IN);
    Command(ID_CAMERA_ZOOM_OUT);
    Command(ID_ROOM_WIZARD);
    Command(ID_DRAW_WALLS);
    EXPECT_EQ(View()->m_calls,
              (std::vector<std::string>{"zoom in", "zoom out", "wizard", "walls"}));
    // The flag starts as true and is set from the top bar inside the view's DrawArchitecture, so
    // false proves both that the view was called and that the tools were off at that moment. The
    // next line checks that they are on again afterwards.
    EXPECT_FALSE(View()->m_bToolsEnabledWhileDrawing) << "the tools are off while walls are drawn";
    EXPECT_TRUE(m_frame->m_wndTopBar.AreToolsEnabled());
}

TEST_F(MainFrameTest, TopBarOpensEachFlyoutOnceAndOneAtATime)
{
    CDlgBarTop& bar = m_frame->m_wndTopBar;
    // A flyout is made at the first press of its launcher; until then there is none.
    EXPECT_EQ(bar.GetFlyout(IDC_TOP_ARCH), nullptr);
    bar.SendMessage(WM_COMMAND, IDC_TOP_ARCH, 0);
    CDlgToolFlyout* arch = bar.GetFlyout(IDC_TOP_ARCH);
    ASSERT_NE(arch, nullptr);
    EXPECT_TRUE(arch->IsWindowVisible());
    // Under its launcher: left edges together, 2 pixels below.
    CRect launcher, flyout;
    // Both rectangles are in screen coordinates, so they can be compared as they are.
    bar.GetImageButton(IDC_TOP_ARCH)->GetWindowRect(&launcher);
    arch->GetWindowRect(&flyout);
    EXPECT_EQ(flyout.left, launcher.left);
    EXPECT_EQ(flyout.top, launcher.bottom + 2);

    bar.SendMessage(WM_COMMAND, IDC_TOP_INSERT, 0);
    // The first flyout is hidden, not destroyed, so the pointer stays good and the same window
    // comes back below.
    EXPECT_FALSE(arch->IsWindowVisible());
    ASSERT_NE(bar.GetFlyout(IDC_TOP_INSERT), nullptr);
    EXPECT_TRUE(bar.GetFlyout(IDC_TOP_INSERT)->IsWindowVisible());
    bar.SendMessage(WM_COMMAND, IDC_TOP_ARCH, 0);
    EXPECT_EQ(bar.GetFlyout(IDC_TOP_ARCH), arch) << "shown again, not made again";
    EXPECT_TRUE(arch->IsWindowVisible());
}

TEST_F(MainFrameTest, WhileAToolRunsTheTopBarIgnoresItsButtons)
{
    CDlgBarTop& bar = m_frame->m_wndTopBar;
    // The view would take this command, so an empty list of calls further down is the bar's doing
    // and not due to a missing handler.
    View()->m_handled.insert(ID_MOVE);
    bar.EnableTools(false);
    EXPECT_FALSE(Enabled(bar, IDC_TOP_PROJECT));
    bar.SendMessage(WM_COMMAND, IDC_TOP_PROJECT, 0);
    bar.SendMessage(WM_COMMAND, IDC_TOP_MOVE, 0);
    CCameraScene scene;
    // Starts in the plan, where a press of the view button would otherwise go to 3D.
    scene.manager.m_DisplayMode = EViewMode::kPlan;
    m_host.m_pViewManager = &scene.manager;
    bar.SendMessage(WM_COMMAND, IDC_TOP_VIEW, 0);
    EXPECT_EQ(bar.GetFlyout(IDC_TOP_PROJECT), nullptr);
    EXPECT_TRUE(View()->m_calls.empty());
    EXPECT_EQ(scene.manager.m_DisplayMode, EViewMode::kPlan) << "no 2D / 3D switch either";
    // The view handles ID_MOVE, so command-update alone would turn this button on; the bar's own
    // off state has to win.
    m_frame->UpdateControlBars();
    EXPECT_FALSE(Enabled(bar, IDC_TOP_MOVE)) << "command-update keeps them off";
    bar.EnableTools(true);
    bar.SendMessage(WM_COMMAND, IDC_TOP_MOVE, 0);
    // The same press gets through once the tools are on. 10038 is the number of ID_MOVE, which the
    // view writes after the word "command".
    EXPECT_EQ(View()->m_calls, std::vector<std::string>{"command 10038"});
}

TEST_F(MainFrameTest, ButtonsOfCommandsNobodyHandlesAreDisabled)
{
    CDlgBarTop& bar = m_frame->m_wndTopBar;
    m_frame->UpdateControlBars();
    for (int id : {IDC_TOP_MOVE, IDC_TOP_ROTATE, IDC_TOP_DELETE, IDC_TOP_TEXT, IDC_TOP_LIGHTS,
                   IDC_TOP_ESTIMATE, IDC_TOP_ONOFF})
        EXPECT_FALSE(Enabled(bar, id)) << id;
    for (int id : {IDC_TOP_PROJECT, IDC_TOP_ARCH, IDC_TOP_INSERT, IDC_TOP_VIEW})
        EXPECT_TRUE(Enabled(bar, id)) << id;
    // The view answers from m_handled whether it has a handler, so adding the id is enough for the
    // next command-update to turn the button on.
    View()->m_handled.insert(ID_DELETE);
    m_frame->UpdateControlBars();
    EXPECT_TRUE(Enabled(bar, IDC_TOP_DELETE));

    // In the flyouts: walls and the wizard go to the view; pillar, doors and windows come later.
    bar.SendMessage(WM_COMMAND, IDC_TOP_ARCH, 0);
    CDlgToolFlyout* arch = bar.GetFlyout(IDC_TOP_ARCH);
    ASSERT_NE(arch, nullptr);
    // In the order of the flyout's buttons: walls, wizard, pillar, doors, windows.
    const bool archExpected[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(arch->GetButton(i).IsWindowEnabled() != FALSE, archExpected[i]) << i;
    // New, Open and Save have their handlers in the framework; print and pictures come later.
    bar.SendMessage(WM_COMMAND, IDC_TOP_PROJECT, 0);
    CDlgToolFlyout* project = bar.GetFlyout(IDC_TOP_PROJECT);
    ASSERT_NE(project, nullptr);
    // In the order of the flyout's buttons: New, Open, Save, print, pictures.
    const bool projectExpected[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(project->GetButton(i).IsWindowEnabled() != FALSE, projectExpected[i]) << i;
}

TEST_F(MainFrameTest, AFlyoutButtonHidesTheFlyoutAndSendsItsCommand)
{
    CDlgBarTop& bar = m_frame->m_wndTopBar;
    bar.SendMessage(WM_COMMAND, IDC_TOP_ARCH, 0);
    CDlgToolFlyout* arch = bar.GetFlyout(IDC_TOP_ARCH);
    ASSERT_NE(arch, nullptr);
    // Sent as the button itself would report a click: its id in the low word and BN_CLICKED in the
    // high word. The second button of this flyout is the wizard.
    arch->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_BUTTON2, BN_CLICKED), 0);
    EXPECT_FALSE(arch->IsWindowVisible());
    EXPECT_EQ(View()->m_calls, std::vector<std::string>{"wizard"});
}

TEST_F(MainFrameTest, TheFirst2D3DClickGoesTo3D)
{
    CCameraScene scene;
    scene.manager.m_DisplayMode = EViewMode::kPlan;
    m_host.m_pViewManager = &scene.manager;
    CDlgBarTop& bar = m_frame->m_wndTopBar;
    bar.SendMessage(WM_COMMAND, IDC_TOP_VIEW, 0);
    EXPECT_EQ(scene.manager.m_DisplayMode, EViewMode::k3D);
    // No UpdateControlBars is called in this test, so the switch itself must bring the rotate
    // buttons up to date.
    for (int id : {IDC_RIGHT_ROTATE_UP, IDC_RIGHT_ROTATE_DOWN})
        EXPECT_TRUE(Enabled(m_frame->m_wndRightBar, id));
    for (int id : {IDC_BOTTOM_ROTATE_LEFT, IDC_BOTTOM_ROTATE_RIGHT})
        EXPECT_TRUE(Enabled(m_frame->m_wndBottomBar, id));
    bar.SendMessage(WM_COMMAND, IDC_TOP_VIEW, 0);
    EXPECT_EQ(scene.manager.m_DisplayMode, EViewMode::kPlan);
    EXPECT_FALSE(Enabled(m_frame->m_wndRightBar, IDC_RIGHT_ROTATE_UP));
}

TEST_F(MainFrameTest, HelpOpensTheDataFoldersHelpPageOrSaysItIsMissing)
{
    // mkdtemp writes the name it made over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vlcr-help-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    m_settings.DataFolder(FromUtf8(folder));
    const CString page = FromUtf8(folder + "/help/Vlcr.html");

    // The page does not exist yet: nothing may reach the desktop's handler, and the message names
    // the full path.
    Command(ID_HELP);
    EXPECT_TRUE(m_shell.m_opened.empty());
    EXPECT_EQ(m_messages.GetLastText(), CString(L"Could not read file: ") + page);

    std::filesystem::create_directories(folder + "/help");
    std::ofstream(folder + "/help/Vlcr.html") << "<html></html>";
    // The current directory does not matter.
    const auto previous = std::filesystem::current_path();
    // A page path that depended on the current directory would not be found from the root. The old
    // directory is put back right after the command, before a failing check could matter to other
    // tests.
    std::filesystem::current_path("/");
    m_messages.Clear();
    Command(ID_HELP);
    std::filesystem::current_path(previous);
    EXPECT_EQ(m_shell.m_opened, std::vector<CString>{page});
    EXPECT_EQ(m_messages.GetCount(), 0);

    // In Spanish the Spanish page opens.
    std::filesystem::create_directories(folder + "/help/ESP");
    std::ofstream(folder + "/help/ESP/Vlcr.html") << "<html></html>";
    {
        // The language holds for this block only; the part after it expects the page outside the
        // ESP folder again.
        CSettingsScope settings;
        settings.Language(L"ESP");
        m_shell.m_opened.clear();
        Command(ID_HELP);
    }
    EXPECT_EQ(m_shell.m_opened, std::vector<CString>{FromUtf8(folder + "/help/ESP/Vlcr.html")});

    // No browser: the user is told that the page could not be opened and where it is.
    m_shell.m_handlerFound = false;
    Command(ID_HELP);
    // The messages were last cleared before the English page opened, so the count of 1 also shows
    // that opening the Spanish page reported nothing.
    EXPECT_EQ(m_messages.GetCount(), 1);
    EXPECT_NE(m_messages.GetLastText().Find(L"could not be opened"), -1);
    EXPECT_NE(m_messages.GetLastText().Find(page), -1);
    std::filesystem::remove_all(folder);
}

// The busy pointer shows from the help command until the desktop's handler ends (it may take
// seconds to find a browser), and goes when no handler could be started.
TEST_F(MainFrameTest, HelpShowsTheBusyPointerUntilTheHandlerEnds)
{
    char pattern[] = "/tmp/vlcr-help-busy-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    m_settings.DataFolder(FromUtf8(folder));
    std::filesystem::create_directories(folder + "/help");
    std::ofstream(folder + "/help/Vlcr.html") << "<html></html>";
    CCountingWaitCursorService waits;
    // The counter is a local object, so the previous service is put back before the test ends.
    IWaitCursorService* previous = SetWaitCursorService(&waits);
    // Makes the recorder keep the end handler instead of calling it at once, so the test chooses
    // when the handler ends.
    m_shell.m_endAtOnce = false;
    Command(ID_HELP);
    EXPECT_EQ(waits.GetDepth(), 1) << "busy while the handler runs";
    ASSERT_TRUE(m_shell.m_onEnd);
    m_shell.m_onEnd();
    EXPECT_EQ(waits.GetDepth(), 0) << "not busy once it ended";
    m_shell.m_handlerFound = false;
    Command(ID_HELP);
    // The recorder does not call the end handler when it finds no desktop handler, so here the
    // busy pointer must go because of the failed opening itself.
    EXPECT_EQ(waits.GetDepth(), 0) << "not busy when no handler started";
    SetWaitCursorService(previous);
    std::filesystem::remove_all(folder);
}

// The desktop's own service with a stand-in "xdg-open" first on PATH that ends after 3 s:
// without a browser it ends with status 3 (no method available), which must still bring the
// message naming the page, while the program goes on meanwhile; a handler that showed the page
// and ends as late brings none.
TEST_F(MainFrameTest, HelpReportsABrowserThatFailsLateAndNotOneThatShowsThePage)
{
    char pattern[] = "/tmp/vlcr-help-late-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    m_settings.DataFolder(FromUtf8(folder));
    const CString page = FromUtf8(folder + "/help/Vlcr.html");
    std::filesystem::create_directories(folder + "/help");
    std::ofstream(folder + "/help/Vlcr.html") << "<html></html>";
    // The script creates the second file just before it exits, which tells the loops below that
    // its wait is over.
    const std::string handler = folder + "/bin/xdg-open", ended = folder + "/ended";
    std::filesystem::create_directories(folder + "/bin");
    // Copied into a string before PATH is changed, because the pointer from getenv may not outlive
    // setenv.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder + "/bin:" + path).c_str(), 1);
    SetShellService(nullptr); // the desktop's own service instead of the recorder

    for (const int status : {3, 0})
    {
        SCOPED_TRACE(status);
        // Left over from the first round, the file would end the second round's wait at once.
        std::filesystem::remove(ended);
        // The stream is a temporary and closes at the end of this statement. The script must be
        // closed before it is started, as Linux refuses to run a file that is still open for
        // writing.
        std::ofstream(handler) << "#!/bin/sh\nsleep 3\ntouch '" << ended << "'\nexit " << status
                               << "\n";
        std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
        m_messages.Clear();
        Command(ID_HELP);
        EXPECT_EQ(m_messages.GetCount(), 0) << "reported before the handler ended";
        // The loop keeps running while the handler looks for a browser; the guard only keeps a
        // broken service from hanging the run.
        for (int i = 0; i < 3000 && !std::filesystem::exists(ended); ++i)
        {
            AfxPumpMessages();
            usleep(10000);
        }
        ASSERT_TRUE(std::filesystem::exists(ended));
        // The file appears shortly before the script exits, so its status may arrive a little
        // later. The loop gives the message up to 100 turns of 20 ms, about 2 s, and stops when it
        // comes. With status 0 the whole time passes, which gives a wrong message the chance to
        // show up.
        for (int i = 0; i < 100 && m_messages.GetCount() == 0; ++i)
        {
            usleep(20000);
            AfxPumpMessages();
        }
        if (status == 0)
        {
            EXPECT_EQ(m_messages.GetCount(), 0);
        }
        else
        {
            ASSERT_EQ(m_messages.GetCount(), 1);
            EXPECT_NE(m_messages.GetLastText().Find(L"could not be opened"), -1);
            EXPECT_NE(m_messages.GetLastText().Find(page), -1);
        }
    }
    SetShellService(&m_shell);
    setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(folder);
}

TEST_F(MainFrameTest, AboutBoxOpensAndClosesWithOK)
{
    CModalDrivers drivers;
    CString caption;
    // The answer is prepared before the command, because the box is modal and Command returns only
    // once it is closed.
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Dialog().GetWindowText(caption);
            d.Click(IDOK);
        });
    Command(ID_APP_ABOUT);
    // Nothing pending means that the box did open and the driver was used.
    EXPECT_EQ(drivers.GetPending(), 0);
    EXPECT_EQ(caption, CString(L"About Vellicor"));
}

TEST_F(MainFrameTest, EstimatingProgramFromItsRegistryKey)
{
    char pattern[] = "/tmp/vlcr-estimate-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Points the registry at the fresh folder, so the first read below finds no key and gives an
    // empty text.
    setenv("VELLICOR_REGISTRY_DIR", pattern, 1);
    EXPECT_TRUE(CDlgBarTop::ReadEstimateProgram(L"VellicorEstimate").IsEmpty());
    // The empty value name stands for the key's default value, which holds the program's path.
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\VellicorEstimate\\R2000",
                               L"", L"/opt/estimate/run"));
    EXPECT_EQ(CDlgBarTop::ReadEstimateProgram(L"VellicorEstimate"), CString(L"/opt/estimate/run"));
    EXPECT_TRUE(CDlgBarTop::ReadEstimateProgram(L"Other").IsEmpty());
    unsetenv("VELLICOR_REGISTRY_DIR");
    std::filesystem::remove_all(pattern);
}
