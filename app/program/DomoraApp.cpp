#include "DomoraApp.h"

#include "DlgEntry.h"
#include "DomoraDoc.h"
#include "MainFrameTools.h"
#include "MainFrm.h"
#include "OrvexArchDialogs.h"
#include "PillarInsertion.h"
#include "ShellDialogCommands.h"
#include "Startup.h"
#include "labels/XLabels.h"
#include "ViewCommands.h"
#include "OrvexExports.h"
#include "exports/PathlumeExports.h"
#include "ui/DocTemplate.h"
#include "ui/Display.h"
#include "ui/Frame.h"
#include "ui/View.h"
#include "view/DriverPreload.h"
#include "view/OffscreenDevice.h"

#include <filesystem>

CDomoraApp* GetDomoraApp()
{
    return dynamic_cast<CDomoraApp*>(AfxGetApp());
}

CString CDomoraApp::LocalDocString()
{
    CString docString(kDocString);
    const CString name = GetLabelText(L"MSG_FILTER_DOCUMENTS", theMessageLabelsGroup);
    if (!name.IsEmpty())
        docString.Replace(L"\nVellicor documents(*.vlp)\n", (L"\n" + name + L"\n").GetString());
    return docString;
}

CDomoraApp::CDomoraApp(const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CWinApp(L"Vellicor"), m_DisplayBitsPerPixel(&AfxGetDisplayBitsPerPixel),
      m_RunStartDialog([] { CDlgEntry().DoModal(); }), m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
}

BOOL CDomoraApp::DoPromptFileName(CString& fileName, const wchar_t* title, DWORD flags,
                                  BOOL openFileDialog, CDocTemplate* docTemplate)
{
    if (!openFileDialog && !fileName.IsEmpty() && fileName.FindOneOf(L"/\\") < 0)
        fileName = CDomoraDoc::ProjectsFolder() + L"/" + fileName;
    return CWinApp::DoPromptFileName(fileName, title, flags, openFileDialog, docTemplate);
}

CDomoraApp::~CDomoraApp()
{
    // The process must not end while the GL driver still loads: its libraries' start-up
    // registers their clean-up with the process's end, which would then run beside that start-up
    // (a test program that ended a tenth of a second after its start corrupted the heap so).
    FinishLoadingOpenGLDriver();
    if (GetEditingHost() == this)
        SetEditingHost(nullptr);
    if (&GetMainFrameHost() == this)
        SetMainFrameHost(nullptr);
    if (m_pShellDialogs && GetShellDialogs() == m_pShellDialogs.get())
        SetShellDialogs(nullptr);
    m_State.m_Architecture.SetDialogs(nullptr);
}

BOOL CDomoraApp::InitInstance()
{
    // The view's first device needs the GL driver, which takes longer to load than anything
    // before that device: it loads from here on, while the settings are read and the frame is
    // built (the toolkit has started, see StartLoadingOpenGLDriver). A start on the software
    // renderer does not map it at all.
    m_State.m_ViewManager.m_DriverType = ReadDriverChoice();
    if (RunsOnOpenGL(m_State.m_ViewManager.m_DriverType))
        StartLoadingOpenGLDriver();

    // Common controls, OLE and the control container have no counterpart here.
    SetRegistryKey(L"Tarnwick");
    LoadStdProfileSettings(8);
    auto* docTemplate = new CSingleDocTemplate(kMainResource, RUNTIME_CLASS(CDomoraDoc),
                                               m_pFrameClass, m_pViewClass);
    docTemplate->SetDocString(kDocString);
    AddDocTemplate(docTemplate);

    // The program works in its data folder from here on; a project named on the command line
    // by a path relative to the folder it was started in is found from that folder.
    std::error_code noFolder;
    const std::filesystem::path startFolder = std::filesystem::current_path(noFolder);

    // Steps without a window: settings and libraries, data folder, archives, data.
    ReadSettingsAndSetUpLibraries();
    EnterDataFolder();
    MountProgramArchives();
    LoadProgramData(m_State);
    // The save dialog's kind of file, in the language of the texts now read.
    docTemplate->SetDocString(LocalDocString());
    m_State.m_Architecture.SetHost(this);
    m_State.m_Architecture.SetMaterialLookup(&GetMaterialBuffer);
    m_pArchDialogs = std::make_unique<COrvexArchDialogs>();
    m_State.m_Architecture.SetDialogs(m_pArchDialogs.get());
    m_State.m_PlanEditor.SetUnitMaterials(&m_UnitMaterials);
    m_State.m_PlanEditor.SetDialogs(&m_PlanDialogs);
    m_State.m_PlanEditor.SetUnitDialogs(OrvexUnitDialogs());
    SetUpWizardImport();
    SetEditingHost(this);
    SetMainFrameHost(this);
    m_pShellDialogs =
        std::make_unique<CShellDialogCommands>([this] { return m_State.GetProjectScene(); });
    SetShellDialogs(m_pShellDialogs.get());

    // A project named on the command line is opened by the view once its devices exist.
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    m_State.m_strPendingFile.Empty();
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen)
    {
        m_State.m_strPendingFile = commandLine.m_strFileName;
        const std::filesystem::path named(ToUtf8(commandLine.m_strFileName.Str()));
        if (named.is_relative() && !noFolder)
            m_State.m_strPendingFile = CString((startFolder / named).lexically_normal().string());
        commandLine.m_nShellCommand = CCommandLineInfo::FileNew;
    }

    if (!CheckColorDepth(m_DisplayBitsPerPixel ? m_DisplayBitsPerPixel() : 32))
        return FALSE;

    // Until the main window shows nobody sees the view: the frames the view's set-up and the
    // project's open ask for are left out, and the window's first paint draws the view.
    m_State.m_ViewManager.HoldFrames(true);
    const bool made = ProcessShellCommand(commandLine) && m_pMainWnd;
    if (made)
        if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd); frame && !m_pFrameTools)
        {
            m_pMainFrameTools = std::make_unique<CMainFrameTools>(*frame);
            m_pFrameTools = m_pMainFrameTools.get();
        }
    m_State.m_ViewManager.HoldFrames(false);
    if (!made)
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->UpdateWindow();
    // The start dialog comes over the main window once the screen shows that window maximised
    // and painted. Modal and transient for it, the dialog is then kept above it by the window
    // manager: none maps or maximises the main window over it later.
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->WaitUntilShownMaximised();

    if (m_RunStartDialog)
        m_RunStartDialog();
    return TRUE;
}

int CDomoraApp::ExitInstance()
{
    // The main window is gone by now.
    m_pFrameTools = nullptr;
    m_pMainFrameTools.reset();
    m_State.m_Architecture.Clear();
    m_State.m_Architecture.SetDialogs(nullptr);
    return CWinApp::ExitInstance();
}

CDomoraDoc* CDomoraApp::GetDocument() const
{
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate ? dynamic_cast<CDomoraDoc*>(docTemplate->GetFirstDocument()) : nullptr;
}

void CDomoraApp::SetLighting(bool lit, bool builtInLights)
{
    SetLightingFlags(lit, builtInLights);
    m_State.m_ViewManager.ShowLightingMarker(lit);
    m_State.m_Architecture.SetLighting(lit);
    m_State.m_PlanEditor.SetLighting(lit);
    m_State.m_PlanEditor.SetLightingOff(builtInLights);
}

void CDomoraApp::SetLightingFlags(bool lit, bool builtInLights)
{
    m_State.m_bLighting = lit;
    m_State.m_bLights = builtInLights;
}

IPillarInsertion* CDomoraApp::GetPillarInsertion()
{
    if (!m_pPillarInsertion)
        m_pPillarInsertion = std::make_unique<CPillarInsertion>(m_pMainWnd);
    return m_pPillarInsertion.get();
}

CString CDomoraApp::TakePendingFile()
{
    CString file = m_State.m_strPendingFile;
    m_State.m_strPendingFile.Empty();
    return file;
}

bool CDomoraApp::OpenProject(const CString& path)
{
    return OpenDocumentFile(path) != nullptr;
}

void CDomoraApp::SetDocumentModified()
{
    if (m_State.m_bLoading)
        return;
    if (CDomoraDoc* document = GetDocument())
        document->SetModifiedFlag(TRUE);
}

CWnd* CDomoraApp::GetActiveView()
{
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    return frame ? frame->GetActiveView() : nullptr;
}

bool CDomoraApp::BeginToolCommand()
{
    if (!m_pMainWnd || !m_pFrameTools)
        return false;
    m_pFrameTools->HideFlyouts();
    m_pFrameTools->EnableTools(false);
    return true;
}

void CDomoraApp::EndToolCommand()
{
    if (!m_pFrameTools)
        return;
    m_pFrameTools->HideFlyouts();
    m_pFrameTools->EnableTools(true);
}

void CDomoraApp::HideFlyouts()
{
    if (m_pFrameTools)
        m_pFrameTools->HideFlyouts();
}

bool CDomoraApp::AreToolsEnabled() const
{
    return m_pFrameTools ? m_pFrameTools->AreToolsEnabled() : true;
}

void CDomoraApp::SwitchTo3D()
{
    if (m_pFrameTools && m_pFrameTools->AreToolsEnabled())
        m_pFrameTools->SwitchDisplay(EViewMode::k3D);
}

void CDomoraApp::SwitchTo2D()
{
    if (m_pFrameTools && m_pFrameTools->AreToolsEnabled())
        m_pFrameTools->SwitchDisplay(EViewMode::kPlan);
}

void CDomoraApp::SetInsertionPoint(const irr::core::vector3df& point)
{
    m_State.m_InsertionPoint = point;
    m_State.m_PlanEditor.SetInsertionPoint(point);
}

bool CDomoraApp::HasActiveView() const
{
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    return frame && frame->GetActiveView();
}

void CDomoraApp::RedrawView()
{
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (CView* view = frame ? frame->GetActiveView() : nullptr)
    {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    }
}

// --- Printing and the list of items --------------------------------------------------------

CPrintCommands& CDomoraApp::GetPrintCommands()
{
    if (!m_pPrintCommands)
        m_pPrintCommands = std::make_unique<CPrintCommands>(
            [this](CXMLDataList* target)
            { return m_State.m_PlanEditor.BuildItemList(target); },
            [this](const CString& path)
            {
                if (m_pMainWnd)
                {
                    m_pMainWnd->Invalidate(TRUE);
                    m_pMainWnd->UpdateWindow();
                }
                return m_State.m_ViewManager.SaveImage(path);
            },
            &m_State.m_ReportOptions);
    m_pPrintCommands->SetProject(
        [this]
        {
            CDocTemplate* docTemplate = GetFirstDocTemplate();
            CDocument* document = docTemplate ? docTemplate->GetFirstDocument() : nullptr;
            if (!document)
                return CString();
            return document->GetPathName().IsEmpty() ? document->GetTitle()
                                                     : document->GetPathName();
        });
    return *m_pPrintCommands;
}

BOOL CDomoraApp::HasCommandHandler(UINT nID) const
{
    switch (nID)
    {
    case ID_FILE_PRINT_SETUP:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PRINT:
    case ID_ITEM_LIST:
        return TRUE;
    default:
        return CWinApp::HasCommandHandler(nID);
    }
}

void CDomoraApp::OnCommandHandler(UINT nID)
{
    switch (nID)
    {
    case ID_FILE_PRINT_SETUP:
        GetPrintCommands().PrinterSetup(m_pMainWnd);
        break;
    case ID_FILE_PRINT_PREVIEW:
        GetPrintCommands().Preview(m_pMainWnd, m_State.m_nPrintKind);
        break;
    case ID_FILE_PRINT:
        GetPrintCommands().Print(m_State.m_nPrintKind);
        break;
    case ID_ITEM_LIST:
    {
        auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
        HideFlyouts();
        GetPrintCommands().ItemList(m_pMainWnd,
                                    frame ? frame->m_wndTopBar.GetEstimateProgram() : CString());
        break;
    }
    default:
        CWinApp::OnCommandHandler(nID);
    }
}

void CDomoraApp::SetUpWizardImport()
{
    SWizardEntryPoints entries;
    entries.runWizard = &PageWizard1;
    entries.readOutline = &GetWizardArchPoints;
    entries.getTable = &GetXMLTabCabinet;
    entries.getTableWithAppliances = &GetXMLTabCabinetAppliance;
    entries.getFirstModelMaterials = &GetFirstModelMaterials;
    m_WizardImport.SetEntryPoints(entries);
    m_WizardImport.SetArchitecture(&m_State.m_Architecture);
    m_WizardImport.SetPlanEditor(&m_State.m_PlanEditor);
}

bool CDomoraApp::RunWizardImport(bool replaceRoom)
{
    const bool imported = m_WizardImport.Run(replaceRoom);
    // The wizard replaced the whole project: it is a new one, with no file until it is saved
    // (a save must not overwrite the project that was open before without asking for a name).
    if (CDomoraDoc* document = GetDocument(); imported && document)
        document->BecomeUnnamed();
    if (m_pMainWnd)
    {
        m_pMainWnd->Invalidate(TRUE);
        m_pMainWnd->UpdateWindow();
        m_pMainWnd->SetFocus();
    }
    return imported;
}
