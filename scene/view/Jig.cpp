/*
 * Runs an interactive tool: the constructor finds the view and confines the cursor, Run passes the
 * loop's messages through CJigLoopClient to the tool's virtual handlers, and the destructor frees
 * the cursor. Each handler's EToolResult is turned into a loop code, and Run turns the loop's
 * final code back into a result. The view locator is shared by all tools and must be installed
 * before a tool is made for that tool to have a view.
 */
#include "view/Jig.h"

#include "nodes/DummyCamera.h"
#include "view/ViewManager.h"
#include "ui/Cursor.h"
#include "ui/ToolLoop.h"
#include "ui/Wnd.h"

CJigSelectView::~CJigSelectView()
{
    if (m_pGlyph)
    {
        // remove takes the glyph out of the scene, which gives up the parent's reference; drop
        // then gives up the tool's own.
        m_pGlyph->remove();
        m_pGlyph->drop();
    }
}

void CJigSelectView::CreateCameraGlyph()
{
    if (!m_pViewManager || m_pGlyph)
        return;
    irr::scene::ISceneManager* scene =
        m_pViewManager->m_DisplayMode == EViewMode::k3D     ? m_pViewManager->m_p3DSceneManager
        : m_pViewManager->m_DisplayMode == EViewMode::kPlan ? m_pViewManager->m_p2DSceneManager
                                                            : nullptr;
    if (!scene)
        return;
    // The reference from new is kept for the destructor to drop.
    m_pGlyph = new CDummyCamera(scene->getRootSceneNode(), scene, irr::core::vector3df(0, 160, 0));
}

namespace
{
CWnd* (*g_viewLocator)() = nullptr;

// Hands the loop's messages to the tool's handlers.
class CJigLoopClient : public IToolLoopClient
{
public:
    explicit CJigLoopClient(CJig& jig) : m_jig(jig) {}

    int OnToolMessage(const MSG& message) override
    {
        switch (message.message)
        {
        case WM_KEYDOWN:
        {
            // OnKeyDown takes the key by reference, so it gets a copy and the message stays as it
            // was.
            UINT key = static_cast<UINT>(message.wParam);
            return ToolLoopCode(m_jig.OnKeyDown(key));
        }
        case WM_MOUSEMOVE:
            // A move with a button or a modifier held is not the tool's.
            return ToolLoopCode(message.wParam == 0 ? m_jig.OnMouseMove(message.pt)
                                                    : EToolResult::kGoOn);
        case WM_LBUTTONDOWN:
            return ToolLoopCode(m_jig.OnLButtonDown(message.pt));
        case WM_LBUTTONUP:
            // The release goes on as a move at its point, whatever modifiers are held.
            return ToolLoopCode(m_jig.OnMouseMove(message.pt));
        case WM_MOUSEWHEEL:
        {
            // The cast to short restores the sign: a high word of 65416 becomes -120.
            int delta = static_cast<short>(HIWORD(message.wParam));
            return ToolLoopCode(m_jig.OnMouseWheel(delta));
        }
        default:
            return ToolLoopCode(EToolResult::kGoOn);
        }
    }
    int OnToolStep() override { return ToolLoopCode(m_jig.Step()); }

private:
    CJig& m_jig;
};
} // namespace

CJig::CJig()
{
    m_pView = g_viewLocator ? g_viewLocator() : nullptr;
    if (!m_pView || !m_pView->GetSafeHwnd())
    {
        // A view without a window counts as no view, so the other methods need not deal with a
        // half-made one.
        m_pView = nullptr;
        return;
    }
    CRect rect;
    m_pView->GetWindowRect(&rect);
    rect.DeflateRect(3, 3);
    ClipCursor(&rect);
}

CJig::~CJig()
{
    ClipCursor(nullptr);
}

EToolResult CJig::Run()
{
    // The tool takes the view's keys (space, Escape). A tool started from a dialog's button or
    // a bar leaves the keyboard focus elsewhere, where the keys would wait until it ends.
    if (m_pView)
        m_pView->SetFocus();
    CJigLoopClient client(*this);
    return ToolResultOf(AfxRunToolLoop(m_pView, client));
}

EToolResult CJig::RunShowingAtOnce()
{
    const EToolResult first = Step();
    // A first step that already ends the tool returns its result without entering the loop.
    return first != EToolResult::kGoOn ? first : Run();
}

EToolResult CJig::OnKeyDown(UINT& key)
{
    return key == VK_ESCAPE ? EToolResult::kCancelled : EToolResult::kGoOn;
}

CPoint CJig::GetCursorClientPoint() const
{
    CPoint point;
    GetCursorPos(&point);
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->ScreenToClient(&point);
    return point;
}

void CJig::SetActiveViewLocator(CWnd* (*locator)())
{
    // Affects tools made from now on; a living tool keeps the view it found.
    g_viewLocator = locator;
}
