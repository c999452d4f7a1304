/*
 * Applies the view manager's current display mode on each view update, leaving the update to the
 * base class until host, view manager and devices exist.
 */
#include "DomoraFrameView.h"

#include "EditingHost.h"
#include "view/ViewManager.h"

IMPLEMENT_DYNCREATE(CDomoraFrameView, CDomoraView)

void CDomoraFrameView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    if (!view || !AreDevicesCreated())
    {
        CDomoraView::OnUpdate(sender, hint, hintObject);
        return;
    }
    SetDisplayMode(view->m_DisplayMode);
}
