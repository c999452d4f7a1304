// The corner points of a room outline text, as the host builds its walls from them: every
// "Profile" of the text's root is read (the last decides), and each corner of its outline
// gives its x and y as decimal texts and one flag, "1" for a wall that exists, "0" for none.
#pragma once

#include "CString.h"
#include "Collections.h"

// index: 0 when the outline is open at its end (its last point open, the one before not),
// else -1. False, with both arrays empty and index -1, when no corner came out.
bool GetOutlineCorners(const CString& text, CStringArray& coordinates, CStringArray& flags,
                       int& index);
