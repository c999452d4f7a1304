#include "LengthField.h"

#include "services/FrameworkTexts.h"
#include "services/MessageService.h"
#include "ui/Dialog.h"
#include "ui/Wnd.h"
#include "units/OrnelUnit.h"

#include <cwctype>

bool GetLengthField(const CWnd& dialog, int id, double& drawingUnits)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return ParseLengthText(text, drawingUnits);
}

void SetLengthField(CWnd& dialog, int id, double drawingUnits)
{
    dialog.SetDlgItemText(id, FormatLengthText(drawingUnits).Str().c_str());
}

void AppendDrawingUnitSymbol(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    if (text.IsEmpty() || !std::iswdigit(text.Str().back()))
        return;
    dialog.SetDlgItemText(id, (text + GetDrawingUnitSymbol()).Str().c_str());
}

void DDX_TypedNumber(CDataExchange* dx, int id, double& value)
{
    if (!dx->m_bSaveAndValidate)
    {
        DDX_Text(dx, id, value); // shown as the framework shows a number
        return;
    }
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    CString text;
    control->GetWindowText(text);
    if (!ParseNumberText(text, value))
    {
        AfxMessageBox(AfxFrameworkText(L"AFX_ENTER_NUMBER"), MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
