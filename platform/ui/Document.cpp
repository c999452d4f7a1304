/*
 * Holds a document's path, title, modified flag and list of views, and runs its saving. Save, Save
 * As and a Yes to the question about unsaved changes all lead to DoSave, which settles on a path
 * and then calls the virtual OnSaveDocument to write. The base versions of the New, Open and Save
 * steps only reset state, so an override does the real reading and writing. Views are not owned:
 * AddView and RemoveView keep the list and each view's m_pDocument in agreement.
 */
#include "ui/Document.h"

#include "AtomicFile.h"
#include "services/FrameworkTexts.h"
#include "services/MessageService.h"
#include "ui/App.h"
#include "ui/DocTemplate.h"
#include "ui/FileDialog.h"
#include "ui/View.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CObject)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Clears the pointers directly, since RemoveView would erase from m_views while this loop
    // walks it.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// Leaves the title alone; CSingleDocTemplate sets it before this call. The flag is cleared after
// DeleteContents, so an override that marks a change there still ends unmodified.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const wchar_t*)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const wchar_t*)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::DeleteContents() {}

void CDocument::OnCloseDocument()
{
    DeleteContents();
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL modified)
{
    m_bModified = modified;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strTitle;
    if (name.IsEmpty())
        name = AfxFrameworkText(L"AFX_UNTITLED");
    switch (AfxMessageBox(AfxFrameworkText(L"AFX_SAVE_CHANGES", name),
                          MB_YESNOCANCEL | MB_ICONEXCLAMATION))
    {
    case IDYES:
        // Backing out of Save As or a failed write gives FALSE, which stops
        // CSingleDocTemplate::OpenDocumentFile before the changes are lost.
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

BOOL CDocument::DoSave(const wchar_t* pathName, BOOL replace)
{
    CString newName = pathName ? CString(pathName) : CString();
    // Repeats until the name is not a read-only file. An empty newName brings up the prompt, which
    // is why a Yes to the read-only message empties it.
    for (;;)
    {
        if (newName.IsEmpty())
        {
            CString proposed = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
            CString ext;
            // A title "Plan" with the extension ".vlp" is proposed as "Plan.vlp"; a name that
            // already has a dot stays as it is.
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !proposed.IsEmpty() && proposed.ReverseFind(L'.') < 0)
                proposed += ext;
            CWinApp* app = AfxGetApp();
            if (!app)
                return FALSE;
            if (!app->DoPromptFileName(proposed, AfxFrameworkText(L"AFX_SAVE_AS").GetString(),
                                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                       FALSE, m_pDocTemplate))
                return FALSE;
            newName = proposed;
        }
        // A read-only file is never replaced behind the user's back: say so and offer another
        // name.
        if (!IsReadOnlyFile(newName))
            break;
        if (AfxMessageBox(AfxFrameworkText(L"AFX_READ_ONLY", newName),
                          MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return FALSE;
        newName.Empty();
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // Reached only once the write has succeeded, so a failed save keeps the old path and title.
    if (replace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::SetPathName(const wchar_t* pathName, BOOL addToMRU)
{
    m_strPathName = pathName ? pathName : L"";
    CString title = m_strPathName;
    // Either separator counts, and a missing one gives -1. For "/tmp/Plan.vlp" the two results are
    // 4 and -1, so Mid(5) leaves "Plan.vlp".
    const int slash = std::max(title.ReverseFind(L'/'), title.ReverseFind(L'\\'));
    if (slash >= 0)
        title = title.Mid(slash + 1);
    SetTitle(title);
    if (addToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::ClearPathName()
{
    m_strPathName.Empty();
}

void CDocument::SetTitle(const wchar_t* title)
{
    m_strTitle = title ? title : L"";
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    const std::vector<CView*> views = m_views; // a view may leave while it updates
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

// The view list's positions are indices + 1 (null: the end).
POSITION CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

// With two views, position 1 returns m_views[0] and becomes 2, which returns m_views[1] and
// becomes null. Removing a view during a walk shifts the later ones down, so one can be skipped.
CView* CDocument::GetNextView(POSITION& position) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(position);
    if (index == 0 || index > m_views.size())
    {
        position = nullptr;
        return nullptr;
    }
    CView* view = m_views[index - 1];
    position = index < m_views.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return view;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Keep these ids the same as in OnCommandHandler, which does nothing for others.
BOOL CDocument::HasCommandHandler(UINT nID) const
{
    return nID == ID_FILE_SAVE || nID == ID_FILE_SAVE_AS;
}

void CDocument::OnCommandHandler(UINT nID)
{
    if (nID == ID_FILE_SAVE)
        OnFileSave();
    else if (nID == ID_FILE_SAVE_AS)
        OnFileSaveAs();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // The null path brings up the prompt even when the document already has a path.
    DoSave(nullptr);
}
