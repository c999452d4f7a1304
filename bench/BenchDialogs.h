// What the dialog benchmarks time up to: the dialog and every child painted once, then closed.
#pragma once

#include "ui/Dialog.h"
#include "ui/ModalDriver.h"

namespace bench
{
// Answers the next modal dialog: paints it and its children, then presses closeId.
inline void PaintThenClose(CModalDrivers& drivers, int closeId)
{
    drivers.Add(
        [closeId](CDialogDriver& d)
        {
            d.Dialog().UpdateWindow();
            for (CWnd* child = d.Dialog().GetWindow(GW_CHILD); child;
                 child = child->GetWindow(GW_HWNDNEXT))
                child->UpdateWindow();
            d.Click(closeId);
        });
}
} // namespace bench
