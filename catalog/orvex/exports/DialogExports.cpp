// The small dialog entry points: move, rotate, unit rotation and the prompt. Each runs its
// dialog inside the library's frame and writes the caller's values only when it was confirmed.
#include "OrvexExports.h"

#include "DlgBwPide.h"
#include "DlgMove.h"
#include "DlgRotate.h"
#include "DlgUnitRotation.h"
#include "exports/DialogExportFrame.h"

bool DlgRotate(double* angle)
{
    COrvexDialogFrame frame;
    if (!angle)
        return false;
    CDlgRotate dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    *angle = dialog.m_dAngle;
    return true;
}

int DlgMove(double* distance)
{
    COrvexDialogFrame frame;
    if (!distance)
        return -1;
    CDlgMove dialog;
    dialog.m_dDistance = *distance;
    const int result = dialog.DoModal();
    if (result == IDOK)
        *distance = dialog.m_dDistance;
    return result == IDOK || result == IDCANCEL ? dialog.m_nDirection : -1;
}

bool BwPide(const CString& prompt, CString* text, double* value, const bool& textMode)
{
    COrvexDialogFrame frame;
    if (textMode ? !text : !value)
        return false;
    CDlgBwPide dialog;
    dialog.m_strPrompt = prompt;
    dialog.m_bTextMode = textMode;
    if (textMode)
        dialog.m_strText = *text;
    else
        dialog.m_dNumber = *value;
    if (dialog.DoModal() != IDOK)
        return false;
    if (textMode)
        *text = dialog.m_strText;
    else
        *value = dialog.m_dNumber;
    return true;
}

bool UnitRotation(double* angle, const int& mode)
{
    COrvexDialogFrame frame;
    if (!angle)
        return false;
    CDlgUnitRotation dialog;
    dialog.m_pAngle = angle;
    dialog.m_nVariant = mode;
    return dialog.DoModal() == IDOK;
}
