/*
 * Runs the dialogs in which a door or a window is given its type and sizes. The shared base class
 * does the work; the door and window classes supply their template and control IDs, and the window
 * adds an elevation field. The type list fills the combo box, and the opening record, when there
 * is one, selects an entry and supplies stored sizes. Picking a type, from the combo box or the
 * photo chooser, reloads width, height and picture. OK checks the typed texts and only then writes
 * the record, so the list and the record must be set before the dialog opens.
 */
#include "DlgArqDoor.h"
#include "labels/RefusalTexts.h"

#include "BuiltInIcons.h"
#include "DlgSelectPhoto.h"
#include "LabelTargets.h"
#include "LibraryResourceIds.h"
#include "OpeningChoice.h"
#include "OpeningRecords.h"
#include "labels/XLabels.h"
#include "OrvexLabelTables.h"
#include "settings/Settings.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <vector>

CDlgArqOpening::CDlgArqOpening(unsigned int templateId, int widthId, int elevationId)
    : CDialog(templateId), m_nWidthId(widthId), m_nElevationId(elevationId)
{
}

// The door has no elevation field, so it passes 0 as that ID; reading and filling the field are
// guarded by IsWindow().
CDlgArqDoor::CDlgArqDoor() : CDlgArqOpening(IDD_DLG_ARQ_DOOR, IDC_ARQ_DOOR_WIDTH, 0) {}

CDlgArqWindow::CDlgArqWindow()
    : CDlgArqOpening(IDD_DLG_ARQ_WINDOW, IDC_ARQ_WINDOW_WIDTH, IDC_ARQ_ELEVATION)
{
}

void CDlgArqOpening::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ARQ_HEIGHT, m_editHeight);
    DDX_Control(dx, m_nWidthId, m_editWidth);
    DDX_Control(dx, IDC_ARQ_TYPES, m_comboTypes);
    DDX_Control(dx, IDC_ARQ_PHOTO, m_photo);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

void CDlgArqWindow::DoDataExchange(CDataExchange* dx)
{
    CDlgArqOpening::DoDataExchange(dx);
    DDX_Control(dx, IDC_ARQ_ELEVATION, m_editElevation);
}

BOOL CDlgArqOpening::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members; the lines below need
    // them attached.
    CDialog::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    // Must be set before OnTypeSelected runs below, which passes the symbol on when it builds the
    // size texts.
    m_strUnitSymbol = GetUnitSymbol(GetDrawingUnit());
    CDialogLabelTarget texts(*this);
    ApplyDialogItemTexts(IsWindow() ? kWindowDialogItemTexts : kDoorDialogItemTexts, &texts);

    // With the language code ENU, for example, the combo box shows the attribute Name_ENU.
    const CString nameAttribute = L"Name_" + GetLanguageCode();
    m_comboTypes.SetItemList(m_pTypes, nameAttribute.Str().c_str(), true);
    // A type whose model file would lie outside the data folder is never handed to the host.
    for (int index = m_comboTypes.GetCount() - 1; index >= 0; --index)
    {
        const CXMLItem* type = CXComboBox::GetItemAt(index, &m_comboTypes);
        // Counting down keeps the indices still to be visited valid: deleting entry 2 of 4 moves
        // entry 3 to 2, which has already been checked.
        if (type && !IsOfferedOpeningType(*type))
            m_comboTypes.DeleteString(index);
    }
    if (m_pOpening)
    {
        // Comes after the deletions, because the index found refers to the shortened list.
        m_comboTypes.SetCurSel(FindRecordEntry());
        if (IsWindow())
            SetDlgItemText(m_nElevationId, NumberToString(m_pOpening->elevation).Str().c_str());
    }
    m_photo.SetCornerMarker();
    // Called directly, because setting the selection from code sends no CBN_SELCHANGE. It writes
    // the type's own sizes, so the record's sizes must be written after it.
    OnTypeSelected();
    // A width of 0 means the record holds no sizes yet, and the type's sizes stay in the fields.
    if (m_pOpening && m_pOpening->width != 0)
    {
        SetDlgItemText(m_nWidthId, NumberToString(m_pOpening->width).Str().c_str());
        SetDlgItemText(IDC_ARQ_HEIGHT, NumberToString(m_pOpening->height).Str().c_str());
    }
    return TRUE;
}

// Returns the combo box index for the record, or -1 for none. It dereferences m_pOpening, so the
// caller checks that first.
int CDlgArqOpening::FindRecordEntry()
{
    // The entries in the list's order: an opening placed in another language keeps that
    // language's name, one without a name (a project of the room wizard) only its model file.
    std::vector<const CXMLItem*> entries;
    // One element is pushed for each combo box entry, so a position in the vector is also the
    // combo box index.
    for (int index = 0; index < m_comboTypes.GetCount(); ++index)
        entries.push_back(CXComboBox::GetItemAt(index, &m_comboTypes));
    if (const CXMLItem* named = ::FindRecordType(entries, *m_pOpening))
        return static_cast<int>(std::find(entries.begin(), entries.end(), named) - entries.begin());
    // A new opening (no name, no model) starts on the first type.
    if (m_pOpening->name.IsEmpty() && m_pOpening->modelFile.IsEmpty())
        return m_comboTypes.GetCount() > 0 ? 0 : -1;
    // A record that has a name or a model file but matches no entry selects nothing, instead of
    // being shown as the first type.
    return -1;
}

// The index -1 asks for the current selection; callers must handle a null result.
CXMLItem* CDlgArqOpening::GetSelectedType()
{
    return CXComboBox::GetItemAt(-1, &m_comboTypes);
}

// Replaces whatever width and height were typed with those of the selected type. The elevation is
// left alone, and without a selection nothing changes.
void CDlgArqOpening::OnTypeSelected()
{
    const CXMLItem* type = GetSelectedType();
    if (!type)
        return;
    const SOpeningSizeTexts sizes = GetOpeningSizeTexts(*type, m_strUnitSymbol);
    SetDlgItemText(m_nWidthId, sizes.width.Str().c_str());
    SetDlgItemText(IDC_ARQ_HEIGHT, sizes.height.Str().c_str());
    m_photo.SetPicture(FindOpeningPhoto(*type));
}

// Shows the offered types in a picture chooser and carries the choice back to the combo box. The
// chooser works on separate items, so the way back to the real type is its display name, compared
// without regard to case.
void CDlgArqOpening::OnPhotoClicked()
{
    CXMLItem* selected = GetSelectedType();
    if (!selected || !m_pTypes)
        return;
    // The chooser shows plain items: each type's display name and its picture when found.
    CXMLDataList choices;
    CXMLItem* preselected = nullptr;
    for (POSITION pos = m_pTypes->GetHeadPosition(); pos;)
    {
        const CXMLItem* type = m_pTypes->GetNext(pos);
        // The same filter as in OnInitDialog, so the chooser offers no type that was removed from
        // the combo box.
        if (!IsOfferedOpeningType(*type))
            continue;
        CXMLItem* choice = AddItemToList(choices.CreateNamedItem(L"I"), &choices);
        choice->SetAttribute(L"Name", type->GetDisplayName().Str().c_str());
        const CString photo = FindOpeningPhoto(*type);
        if (!photo.IsEmpty())
            choice->SetAttribute(L"Photo", photo.Str().c_str());
        // Compares addresses: the combo box hands out the items of m_pTypes themselves, not
        // copies.
        if (type == selected)
            preselected = choice;
    }
    CDlgSelectPhoto chooser;
    chooser.m_pItems = &choices;
    chooser.m_pSelected = preselected;
    if (chooser.DoModal() != IDOK || !chooser.m_pSelected)
        return;
    const CString name = chooser.m_pSelected->GetAttribute(L"Name");
    if (name.IsEmpty())
        return;
    for (POSITION pos = m_pTypes->GetHeadPosition(); pos;)
    {
        CXMLItem* type = m_pTypes->GetNext(pos);
        if (type->GetDisplayName().CompareNoCase(name.Str().c_str()) == 0)
        {
            CXComboBox::SelectItem(&m_comboTypes, type, false);
            // Brings the size fields and the picture in line with the new selection, as a pick in
            // the combo box would.
            OnTypeSelected();
            return;
        }
    }
}

// Shows the message and then moves the focus to the field at fault. The dialog stays open because
// OnOK returns without reaching its base call.
void CDlgArqOpening::Refuse(const CString& message, int fieldId)
{
    AfxMessageBox(message.Str().c_str(), MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(fieldId));
}

// Closes the dialog only when a type is selected and its sizes are accepted; every other path
// returns before the base call.
void CDlgArqOpening::OnOK()
{
    const CXMLItem* type = GetSelectedType();
    if (!type)
        return;
    CString width, height, elevation;
    GetDlgItemText(m_nWidthId, width);
    GetDlgItemText(IDC_ARQ_HEIGHT, height);
    if (IsWindow())
        GetDlgItemText(m_nElevationId, elevation);
    SOpeningSizes sizes;
    // A door passes null for the elevation, so there is no elevation text to read.
    const SOpeningVerdict verdict =
        ReadOpeningSizes(width, height, IsWindow() ? &elevation : nullptr, m_pLimits, sizes);
    const int fieldId = verdict.field == OpeningField::kWidth    ? m_nWidthId
                        : verdict.field == OpeningField::kHeight ? int(IDC_ARQ_HEIGHT)
                                                                 : m_nElevationId;
    switch (verdict.check)
    {
    case OpeningCheck::kNotNumber:
        return Refuse(NumberRefusalText(), fieldId);
    case OpeningCheck::kNotPositive:
        // Zero is acceptable as an elevation but not as a width or height, so the elevation has
        // its own wording.
        return Refuse(verdict.field == OpeningField::kElevation
                          ? NotNegativeRefusalText()
                          : PositiveRefusalText(),
                      fieldId);
    case OpeningCheck::kBeyondLimits:
    {
        AfxMessageBox(theLabelsGroup.GetLabel(L"50462").Str().c_str(), MB_OK);
        GotoDlgCtrl(GetDlgItem(fieldId));
        return;
    }
    case OpeningCheck::kAccepted:
        break;
    }
    // Written only after the sizes are accepted, so cancelling or a refusal leaves the caller's
    // record as it was. Without a record the dialog still closes with OK.
    if (m_pOpening)
        FillOpeningRecord(*type, sizes, IsWindow(), *m_pOpening);
    CDialog::OnOK();
}

// Handles the two notifications the dialog needs and leaves the rest, including the OK and Cancel
// buttons, to the base class. The handlers return nothing, so the comma expression supplies the
// TRUE that marks the command as handled.
BOOL CDlgArqOpening::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_ARQ_TYPES && code == CBN_SELCHANGE)
        return OnTypeSelected(), TRUE;
    if (id == IDC_ARQ_PHOTO && code == STN_CLICKED)
        return OnPhotoClicked(), TRUE;
    return CDialog::OnCommand(wParam, lParam);
}
