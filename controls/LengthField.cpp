/*
 * Moves lengths and numbers between dialog fields and variables, and handles a text that is
 * refused. Parsing and formatting are left to the typed-text functions; the code here fetches the
 * field's text, passes it on and writes the result back.
 */
#include "LengthField.h"

#include "labels/RefusalTexts.h"
#include "services/FrameworkTexts.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "ui/Controls.h"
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
    // The empty test must come first, as back() needs a character. "45cm" ends in a letter, so a
    // second call does not append the symbol again.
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
        // Shown with a "." and without trailing zeros ("12.35"), which the grammar reads back.
        control->SetWindowText(NumberToString(value));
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

namespace
{
// A caption as a name: without its mnemonic mark and the colon after it ("&Ancho:" is "Ancho").
CString CaptionName(const CWnd& dialog, int captionId)
{
    CString caption;
    dialog.GetDlgItemText(captionId, caption);
    // The first Trim uncovers a colon followed by spaces, and the second removes spaces that stood
    // before it: "&Ancho : " becomes "Ancho".
    caption.Remove(L'&');
    caption.Trim();
    caption.TrimRight(L":");
    caption.Trim();
    return caption;
}
} // namespace

void RefuseField(CWnd& dialog, int fieldId, int captionId, const CString& refusal)
{
    AfxMessageBox(FieldRefusalText(CaptionName(dialog, captionId), refusal),
                  MB_OK | MB_ICONEXCLAMATION);
    CWnd* field = dialog.GetDlgItem(fieldId);
    if (!field)
        return;
    // Done after the message has closed, because the message box takes the focus while it is open.
    // A field that is no edit control gets the focus without a selection.
    field->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(field))
        edit->SetSel(0, -1);
}
