// Document templates: which document, frame and view classes make up the program's window,
// and the document string of the template's resource id, seven parts separated by "\n":
// window title, document name, new-file name, filter name ("Vellicor documents(*.vlp)"),
// filter extension (".vlp"), file type id and file type name.
//
// CSingleDocTemplate keeps one document and one frame: New and Open reuse them, after the
// document agreed to drop its changes (SaveModified).
#pragma once

#include "CObject.h"
#include "CString.h"
#include "ui/CmdTarget.h"

class CDocument;
class CFrameWnd;

class VLCR_PLATFORM_API CDocTemplate : public CCmdTarget
{
public:
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    // The part of the document string; FALSE when it is empty or missing.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    // Sets the document string directly (when no string resource of the id exists).
    void SetDocString(const CString& text) { m_strDocStrings = text; }

    // pathName null: a new document. Null result: failed (the current document is kept).
    virtual CDocument* OpenDocumentFile(const wchar_t* pathName, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    // Makes the frame and its view for the document; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    // The title of a document without a file: the document name, else "Untitled".
    virtual void SetDefaultTitle(CDocument* doc);

    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    virtual CDocument* GetFirstDocument() const = 0;

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

protected:
    CString m_strDocStrings;
};

class VLCR_PLATFORM_API CSingleDocTemplate : public CDocTemplate
{
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* docClass,
                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override; // deletes the frame and the document it made

    // The first call makes the document, the frame (LoadFrame with the template's id) and the
    // view. Later calls ask the document to save its changes and reuse it. A new document:
    // OnNewDocument; a file: OnOpenDocument, and on failure null with the document as it was
    // (a document made for it is emptied with OnNewDocument). Then InitialUpdateFrame.
    CDocument* OpenDocumentFile(const wchar_t* pathName, BOOL makeVisible = TRUE) override;
    CDocument* GetFirstDocument() const override { return m_pOnlyDoc; }
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    CFrameWnd* GetFrame() const { return m_pFrame; }

private:
    CDocument* m_pOnlyDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
