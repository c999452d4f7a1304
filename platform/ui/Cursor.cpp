/*
 * Keeps the program's cursor state in file-wide variables and pushes it to wxWidgets. Shape and
 * display count are stored first, then ApplyCursor turns both into the one cursor to show.
 * Positions pass through ConfineCursorPoint before the pointer is warped, and NoteCursorPos
 * records the point that GetCursorPos then reports in place of the device's.
 */
#include "ui/Cursor.h"

#include "ui/CursorPosition.h"
#include "ui/ToolLoopPrivate.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/window.h>

#include <algorithm>

struct CCursorShape
{
    UINT id;
    wxStockCursor stock;
};

namespace
{
CCursorShape g_shapes[] = {
    {IDC_ARROW, wxCURSOR_ARROW},
    {IDC_CROSS, wxCURSOR_CROSS},
    {IDC_SIZEALL, wxCURSOR_SIZING},
    {IDC_HAND, wxCURSOR_HAND},
};

HCURSOR g_current = &g_shapes[0];
int g_showCount = 0;
bool g_clipped = false;
CRect g_clip;
bool g_knownPos = false;
CPoint g_pos;

bool ToolkitUp()
{
    return wxTheApp != nullptr;
}

void ApplyCursor()
{
    if (!ToolkitUp())
        return;
    // The count starts at 0, so one hide makes it -1 and blanks the cursor; two hides need two
    // shows before it appears again.
    if (g_showCount < 0 || !g_current)
        wxSetCursor(wxCursor(wxCURSOR_BLANK));
    else if (g_current->id == IDC_ARROW)
        wxSetCursor(wxNullCursor); // each window's own cursor again (an edit's text cursor)
    else
        wxSetCursor(wxCursor(g_current->stock));
}

// Moves the device pointer through any window of the program.
void WarpPointer(const CPoint& screen)
{
    wxWindow* top = ToolkitUp() ? wxTheApp->GetTopWindow() : nullptr;
    if (!top)
        return;
    const wxPoint client = top->ScreenToClient(wxPoint(screen.x, screen.y));
    top->WarpPointer(client.x, client.y);
}
} // namespace

HCURSOR AfxLoadStandardCursor(UINT id)
{
    for (CCursorShape& shape : g_shapes)
        if (shape.id == id)
            return &shape;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_current;
    g_current = cursor;
    ApplyCursor();
    return previous;
}

HCURSOR GetCursor()
{
    return g_current;
}

int ShowCursor(BOOL show)
{
    g_showCount += show ? 1 : -1;
    ApplyCursor();
    return g_showCount;
}

BOOL ClipCursor(const RECT* rect)
{
    g_clipped = rect != nullptr;
    if (!rect)
        return TRUE;
    g_clip = *rect;
    CPoint pos;
    if (GetCursorPos(&pos) && ConfineCursorPoint(pos))
        WarpPointer(pos);
    return TRUE;
}

BOOL GetClipCursor(RECT* rect)
{
    if (!g_clipped || !rect)
        return FALSE;
    *rect = g_clip;
    return TRUE;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    // The device is asked only until NoteCursorPos first records a point; if that query fails,
    // g_pos is returned as it stands.
    if (!g_knownPos)
    {
        POINT device;
        if (AfxGetCursorScreenPos(&device))
            g_pos = CPoint(device.x, device.y);
    }
    *point = g_pos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    CPoint pos(x, y);
    ConfineCursorPoint(pos);
    NoteCursorPos(pos);
    WarpPointer(pos);
    return TRUE;
}

bool ConfineCursorPoint(CPoint& screen)
{
    // An empty or inverted rectangle confines nothing; std::clamp also needs its low bound not
    // above its high one.
    if (!g_clipped || g_clip.right <= g_clip.left || g_clip.bottom <= g_clip.top)
        return false;
    // Right and bottom are excluded: with left 10 and right 20, an x of 25 becomes 19.
    const CPoint inside(std::clamp<int>(screen.x, g_clip.left, g_clip.right - 1),
                        std::clamp<int>(screen.y, g_clip.top, g_clip.bottom - 1));
    if (inside.x == screen.x && inside.y == screen.y)
        return false;
    screen = inside;
    return true;
}

void NoteCursorPos(const CPoint& screen)
{
    g_pos = screen;
    g_knownPos = true;
}
