#include "ui/OwnerDrawn.h"

#include "services/Dispatch.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/odcombo.h>

namespace
{
class CLayerOwnerDrawnCombo : public wxOwnerDrawnComboBox
{
public:
    CLayerOwnerDrawnCombo(wxWindow* parent, const wxRect& rect, bool sort)
        : wxOwnerDrawnComboBox(parent, wxID_ANY, wxEmptyString, rect.GetPosition(),
                               wxSize(rect.width, wxDefaultCoord), 0, nullptr,
                               wxCB_READONLY | (sort ? wxCB_SORT : 0))
    {
    }

    void OnDrawItem(wxDC& target, const wxRect& rect, int item, int flags) const override
    {
        CWndState* state = StateOf(this);
        if (!state || !state->owner)
            return;
        CWnd* combo = state->owner;
        CDC dc;
        AttachDrawingContext(dc, target);
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = state->id;
        // The control's own face draws the current entry: the request names no entry.
        const bool face = (flags & wxODCB_PAINTING_CONTROL) != 0;
        draw.itemID = face ? static_cast<UINT>(-1) : static_cast<UINT>(item);
        draw.itemAction = ODA_DRAWENTIRE;
        if (flags & wxODCB_PAINTING_SELECTED)
            draw.itemState |= ODS_SELECTED;
        if (face)
            draw.itemState |= ODS_COMBOBOXEDIT;
        if (!IsEnabled())
            draw.itemState |= ODS_DISABLED;
        draw.hwndItem = combo->m_hWnd;
        draw.pDC = &dc;
        draw.rcItem = FromWx(rect);
        if (item >= 0 && static_cast<unsigned>(item) < GetCount())
            draw.itemData = reinterpret_cast<DWORD_PTR>(GetClientData(static_cast<unsigned>(item)));
        dc.SetBkColor(FromWx(GetBackgroundColour()));
        dc.SetTextColor(FromWx(GetForegroundColour()));
        AfxCallGuarded(
            [&]
            {
                if (CWnd* parent = combo->GetParent())
                    parent->OnDrawItem(static_cast<int>(state->id), &draw);
                else
                    combo->DrawItem(&draw);
            });
    }
};
} // namespace

wxWindow* CreateOwnerDrawnCombo(wxWindow* parent, const wxRect& rect, bool sort)
{
    return new CLayerOwnerDrawnCombo(parent, rect, sort);
}

bool IsOwnerDrawnCombo(const wxWindow* window)
{
    return dynamic_cast<const wxOwnerDrawnComboBox*>(window) != nullptr;
}
