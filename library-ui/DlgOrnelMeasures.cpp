/*
 * Shows the stored measures in four edit boxes, keeps the boxes and s_strFieldsUnit in step while
 * the user switches units, and stores the result on OK. One table ties a variable's Type to its
 * box and caption, so filling, converting, checking and storing walk the same rows in the same
 * order. A unit change rewrites only the texts on screen; the variable list stays as it was until
 * OK. OK works in a fixed order: check the texts, convert them back to the drawing unit, then
 * store number and symbol together.
 */
#include "DlgOrnelMeasures.h"
#include "labels/RefusalTexts.h"

#include "BuiltInIcons.h"
#include "DecorationMeasures.h"
#include "LabelTargets.h"
#include "LengthField.h"
#include "LibraryResourceIds.h"
#include "labels/XLabels.h"
#include "library/LibraryText.h"
#include "OrvexLabelTables.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <iterator>

namespace
{
struct SField
{
    const wchar_t* type;
    int id;
    int captionId;
};
// In the order the fields are converted and checked.
const SField kFields[] = {{L"InputX", IDC_MEASURES_WIDTH, IDC_MEASURES_WIDTH_CAPTION},
                          {L"InputY", IDC_MEASURES_DEPTH, IDC_MEASURES_DEPTH_CAPTION},
                          {L"InputZ", IDC_MEASURES_HEIGHT, IDC_MEASURES_HEIGHT_CAPTION},
                          {L"InputE", IDC_MEASURES_ELEVATION, IDC_MEASURES_ELEVATION_CAPTION}};

// The unit box's entries: label key and unit symbol, in the order they are added; a text shown
// in the box is matched against them in the reverse order (centimetre first).
const struct
{
    const wchar_t* key;
    const wchar_t* symbol;
} kUnits[] = {{L"IDS_inch", L"i"},
              {L"IDS_meter", L"m"},
              {L"IDS_millimeter", L"mm"},
              {L"IDS_centimeter", L"cm"}};

CString UnitLabel(const wchar_t* key)
{
    return theDlgLabelsGroup.GetLabel(key);
}
} // namespace

CString CDlgOrnelMeasures::s_strFieldsUnit;

CDlgOrnelMeasures::CDlgOrnelMeasures() : CDialog(IDD_DLG_ORNEL_MEASURES) {}

void CDlgOrnelMeasures::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_MEASURES_REFERENCE, m_editReference);
    DDX_Control(dx, IDC_MEASURES_WIDTH, m_editWidth);
    DDX_Control(dx, IDC_MEASURES_HEIGHT, m_editHeight);
    DDX_Control(dx, IDC_MEASURES_DEPTH, m_editDepth);
    DDX_Control(dx, IDC_MEASURES_ELEVATION, m_editElevation);
    DDX_Control(dx, IDC_MEASURES_UNIT, m_comboUnit);
}

BOOL CDlgOrnelMeasures::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDialogLabelTarget texts(*this);
    ApplyDialogItemTexts(kDecorationMeasuresItemTexts, &texts);
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());

    for (const auto& unit : kUnits)
        m_comboUnit.AddString(UnitLabel(unit.key).Str().c_str());
    // Set anew at each opening: the static may still hold the unit picked in an earlier dialog,
    // while the boxes filled below show drawing units.
    s_strFieldsUnit = GetUnitsLongName(GetDrawingUnit());
    // An empty text (no such label) selects the first entry.
    m_comboUnit.SelectString(-1, UnitLabel(DrawingUnitLabelKey().Str().c_str()).Str().c_str());

    m_editReference.SetWindowText(m_strReference.Str().c_str());
    for (const SField& field : kFields)
    {
        // Without a list, or without a variable of this Type, the box stays empty and is disabled
        // below.
        const CXMLItem* var = m_pVars ? FindItemByAttribute(m_pVars, L"Type", field.type) : nullptr;
        if (var)
            SetDlgItemText(field.id, MeasureFieldText(var->GetAttribute(L"Value")).Str().c_str());
        GetDlgItem(field.id)->EnableWindow(IsFieldRead(field.type));
    }
    return TRUE;
}

bool CDlgOrnelMeasures::IsFieldRead(const wchar_t* type) const
{
    return m_pVars && FindItemByAttribute(m_pVars, L"Type", type);
}

void CDlgOrnelMeasures::ConvertFields(const CString& symbol)
{
    // An empty symbol names no unit, so the texts and s_strFieldsUnit both stay as they are and
    // still agree.
    if (symbol.IsEmpty())
        return;
    for (const SField& field : kFields)
    {
        CString text;
        GetDlgItemText(field.id, text);
        SetDlgItemText(field.id, ConvertMeasureText(text, s_strFieldsUnit, symbol).Str().c_str());
    }
    // Moved on only after the loop, since all the boxes convert from the old unit. A width of 60
    // in centimetres becomes 600 when millimetres are picked; picking metres next must start from
    // millimetres to reach 0.6.
    s_strFieldsUnit = symbol;
}

void CDlgOrnelMeasures::OnUnitChanged()
{
    CString shown;
    // GetCurSel gives -1 when no entry is selected; the text shown in the box is then matched
    // instead.
    const int index = m_comboUnit.GetCurSel();
    if (index >= 0)
        m_comboUnit.GetLBText(index, shown);
    else
        m_comboUnit.GetWindowText(shown);
    // The first match ends the search, so if two labels read the same, the later table row wins. A
    // text that matches no label converts nothing.
    for (auto unit = std::rbegin(kUnits); unit != std::rend(kUnits); ++unit)
    {
        if (shown.CompareNoCase(UnitLabel(unit->key).Str().c_str()) == 0)
        {
            ConvertFields(unit->symbol);
            return;
        }
    }
}

bool CDlgOrnelMeasures::CheckFields()
{
    // Every field is checked before anything is converted (conversion would read a text that
    // is no number as 0); a refusal names its field and keeps the dialog open.
    for (const SField& field : kFields)
    {
        // A disabled box can't be corrected by the user, so it must not block OK.
        if (!IsFieldRead(field.type))
            continue;
        CString text;
        GetDlgItemText(field.id, text);
        const MeasureCheck check = CheckMeasureText(text);
        // Only the elevation may be 0: an item can stand on the floor, but a width of 0 is
        // refused.
        const bool elevation = CString(field.type) == L"InputE";
        if (IsMeasureTaken(check, elevation))
            continue;
        // The number test decides the message first: "abc" gets the number text in any box, while
        // -5 gets the not-negative text as an elevation and the positive text as a width.
        RefuseField(*this, field.id, field.captionId,
                    check == MeasureCheck::kNotNumber ? NumberRefusalText()
                    : elevation                      ? NotNegativeRefusalText()
                                                     : PositiveRefusalText());
        return false;
    }
    return true;
}

void CDlgOrnelMeasures::OnOK()
{
    if (m_pVars)
    {
        // Returning before the first SetAttribute means that a refused field leaves the whole list
        // unchanged, not half written.
        if (!CheckFields())
            return;
        // The symbol appended below is the drawing unit's, so the numbers must be in that unit
        // first. With centimetres as drawing unit, a box showing 600 in millimetres turns into 60
        // and is stored as "60cm"; without this step it would be stored as "600cm".
        ConvertFields(GetDrawingUnitSymbol());
        const CString symbol = GetDrawingUnitSymbol();
        for (const SField& field : kFields)
        {
            // This also guarantees that the lookup below finds a variable, so var needs no null
            // test.
            if (!IsFieldRead(field.type))
                continue;
            CXMLItem* var = FindItemByAttribute(m_pVars, L"Type", field.type);
            CString text;
            GetDlgItemText(field.id, text);
            var->SetAttribute(L"Value", (text + symbol).Str().c_str());
        }
    }
    // Taken over even when there is no variable list; after a cancel m_strReference keeps the
    // caller's text.
    m_editReference.GetWindowText(m_strReference);
    CDialog::OnOK();
}

BOOL CDlgOrnelMeasures::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_MEASURES_UNIT && HIWORD(wParam) == CBN_SELCHANGE)
    {
        OnUnitChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
