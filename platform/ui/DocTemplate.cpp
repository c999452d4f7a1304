/*
 * Builds the document, frame and view that form the program's window, and runs New and Open on
 * them. OpenDocumentFile drives it: it makes or reuses the document, makes a frame if there is
 * none with a window, lets the document empty itself or read the file, then has the frame do its
 * initial update. The single-document template and its document point at each other; AddDocument
 * and RemoveDocument keep both pointers in step, and the document's destructor calls
 * RemoveDocument.
 */
#include "ui/DocTemplate.h"

#include "Resources.h"
#include "services/FrameworkTexts.h"
#include "ui/App.h"
#include "ui/Document.h"
#include "ui/Frame.h"

#include <memory>

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* docClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(nIDResource), m_pDocClass(docClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate() = default;

// Skips as many newlines as the index says, then takes the text up to the next one or the end.
// With "Main\nPlan\n" and docName (1), the newline at 4 gives start 5, the next is at 9, and
// Mid(5, 4) yields "Plan". text is empty whenever the result is FALSE.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    for (int part = 0; part < static_cast<int>(index); ++part)
    {
        const int next = m_strDocStrings.Find(L'\n', start);
        if (next < 0)
            return FALSE;
        start = next + 1;
    }
    const int end = m_strDocStrings.Find(L'\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !text.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    // AddDocument is virtual, so the single-document template also records the document as its own
    // here.
    if (doc)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    if (!m_pFrameClass)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame)
    {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
    {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    if (frame)
        frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* doc)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = AfxFrameworkText(L"AFX_UNTITLED");
    doc->SetTitle(title);
}

void CDocTemplate::AddDocument(CDocument* doc)
{
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    if (doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : CDocTemplate(nIDResource, docClass, frameClass, viewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The frame (with its views) first: the views leave the document as they go.
    delete m_pFrame;
    // The document's destructor calls back into RemoveDocument, which resets m_pOnlyDoc, so this
    // template's members must still be alive here.
    delete m_pOnlyDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* doc)
{
    CDocTemplate::AddDocument(doc);
    m_pOnlyDoc = doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc)
{
    CDocTemplate::RemoveDocument(doc);
    if (m_pOnlyDoc == doc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const wchar_t* pathName, BOOL makeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    bool created = false;
    if (doc)
    {
        // Asked first, so a refusal ends the call before New or Open empties the document.
        if (!doc->SaveModified())
            return nullptr;
    }
    else
    {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        created = true;
    }
    if (!m_pFrame || !m_pFrame->GetSafeHwnd())
    {
        m_pFrame = CreateNewFrame(doc, nullptr);
        if (!m_pFrame)
        {
            // A document made in this call is dropped with the failed frame; its destructor clears
            // m_pOnlyDoc through RemoveDocument, so the next call starts afresh. A reused document
            // is kept.
            if (created)
                delete doc;
            return nullptr;
        }
        // The first frame is the main window before its views' first update: what they do
        // there (open a file, reset the cameras) already finds the main window and its view.
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
            app->m_pMainWnd = m_pFrame;
    }
    if (!pathName)
    {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument())
            return nullptr;
    }
    else
    {
        if (!doc->OnOpenDocument(pathName))
        {
            // The document that was there stays as the document left it; a document made
            // just now starts empty.
            if (created)
            {
                SetDefaultTitle(doc);
                doc->OnNewDocument();
                InitialUpdateFrame(m_pFrame, doc, makeVisible);
            }
            return nullptr;
        }
        // Set only after a successful read, so a failed open neither changes the path and title
        // nor enters the recent files.
        doc->SetPathName(pathName);
    }
    InitialUpdateFrame(m_pFrame, doc, makeVisible);
    return doc;
}
