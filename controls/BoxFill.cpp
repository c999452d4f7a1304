/*
 * Lets dialog code that changes a selection run its owner's handler at once, before the call
 * returns.
 */
#include "BoxFill.h"

LRESULT NotifySelChange(CWnd* control)
{
    if (!control || !control->GetSafeHwnd())
        return 0;
    CWnd* owner = control->GetOwner();
    if (!owner || !owner->GetSafeHwnd())
        return 0;
    return owner->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetDlgCtrlID(), 1),
                              reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}
