#include "ui/CursorPosition.h"

#include "ui/Toolkit.h"

#include <wx/gdicmn.h>

BOOL AfxGetCursorScreenPos(POINT* point)
{
    if (!point || !AfxIsToolkitRunning())
        return FALSE;
    const wxPoint position = wxGetMousePosition();
    point->x = position.x;
    point->y = position.y;
    return TRUE;
}
