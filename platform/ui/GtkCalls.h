// Private to platform/ui: the few GTK and cairo calls the layer makes past the toolkit, for what
// wxWidgets does not offer (drawing a window into memory, cutting a child window's shape, filling a
// combo box's list in one step per row). They are made through GTK's own headers in
// GtkCalls.cpp; no GTK header shows here, so the rest of the layer sees wxWidgets alone.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <vector>

class wxFont;
class wxString;
class wxWindow;

namespace gtk
{
// Draws the client area of a shown window, with its children, into 32-bit pixels
// (0x00RRGGBB, rows of width pixels from the top) from the toolkit's own drawing, not from the
// screen: other windows over it do not show. False when the window cannot be drawn.
bool DrawClientArea(wxWindow* window, int width, int height, std::vector<unsigned>& pixels);

// Limits where a window the layer paints takes the mouse to its rectangle less the given
// rectangles (in its own coordinates); none gives it all of its rectangle back. Windows without
// a surface of their own (the toolkit's controls) are left as they are.
void SetVisibleShape(wxWindow* window, const std::vector<wxRect>& cutOut);

// The toolkit takes pointer moves as hints: after one move it delivers the next only once it has
// been asked again, and it asks when the handler of that move has returned. A nested loop run
// from inside that handler (a tool started by the first move of a drag) would see no further move
// until the button is released; it asks here instead. Does nothing outside a move's handler.
void RequestFurtherPointerMoves();
// Inserts a row holding utf8 in the text column at position (past the end: appended) into the
// list of a text combo box widget, in one step. False when the widget has no such list.
bool InsertComboRow(void* comboWidget, int column, int position, const char* utf8);
// Empties the list of a text combo box widget by giving it an empty list of the same columns
// (each row taken out of the list it shows makes its popup menu search its items). False when
// the widget has no such list.
bool ClearComboRows(void* comboWidget);

// Queues a call to run from the event loop once the input events and timers that are due have
// been handled, before the toolkit lays out and draws windows again (a posted message comes
// before a paint). Calls run in the order queued, each one from its own dispatch, so a call that
// runs a modal loop leaves the later calls to that loop. Runs the call from the toolkit's idle
// time when the event loop's call is not found.
void PostAheadOfDrawing(std::function<void()> call);

// Labels the buttons of a toolkit dialog (the desktop's file dialog) that cancel and that accept
// ("&" marks the letter Alt chooses): the toolkit would label them in its own language.
void LabelCancelAcceptButtons(wxWindow* dialog, const wxString& cancel, const wxString& accept);

// Hides the toolkit's tooltip windows that are shown (a dialog or a popup opens over them).
void HideToolTips();
// Whether the toolkit has made the window's drawing surface yet (a window shown only a moment
// ago may have none): its screen position can only be asked once it has.
bool HasSurface(const wxWindow* window);
// Makes the drawing surface of a top-level window that was never shown, laid out at the
// window's own size, so the toolkit shows it at once. Without a surface the toolkit's first
// showing waits for the window manager's frame sizes and then lays the window out once at
// 2 x 1 pixels, narrower than a menu bar's items (the toolkit complains on standard error).
void MakeSurfaceBeforeShowing(wxWindow* window);

// The screen point of a window's client area as the toolkit last heard of it, without asking
// the X server: its surface's place within its top-level window, and the top-level window's
// place as the desktop's configure events last told it (unset before the first of them). It
// changes when the toolkit hears of a move, so it tells whether the window moved since a
// question to the server. False when the window has no surface yet.
bool KnownScreenOrigin(const wxWindow* window, wxPoint& origin);
// Raises a shown top-level window and gives it the focus, through the window manager when
// there is one (which may refuse a window that is not its own program's latest).
void PresentWindow(wxWindow* window);
// Raises a shown top-level window without giving it the focus (the toolkit's own raise asks the
// desktop to activate it, and without a window manager moves the keyboard focus to it).
void RaiseWindow(wxWindow* window);
// Keeps a top-level window out of the desktop's task bar and pager (a popup).
void KeepOutOfTaskBar(wxWindow* window);
// Gives the focus back to the top-level window of owner once a dialog over it has closed
// (without a window manager nobody would, and keys would go nowhere), and there to the window
// that had it before the dialog opened (focusBefore, when it is still there): the toolkit
// would leave it nowhere until the pointer moved.
void ReturnFocus(wxWindow* owner, wxWindow* focusBefore);
// During a window's paint event: the rectangles of it the toolkit paints now (its own
// coordinates). False when they are not known (no paint event running, a clip that is no set
// of rectangles).
bool PaintArea(const wxWindow* window, std::vector<wxRect>& area);
// Gives every text field the inner side margins of the desktop the dialogs are laid out for (a
// few pixels instead of the theme's eight), so a field shows the text its width was made for.
// Once, when the toolkit starts.
void UseNarrowFieldMargins();
// Makes the font map the toolkit's windows lay out their text with, which starts looking up the
// desktop's fonts on a thread of the text library's own; the first window that shows text waits
// for that thread. Once, when the toolkit starts: then the thread runs beside the program's
// start, and is not made while another thread loads a library (making any thread waits for a
// library being loaded, the OpenGL driver's on its own thread for a tenth of a second).
void StartLookingUpFonts();
// Where a single-line text field shows its text, in the field's own coordinates; false when the
// window is no such field.
bool TextArea(wxWindow* field, wxRect& area);

// Where a line of text puts ink, from its drawing origin to the right, scaled to the advance
// the DC measured for it: a glyph's advance holds blank side bearings, so a line whose advance
// passes its box may still show whole.
struct SInkSpan
{
    int left = 0;
    int right = 0;
};
SInkSpan InkSpanOf(const wxFont& font, const wxString& text, int advance);
} // namespace gtk
