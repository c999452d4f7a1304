// The application's start-up with windows of the test's own (a plain frame and view): the
// colour-depth check ends the program before any window, the command line's project waits for
// the view, the start dialog comes once the main window is shown; every change marks the
// project modified and New asks before dropping it; a file that cannot be opened leaves path,
// title and room as they were.
#include "AppTestFixture.h"
#include "DomoraApp.h"
#include "CabinetDialogDriving.h"
#include "DomoraDoc.h"
#include "DomoraFrameView.h"
#include "MainFrm.h"
#include "ViewCommands.h"
#include "arch/Wall.h"
#include "VellicorResources.h"
#include "PlanEditor.h"
#include "GalleryCheck.h"
#include "InjectedFaults.h"
#include "ProjectScene.h"
#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "model/Unit.h"
#include "ProjectFile.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"
#include "colors/ColorTable2D.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "ui/App.h"
#include "ui/FileDialog.h"
#include "ui/Frame.h"
#include "ui/ModalDriver.h"
#include "ui/Cursor.h"
#include "ui/Toolkit.h"
#include "ui/View.h"
#include "view/ViewManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace apptest
{
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CTestView, CView)
} // namespace apptest
using namespace apptest;

TEST_F(DomoraAppTest, DisplayBelow32BitsEndsBeforeAnyWindow)
{
    CMessageRecorder messages;
    CDomoraApp& app = MakeApp(16);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastText(),
              CString(L"The System colors depth MUST BE 32bits depth. \n\nExiting..."));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.GetDocument(), nullptr);
    EXPECT_EQ(m_StartDialogs, 0);
}

// The data was read before the window: settings, archives (none missing: no message), lists.
TEST_F(DomoraAppTest, StartsWithAnEmptyProjectAndTheStartDialog)
{
    CMessageRecorder messages;
    CDomoraApp& app = MakeApp(32, {L"Vellicor", ProjectPath("Sample room.vlp")});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
    EXPECT_EQ(g_strDataFolder, CString((m_Folder / "data").string()));
    EXPECT_EQ(fs::current_path(), m_Folder / "data");
    EXPECT_EQ(app.m_State.m_LightsList.GetCount(), 4); // with the internal fill light
    EXPECT_EQ(app.m_State.m_ViewsList.GetCount(), 2);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    ASSERT_NE(app.GetDocument(), nullptr);
    EXPECT_TRUE(app.GetDocument()->GetPathName().IsEmpty()) << "the project waits for the view";
    EXPECT_EQ(app.TakePendingFile(), ProjectPath("Sample room.vlp"));
    EXPECT_EQ(app.TakePendingFile(), CString()) << "handed over once";
    EXPECT_EQ(m_StartDialogs, 1);
    EXPECT_TRUE(m_WindowShownForStartDialog);
    EXPECT_EQ(GetEditingHost(), &app);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    EXPECT_EQ(app.m_pRecentFileList->GetSize(), 8);
    EXPECT_EQ(app.GetAppRegistryKey(), CString(L"Software\\Tarnwick\\Vellicor"));
}

// The program moves into its data folder before it reads the command line's project: a path
// relative to the folder the user started it in still names that file (it was looked for in the
// data folder, and "Could not read file" came up instead of the project).
TEST_F(DomoraAppTest, AProjectNamedRelativeToTheStartFolderIsFound)
{
    const struct
    {
        const char* name;
        fs::path startIn;
        std::string argument;
    } cases[] = {
        {"beside", m_Folder / "data/Docs", "Sample room.vlp"},
        {"below", m_Folder, "data/Docs/Sample room.vlp"},
        {"with dots", m_Folder / "registry", "../data/./Docs/Sample room.vlp"},
        {"absolute", m_Folder / "registry", (m_Folder / "data/Docs/Sample room.vlp").string()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::current_path(c.startIn);
        CMessageRecorder messages;
        CDomoraApp& app = MakeApp(32, {L"Vellicor", CString(c.argument)});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(fs::current_path(), m_Folder / "data");
        EXPECT_EQ(app.TakePendingFile(), ProjectPath("Sample room.vlp"));
        CloseApp();
    }
}

// New in the 3D view switches the top bar to the plan; while a tool runs (tools disabled) the
// view stays in 3D.
TEST_F(DomoraAppTest, NewProjectInThe3DViewSwitchesToThePlan)
{
    struct CRecordingTools : IFrameTools
    {
        void HideFlyouts() override {}
        void EnableTools(bool enable) override { enabled = enable; }
        bool AreToolsEnabled() const override { return enabled; }
        void SwitchDisplay(EViewMode mode) override { switches.push_back(mode); }
        bool enabled = true;
        std::vector<EViewMode> switches;
    } tools;
    CDomoraApp& app = MakeApp(32);
    ASSERT_TRUE(app.InitInstance());
    app.SetFrameTools(&tools);
    app.m_State.m_ViewManager.m_DisplayMode = EViewMode::k3D;
    app.OnFileNew();
    EXPECT_EQ(tools.switches, std::vector<EViewMode>{EViewMode::kPlan});

    tools.switches.clear();
    tools.enabled = false;
    app.OnFileNew();
    EXPECT_TRUE(tools.switches.empty());

    tools.enabled = true;
    app.m_State.m_ViewManager.m_DisplayMode = EViewMode::kPlan;
    app.OnFileNew();
    EXPECT_TRUE(tools.switches.empty()) << "in the plan nothing switches";
    app.SetFrameTools(nullptr);
}

// Every change marks the project modified; New asks first: Cancel keeps it, No drops it.
TEST_F(DomoraAppTest, ChangesAreKeptUntilTheUserLetsThemGo)
{
    CDomoraDoc* document = OpenOnNullDevices("Sample room.vlp");
    ASSERT_NE(document, nullptr);
    CDomoraApp& app = *m_pApp;
    EXPECT_FALSE(document->IsModified()) << "reading a project changes nothing";
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);

    app.SetDocumentModified();
    EXPECT_TRUE(document->IsModified());
    {
        CMessageRecorder messages;
        messages.Answer(IDCANCEL);
        app.OnFileNew();
        EXPECT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);
        EXPECT_TRUE(document->IsModified());
    }
    {
        CMessageRecorder messages;
        messages.Answer(IDNO);
        app.OnFileNew();
        EXPECT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 0);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(DomoraAppTest, FileThatCannotBeOpenedKeepsPathTitleAndRoom)
{
    CDomoraDoc* document = OpenOnNullDevices("Sample room.vlp");
    ASSERT_NE(document, nullptr);
    CDomoraApp& app = *m_pApp;
    const CString path = document->GetPathName();
    const CString title = document->GetTitle();
    EXPECT_EQ(path, ProjectPath("Sample room.vlp"));
    ASSERT_GT(app.m_pRecentFileList->GetCount(), 0);
    EXPECT_EQ((*app.m_pRecentFileList)[0], path);

    std::ofstream(m_Folder / "data/Docs/broken.vlp", std::ios::binary)
        << ReadBytes(m_Folder / "data/Docs/Sample room.vlp").substr(0, 300);
    CMessageRecorder messages;
    EXPECT_FALSE(app.OpenProject(ProjectPath("broken.vlp")));
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastText(), L"Could not read file: " + ProjectPath("broken.vlp") +
                                          L"\nthe file is damaged or incomplete");
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), title);
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ((*app.m_pRecentFileList)[0], path) << "a file that cannot be read is not a recent file";
}

// Save writes the project; a save that fails says so and the project stays modified.
TEST_F(DomoraAppTest, FailedSaveKeepsTheProjectModified)
{
    CDomoraDoc* document = OpenOnNullDevices("Sample room.vlp");
    ASSERT_NE(document, nullptr);
    CDomoraApp& app = *m_pApp;
    app.SetDocumentModified();
    CMessageRecorder messages;
    EXPECT_FALSE(document->DoSave(CString((m_Folder / "no-folder/x.vlp").string())));
    EXPECT_EQ(messages.GetCount(), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), ProjectPath("Sample room.vlp"));

    const CString copy = CString((m_Folder / "copy.vlp").string());
    EXPECT_TRUE(document->DoSave(copy));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), copy);
    EXPECT_TRUE(app.OpenProject(copy));
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);
}

// File Open (57601): the document asks to save first, then the file dialog starts in the data
// folder's Docs; a file name typed there opens from that folder; Cancel changes nothing.
// Save As proposes the project's own file; a project without one, its title in the projects
// folder (the data folder's "Docs"), never the program's working folder.
TEST_F(DomoraAppTest, SaveAsStartsInTheProjectsFolderWithItsName)
{
    CDomoraApp& app = MakeApp(32);
    ASSERT_TRUE(app.InitInstance());
    MakeNullDevices(app);
    CDomoraDoc* document = app.GetDocument();
    const auto proposed = [&]
    {
        CString shown;
        CModalDrivers drivers;
        drivers.Add(
            [&shown](CDialogDriver& d)
            {
                shown = d.GetText(edt1);
                d.Click(IDCANCEL);
            });
        app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE_AS, 0), 0);
        return shown;
    };
    ASSERT_TRUE(document->GetPathName().IsEmpty());
    EXPECT_EQ(proposed(),
              CString((m_Folder / "data/Docs").string()) + L"/" + document->GetTitle() + L".vlp");
    ASSERT_TRUE(document->OnOpenDocument(ProjectPath("Sample room.vlp")));
    document->SetPathName(ProjectPath("Sample room.vlp"));
    EXPECT_EQ(proposed(), ProjectPath("Sample room.vlp"));
}

TEST_F(DomoraAppTest, FileOpenAsksFirstAndStartsInTheDocsFolder)
{
    CDomoraApp& app = MakeApp(32);
    ASSERT_TRUE(app.InitInstance());
    MakeNullDevices(app);
    CDomoraDoc* document = app.GetDocument();
    app.SetDocumentModified();

    CMessageRecorder messages;
    messages.Answer(IDNO);
    {
        CModalDrivers drivers;
        drivers.Add([](CDialogDriver& d)
                    { d.SetText(edt1, L"Sample room.vlp"); d.Click(IDOK); });
        app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 0), 0);
    }
    EXPECT_EQ(messages.GetCount(), 1); // the question; No
    EXPECT_EQ(document->GetPathName(), ProjectPath("Sample room.vlp"));
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);
    EXPECT_FALSE(document->IsModified());

    {
        CModalDrivers drivers;
        drivers.Add([](CDialogDriver& d) { CString t; d.Dialog().GetWindowText(t); std::printf("second: %s\n", ToUtf8(t.Str()).c_str()); d.Click(IDCANCEL); });
        drivers.Add([](CDialogDriver& d) { CString t; d.Dialog().GetWindowText(t); std::printf("third: %s\n", ToUtf8(t.Str()).c_str()); d.Click(IDCANCEL); });
        app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 0), 0);
    }
    EXPECT_EQ(document->GetPathName(), ProjectPath("Sample room.vlp"));
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);
    EXPECT_EQ(messages.GetCount(), 1);
}


// The program's own frame and view with the sample named on the command line, as a user starts
// it in the language of the settings: the plan shows the room's grey walls, and after the top
// bar's 2D/3D the 3D view shows its lit wood floor and blue walls, not only the clear colour.
// Both pictures go to the gallery. The 3D device (a GL context, every texture uploaded) is made
// only then: the open built the 3D scene on the null driver.
void ExpectSampleInPlanAndIn3D(CDomoraApp& app, const std::string& language)
{
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    for (int i = 0; i < 10; ++i)
        AfxPumpMessages();
    CViewManager& view = app.m_State.m_ViewManager;
    ASSERT_EQ(view.m_DisplayMode, EViewMode::kPlan);
    ASSERT_EQ(view.GetDeviceDriverType(EViewMode::kPlan), irr::video::EDT_OPENGL);
    EXPECT_TRUE(view.Is3DDeviceWaiting());
    EXPECT_EQ(view.GetDeviceDriverType(EViewMode::k3D), irr::video::EDT_NULL);
    EXPECT_EQ(view.GetDeviceWindow(EViewMode::k3D), nullptr);

    const std::string plan =
        (gallery::Folder() / ("Vellicor_MainWindow_Plan_" + language + ".png")).string();
    ASSERT_TRUE(AfxWriteWindowPicture(*frame, plan.c_str()));
    CBitmap planPicture;
    ASSERT_TRUE(gallery::LoadPicture(plan, planPicture));
    const CPoint origin = ViewOrigin(*frame);
    // The middle of the wall along z at x = 0 (12 thick, outside the room): its grey fill
    // 0xB4B4B4.
    EXPECT_EQ(PixelAt(planPicture, origin, view.GetScreenPoint({-6, 0, 250})), RGB(180, 180, 180))
        << plan;

    frame->m_wndTopBar.OnView2D3D();
    for (int i = 0; i < 10; ++i)
        AfxPumpMessages();
    ASSERT_EQ(view.m_DisplayMode, EViewMode::k3D);
    EXPECT_FALSE(view.Is3DDeviceWaiting());
    EXPECT_EQ(view.GetDeviceDriverType(EViewMode::k3D), irr::video::EDT_OPENGL);
    const std::string solid =
        (gallery::Folder() / ("Vellicor_MainWindow_3D_" + language + ".png")).string();
    ASSERT_TRUE(AfxWriteWindowPicture(*frame, solid.c_str()));
    CBitmap solidPicture;
    ASSERT_TRUE(gallery::LoadPicture(solid, solidPicture));
    // The floor's middle: lit wood, red well over blue. The room face of the wall at z = 0,
    // just under its top: lit blue.
    const COLORREF floor = PixelAt(solidPicture, origin, view.GetScreenPoint({260, 0, 200}));
    EXPECT_GT(GetRValue(floor) - GetBValue(floor), 25) << solid;
    EXPECT_GT(GetRValue(floor), 90) << solid;
    const COLORREF wall = PixelAt(solidPicture, origin, view.GetScreenPoint({280, 240, 0.5f}));
    EXPECT_GT(GetBValue(wall) - GetRValue(wall), 25) << solid;
}

TEST_F(DomoraAppTest, MainWindowShowsTheSampleInThePlanAndIn3D)
{
    for (const char* language : {"ENU", "ESP"})
    {
        SCOPED_TRACE(language);
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0",
                                   L"Country", CString(language)));
        CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
        CDomoraApp& app =
            MakeApp(32, {L"Vellicor", ProjectPath("Sample room.vlp")}, RUNTIME_CLASS(CMainFrame),
                    RUNTIME_CLASS(CDomoraFrameView));
        ExpectSampleInPlanAndIn3D(app, language);
        EXPECT_EQ(g_strLanguage, CString(language));
        CloseApp();
        AfxSetResourceHandle(previous);
    }
}

// Nobody sees the view before the main window shows: the frames the view's set-up and the
// project's open ask for until then are left out (four of them drew the sample kitchen unseen,
// at sizes the window no longer had), and the view is drawn by the window's first paint.
TEST_F(DomoraAppTest, TheViewIsFirstDrawnOnceTheMainWindowShows)
{
    CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
    CDomoraApp& app = MakeApp(32, {L"Vellicor", ProjectPath("Sample kitchen.vlp")},
                              RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
    CViewManager& view = app.m_State.m_ViewManager;
    unsigned framesBeforeStartDialog = ~0u;
    app.m_RunStartDialog = [&] { framesBeforeStartDialog = view.m_nFrame; };
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(view.AreFramesHeld());
    // The window's first paint, and a second one at most when the window took its final size
    // after it.
    EXPECT_LE(framesBeforeStartDialog, 2u);
    for (int i = 0; i < 10; ++i)
        AfxPumpMessages();
    ASSERT_EQ(view.m_DisplayMode, EViewMode::kPlan);
    // The maximized window's first paint covers all of it: one frame shows the whole plan.
    EXPECT_EQ(view.m_nFrame, 1u);
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CRect client;
    frame->GetActiveView()->GetClientRect(&client);
    EXPECT_EQ(view.GetFrame(EViewMode::kPlan).width, client.Width())
        << "drawn at the window's size";
    EXPECT_EQ(view.GetFrame(EViewMode::kPlan).height, client.Height());
    CloseApp();
    AfxSetResourceHandle(previous);
}

// The start dialog runs once the screen shows the main window maximised and painted at that
// size, so that it comes over the window: never over an empty screen while the window is still
// being mapped, maximised or drawn (a project of 4,000 units takes seconds to open and draw).
TEST_F(DomoraAppTest, TheStartDialogRunsOnceTheMainWindowHasPainted)
{
    const char* build = std::getenv("VLCR_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path large = fs::path(build) / "app" / "4000-units.vlp";
    ASSERT_TRUE(fs::exists(large)) << large;
    for (const CString& project : {ProjectPath("Sample kitchen.vlp"), CString(large.string())})
    {
        SCOPED_TRACE(ToUtf8(project.Str()));
        CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
        CDomoraApp& app = MakeApp(32, {L"Vellicor", project}, RUNTIME_CLASS(CMainFrame),
                                  RUNTIME_CLASS(CDomoraFrameView));
        CViewManager& view = app.m_State.m_ViewManager;
        unsigned frames = 0;
        bool zoomed = false;
        CRect client;
        int drawnWidth = 0, drawnHeight = 0;
        app.m_RunStartDialog = [&]
        {
            frames = view.m_nFrame;
            auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
            ASSERT_NE(frame, nullptr);
            zoomed = frame->IsZoomed();
            frame->GetActiveView()->GetClientRect(&client);
            drawnWidth = view.GetFrame(view.m_DisplayMode).width;
            drawnHeight = view.GetFrame(view.m_DisplayMode).height;
        };
        ASSERT_TRUE(app.InitInstance());
        EXPECT_GE(frames, 1u) << "the start dialog ran before the main window painted";
        EXPECT_TRUE(zoomed);
        EXPECT_EQ(drawnWidth, client.Width()) << "painted at the window's maximised size";
        EXPECT_EQ(drawnHeight, client.Height());
        CloseApp();
        AfxSetResourceHandle(previous);
    }
}

namespace
{
// A hidden window that runs its action on each tick of its timer, in whatever loop is running.
class CTicker : public CWnd
{
public:
    void OnTimer(UINT_PTR) override
    {
        if (tick)
            tick();
    }
    std::function<void()> tick;
};
} // namespace

// The library's door dialog reaches the room: at start-up the door, window and material
// commands are enabled; the door command picks a plan wall, the door dialog (a type chosen, OK)
// fills the record and the placing tool then runs: Escape there leaves the room as it was, a
// click on the wall places the door.
TEST_F(DomoraAppTest, DoorCommandRunsTheLibraryDialogThenThePlacingTool)
{
    CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
    CDomoraApp* started = StartProgramOn("Sample room.vlp");
    ASSERT_NE(started, nullptr);
    CDomoraApp& app = *started;
    CViewManager& view = app.m_State.m_ViewManager;
    ASSERT_EQ(view.m_DisplayMode, EViewMode::kPlan);
    CArchitecture& room = app.m_State.m_Architecture;
    ASSERT_EQ(room.m_Walls.GetCount(), 8);
    EXPECT_TRUE(room.HasDialogs());
    for (UINT id : {ID_ARCH_DOOR, ID_ARCH_WINDOW, ID_ARCH_EDIT_DOOR, ID_ARCH_EDIT_WINDOW,
                    ID_ARCH_WALL_MATERIAL, ID_ARCH_FLOOR_MATERIAL})
        EXPECT_TRUE(CDomoraView::IsCommandEnabled(id)) << id;

    CWnd* viewWnd = dynamic_cast<CFrameWnd&>(*app.m_pMainWnd).GetActiveView();
    ASSERT_NE(viewWnd, nullptr);
    // The wall along z at x = 0 (12 thick, outside the room), halfway along.
    const irr::core::position2di wallAt = view.GetScreenPoint({-6, 0, 250});
    const CPoint at(wallAt.X, wallAt.Y);
    const auto countDoors = [&room]
    {
        int doors = 0;
        for (POSITION pos = room.m_Walls.GetHeadPosition(); pos;)
            doors += static_cast<CWall*>(room.m_Walls.GetNext(pos))->m_Doors.GetCount();
        return doors;
    };

    // First Escape while placing, then a click on the wall that places the door.
    for (bool place : {false, true})
    {
        SCOPED_TRACE(place ? "placed" : "escaped");
        const int doorsBefore = countDoors();
        bool dialogDone = false, commandDone = false;
        CString chosenType;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The doors library's types, sorted: Double door, Glazed door, Single door.
                EXPECT_TRUE(d.Select(206, 2));
                chosenType = d.GetText(206);
                EXPECT_TRUE(d.Click(IDOK));
                dialogDone = true;
            });
        // Once the dialog has closed the placing tool waits for input: its input on every tick
        // until the command has come back. A picker that never picked is ended with Escape
        // after a while, so the test fails instead of hanging.
        int ticks = 0;
        CTicker ticker;
        ticker.tick = [&]
        {
            if (commandDone)
                return;
            if (dialogDone && place)
                AfxSimulateMouse(*viewWnd, WM_LBUTTONDOWN, at, MK_LBUTTON);
            else if (dialogDone || ++ticks > 300)
                AfxSimulateKey(*viewWnd, VK_ESCAPE);
        };
        ASSERT_TRUE(ticker.CreateEx(0, L"", L"Ticker", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10),
                                    nullptr, 0));
        ticker.SetTimer(1, 20);
        AfxPostCallback(
            [&]
            {
                CPoint screen = at;
                viewWnd->ClientToScreen(&screen);
                SetCursorPos(screen.x, screen.y); // the tools follow the cursor
                AfxSimulateMouse(*viewWnd, WM_MOUSEMOVE, at);
                AfxSimulateMouse(*viewWnd, WM_LBUTTONDOWN, at, MK_LBUTTON); // the wall picker
            });
        app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ARCH_DOOR, 0), 0);
        commandDone = true;
        ticker.KillTimer(1);
        ticker.DestroyWindow();

        EXPECT_TRUE(dialogDone) << "the library's door dialog did not open";
        EXPECT_EQ(drivers.GetPending(), 0);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(chosenType, CString(L"Single door"));
        EXPECT_EQ(countDoors(), doorsBefore + (place ? 1 : 0));
        EXPECT_EQ(room.m_Walls.GetCount(), 8);
        EXPECT_EQ(app.GetDocument()->IsModified(), place) << "only a placed door is a change";
    }
    CloseApp();
    AfxSetResourceHandle(previous);
}

// The library's cabinet insertion reaches the plan. On the sample kitchen with the three-drawer
// base BU3K30 as the base unit (as a click on it selects it), the cabinet command opens the
// library's dialog; "Base unit, one door", 40 cm, left hinge chosen in its browser is BU1D40L
// and the pad's left arrow puts it beside the base (its right side meets the next base unit;
// on its left 170 cm are free up to the wall). The dialog comes back for the next unit with
// the choice kept; Cancel ends the command. The new unit is built (its 3D node), drawn in the
// plan where worked out below and saved with the project as a "U" element with its reference.
TEST_F(DomoraAppTest, CabinetCommandBuildsAndPlacesTheChosenUnit)
{
    using namespace cabinet_driving;
    CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
    CDomoraApp* started = StartProgramOn("Sample kitchen.vlp");
    ASSERT_NE(started, nullptr);
    CDomoraApp& app = *started;
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CViewManager& view = app.m_State.m_ViewManager;
    ASSERT_EQ(view.m_DisplayMode, EViewMode::kPlan);
    CPlanEditor& plan = app.m_State.m_PlanEditor;
    ASSERT_EQ(plan.GetUnits().size(), 12u);
    CUnit* base = plan.GetUnits()[7].get();
    ASSERT_EQ(base->GetReference(), CString(L"BU3K30"));
    // On the wall x = 0, unturned: its run along z from 170 to 200.
    ASSERT_EQ(base->GetGroupNode()->getPosition(), irr::core::vector3df(0, 10, 170));
    plan.m_pSelectedUnit = base;
    EXPECT_TRUE(CDomoraView::IsCommandEnabled(ID_UNIT_INSERT_CABINET));

    // The plan picture at the new unit's middle: 56 deep from the wall (x 0..56) and, 40 wide
    // left of the base, z 130..170: (28, 150). Before, the floor shows there.
    const irr::core::vector3df middle(28, 0, 150);
    // The sample's own colour of base units ("C" item ID_BASE "0,240,160,110").
    const COLORREF baseFill = RGB(240, 160, 110);
    const auto planPixel = [&](const char* name)
    {
        const std::string path = (gallery::Folder() / name).string();
        EXPECT_TRUE(AfxWriteWindowPicture(*frame, path.c_str()));
        CBitmap picture;
        EXPECT_TRUE(gallery::LoadPicture(path, picture)) << path;
        return PixelAt(picture, ViewOrigin(*frame), view.GetScreenPoint(middle));
    };
    EXPECT_NE(planPixel("Vellicor_CabinetInsert_Before_ENU.png"), baseFill);

    CString chosen, shownAgain;
    {
        CModalDrivers drivers;
        drivers.Add(
            [&chosen](CDialogDriver& d)
            {
                ChooseBaseUnitOneDoor(d);
                chosen = d.GetText(kSearch);
                ClickPad(d, kPadLeft);
            });
        drivers.Add(
            [&shownAgain](CDialogDriver& d)
            {
                shownAgain = d.GetText(kSearch);
                d.Click(IDCANCEL);
            });
        app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_UNIT_INSERT_CABINET, 0), 0);
        EXPECT_EQ(drivers.GetPending(), 0);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    EXPECT_EQ(chosen, CString(L"BU1D40L"));
    EXPECT_EQ(shownAgain, CString(L"BU1D40L"));
    ASSERT_EQ(plan.GetUnits().size(), 13u);
    const CUnit& added = *plan.GetLastUnit();
    EXPECT_EQ(added.GetReference(), CString(L"BU1D40L"));
    ASSERT_NE(added.GetGroupNode(), nullptr);
    EXPECT_FALSE(added.GetGroupNode()->getChildren().empty()) << "the unit's 3D parts";
    // Its right side at the base's left joint (z 170), 40 wide: from z 130, on the same wall
    // and plinth, unturned.
    EXPECT_EQ(added.GetGroupNode()->getPosition(), irr::core::vector3df(0, 10, 130));
    EXPECT_EQ(added.GetGroupNode()->getRotation().Y, 0.0f);
    EXPECT_NE(added.Get2D(), nullptr);
    for (int i = 0; i < 10; ++i)
        AfxPumpMessages();
    EXPECT_EQ(planPixel("Vellicor_CabinetInsert_After_ENU.png"), baseFill);

    CDomoraDoc* document = app.GetDocument();
    EXPECT_TRUE(document->IsModified());
    const CString saved = CString((m_Folder / "with-unit.vlp").string());
    ASSERT_TRUE(document->DoSave(saved));
    EXPECT_FALSE(document->IsModified());
    CXMLFileGenericNew project;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(saved, project, reason)) << ToUtf8(reason.Str());
    const CXMLDataList* units = project.FindRoot()->FindChildList(L"U");
    ASSERT_NE(units, nullptr);
    std::vector<std::wstring> references;
    for (POSITION pos = units->GetHeadPosition(); pos;)
    {
        const CXMLDataList* tabs = units->GetNext(pos)->FindChildList(L"Tab");
        const CXMLItem* tab = tabs ? FindItemByAttribute(tabs, L"Cabinet", L"1") : nullptr;
        references.push_back(tab ? tab->GetAttribute(L"Reference").Str() : L"");
    }
    ASSERT_EQ(references.size(), 13u);
    EXPECT_EQ(references[12], L"BU1D40L") << "the new unit saved last";
    CloseApp();
    AfxSetResourceHandle(previous);
}

// An open from the recent files that runs out of memory while the new project is built keeps
// the project shown under its own name, and later edits mark it modified again; running out
// once more, while that project is built again, leaves an empty untitled project: the old
// file's name never stays over another scene, where a save would write that scene into it.
TEST_F(DomoraAppTest, AnOpenThatRunsOutOfMemoryNeverLeavesTheOldNameOverAnotherScene)
{
    CDomoraDoc* document = OpenOnNullDevices("Sample room.vlp");
    ASSERT_NE(document, nullptr);
    CDomoraApp& app = *m_pApp;
    const CString path = document->GetPathName();
    const CString title = document->GetTitle();
    const CString other = ProjectPath("200 walls.vlp");

    CMessageRecorder messages;
    {
        const CInjectedMemoryFailure failure(kSceneRebuildStep);
        EXPECT_FALSE(app.OpenProject(other));
    }
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastText(), L"Could not read file: " + other + L"\nCannot allocate memory");
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), title);
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);
    EXPECT_FALSE(app.IsProjectLoading());
    EXPECT_FALSE(document->IsModified());
    app.SetDocumentModified();
    EXPECT_TRUE(document->IsModified()) << "an edit after the failed open is not marked";

    // Modified (its changes not saved at the question first), the project shown comes back
    // from a tree written of it, not from its file (which holds another room meanwhile).
    const std::string sampleBytes = ReadBytes(m_Folder / "data/Docs/Sample room.vlp");
    std::ofstream(m_Folder / "data/Docs/Sample room.vlp", std::ios::binary)
        << ReadBytes(m_Folder / "data/Docs/200 walls.vlp");
    messages.Clear();
    {
        const CInjectedMemoryFailure failure(kSceneRebuildStep);
        EXPECT_FALSE(app.OpenProject(other));
    }
    EXPECT_EQ(messages.GetLastText(), L"Could not read file: " + other + L"\nCannot allocate memory");
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 8);
    EXPECT_TRUE(document->IsModified()) << "the changes are still to be saved";
    std::ofstream(m_Folder / "data/Docs/Sample room.vlp", std::ios::binary) << sampleBytes;

    document->SetModifiedFlag(FALSE);
    messages.Clear();
    {
        const CInjectedMemoryFailure failure(kSceneRebuildStep, 2);
        EXPECT_FALSE(app.OpenProject(other));
    }
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_NE(messages.GetLastText().Find(L"The project that was open could not be shown again"),
              -1);
    EXPECT_TRUE(document->GetPathName().IsEmpty());
    EXPECT_EQ(document->GetTitle(), CString(L"Untitled"));
    EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 0);
    EXPECT_FALSE(app.IsProjectLoading());
    EXPECT_FALSE(document->IsModified()) << "an empty project has nothing to save";
}

// Memory that runs out while the program starts, outside every event handler: at the view's
// first sizing the start says so and ends with no window left; while the project named on the
// command line is built, that open says so and the program goes on with an empty project.
TEST_F(DomoraAppTest, MemoryRunningOutWhileTheProgramStartsIsSaid)
{
    const CString project = ProjectPath("Sample room.vlp");
    const struct
    {
        const char* name;
        const char* step;
        bool starts;
        CString message;
    } cases[] = {
        {"the view's first sizing", kDeviceResizeStep, false,
         L"There is not enough memory to start the program; it ends."},
        {"the command line's project", kSceneRebuildStep, true,
         L"Could not read file: " + project + L"\nCannot allocate memory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
        CDomoraApp& app = MakeApp(32, {L"Vellicor", project}, RUNTIME_CLASS(CMainFrame),
                                  RUNTIME_CLASS(CDomoraFrameView));
        CMessageRecorder messages;
        {
            const CInjectedMemoryFailure failure(c.step);
            EXPECT_EQ(AfxInitInstanceGuarded(app), c.starts ? TRUE : FALSE);
            EXPECT_EQ(failure.GetUnused(), 0) << "the start did not pass the step";
        }
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetLastText(), c.message);
        EXPECT_EQ(app.m_pMainWnd != nullptr, c.starts);
        EXPECT_FALSE(app.IsProjectLoading());
        if (c.starts)
        {
            EXPECT_TRUE(app.GetDocument()->GetPathName().IsEmpty());
            EXPECT_EQ(app.m_State.m_Architecture.m_Walls.GetCount(), 0);
        }
        CloseApp();
        AfxSetResourceHandle(previous);
    }
}
