#include "DlgTabModifyAppliance.h"

#include "ApplianceIds.h"
#include "BuiltInIcons.h"
#include "ScreenPlacement.h"
#include "LabelTargets.h"
#include "ModifyResult.h"
#include "catalogs/KitchenCatalog.h"
#include "OrvexLabelTables.h"
#include "ui/Display.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

CString g_ApplianceInputE;
CRect g_ApplianceDlgRect(-1, -1, -1, -1);

CDlgTabModifyAppliance::CDlgTabModifyAppliance() : CDlgApplianceBase(IDD_DLG_TAB_MODIFY_APPLIANCE)
{
    m_bKindFollowsList = false;
    m_bPickClearsMods = false;
    m_bCatalogByDefault = false;
}

void CDlgTabModifyAppliance::DoDataExchange(CDataExchange* dx)
{
    CDlgApplianceBase::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
}

BOOL CDlgTabModifyAppliance::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgTabModifyApplianceLabels.Apply(&texts);
    CDialog::OnInitDialog();
    InitSharedControls();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());

    if (g_ApplianceDlgRect.top != -1)
    {
        // Kept on the screen, whatever screen the rectangle was taken on.
        const CRect place = KeepOnScreen(g_ApplianceDlgRect, AfxGetScreenSize());
        MoveWindow(&place);
    }
    g_ApplianceInputE.Empty();

    FillKinds();
    if (m_pTab && m_pTable)
    {
        m_pTab->GetChildList(L"TabVar");
        g_ApplianceInputE = GetTypedElevation(m_pTable, m_pTab);
    }
    if (m_pTab)
    {
        // The kind of the placed reference is chosen, whatever kind the tab names.
        CBw7CatalogA* catalog =
            OpenCatalog(m_pTab->GetAttribute(L"File"), m_pTab->GetAttribute(L"Path"));
        const CXMLItem* reference =
            catalog ? FindItemByAttribute(catalog->GetCategoryReferences(L"ApplianceCatalog"),
                                          L"ID", m_pTab->GetAttribute(L"Reference").Str().c_str())
                    : nullptr;
        if (reference)
            CXListBox::SelectByAttribute(&m_listKinds, L"Kind",
                                         reference->GetAttribute(L"K").Str().c_str(), false);
    }
    if (m_listKinds.GetCurSel() < 0 && m_listKinds.GetCount() > 0)
        m_listKinds.SetCurSel(0);
    LayoutControls();
    OnKindSelChange();
    return TRUE;
}

void CDlgTabModifyAppliance::LayoutControls()
{
    if (!m_photo.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int photoWidth = ClientRectOf(m_photo).Width();
    // The kind list keeps its margin on both sides, so it ends where the photo's column begins
    // (the window's own width less 14 would put it over the photo). OK and Cancel stay where
    // the template puts them, right of the panel.
    const int margin = ClientRectOf(m_listKinds).left;
    LayoutShared(width, width - margin - photoWidth - 4,
                 client.Height() - ClientRectOf(m_btnCancel).Height() - 4);
}

void CDlgTabModifyAppliance::AfterGatheringMeasures(CXMLItem* tabVar)
{
    if (g_ApplianceInputE.IsEmpty())
        return;
    if (CXMLItem* var = FindItemByAttribute(tabVar->GetChildList(L"Var"), L"Type", L"InputE"))
        var->SetAttribute(L"Value", g_ApplianceInputE);
}

void CDlgTabModifyAppliance::MeasuresConfirmed()
{
    g_ApplianceInputE = GetTypedElevation(m_pTable, m_pTab);
}

void CDlgTabModifyAppliance::OnOK()
{
    // The dialog is told to end first; it stays until this handler returns.
    CDialog::OnOK();
    GetWindowRect(&g_ApplianceDlgRect);
    WriteAppliance(g_ApplianceInputE);
}
