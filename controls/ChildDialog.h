// Panels: small dialogs of their own template that live inside a parent dialog, each laid over
// a placeholder control of the parent's template, and that report their buttons to the parent
// as WM_NOTIFY records sent from the placeholder's id. Enter and Escape stay inside a panel.
#pragma once

#include "ui/Dialog.h"

// The record a panel sends: the header and the object the notification is about (null for
// the pad's and distances panel's buttons, the selected item for the browser panels).
struct NMCHILDITEM
{
    NMHDR hdr;
    void* pObject = nullptr;
};

class CChildDialog : public CDialog
{
public:
    virtual UINT GetTemplateID() const = 0;

    // Creates the panel as a child of the parent and lays it over the placeholder (0: the own
    // id serves as placeholder id).
    void CreateOverPlaceholder(int ownId, CWnd* parent, int placeholderId);
    // Sends the parent the notification with that code; 0 always.
    LRESULT NotifyParent(UINT code);

    CWnd* m_pPanelParent = nullptr;
    int m_nOwnId = 0;
    int m_nPlaceholderId = 0;
};

// Shared by every panel kind: places a created panel over the placeholder (top-left corner,
// the panel's own size, the placeholder resized to it and the panel right after it in the
// stacking).
void PlacePanelOverPlaceholder(CWnd& panel, CWnd* parent, int placeholderId);
// Sends WM_NOTIFY from the parent's placeholder control (the panel itself when the parent has
// none) with the code and the object; the handler's result, 0 without a parent window.
LRESULT SendPanelNotification(CWnd& panel, CWnd* parent, int placeholderId, UINT code,
                              void* object);
// Enables or disables the window's direct children (not the window, not grandchildren).
void EnableChildWindows(CWnd* window, BOOL enable);
