/*
 * Keeps a window placed from stored coordinates within the primary limits of the current screen,
 * working from the rectangle the window really took.
 */
#include "ScreenPlacement.h"

#include "ui/Display.h"
#include "ui/Wnd.h"

#include <algorithm>

CRect KeepOnScreen(const CRect& rect, const CSize& screen)
{
    if (screen.cx <= 0 || screen.cy <= 0)
        return rect;
    const int width = std::min(rect.Width(), screen.cx);
    const int height = std::min(rect.Height(), screen.cy);
    // An 1200 wide rectangle on a 1024 screen gets width 1024, so left can only be 0.
    const int left = std::clamp(rect.left, 0, screen.cx - width);
    const int top = std::clamp(rect.top, 0, screen.cy - height);
    return CRect(CPoint(left, top), CSize(width, height));
}

void MoveToRemembered(CWnd& window, const CRect& remembered)
{
    window.MoveWindow(&remembered);
    CRect placed;
    window.GetWindowRect(&placed);
    const CRect place = KeepOnScreen(placed, AfxGetScreenSize());
    if (place != placed)
        window.MoveWindow(&place);
}
