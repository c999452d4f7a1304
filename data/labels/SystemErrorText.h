// The system's reason for a failed file operation (an errno value) in the program's language.
#pragma once

#include "CString.h"

// The reason for error: the UI text table's text for the reasons a user meets when a file
// cannot be read or written (no such file, no permission, no space, too large, read-only, no memory), the
// system's own English text for any other.
CString SystemErrorText(int error);
