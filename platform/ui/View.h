// CView: the window that shows a document inside its frame. The frame makes it from the
// document template's view class (CCreateContext) and makes it the active view; commands the
// frame does not handle go to the active view, which passes what it does not handle to its
// document.
#pragma once

#include "ui/Wnd.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;

// What a frame needs to make its view: the view's class and the document it shows.
struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    class CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class VLCR_PLATFORM_API CView : public CWnd
{
public:
    DECLARE_DYNAMIC(CView)

    CView();
    ~CView() override; // leaves its document's list of views

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // Once, after the frame and the document are ready (a new or opened document); the
    // default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the default invalidates the window.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // Draws the document; called by OnPaint with the paint context.
    virtual void OnDraw(CDC* dc) = 0;
    // The frame made this view active (activate TRUE) or another one (FALSE).
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

    void OnPaint() override;
    // This view's handlers, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Made by the frame: a child window with the id AFX_IDW_PANE_FIRST showing the context's
    // document.
    BOOL CreateView(CWnd* parent, CCreateContext* context);

protected:
    CDocument* m_pDocument = nullptr;
    friend class CDocument;
};
