#include "DomoraView.h"

#include "view/Jig.h"

CDomoraView::CDomoraView() = default;
CDomoraView::~CDomoraView() = default;
void CDomoraView::OnInitialUpdate() {}
void CDomoraView::OnDraw(CDC*) {}
void CDomoraView::ZoomStep(const int&) {}
void CDomoraView::RunRoomWizard() {}
void CDomoraView::DrawArchitecture() {}
void CDomoraView::SetDisplayMode(int) {}
bool CDomoraView::ExecuteCommand(UINT)
{
    return false;
}
bool CDomoraView::IsCommandEnabled(UINT)
{
    return false;
}
bool CDomoraView::IsViewCommand(UINT)
{
    return false;
}
void CDomoraView::RedrawNow() {}
void CDomoraView::InvalidateView() {}
void CDomoraView::PresentFrame(const CViewFrame&) {}
BOOL CDomoraView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CDomoraViewBase::OnCommand(wParam, lParam);
}
void CDomoraView::OnPaint() {}
BOOL CDomoraView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
void CDomoraView::OnSize(UINT, int, int) {}
void CDomoraView::OnLButtonDown(UINT, CPoint) {}
void CDomoraView::OnLButtonUp(UINT, CPoint) {}
void CDomoraView::OnRButtonDown(UINT, CPoint) {}
void CDomoraView::OnRButtonUp(UINT, CPoint) {}
void CDomoraView::OnMouseMove(UINT, CPoint) {}
BOOL CDomoraView::OnMouseWheel(UINT, short, CPoint)
{
    return TRUE;
}
