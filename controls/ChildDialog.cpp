/*
 * Creates panels inside a parent dialog, lays them over placeholder controls and passes their
 * events to the parent. The placeholder stays in place under the panel, because its id is the one
 * the parent sees as the sender.
 */
#include "ChildDialog.h"

void CChildDialog::CreateOverPlaceholder(int ownId, CWnd* parent, int placeholderId)
{
    // Stored before Create, so that a notification sent while the panel is being created already
    // has its parent and ids.
    m_pPanelParent = parent;
    m_nOwnId = ownId;
    m_nPlaceholderId = placeholderId;
    if (!Create(GetTemplateID(), parent))
        return;
    PlacePanelOverPlaceholder(*this, parent, placeholderId ? placeholderId : ownId);
}

LRESULT CChildDialog::NotifyParent(UINT code)
{
    SendPanelNotification(*this, m_pPanelParent, m_nPlaceholderId ? m_nPlaceholderId : m_nOwnId,
                          code, nullptr);
    return 0;
}

void PlacePanelOverPlaceholder(CWnd& panel, CWnd* parent, int placeholderId)
{
    if (!parent || !panel.GetSafeHwnd())
        return;
    CWnd* placeholder = parent->GetDlgItem(placeholderId);
    // With no separate placeholder the id may find the panel itself, which must not be stacked
    // after itself.
    if (placeholder == &panel)
        placeholder = nullptr;
    CRect client;
    panel.GetClientRect(&client);
    CRect place;
    if (placeholder)
    {
        placeholder->GetWindowRect(&place);
        parent->ScreenToClient(&place);
    }
    panel.MoveWindow(place.left, place.top, client.Width(), client.Height(), TRUE);
    if (placeholder)
    {
        placeholder->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(),
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Keeps the panel directly after its placeholder in the stacking, and so in the tab order
        // too.
        panel.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

LRESULT SendPanelNotification(CWnd& panel, CWnd* parent, int placeholderId, UINT code, void* object)
{
    if (!parent || !parent->GetSafeHwnd())
        return 0;
    CWnd* sender = parent->GetDlgItem(placeholderId);
    if (!sender)
        sender = &panel;
    // The record lives on the stack, which is enough because SendMessage returns after the
    // handler; a handler must not keep the pointer.
    NMCHILDITEM record;
    record.hdr.hwndFrom = sender->GetSafeHwnd();
    record.hdr.idFrom = static_cast<UINT_PTR>(sender->GetDlgCtrlID());
    record.hdr.code = code;
    record.pObject = object;
    return parent->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

void EnableChildWindows(CWnd* window, BOOL enable)
{
    for (CWnd* child = window ? window->GetWindow(GW_CHILD) : nullptr; child;
         child = child->GetWindow(GW_HWNDNEXT))
        child->EnableWindow(enable);
}
