#include "ui/TextCombos.h"

#include "ui/GtkCalls.h"

#include <wx/choice.h>
#include <wx/combobox.h>

namespace
{
// The toolkit inserts a row and then sets its text: two signals, the second one costing a walk
// over the popup's items. One call inserts it with its text; the toolkit's way is the fallback.
// Clearing gives the widget a new empty list, for the same walk on each row taken out.
template <class Base> class CFastFill : public Base
{
public:
    using Base::Base;
    // The toolkit's destructor clears with its own clearing (this class is gone by then).
    ~CFastFill() override { this->Clear(); }

    // Every entry has its slot in the client data, kept in step by the toolkit's insertion,
    // deletion and clearing; the toolkit's own count walks the rows.
    unsigned int GetCount() const override
    {
        return static_cast<unsigned int>(this->m_clientData.GetCount());
    }

protected:
    // The widget gets an empty list; the toolkit's clearing then keeps its books on it.
    void DoClear() override
    {
        this->GTKDisableEvents();
        gtk::ClearComboRows(this->m_widget);
        this->GTKEnableEvents();
        Base::DoClear();
    }

    void GTKInsertComboBoxTextItem(unsigned int n, const wxString& text) override
    {
        if (!gtk::InsertComboRow(this->m_widget, this->m_stringCellIndex, static_cast<int>(n),
                                 text.utf8_str().data()))
            Base::GTKInsertComboBoxTextItem(n, text);
    }
};
} // namespace

wxWindow* CreateTextChoice(wxWindow* parent, const wxRect& rect, bool sort)
{
    // The template's height includes the list: the toolkit chooses the field's own.
    return new CFastFill<wxChoice>(parent, wxID_ANY, rect.GetPosition(),
                                   wxSize(rect.width, wxDefaultCoord), 0, nullptr,
                                   sort ? wxCB_SORT : 0);
}

wxWindow* CreateTextCombo(wxWindow* parent, const wxRect& rect, const wxString& text, bool sort,
                          bool simple)
{
    return new CFastFill<wxComboBox>(parent, wxID_ANY, text, rect.GetPosition(),
                                     wxSize(rect.width, wxDefaultCoord), 0, nullptr,
                                     (sort ? wxCB_SORT : 0) | (simple ? wxCB_SIMPLE : 0));
}
