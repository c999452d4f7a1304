// Private to platform/ui: the toolkit's text combo boxes (drop-down list, drop-down and simple
// with an edit field), made to take long lists. The toolkit's own insertion fills each new row
// in a second step whose change signal makes the popup menu search its items for the row, and
// counts the entries by walking them, which made filling 1,000 entries take a third of a
// second; here a row is inserted with its text in one step and the count is kept.
#pragma once

class wxString;
class wxWindow;
struct wxRect;

// A drop-down list (no edit field); sort: the entries kept sorted.
wxWindow* CreateTextChoice(wxWindow* parent, const wxRect& rect, bool sort);
// A combo box with an edit field, showing text; simple: the list always shown.
wxWindow* CreateTextCombo(wxWindow* parent, const wxRect& rect, const wxString& text, bool sort,
                          bool simple);
