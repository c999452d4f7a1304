// The single-document framework with real windows: a frame made by its template, commands from
// the menu and from a dialog bar, docking, closing with unsaved changes, Save As and Open.
#include "../FrameworkTestSupport.h"
#include "FrameSizeManager.h"
#include "UiTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/Dialog.h"
#include "ui/DocTemplate.h"
#include "ui/FileDialog.h"
#include "ui/ModalDriver.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using namespace frametest;

namespace
{
constexpr UINT kFrameId = 128;
constexpr UINT kTopBar = 300;
constexpr UINT kBottomBar = 301;
constexpr UINT kLeftBar = 302;
constexpr int kBarButton = 1500;
constexpr UINT kViewCommand = 40010;
constexpr UINT kQuestion = 310;

CResourceModule& FrameModule()
{
    static CResourceModule module("FrameWindowTest");
    static const bool filled = []
    {
        module.AddData(L"MENU", kFrameId,
                       "POPUP &File\nITEM 57600 &New\nITEM 57603 &Save\nITEM 40010 View's\n"
                       "ITEM 40011 Nobody's\nEND\n");
        module.AddString(kFrameId, L"Vellicor\n\nVellicor\nVellicor documents(*.vlp)\n.vlp\n");
        CDialogTemplate bar;
        bar.style = WS_CHILD;
        bar.cx = 100;
        bar.cy = 20;
        bar.fontName = L"MS Shell Dlg";
        bar.items = {DialogItem(L"Button", L"Go", kBarButton, WS_CHILD | WS_VISIBLE, 2, 2, 40, 14)};
        module.AddDialog(kTopBar, bar);
        module.AddDialog(kBottomBar, bar);
        bar.cx = 30;
        bar.items.clear();
        module.AddDialog(kLeftBar, bar);
        CDialogTemplate question;
        question.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        question.cx = 160;
        question.cy = 60;
        question.caption = L"Question";
        question.fontName = L"MS Shell Dlg";
        question.items = {
            DialogItem(L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 55, 35,
                       50, 14)};
        module.AddDialog(kQuestion, question);
        return true;
    }();
    (void)filled;
    return module;
}

class FrameWindowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        Log().clear();
        m_switch = std::make_unique<CResourceModuleSwitch>(&FrameModule());
        m_app.AddDocTemplate(new CSingleDocTemplate(kFrameId, RUNTIME_CLASS(CTestDocument),
                                                    RUNTIME_CLASS(CTestFrame),
                                                    RUNTIME_CLASS(CTestView)));
        m_app.OnFileNew();
        m_frame = dynamic_cast<CTestFrame*>(m_app.m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CTestView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        m_doc = dynamic_cast<CTestDocument*>(m_view->GetDocument());
        ASSERT_NE(m_doc, nullptr);
        AfxPumpMessages();
    }
    void TearDown() override
    {
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        AfxPumpMessages();
    }
    LRESULT Command(UINT id) { return m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    CTestApp m_app;
    std::unique_ptr<CResourceModuleSwitch> m_switch;
    CTestFrame* m_frame = nullptr;
    CTestView* m_view = nullptr;
    CTestDocument* m_doc = nullptr;
    CMessageRecorder m_messages;
};

// The frame made and shown by its document on a display whose window manager gives each window
// the sizes of its frame (the title bar and borders it draws around it), as openbox does.
class FrameUnderAWindowManager : public FrameWindowTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_manager.IsReady());
        if (!uitest::CFrameSizeManager::ToolkitSeesIt())
            GTEST_SKIP() << "the toolkit asked the display for a window manager before this test";
        m_complaints = std::make_unique<uitest::CToolkitComplaints>();
        FrameWindowTest::SetUp();
    }
    void TearDown() override
    {
        FrameWindowTest::TearDown();
        m_complaints.reset();
    }
    // The window manager takes the frame (a title bar of 20 pixels); the frame is waited for on
    // the screen.
    void TakeTheFrame()
    {
        unsigned long window = 0;
        ASSERT_TRUE(uitest::PumpUntil(
            [&] { return (window = m_manager.FindWindow("Untitled - Vellicor")) != 0; }));
        m_manager.TakeWindow(window, 1, 1, 20, 5);
        ASSERT_TRUE(uitest::PumpUntil([&] { return m_manager.IsOnScreen(window); }))
            << "the frame is not shown once its frame sizes are known";
        AfxPumpMessages();
    }

    uitest::CFrameSizeManager m_manager;
    std::unique_ptr<uitest::CToolkitComplaints> m_complaints;
};
} // namespace

TEST_F(FrameWindowTest, NewMakesFrameViewAndDocumentOnce)
{
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_EQ(m_view->m_nInitialUpdates, 1);
    EXPECT_EQ(m_view->GetParentFrame(), m_frame);
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"Untitled - Vellicor"));
    // A second New reuses all three.
    Command(ID_FILE_NEW);
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    EXPECT_EQ(m_view->GetDocument(), m_doc);
    EXPECT_EQ(m_view->m_nInitialUpdates, 2);
}

TEST_F(FrameWindowTest, MenuCommandsGoTheRouteAndDisabledOnesDoNotRun)
{
    m_view->m_handled.insert(kViewCommand);
    Command(kViewCommand);
    EXPECT_EQ(Log(), std::vector<std::string>{"view"});

    CMenu* file = m_frame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    m_frame->UpdateMenuItems(m_frame->GetMenu());
    EXPECT_EQ(file->GetMenuState(kViewCommand, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(file->GetMenuState(kViewCommand + 1, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    // Greyed by the document's update handler: the view's handler does not run.
    Log().clear();
    m_doc->m_greyed.insert(kViewCommand);
    Command(kViewCommand);
    EXPECT_TRUE(Log().empty());
}

// A key is matched with the modifier keys its event says were held, not with the keyboard's
// state when the program gets to it: a quick Ctrl+O handled after a busy moment finds Ctrl let
// go already (nothing is held on the test display while these keys are handled).
TEST_F(FrameWindowTest, AcceleratorsMatchTheModifiersHeldWithTheKey)
{
    m_view->m_handled.insert(kViewCommand);
    m_frame->SetAccelerators({{FVIRTKEY | FCONTROL, 'O', kViewCommand},
                              {FVIRTKEY | FCONTROL | FSHIFT, 'S', kViewCommand}});
    struct SCase
    {
        const char* name;
        UINT key;
        UINT held;
        bool runs;
    };
    const SCase cases[] = {
        {"Ctrl+O", 'O', MK_CONTROL, true},
        {"O alone", 'O', 0, false},
        {"Shift+O", 'O', MK_SHIFT, false},
        {"Ctrl+Alt+O", 'O', MK_CONTROL | MK_ALT, false},
        {"Ctrl+Shift+S", 'S', MK_CONTROL | MK_SHIFT, true},
        {"Ctrl+S without Shift", 'S', MK_CONTROL, false},
        {"Ctrl+P, no such key", 'P', MK_CONTROL, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().clear();
        AfxSimulateKey(*m_view, c.key, 0, c.held);
        EXPECT_EQ(Log(), c.runs ? std::vector<std::string>{"view"} : std::vector<std::string>{});
    }
}

TEST_F(FrameWindowTest, BarsDockAroundTheViewAndPassCommandsOn)
{
    CDialogBar top, bottom, left;
    ASSERT_TRUE(top.Create(m_frame, kTopBar, CBRS_TOP, kTopBar));
    ASSERT_TRUE(left.Create(m_frame, kLeftBar, CBRS_LEFT, kLeftBar));
    ASSERT_TRUE(bottom.Create(m_frame, kBottomBar, CBRS_BOTTOM, kBottomBar));
    m_frame->RecalcLayout();
    CRect client, topRect, bottomRect, leftRect, viewRect;
    m_frame->GetClientRect(&client);
    auto placeOf = [this](CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        m_frame->ScreenToClient(&r);
        return r;
    };
    topRect = placeOf(top), bottomRect = placeOf(bottom), leftRect = placeOf(left);
    viewRect = placeOf(*m_view);
    // Top and bottom span the width; the left bar and the view share what lies between.
    EXPECT_EQ(topRect, CRect(0, 0, client.right, top.m_sizeDefault.cy));
    EXPECT_EQ(bottomRect, CRect(0, client.bottom - bottom.m_sizeDefault.cy, client.right, client.bottom));
    EXPECT_EQ(leftRect, CRect(0, topRect.bottom, left.m_sizeDefault.cx, bottomRect.top));
    EXPECT_EQ(viewRect, CRect(leftRect.right, topRect.bottom, client.right, bottomRect.top));

    // The bar's button: nobody handles its id yet, so it is disabled; once the view does, it
    // is enabled and a click reaches the view through the bar and the frame.
    CWnd* button = top.GetDlgItem(kBarButton);
    ASSERT_NE(button, nullptr);
    m_frame->UpdateControlBars();
    EXPECT_FALSE(button->IsWindowEnabled());
    m_view->m_handled.insert(kBarButton);
    m_frame->UpdateControlBars();
    EXPECT_TRUE(button->IsWindowEnabled());
    top.SendMessage(WM_COMMAND, MAKEWPARAM(kBarButton, BN_CLICKED),
                    reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    EXPECT_EQ(Log(), std::vector<std::string>{"view"});
}

// A bar's button with the keyboard focus is disabled while a dialog runs over the frame, as a
// tool's command disables the top bar: the toolkit then leaves the frame with no focused window,
// whose keys (accelerators, the menu bar's) went nowhere until a click. Once the dialog has
// taken the keyboard and closed, the frame's keys go to its view, also on a display without a
// window manager.
TEST_F(FrameWindowTest, KeysGoToTheViewAfterADialogWhileTheFocusedButtonWasDisabled)
{
    uitest::CFrameSizeManager looker(false);
    CDialogBar top;
    ASSERT_TRUE(top.Create(m_frame, kTopBar, CBRS_TOP, kTopBar));
    m_frame->RecalcLayout();
    m_view->m_handled.insert(kBarButton);
    // A title no other frame had: a frame closed before is destroyed some time after.
    static int runs = 0;
    const std::string title = "Keys " + std::to_string(++runs) + " - Vellicor";
    m_frame->SetWindowText(CString(title.c_str()));
    m_frame->ShowWindow(SW_SHOW);
    m_frame->UpdateWindow();
    unsigned long window = 0;
    ASSERT_TRUE(uitest::PumpUntil(
        [&]
        {
            window = looker.FindWindow(title.c_str());
            return window != 0 && looker.IsOnScreen(window);
        }));
    looker.Focus(window);
    ASSERT_TRUE(uitest::PumpUntil([&] { return uitest::XKeyboardFocus() == window; }));
    CWnd* button = top.GetDlgItem(kBarButton);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(uitest::PumpUntil(
        [&]
        {
            button->SetFocus();
            return CWnd::GetFocus() == button;
        }));

    button->EnableWindow(FALSE);
    bool dialogHadTheKeyboard = false;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            dialogHadTheKeyboard = uitest::PumpUntil(
                [&]
                {
                    const unsigned long dialog = looker.FindWindow("Question");
                    return dialog != 0 && uitest::XKeyboardFocus() == dialog;
                });
            d.Click(IDCANCEL);
        });
    CDialog question(kQuestion, m_frame);
    EXPECT_EQ(question.DoModal(), IDCANCEL);
    ASSERT_TRUE(dialogHadTheKeyboard);
    button->EnableWindow(TRUE);
    EXPECT_TRUE(uitest::PumpUntil([&] { return CWnd::GetFocus() == m_view; }))
        << "the focus is on " << (CWnd::GetFocus() ? "another window" : "no window");
}

TEST_F(FrameWindowTest, ClosingAsksAboutUnsavedWork)
{
    m_doc->SetModifiedFlag();
    m_doc->SetPathName(L"/tmp/vlcr-frame-test.vlp", FALSE);
    m_messages.Answer(IDCANCEL);
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(m_frame->GetSafeHwnd() != nullptr) << "Cancel keeps the window";
    EXPECT_EQ(m_messages.GetCount(), 1);

    m_messages.Answer(IDNO);
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_frame->GetSafeHwnd(), nullptr) << "No closes without saving";
    EXPECT_TRUE(m_doc->m_saved.empty());
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST_F(FrameWindowTest, SaveAsAsksForTheFileAndRemembersIt)
{
    char pattern[] = "/tmp/vlcr-saveas-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    m_app.SetRegistryKey(L"Tarnwick");
    CRegistryFolder registry;
    m_app.LoadStdProfileSettings(8);
    m_doc->SetModifiedFlag();
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.SetText(edt1, FromUtf8(folder + "/new kitchen"));
            d.Click(IDOK);
        });
    Command(ID_FILE_SAVE_AS);
    const CString path = FromUtf8(folder + "/new kitchen.vlp");
    ASSERT_EQ(m_doc->m_saved.size(), 1u);
    EXPECT_EQ(m_doc->m_saved[0], path);
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_FALSE(m_doc->IsModified());
    ASSERT_EQ(m_app.m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*m_app.m_pRecentFileList)[0], path);
    std::filesystem::remove_all(folder);
}

TEST_F(FrameWindowTest, AFailedOpenKeepsTheDocument)
{
    m_doc->SetPathName(L"/tmp/current.vlp", FALSE);
    m_doc->m_bOpenWorks = false;
    EXPECT_EQ(m_app.OpenDocumentFile(L"/tmp/broken.vlp"), nullptr);
    EXPECT_EQ(m_doc->m_opened, std::vector<CString>{CString(L"/tmp/broken.vlp")});
    EXPECT_EQ(m_doc->GetPathName(), CString(L"/tmp/current.vlp"));
    EXPECT_EQ(m_frame->GetActiveView()->GetDocument(), m_doc);
}

TEST_F(FrameWindowTest, RecentFilesTakeThePlaceOfTheirMenuItem)
{
    CRegistryFolder registry;
    m_app.SetRegistryKey(L"Tarnwick");
    m_app.LoadStdProfileSettings(8);
    CMenu& menu = *m_frame->GetMenu();
    ASSERT_TRUE(menu.LoadMenuText(L"POPUP &File\nITEM 57600 &New\nITEM 57616 Recent File\n"
                                  L"ITEM 57665 E&xit\nEND\n"));
    m_frame->UpdateRecentFileItems(&menu);
    CMenu* file = menu.GetSubMenu(0);
    EXPECT_EQ(file->GetMenuItemCount(), 3);
    EXPECT_EQ(file->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    m_app.AddToRecentFileList(L"/home/me/old.vlp");
    m_app.AddToRecentFileList(L"/home/me/R&D.vlp");
    m_frame->UpdateRecentFileItems(&menu);
    ASSERT_EQ(file->GetMenuItemCount(), 4);
    CString text;
    file->GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(L"&1 /home/me/R&&D.vlp"));
    EXPECT_EQ(file->GetMenuItemID(2), ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(file->GetMenuItemID(3), static_cast<UINT>(ID_APP_EXIT));
}

TEST_F(FrameWindowTest, ShownMaximisedAndRestored)
{
    m_frame->ShowWindow(SW_SHOWMAXIMIZED);
    AfxPumpMessages();
    EXPECT_TRUE(m_frame->IsZoomed());
    CRect rect;
    m_frame->GetWindowRect(&rect);
    EXPECT_GE(rect.Width(), 1024) << "the work area of the test display";
    m_frame->ShowWindow(SW_RESTORE);
    m_frame->MoveWindow(100, 100, 640, 480);
    AfxPumpMessages();
    EXPECT_FALSE(m_frame->IsZoomed());
}

// The toolkit lays a window out at its own size when it shows it: a menu bar laid out narrower
// than its items made GTK complain on standard error at every start under a window manager.
TEST_F(FrameUnderAWindowManager, ShownAtItsSizeWithoutToolkitComplaints)
{
    TakeTheFrame();
    EXPECT_THAT(m_complaints->Lines(), testing::IsEmpty());
    EXPECT_TRUE(m_frame->IsWindowVisible());
}

// As the program starts: made visible by the document, then maximised before the window manager
// has told the frame sizes.
TEST_F(FrameUnderAWindowManager, ShownMaximisedWithoutToolkitComplaints)
{
    m_frame->ShowWindow(SW_SHOWMAXIMIZED);
    TakeTheFrame();
    EXPECT_THAT(m_complaints->Lines(), testing::IsEmpty());
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_GT(client.Width(), 640) << "laid out at the size of the work area";
}

// As the program starts: the main window shown maximised, and a modal dialog without a parent
// run once the screen shows the window so and it has painted. On a display without a window
// manager the window takes the work area at once; a window manager busy elsewhere may maximise it
// seconds later (here 6 s). The wait lasts until then, and the dialog comes on top with the
// keyboard focus.
// manager: the window manager stand-in, or none.
void ExpectADialogOverTheMaximisedFrame(CTestFrame& frame, uitest::CFrameSizeManager* manager)
{
    uitest::CFrameSizeManager looker(false);
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    frame.UpdateWindow();
    auto* view = dynamic_cast<CTestView*>(frame.GetActiveView());
    ASSERT_NE(view, nullptr);
    unsigned long window = 0;
    ASSERT_TRUE(uitest::PumpUntil(
        [&] { return (window = looker.FindWindow("Untitled - Vellicor")) != 0; }));
    std::atomic<bool> maximised{manager == nullptr};
    std::thread late;
    if (manager)
    {
        // The window manager takes the window at the size asked, and maximises it later.
        manager->TakeWindow(window, 1, 1, 20, 5);
        ASSERT_TRUE(uitest::PumpUntil([&] { return manager->IsOnScreen(window); }));
        late = std::thread(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::seconds(6));
                maximised = true;
                manager->Maximise(window);
            });
    }
    const int drawsBefore = view->m_nDraws;
    const BOOL shown = frame.WaitUntilShownMaximised();
    const bool maximisedBeforeTheEnd = maximised;
    if (late.joinable())
        late.join();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(maximisedBeforeTheEnd) << "the wait ended before the window manager maximised";
    EXPECT_GT(view->m_nDraws, drawsBefore) << "the view has not painted";
    CRect client;
    frame.GetClientRect(&client);
    // The whole screen (the test display has no work area of its own), less the stand-in's
    // frame.
    const auto [width, height] = looker.ScreenSize();
    EXPECT_GE(client.Width(), width - 2) << "painted at the maximised size";
    EXPECT_GE(client.Height(), height - 25);

    bool onTop = false;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            unsigned long dialog = 0;
            ASSERT_TRUE(uitest::PumpUntil(
                [&] { return (dialog = looker.FindWindow("Question")) != 0; }));
            if (manager)
                manager->TakeWindow(dialog, 1, 1, 20, 5);
            onTop = uitest::PumpUntil(
                [&]
                {
                    return looker.IsOnScreen(dialog) && looker.IsAbove(dialog, window) &&
                           uitest::XKeyboardFocus() == dialog;
                });
            d.Click(IDCANCEL);
        });
    CDialog question(kQuestion, nullptr);
    EXPECT_EQ(question.DoModal(), IDCANCEL);
    EXPECT_TRUE(onTop) << "the dialog did not come over the main window with the focus";
}

TEST_F(FrameWindowTest, AStartDialogComesOverTheMaximisedPaintedWindow)
{
    ExpectADialogOverTheMaximisedFrame(*m_frame, nullptr);
}

TEST_F(FrameUnderAWindowManager, AStartDialogWaitsForALateMaximise)
{
    ExpectADialogOverTheMaximisedFrame(*m_frame, &m_manager);
}
