// What the tests of the application object share: a registry of their own whose settings key
// names a copy of the built demo data folder, the application made with the test's own plain
// frame and view or the program's, and where the view lies in a picture of the main window.
#pragma once

#include "DomoraApp.h"
#include "DomoraDoc.h"
#include "DomoraFrameView.h"
#include "MainFrm.h"
#include "VellicorResources.h"
#include "colors/ColorTable2D.h"
#include "registry/Registry.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/Frame.h"
#include "ui/Toolkit.h"
#include "ui/View.h"
#include "view/ViewManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace apptest
{
namespace fs = std::filesystem;

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
};

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)

public:
    void OnDraw(CDC*) override {}
};

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A registry whose settings key names a copy of the built demo data folder.
class DomoraAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        std::string folder = (fs::temp_directory_path() / "vlcr-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        m_Folder = folder;
        m_Before = fs::current_path();
        fs::create_directories(m_Folder / "registry");
        setenv("VELLICOR_REGISTRY_DIR", (m_Folder / "registry").c_str(), 1);
        const char* build = std::getenv("VLCR_BINARY_DIR");
        ASSERT_NE(build, nullptr);
        fs::copy(fs::path(build) / "demo-data", m_Folder / "data", fs::copy_options::recursive);
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0", L"",
                                   CString((m_Folder / "data").string())));
        // A known language: the libraries keep the one they last read from the settings
        // (a test in Spanish) when the settings name none.
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0",
                                   L"Country", L"ENU"));
    }
    void TearDown() override
    {
        CloseApp();
        Get2DColorTable().Clear();
        // Left as it was when the set-up stopped before noting it (no display).
        if (!m_Before.empty())
            fs::current_path(m_Before);
        unsetenv("VELLICOR_REGISTRY_DIR");
        fs::remove_all(m_Folder);
    }

    void CloseApp()
    {
        if (!m_pApp)
            return;
        if (m_pApp->m_pMainWnd)
            m_pApp->m_pMainWnd->DestroyWindow();
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    // The application with the display depth, the command line and the frame and view (the
    // test's own plain ones unless given).
    CDomoraApp& MakeApp(int bitsPerPixel, const std::vector<CString>& arguments = {L"Vellicor"},
                        const CRuntimeClass* frameClass = RUNTIME_CLASS(CTestFrame),
                        const CRuntimeClass* viewClass = RUNTIME_CLASS(CTestView))
    {
        m_pApp = std::make_unique<CDomoraApp>(frameClass, viewClass);
        m_pApp->m_DisplayBitsPerPixel = [bitsPerPixel] { return bitsPerPixel; };
        m_pApp->SetCommandLine(arguments);
        m_pApp->m_RunStartDialog = [this]
        {
            ++m_StartDialogs;
            m_WindowShownForStartDialog =
                m_pApp->m_pMainWnd && m_pApp->m_pMainWnd->IsWindowVisible();
        };
        return *m_pApp;
    }
    // What the real view does at its first update, on null-driver devices.
    static void MakeNullDevices(CDomoraApp& app)
    {
        CViewManager& view = app.m_State.m_ViewManager;
        view.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(view.Create3DDevice(nullptr));
        view.Create2DDevice(nullptr);
        app.m_State.m_Architecture.SetViewManager(&view);
    }
    // The application with the test's own frame and view on null-driver devices and the project
    // of the demo folder open; its document, null when a step failed.
    CDomoraDoc* OpenOnNullDevices(const char* project)
    {
        CDomoraApp& app = MakeApp(32);
        if (!app.InitInstance())
            return nullptr;
        MakeNullDevices(app);
        CDomoraDoc* document = app.GetDocument();
        if (HasFatalFailure() || !document || !app.OpenProject(ProjectPath(project)))
            return nullptr;
        return document;
    }
    // The program's own main frame and view started on the project of the demo folder, with the
    // program's resources current (given back by the caller) and the first updates run; null
    // when the start failed.
    CDomoraApp* StartProgramOn(const char* project)
    {
        CDomoraApp& app = MakeApp(32, {L"Vellicor", ProjectPath(project)},
                                  RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
        if (!app.InitInstance())
            return nullptr;
        for (int i = 0; i < 20; ++i)
            AfxPumpMessages();
        return &app;
    }
    CString ProjectPath(const char* name) const
    {
        return CString((m_Folder / "data/Docs" / name).string());
    }

    fs::path m_Folder, m_Before;
    // Starting the program takes the language of the test's settings into the process; the
    // data folder and the language are given back after the test.
    CSettingsScope m_settings;
    std::unique_ptr<CDomoraApp> m_pApp;
    int m_StartDialogs = 0;
    bool m_WindowShownForStartDialog = false;
};

// The wizard's document of a rectangle of 400 x 300 cm (walls A to D, A along x) with one door,
// followed by the pages given (the openings page on).
inline CString WizardRectangle(const std::wstring& laterPages)
{
    const auto point = [](const wchar_t* id, int vx, int vy, const wchar_t* length)
    {
        return std::wstring(L"<Point Id=\"") + id + L"\" Vx=\"" + std::to_wstring(vx) +
               L"\" Vy=\"" + std::to_wstring(vy) + L"\" Length=\"" + length +
               L"\" Visible=\"On\"/>";
    };
    const std::wstring pages = L"<P N=\"1\"><I><Profile Name=\"Room\" X=\"0\" Y=\"0\">" +
                               point(L"A", 1, 0, L"400cm") + point(L"B", 0, 1, L"300cm") +
                               point(L"C", -1, 0, L"400cm") + point(L"D", 0, -1, L"300cm") +
                               L"</Profile></I></P><P N=\"3\"><I Doors=\"1\"/></P>" + laterPages;
    return CString((L"<?xml version=\"1.0\"?>\r\n<Root>" + pages + L"</Root>").c_str());
}

// The view's part of a picture of the frame's client area.
inline CPoint ViewOrigin(CFrameWnd& frame)
{
    CRect view;
    frame.GetActiveView()->GetWindowRect(&view);
    frame.ScreenToClient(&view);
    return view.TopLeft();
}

inline COLORREF PixelAt(const CBitmap& picture, CPoint origin, irr::core::position2di at)
{
    return picture.GetPixel(origin.x + at.X, origin.y + at.Y);
}
} // namespace apptest
