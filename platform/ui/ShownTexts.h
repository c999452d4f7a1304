// The texts a person sees, written out on request for the end-to-end tests: with the variable
// VLCR_SHOWN_TEXTS naming a file, each SIGUSR1 appends to it the title and the texts of every
// window shown on the screen (the toolkit's labels and buttons, the layer's window texts, list
// and combo entries, the texts the layer drew into its windows at their last painting), then a
// line "--". A text that does not show whole (ellipsised, or its measured extent wider or taller
// than its box; a list entry's against its label rectangle) ends in a tab and "[cut]". Without
// the variable nothing is watched and drawn texts are not measured.
#pragma once

// Installs the signal's watch in the toolkit's main loop (called once the toolkit runs).
void AfxWatchForShownTextRequests();
