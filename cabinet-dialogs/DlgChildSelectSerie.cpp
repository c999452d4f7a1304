/*
 * Runs a chain of choices: a series fills the model list, a model fills the kind and style combos,
 * and a kind fills the combo of its door or handle models, whose choice sets the photo. Each
 * handler refills the next control and then calls that control's handler, so one change runs down
 * to the photos. The picks are kept as IDs under m_pWorking, in one category each for cabinet,
 * handles and doors. Apply turns these IDs into the table's door items, handle item and material
 * groups. While m_pWorkingDoors and m_pWorkingHandles are null the chain only displays;
 * OnInitDialog relies on this.
 */
#include "DlgChildSelectSerie.h"

#include "InsertCabinetIds.h"
#include "LabelTargets.h"
#include "PictureFiles.h"
#include "catalogs/CatalogQueries.h"
#include "OrvexLabelTables.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"

namespace
{
CXMLItem* FindOfKind(const CXMLDataList* list, const CString& k)
{
    return FindItemByAttribute(list, L"K", k.Str().c_str());
}

// Gives null for a null item and for one without an "I" list, so a lookup result can be passed in
// directly.
CXMLItem* FirstChild(const CXMLItem* item)
{
    const CXMLDataList* children = item ? item->FindChildList(L"I") : nullptr;
    return children ? children->GetFirstItem() : nullptr;
}

// The new item has only its kind; the caller sets the "ID" on the returned item, which the list
// already holds.
CXMLItem* AppendNew(CXMLDataList* list, const CString& k)
{
    CXMLItem* item = AddItemToList(list->CreateNamedItem(L"I"), list);
    item->SetAttribute(L"K", k);
    return item;
}
} // namespace

CDlgChildSelectSerie::CDlgChildSelectSerie() = default;
CDlgChildSelectSerie::~CDlgChildSelectSerie() = default;

UINT CDlgChildSelectSerie::GetTemplateID() const
{
    return IDD_DLGCHILD_SELECT_SERIE;
}

void CDlgChildSelectSerie::DoDataExchange(CDataExchange* dx)
{
    CChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SERIE_SERIES, m_listSeries);
    DDX_Control(dx, IDC_SERIE_MODELS, m_listModels);
    DDX_Control(dx, IDC_SERIE_DOOR_KIND, m_comboDoorKind);
    DDX_Control(dx, IDC_SERIE_HANDLE_KIND, m_comboHandleKind);
    DDX_Control(dx, IDC_SERIE_DOOR_MODEL, m_comboDoorModel);
    DDX_Control(dx, IDC_SERIE_HANDLE_MODEL, m_comboHandleModel);
    DDX_Control(dx, IDC_SERIE_CABINET_STYLE, m_comboCabinetStyle);
    DDX_Control(dx, IDC_SERIE_DOOR_STYLE, m_comboDoorStyle);
    DDX_Control(dx, IDC_SERIE_DOOR_PHOTO, m_photoDoor);
    DDX_Control(dx, IDC_SERIE_HANDLE_PHOTO, m_photoHandle);
}

// Brings the working item into the shape the other methods expect: a "Models" category with one
// subcategory for each catalog. Only missing subcategories are added, so choices stored earlier
// survive. The two returned pointers refer to items inside the working item.
void CDlgChildSelectSerie::PrepareModelsItem(CXMLItem* item, CXMLItem*& handles, CXMLItem*& doors)
{
    item->SetElementName(L"Category");
    item->SetAttribute(L"K", L"Models");
    item->SetAttribute(L"Kind", L"Models");
    CXMLDataList* categories = item->GetChildList(L"Category");
    for (const wchar_t* k : {L"CabinetCatalog", L"HandleCatalog", L"DoorCatalog"})
        if (!FindOfKind(categories, k))
        {
            CXMLItem* category = AddItemToList(categories->CreateNamedItem(L"Category"), categories);
            category->SetAttribute(L"K", k);
        }
    handles = FindOfKind(categories, L"HandleCatalog");
    doors = FindOfKind(categories, L"DoorCatalog");
}

// Copies into the target those source kinds whose "K" also occurs in the filter, in source order:
// kinds A, B, C with the filter C, A give A, C. The source items stay where they are, and the
// target is not emptied first.
void CDlgChildSelectSerie::CloneMatchingKinds(const CXMLDataList* source,
                                              const CXMLDataList* filter, CXMLDataList* target)
{
    for (POSITION pos = source ? source->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* kind = source->GetNext(pos);
        if (!kind || !FindOfKind(filter, kind->GetAttribute(L"K")))
            continue;
        CXMLItem* copy = target->CreateNamedItem(kind->GetElementName());
        copy->Assign(kind);
        AddItemToList(copy, target);
        copy->UpdateAttributes();
    }
}

BOOL CDlgChildSelectSerie::OnInitDialog()
{
    CChildDialog::OnInitDialog();
    CDialogLabelTarget texts(*this);
    g_DlgChildSeriesLabels.Apply(&texts);
    // With null working categories RebuildKindChoices returns at once and the model handlers store
    // nothing, so the first run of the chain cannot replace the stored IDs, also when the panel is
    // created again.
    m_pWorkingHandles = m_pWorkingDoors = nullptr;
    if (!m_pTable || !m_pWorking)
        return FALSE;
    CXMLItem* handles = nullptr;
    CXMLItem* doors = nullptr;
    PrepareModelsItem(m_pWorking, handles, doors);
    m_photoDoor.m_pLinkedCombo = &m_comboDoorModel;
    m_photoHandle.m_pLinkedCombo = &m_comboHandleModel;
    if (m_pCatalog)
    {
        m_listSeries.SetItemList(m_pCatalog->GetModelItems());
        const CString model = m_pWorking->GetAttribute(L"IDModel");
        // Only the model's ID is stored, so its series is found by searching each series for that
        // ID. If none has it, the list keeps the selection it has.
        const CXMLDataList* series = m_pCatalog->GetModelItems();
        for (POSITION pos = series ? series->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* candidate = series->GetNext(pos);
            if (FindItemByAttribute(candidate->FindChildList(L"I"), L"ID", model.Str().c_str()))
            {
                CXListBox::SelectItem(&m_listSeries, candidate, false);
                break;
            }
        }
    }
    // The stored door and handle models are shown: the working categories are not set yet.
    OnSelchangeSeries();
    // The styles shown by the first run are written into the working item here; SelectStyle only
    // selects.
    OnSelchangeCabinetStyle();
    OnSelchangeDoorStyle();
    // From here on choices are stored. Both kind handlers run a second time, now able to look up
    // the stored ID of the kind shown. If D1 was listed first and D2 was stored, the first run
    // showed D1 and this one selects D2.
    m_pWorkingHandles = handles;
    m_pWorkingDoors = doors;
    OnSelchangeDoorKind();
    OnSelchangeHandleKind();
    return TRUE;
}

// Searches from m_pWorking instead of using the two category pointers, so the stored styles are
// found even during the first fill, when those pointers are still null.
CXMLItem* CDlgChildSelectSerie::WorkingCategory(const wchar_t* k) const
{
    return m_pWorking ? FindOfKind(m_pWorking->FindChildList(L"Category"), k) : nullptr;
}

// Since OnSelchangeModel writes the new "IDModel" at once, the stored model is the last one shown.
// Going to another series and back therefore selects the first model of the old series, not the
// one chosen there before.
void CDlgChildSelectSerie::OnSelchangeSeries()
{
    CXMLItem* series = CXListBox::GetItemAt(-1, &m_listSeries);
    m_listModels.SetItemList(series ? series->FindChildList(L"I") : nullptr);
    // Without the stored model the refill's choice (the first model) stays.
    if (m_pWorking && CXListBox::SelectByAttribute(&m_listModels, L"ID",
                                                   m_pWorking->GetAttribute(L"IDModel").Str().c_str(),
                                                   false) < 0 &&
        m_listModels.GetCount() > 0)
        m_listModels.SetCurSel(0);
    OnSelchangeModel();
}

// A model entry may carry little more than an ID. The catalog item with the same ID supplies the
// name and photo the entry lacks; entries without such an item stay as they are. The entries are
// changed in place.
void CDlgChildSelectSerie::CompleteModelEntries(CXMLDataList* kinds, const wchar_t* category)
{
    const CXMLDataList* references = m_pCatalog ? m_pCatalog->GetCategoryReferences(category) : nullptr;
    if (!references)
        return;
    for (POSITION pos = kinds ? kinds->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLDataList* models = kinds->GetNext(pos)->FindChildList(L"I");
        for (POSITION at = models ? models->GetHeadPosition() : nullptr; at;)
        {
            CXMLItem* model = models->GetNext(at);
            auto* reference = dynamic_cast<CBw7CatalogA::CItemReference*>(FindItemByAttribute(
                references, L"ID", model->GetAttribute(L"ID").Str().c_str()));
            const CXMLItem* item = reference ? reference->GetCatalogItem() : nullptr;
            if (!item)
                continue;
            TakeMissingNameAndPhoto(model, *item);
        }
    }
}

// Starts the choices afresh for a new model: each shown kind gets one item with the ID of its
// first model. Kind A with the models D1 and D2 and kind B without models give A with D1 and B
// with an empty ID. Earlier choices are deleted, so a null category, as during the first fill,
// must leave at once.
void CDlgChildSelectSerie::RebuildKindChoices(CXMLItem* workingCategory, const CXMLDataList* kinds)
{
    if (!workingCategory)
        return;
    CXMLDataList* items = workingCategory->GetChildList(L"I");
    items->DeleteAll();
    for (POSITION pos = kinds ? kinds->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* kind = kinds->GetNext(pos);
        const CXMLItem* first = FirstChild(kind);
        AppendNew(items, kind->GetAttribute(L"K"))
            ->SetAttribute(L"ID", first ? first->GetAttribute(L"ID") : CString());
    }
}

// Shows the styles and selects the stored one, without writing to the working item. The first
// style is selected when there is no working category or when the stored ID is not in the list.
void CDlgChildSelectSerie::SelectStyle(CXComboBox& combo, const CXMLDataList* styles,
                                       const wchar_t* k)
{
    combo.SetItemList(const_cast<CXMLDataList*>(styles), nullptr, true);
    // A style not among the model's leaves the first one shown ("IDStyle" keeps its value
    // until the user picks a style).
    const CXMLItem* working = WorkingCategory(k);
    if ((!working ||
         combo.SelectByAttribute(L"ID", working->GetAttribute(L"IDStyle").Str().c_str(), false) < 0) &&
        combo.GetCount() > 0)
        combo.SetCurSel(0);
}

// Rebuilds everything that depends on the model: first the kind and style combos and the stored
// choices, then, through the two kind handlers at the end, the model combos and photos.
void CDlgChildSelectSerie::OnSelchangeModel()
{
    CXMLItem* model = CXListBox::GetItemAt(-1, &m_listModels);
    if (!model)
        return;
    if (m_pWorking)
        m_pWorking->SetAttribute(L"IDModel", model->GetAttribute(L"ID"));
    // The photos still show the previous model's choice and must not stay when the new model has
    // nothing to show.
    m_photoDoor.SetPicture(L"");
    m_photoHandle.SetPicture(L"");
    const CXMLDataList* categories = model->FindChildList(L"Category");
    if (!categories)
    {
        for (CXComboBox* combo : {&m_comboDoorKind, &m_comboHandleKind, &m_comboDoorModel,
                                  &m_comboHandleModel, &m_comboCabinetStyle, &m_comboDoorStyle})
            combo->ResetContent();
        return;
    }
    if (CXMLItem* doors = FindOfKind(categories, L"DoorCatalog"))
    {
        // Names and photos are completed before the kinds are cloned, so that the filtered copies
        // have them too.
        CXMLDataList* kinds = doors->GetChildList(L"I");
        if (m_pCatalog)
            CopyNamesByKind(kinds, m_pCatalog->GetDoorCatalogItems());
        CompleteModelEntries(kinds, L"DoorCatalog");
        CXMLDataList* shown = kinds;
        if (m_pDoorList)
        {
            // The kind combo was last filled from this list, so it gets the new items before any
            // handler reads it again.
            m_filteredKinds.DeleteAll();
            CloneMatchingKinds(kinds, m_pDoorList, &m_filteredKinds);
            shown = &m_filteredKinds;
        }
        m_comboDoorKind.SetItemList(shown, nullptr, true);
        // The choices are rebuilt from the shown kinds, not from all of the model's, so a kind the
        // cabinet has no door for gets no choice.
        RebuildKindChoices(m_pWorkingDoors, shown);
        SelectStyle(m_comboDoorStyle, doors->FindChildList(L"Style"), L"DoorCatalog");
    }
    else
    {
        m_comboDoorKind.ResetContent();
        m_comboDoorStyle.ResetContent();
    }
    if (const CXMLItem* cabinet = FindOfKind(categories, L"CabinetCatalog"))
    {
        // The styles belong to the "kCabinet" entry; a category without that entry is searched for
        // styles itself.
        const CXMLItem* body = FindOfKind(cabinet->FindChildList(L"I"), L"kCabinet");
        SelectStyle(m_comboCabinetStyle, (body ? body : cabinet)->FindChildList(L"Style"),
                    L"CabinetCatalog");
    }
    else
        m_comboCabinetStyle.ResetContent();
    CXMLItem* handles = FindOfKind(categories, L"HandleCatalog");
    if (handles && handles->FindChildList(L"I"))
    {
        CXMLDataList* kinds = handles->GetChildList(L"I");
        if (m_pCatalog)
            CopyNamesByKind(kinds, m_pCatalog->GetHandleCatalogItems());
        CompleteModelEntries(kinds, L"HandleCatalog");
        m_comboHandleKind.SetItemList(kinds, nullptr, true);
        RebuildKindChoices(m_pWorkingHandles, kinds);
    }
    else
        m_comboHandleKind.ResetContent();
    // These run last because they look up the choices that RebuildKindChoices has just written.
    OnSelchangeHandleKind();
    OnSelchangeDoorKind();
}

// Fills the model combo with the kind's models and selects the one stored for this kind, so
// switching between kinds brings back each kind's choice. If nothing is stored or it is not in the
// list, the selection left by the refill stays, and OnSelchangeDoorModel stores that one.
void CDlgChildSelectSerie::OnSelchangeDoorKind()
{
    CXMLItem* kind = CXComboBox::GetItemAt(-1, &m_comboDoorKind);
    if (!kind)
    {
        m_comboDoorModel.ResetContent();
        m_photoDoor.SetPicture(L"");
        return;
    }
    m_comboDoorModel.SetItemList(kind->FindChildList(L"I"), nullptr, true);
    if (m_pWorkingDoors)
        if (const CXMLItem* chosen =
                FindOfKind(m_pWorkingDoors->FindChildList(L"I"), kind->GetAttribute(L"K")))
            m_comboDoorModel.SelectByAttribute(L"ID", chosen->GetAttribute(L"ID").Str().c_str(),
                                               false);
    OnSelchangeDoorModel();
}

// Works like OnSelchangeDoorKind, with the handle combos and m_pWorkingHandles.
void CDlgChildSelectSerie::OnSelchangeHandleKind()
{
    CXMLItem* kind = CXComboBox::GetItemAt(-1, &m_comboHandleKind);
    if (!kind)
    {
        m_comboHandleModel.ResetContent();
        m_photoHandle.SetPicture(L"");
        return;
    }
    m_comboHandleModel.SetItemList(kind->FindChildList(L"I"), nullptr, true);
    if (m_pWorkingHandles)
        if (const CXMLItem* chosen =
                FindOfKind(m_pWorkingHandles->FindChildList(L"I"), kind->GetAttribute(L"K")))
            m_comboHandleModel.SelectByAttribute(L"ID", chosen->GetAttribute(L"ID").Str().c_str(),
                                                 false);
    OnSelchangeHandleModel();
}

// For the catalog path "A", the folder "door" and the photo "p1" the path is the data folder plus
// "\catalog\A\photos\door\p1". When no file is found the picture is cleared, so the photo of the
// previous model does not stay. The repaint is requested only once the control has a window.
void CDlgChildSelectSerie::ShowModelPhoto(CXMLItem* model, CXPhoto& photo, const wchar_t* folder)
{
    const CString path = g_strDataFolder + L"\\catalog\\" +
                         (m_pTable ? m_pTable->GetCatalogPath() : CString()) + L"\\photos\\" +
                         folder + L"\\" + model->GetAttribute(L"Photo");
    bool found = false;
    const CString resolved = ResolveArchivePicture(path, found);
    photo.SetPicture(found ? resolved : CString());
    if (photo.GetSafeHwnd())
        photo.Invalidate();
}

// Writes the model's ID to the item of the current kind, which is added if the kind has none yet.
// While m_pWorkingDoors is null only the photo changes.
void CDlgChildSelectSerie::OnSelchangeDoorModel()
{
    CXMLItem* model = CXComboBox::GetItemAt(-1, &m_comboDoorModel);
    if (!model)
        return;
    const CXMLItem* kind = CXComboBox::GetItemAt(-1, &m_comboDoorKind);
    if (kind && m_pWorkingDoors)
    {
        CXMLDataList* items = m_pWorkingDoors->GetChildList(L"I");
        CXMLItem* chosen = FindOfKind(items, kind->GetAttribute(L"K"));
        if (!chosen)
            chosen = AppendNew(items, kind->GetAttribute(L"K"));
        chosen->SetAttribute(L"ID", model->GetAttribute(L"ID"));
    }
    ShowModelPhoto(model, m_photoDoor, L"door");
}

void CDlgChildSelectSerie::OnSelchangeHandleModel()
{
    CXMLItem* model = CXComboBox::GetItemAt(-1, &m_comboHandleModel);
    if (!model)
        return;
    const CXMLItem* kind = CXComboBox::GetItemAt(-1, &m_comboHandleKind);
    if (kind && m_pWorkingHandles)
    {
        CXMLDataList* items = m_pWorkingHandles->GetChildList(L"I");
        CXMLItem* chosen = FindOfKind(items, kind->GetAttribute(L"K"));
        if (!chosen)
            chosen = AppendNew(items, kind->GetAttribute(L"K"));
        chosen->SetAttribute(L"ID", model->GetAttribute(L"ID"));
    }
    ShowModelPhoto(model, m_photoHandle, L"handle");
}

// Without a selected style or a working category "IDStyle" keeps its value.
void CDlgChildSelectSerie::OnSelchangeCabinetStyle()
{
    const CXMLItem* style = CXComboBox::GetItemAt(-1, &m_comboCabinetStyle);
    if (CXMLItem* working = WorkingCategory(L"CabinetCatalog"); style && working)
        working->SetAttribute(L"IDStyle", style->GetAttribute(L"ID"));
}

void CDlgChildSelectSerie::OnSelchangeDoorStyle()
{
    const CXMLItem* style = CXComboBox::GetItemAt(-1, &m_comboDoorStyle);
    if (CXMLItem* working = WorkingCategory(L"DoorCatalog"); style && working)
        working->SetAttribute(L"IDStyle", style->GetAttribute(L"ID"));
}

// Adds the entry's material groups to the table, one group per layer: a layer already there only
// gets the new material. A null entry adds nothing. The table and the catalog must be set, which
// Apply has checked.
void CDlgChildSelectSerie::MergeEntryGroups(const CXMLItem* entry)
{
    const CXMLDataList* groups = entry ? entry->FindChildList(L"G") : nullptr;
    CXMLDataList* table = m_pTable->GetGroupList();
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* group = groups->GetNext(pos);
        const CString layer = group->GetAttribute(L"Layer");
        CXMLItem* own = FindItemByAttribute(table, L"Layer", layer.Str().c_str());
        if (!own)
        {
            own = AddItemToList(m_pCatalog->CreateItem(L"G"), table);
            own->SetAttribute(L"Layer", layer);
        }
        own->SetAttribute(L"Material", group->GetAttribute(L"Material"));
    }
}

// Rebuilds the table's doors from the stored choices, then sets the handle and the material
// groups. The working item is only read, so the panel keeps its choices.
void CDlgChildSelectSerie::Apply()
{
    if (!m_pCatalog || !m_pTable)
        return;
    CXMLItem* doorTabVar = m_pTable->GetDoorTabVar();
    CXMLItem* handleTabVar = m_pTable->GetHandleTabVar();
    // One handle serves all doors: the choice of the first handle kind. With H1 for the first kind
    // and H2 for the second, each door completed from the catalog gets "IDH" H1, and so does the
    // handle item.
    const CXMLItem* firstHandle = m_pWorkingHandles ? FirstChild(m_pWorkingHandles) : nullptr;
    const CString handleId = firstHandle ? firstHandle->GetAttribute(L"ID") : CString();

    CXMLDataList* doors = doorTabVar->GetChildList(L"I");
    doors->DeleteAll();
    const CXMLDataList* chosen = m_pWorkingDoors ? m_pWorkingDoors->FindChildList(L"I") : nullptr;
    const CXMLDataList* references = m_pCatalog->GetCategoryReferences(L"DoorCatalog");
    const int units = ParseUnitName(doorTabVar->GetAttribute(L"Units"));
    for (POSITION pos = chosen ? chosen->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* choice = chosen->GetNext(pos);
        const CString k = choice->GetAttribute(L"K");
        // The choice holds only an ID, so the model entry is looked up again among the kinds
        // shown. A choice without a matching entry, such as that of a kind without models, gives
        // no door.
        const CXMLItem* kind = FindOfKind(&m_filteredKinds, k);
        const CXMLItem* model =
            kind ? FindItemByAttribute(kind->FindChildList(L"I"), L"ID",
                                       choice->GetAttribute(L"ID").Str().c_str())
                 : nullptr;
        if (!model)
            continue;
        // The unique_ptr owns the new door until the list takes it over, so the "continue" below
        // frees it.
        std::unique_ptr<CXMLItem> door(m_pCatalog->CreateItem(L"I"));
        door->SetAttributes(model);
        door->SetAttribute(L"bUse", L"1");
        // An entry without an ID of its own takes the attributes of its first child; without a
        // child there is nothing to look up and the choice is skipped.
        if (door->GetAttribute(L"ID").IsEmpty())
        {
            const CXMLItem* first = FirstChild(model);
            if (!first)
                continue;
            door->SetAttributes(first);
        }
        CXMLItem* item = AddItemToList(door.release(), doors);
        auto* reference = dynamic_cast<CBw7CatalogA::CItemReference*>(
            FindItemByAttribute(references, L"ID", item->GetAttribute(L"ID").Str().c_str()));
        if (CXMLItem* catalogItem = reference ? reference->GetCatalogItem() : nullptr)
        {
            // The catalog item's content is taken first; "bUse", "K" and "IDH" follow so that the
            // values chosen here stand, whatever the catalog item holds for them.
            item->Assign(catalogItem);
            item->SetAttribute(L"bUse", L"1");
            item->SetAttribute(L"K", k);
            item->SetAttribute(L"IDH", handleId);
            CXMLDataList* vars = item->GetChildList(L"Var");
            // The variables are collected anew from the catalog item, including inherited ones, so
            // those that came with Assign are removed first. Units are appended only if the door
            // TabVar names them.
            vars->DeleteAll();
            CollectInheritedVars(catalogItem, vars);
            if (!doorTabVar->GetAttribute(L"Units").IsEmpty())
                AppendUnitsToVarValues(vars, units);
            m_pTable->CopyListedAttributes(references, item);
        }
    }

    CXMLDataList* handles = handleTabVar->GetChildList(L"I");
    // The handles are all marked as not in use before the first one is reused, or created if the
    // list is empty, for the new ID.
    for (POSITION pos = handles->GetHeadPosition(); pos;)
        handles->GetNext(pos)->SetAttribute(L"bUse", L"0");
    CXMLItem* handle = handles->GetFirstItem();
    if (!handle)
    {
        handle = AddItemToList(m_pCatalog->CreateItem(L"I"), handles);
        handle->SetAttribute(L"K", L"kHandle");
    }
    handle->SetAttribute(L"ID", handleId);
    CXMLItem* filled = m_pTable->SetKindItem(handleTabVar, L"HandleCatalog", L"kHandle", false,
                                             m_pCatalogs,
                                             m_pCatalog->GetCategoryReferences(L"HandleCatalog"),
                                             nullptr);
    // The handle takes the catalog location of the doors, on the TabVar and on the item
    // SetKindItem returned, if there is one.
    for (CXMLItem* target : {filled, handleTabVar})
        if (target)
        {
            target->SetAttribute(L"Path", doorTabVar->GetAttribute(L"Path"));
            target->SetAttribute(L"File", doorTabVar->GetAttribute(L"File"));
        }

    if (CXMLDataList* groups = m_pTable->GetGroupList())
    {
        // The order decides which material wins, as later entries overwrite earlier ones. If the
        // door style gives layer L the material M1 and the cabinet style gives it M2, one group L
        // with M2 remains. Materials are resolved after all three merges, when the values are
        // final.
        groups->DeleteAll();
        MergeEntryGroups(CXComboBox::GetItemAt(-1, &m_comboDoorStyle));
        MergeEntryGroups(CXComboBox::GetItemAt(-1, &m_comboHandleModel));
        MergeEntryGroups(CXComboBox::GetItemAt(-1, &m_comboCabinetStyle));
        CXMLTabCabinet::ResolveGroupMaterials(groups, m_pCatalog->GetKindList());
    }
    for (POSITION pos = doors->GetHeadPosition(); pos;)
    {
        // The position already points to the next door when this one is removed.
        CXMLItem* door = doors->GetNext(pos);
        if (door->GetAttribute(L"bUse") != L"1")
            RemoveItemFromList(door, doors);
    }
}

BOOL CDlgChildSelectSerie::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == LBN_SELCHANGE && id == IDC_SERIE_SERIES)
        return OnSelchangeSeries(), TRUE;
    if (code == LBN_SELCHANGE && id == IDC_SERIE_MODELS)
        return OnSelchangeModel(), TRUE;
    // LBN_SELCHANGE and CBN_SELCHANGE have the same value, so the control ID has to tell list
    // boxes and combos apart. Other IDs go on to the base class.
    if (code == CBN_SELCHANGE)
    {
        switch (id)
        {
        case IDC_SERIE_DOOR_KIND:
            return OnSelchangeDoorKind(), TRUE;
        case IDC_SERIE_HANDLE_KIND:
            return OnSelchangeHandleKind(), TRUE;
        case IDC_SERIE_DOOR_MODEL:
            return OnSelchangeDoorModel(), TRUE;
        case IDC_SERIE_HANDLE_MODEL:
            return OnSelchangeHandleModel(), TRUE;
        case IDC_SERIE_CABINET_STYLE:
            return OnSelchangeCabinetStyle(), TRUE;
        case IDC_SERIE_DOOR_STYLE:
            return OnSelchangeDoorStyle(), TRUE;
        default:
            break;
        }
    }
    return CChildDialog::OnCommand(wParam, lParam);
}
