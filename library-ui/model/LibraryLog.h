// Faults of the library's data that the user cannot act on (a browser description naming a
// level it does not create, ...): written to standard error once per distinct text, so a
// browser laid out on every size change does not repeat itself.
#pragma once

#include "CString.h"

// True when the text was new and has been written.
bool LogOnce(const CString& text);
