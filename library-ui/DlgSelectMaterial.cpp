/*
 * Shows the materials of one kind at a time and hands back a pointer to the chosen item. The list
 * is refilled at each tab change, and OK reads the selection from the list as it then stands, so a
 * choice made under another tab doesn't count.
 */
#include "DlgSelectMaterial.h"

#include "BuiltInIcons.h"
#include "LibraryResourceIds.h"
#include "MaterialTabs.h"

CDlgSelectMaterial::CDlgSelectMaterial() : CDialog(IDD_DLG_SELECT_MATERIAL) {}

void CDlgSelectMaterial::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_SELECT_MATERIAL_TABS, m_tabs);
    DDX_Control(dx, IDC_SELECT_MATERIAL_LIST, m_list);
}

BOOL CDlgSelectMaterial::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    m_list.SetImageSize(42, 42);
    m_list.m_bDrag = false;
    m_list.m_pCache = &m_thumbnails;
    m_list.m_strFolder1 = L"Common";
    m_list.m_strFolder2.Empty();
    m_tabs.SetItemList(m_pKinds, L"");
    FillMaterialsOfCurrentTab(m_tabs, m_list);
    // The caller's material decides the tab first; the start kind is used only when that material
    // isn't found.
    if (!ShowMaterialInTabs(m_tabs, m_list, m_pKinds, m_pSelected))
        ShowKindInTabs(m_tabs, m_list, m_pKinds, m_strStartKind);
    return TRUE;
}

void CDlgSelectMaterial::OnOK()
{
    // The dialog still ends with IDOK when nothing is selected, so callers must test m_pSelected
    // for null.
    m_pSelected = static_cast<CXMLItem*>(GetListItemData(-1, &m_list));
    if (!m_pSelected)
        SelectListItem(-1, &m_list);
    CDialog::OnOK();
}

BOOL CDlgSelectMaterial::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(wParam) == IDC_SELECT_MATERIAL_TABS && header->code == TCN_SELCHANGE)
    {
        *result = 0;
        // TCN_SELCHANGE is sent after the switch, so the current tab is already the new one.
        FillMaterialsOfCurrentTab(m_tabs, m_list);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
