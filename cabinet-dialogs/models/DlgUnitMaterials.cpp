/*
 * Lets the user set a unit's look through swatches: one for the door model, one for the handle and
 * one for each material row of kSwatches. OnInitDialog fills them from the table first, then from
 * the last OK. A click opens a picker and marks that swatch in m_chosen, and ImportLastSeries goes
 * back to the table's values and clears the marks. OnOK writes doors and handle into the TabVars,
 * remembers what the swatches show and rewrites the table's material groups. Chosen tells the
 * caller which swatches and layers the user picked in this run.
 */
#include "DlgUnitMaterials.h"

#include "BuiltInIcons.h"
#include "DlgSelectMaterial.h"
#include "DlgSelectPhoto.h"
#include "LabelTargets.h"
#include "ModelDialogIds.h"
#include "PictureFiles.h"
#include "catalogs/KitchenCatalog.h"
#include "labels/XLabels.h"
#include "OrvexLabelTables.h"
#include "StyleProtocol.h"
#include "materials/Materials.h"
#include "table/TabCabinet.h"
#include "xml/XMLLists.h"

#include <vector>

namespace
{
// How OK writes a swatch's material into the table's groups of its layers.
enum class EGroupWrite
{
    ExistingOnly, // only groups the table has are changed
    Create,       // a missing group is made with "HM" "0"
    Replace,      // as Create, and an existing group first loses all its attributes
};

struct SMaterialSwatch
{
    int id;
    // Key of the caption in the DlgUnitMaterials label group.
    const wchar_t* captionKey;
    // The first layer is the one read to show the table's material; OK writes to all of them, so
    // the list must not be empty.
    std::vector<const wchar_t*> layers;
    EGroupWrite write;
    // The kind of the common materials ("Name") the picker opens on when the swatch shows no
    // material of them; null: the first kind.
    const wchar_t* kind;
};

// A row's position is its index in m_materials and, moved by kFirstMaterialChoice, in m_chosen and
// s_remembered. The worktop is row 4 counted from zero, so its choice is number 6. Changing the
// order here moves all of these together.
const SMaterialSwatch kSwatches[CDlgUnitMaterials::kMaterialSwatches] = {
    {IDC_UNIT_CARCASE,
     L"IDS_CARCASE",
     {L"_1_IN", L"_1_OU"},
     EGroupWrite::ExistingOnly,
     L"Carcasses"},
    {IDC_UNIT_DOOR, L"IDS_DOOR", {L"_D_D1", L"_D_D2"}, EGroupWrite::ExistingOnly, L"Fronts"},
    {IDC_UNIT_HANDLE_MATERIAL, L"IDS_HANDLE", {L"_H_H1"}, EGroupWrite::Create, nullptr},
    {IDC_UNIT_BASEBOARD, L"IDS_BASEBOARD", {L"_5_M6"}, EGroupWrite::Create, L"Carcasses"},
    {IDC_UNIT_WORKTOP, L"IDS_WORKTOP", {L"_5_M3"}, EGroupWrite::Replace, L"Worktops"},
    {IDC_UNIT_UPSTAND, L"IDS_UPSTAND", {L"_5_M1"}, EGroupWrite::Replace, L"Worktops"},
    {IDC_UNIT_LIGHTRAIL, L"IDS_LIGHTRAIL", {L"_5_M5"}, EGroupWrite::Create, L"Carcasses"},
    {IDC_UNIT_CROWN, L"IDS_CROWN", {L"_5_M2"}, EGroupWrite::Create, L"Carcasses"},
};

// These indexes are shared by s_remembered and m_chosen, so both arrays must keep the same layout.
constexpr int kModelChoice = 0;
constexpr int kHandleChoice = 1;
constexpr int kFirstMaterialChoice = 2;

// The choices of the last OK, for the life of the library: the door model, the handle, then
// the eight materials. Pointers into the cached universal catalog, the library's handle list
// and the common materials, none owned; each is used only while its list still holds it.
CXMLItem* s_remembered[2 + CDlgUnitMaterials::kMaterialSwatches] = {};

// The first model of the list whose variants hold the style id; null for an empty id or none.
CXMLItem* ModelHolding(const CXMLDataList* models, const CString& style)
{
    for (POSITION pos = models && !style.IsEmpty() ? models->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* candidate = models->GetNext(pos);
        if (candidate && FindItemByAttribute(candidate->FindChildList(L"I"), L"ID", style))
            return candidate;
    }
    return nullptr;
}

bool ListHolds(const CXMLDataList* list, const CXMLItem* item)
{
    // Only addresses are compared and the item is not read, so a remembered pointer can be tested
    // before anyone relies on it.
    for (POSITION pos = list && item ? list->GetHeadPosition() : nullptr; pos;)
        if (list->GetNext(pos) == item)
            return true;
    return false;
}

bool KindsHold(const CXMLDataList* kinds, const CXMLItem* material)
{
    // Looks for the same material object under any kind; an equal name on another object does not
    // count.
    for (POSITION pos = kinds && material ? kinds->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* kind = kinds->GetNext(pos);
        if (kind && ListHolds(kind->FindChildList(L"Material"), material))
            return true;
    }
    return false;
}

// The first material of the kinds whose texture ("A_41") is the picture (without regard to
// case); null for an empty picture or none. A manufacturer's material is often one of the
// common materials under another name.
CXMLItem* FindMaterialByPicture(const CString& picture, const CXMLDataList* kinds)
{
    for (POSITION pos = kinds && !picture.IsEmpty() ? kinds->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLDataList* materials = MaterialsOfKind(kinds->GetNext(pos));
        for (POSITION at = materials ? materials->GetHeadPosition() : nullptr; at;)
            if (CXMLItem* material = materials->GetNext(at);
                material && EqualNoCase(material->GetAttribute(L"A_41").Str(), picture.Str()))
                return material;
    }
    return nullptr;
}

void RemoveAllAttributes(CXMLItem* item)
{
    // The names are collected first, because removing an attribute while walking the entries would
    // change the list being walked.
    std::vector<CString> names;
    for (const CXMLAttributes::CEntry& entry : item->GetEntries())
        names.push_back(entry.Name());
    for (const CString& name : names)
        item->Remove(name.Str().c_str());
}
} // namespace

CDlgUnitMaterials::CDlgUnitMaterials() : CDialog(IDD_DLG_UNIT_MATERIALS) {}

CXMLDataList& CDlgUnitMaterials::UniversalHandles()
{
    // One list serves every dialog of this class, so a handle remembered at one OK is still the
    // same object in the next run.
    static CXMLDataList* handles = new CXMLDataList; // kept until the library ends
    return *handles;
}

void CDlgUnitMaterials::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_UNIT_DOOR_MODEL, m_doorModel);
    DDX_Control(dx, IDC_UNIT_HANDLE, m_handle);
    // Control ids come from the table, so the swatch and its row cannot drift apart.
    for (int i = 0; i < kMaterialSwatches; ++i)
        DDX_Control(dx, kSwatches[i].id, m_materials[i]);
    DDX_Control(dx, IDC_UNIT_APPLY_ALL, m_checkApplyAll);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

CXMLDataList* CDlgUnitMaterials::MaterialKinds() const
{
    // Null when the caller set no common materials; the searches in this file then find nothing.
    return m_pCommonMaterials ? CCommonXMLMaterial::GetKindList(m_pCommonMaterials) : nullptr;
}

BOOL CDlgUnitMaterials::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgUnitMaterialsLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());

    XLabels::CGroup captions;
    captions.Attach(XLabels::GetGroup(&theLabels, L"DlgUnitMaterials", false));
    for (CXMaterialSelector* swatch : {&m_doorModel, &m_handle})
        swatch->m_nSwatchWidth = swatch->m_nSwatchHeight = 100;
    for (int i = 0; i < kMaterialSwatches; ++i)
    {
        m_materials[i].m_nSwatchWidth = m_materials[i].m_nSwatchHeight = 64;
        // This caption stays, since ShowMaterial changes only the item and the picture. The door
        // model and handle swatches get theirs from ShowItem, which shows the name of the item.
        m_materials[i].m_strCaption = captions.GetLabel(kSwatches[i].captionKey);
    }

    CXMLDataList& handles = UniversalHandles();
    if (m_pUniversal)
    {
        m_pModels = m_pUniversal->GetModelItems();
        if (m_pModels)
        {
            AssignModelPhotos(m_pModels, m_pUniversal, m_pCommonMaterials, L"Universal");
            m_doorModel.m_pItemList = m_pModels;
        }
        // Filled only once. Filling it again would add every handle twice, and replacing the items
        // would break the remembered pointer.
        if (handles.IsEmpty())
        {
            const CXMLDataList* kinds = m_pUniversal->GetHandleCatalogItems();
            const CXMLItem* kind = kinds ? kinds->GetFirstItem() : nullptr;
            // Walks the handles inside each family of the first handle kind; the family itself is
            // not needed, so its parameter has no name.
            ForEachChildItem(kind ? kind->FindChildList(L"I") : nullptr, L"I",
                             [&](const CXMLItem&, const CXMLItem& source)
                             {
                                 auto* handle = new CXMLItem;
                                 handle->SetElementName(L"I");
                                 handle->SetAttributes(&source);
                                 // The item is a copy because its Photo is replaced by a resolved
                                 // path. A source photo of a.jpg is looked up as
                                 // Catalog/Universal/photos/handle/a.jpg, and the catalog keeps
                                 // its short name.
                                 handle->SetAttribute(L"Photo",
                                                      ResolveArchivePicturePlain(
                                                          L"Catalog/Universal/photos/handle/" +
                                                          source.GetAttribute(L"Photo")));
                                 AddItemToList(handle, &handles);
                             });
        }
        m_handle.m_pItemList = &handles;
        // Doors and handle are written from the universal catalog on OK, so both TabVars must name
        // it, whatever catalog they named before.
        for (CTabVarView* tabVar : {&m_doorTabVar, &m_handleTabVar})
        {
            tabVar->SetAttribute("Path", L"Universal");
            tabVar->SetAttribute("File", L"Universal.xml");
        }
    }
    // StyleModel can return a model of this catalog, and ShowItem reads its Photo, so the photos
    // are assigned before the swatches are filled.
    if (m_pStyleCatalog)
        AssignModelPhotos(m_pStyleCatalog->GetModelItems(), m_pStyleCatalog, m_pCommonMaterials,
                          m_strStyleFolder);

    // The kitchen's look first; where the universal catalog or the common materials do not
    // hold it, the choices of the last OK, else the first model and handle.
    CXMLDataList* groups = m_pTable ? m_pTable->GetGroupList() : nullptr;
    // A style found in the table wins over the remembered model. The remembered one is shown only
    // if the current model list still holds that very object.
    if (CXMLItem* model = StyleModel())
        ShowItem(m_doorModel, model);
    else if (ListHolds(m_pModels, s_remembered[kModelChoice]))
        ShowItem(m_doorModel, s_remembered[kModelChoice]);
    else if (m_pModels && !m_pModels->IsEmpty())
        ShowItem(m_doorModel, m_pModels->GetFirstItem());
    if (CXMLItem* handle = TableHandle())
        ShowItem(m_handle, handle);
    else if (ListHolds(&handles, s_remembered[kHandleChoice]))
        ShowItem(m_handle, s_remembered[kHandleChoice]);
    else if (!handles.IsEmpty())
        ShowItem(m_handle, handles.GetFirstItem());
    for (int i = 0; i < kMaterialSwatches; ++i)
    {
        CXMLItem* remembered = s_remembered[kFirstMaterialChoice + i];
        // The remembered material is a fallback for when the table's group is missing or its
        // material is unknown. If that fails too the swatch stays empty, and WriteGroups leaves
        // its layers alone.
        if (!ShowTableMaterial(i, groups) && KindsHold(MaterialKinds(), remembered))
            ShowMaterial(m_materials[i], remembered);
    }
    m_checkApplyAll.SetCheck(BST_CHECKED);
    return TRUE;
}

void CDlgUnitMaterials::ShowItem(CXMaterialSelector& swatch, CXMLItem* item)
{
    // A null item empties the swatch: no caption and no picture name.
    swatch.m_pItem = item;
    swatch.m_strCaption = item ? item->GetDisplayName() : CString();
    swatch.SetPicture(item ? item->GetAttribute(L"Photo") : CString());
}

void CDlgUnitMaterials::ShowMaterial(CXMaterialSelector& swatch, CXMLItem* material)
{
    // The material must not be null; callers check it first.
    swatch.m_pItem = material;
    swatch.SetPicture(ResolveArchivePicturePlain(L"Common" + material->GetPhoto()));
}

CXMLItem* CDlgUnitMaterials::StyleModel() const
{
    const CString style = m_pTable ? m_pTable->GetUIVar(StyleProtocol::kStyleId) : CString();
    // The universal models are searched first, so a style id found in both catalogs shows the
    // universal model.
    if (CXMLItem* model = ModelHolding(m_pModels, style))
        return model;
    // A manufacturer's style: its own model shows what the kitchen has. The swatch's list stays
    // the universal models, and untouched the swatch is no choice (OK writes no door).
    return m_pStyleCatalog ? ModelHolding(m_pStyleCatalog->GetModelItems(), style) : nullptr;
}

CXMLItem* CDlgUnitMaterials::TableHandle() const
{
    const CString id = m_pTable ? m_pTable->GetUIVar(StyleProtocol::kHandleNumberId) : CString();
    // The search covers the shared handle list, so the result can be compared by address with the
    // picker's items and the remembered handle.
    return id.IsEmpty() ? nullptr : FindItemByAttribute(&UniversalHandles(), L"ID", id);
}

bool CDlgUnitMaterials::ShowTableMaterial(int swatch, CXMLDataList* groups)
{
    // The first layer stands for the whole swatch: the carcase shows the material of _1_IN, even
    // if _1_OU has another one.
    const CXMLItem* group = FindItemByAttribute(groups, L"Layer", kSwatches[swatch].layers.front());
    if (!group)
        return false;
    // The name is tried first and the texture only when the name is unknown. If neither matches,
    // the swatch is left untouched and the result is false.
    CXMLItem* material = FindMaterialInKinds(group->GetAttribute(L"Material"), MaterialKinds());
    if (!material)
        material = FindMaterialByPicture(group->GetAttribute(L"A_41"), MaterialKinds());
    if (material)
        ShowMaterial(m_materials[swatch], material);
    return material != nullptr;
}

BOOL CDlgUnitMaterials::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    // The result is added with an or, so cancelling a second picker does not undo a choice made in
    // the first.
    if (id == IDC_UNIT_DOOR_MODEL)
        m_chosen[kModelChoice] |= ChoosePhoto(m_doorModel);
    else if (id == IDC_UNIT_HANDLE)
        m_chosen[kHandleChoice] |= ChoosePhoto(m_handle);
    else if (id == IDC_UNIT_IMPORT_SERIES)
        ImportLastSeries();
    else
    {
        // Material swatches are recognised by the ids in the table. A button that is not one of
        // them, such as OK or Cancel, goes on to the base class.
        for (int i = 0; i < kMaterialSwatches; ++i)
        {
            if (kSwatches[i].id == id)
            {
                m_chosen[kFirstMaterialChoice + i] |= ChooseMaterial(i);
                return TRUE;
            }
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    return TRUE;
}

bool CDlgUnitMaterials::ChoosePhoto(CXMaterialSelector& swatch)
{
    if (!swatch.m_pItemList)
        return false;
    CDlgSelectPhoto picker;
    picker.m_pItems = swatch.m_pItemList;
    picker.m_pSelected = swatch.m_pItem;
    // Confirming the picker counts as a choice even if the item is the one already shown;
    // cancelling leaves the swatch as it was.
    if (picker.DoModal() != IDOK || !picker.m_pSelected)
        return false;
    ShowItem(swatch, picker.m_pSelected);
    return true;
}

bool CDlgUnitMaterials::ChooseMaterial(int swatch)
{
    if (!m_pCommonMaterials)
        return false;
    CDlgSelectMaterial picker;
    picker.m_pKinds = MaterialKinds();
    picker.m_pSelected = m_materials[swatch].m_pItem;
    // The picker gets an empty name where the row has no kind of its own, as with the handle
    // material.
    picker.m_strStartKind = kSwatches[swatch].kind ? kSwatches[swatch].kind : L"";
    if (picker.DoModal() != IDOK || !picker.m_pSelected)
        return false;
    // The choice is only shown here; the table's groups change when OK is pressed.
    ShowMaterial(m_materials[swatch], picker.m_pSelected);
    return true;
}

void CDlgUnitMaterials::ImportLastSeries()
{
    // The table's values again: nothing of them is a choice of this run.
    if (m_pModels && !m_pModels->IsEmpty())
    {
        CXMLItem* model = StyleModel();
        // Unlike the start of the dialog, this falls back straight to the first model and not to
        // the one remembered from the last OK. The handle below follows the same rule.
        ShowItem(m_doorModel, model ? model : m_pModels->GetFirstItem());
    }
    if (!UniversalHandles().IsEmpty())
    {
        CXMLItem* handle = TableHandle();
        ShowItem(m_handle, handle ? handle : UniversalHandles().GetFirstItem());
    }
    CXMLDataList* groups = m_pTable ? m_pTable->GetGroupList() : nullptr;
    for (int i = 0; i < kMaterialSwatches; ++i)
        ShowTableMaterial(i, groups);
    // Cleared after the swatches are reset, so Chosen reports nothing until the user picks again.
    for (bool& chosen : m_chosen)
        chosen = false;
}

SChosenSwatches CDlgUnitMaterials::Chosen() const
{
    SChosenSwatches chosen;
    chosen.doorModel = m_chosen[kModelChoice];
    chosen.handle = m_chosen[kHandleChoice];
    // A chosen swatch is reported as its layers. The door material is row 1, so its mark is number
    // 3, and it adds both _D_D1 and _D_D2.
    for (int i = 0; i < kMaterialSwatches; ++i)
        if (m_chosen[kFirstMaterialChoice + i])
            for (const wchar_t* layer : kSwatches[i].layers)
                chosen.layers.emplace_back(layer);
    return chosen;
}

void CDlgUnitMaterials::CollectDoorEntries(CXMLDataList& entries)
{
    entries.RemoveAll();
    // This dialog offers no choice of finish, so the first finish of the shown model stands for
    // it.
    const CXMLItem* variant = FirstChildItem(m_doorModel.m_pItem, L"I");
    if (!variant)
        return;
    // Set before the check for a series, so a finish without categories still leaves its style id
    // while the door entries stay empty.
    m_ids.style = variant->GetAttribute(L"ID");
    if (!variant->FindChildList(L"Category"))
        return;
    if (const CXMLItem* carcase =
            FirstChildItem(FindVariantCategory(variant, L"CabinetCatalog"), L"Style"))
        m_ids.finishCase = carcase->GetAttribute(L"ID");
    if (const CXMLItem* doors = FindVariantCategory(variant, L"DoorCatalog"))
    {
        // The doors are copied because names are put on them below and the catalog's own items
        // must stay as they are.
        CopyItemList(doors->FindChildList(L"I"), &entries);
        m_ids.frontNumber = doors->GetAttribute(L"FrontNumberID");
        if (const CXMLItem* finish = FirstChildItem(doors, L"Style"))
            m_ids.finishDoor = finish->GetAttribute(L"ID");
    }
    // m_pUniversal is used without a check here; OnOK returns before this call when it is null.
    CopyNamesByKind(&entries, m_pUniversal->GetDoorCatalogItems());
}

void CDlgUnitMaterials::OnOK()
{
    if (m_doorTabVar.IsEmpty())
        return;
    // Nothing is emptied until the catalog the doors come from is known to be there.
    if (!m_pUniversal)
        return;
    m_doorTabVar.GetChildList("I", true)->RemoveAll();

    CXMLItem* handle = m_handle.m_pItem;
    // Set before the handle is written, which takes the number from m_ids; no handle gives an
    // empty number.
    m_ids.handleNumber = handle ? handle->GetAttribute(L"ID") : CString();
    CXMLDataList entries;
    CollectDoorEntries(entries);
    WriteModelDoors(m_doorTabVar, &entries, m_pUniversal, handle);
    WriteModelHandle(m_handleTabVar, m_doorTabVar, m_ids.handleNumber, m_pUniversal, m_pCatalogs);

    // What the swatches show is remembered, whether or not the user touched them. A model from the
    // style catalog may be stored too, but the next run uses it only if the universal list holds
    // it.
    s_remembered[kModelChoice] = m_doorModel.m_pItem;
    s_remembered[kHandleChoice] = m_handle.m_pItem;
    for (int i = 0; i < kMaterialSwatches; ++i)
        s_remembered[kFirstMaterialChoice + i] = m_materials[i].m_pItem;
    m_bApplyAll = m_checkApplyAll.GetCheck() == BST_CHECKED;

    // Without a table there are no groups, and the call returns without writing.
    WriteGroups(m_pTable ? m_pTable->GetGroupList() : nullptr);
    CDialog::OnOK();
}

void CDlgUnitMaterials::WriteGroups(CXMLDataList* groups)
{
    if (!groups)
        return;
    for (int i = 0; i < kMaterialSwatches; ++i)
    {
        const CXMLItem* material = m_materials[i].m_pItem;
        // An empty swatch means no decision, so the groups of its layers keep their material.
        if (!material)
            continue;
        const CString name = material->GetAttribute(L"Name");
        const SMaterialSwatch& swatch = kSwatches[i];
        for (const wchar_t* layer : swatch.layers)
        {
            CXMLItem* group = FindItemByAttribute(groups, L"Layer", layer);
            // Carcase and door materials are written only where the table already has the layer;
            // the other rows add the missing group.
            if (!group && swatch.write == EGroupWrite::ExistingOnly)
                continue;
            // Fresh means that the group starts without attributes, either because it is new or
            // because Replace has just emptied it.
            const bool fresh = !group || swatch.write == EGroupWrite::Replace;
            if (!group)
                group = AddItemToList(m_pUniversal->CreateItem(L"G"), groups);
            else if (swatch.write == EGroupWrite::Replace)
                RemoveAllAttributes(group);
            if (fresh)
            {
                // Replace removed the layer name as well, and without it the group could not be
                // found by its layer again.
                group->SetAttribute(L"Layer", layer);
                group->SetAttribute(L"HM", L"0");
            }
            else if (!EqualNoCase(group->GetAttribute(L"Material").Str(), name.Str()))
            {
                // A manufacturer's group is drawn with the render attributes it carries: the
                // common material chosen instead is looked up by its name.
                group->SetAttribute(L"HM", L"0");
            }
            group->SetAttribute(L"Material", name);
        }
    }
}
