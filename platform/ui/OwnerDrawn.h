// Private to platform/ui: combo and list boxes whose entries the program draws
// (CBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED): the toolkit's owner-drawn combo box and a virtual
// list box holding the entries, each visible entry's drawing handed to the parent's OnDrawItem
// (which hands it to the control's DrawItem) with the entry, its state and a context on the
// toolkit's.
#pragma once

#include "ui/Dc.h"

class wxDC;
class wxWindow;
struct wxRect;

// A drop-down list combo box drawn by its owner; sort: the entries kept sorted.
wxWindow* CreateOwnerDrawnCombo(wxWindow* parent, const wxRect& rect, bool sort);
bool IsOwnerDrawnCombo(const wxWindow* window);
// A single-selection list box drawn by its owner, one entry per row of the font's height.
wxWindow* CreateOwnerDrawnList(wxWindow* parent, const wxRect& rect, bool sort);
// A context drawing on the toolkit's (for owner-draw requests).
void AttachDrawingContext(CDC& dc, wxDC& target);
