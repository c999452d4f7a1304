/*
 * Runs the thumbnail version of the model choice, where a model fills the finishes, and a finish
 * fills the carcases and handles. Worktops depend on the catalog alone and are split over tabs by
 * kind. Clicks in the lists and tab changes arrive through OnNotify, combo changes through
 * OnCommand, and both lead to the same handlers that RestoreLastChoices calls from code. The base
 * opens the catalog and runs OK; once the choice is written, TakeWrittenChoice fills the members
 * read by the caller and the s_last record used by the next run.
 */
#include "DlgModels2.h"

#include "ModelDialogIds.h"
#include "catalogs/KitchenCatalog.h"
#include "OrvexLabelTables.h"
#include "table/TabCabinet.h"

namespace
{
// The choices of the last OK, for the life of the library (pointers into cached catalogs,
// which are never unloaded; used only to select entries the lists hold).
struct SLastChoices
{
    CXMLItem* model = nullptr;
    CXMLItem* variant = nullptr;
    CXMLItem* carcase = nullptr;
    CXMLItem* worktopKind = nullptr;
    CXMLItem* worktop = nullptr;
    // The handle is kept by id and not by pointer, because the combo shows copies in
    // m_handleEntries that are rebuilt for each finish.
    CString handleId;
} s_last;
} // namespace

CDlgModels2::CDlgModels2() : CDlgModelsBase(IDD_DLG_MODELS_2) {}

void CDlgModels2::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MODELS2_CATALOGS, m_comboCatalogs);
    DDX_Control(dx, IDC_MODELS2_MODELS, m_listModels);
    DDX_Control(dx, IDC_MODELS2_VARIANTS, m_listVariants);
    DDX_Control(dx, IDC_MODELS2_CARCASES, m_listCarcases);
    DDX_Control(dx, IDC_MODELS2_HANDLE_PHOTO, m_photoHandle);
    DDX_Control(dx, IDC_MODELS2_HANDLES, m_comboHandles);
    DDX_Control(dx, IDC_MODELS2_WORKTOP_TABS, m_tabsWorktop);
    DDX_Control(dx, IDC_MODELS2_WORKTOPS, m_listWorktops);
    DDX_Control(dx, IDC_MODELS2_APPLY_ALL, m_checkApplyAll);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgModels2::OnInitDialog()
{
    StartDialog(g_DlgModels2Labels);
    // Set on each start: the state of this box is passed to the caller but is not among the
    // remembered choices.
    m_checkApplyAll.SetCheck(BST_CHECKED);

    m_listModels.SetImageSize(100, 100);
    for (CXListCtrlPhotoNew* list : {&m_listVariants, &m_listCarcases, &m_listWorktops})
        list->SetImageSize(64, 64);
    for (CXListCtrlPhotoNew* list : {&m_listModels, &m_listVariants, &m_listCarcases, &m_listWorktops})
    {
        list->SetExtendedStyle(LVS_EX_ONECLICKACTIVATE | LVS_EX_FULLROWSELECT |
                               LVS_EX_HEADERDRAGDROP);
        list->m_bDrag = false;
    }
    m_listWorktops.m_pCache = &m_worktopThumbnails;

    // The combo is hidden but still filled, since OnCatalogChosen takes the catalog from its
    // selection.
    m_comboCatalogs.ShowWindow(SW_HIDE);
    ShowCatalogs();
    // Must follow ShowCatalogs, which fills the model list and the worktop tabs that are searched
    // here.
    RestoreLastChoices();
    return TRUE;
}

void CDlgModels2::ShowModels(const CString& folder)
{
    if (m_pModels && !m_pModels->IsEmpty())
    {
        // Photos are assigned before the list receives the items, so that they are there when it
        // shows them.
        AssignModelPhotos(m_pModels, m_pCatalog, m_pCommonMaterials, folder);
        m_listModels.SetItemList(m_pModels);
    }
    else
        m_listModels.SetItemList(nullptr);
}

void CDlgModels2::RestoreLastChoices()
{
    // A step runs its handler only if the remembered entry was found, because the handler fills
    // the list that the next step searches. The catalog itself is not remembered, so a model of
    // another catalog is not found and the choices below it have nothing to match.
    if (s_last.model && SelectListItemByData(&m_listModels, s_last.model) >= 0)
        OnModelChosen();
    if (s_last.variant && SelectListItemByData(&m_listVariants, s_last.variant) >= 0)
        OnVariantChosen();
    if (s_last.carcase)
        SelectListItemByData(&m_listCarcases, s_last.carcase);
    if (!s_last.handleId.IsEmpty() &&
        m_comboHandles.SelectByAttribute(L"ID", s_last.handleId.Str().c_str(), false) >= 0)
        OnHandleChosen();
    if (s_last.worktopKind && s_last.worktop &&
        CXTabCtrl::SelectTabItem(&m_tabsWorktop, s_last.worktopKind) >= 0)
    {
        OnWorktopKindChosen();
        SelectListItemByData(&m_listWorktops, s_last.worktop);
    }
}

CXMLItem* CDlgModels2::SelectedItem(CListCtrl& list) const
{
    // The data of a row is the item it shows, and -1 asks for the selected row. Callers must be
    // ready for null.
    return static_cast<CXMLItem*>(GetListItemData(-1, &list));
}

BOOL CDlgModels2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE)
    {
        // Only the catalog and handle combos are handled here; the lists and tabs report through
        // OnNotify.
        if (LOWORD(wParam) == IDC_MODELS2_CATALOGS)
        {
            OnCatalogChosen();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_MODELS2_HANDLES)
        {
            OnHandleChosen();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgModels2::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int id = static_cast<int>(wParam);
    // A click on the empty part of a list also sends NM_CLICK, so both handlers must cope with no
    // selection. Carcases and worktops need no handler, as nothing depends on them and they are
    // read on OK.
    if (header->code == NM_CLICK && (id == IDC_MODELS2_MODELS || id == IDC_MODELS2_VARIANTS))
    {
        *result = 0;
        if (id == IDC_MODELS2_MODELS)
            OnModelChosen();
        else
            OnVariantChosen();
        return TRUE;
    }
    if (header->code == TCN_SELCHANGE && id == IDC_MODELS2_WORKTOP_TABS)
    {
        *result = 0;
        OnWorktopKindChosen();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

const CXMLItem* CDlgModels2::OnCatalogChosen()
{
    // The base call opens the catalog and runs OnModelChosen, so m_pCatalog is up to date when the
    // worktop tabs are filled from it below.
    const CXMLItem* entry = CDlgModelsBase::OnCatalogChosen();
    if (!entry)
        return nullptr;
    // A catalog whose Path is Universal gives the folder catalog/Universal for the worktop
    // pictures.
    m_listWorktops.m_strFolder1 = L"catalog/" + entry->GetAttribute(L"Path");
    m_listWorktops.m_strFolder2.Empty();
    m_tabsWorktop.DeleteAllItems();
    if (m_pCatalog)
    {
        CXTabCtrl::SetItemListWhere(m_pCatalog->GetKindList(), &m_tabsWorktop, L"K", L"kCounter");
        // Selecting a tab from code sends no TCN_SELCHANGE, so the handler is called directly.
        // Without tabs the index is -1 and the worktop list ends up empty.
        m_tabsWorktop.SetCurSel(m_tabsWorktop.GetItemCount() > 0 ? 0 : -1);
        OnWorktopKindChosen();
    }
    return entry;
}

void CDlgModels2::OnModelChosen()
{
    // The series shown so far no longer applies: OK must not write its doors or handles.
    DropSeries();
    m_handleEntries.RemoveAll();
    const CXMLItem* model = SelectedItem(m_listModels);
    if (!model)
        SelectListItem(-1, &m_listModels);
    m_pVariants = model ? model->FindChildList(L"I") : nullptr;
    // The new finish list starts a new choice; OnVariantChosen then clears the carcases and
    // handles of the former model.
    m_listVariants.SetItemList(m_pVariants);
    OnVariantChosen();
}

void CDlgModels2::OnVariantChosen()
{
    DropSeries();
    m_handleEntries.RemoveAll();
    m_comboHandles.ResetContent();
    m_listCarcases.SetItemList(nullptr);
    const CXMLItem* variant = SelectedItem(m_listVariants);
    const CXMLItem* carcases = FindVariantCategory(variant, L"CabinetCatalog");
    // The cabinet category decides whether a finish is usable. Without it no series is taken, so
    // no doors or handles are left for OK.
    if (!carcases)
    {
        SelectListItem(-1, &m_listVariants);
        return;
    }
    m_listCarcases.SetItemList(carcases->FindChildList(L"Style"));

    TakeSeries(variant);
    // Names and photos are completed before the handles are copied for the list, so the list
    // shows them the first time too.
    CompleteNamesAndPhotos(m_pHandleKinds, m_pCatalog, L"HandleCatalog");
    if (const CXMLItem* kind = FindItemByAttribute(m_pHandleKinds, L"K", L"kHandle"))
        CopyItemList(kind->FindChildList(L"I"), &m_handleEntries);
    if (m_pCatalog)
    {
        const CXMLDataList* kinds = m_pCatalog->GetHandleCatalogItems();
        const CXMLItem* first = kinds ? kinds->GetFirstItem() : nullptr;
        const CXMLDataList* families = first ? first->FindChildList(L"I") : nullptr;
        // Each copied handle takes the attributes of the catalog's handle with the same ID. Only
        // the first handle kind is searched, family by family, and the first match ends the
        // search: if families one and two both hold ID 5, the one in family one is used. A handle
        // not found keeps what the series gave it.
        for (POSITION pos = m_handleEntries.GetHeadPosition(); pos;)
        {
            CXMLItem* entry = m_handleEntries.GetNext(pos);
            const CString id = entry->GetAttribute(L"ID");
            for (POSITION f = families ? families->GetHeadPosition() : nullptr; f;)
            {
                const CXMLItem* family = families->GetNext(f);
                const CXMLItem* handle =
                    family ? FindItemByAttribute(family->FindChildList(L"I"), L"ID", id) : nullptr;
                if (handle)
                {
                    entry->SetAttributes(handle);
                    break;
                }
            }
        }
    }
    m_comboHandles.SetItemList(&m_handleEntries, nullptr, true);
    OnHandleChosen();
}

void CDlgModels2::OnWorktopKindChosen()
{
    // Emptied first, so that the list stays empty when there is no tab.
    m_listWorktops.SetItemList(nullptr);
    if (CXMLItem* kind = CXTabCtrl::GetTabItem(-1, &m_tabsWorktop))
        m_listWorktops.SetItemList(kind->FindChildList(L"Material"));
}

void CDlgModels2::TakeWrittenChoice(CXMLItem* handle)
{
    const CXMLItem* worktop = SelectedItem(m_listWorktops);
    // Cleared first, so that no selected worktop leaves an empty array for the caller and not an
    // older material.
    m_counterMaterial.RemoveAll();
    if (worktop)
        worktop->GetAttributes(m_counterMaterial);

    s_last.model = SelectedItem(m_listModels);
    s_last.variant = SelectedItem(m_listVariants);
    s_last.carcase = SelectedItem(m_listCarcases);
    // Without a handle the id remembered earlier is kept.
    if (handle)
        s_last.handleId = handle->GetAttribute(L"ID");
    s_last.worktopKind = CXTabCtrl::GetTabItem(-1, &m_tabsWorktop);
    s_last.worktop = SelectedItem(m_listWorktops);
    m_bApplyAll = m_checkApplyAll.GetCheck() == BST_CHECKED;
}
