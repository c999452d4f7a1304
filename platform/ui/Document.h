// CDocument: the data of one open file, shown by views. The document knows its path, its
// title and whether it has unsaved changes; New, Open, Save and Save As go through the
// virtual steps below, which a program's document overrides (OnNewDocument, OnOpenDocument,
// OnSaveDocument, DeleteContents).
//
// Commands: the document handles ID_FILE_SAVE and ID_FILE_SAVE_AS itself; the frame routes
// them here through the active view.
#pragma once

#include "Collections.h"
#include "ui/CmdTarget.h"

#include <vector>

class CDocTemplate;
class CView;

class VLCR_PLATFORM_API CDocument : public CCmdTarget
{
public:
    DECLARE_DYNAMIC(CDocument)

    CDocument();
    ~CDocument() override;

    // A new, empty document: DeleteContents, not modified, no path. FALSE stops the new
    // document.
    virtual BOOL OnNewDocument();
    // Reads the file; the base empties the document (DeleteContents) and marks it unmodified.
    // FALSE: the file could not be read (the override reports why).
    virtual BOOL OnOpenDocument(const wchar_t* pathName);
    // Writes the file; the base marks it unmodified. FALSE: not written (the override reports
    // why, and the previous file stays).
    virtual BOOL OnSaveDocument(const wchar_t* pathName);
    // Empties the document's data (before New and Open and when it closes).
    virtual void DeleteContents();
    virtual void OnCloseDocument();

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    // Before unsaved changes would be lost: asks "Save changes to <title>?" with Yes, No and
    // Cancel. Yes saves (Save As when there is no path yet) and answers whether that worked;
    // No answers TRUE without saving; Cancel answers FALSE. Unmodified: TRUE at once.
    virtual BOOL SaveModified();
    // Writes the document to pathName; null: the file dialog asks for the path (Save As).
    // replace TRUE: the path becomes the document's; FALSE: a copy is written. TRUE when the
    // document was written. A read-only file is not written: a Yes/No message says so and Yes
    // asks for another name (Save As), No saves nothing.
    virtual BOOL DoSave(const wchar_t* pathName, BOOL replace = TRUE);
    // Save: with a path, written there; without one, DoSave asks.
    virtual BOOL DoFileSave();

    const CString& GetPathName() const { return m_strPathName; }
    // Also sets the title to the file's name and, when addToMRU, adds it to the application's
    // recent files.
    virtual void SetPathName(const wchar_t* pathName, BOOL addToMRU = TRUE);
    void ClearPathName();
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const wchar_t* title);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Views: OnUpdate(sender, hint, hintObject) of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& position) const;

    // Handles ID_FILE_SAVE and ID_FILE_SAVE_AS; other commands go to the template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;
    virtual void OnFileSave();
    virtual void OnFileSaveAs();

    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;

    friend class CDocTemplate;
};
