// Shared by the plan editing tests: a main window with a view child and a bar child, and the
// application played by a recording host. The toolkit's start and the bounded pump of the event
// loop are the window layer's (UiTestSupport.h).
#pragma once

#include "UiTestSupport.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "ui/Wnd.h"

#include <functional>
#include <utility>

namespace edittest
{
using uitest::PumpUntil;
using uitest::StartToolkit;

// A main window that runs one action from its timer: a test's way to act once a tool has taken
// the input queued before and waits again.
class CTimerWindow : public CWnd
{
public:
    void OnTimer(UINT_PTR id) override
    {
        KillTimer(id);
        if (std::function<void()> run = std::move(action))
        {
            action = nullptr;
            run();
        }
    }
    std::function<void()> action;
};

// A bar that counts the commands it receives.
class CCountingBar : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        ++commands;
        lastCommand = LOWORD(wParam);
        return TRUE;
    }
    void OnLButtonDown(UINT, CPoint) override { ++clicks; }
    int commands = 0;
    int clicks = 0;
    UINT lastCommand = 0;
};
} // namespace edittest

#include "EditingHost.h"
#include "PlanEditor.h"
#include "arch/Architecture.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <string>
#include <vector>

namespace edittest
{
// The application as the view and the tools see it, recording what they ask of it.
class CFakeHost : public IEditingHost
{
public:
    CFakeHost() { SetEditingHost(this); }
    ~CFakeHost() override { SetEditingHost(nullptr); }

    CViewManager* GetViewManager() override { return viewManager; }
    CArchitecture* GetArchitecture() override { return room; }
    CPlanEditor* GetPlanEditor() override { return plan; }
    CXMLDataList* GetLightsList() override { return lights; }
    IPillarInsertion* GetPillarInsertion() override { return pillarInsertion; }
    double GetSpeedFactor() const override { return speed; }
    void SetLighting(bool l, bool b) override
    {
        SetLightingFlags(l, b);
        ++setLightingCalls;
    }
    void SetLightingFlags(bool l, bool b) override
    {
        lit = l;
        builtIn = b;
    }
    CString TakePendingFile() override
    {
        CString file = pending;
        pending.Empty();
        return file;
    }
    bool HasDocument() const override { return hasDocument; }
    bool OpenProject(const CString& path) override
    {
        opened.push_back(path);
        return true;
    }
    bool IsProjectLoading() const override { return false; }
    void SetDocumentModified() override { ++modified; }
    bool RunWizardImport(bool replaceRoom) override
    {
        ++wizardRuns;
        replacedRoom = replaceRoom;
        return wizardImports;
    }
    void SetPrintKind(int kind) override { printKind = kind; }
    CWnd* GetMainWindow() override { return mainWindow; }
    CWnd* GetActiveView() override { return activeView; }
    bool BeginToolCommand() override
    {
        if (!mainWindow)
            return false;
        toolsEnabled = false;
        ++toolCommands;
        return true;
    }
    void EndToolCommand() override { toolsEnabled = true; }
    void HideFlyouts() override {}
    bool AreToolsEnabled() const override { return toolsEnabled; }
    void SwitchTo3D() override
    {
        ++switchesTo3D;
        if (viewManager)
            viewManager->m_DisplayMode = EViewMode::k3D;
    }

    CViewManager* viewManager = nullptr;
    CArchitecture* room = nullptr;
    CPlanEditor* plan = nullptr;
    CXMLDataList* lights = nullptr;
    IPillarInsertion* pillarInsertion = nullptr;
    double speed = 1.0;
    bool lit = false;
    bool builtIn = false;
    int setLightingCalls = 0;
    CString pending;
    bool hasDocument = true;
    std::vector<CString> opened;
    int modified = 0;
    int wizardRuns = 0;
    // What the last wizard run was told, and whether runs import a room (false: cancelled).
    bool replacedRoom = false;
    bool wizardImports = false;
    int printKind = 0;
    CWnd* mainWindow = nullptr;
    CWnd* activeView = nullptr;
    bool toolsEnabled = true;
    int toolCommands = 0;
    int switchesTo3D = 0;
};
} // namespace edittest
