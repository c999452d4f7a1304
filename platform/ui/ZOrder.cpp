// The stacking order of sibling windows. The layer keeps it as the order of the parent's
// children: the first is on top, as the first control of a dialog template is; a window made
// later goes to the bottom. It is also the Tab order. The toolkit draws siblings in the order
// they were made, the later over the earlier, whatever this order says (raising a child's
// surface changes only where the mouse goes): overlapping siblings are not shown by this order,
// so a dialog must not make a window over a control that has to stay visible.
#include "ui/WndPrivate.h"

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return FALSE;
    const wxPoint position = (flags & SWP_NOMOVE) ? window->GetPosition() : wxPoint(x, y);
    const wxSize size = (flags & SWP_NOSIZE) ? window->GetSize() : wxSize(cx, cy);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
        window->SetSize(position.x, position.y, size.x, size.y, wxSIZE_ALLOW_MINUS_ONE);
    wxWindow* parent = window->IsTopLevel() ? nullptr : window->GetParent();
    if (!(flags & SWP_NOZORDER) && parent && insertAfter)
    {
        wxWindowList& siblings = parent->GetChildren();
        if (insertAfter == &wndTop && siblings.GetFirst()->GetData() != window)
            window->MoveBeforeInTabOrder(siblings.GetFirst()->GetData());
        else if (insertAfter == &wndBottom && siblings.GetLast()->GetData() != window)
            window->MoveAfterInTabOrder(siblings.GetLast()->GetData());
        else if (wxWindow* after = WindowOf(insertAfter))
            if (after != window && after->GetParent() == parent)
                window->MoveAfterInTabOrder(after);
    }
    if (flags & SWP_SHOWWINDOW)
        window->Show();
    if (flags & SWP_HIDEWINDOW)
        window->Hide();
    if (flags & SWP_FRAMECHANGED)
        window->Refresh();
    return TRUE;
}

CWnd* CWnd::GetWindow(UINT command) const
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return nullptr;
    if (command == GW_CHILD)
    {
        for (wxWindow* child : window->GetChildren())
            if (StateOf(child) && !child->IsTopLevel())
                return WndOf(child);
        return nullptr;
    }
    wxWindow* parent = window->IsTopLevel() ? nullptr : window->GetParent();
    if (!parent || (command != GW_HWNDNEXT && command != GW_HWNDPREV))
        return nullptr;
    const wxWindowList& siblings = parent->GetChildren();
    wxWindowList::compatibility_iterator node = siblings.Find(window);
    while (node)
    {
        node = command == GW_HWNDNEXT ? node->GetNext() : node->GetPrevious();
        if (node && StateOf(node->GetData()) && !node->GetData()->IsTopLevel())
            return WndOf(node->GetData());
    }
    return nullptr;
}
