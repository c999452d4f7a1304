/*
 * Asks wxWidgets for the pointer's screen position, leaving the point untouched when it fails.
 */
#include "ui/CursorPosition.h"

#include "ui/Toolkit.h"

#include <wx/utils.h>

BOOL AfxGetCursorScreenPos(POINT* point)
{
    if (!point || !AfxIsToolkitRunning())
        return FALSE;
    int x = 0;
    int y = 0;
    wxGetMousePosition(&x, &y);
    point->x = x;
    point->y = y;
    return TRUE;
}
