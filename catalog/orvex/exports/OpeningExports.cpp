// The door and window entry points: the doors library read once, its door or window types
// handed to the dialog with the caller's record and the wall's limits.
#include "OrvexExports.h"

#include "DlgArqDoor.h"
#include "OpeningChoice.h"
#include "OpeningRecords.h"
#include "exports/DialogExportFrame.h"
#include "LibraryData.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <vector>

namespace
{
// Shared by the door and window entry points, which differ in dialog class and type list. The
// pointers must be set before DoModal starts the dialog. Nothing is copied back afterwards,
// because the dialog is given the caller's own record.
bool RunOpeningDialog(CDlgArqOpening& dialog, CXMLDataList* types, tagOpeningStruct* record,
                      tagOpeningLimits* limits)
{
    dialog.m_pOpening = record;
    dialog.m_pLimits = limits;
    dialog.m_pTypes = types;
    return dialog.DoModal() == IDOK;
}
} // namespace

bool ArqDoor(tagOpeningStruct* record, tagOpeningLimits* limits)
{
    COrvexDialogFrame frame;
    // Must come before GetDoorItems, whose list is read from the library loaded here.
    EnsureDoorsWindows();
    CDlgArqDoor dialog;
    return RunOpeningDialog(dialog, g_DoorsWindows.GetDoorItems(), record, limits);
}

bool ArqWindow(tagOpeningStruct* record, tagOpeningLimits* limits)
{
    COrvexDialogFrame frame;
    EnsureDoorsWindows();
    CDlgArqWindow dialog;
    return RunOpeningDialog(dialog, g_DoorsWindows.GetWindowItems(), record, limits);
}

// Needs no dialog frame, since it shows nothing. The search runs over the types that pass
// IsOfferedOpeningType, so a record naming a type that is not offered gets no ID from it.
CString ArqOpeningTypeOf(const tagOpeningStruct& record, bool window)
{
    EnsureDoorsWindows();
    CXMLDataList* types = window ? g_DoorsWindows.GetWindowItems() : g_DoorsWindows.GetDoorItems();
    std::vector<const CXMLItem*> offered;
    // A null list skips the loop and leaves the search with no candidates.
    for (POSITION pos = types ? types->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* type = types->GetNext(pos);
        if (type && IsOfferedOpeningType(*type))
            offered.push_back(type);
    }
    const CXMLItem* named = FindRecordType(offered, record);
    return named ? named->GetAttribute(L"ID") : CString();
}
