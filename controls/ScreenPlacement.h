// Placing a top-level window at a rectangle remembered from an earlier run: the screen may have
// changed since, so the window is kept on it.
#pragma once

#include "ui/WinTypes.h"

class CWnd;

// The rectangle moved (and, when larger, shrunk) to lie on a screen of that size; unchanged when
// the screen size is not known (0 or less).
CRect KeepOnScreen(const CRect& rect, const CSize& screen);
// Moves the window to the rectangle; the size limits may change it, so the place is checked as
// it ends up.
void MoveToRemembered(CWnd& window, const CRect& remembered);
