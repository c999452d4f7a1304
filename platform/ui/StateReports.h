// What the end-to-end scripts cannot see on the X server, told to them on request: with
// VLCR_STATE_REPORTS naming a file (the scripts make it a pipe), each change of the root window's
// property _VLCR_STATE_REQUEST (a number a script sets) is answered, once the toolkit's loop has
// handled every event that came before it (input, posted calls, pending redrawing: the loop is
// idle), by one line of tab-separated fields:
//   <number> <steady> <focus window> <focus control> <list rows>
// <steady> is 1 when every window the program shows is on the screen (none still waiting to be
// mapped) and, while a modal window is shown, the keyboard focus is in one of them, in a window
// one of them owns, or in a pop-up (a dropped list); else 0.
// <focus window> is the X id (decimal) of the program's top-level window that takes the keys:
// the one with the keyboard focus, or the modal window holding the toolkit's grab over it (0
// for none); <focus control> the toolkit's type of its control with the focus ("GtkEntry"; "-"
// for none), <list rows> the rows of the first list shown in that window ("-" for none: the file
// dialog's list of the folder is empty until the folder has been read). The X server orders the
// request after the keys and clicks sent before it, so the answer tells that the program has
// taken them. Without the variable nothing is watched.
#pragma once

// Starts watching for requests (called once the toolkit runs).
void AfxWatchForStateRequests();
