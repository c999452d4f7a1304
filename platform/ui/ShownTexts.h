// The texts a person sees, written out on request for the end-to-end tests: with the variable
// VLCR_SHOWN_TEXTS naming a file, each SIGUSR1 appends to it the title and the texts of every
// window shown on the screen (the toolkit's labels and buttons, the layer's window texts, list
// and combo entries), then a line "--". Without the variable nothing is watched.
#pragma once

// Installs the signal's watch in the toolkit's main loop (called once the toolkit runs).
void AfxWatchForShownTextRequests();
