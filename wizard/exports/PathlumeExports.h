// The entry points of Pathlume, the room wizard library. The caller owns every argument.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "PlatformApi.h"

// Sets the library up once, after Orvex's set-up and before any other call.
VLCR_EXPORT void SetKeyBw2000Pathlume(const CString& product, const CString& version);
// Runs the room wizard. On finishing, xml becomes the wizard's document (the prolog, CR LF,
// then "Root" with its pages) and the result is true; on cancelling xml keeps what it held.
VLCR_EXPORT bool PageWizard1(CString& xml);
// The same wizard reduced to the room shape and the wall lengths (pages 1 and 2 only).
VLCR_EXPORT bool BwPageWizard1(CString& xml);
// The corners of the room outline of a text whose root holds "Profile" elements (the last one
// decides): x and y of each corner as decimal texts, one flag per corner ("1" a wall, "0"
// none) and index 0 when the outline is open at its end, else -1. False, with both arrays
// empty, when no corner came out.
VLCR_EXPORT bool GetWizardArchPoints(CString& text, CStringArray& coordinates,
                                     CStringArray& flags, int& index);
