/*
 * Lets the user pick the models of a counter's front and backsplash and writes each pick straight
 * into the CMouldingChoice the opener supplied. Opening selects a model per kind, then runs the
 * same handlers a click would, so photo, stored model and enabled state agree from the start. The
 * two free functions hold the steps the mouldings dialog shares: finding the model to select, and
 * showing the selected photo while returning its ID.
 */
#include "DlgSelectCounterFront.h"

#include "BuiltInIcons.h"
#include "LabelTargets.h"
#include "MouldingChoice.h"
#include "MouldingIds.h"
#include "catalogs/CatalogsIndex.h"
#include "OrvexLabelTables.h"
#include "xml/XMLItem.h"

#include <cwchar>

// Tries its candidates strictly in order and stops at the first that applies, so the result may
// still be negative although the combo box has entries.
int SelectMouldingModel(CXComboBox& combo, const CString& storedId, CCatalogs* index,
                        const CString& path, const CString& file, const wchar_t* kind,
                        bool firstOtherwise)
{
    int selected = combo.SelectByAttribute(L"ID", storedId.Str().c_str(), false);
    // Without an index the failed lookup is returned as it is; firstOtherwise has no effect then.
    if (selected >= 0 || !index)
        return selected;
    // Once the index names a default, the outcome of looking that ID up is final. If the combo box
    // does not hold it, the first entry is not tried.
    if (const CXMLItem* entry = index->FindCatalogItem(path, file, L"MoldingCatalog", kind))
        return combo.SelectByAttribute(L"ID", entry->GetAttribute(L"ID").Str().c_str(), false);
    if (firstOtherwise && combo.GetCount() > 0)
        return combo.SetCurSel(0);
    return -1;
}

// Callers take an empty result as "nothing selected" and then leave the stored model alone, so a
// combo box without selection cannot blank it.
CString ShowSelectedMoulding(CComboBox& combo, CPhotoSlideCtrl& photo)
{
    const CXMLItem* reference = CXComboBox::GetItemAt(-1, &combo);
    if (!reference)
        return CString();
    const CString id = reference->GetAttribute(L"ID");
    const CString name = reference->GetAttribute(L"Photo");
    photo.ShowPhoto(name.IsEmpty() ? id : name);
    return id;
}

CDlgSelectCounterFront::CDlgSelectCounterFront() : CDialog(IDD_DLG_SELECT_CFRONT) {}

void CDlgSelectCounterFront::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_CFRONT_FRONT_COMBO, m_comboFront);
    DDX_Control(dx, IDC_CFRONT_BACKSPLASH_COMBO, m_comboBacksplash);
    DDX_Control(dx, IDC_CFRONT_FRONT_PHOTO, m_photoFront);
    DDX_Control(dx, IDC_CFRONT_BACKSPLASH_PHOTO, m_photoBacksplash);
    DDX_Control(dx, IDC_CFRONT_FRONT_CHECK, m_checkFront);
    DDX_Control(dx, IDC_CFRONT_BACKSPLASH_CHECK, m_checkBacksplash);
}

BOOL CDlgSelectCounterFront::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgSelectCounterFrontLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());

    const CString folder = m_strPhotoFolder + L"\\photos\\molding";
    m_slideFront.m_pPhoto = &m_photoFront;
    m_slideBacksplash.m_pPhoto = &m_photoBacksplash;
    m_slideFront.SetFolder(folder);
    m_slideBacksplash.SetFolder(folder);
    m_photoFront.m_pLinkedCombo = &m_comboFront;
    m_photoBacksplash.m_pLinkedCombo = &m_comboBacksplash;

    if (m_pReferences)
    {
        CXComboBox::SetItemListWhere(m_pReferences, &m_comboFront, L"K", L"kCounterfront");
        CXComboBox::SetItemListWhere(m_pReferences, &m_comboBacksplash, L"K", L"kBacksplash");
    }
    // Ties each kind to its controls and its handler, so both go through the same steps below.
    const struct
    {
        const wchar_t* kind;
        CXComboBox* combo;
        CButton* check;
        void (CDlgSelectCounterFront::*handler)();
    } kinds[] = {{L"kCounterFront", &m_comboFront, &m_checkFront,
                  &CDlgSelectCounterFront::OnSelchangeCounterFront},
                 {L"kBackSplash", &m_comboBacksplash, &m_checkBacksplash,
                  &CDlgSelectCounterFront::OnSelchangeBacksplash}};
    for (const auto& kind : kinds)
    {
        const CXMLItem* item = m_pChoice ? m_pChoice->Find(kind.kind) : nullptr;
        // A kind missing from the choice keeps its combo box unselected, and its handler is not
        // run.
        if (!item)
            continue;
        // Selecting here notifies nobody, hence the direct handler call that follows. It shows the
        // photo and also stores the selected ID, so a default or first entry that replaced an
        // unknown model is in the choice as soon as the dialog opens.
        SelectMouldingModel(*kind.combo, item->GetAttribute(L"ID"), m_pCatalogs, m_strCatalogPath,
                            m_strCatalogFile, kind.kind, true);
        (this->*kind.handler)();
        // Read as a number: "1" and "01" check the box, while "0", an empty value or plain text
        // leave it unchecked.
        kind.check->SetCheck(std::wcstol(item->GetAttribute(L"bUse").Str().c_str(), nullptr, 10) == 1 ? 1 : 0);
    }
    // The counter front cannot be switched here; its use stays as stored.
    m_checkFront.ShowWindow(SW_HIDE);
    // Setting the box by code does not count as a click, so the handler is called to bring the
    // backsplash controls in line with it. This must follow the loop, which sets the box.
    OnClickBacksplash();
    ShowCounterFrontUse();
    return TRUE;
}

void CDlgSelectCounterFront::OnSelchangeCounterFront()
{
    const CString id = ShowSelectedMoulding(m_comboFront, m_slideFront);
    if (!id.IsEmpty() && m_pChoice)
        m_pChoice->SetModel(L"kCounterFront", id);
}

void CDlgSelectCounterFront::OnSelchangeBacksplash()
{
    const CString id = ShowSelectedMoulding(m_comboBacksplash, m_slideBacksplash);
    if (!id.IsEmpty() && m_pChoice)
        m_pChoice->SetModel(L"kBackSplash", id);
}

void CDlgSelectCounterFront::OnClickBacksplash()
{
    // Without a backsplash item there is nothing to switch, and the controls keep their state.
    if (!m_pChoice || !m_pChoice->Find(L"kBackSplash"))
        return;
    const bool on = m_checkBacksplash.GetCheck() == 1;
    m_photoBacksplash.EnableWindow(on);
    m_comboBacksplash.EnableWindow(on);
    m_pChoice->SetBackSplash(on);
    // Switching on stores the model the combo box shows, so that use and model go into the choice
    // together.
    if (on)
        OnSelchangeBacksplash();
}

void CDlgSelectCounterFront::ShowCounterFrontUse()
{
    const bool on = m_pChoice && m_pChoice->IsUsed(L"kCounterFront");
    m_photoFront.EnableWindow(on);
    m_comboFront.EnableWindow(on);
}

// Each test needs both the control and its notification code, because a combo box sends other
// codes under the same ID; those go on to the base class.
BOOL CDlgSelectCounterFront::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_CFRONT_FRONT_COMBO && code == CBN_SELCHANGE)
        return OnSelchangeCounterFront(), TRUE;
    if (id == IDC_CFRONT_BACKSPLASH_COMBO && code == CBN_SELCHANGE)
        return OnSelchangeBacksplash(), TRUE;
    if (id == IDC_CFRONT_BACKSPLASH_CHECK && code == BN_CLICKED)
        return OnClickBacksplash(), TRUE;
    return CDialog::OnCommand(wParam, lParam);
}
