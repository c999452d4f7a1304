/*
 * Implements the standard controls by forwarding each call to the wx window behind the CWnd. As
 * finds that window by its wx type, so a call on a control of another kind changes nothing and
 * returns a fallback value. Combo boxes and list boxes share one set of helpers, written against
 * wxItemContainer. Icons and bitmaps are kept in the control's CWndState as pointers that the
 * caller goes on owning.
 */
#include "ui/Controls.h"

#include "ui/GtkCalls.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{
// The dynamic cast also reaches wxItemContainer, which wx list controls inherit beside wxWindow;
// the result is null when the window is not a T.
template <typename T> T* As(const CWnd* wnd)
{
    return dynamic_cast<T*>(WindowOf(wnd));
}

bool InRange(const wxItemContainer* items, int index)
{
    return items && index >= 0 && static_cast<unsigned>(index) < items->GetCount();
}

int AddItem(wxItemContainer* items, const wchar_t* text)
{
    return items ? items->Append(ToWx(text)) : -1;
}

// An index outside the list, -1 included, appends instead of failing; so does an index equal to
// the count.
int InsertItem(wxItemContainer* items, int index, const wchar_t* text)
{
    if (!items)
        return -1;
    if (index < 0 || static_cast<unsigned>(index) >= items->GetCount())
        return items->Append(ToWx(text));
    return items->Insert(ToWx(text), static_cast<unsigned>(index));
}

// Returns how many entries are left, not the index: deleting one of three gives 2.
int DeleteItem(wxItemContainer* items, int index)
{
    if (!InRange(items, index))
        return -1;
    items->Delete(static_cast<unsigned>(index));
    return static_cast<int>(items->GetCount());
}

// An index outside the list clears the selection and returns -1, so -1 is also the normal answer
// to a deliberate "select none".
int SelectItem(wxItemContainer* items, int index)
{
    if (!items)
        return -1;
    if (index < 0 || !InRange(items, index))
    {
        items->SetSelection(wxNOT_FOUND);
        return -1;
    }
    items->SetSelection(index);
    return index;
}

// The data word is stored as an untyped pointer, which wx does not free; whatever it points to
// stays the caller's to release.
int SetData(wxItemContainer* items, int index, DWORD_PTR data)
{
    if (!InRange(items, index))
        return -1;
    items->SetClientData(static_cast<unsigned>(index), reinterpret_cast<void*>(data));
    return 0;
}

DWORD_PTR GetData(const wxItemContainer* items, int index)
{
    // wx expects untyped data to be present before GetClientData is called, so a list that never
    // had any is answered here. The 0 may therefore mean no data, a bad index or a stored 0.
    if (!InRange(items, index) || !items->HasClientUntypedData())
        return 0;
    return reinterpret_cast<DWORD_PTR>(items->GetClientData(static_cast<unsigned>(index)));
}

// Case-insensitive search after startAfter, wrapping round as the controls do.
int FindItem(const wxItemContainer* items, int startAfter, const wchar_t* text, bool exact)
{
    if (!items || !text)
        return -1;
    const int count = static_cast<int>(items->GetCount());
    const std::wstring wanted = text;
    // Visits each entry once and startAfter itself last, so the only match is found even when the
    // search starts on it. An empty list skips the loop, which also keeps the modulo below from
    // dividing by zero.
    for (int step = 1; step <= count; ++step)
    {
        // With four entries, startAfter 2 gives the order 3, 0, 1, 2, and startAfter -1 gives 0,
        // 1, 2, 3.
        const int i = (startAfter + step + count) % count;
        const std::wstring entry = items->GetString(static_cast<unsigned>(i)).ToStdWstring();
        const std::wstring_view part =
            exact ? std::wstring_view(entry) : std::wstring_view(entry).substr(0, wanted.size());
        // In a prefix search the entry was cut to the wanted length; one shorter than the prefix
        // cannot match.
        if ((exact || entry.size() >= wanted.size()) && EqualNoCase(part, wanted))
            return i;
    }
    return -1;
}

void GetItemText(const wxItemContainer* items, int index, CString& text)
{
    text =
        InRange(items, index) ? FromWx(items->GetString(static_cast<unsigned>(index))) : CString();
}

CRect PixelRect(const RECT& rect)
{
    return CRect(rect);
}
} // namespace

BOOL CButton::Create(const wchar_t* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Button", caption, style, PixelRect(rect), parent, id);
}

// A button that is neither a check box nor a radio button reports BST_UNCHECKED.
int CButton::GetCheck() const
{
    if (auto* box = As<wxCheckBox>(this))
        return box->GetValue() ? BST_CHECKED : BST_UNCHECKED;
    if (auto* radio = As<wxRadioButton>(this))
        return radio->GetValue() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

// Only BST_CHECKED sets the mark; every other value counts as a request to clear it.
void CButton::SetCheck(int check)
{
    if (auto* box = As<wxCheckBox>(this))
        box->SetValue(check == BST_CHECKED);
    else if (auto* radio = As<wxRadioButton>(this))
    {
        if (check == BST_CHECKED)
            radio->SetValue(true);
        else if (radio->GetValue())
        {
            // The toolkit cannot clear a radio button: the group's hidden first member takes
            // the check (a group without one keeps it, as before).
            wxRadioButton* holder = radio->GetFirstInGroup();
            // A visible first member is a real choice, and checking it would select something
            // nobody asked for.
            if (holder && holder != radio && !holder->IsShown())
                holder->SetValue(true);
        }
    }
}

// Returns the icon shown before, which is not destroyed here; null takes the picture off a push
// button.
HICON CButton::SetIcon(HICON icon)
{
    CWndState* state = StateOf(this);
    if (!state)
        return nullptr;
    HICON previous = std::exchange(state->icon, icon);
    if (auto* button = dynamic_cast<wxAnyButton*>(state->window))
        button->SetBitmap(icon ? icon->bitmap : wxNullBitmap);
    state->window->Refresh();
    return previous;
}

HICON CButton::GetIcon() const
{
    CWndState* state = StateOf(this);
    return state ? state->icon : nullptr;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Edit", L"", style, PixelRect(rect), parent, id);
}

void CEdit::SetSel(int start, int end, BOOL)
{
    if (auto* edit = As<wxTextCtrl>(this))
        edit->SetSelection(start, end);
}

void CEdit::GetSel(int& start, int& end) const
{
    // Gives both results a defined value when there is no text control to ask.
    start = end = 0;
    if (auto* edit = As<wxTextCtrl>(this))
    {
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        start = static_cast<int>(from), end = static_cast<int>(to);
    }
}

void CEdit::ReplaceSel(const wchar_t* text, BOOL)
{
    if (auto* edit = As<wxTextCtrl>(this))
        edit->WriteText(ToWx(text));
}

// In wx a maximum of 0 removes the limit.
void CEdit::SetLimitText(UINT max)
{
    if (auto* edit = As<wxTextCtrl>(this))
        edit->SetMaxLength(max);
}

void CEdit::GetRect(RECT* rect) const
{
    if (!rect)
        return;
    wxRect area;
    // The area comes as position and size, while a RECT holds edges: x 3 and width 100 give left 3
    // and right 103. Without a text area the whole client area is the answer.
    if (auto* edit = As<wxTextCtrl>(this); edit && gtk::TextArea(edit, area))
        *rect = CRect(area.x, area.y, area.x + area.width, area.y + area.height);
    else
        GetClientRect(rect);
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    auto* edit = As<wxTextCtrl>(this);
    if (!edit)
        return FALSE;
    edit->SetEditable(!readOnly);
    return TRUE;
}

BOOL CStatic::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Static", text, style, PixelRect(rect), parent, id);
}

HICON CStatic::SetIcon(HICON icon)
{
    CWndState* state = StateOf(this);
    if (!state)
        return nullptr;
    HICON previous = std::exchange(state->icon, icon);
    state->window->Refresh();
    return previous;
}

HICON CStatic::GetIcon() const
{
    CWndState* state = StateOf(this);
    return state ? state->icon : nullptr;
}

// Keeps only the pointer, so the bitmap must outlive its use here; the previous one goes back to
// the caller.
CBitmap* CStatic::SetBitmap(CBitmap* bitmap)
{
    CWndState* state = StateOf(this);
    if (!state)
        return nullptr;
    CBitmap* previous = std::exchange(state->bitmap, bitmap);
    state->window->Refresh();
    return previous;
}

// The window class was fixed by the derived class's constructor, so this one Create serves both
// combo boxes and list boxes.
BOOL CItemListWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(m_windowClass, L"", style, PixelRect(rect), parent, id);
}

int CItemListWnd::AddString(const wchar_t* text)
{
    return AddItem(As<wxItemContainer>(this), text);
}
int CItemListWnd::InsertString(int index, const wchar_t* text)
{
    return InsertItem(As<wxItemContainer>(this), index, text);
}
int CItemListWnd::DeleteString(int index)
{
    return DeleteItem(As<wxItemContainer>(this), index);
}

void CItemListWnd::ResetContent()
{
    if (auto* items = As<wxItemContainer>(this))
        items->Clear();
}

int CItemListWnd::GetCount() const
{
    auto* items = As<wxItemContainer>(this);
    return items ? static_cast<int>(items->GetCount()) : 0;
}

// wx reports no selection as -1, the same value returned here when there is no list.
int CItemListWnd::GetCurSel() const
{
    auto* items = As<wxItemContainer>(this);
    return items ? items->GetSelection() : -1;
}

int CItemListWnd::SetCurSel(int index)
{
    return SelectItem(As<wxItemContainer>(this), index);
}

void CItemListWnd::GetEntryText(int index, CString& text) const
{
    GetItemText(As<wxItemContainer>(this), index, text);
}

int CItemListWnd::GetEntryTextLen(int index) const
{
    CString text;
    GetEntryText(index, text);
    // The range is checked apart from the text, because a bad index also yields an empty text: -1
    // means no such entry, 0 an entry without text.
    return InRange(As<wxItemContainer>(this), index) ? text.GetLength() : -1;
}

int CItemListWnd::SetItemData(int index, DWORD_PTR data)
{
    return SetData(As<wxItemContainer>(this), index, data);
}
DWORD_PTR CItemListWnd::GetItemData(int index) const
{
    return GetData(As<wxItemContainer>(this), index);
}
int CItemListWnd::FindStringExact(int startAfter, const wchar_t* text) const
{
    return FindItem(As<wxItemContainer>(this), startAfter, text, true);
}
int CItemListWnd::FindString(int startAfter, const wchar_t* prefix) const
{
    return FindItem(As<wxItemContainer>(this), startAfter, prefix, false);
}

int CItemListWnd::SelectString(int startAfter, const wchar_t* prefix)
{
    const int found = FindString(startAfter, prefix);
    // A failed search must not reach SetCurSel, where -1 would clear the selection; this way the
    // current one stays.
    return found < 0 ? -1 : SetCurSel(found);
}

void CComboBox::SetEditSel(int start, int end)
{
    // wxComboBox inherits a SetSelection for entries and one for text; the cast picks the text
    // one.
    if (auto* combo = As<wxComboBox>(this))
        static_cast<wxTextEntry*>(combo)->SetSelection(start, end);
}

void CComboBox::GetEditSel(int& start, int& end) const
{
    // These values stay when the window is not a wxComboBox and so has no edit field to ask.
    start = end = -1;
    if (auto* combo = As<wxComboBox>(this))
    {
        long from = 0, to = 0;
        static_cast<const wxTextEntry*>(combo)->GetSelection(&from, &to);
        start = static_cast<int>(from);
        end = static_cast<int>(to);
    }
}
