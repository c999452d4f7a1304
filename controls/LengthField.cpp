#include "LengthField.h"

#include "services/FrameworkTexts.h"
#include "services/MessageService.h"
#include "ui/Dialog.h"
#include "ui/Wnd.h"
#include "units/OrnelUnit.h"

#include <algorithm>
#include <cmath>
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
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate)
    {
        CString text;
        text.Format(L"%.*g", 15, value);
        control->SetWindowText(text);
        return;
    }
    CString text;
    control->GetWindowText(text);
    if (!ParseNumberText(text, value))
    {
        AfxMessageBox(AfxFrameworkText(L"AFX_ENTER_NUMBER"), MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
