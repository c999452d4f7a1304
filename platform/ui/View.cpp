/*
 * Ties a window to the document it shows: painting goes to OnDraw, commands fall through to the
 * document, and the document's list of views is joined in CreateView and left in the destructor.
 */
#include "ui/View.h"

#include "ui/Document.h"
#include "ui/Frame.h"

IMPLEMENT_DYNAMIC(CView, CObject)

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    // The nearest frame wins; GetParent gives null at a top-level window, which ends the walk.
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::CreateView(CWnd* parent, CCreateContext* context)
{
    // Joined before the window is created, so handlers running during creation find the view
    // already listed; a failed creation undoes it below.
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    const CRect rect(0, 0, 0, 0);
    if (!Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE, rect, parent, AFX_IDW_PANE_FIRST))
    {
        if (m_pDocument)
            m_pDocument->RemoveView(this);
        return FALSE;
    }
    return TRUE;
}
