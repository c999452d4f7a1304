/*
 * Carries the project between the application's scene and its file; the document holds no scene of
 * its own. New resets that scene, while open and save hand it to OpenProjectFile and
 * SaveProjectFile and clear the modified flag once these succeed. File Open runs in a fixed order:
 * the question about unsaved changes, the file dialog, OnOpenDocument, and the new path last.
 */
#include "DomoraDoc.h"
#include "labels/XLabels.h"
#include "services/FrameworkTexts.h"

#include "DomoraApp.h"
#include "ProjectCommands.h"
#include "Paths.h"
#include "ProjectScene.h"
#include "settings/Settings.h"
#include "ui/CmdTarget.h"
#include "ui/DocTemplate.h"
#include "ui/FileDialog.h"
#include "ui/Frame.h"
#include "ui/View.h"
#include "ui/Wnd.h"

IMPLEMENT_DYNCREATE(CDomoraDoc, CDocument)

BOOL CDomoraDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (CDomoraApp* app = GetDomoraApp())
    {
        CProjectScene scene = app->GetProjectScene();
        ResetScene(scene);
        // While a project loads, the scene is still reset but the window is neither repainted nor
        // switched to the plan.
        if (!app->IsProjectLoading())
            ShowEmptyProject();
    }
    return TRUE;
}

BOOL CDomoraDoc::OnOpenDocument(const wchar_t* pathName)
{
    CDomoraApp* app = GetDomoraApp();
    if (!app || !pathName)
        return FALSE;
    CProjectScene scene = app->GetProjectScene();
    SShownProject shown;
    // Only an unmodified document names its file here; with unsaved changes the file no longer
    // matches the scene.
    if (!IsModified())
        shown.unchangedFile = GetPathName();
    if (!OpenProjectFile(scene, pathName, app->m_State.m_bLoading, &shown))
    {
        // The project that was open is gone from the scene: its file's name must not stay
        // over another scene, which a save would write into that file.
        if (shown.leftEmpty)
        {
            BecomeUnnamed();
            // BecomeUnnamed has just set the flag, so this must come after it: an emptied scene
            // holds nothing to save.
            SetModifiedFlag(FALSE);
        }
        // The scene may have been built again meanwhile.
        app->RedrawView();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    app->RedrawView();
    return TRUE;
}

BOOL CDomoraDoc::OnSaveDocument(const wchar_t* pathName)
{
    CDomoraApp* app = GetDomoraApp();
    if (!app || !pathName)
        return FALSE;
    CProjectScene scene = app->GetProjectScene();
    if (!SaveProjectFile(scene, pathName))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDomoraDoc::SetTitle(const wchar_t* title)
{
    CDocument::SetTitle(title);
    // A document without a view has no frame to reach, so the caption is then left alone.
    POSITION position = GetFirstViewPosition();
    CView* view = position ? GetNextView(position) : nullptr;
    if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
        frame->OnUpdateFrameTitle(TRUE);
}

void CDomoraDoc::BecomeUnnamed()
{
    ClearPathName();
    if (CDocTemplate* docTemplate = GetDocTemplate())
        docTemplate->SetDefaultTitle(this);
    else
        SetTitle(nullptr);
    SetModifiedFlag(TRUE);
}

void CDomoraDoc::OnFileOpen()
{
    if (IsModified() && !SaveModified())
        return;
    CString path;
    if (!ShowFileDialog(ProjectsFolder(), path))
        return;
    // The path changes only after a successful open, so a later save cannot write the old scene
    // into the file that failed to open.
    if (OnOpenDocument(path))
        SetPathName(path);
}

CString CDomoraDoc::ProjectsFolder()
{
    const CString docs = FindPathNoCase(g_strDataFolder + L"\\Docs");
    return docs.IsEmpty() ? g_strDataFolder : docs;
}

bool CDomoraDoc::ShowFileDialog(const CString& initialFolder, CString& path)
{
    CString projects = GetLabelText(L"MSG_FILTER_PROJECTS", theMessageLabelsGroup);
    if (projects.IsEmpty())
        projects = L"Vellicor Files (*.vlp)";
    // Pairs of shown text and pattern, closed by a double bar: without a label this gives
    // "Vellicor Files (*.vlp)|*.vlp|", then the all-files text and "|*.*||".
    const CString filter = projects + L"|*.vlp|" + AfxFrameworkText(L"AFX_ALL_FILES") + L"|*.*||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       filter.GetString(), AfxGetMainWnd());
    dialog.m_ofn.lpstrInitialDir = initialFolder.IsEmpty() ? nullptr : initialFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

BOOL CDomoraDoc::HasCommandHandler(UINT nID) const
{
    return nID == ID_FILE_OPEN || CDocument::HasCommandHandler(nID);
}

void CDomoraDoc::OnCommandHandler(UINT nID)
{
    if (nID == ID_FILE_OPEN)
        OnFileOpen();
    else
        CDocument::OnCommandHandler(nID);
}

void CDomoraDoc::ShowEmptyProject()
{
    CDomoraApp* app = GetDomoraApp();
    CWnd* frame = app ? app->GetMainWindow() : nullptr;
    if (!frame)
        return;
    frame->UpdateWindow();
    if (app->m_State.m_ViewManager.m_DisplayMode != EViewMode::k3D)
        return;
    // Does nothing while the top bar's tools are disabled; the window is repainted in either case.
    app->SwitchTo2D();
    frame->Invalidate();
    frame->UpdateWindow();
}
