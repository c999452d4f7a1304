/*
 * Ties three controls together: the door kind list decides which models the model combo offers,
 * and the two combos together form the pair that is stored for that kind. Every change of kind,
 * model or handle, also one made in the photo picker, ends in StoreCurrentDoor, which reads both
 * combos and writes into m_doors. That clone exists only once OnInitDialog has run with both
 * m_pTable and m_pTab set, so the methods that write test it first. Apply finishes the clone and
 * copies its items back into the table's own list.
 */
#include "DlgChildSelectDoor.h"

#include "DlgSelectPhoto.h"
#include "PanelIds.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/KitchenCatalog.h"
#include "model/PictureFiles.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// The combos list references, while the photo and the catalog's own IDs are read from the item a
// reference points to. A null reference, as from a combo without a selection, gives null.
CXMLItem* CatalogItemOf(CXMLItem* reference)
{
    CBw7CatalogA::CReference view;
    view.Attach(reference);
    return reference ? view.GetCatalogItem() : nullptr;
}
} // namespace

CDlgChildSelectDoor::CDlgChildSelectDoor() = default;
CDlgChildSelectDoor::~CDlgChildSelectDoor() = default;

UINT CDlgChildSelectDoor::GetTemplateID() const
{
    return IDD_DLGCHILD_SELECT_DOOR;
}

void CDlgChildSelectDoor::DoDataExchange(CDataExchange* dx)
{
    CChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DOOR_LIST, m_listDoors);
    DDX_Control(dx, IDC_DOOR_MODEL, m_comboModel);
    DDX_Control(dx, IDC_DOOR_HANDLE, m_comboHandle);
    DDX_Control(dx, IDC_DOOR_PHOTO, m_photoDoor);
    DDX_Control(dx, IDC_DOOR_HANDLE_PHOTO, m_photoHandle);
}

CXMLDataList* CDlgChildSelectDoor::References(const wchar_t* category) const
{
    return m_pCatalog ? m_pCatalog->GetCategoryReferences(category) : nullptr;
}

// An empty kind means that no door is selected; OnSelchangeDoorList, StoreCurrentDoor and the door
// side of OnClickPhoto then return without doing anything.
CString CDlgChildSelectDoor::DoorKind() const
{
    const CXMLItem* door = CXListBox::GetItemAt(-1, const_cast<CXListBox*>(&m_listDoors));
    return door ? door->GetAttribute(L"K") : CString();
}

// For the catalog path "A" and the kind "door" this gives the data folder plus
// "\catalog\A\photos\door". There is no separator at the end, so a caller that appends a file name
// adds it, as OnClickPhoto does.
CString CDlgChildSelectDoor::PhotoFolder(const wchar_t* kind) const
{
    return g_strDataFolder + L"\\catalog\\" + (m_pTable ? m_pTable->GetCatalogPath() : CString()) +
           L"\\photos\\" + kind;
}

BOOL CDlgChildSelectDoor::OnInitDialog()
{
    CChildDialog::OnInitDialog();
    if (!m_pTable)
        return FALSE;
    if (m_pTab)
    {
        // The copy every choice goes into; the table's own TabVar changes on Apply only.
        m_doors.reset(m_pTable->GetDoorsTabVar(m_pTab)->Clone(nullptr));
        // The copy starts with every kind marked as not in use. An item whose "bUse" is not "1"
        // when Apply runs can be dropped there.
        CXMLDataList* items = m_doors->GetChildList(L"I");
        for (POSITION pos = items->GetHeadPosition(); pos;)
            items->GetNext(pos)->SetAttribute(L"bUse", L"0");
    }
    // The slides need their photo control and folder before OnSelchangeDoorList at the end,
    // because that call already shows the first photos.
    m_slideDoor.m_pPhoto = &m_photoDoor;
    m_slideHandle.m_pPhoto = &m_photoHandle;
    m_photoDoor.SetCornerMarker();
    m_photoHandle.SetCornerMarker();
    m_slideDoor.SetFolder(PhotoFolder(L"door"));
    m_slideHandle.SetFolder(PhotoFolder(L"handle"));
    if (m_pDoorList)
        CXListBox::SetItemListMasked(m_pDoorList, &m_listDoors, L"IC", 1, 8);
    else
        m_listDoors.ResetContent();
    // Handles do not depend on the door kind, so this combo is filled once, while the model combo
    // is refilled with every change of kind.
    if (CXMLDataList* handles = References(L"HandleCatalog"))
        CXComboBox::SetItemListWhere(handles, &m_comboHandle, L"K", L"kHandle");
    OnSelchangeDoorList();
    return TRUE;
}

// Restores the choice of the newly selected kind in three steps: the item already in the copy,
// else the index entry for the kind, else the first model and the first handle.
void CDlgChildSelectDoor::OnSelchangeDoorList()
{
    const CString kind = DoorKind();
    if (kind.IsEmpty() || !m_doors)
        return;
    CXMLDataList* doors = References(L"DoorCatalog");
    if (doors)
        CXComboBox::SetItemListWhere(doors, &m_comboModel, L"K", kind.Str().c_str());
    // The fallback comes first; the lookups below replace it where they find something. An empty
    // combo gets -1, which is no selection.
    m_comboModel.SetCurSel(m_comboModel.GetCount() > 0 ? 0 : -1);
    m_comboHandle.SetCurSel(m_comboHandle.GetCount() > 0 ? 0 : -1);
    CXMLDataList* items = m_doors->GetChildList(L"I");
    const CXMLItem* item = FindItemByAttribute(items, L"K", kind.Str().c_str());
    if (!item)
        SelectIndexDefaults(kind);
    else
    {
        CXComboBox::SelectItem(&m_comboModel,
                               FindItemByAttribute(doors, L"ID",
                                                   item->GetAttribute(L"ID").Str().c_str()),
                               false);
        CXComboBox::SelectItem(
            &m_comboHandle,
            FindItemByAttribute(References(L"HandleCatalog"), L"ID",
                                item->GetAttribute(L"IDH").Str().c_str()),
            false);
    }
    // Both combos must have their final selection before either handler runs. Each handler stores
    // the model and the handle together, so storing after only one was set would overwrite the
    // kind's other stored ID with the fallback.
    OnSelchangeHandle();
    OnSelchangeDoorModel();
}

// Returns false when there is no index, no Tab or no entry for this kind in the Tab's catalog
// file; the first entries chosen by the caller then stay selected.
bool CDlgChildSelectDoor::SelectIndexDefaults(const CString& kind)
{
    if (!m_pCatalogs || !m_pTab)
        return false;
    // Looked up only: showing the panel adds nothing to the index.
    const CXMLItem* entry = m_pCatalogs->FindCatalogItem(
        m_pTab->GetAttribute(L"Path"), m_pTab->GetAttribute(L"File"), L"DoorCatalog", kind);
    if (!entry)
        return false;
    m_comboModel.SelectByAttribute(L"ID", entry->GetAttribute(L"ID").Str().c_str(), false);
    m_comboHandle.SelectByAttribute(L"ID", entry->GetAttribute(L"IDH").Str().c_str(), false);
    return true;
}

void CDlgChildSelectDoor::OnSelchangeDoorModel()
{
    const CXMLItem* entry = CatalogItemOf(CXComboBox::GetItemAt(-1, &m_comboModel));
    if (!entry)
        return;
    m_slideDoor.ShowPhoto(entry->GetAttribute(L"Photo"));
    StoreCurrentDoor();
}

void CDlgChildSelectDoor::OnSelchangeHandle()
{
    const CXMLItem* entry = CatalogItemOf(CXComboBox::GetItemAt(-1, &m_comboHandle));
    if (!entry)
        return;
    const CString photo = entry->GetAttribute(L"Photo");
    // A handle without a "Photo" is shown by its ID: with the ID "H7" and no photo name, the slide
    // is asked for "H7".
    m_slideHandle.ShowPhoto(photo.IsEmpty() ? entry->GetAttribute(L"ID") : photo);
    StoreCurrentDoor();
}

// Keeps one item per door kind in the copy: the first choice for a kind creates it, later ones
// overwrite its "ID" and "IDH". m_pTable is used without a test because m_doors is only ever
// created from a table.
void CDlgChildSelectDoor::StoreCurrentDoor()
{
    const CString kind = DoorKind();
    if (kind.IsEmpty() || !m_doors)
        return;
    CXMLDataList* items = m_doors->GetChildList(L"I");
    CXMLItem* item = FindItemByAttribute(items, L"K", kind.Str().c_str());
    if (!item)
    {
        item = m_pTable->CreateItem(L"I");
        item->SetAttribute(L"K", kind);
        AddItemToList(item, items);
    }
    const CXMLItem* door = CXComboBox::GetItemAt(-1, &m_comboModel);
    const CXMLItem* handle = CXComboBox::GetItemAt(-1, &m_comboHandle);
    if (!door || !handle)
        return;
    item->SetAttribute(L"ID", door->GetAttribute(L"ID"));
    item->SetAttribute(L"IDH", handle->GetAttribute(L"ID"));
    m_pTable->SetKindItem(m_doors.get(), L"DoorCatalog", kind, false, m_pCatalogs,
                          References(L"DoorCatalog"), nullptr);
}

// Runs the photo picker for the door models of the current kind or for all handles of kind
// "kHandle", then treats the picked entry like a choice made in the combo.
void CDlgChildSelectDoor::OnClickPhoto(bool door)
{
    const CString kind = door ? DoorKind() : CString(L"kHandle");
    CXMLDataList* references = References(door ? L"DoorCatalog" : L"HandleCatalog");
    if (!m_pCatalog || kind.IsEmpty() || !references)
        return;
    const CString folder = PhotoFolder(door ? L"door" : L"handle") + L"\\";
    // The picker gets the references themselves, so each one of this kind first receives its full
    // picture path. The path is built from the catalog item's own "Photo", not from the
    // reference's, so opening the picker again does not prefix the folder twice.
    for (POSITION pos = references->GetHeadPosition(); pos;)
    {
        CXMLItem* reference = references->GetNext(pos);
        const CXMLItem* entry = CatalogItemOf(reference);
        if (entry && reference->GetAttribute(L"K").CompareNoCase(kind) == 0)
        {
            bool found = false;
            reference->SetAttribute(
                L"Photo", ResolveArchivePicture(folder + entry->GetAttribute(L"Photo"), found));
        }
    }
    CXComboBox& combo = door ? m_comboModel : m_comboHandle;
    CDlgSelectPhoto picker;
    picker.m_pItems = references;
    picker.m_strFilterAttribute = L"K";
    picker.m_strFilterValue = kind;
    picker.m_pSelected = CXComboBox::GetItemAt(-1, &combo);
    if (picker.DoModal() != IDOK || !picker.m_pSelected)
        return;
    CXComboBox::SelectItem(&combo, picker.m_pSelected, false);
    // The handler is called directly so that the slide and the stored pair follow the picked
    // entry.
    door ? OnSelchangeDoorModel() : OnSelchangeHandle();
}

// Runs SetKindItem for each kind of the door list, including those the user never selected.
// Without a door list the loop does not start. Relies on Apply having checked m_doors and
// m_pTable.
void CDlgChildSelectDoor::FillAllDoorKinds()
{
    for (POSITION pos = m_pDoorList ? m_pDoorList->GetHeadPosition() : nullptr; pos;)
        m_pTable->SetKindItem(m_doors.get(), L"DoorCatalog",
                              m_pDoorList->GetNext(pos)->GetAttribute(L"K"), false, m_pCatalogs,
                              References(L"DoorCatalog"), nullptr);
}

void CDlgChildSelectDoor::Apply()
{
    if (!m_doors || !m_pTable || !m_pTab)
        return;
    // The kinds are filled in first, so that the pair shown in the combos is written last and
    // stands for the current kind.
    FillAllDoorKinds();
    CXMLDataList* items = m_doors->GetChildList(L"I");
    const CString kind = DoorKind();
    CXMLItem* item = kind.IsEmpty() ? nullptr : FindItemByAttribute(items, L"K", kind.Str().c_str());
    const CXMLItem* door = CatalogItemOf(CXComboBox::GetItemAt(-1, &m_comboModel));
    const CXMLItem* handle = CatalogItemOf(CXComboBox::GetItemAt(-1, &m_comboHandle));
    // Kinds not in use are dropped only when the current kind has an item and both combos lead to
    // a catalog item; otherwise the whole list is handed over.
    if (item && door && handle)
    {
        item->SetAttribute(L"ID", door->GetAttribute(L"ID"));
        item->SetAttribute(L"IDH", handle->GetAttribute(L"ID"));
        for (POSITION pos = items->GetHeadPosition(); pos;)
        {
            // GetNext moves the position on before the item is removed, so the loop never
            // continues from a removed entry.
            CXMLItem* candidate = items->GetNext(pos);
            if (candidate->GetAttribute(L"bUse") != L"1")
                RemoveItemFromList(candidate, items);
        }
    }
    // The table's list is emptied and filled with copies; m_doors keeps its own items, so the
    // panel can go on working with it.
    CXMLDataList* own = m_pTable->GetDoorsTabVar(m_pTab)->GetChildList(L"I");
    own->DeleteAll();
    CopyItemList(items, own);
}

BOOL CDlgChildSelectDoor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_DOOR_LIST && code == LBN_SELCHANGE)
        return OnSelchangeDoorList(), TRUE;
    if (id == IDC_DOOR_MODEL && code == CBN_SELCHANGE)
        return OnSelchangeDoorModel(), TRUE;
    if (id == IDC_DOOR_HANDLE && code == CBN_SELCHANGE)
        return OnSelchangeHandle(), TRUE;
    if ((id == IDC_DOOR_PHOTO || id == IDC_DOOR_HANDLE_PHOTO) && code == STN_CLICKED)
        return OnClickPhoto(id == IDC_DOOR_PHOTO), TRUE;
    return CChildDialog::OnCommand(wParam, lParam);
}
