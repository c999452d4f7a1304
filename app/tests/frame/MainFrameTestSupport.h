// Shared by the main window's tests: the toolkit, Vellicor's resources, the demo UI text table,
// a frame made by the document template with a view that records the frame's view commands,
// and a settings host.
#pragma once

#include "FrameViewCommands.h"
#include "MainFrameHost.h"
#include "MainFrm.h"
#include "VellicorResources.h"
#include "labels/XLabels.h"
#include "services/MessageRecorder.h"
#include "services/ShellService.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/App.h"
#include "ui/DocTemplate.h"
#include "ui/Document.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CFrameTestDocument : public CDocument
{
public:
    DECLARE_DYNCREATE(CFrameTestDocument)
};

// A view that records what the frame asks of it and handles the commands of m_handled.
class CFrameTestView : public CView, public IFrameViewCommands
{
public:
    DECLARE_DYNCREATE(CFrameTestView)
    // A white page, as a view with an empty plan would show.
    void OnDraw(CDC* dc) override;
    void ZoomStep(int direction) override { m_calls.push_back(direction ? "zoom out" : "zoom in"); }
    void RunRoomWizard() override { m_calls.push_back("wizard"); }
    void DrawArchitecture() override;

    std::vector<std::string> m_calls;
    std::set<UINT> m_handled;
    bool m_bToolsEnabledWhileDrawing = true;

protected:
    BOOL HasCommandHandler(UINT id) const override { return m_handled.count(id) != 0; }
    void OnCommandHandler(UINT id) override { m_calls.push_back("command " + std::to_string(id)); }
};

// The main frame, opened low on the left of the screen: tests running beside these read
// pictures of their windows back from the screen, from its middle and (the gallery of the
// main window) its bottom-right corner.
class CCornerMainFrame : public CMainFrame
{
public:
    DECLARE_DYNCREATE(CCornerMainFrame)
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};

// Records what would be opened with the desktop's handler.
class CShellRecorder : public IShellService
{
public:
    CShellRecorder() : m_previous(SetShellService(this)) {}
    ~CShellRecorder() override { SetShellService(m_previous); }
    // A handler found ends at once (the caller's busy pointer with it), unless the test ends
    // it through m_onEnd.
    bool Open(const CString& fileOrAddress, FailureHandler onFailure, EndHandler onEnd) override
    {
        m_opened.push_back(fileOrAddress);
        m_onFailure = std::move(onFailure);
        m_onEnd = std::move(onEnd);
        if (m_handlerFound && m_endAtOnce && m_onEnd)
            std::exchange(m_onEnd, nullptr)();
        return m_handlerFound;
    }
    EndHandler m_onEnd;
    bool m_endAtOnce = true;
    std::vector<CString> m_opened;
    // What the last opening asked to be called when the handler fails later (seconds after).
    FailureHandler m_onFailure;
    // False: the desktop has nothing to show the file with (no browser).
    bool m_handlerFound = true;

private:
    IShellService* m_previous;
};

// Loads the demo data's UI text table (its plain source) into theLabels; false when missing.
bool LoadDemoLabels();
// The gallery folder of the build.
std::string GalleryPath(const std::string& fileName);

class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Sends a command to the frame as a menu item or a bar does.
    void Command(UINT id);
    CFrameTestView* View() const;

    CWinApp m_app{L"Vellicor"};
    CMainFrameSettings m_host;
    CMainFrame* m_frame = nullptr;
    CResourceModule* m_previousModule = nullptr;
    bool m_switchedModule = false;
    CSettingsScope m_settings;
    CMessageRecorder m_messages;
    CShellRecorder m_shell;
};
