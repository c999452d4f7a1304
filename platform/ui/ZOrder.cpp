// The stacking order of sibling windows. The layer keeps it as the order of the parent's
// children: the first is on top, as the first control of a dialog template is; a window made
// later goes to the bottom. It is also the Tab order. The toolkit draws the windows the layer
// paints over its own controls and, among themselves, the later made over the earlier; so each
// window the layer paints is cut (for drawing and for the mouse) to the part of it that no
// visible sibling above it covers (a group frame covers nothing), and the picture shows the
// order kept here.
#include "ui/GtkCalls.h"
#include "ui/WndPrivate.h"

#include <vector>

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return FALSE;
    const wxPoint position = (flags & SWP_NOMOVE) ? window->GetPosition() : wxPoint(x, y);
    wxSize size = (flags & SWP_NOSIZE) ? window->GetSize() : wxSize(cx, cy);
    if (!(flags & SWP_NOSIZE) && window->IsTopLevel())
        KeepSizeLimits(window, size.x, size.y);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
        PlaceWindow(window, position.x, position.y, size.x, size.y);
    wxWindow* parent = window->IsTopLevel() ? nullptr : window->GetParent();
    // A top-level window put on top is raised on the screen; activated only when asked.
    if (!(flags & SWP_NOZORDER) && !parent && insertAfter == &wndTop && window->IsShown())
    {
        if (flags & SWP_NOACTIVATE)
            gtk::RaiseWindow(window);
        else
            window->Raise();
    }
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
    RestackSiblings(parent);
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

void RestackSiblings(wxWindow* parent)
{
    if (!parent)
        return;
    std::vector<wxRect> above; // the visible siblings above the next one, in the parent's client
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->IsTopLevel() || !StateOf(child))
            continue;
        const wxRect place = child->GetRect();
        if (!child->IsOfStandardClass())
        {
            std::vector<wxRect> covered;
            for (const wxRect& r : above)
                if (r.Intersects(place))
                {
                    covered.push_back(r.Intersect(place));
                    covered.back().Offset(-place.GetPosition());
                }
            CWndState* state = StateOf(child);
            if (covered != state->covered)
            {
                state->covered = covered;
                gtk::SetVisibleShape(child, covered);
                child->Refresh();
            }
        }
        // A group frame draws its outline and caption only: what lies under it shows.
        if (child->IsShown() && StateOf(child)->kind != EWndKind::GroupBox)
            above.push_back(place);
    }
}
