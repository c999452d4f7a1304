/*
 * Turns a series chosen in a dialog into table data, and fills in pictures and names so that the
 * choices can be shown. WriteSeriesChoice is the writing path: doors first, then the handle, then
 * the material groups, which are emptied and rebuilt from up to three sources. Most catalog
 * lookups go through small helpers that accept null and return null, so a chain needs only one
 * test at its end. The picture and name functions write attributes into the items they are given,
 * and no state is kept here between calls.
 */
#include "ModelChoice.h"

#include "PictureFiles.h"
#include "catalogs/CatalogPaths.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/KitchenCatalog.h"
#include "materials/Materials.h"
#include "table/TabCabinet.h"
#include "units/OrnelUnit.h"
#include "xml/XMLLists.h"

namespace
{
// The cast gives null both for a null item and for an item of another class, so one pointer test
// covers both.
const CBw7CatalogA::CItemReference* AsReference(const CXMLItem* item)
{
    return dynamic_cast<const CBw7CatalogA::CItemReference*>(item);
}

// Goes from an ID to the reference in the list and from there to the catalog item behind it. An
// empty ID is never searched for, so it cannot match an entry that has no ID.
CXMLItem* ReferencedCatalogItem(const CXMLDataList* references, const CString& id)
{
    const auto* reference =
        id.IsEmpty() ? nullptr : AsReference(FindItemByAttribute(references, L"ID", id));
    return reference ? reference->GetCatalogItem() : nullptr;
}

// Accepts a null style, so the result of FirstChildItem can be passed in directly.
CXMLItem* FindGroupOfLayer(const CXMLItem* style, const wchar_t* layer)
{
    return style ? FindItemByAttribute(style->FindChildList(L"G"), L"Layer", layer) : nullptr;
}

// The unit code of a TabVar's "Units": a symbol ("cm") as the table writes it, or a unit name.
std::int32_t UnitsOf(const CString& units)
{
    const std::int32_t symbol = ParseUnitSymbol(units);
    // A symbol result of 0 means the text was not read as a symbol, and only then is it tried as a
    // unit name.
    return symbol ? symbol : ParseUnitName(units);
}

// Items for a TabVar come from the table's own factory, so their Vars and groups are the
// table's classes; a TabVar outside any document takes the catalog's.
CXMLItem* NewItemFor(const CTabVarView& tabVar, CBw7CatalogA* catalog, const wchar_t* name)
{
    if (CXMLFile* document = tabVar.GetDocument())
        return document->CreateItem(name);
    return catalog->CreateItem(name);
}
} // namespace

CXMLItem* FindVariantCategory(const CXMLItem* variant, const wchar_t* kind)
{
    return variant ? FindItemByAttribute(variant->FindChildList(L"Category"), L"K", kind) : nullptr;
}

CXMLItem* FirstChildItem(const CXMLItem* owner, const wchar_t* elementName)
{
    const CXMLDataList* list = owner ? owner->FindChildList(elementName) : nullptr;
    return list ? list->GetFirstItem() : nullptr;
}

CString GetMaterialPicturePath(CBw7CatalogA* catalog, CCommonXMLMaterial* common,
                               const CString& material)
{
    // The catalog is asked first, so its material wins when the common materials hold one of the
    // same name.
    const CXMaterial* found =
        catalog ? FindMaterialInKinds(material, catalog->GetKindList()) : nullptr;
    if (!found && common)
        found = FindMaterialInKinds(material, CCommonXMLMaterial::GetKindList(common));
    if (!found)
        return CString();
    return L"common/material/high/" + found->GetAttribute(L"A_41");
}

CString GetDoorPicturePath(CBw7CatalogA* catalog, const CString& folder, const CString& kind,
                           const CString& id)
{
    // Two lookups in a row: the kind item by K, then the door by ID among that kind's own entries.
    // The same ID under another kind is therefore not found.
    const CXMLItem* kindItem =
        catalog && !kind.IsEmpty()
            ? FindItemByAttribute(catalog->GetDoorCatalogItems(), L"K", kind)
            : nullptr;
    const CXMLItem* entry =
        kindItem && !id.IsEmpty() ? FindItemByAttribute(kindItem->FindChildList(L"I"), L"ID", id)
                                  : nullptr;
    if (!entry)
        return CString();
    const CString name = GetCatalogDataName(folder, L"photos/door/" + entry->GetAttribute(L"Photo"));
    return name.IsEmpty() ? CString() : ResolveArchivePicturePlain(name);
}

void AssignModelPhotos(CXMLDataList* models, CBw7CatalogA* catalog, CCommonXMLMaterial* common,
                       const CString& folder)
{
    for (POSITION m = models ? models->GetHeadPosition() : nullptr; m;)
    {
        CXMLItem* model = models->GetNext(m);
        const CXMLDataList* variants = model ? model->FindChildList(L"I") : nullptr;
        for (POSITION v = variants ? variants->GetHeadPosition() : nullptr; v;)
        {
            CXMLItem* variant = variants->GetNext(v);
            // Each continue from here on leaves the whole variant: one without a door category, a
            // door or a finish group also keeps its carcase styles as they were.
            const CXMLItem* doors = FindVariantCategory(variant, L"DoorCatalog");
            if (!doors)
                continue;
            const CXMLDataList* entries = doors->FindChildList(L"I");
            const CXMLItem* entry = FindItemByAttribute(entries, L"K", L"kDoor");
            // Without a "kDoor" entry the first entry stands in. If there is none either, entry
            // stays null, FirstChildItem passes that on, and the test of door ends the pass before
            // entry is used.
            if (!entry)
                entry = entries ? entries->GetFirstItem() : nullptr;
            const CXMLItem* door = FirstChildItem(entry, L"I");
            if (!door)
                continue;
            // This is set on the model once per variant, so the last variant with a door decides.
            // With three variants of which the third has no door, the model ends with the second
            // one's picture.
            model->SetAttribute(L"Photo", GetDoorPicturePath(catalog, folder,
                                                             entry->GetAttribute(L"K"),
                                                             door->GetAttribute(L"ID")));

            // The variant's picture comes from one layer only, "_D_D1" of the first door finish;
            // the carcase styles below use "_1_OU" in the same way.
            const CXMLItem* finish = FindGroupOfLayer(FirstChildItem(doors, L"Style"), L"_D_D1");
            if (!finish)
                continue;
            variant->SetAttribute(
                L"Photo", GetMaterialPicturePath(catalog, common, finish->GetAttribute(L"Material")));

            const CXMLItem* carcases = FindVariantCategory(variant, L"CabinetCatalog");
            const CXMLDataList* styles = carcases ? carcases->FindChildList(L"Style") : nullptr;
            for (POSITION s = styles ? styles->GetHeadPosition() : nullptr; s;)
            {
                CXMLItem* style = styles->GetNext(s);
                if (const CXMLItem* group = FindGroupOfLayer(style, L"_1_OU"))
                    style->SetAttribute(L"Photo", GetMaterialPicturePath(
                                                      catalog, common, group->GetAttribute(L"Material")));
            }
        }
    }
}

// Changes the entries in place. An entry whose ID leads to no catalog item is left as it is.
void CompleteNamesAndPhotos(CXMLDataList* kinds, CBw7CatalogA* catalog, const CString& category)
{
    const CXMLDataList* references = catalog ? catalog->GetCategoryReferences(category) : nullptr;
    if (!kinds || !references)
        return;
    for (POSITION k = kinds->GetHeadPosition(); k;)
    {
        const CXMLItem* kind = kinds->GetNext(k);
        const CXMLDataList* entries = kind ? kind->FindChildList(L"I") : nullptr;
        for (POSITION e = entries ? entries->GetHeadPosition() : nullptr; e;)
        {
            CXMLItem* entry = entries->GetNext(e);
            const CXMLItem* item =
                entry ? ReferencedCatalogItem(references, entry->GetAttribute(L"ID")) : nullptr;
            if (!item)
                continue;
            TakeMissingNameAndPhoto(entry, *item);
        }
    }
}

void CopyStyleGroups(const CXMLDataList* source, CXMLDataList* tableGroups, CBw7CatalogA* catalog)
{
    if (!source || !tableGroups || !catalog)
        return;
    for (POSITION pos = source->GetHeadPosition(); pos;)
    {
        const CXMLItem* group = source->GetNext(pos);
        if (!group)
            continue;
        const CString layer = group->GetAttribute(L"Layer");
        // Looking the layer up before adding keeps one group per layer, also across several calls
        // on the same list. If one source gives layer A material X and a later one gives it Y, a
        // single group A with Y remains.
        CXMLItem* target = FindItemByAttribute(tableGroups, L"Layer", layer);
        if (!target)
            target = AddItemToList(catalog->CreateItem(L"G"), tableGroups);
        target->SetAttribute(L"Layer", layer);
        target->SetAttribute(L"Material", group->GetAttribute(L"Material"));
    }
}

void WriteModelDoors(CTabVarView& doorTabVar, const CXMLDataList* entries, CBw7CatalogA* catalog,
                     const CXMLItem* handle)
{
    CXMLDataList* doors = doorTabVar.GetChildList("I", true);
    if (!doors || !entries || !catalog)
        return;
    const CXMLDataList* references = catalog->GetCategoryReferences(L"DoorCatalog");
    auto* table = dynamic_cast<CXMLTabCabinet*>(doorTabVar.GetDocument());
    const CString handleId = handle ? handle->GetAttribute(L"ID") : CString();
    const CString units = doorTabVar.GetAttribute("Units");

    for (POSITION pos = entries->GetHeadPosition(); pos;)
    {
        const CXMLItem* entry = entries->GetNext(pos);
        if (!entry)
            continue;
        CXMLItem* item = NewItemFor(doorTabVar, catalog, L"I");
        // The entry's own attributes go in first, so an item the catalog does not know still
        // carries what the entry said.
        item->SetAttributes(entry);
        item->SetAttribute(L"bUse", L"1");
        if (handle)
            item->SetAttribute(L"IDH", handleId);
        if (item->GetAttribute(L"ID").IsEmpty())
        {
            const CXMLItem* first = FirstChildItem(entry, L"I");
            if (!first)
            {
                // The item is not in any list yet, so it has to be deleted here; from
                // AddItemToList on, the list holds it.
                delete item;
                continue;
            }
            item->SetAttributes(first);
        }
        item = AddItemToList(item, doors);

        CXMLItem* catalogItem = ReferencedCatalogItem(references, item->GetAttribute(L"ID"));
        // The item is already in the list at this point. Without a catalog match it stays there
        // with the entry's attributes, but gets no catalog Vars or units.
        if (!catalogItem)
            continue;
        // The kind must be read before Assign, which overwrites it. The element name, "bUse" and K
        // are then set again, so that the copy remains a used "I" item of the kind chosen.
        const CString kind = item->GetAttribute(L"K");
        item->Assign(catalogItem);
        item->SetElementName(L"I");
        item->SetAttribute(L"bUse", L"1");
        item->SetAttribute(L"K", kind);
        // The copy replaced every attribute; the handle chosen for the doors is kept.
        if (handle)
            item->SetAttribute(L"IDH", handleId);
        CXMLDataList* vars = item->GetChildList(L"Var");
        // Assign has brought along the catalog item's Vars; they are dropped so that they do not
        // stand beside the ones collected next.
        vars->RemoveAll();
        CollectInheritedVars(catalogItem, vars);
        // Must follow the collecting, since it works on the values now in the list. Without
        // "Units" on the TabVar the values stay as collected.
        if (!units.IsEmpty())
            AppendUnitsToVarValues(vars, UnitsOf(units));
        if (table)
            table->CopyListedAttributes(references, item);
    }
}

void WriteModelHandle(CTabVarView& handleTabVar, CTabVarView& doorTabVar, const CString& handleId,
                      CBw7CatalogA* catalog, CCatalogs* index)
{
    if (!catalog || handleTabVar.IsEmpty())
        return;
    CXMLDataList* items = handleTabVar.GetChildList("I", true);
    CXMLItem* item = items->GetFirstItem();
    if (!item)
    {
        // Only a new item is given its K here; an existing first item keeps the one it has.
        item = AddItemToList(NewItemFor(handleTabVar, catalog, L"I"), items);
        item->SetAttribute(L"K", L"kHandle");
    }
    // Written even when handleId is empty, so choosing no handle clears the ID of the previous
    // one.
    item->SetAttribute(L"ID", handleId);
    if (auto* table = dynamic_cast<CXMLTabCabinet*>(handleTabVar.GetDocument()))
    {
        if (CXMLItem* filled = table->SetKindItem(handleTabVar.GetItem(), L"HandleCatalog",
                                                  L"kHandle", false, index,
                                                  catalog->GetCategoryReferences(L"HandleCatalog"),
                                                  nullptr))
            item = filled;
    }
    const CString path = doorTabVar.GetAttribute("Path");
    const CString file = doorTabVar.GetAttribute("File");
    item->SetAttribute(L"Path", path);
    item->SetAttribute(L"File", file);
    handleTabVar.SetAttribute("Path", path);
    handleTabVar.SetAttribute("File", file);
}

// Both TabVar pointers must be set, as they are used without a test; the handle, carcase, variant
// and table may be null. Ids for parts that are not found keep the value the caller passed in,
// except handleNumber, which is always set.
bool WriteSeriesChoice(const SSeriesChoice& choice, SModelIds& ids)
{
    CBw7CatalogA* catalog = choice.catalog;
    ids.handleNumber = choice.handle ? choice.handle->GetAttribute(L"ID") : CString();
    WriteModelDoors(*choice.doorTabVar, choice.doorEntries, catalog, choice.handle);
    WriteModelHandle(*choice.handleTabVar, *choice.doorTabVar, ids.handleNumber, catalog,
                     choice.index);
    // Doors and handle are already written here. Having no table counts as success, while the
    // false below means only that the groups were left alone.
    if (!choice.table)
        return true;
    CXMLDataList* groups = choice.table->GetGroupList();
    if (!groups || !choice.doorList || !catalog)
        return false;

    // Emptied only after the checks above, so a missing door list or catalog does not cost the
    // table its old groups.
    groups->RemoveAll();
    const CXMLItem* first = choice.doorList->GetFirstItem();
    // The way goes up from the first door entry to the item that holds it, because the front
    // number and the door finish sit there. With an empty door list this part is skipped, but the
    // handle and carcase groups are still copied.
    if (const CXMLItem* doors = first ? first->GetParentItem() : nullptr)
    {
        ids.frontNumber = doors->GetAttribute(L"FrontNumberID");
        if (const CXMLItem* finish = FirstChildItem(doors, L"Style"))
        {
            ids.finishDoor = finish->GetAttribute(L"ID");
            CopyStyleGroups(finish->FindChildList(L"G"), groups, catalog);
        }
    }
    // The order decides between sources: door finish, handle, carcase. For a layer that both the
    // finish and the carcase name, the carcase's material stays.
    if (choice.handle)
        CopyStyleGroups(choice.handle->FindChildList(L"G"), groups, catalog);
    if (choice.carcase)
    {
        ids.finishCase = choice.carcase->GetAttribute(L"ID");
        CopyStyleGroups(choice.carcase->FindChildList(L"G"), groups, catalog);
    }
    // Runs after the last copy, so that groups from all three sources are included; the copies
    // themselves carry only layer and material name.
    if (const CXMLDataList* kinds = catalog->GetKindList())
        CXMLTabCabinet::ResolveGroupMaterials(groups, kinds);
    if (choice.variant)
        ids.style = choice.variant->GetAttribute(L"ID");
    return true;
}
