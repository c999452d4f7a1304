// Private to platform/ui: check boxes and radio buttons in the room the dialogs' templates give
// them. The templates are laid out for a 13-pixel mark and for labels of their own language;
// the desktop's theme asks one pixel more for the mark, and a label in another language can be
// wider than its control. Under-sized, the toolkit draws such a button all the same but writes a
// warning or a critical line to standard error at each layout.
#pragma once

class wxWindow;

namespace gtk
{
// Gives the marks of check boxes and radio buttons the 13 pixels the templates give them.
// Once, when the toolkit starts.
void UseTemplateSizedMarks();
// A check box's or radio button's label that is wider than its control ends in "..." instead of
// asking the control for its whole width; an empty label takes no room.
void LetLabelShrink(wxWindow* button);
} // namespace gtk
