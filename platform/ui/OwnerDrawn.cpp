/*
 * Makes combo and list boxes whose rows are painted by the program instead of the toolkit. When a
 * row must be drawn, the toolkit calls the control's OnDrawItem, which looks up the layer's state
 * for the window, fills a DRAWITEMSTRUCT with the entry, its flags and a CDC on the toolkit's
 * context, and passes it to HandToOwner. The combo box leaves its entries to the toolkit; the list
 * box keeps them in its own vector and has to report the new row count after each change of their
 * number.
 */
#include "ui/OwnerDrawn.h"

#include "services/Dispatch.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/ctrlsub.h>
#include <wx/odcombo.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <vector>

namespace
{
// The request goes to the parent, whose OnDrawItem hands it back to the control's DrawItem.
void HandToOwner(const CWndState& state, DRAWITEMSTRUCT& draw)
{
    // The owner is used without a test here and in DrawRequest, so both OnDrawItem methods return
    // early when the window has no state or no owner.
    CWnd* control = state.owner;
    AfxCallGuarded(
        [&]
        {
            if (CWnd* parent = control->GetParent())
                parent->OnDrawItem(static_cast<int>(state.id), &draw);
            else
                control->DrawItem(&draw);
        });
}

// The request to draw the whole of one entry (-1: the control's face) of an owner-drawn control
// into dc; the caller adds the entry's state and data.
DRAWITEMSTRUCT DrawRequest(const CWndState& state, UINT controlType, UINT item, CDC& dc,
                           const wxRect& rect, bool enabled)
{
    DRAWITEMSTRUCT draw;
    draw.CtlType = controlType;
    draw.CtlID = state.id;
    draw.itemID = item;
    draw.itemAction = ODA_DRAWENTIRE;
    if (!enabled)
        draw.itemState |= ODS_DISABLED;
    draw.hwndItem = state.owner->m_hWnd;
    draw.pDC = &dc;
    draw.rcItem = FromWx(rect);
    return draw;
}

class CLayerOwnerDrawnCombo : public wxOwnerDrawnComboBox
{
public:
    // Only the position and width of rect are used. The height is left to the toolkit, which gives
    // the closed box its natural one.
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
        CDC dc;
        AttachDrawingContext(dc, target);
        // The control's own face draws the current entry: the request names no entry.
        const bool face = (flags & wxODCB_PAINTING_CONTROL) != 0;
        // For the face, itemID is 0xFFFFFFFF (-1 as UINT), while itemData below still belongs to
        // the current entry, so the program can draw the face from the data alone.
        DRAWITEMSTRUCT draw = DrawRequest(*state, ODT_COMBOBOX,
                                          face ? static_cast<UINT>(-1) : static_cast<UINT>(item),
                                          dc, rect, IsEnabled());
        if (flags & wxODCB_PAINTING_SELECTED)
            draw.itemState |= ODS_SELECTED;
        if (face)
            draw.itemState |= ODS_COMBOBOXEDIT;
        // With nothing selected the toolkit passes a negative item for the face; the test keeps
        // GetClientData from being asked for an entry that does not exist.
        if (item >= 0 && static_cast<unsigned>(item) < GetCount())
            draw.itemData = reinterpret_cast<DWORD_PTR>(GetClientData(static_cast<unsigned>(item)));
        dc.SetBkColor(FromWx(GetBackgroundColour()));
        dc.SetTextColor(FromWx(GetForegroundColour()));
        HandToOwner(*state, draw);
    }
};

// The entries live here; the toolkit's virtual list box asks for the rows in view only.
class CLayerOwnerDrawnList : public wxWindowWithItems<wxVListBox, wxItemContainer>
{
public:
    CLayerOwnerDrawnList(wxWindow* parent, const wxRect& rect, bool sort) : m_sort(sort)
    {
        Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxBORDER_SUNKEN);
    }

    // The item container reaches the selection through these virtual methods, but the list box
    // holds it. Forwarding both keeps a single selection.
    void SetSelection(int n) override { wxVListBox::SetSelection(n); }
    int GetSelection() const override { return wxVListBox::GetSelection(); }
    unsigned GetCount() const override { return static_cast<unsigned>(m_entries.size()); }
    wxString GetString(unsigned n) const override { return m_entries.at(n).text; }
    void SetString(unsigned n, const wxString& text) override
    {
        m_entries.at(n).text = text;
        RefreshRow(n);
    }

protected:
    // Each row has the same height: a character height of 16 gives rows of 18 pixels.
    wxCoord OnMeasureItem(size_t) const override { return GetCharHeight() + 2; }

    void OnDrawItem(wxDC& target, const wxRect& rect, size_t n) const override
    {
        CWndState* state = StateOf(this);
        // The toolkit's row count is set separately, in Recount, so the row is checked against the
        // vector before m_entries[n] is read.
        if (!state || !state->owner || n >= m_entries.size())
            return;
        CDC dc;
        AttachDrawingContext(dc, target);
        DRAWITEMSTRUCT draw =
            DrawRequest(*state, ODT_LISTBOX, static_cast<UINT>(n), dc, rect, IsEnabled());
        const bool selected = IsSelected(n);
        if (selected)
            draw.itemState |= ODS_SELECTED;
        if (IsCurrent(n) && HasFocus())
            draw.itemState |= ODS_FOCUS;
        draw.itemData = reinterpret_cast<DWORD_PTR>(m_entries[n].data);
        dc.SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        dc.SetTextColor(selected ? RGB(255, 255, 255) : GetSysColor(COLOR_WINDOWTEXT));
        HandToOwner(*state, draw);
    }

    // Returns the index of the entry inserted last. Unsorted, two items at pos 1 land at 1 and 2.
    // Sorted, pos is ignored: "pear" added to {"apple", "Pear"} goes to 2, behind its equal.
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned pos, void** clientData,
                      wxClientDataType type) override
    {
        int last = wxNOT_FOUND;
        for (unsigned i = 0; i < items.GetCount(); ++i)
        {
            unsigned at = std::min<unsigned>(pos + i, GetCount());
            if (m_sort) // in order without regard to case, after equal entries
                at = static_cast<unsigned>(
                    std::upper_bound(m_entries.begin(), m_entries.end(), items[i],
                                     [](const wxString& text, const CEntry& entry)
                                     { return text.CmpNoCase(entry.text) < 0; }) -
                    m_entries.begin());
            m_entries.insert(m_entries.begin() + at, CEntry{items[i], nullptr});
            // The entry must already be in the vector, because the toolkit stores the data through
            // DoSetItemClientData at this index. Without client data the null pointer stays.
            AssignNewItemClientData(at, clientData, i, type);
            last = static_cast<int>(at);
        }
        // Once for the whole batch, so the toolkit does not recount and repaint for each item.
        Recount();
        return last;
    }
    // Just the raw pointer is kept. Client objects are freed by wxItemContainer itself, before it
    // calls DoClear or DoDeleteOneItem.
    void DoSetItemClientData(unsigned n, void* data) override { m_entries.at(n).data = data; }
    void* DoGetItemClientData(unsigned n) const override { return m_entries.at(n).data; }
    void DoClear() override
    {
        m_entries.clear();
        Recount();
    }
    void DoDeleteOneItem(unsigned n) override
    {
        m_entries.erase(m_entries.begin() + n);
        Recount();
    }

private:
    struct CEntry
    {
        wxString text;
        void* data;
    };
    // The toolkit clears the selection when the count changes; an entry selected before
    // stays selected while it is still there.
    void Recount()
    {
        const int selected = wxVListBox::GetSelection();
        SetItemCount(m_entries.size());
        // Compared with the new count: with row 4 of 5 selected, deleting an entry leaves 4 rows,
        // 4 < 4 fails and nothing is selected again.
        if (selected >= 0 && static_cast<std::size_t>(selected) < m_entries.size())
            wxVListBox::SetSelection(selected);
        Refresh();
    }

    std::vector<CEntry> m_entries;
    bool m_sort;
};
} // namespace

wxWindow* CreateOwnerDrawnCombo(wxWindow* parent, const wxRect& rect, bool sort)
{
    // The parent window owns the new control and destroys it with its other children, so the
    // caller must not delete it.
    return new CLayerOwnerDrawnCombo(parent, rect, sort);
}

bool IsOwnerDrawnCombo(const wxWindow* window)
{
    // A null window gives false, since dynamic_cast of a null pointer is null.
    return dynamic_cast<const wxOwnerDrawnComboBox*>(window) != nullptr;
}

wxWindow* CreateOwnerDrawnList(wxWindow* parent, const wxRect& rect, bool sort)
{
    return new CLayerOwnerDrawnList(parent, rect, sort);
}
