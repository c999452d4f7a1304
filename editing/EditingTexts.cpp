/*
 * Reads labels through a short-lived view attached to one table group, and turns two warning boxes
 * into a bool. Any answer other than IDYES, a box that could not be shown included, counts as No.
 */
#include "EditingTexts.h"

#include "labels/XLabels.h"
#include "services/MessageService.h"

CString GroupText(const wchar_t* group, const wchar_t* key)
{
    XLabels::CGroup view;
    view.Attach(XLabels::GetGroup(&theLabels, group, false));
    // A missing key gives what the view's GetLabel returns for it.
    return view.GetLabel(key);
}

bool AskLoseArchitecture()
{
    const CString text = MessageText(L"MSG_LOSE_ARCHITECTURE",
                                     L"\u00A1Atenci\u00F3n! Se perder\u00E1 la arquitectura actual");
    return AfxMessageBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool AskLoseRoomAndUnits()
{
    const CString text = MessageText(L"MSG_LOSE_ROOM_AND_UNITS",
                                     L"The present walls, doors, windows and units will be lost.\n"
                                     L"Do you want to go on?");
    return AfxMessageBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}
