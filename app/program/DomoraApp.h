// CDomoraApp: Vellicor's application object. It owns what exists once per program run
// (CProgramState), starts the program in the design's order, answers the room's and plan
// editing's questions about the application (IArchitectureHost, IEditingHost) and tears
// everything down at the end.
//
// The frame and view classes of the single-document template are given at construction, so
// tests start the program with windows of their own. The display's depth comes through a
// query that tests replace.
#pragma once

#include "EditingHost.h"
#include "MainFrameHost.h"
#include "OrvexPlanDialogs.h"
#include "OrvexUnitMaterials.h"
#include "PrintCommands.h"
#include "ProgramState.h"
#include "ShellDialogs.h"
#include "WizardImport.h"
#include "arch/Architecture.h"
#include "ui/App.h"
#include "view/ViewMode.h"

#include <functional>
#include <memory>

class CDomoraDoc;
struct CRuntimeClass;
class CWnd;

// What the application needs of its main window's top bar.
class IFrameTools
{
public:
    virtual ~IFrameTools() = default;
    virtual void HideFlyouts() = 0;
    virtual void EnableTools(bool enable) = 0;
    virtual bool AreToolsEnabled() const = 0;
    // The 2D/3D switch of the top bar, towards the mode.
    virtual void SwitchDisplay(EViewMode mode) = 0;
};

class CDomoraApp : public CWinApp,
                   public IEditingHost,
                   public IArchitectureHost,
                   public IMainFrameHost
{
public:
    // The document string of the template: title, document name, new-file name, filter name,
    // filter extension, file type id and file type name.
    static constexpr const wchar_t* kDocString =
        L"Vellicor\n\nVellicor\nVellicor documents(*.vlp)\n.vlp\nVellicor.Document\n"
        L"Vellicor.Document";
    static constexpr UINT kMainResource = 128;
    // The document string with its filter name in the program's language (the UI text table's
    // "MSG_FILTER_DOCUMENTS"; the English above where the table has none).
    static CString LocalDocString();

    CDomoraApp(const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);
    ~CDomoraApp() override;

    BOOL InitInstance() override;
    // Save As of a project without a file yet starts in the projects folder (one with a file
    // starts in its own folder, with its name).
    BOOL DoPromptFileName(CString& fileName, const wchar_t* title, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate) override;
    int ExitInstance() override;

    // Stores both display flags and applies them to the light marker, the room and the plan.
    void SetLighting(bool lit, bool builtInLights) override;
    // The application's project scene (room, plan, lists) for the document.
    CProjectScene GetProjectScene() { return m_State.GetProjectScene(); }
    CDomoraDoc* GetDocument() const;
    // How many bits per pixel the display keeps (replaced by tests).
    std::function<int()> m_DisplayBitsPerPixel;
    // The main window's top bar (the program's main frame's, else none); tests give their own.
    void SetFrameTools(IFrameTools* tools) { m_pFrameTools = tools; }
    // The modal start dialog CDlgEntry, run once the main window is shown (tests replace it).
    std::function<void()> m_RunStartDialog;

    CProgramState m_State;

    // --- IEditingHost and IMainFrameHost
    // ---------------------------------------------------------------------------
    CViewManager* GetViewManager() override { return &m_State.m_ViewManager; }
    CArchitecture* GetArchitecture() override { return &m_State.m_Architecture; }
    CPlanEditor* GetPlanEditor() override { return &m_State.m_PlanEditor; }
    CXMLDataList* GetLightsList() override { return &m_State.m_LightsList; }
    IPillarInsertion* GetPillarInsertion() override;
    double GetSpeedFactor() const override { return m_State.m_dSpeedFactor; }
    // The bottom bar's slider: position / 10.
    void SetSpeedFactor(double factor) override { m_State.m_dSpeedFactor = factor; }
    int GetPrintKind() const override { return m_State.m_nPrintKind; }
    void SetPrintKind(int kind) override { m_State.m_nPrintKind = kind; }
    void SetLightingFlags(bool lit, bool builtInLights) override;
    CString TakePendingFile() override;
    bool HasDocument() const override { return GetDocument() != nullptr; }
    bool OpenProject(const CString& path) override;
    bool IsProjectLoading() const override { return m_State.m_bLoading; }
    void SetDocumentModified() override;
    // The room wizard of Pathlume and the import of its room.
    bool RunWizardImport(bool replaceRoom) override;
    CWnd* GetMainWindow() override { return m_pMainWnd; }
    CWnd* GetActiveView() override;
    bool BeginToolCommand() override;
    void EndToolCommand() override;
    void HideFlyouts() override;
    bool AreToolsEnabled() const override;
    void SwitchTo3D() override;

    // --- IArchitectureHost ----------------------------------------------------------------------
    void SetInsertionPoint(const irr::core::vector3df& point) override;
    bool HasActiveView() const override;
    void RedrawView() override;

    void SetUpWizardImport();
    // The room wizard's import (tests give it a wizard of their own).
    CWizardImport& GetWizardImport() { return m_WizardImport; }

    // The top bar's switch to the plan (New in the 3D view); nothing while tools are disabled.
    void SwitchTo2D();

    // Printing and the list of items: the printer set-up, the preview and printing of the
    // chosen report, and the list of items of the top bar's estimate button.
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;
    CPrintCommands& GetPrintCommands();

private:
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    IFrameTools* m_pFrameTools = nullptr;
    std::unique_ptr<IFrameTools> m_pMainFrameTools;
    std::unique_ptr<IPillarInsertion> m_pPillarInsertion;
    // The layers, lights, saved views and 2D colours dialogs of the view's commands.
    std::unique_ptr<IShellDialogs> m_pShellDialogs;
    // The library's door, window and material dialogs of the room.
    std::unique_ptr<IArchDialogs> m_pArchDialogs;
    COrvexUnitMaterials m_UnitMaterials;
    std::unique_ptr<CPrintCommands> m_pPrintCommands;
    COrvexPlanDialogs m_PlanDialogs;
    CWizardImport m_WizardImport;
};

// The running program's application object.
CDomoraApp* GetDomoraApp();
