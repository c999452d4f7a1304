/*
 * Drives a dialog of dependent lists: the catalog decides the models, a model its finishes, and a
 * finish its carcases, door kinds and handles. OnCommand passes a change of selection to the
 * handler of that control, which refills what hangs below it and calls the next handler down. Code
 * that selects an entry itself makes the same call, from the top level downwards. The shared base
 * holds the catalog and the series and runs OK, which reads the chosen finish and carcase through
 * overrides here. After a successful write the choices go to s_last, from which the next dialog
 * starts.
 */
#include "DlgModels.h"

#include "ModelDialogIds.h"
#include "ModelDialogShared.h"
#include "catalogs/KitchenCatalog.h"
#include "OrvexLabelTables.h"
#include "table/TabCabinet.h"

namespace
{
// The choices of the last OK, for the life of the library (pointers into the index and cached
// catalogs, never unloaded; used only to select entries the lists hold).
struct SLastChoices
{
    CXMLItem* catalog = nullptr;
    CXMLItem* model = nullptr;
    CXMLItem* variant = nullptr;
    // Kinds are remembered by their K text: the kind combos hold entries copied into this dialog's
    // own lists, which end with it.
    CString doorKind;
    CXMLItem* door = nullptr;
    CString handleKind;
    CXMLItem* handle = nullptr;
    CXMLItem* carcase = nullptr;
} s_last;
} // namespace

CDlgModels::CDlgModels() : CDlgModelsBase(IDD_DLG_MODELS) {}

void CDlgModels::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // The combos, handle photo and buttons declared in the base are bound here as well, because
    // the control ids belong to this dialog's template.
    DDX_Control(dx, IDC_MODELS_CATALOGS, m_comboCatalogs);
    DDX_Control(dx, IDC_MODELS_MODELS, m_listModels);
    DDX_Control(dx, IDC_MODELS_VARIANTS, m_listVariants);
    DDX_Control(dx, IDC_MODELS_DOOR_KINDS, m_comboDoorKinds);
    DDX_Control(dx, IDC_MODELS_DOOR_PHOTO, m_photoDoor);
    DDX_Control(dx, IDC_MODELS_DOORS, m_comboDoors);
    DDX_Control(dx, IDC_MODELS_HANDLE_KINDS, m_comboHandleKinds);
    DDX_Control(dx, IDC_MODELS_HANDLE_PHOTO, m_photoHandle);
    DDX_Control(dx, IDC_MODELS_HANDLES, m_comboHandles);
    DDX_Control(dx, IDC_MODELS_CARCASES, m_comboCarcases);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgModels::OnInitDialog()
{
    StartDialog(g_DlgModelsLabels);
    m_photoDoor.m_pLinkedCombo = &m_comboDoors;
    ShowCatalogs();

    if (!m_pTable)
        return TRUE;
    // A models category in the table takes precedence. The last choices are tried only when the
    // table has none, not when its finish is missing from the open catalog.
    if (const CXMLItem* models = m_pTable->FindModelsCategory())
        ShowTableVariant(models);
    else
        RestoreLastChoices();
    return TRUE;
}

void CDlgModels::ShowTableVariant(const CXMLItem* models)
{
    const CString id = models->GetAttribute(L"IDModel");
    // An empty id or a missing model list gives a null position, so the loop does not run and the
    // selection stays as ShowCatalogs left it.
    for (POSITION pos = m_pModels && !id.IsEmpty() ? m_pModels->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* model = m_pModels->GetNext(pos);
        CXMLItem* variant = model ? FindItemByAttribute(model->FindChildList(L"I"), L"ID", id) : nullptr;
        if (!variant)
            continue;
        // The order matters: OnModelChosen fills the finish list, and only then can the finish be
        // selected in it.
        CXListBox::SelectItem(&m_listModels, model, false);
        OnModelChosen();
        CXListBox::SelectItem(&m_listVariants, variant, false);
        OnVariantChosen();
        return;
    }
}

void CDlgModels::RestoreLastChoices()
{
    if (!s_last.catalog)
        return;
    // If the remembered catalog is not in the combo, the first entry is taken, or -1 when the
    // combo is empty.
    if (CXComboBox::SelectItem(&m_comboCatalogs, s_last.catalog, false) < 0)
        m_comboCatalogs.SetCurSel(m_comboCatalogs.GetCount() > 0 ? 0 : -1);
    OnCatalogChosen();
    if (!s_last.model)
        return;
    CXListBox::SelectItem(&m_listModels, s_last.model, false);
    OnModelChosen();
    CXListBox::SelectItem(&m_listVariants, s_last.variant, false);
    OnVariantChosen();

    // OnVariantChosen has just refilled these combos, so anything selected in them earlier would
    // be lost. For the same reason the handle and the door are selected only after their kind
    // handlers have run.
    CXComboBox::SelectItem(&m_comboCarcases, s_last.carcase, false);
    m_comboDoorKinds.SelectByAttribute(L"K", s_last.doorKind.Str().c_str(), false);
    m_comboHandleKinds.SelectByAttribute(L"K", s_last.handleKind.Str().c_str(), false);
    OnHandleKindChosen();
    OnDoorKindChosen();
    CXComboBox::SelectItem(&m_comboHandles, s_last.handle, false);
    OnHandleChosen();
    CXComboBox::SelectItem(&m_comboDoors, s_last.door, false);
    OnDoorChosen();
}

BOOL CDlgModels::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = HIWORD(wParam);
    // Both notification codes have the same value in Windows, so the control id decides what
    // changed. The carcase combo has no case: nothing depends on it, and it is read on OK.
    if (code == CBN_SELCHANGE || code == LBN_SELCHANGE)
    {
        switch (LOWORD(wParam))
        {
        case IDC_MODELS_CATALOGS: OnCatalogChosen(); return TRUE;
        case IDC_MODELS_MODELS: OnModelChosen(); return TRUE;
        case IDC_MODELS_VARIANTS: OnVariantChosen(); return TRUE;
        case IDC_MODELS_DOOR_KINDS: OnDoorKindChosen(); return TRUE;
        case IDC_MODELS_DOORS: OnDoorChosen(); return TRUE;
        case IDC_MODELS_HANDLE_KINDS: OnHandleKindChosen(); return TRUE;
        case IDC_MODELS_HANDLES: OnHandleChosen(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgModels::ShowModels(const CString&)
{
    // The folder goes unused because this list is given no photos.
    m_listModels.SetItemList(m_pModels);
}

void CDlgModels::ForgetSeries()
{
    // What OK would write belongs to the series shown: a new model or finish drops it first.
    DropSeries();
    m_pCarcases = nullptr;
    m_handleKindEntries.RemoveAll();
    // The kind combos refer to entries of the lists just cleared, so they are emptied in the same
    // step.
    for (CXComboBox* combo : {&m_comboDoors, &m_comboHandles, &m_comboCarcases, &m_comboDoorKinds,
                              &m_comboHandleKinds})
        combo->ResetContent();
    m_photoDoor.SetPicture(CString());
    m_photoHandle.SetPicture(CString());
}

void CDlgModels::OnModelChosen()
{
    const CXMLItem* model = CXListBox::GetItemAt(-1, &m_listModels);
    // With no model selected the finish list is given null, and OnVariantChosen then only clears
    // the series.
    m_pVariants = model ? model->FindChildList(L"I") : nullptr;
    m_listVariants.SetItemList(m_pVariants);
    OnVariantChosen();
}

void CDlgModels::OnVariantChosen()
{
    // Cleared before the checks, so that an early return leaves nothing of the former finish for
    // OK to write.
    ForgetSeries();
    const CXMLItem* variant = CXListBox::GetItemAt(-1, &m_listVariants);
    if (!variant || !variant->FindChildList(L"Category"))
        return;

    CXMLItem* carcases = FindVariantCategory(variant, L"CabinetCatalog");
    // The carcase finishes come from the kCabinet item when the category has one, otherwise from
    // the category itself.
    if (CXMLItem* cabinet =
            carcases ? FindItemByAttribute(carcases->FindChildList(L"I"), L"K", L"kCabinet") : nullptr)
        carcases = cabinet;
    m_pCarcases = carcases ? carcases->FindChildList(L"Style") : nullptr;
    m_comboCarcases.SetItemList(m_pCarcases, nullptr, true);

    TakeSeries(variant);
    CompleteNamesAndPhotos(m_pDoorList, m_pCatalog, L"DoorCatalog");
    m_comboDoorKinds.SetItemList(&m_doorEntries, nullptr, true);

    // The catalog's names are put on copies, which the combo shows, while m_pHandleKinds still
    // points into the series.
    CopyItemList(m_pHandleKinds, &m_handleKindEntries);
    if (m_pCatalog)
        CopyNamesByKind(&m_handleKindEntries, m_pCatalog->GetHandleCatalogItems());
    CompleteNamesAndPhotos(m_pHandleKinds, m_pCatalog, L"HandleCatalog");
    m_comboHandleKinds.SetItemList(&m_handleKindEntries, nullptr, true);

    // Handles come first because OnDoorKindChosen ends by showing the picture of the selected
    // handle.
    OnHandleKindChosen();
    OnDoorKindChosen();
}

void CDlgModels::OnDoorKindChosen()
{
    const CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_comboDoorKinds);
    // The combo holds the copied entry; its K leads back to the kind in the series, whose children
    // are the doors.
    const CXMLItem* kind =
        entry ? FindItemByAttribute(m_pDoorList, L"K", entry->GetAttribute(L"K")) : nullptr;
    if (!kind)
    {
        m_pDoorList = nullptr;
        m_comboDoors.ResetContent();
        return;
    }
    m_comboDoors.SetItemList(kind->FindChildList(L"I"), nullptr, true);
    // The entry's ID holds the door last chosen for this kind. If door 7 is chosen for one kind
    // and the user looks at another kind and returns, door 7 is selected again. An ID not in the
    // list gives way to the first door.
    if (m_comboDoors.SelectByAttribute(L"ID", entry->GetAttribute(L"ID").Str().c_str(), true) < 0 &&
        m_comboDoors.GetCount() > 0)
        m_comboDoors.SetCurSel(0);
    OnDoorChosen();
    OnHandleChosen();
}

void CDlgModels::OnDoorChosen()
{
    CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_comboDoorKinds);
    const CXMLItem* door = CXComboBox::GetItemAt(-1, &m_comboDoors);
    if (!entry || !door)
        return;
    // The entry belongs to m_doorEntries, which OnOK hands on, so the doors chosen for the other
    // kinds are written too and not just the one shown.
    entry->SetAttribute(L"ID", door->GetAttribute(L"ID"));
    ShowCatalogPhoto(m_photoDoor, m_doorTabVar.GetAttribute("Path"), L"photos/door/", door);
}

void CDlgModels::OnHandleKindChosen()
{
    const CXMLItem* kind = FindItemByAttribute(m_pHandleKinds, L"K", L"kHandle");
    if (!kind)
    {
        m_pHandleKinds = nullptr;
        m_comboHandles.ResetContent();
        return;
    }
    // The picture is not updated here; callers that need it go on to OnHandleChosen.
    m_comboHandles.SetItemList(kind->FindChildList(L"I"), nullptr, true);
}

const CXMLItem* CDlgModels::ChosenVariant()
{
    // A finish without a series of its own has nothing to write.
    const CXMLItem* variant = CXListBox::GetItemAt(-1, &m_listVariants);
    return variant && variant->FindChildList(L"Category") ? variant : nullptr;
}

CXMLItem* CDlgModels::ChosenCarcase()
{
    return CXComboBox::GetItemAt(-1, &m_comboCarcases);
}

void CDlgModels::TakeWrittenChoice(CXMLItem* handle)
{
    // Called from OnOK before the dialog closes, while the controls can still be read. A kind
    // combo without a selection leaves the remembered kind as it was.
    s_last.catalog = CXComboBox::GetItemAt(-1, &m_comboCatalogs);
    s_last.model = CXListBox::GetItemAt(-1, &m_listModels);
    s_last.variant = CXListBox::GetItemAt(-1, &m_listVariants);
    if (const CXMLItem* kind = CXComboBox::GetItemAt(-1, &m_comboDoorKinds))
        s_last.doorKind = kind->GetAttribute(L"K");
    s_last.door = CXComboBox::GetItemAt(-1, &m_comboDoors);
    if (const CXMLItem* kind = CXComboBox::GetItemAt(-1, &m_comboHandleKinds))
        s_last.handleKind = kind->GetAttribute(L"K");
    s_last.handle = handle;
    s_last.carcase = CXComboBox::GetItemAt(-1, &m_comboCarcases);
}
