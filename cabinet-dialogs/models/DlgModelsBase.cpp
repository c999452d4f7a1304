/*
 * Holds the steps common to both model dialogs: opening a catalog, keeping the series of the
 * chosen finish, and writing the choice on OK. ShowCatalogs starts the chain; OnCatalogChosen
 * opens the catalog and passes control to the derived OnModelChosen. From there the derived class
 * calls DropSeries and TakeSeries, which set the door and handle lists that OnOK later hands to
 * WriteSeriesChoice.
 */
#include "DlgModelsBase.h"

#include "BuiltInIcons.h"
#include "LabelTargets.h"
#include "ModelDialogShared.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/KitchenCatalog.h"
#include "labels/DlgLabelTable.h"
#include "table/TabCabinet.h"

CDlgModelsBase::CDlgModelsBase(UINT templateId) : CDialog(templateId) {}

void CDlgModelsBase::StartDialog(CDlgLabelTable& labels)
{
    CDialogLabelTarget texts(*this);
    labels.Apply(&texts);
    // The controls are bound during this call, so the icons can be set only after it.
    CDialog::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
}

void CDlgModelsBase::ShowCatalogs()
{
    FillModelCatalogs(m_comboCatalogs, m_pCatalogs, m_doorTabVar);
    m_photoHandle.m_pLinkedCombo = &m_comboHandles;
    // Opened before the combo is read, so the door TabVar's catalog stays open if the combo offers
    // no valid choice.
    if (m_pCatalogCache)
        OpenCatalog(m_doorTabVar.GetAttribute("Path"), m_doorTabVar.GetAttribute("File"));
    OnCatalogChosen();
}

const CXMLItem* CDlgModelsBase::OnCatalogChosen()
{
    const CXMLItem* entry = TakeModelCatalog(m_comboCatalogs, m_doorTabVar, m_handleTabVar);
    if (!entry)
        return nullptr;
    OpenCatalog(entry->GetAttribute(L"Path"), entry->GetAttribute(L"File"));
    OnModelChosen();
    return entry;
}

void CDlgModelsBase::OpenCatalog(const CString& path, const CString& file)
{
    if (m_pCatalogCache)
    {
        m_pCatalog = m_pCatalogCache->GetCatalog(path, file);
        if (m_pCatalog)
        {
            m_pModels = m_pCatalog->GetModelItems();
            ShowModels(path);
        }
    }
    BindTableCatalog(m_pTable, m_pCatalogs, path, file, m_pCatalogCache);
}

void CDlgModelsBase::TakeSeries(const CXMLItem* variant)
{
    const CXMLItem* doors = FindVariantCategory(variant, L"DoorCatalog");
    m_pDoorList = doors ? doors->FindChildList(L"I") : nullptr;
    // The entries are copies because names and chosen door IDs are written into them, and the
    // catalog stays in the cache for later dialogs.
    CopyItemList(m_pDoorList, &m_doorEntries);
    if (m_pCatalog)
        CopyNamesByKind(&m_doorEntries, m_pCatalog->GetDoorCatalogItems());
    const CXMLItem* handles = FindVariantCategory(variant, L"HandleCatalog");
    m_pHandleKinds = handles ? handles->FindChildList(L"I") : nullptr;
}

void CDlgModelsBase::DropSeries()
{
    m_pDoorList = nullptr;
    m_pHandleKinds = nullptr;
    m_doorEntries.RemoveAll();
}

void CDlgModelsBase::OnHandleChosen()
{
    if (const CXMLItem* handle = CXComboBox::GetItemAt(-1, &m_comboHandles))
        ShowCatalogPhoto(m_photoHandle, m_doorTabVar.GetAttribute("Path"), L"photos/handle/",
                         handle);
}

void CDlgModelsBase::OnOK()
{
    if (m_doorTabVar.IsEmpty())
        return;
    // Checked before anything is written: a dialog that stays open changes nothing.
    if (!m_pCatalog)
        return;
    const CXMLItem* variant = ChosenVariant();
    if (!variant)
    {
        ShowLibraryMessage(L"IDL_NO_VARIANT");
        VariantList().SetFocus();
        return;
    }
    // The old door items go only after all checks have passed.
    m_doorTabVar.GetChildList("I", true)->RemoveAll();

    CXMLItem* handle = CXComboBox::GetItemAt(-1, &m_comboHandles);
    SSeriesChoice choice;
    choice.doorTabVar = &m_doorTabVar;
    choice.handleTabVar = &m_handleTabVar;
    choice.doorEntries = &m_doorEntries;
    choice.doorList = m_pDoorList;
    choice.handle = handle;
    choice.carcase = ChosenCarcase();
    choice.variant = variant;
    choice.catalog = m_pCatalog;
    choice.index = m_pCatalogs;
    choice.table = m_pTable;
    // The dialog closes whatever the result, but only a successful write is remembered.
    if (WriteSeriesChoice(choice, m_ids))
        TakeWrittenChoice(handle);
    CDialog::OnOK();
}
