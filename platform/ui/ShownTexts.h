// The texts a person sees, written out on request for the end-to-end tests: with the variable
// VLCR_SHOWN_TEXTS naming a file, each SIGUSR1 appends to it the title and the texts of every
// window shown on the screen (the toolkit's labels and buttons, the layer's window texts, list
// and combo entries, the texts the layer drew into its windows at their last painting), then a
// line "--". A text shortened to end in "…" where its room is fixed ends in a tab and
// "[ellipsis]"; a text clipped without one (its measured extent wider or taller than its box, a
// list entry's against its label rectangle, or shortened anywhere but at its end) ends in a tab
// and "[cut]". Without the variable nothing is watched and drawn texts are not measured.
#pragma once

#include "PlatformApi.h"

// How a text shows: whole, shortened to end in "…", or clipped.
enum class EShown
{
    Whole,
    Ellipsised,
    Cut,
};

// The worse of two showings of one text (clipped over shortened over whole).
inline EShown Worse(EShown a, EShown b)
{
    return a > b ? a : b;
}

// Installs the signal's watch in the toolkit's main loop (called once the toolkit runs; a test
// that sets the variable later calls it itself). Once installed it stays.
VLCR_PLATFORM_API void AfxWatchForShownTextRequests();
