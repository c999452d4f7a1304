/*
 * Paints a bar from a position clamped between two limits, and keeps floating frames, one bar in
 * each, in a map under integer handles. Open builds both windows and returns the handle; Step and
 * Close look it up, so an unknown or closed handle does nothing.
 */
#include "ui/ProgressDisplay.h"

#include "ui/App.h"
#include "ui/Display.h"

#include <algorithm>

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"VlcrProgress", L"", style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    m_lower = lower;
    // An upper limit below lower is raised to it, since std::clamp needs ordered bounds.
    m_upper = std::max(upper, lower);
    m_position = std::clamp(m_position, m_lower, m_upper);
    if (m_hWnd)
        Invalidate();
}

int CProgressCtrl::SetPos(int position)
{
    const int old = m_position;
    m_position = std::clamp(position, m_lower, m_upper);
    if (m_hWnd)
        Invalidate();
    return old;
}

int CProgressCtrl::StepIt()
{
    return SetPos(m_position + 1);
}

BOOL CProgressCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because OnPaint fills the whole client area itself.
    return TRUE;
}

void CProgressCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    const int span = m_upper - m_lower;
    CRect done = client;
    done.DeflateRect(1, 1);
    // Multiplying before dividing keeps the fraction: inner width 598, range 0 to 4, position 1
    // gives 598 / 4 = 149 pixels. An empty range draws no fill instead of dividing by zero.
    done.right = done.left + (span > 0 ? done.Width() * (m_position - m_lower) / span : 0);
    if (done.Width() > 0)
        dc.FillSolidRect(&done, GetSysColor(COLOR_HIGHLIGHT));
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    dc.FrameRect(&client, &frame);
}

CFloatingProgressService::CFloatingProgressService() = default;
CFloatingProgressService::~CFloatingProgressService() = default;

int CFloatingProgressService::Open(int range)
{
    auto frame = std::make_unique<SFrame>();
    // Centred over the main window, or the screen without one.
    CRect over;
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->GetWindowRect(&over);
    else
        over = CRect(CPoint(0, 0), AfxGetScreenSize());
    const CPoint centre = over.CenterPoint();
    const CRect place(CPoint(centre.x - kFrameWidth / 2, centre.y - kFrameHeight / 2),
                      CSize(kFrameWidth, kFrameHeight));
    // A failure here or at the bar returns 0, which is no handle as numbering starts at 1; the
    // unique_ptr frees the frame.
    if (!frame->frame.CreateEx(WS_EX_TOOLWINDOW, L"VlcrProgressFrame", L"", WS_POPUP, place,
                               nullptr, 0))
        return 0;
    CRect client;
    frame->frame.GetClientRect(&client);
    if (!frame->bar.Create(WS_CHILD | WS_VISIBLE, client, &frame->frame, 1))
        return 0;
    frame->bar.SetRange32(0, std::max(range, 0));
    frame->bar.SetPos(0);
    frame->frame.ShowWindow(SW_SHOWNOACTIVATE);
    const int handle = m_next++;
    m_frames[handle] = std::move(frame);
    return handle;
}

void CFloatingProgressService::Step(int bar)
{
    if (CProgressCtrl* control = GetBar(bar))
    {
        control->ShowWindow(SW_SHOW);
        control->StepIt();
        // Paints at once, without waiting for the message loop.
        control->UpdateWindow();
    }
}

void CFloatingProgressService::Close(int bar)
{
    // Destroys the bar, then its parent frame (reverse member order); pointers from GetFrame and
    // GetBar dangle afterwards.
    m_frames.erase(bar);
}

CWnd* CFloatingProgressService::GetFrame(int bar) const
{
    const auto found = m_frames.find(bar);
    return found == m_frames.end() ? nullptr : &found->second->frame;
}

CProgressCtrl* CFloatingProgressService::GetBar(int bar) const
{
    const auto found = m_frames.find(bar);
    return found == m_frames.end() ? nullptr : &found->second->bar;
}
