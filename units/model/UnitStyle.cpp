// Styles put on a built unit in place: the model's door textures, handle, carcass, countertop
// and molding materials replace the unit's, and the style is merged into the unit's table so
// that saving, reporting and rebuilding see the new look.
#include "model/Unit.h"

#include "StyleProtocol.h"
#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "model/BlockLayer.h"
#include "model/Counter.h"
#include "molding/Molding.h"
#include "table/MaterialLayers.h"
#include "table/TableVars.h"
#include "tiles/Tile.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cmath>
#include <vector>

using irr::core::vector3df;

namespace
{
double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The item of list whose attribute equals value without regard to case; null for none.
CXMLItem* FindNoCase(const CXMLDataList* list, const wchar_t* name, const CString& value)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        if (CXMLItem* item = list->GetNext(pos);
            item && EqualNoCase(item->GetAttribute(name).Str(), value.Str()))
            return item;
    return nullptr;
}

// The item's "Var" list replaced by copies of the source's (none when the source has none).
void ReplaceVars(CXMLItem* item, const CXMLItem* source)
{
    if (CXMLDataList* own = item->FindChildList(L"Var"))
        own->RemoveAll();
    const CXMLDataList* vars = source->FindChildList(L"Var");
    if (!vars || vars->IsEmpty())
        return;
    CXMLDataList* target = item->GetChildList(L"Var");
    for (POSITION pos = vars->GetHeadPosition(); pos;)
        if (const CXMLItem* var = vars->GetNext(pos))
            AddItemToList(var->Clone(item), target);
}

// The style's countertop material: the "CounterMaterial" dialog variable, when it has one.
const CXMLItem* CounterMaterial(CXML3DTabCabinet& style)
{
    return FindItemByAttribute(style.GetUIVarList(false), L"Name", StyleProtocol::kCounterMaterial);
}

// Each group of the style replaces the unit's group of the same layer, or joins the unit's.
void MergeGroupsByLayer(const CXMLDataList* styleGroups, CXMLDataList* unitGroups)
{
    for (POSITION pos = styleGroups ? styleGroups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* group = styleGroups->GetNext(pos);
        if (!group)
            continue;
        if (CXMLItem* own = FindLayerGroup(unitGroups, group->GetAttribute(L"Layer")))
        {
            own->Clear();
            own->SetElementName(L"G");
            own->SetAttributes(group);
        }
        else if (unitGroups)
            AddItemToList(group->Clone(nullptr), unitGroups);
    }
}

// The style's door definition a door item of the unit takes: the one of the same "IDC" when
// both carry one, else the first of the item's kind "K", the kind the fronts are laid out by.
// Door items written from a catalog carry no "IDC": paired by it alone, they never took the
// new door model, and a saved project reopened with the old one.
const CXMLItem* PairedDefinition(const CXMLItem& door, const CXMLDataList* definitions)
{
    if (const CString idc = door.GetAttribute(L"IDC"); !idc.IsEmpty())
        if (const CXMLItem* same = FindNoCase(definitions, L"IDC", idc))
            return same;
    return FindNoCase(definitions, L"K", door.GetAttribute(L"K"));
}

// The unit's door items (the "kDoor" group of its first tab); null when it has none.
CXMLDataList* DoorItemsOf(CXML3DTabCabinet& table)
{
    CXML3DTabCabinet::CTab tab(table.GetFirstTab());
    CXMLItem* doors = tab.IsEmpty() ? nullptr : GetTabVar(tab, CString(L"kDoor"), false);
    return doors ? doors->FindChildList(L"I") : nullptr;
}

// Each door item paired with a style definition takes the definition's "Var" list and
// attributes, and the style's door folder and file where the definition names no folder (the
// door pictures and handle blocks are found there). Kinds the style does not define keep their own. Merging twice
// gives what merging once gives.
void MergeDoorItems(CXMLDataList* doors, const CXMLItem* doorGroup, const CString& handleId)
{
    const CXMLDataList* definitions = doorGroup ? doorGroup->FindChildList(L"I") : nullptr;
    for (POSITION pos = doors ? doors->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* door = doors->GetNext(pos);
        if (!door)
            continue;
        const CXMLItem* definition = PairedDefinition(*door, definitions);
        if (definition)
        {
            ReplaceVars(door, definition);
            door->SetAttributes(definition);
            // A definition in a folder of its own keeps it; the file goes with the folder.
            if (definition->GetAttribute(L"Path").IsEmpty())
                for (const wchar_t* name : {L"Path", L"File"})
                    if (definition->GetAttribute(name).IsEmpty())
                        door->SetAttribute(name, doorGroup->GetAttribute(name).Str().c_str());
        }
        // The style's handle now stands on every front that had a handle: each of them names
        // it, or the unit built again from the table would look for a handle item the merge
        // has renamed and lose the handle.
        if (!handleId.IsEmpty() && (definition || !door->GetAttribute(L"IDH").IsEmpty()))
            door->SetAttribute(L"IDH", handleId.Str().c_str());
    }
}

// The items of the style's TabVar of the kind removed.
void RemoveTabVarItems(CXML3DTabCabinet& style, const wchar_t* kind)
{
    const CXMLItem* group = style.FindTabVar(false, CString(kind));
    if (CXMLDataList* items = group ? group->FindChildList(L"I") : nullptr)
        items->RemoveAll();
}

// A style that names the parts the user chose ("Chosen", from the unit materials dialog) keeps
// only those: the material groups of the chosen layers, the door items when the door model was
// chosen, the handle item when the handle or the door model was (the doors name their handle).
// The dialog's other swatches only showed the kitchen's look, or stood in for it where the
// universal catalog does not hold it. False, and the style whole, without the item.
bool NarrowToChosen(CXML3DTabCabinet& style)
{
    const CXMLItem* item =
        FindItemByAttribute(style.GetUIVarList(false), L"Name", StyleProtocol::kChosen);
    if (!item)
        return false;
    const CString chosen = item->GetAttribute(L"Value");
    if (CXMLDataList* groups = style.GetMaterialGroups(false))
        for (POSITION pos = groups->GetHeadPosition(); pos;)
        {
            const POSITION at = pos;
            const CXMLItem* group = groups->GetNext(pos);
            if (!group ||
                !StyleProtocol::IsChosen(chosen, group->GetAttribute(L"Layer").Str().c_str()))
                groups->RemoveAt(at);
        }
    const bool doors = StyleProtocol::IsChosen(chosen, StyleProtocol::kDoorModel);
    if (!doors)
        RemoveTabVarItems(style, L"kDoor");
    if (!doors && !StyleProtocol::IsChosen(chosen, StyleProtocol::kHandle))
        RemoveTabVarItems(style, L"kHandle");
    return true;
}

bool HasItems(const CXMLItem* group)
{
    const CXMLDataList* items = group ? group->FindChildList(L"I") : nullptr;
    return items && !items->IsEmpty();
}

// Whether the style changes the fronts: their door models, their handle or a door layer.
bool ChangesFronts(const CXMLItem* doorGroup, const CXMLItem* handleGroup,
                   const CXMLDataList* groups)
{
    if (HasItems(doorGroup) || HasItems(handleGroup))
        return true;
    for (const wchar_t* layer : {L"_D_D1", L"_D_D2", L"_D_D3"})
        if (FindLayerGroup(groups, CString(layer)))
            return true;
    return false;
}

// The style's handle onto the unit's first handle item (its "Var" list and attributes) and the
// style's door definitions onto the door items they pair with. The fronts are laid out from
// what this gives, live as when the unit is built again from its table.
void MergeFronts(CXML3DTabCabinet& style, CXML3DTabCabinet& table)
{
    const CXMLItem* handleGroup = style.FindTabVar(false, CString(L"kHandle"));
    const CXMLDataList* styleHandles = handleGroup ? handleGroup->FindChildList(L"I") : nullptr;
    const CXMLItem* styleHandle = styleHandles ? styleHandles->GetFirstItem() : nullptr;
    CXMLDataList* unitHandles = table.GetCategoryItems(CString(L"HandleCatalog"), false);
    CXMLItem* unitHandle = unitHandles ? unitHandles->GetFirstItem() : nullptr;
    CString handleId;
    if (styleHandle && unitHandle)
    {
        handleId = styleHandle->GetAttribute(L"ID");
        ReplaceVars(unitHandle, styleHandle);
        unitHandle->SetAttributes(styleHandle);
    }
    MergeDoorItems(DoorItemsOf(table), style.FindTabVar(false, CString(L"kDoor")), handleId);
}
} // namespace

void CUnit::PlaceStyleHandles(CXMLItem* handleGroup, int segment, const FrontRecord& record,
                              CXMLDataList* definitions, CXMLDataList* materialGroups)
{
    const CXMLDataList* items = handleGroup ? handleGroup->FindChildList(L"I") : nullptr;
    const CXMLItem* definition = FindNoCase(definitions, L"K", FrontKindToName(record.Kind));
    // The style's handle the front's definition names, as the unit built again from its
    // table finds it; none named, none placed.
    const CXMLItem* handle = HandleOfDefinition(items, definition);
    if (!handle)
        return;
    const CString path = handleGroup->GetAttribute(L"Path");
    double thickness = COrnelUnit(CString(L"2cm")).GetDrawingValue();
    double offset = 0;
    if (const CXMLDataList* vars = definition->FindChildList(L"Var"))
    {
        if (const CXMLItem* depth = FindItemByAttribute(vars, L"Type", L"InputY"))
            thickness = Finite(COrnelUnit(depth->GetAttribute(L"Value")).GetDrawingValue());
        offset = Finite(GetVarLengthInList(CString(L"Handle_Offset_X"), vars));
    }
    vector3df size(1, 1, 1);
    if (const CXMLDataList* own = handle->FindChildList(L"Var"))
        size = vector3df(static_cast<float>(Finite(GetVarLength(CString(L"X"), own, nullptr))),
                         static_cast<float>(Finite(GetVarLength(CString(L"Y"), own, nullptr))),
                         static_cast<float>(Finite(GetVarLength(CString(L"Z"), own, nullptr))));
    if (size.X <= 0 || size.Y <= 0 || size.Z <= 0)
    {
        Note(CString(L"style handle without size, left out: ") + handle->GetAttribute(L"ID"));
        return;
    }
    const CString layer =
        CString(L"_") + handle->GetAttribute(L"GR") + L"_" + handle->GetAttribute(L"FA");
    for (const HandleRecord& h : record.Handles)
    {
        // A bar handle's record names the length variant chosen for it.
        const CString name = h.Block.IsEmpty() ? handle->GetAttribute(L"DWG") : h.Block;
        if (!IsSafeTableName(name) || !IsSafeTableName(path))
        {
            Note(CString(L"handle block name refused: ") + path + L"/" + name);
            continue;
        }
        const CString block = CString(L"catalog/") + path + L"/blocks/handle/" + name + L".xvl";
        vector3df blockSize = size;
        if (h.BlockLength > 0)
            blockSize.X = static_cast<float>(h.BlockLength);
        vector3df frontVector, second, first;
        GetFrontSegmentVector(segment, frontVector, second, first);
        if (!PlaceHandleBlock(first, second, h, thickness, offset, block, blockSize, layer,
                              materialGroups))
            Note(CString(L"handle block not placed: ") + block);
    }
}

void CUnit::ApplyStyle(const CString& styleText, const bool& withMoldings)
{
    if (styleText.IsEmpty() || m_strTable.IsEmpty())
        return;
    CXML3DTabCabinet style;
    style.LoadFromString(styleText);
    // A style of chosen parts changes those alone: what it does not give, the unit keeps.
    const bool narrowed = NarrowToChosen(style);
    const CXMLDataList* groups = style.GetMaterialGroups(false);
    CXMLItem* doorGroup = style.FindTabVar(false, CString(L"kDoor"));
    CXMLItem* handleGroup = style.FindTabVar(false, CString(L"kHandle"));
    // A style without groups changes nothing, nor does one of chosen parts when nothing was
    // chosen (the unit's table text stays as it was).
    if ((!groups || groups->IsEmpty()) &&
        (!narrowed || (!HasItems(doorGroup) && !HasItems(handleGroup))))
        return;
    const auto layerPath = [&](const wchar_t* layer, const CString& folder) {
        return GetLayerTexturePath(groups, CString(layer), folder, m_pMaterials);
    };

    CXMLDataList* definitions = doorGroup ? doorGroup->FindChildList(L"I") : nullptr;
    if (!definitions && !narrowed)
        return;
    const CString doorPath = doorGroup ? doorGroup->GetAttribute(L"Path") : CString();

    // The old handles go; a style without a handle keeps the rest of the unit as it is. A
    // style of chosen parts without a handle keeps the unit's handles.
    if (m_DoorSetup.GetRecordCount() > 0 && (!narrowed || HasItems(handleGroup)))
    {
        DeleteHandles();
    }
    if (!handleGroup && !narrowed)
        return;
    // Laid out again with no handle of the style, the fronts place none.
    CXMLItem noHandle;
    CXMLItem* placedHandles = handleGroup ? handleGroup : &noHandle;

    CXML3DTabCabinet table;
    table.LoadFromString(m_strTable);
    CXML3DTabCabinet::CTab tab(table.GetFirstTab());
    CXMLItem* cabinetGroup = tab.IsEmpty() ? nullptr : GetTabVar(tab, CString(L"kCabinet"), false);
    CXMLItem* chosen =
        cabinetGroup ? GetFirstTabVarItem(CXML3DTabCabinet::CTabVar(cabinetGroup), false) : nullptr;
    if (!chosen)
        return;
    m_Tab.Attach(tab.GetItem());
    // A catalog's own material ("HM" "1") is found in the unit's catalog folder, as the unit
    // built again from its table finds it; in the style's when the unit's has no such picture.
    const CString ownPath = m_Tab.GetPath();
    const auto folderOf = [&](const wchar_t* layer) {
        const CString own = layerPath(layer, ownPath);
        return !own.IsEmpty() && ArchiveFileExists(GetPictureContainerName(own)) ? ownPath
                                                                                 : doorPath;
    };
    // The handles are dressed by the groups the table will hold once the style is merged, as
    // they are when the unit is built again from it.
    CXMLDataList* mergedGroups = table.GetMaterialGroups(true);
    MergeGroupsByLayer(groups, mergedGroups);

    // Fronts laid out again: only the style's handle is placed; each door piece of a record
    // takes the style's door texture (the unit's door items in front record order). The
    // fronts are laid out by the door items the table will hold once the style is merged, as
    // the unit built again from it (a saved project opened) lays them out: each door item the
    // style's definition paired with it, a kind the style does not define the unit's own.
    MergeFronts(style, table);
    CXMLDataList* combinations = !narrowed || ChangesFronts(doorGroup, handleGroup, groups)
                                     ? table.GetCategoryItems(CString(L"DoorCombination"), false)
                                     : nullptr;
    CXMLDataList* handles = table.GetCategoryItems(CString(L"HandleCatalog"), false);
    const bool hingedLeft = EqualNoCase(tab.GetH().Str(), L"L");
    const CXMLDataList* fronts = chosen->FindChildList(L"Front");
    CXMLDataList laidOutDefinitions;
    CopyItemList(DoorItemsOf(table), &laidOutDefinitions);
    for (POSITION pos = combinations && fronts ? fronts->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* front = fronts->GetNext(pos);
        const CXMLDataList* opens = front ? front->FindChildList(L"Open") : nullptr;
        for (POSITION o = opens ? opens->GetHeadPosition() : nullptr; o;)
        {
            const CXMLItem* open = opens->GetNext(o);
            CXMLItem* combination =
                open ? FindItemByAttribute(combinations, L"ID",
                                           open->GetAttribute(L"IDDC").Str().c_str())
                     : nullptr;
            if (!combination)
                continue;
            BuildFrontsFromCombination(
                combination, ReadSegmentNumber(front->GetAttribute(L"Segment")),
                &laidOutDefinitions, handles, hingedLeft, mergedGroups, placedHandles);
            // The door layers of the merged groups: the style's, and the unit's own for a
            // layer the style does not give, as the unit built again from its table reads them.
            for (int i = 0; i < m_DoorSetup.GetRecordCount(); ++i)
                RestyleDoorPiece(m_DoorSetup.GetRecord(i), &laidOutDefinitions, mergedGroups);
        }
    }
    for (CDoorItem& item : m_DoorItems)
        item.used = false;

    // Carcass: solid, as every other textured part.
    const CString inner = layerPath(L"_1_IN", folderOf(L"_1_IN"));
    const CString outer = layerPath(L"_1_OU", folderOf(L"_1_OU"));
    if (!inner.IsEmpty())
        SetInnerMaterial(inner);
    if (!outer.IsEmpty())
        SetOuterMaterial(outer);
    SetLighting(m_bLit, m_bLights);

    // Handles: the style's handle material over whatever their own layer gave them.
    const SHandleLook handleLook =
        ReadHandleLook(groups, CString(L"_H_H1"), folderOf(L"_H_H1"), m_pMaterials, m_pDriver,
                       TextureRecipesOf(m_pViewManager));
    if (handleLook.texture)
        for (POSITION pos = m_BlockLayers.GetHeadPosition(); pos;)
            DressHandle(*static_cast<CMeshLayer*>(m_BlockLayers.GetNext(pos)), handleLook, 10.0f);

    // Countertop: the chosen countertop material from the catalog's folder, else the layer's.
    CString counterPath;
    if (const CXMLItem* counter = CounterMaterial(style))
    {
        const CString picture = counter->GetAttribute(L"A_41");
        if (IsSafeTableName(picture) && IsSafeTableName(doorPath))
            counterPath = CString(L"catalog/") + doorPath + L"/material/high/" + picture;
    }
    else
        counterPath = layerPath(L"_5_M3", folderOf(L"_5_M3"));
    // A style that names no countertop picture leaves the countertop as it is.
    if (m_pCounter && !counterPath.IsEmpty())
    {
        m_pCounter->SetEdgeMaterial(counterPath);
        m_pCounter->SetMaterial(counterPath);
    }

    // Each run dressed is written down with the group its picture came from, so that the
    // table (and the project that saves it) gives the runs the look they now have.
    std::vector<std::pair<const wchar_t*, const CXMLItem*>> dressed;
    const auto dressRun = [&](const std::vector<std::unique_ptr<CMolding>>& run,
                              const wchar_t* layer, const CString& path, const CXMLItem* source) {
        if (path.IsEmpty())
            return;
        for (const auto& molding : run)
            molding->SetMaterial(path);
        if (!run.empty() && source)
            dressed.emplace_back(layer, source);
    };
    if (withMoldings)
    {
        // A layer the style does not give takes the layer before it; in a style of chosen
        // parts it keeps its own.
        CString carried;
        const CXMLItem* carriedGroup = nullptr;
        for (const auto& [layer, run] : {std::pair{L"_5_M1", &m_Backsplash}, {L"_5_M6", &m_Baseboard},
                                         {L"_5_M5", &m_LightRail}, {L"_5_M2", &m_Crown}})
        {
            if (const CString path = layerPath(layer, folderOf(layer)); !path.IsEmpty())
            {
                carried = path;
                carriedGroup = FindLayerGroup(groups, CString(layer));
            }
            else if (narrowed)
            {
                carried.Empty();
                carriedGroup = nullptr;
            }
            dressRun(*run, layer, carried, carriedGroup);
        }
    }
    else
    {
        // The chosen countertop material reaches the backsplash's group when the style is
        // merged; a countertop layer of the style is written down here.
        dressRun(m_Backsplash, L"_5_M1", counterPath,
                 CounterMaterial(style) ? nullptr : FindLayerGroup(groups, CString(L"_5_M3")));
        const CXMLItem* outerGroup = FindLayerGroup(groups, CString(L"_1_OU"));
        for (const auto& [layer, run] :
             {std::pair{L"_5_M5", &m_LightRail}, {L"_5_M2", &m_Crown}, {L"_5_M6", &m_Baseboard}})
            dressRun(*run, layer, outer, outerGroup);
    }

    MergeStyle(style, table);
    if (!dressed.empty())
    {
        CXMLDataList* unitGroups = table.GetMaterialGroups(true);
        for (const auto& [layer, source] : dressed)
        {
            CXMLItem* own = FindLayerGroup(unitGroups, CString(layer));
            if (!own)
                own = AddItemToList(new CXMLItem, unitGroups);
            own->Clear();
            own->SetElementName(L"G");
            own->SetAttributes(source);
            own->SetAttribute(L"Layer", layer);
        }
        m_strTable = table.GetXML();
    }
    m_Tab.Attach(nullptr); // the document goes away with this operation
}

void CUnit::RestyleDoorPiece(const FrontRecord& record, const CXMLDataList* definitions,
                             const CXMLDataList* groups)
{
    if (record.Kind == kFrontUnknown)
        return;
    const CString kind = FrontKindToName(record.Kind);
    const CXMLItem* definition = FindNoCase(definitions, L"K", kind);
    if (!definition)
        return;
    auto item = std::find_if(m_DoorItems.begin(), m_DoorItems.end(), [&](const CDoorItem& d) {
        return !d.used && EqualNoCase(d.kind.Str(), kind.Str());
    });
    if (item == m_DoorItems.end())
        return;
    item->used = true;
    const CString path = definition->GetAttribute(L"Path");
    const CString photo = definition->GetAttribute(L"PHOTO");
    // Door layers that give no picture leave the door's material as it is: the layers are the
    // ones its build read. Its face shows the new door's picture all the same (or none where
    // its folder has none), as the unit built again from its table does: the old door's
    // picture would stay only until the project is opened again.
    if (irr::video::ITexture* texture = MakeDoorTexture(path, photo, groups))
        for (CTile* tile : item->tiles)
            for (irr::u32 i = 0; i < tile->getMaterialCount(); ++i)
                tile->getMaterial(i).setTexture(0, texture);
    if (item->tiles.size() >= 3)
        ShadeDoorFace(item->tiles[2], path, photo);
}

namespace
{
// The dialog variable of the name removed from the style (all of them).
void RemoveUIVar(CXML3DTabCabinet& style, const wchar_t* name)
{
    CXMLDataList* vars = style.GetUIVarList(false);
    while (CXMLItem* item = FindItemByAttribute(vars, L"Name", name))
        RemoveItemFromList(item, vars);
}

// The style's dialog variable of the name given the chosen one's value, where it has one.
void TakeUIVar(CXML3DTabCabinet& style, CXML3DTabCabinet& chosen, const wchar_t* name)
{
    const CXMLItem* taken = FindItemByAttribute(chosen.GetUIVarList(false), L"Name", name);
    if (!taken)
        return;
    RemoveUIVar(style, name);
    AddItemToList(taken->Clone(nullptr), style.GetUIVarList(true));
}
} // namespace

CString CUnit::KeepChosenInStyle(const CString& kitchenStyle, const CString& chosenText)
{
    CXML3DTabCabinet chosen;
    chosen.LoadFromString(chosenText);
    const CXMLItem* item =
        FindItemByAttribute(chosen.GetUIVarList(false), L"Name", StyleProtocol::kChosen);
    const CString parts = item ? item->GetAttribute(L"Value") : CString();
    if (!NarrowToChosen(chosen))
        return kitchenStyle;
    // The kept style is applied whole later: it holds only what was chosen, or the kitchen's.
    RemoveUIVar(chosen, StyleProtocol::kChosen);
    CString named = parts;
    if (named.Trim().IsEmpty())
        return kitchenStyle;
    if (kitchenStyle.IsEmpty())
        return chosen.GetXML();
    CXML3DTabCabinet style;
    style.LoadFromString(kitchenStyle);
    MergeGroupsByLayer(chosen.GetMaterialGroups(false), style.GetMaterialGroups(true));
    // The door model and the handle the dialog shows again are named by these.
    if (StyleProtocol::IsChosen(parts, StyleProtocol::kDoorModel))
        TakeUIVar(style, chosen, StyleProtocol::kStyleId);
    if (StyleProtocol::IsChosen(parts, StyleProtocol::kHandle) ||
        StyleProtocol::IsChosen(parts, StyleProtocol::kDoorModel))
        TakeUIVar(style, chosen, StyleProtocol::kHandleNumberId);
    for (const wchar_t* kind : {L"kDoor", L"kHandle"})
    {
        const CXMLItem* group = chosen.FindTabVar(false, CString(kind));
        const CXMLDataList* items = group ? group->FindChildList(L"I") : nullptr;
        CXMLItem* own = style.FindTabVar(false, CString(kind));
        if (!items || items->IsEmpty() || !own)
            continue;
        CXMLDataList* ownItems = own->GetChildList(L"I");
        ownItems->RemoveAll();
        for (POSITION pos = items->GetHeadPosition(); pos;)
            if (const CXMLItem* door = items->GetNext(pos))
                AddItemToList(door->Clone(own), ownItems);
    }
    return style.GetXML();
}

void CUnit::MergeStyle(CXML3DTabCabinet& style, CXML3DTabCabinet& table)
{
    // Groups by layer: the style's replaces the unit's of the same layer, or joins.
    CXMLDataList* unitGroups = table.GetMaterialGroups(true);
    MergeGroupsByLayer(style.GetMaterialGroups(false), unitGroups);

    // The handle, and each door item the style's definition paired with it.
    MergeFronts(style, table);

    // The chosen countertop material on the backsplash's and the countertop's groups. Both
    // take the chosen picture as their own (a catalog's material, not one of the common
    // materials) under the chosen name, as the view shows them: a unit built again from the
    // table (a saved project opened) looked their material up by the name it had before and
    // kept that one.
    if (const CXMLItem* counter = CounterMaterial(style))
        for (const wchar_t* layer : {L"_5_M1", L"_5_M3"})
            if (CXMLItem* own = FindLayerGroup(unitGroups, CString(layer)))
            {
                own->SetAttributes(counter);
                const CString name = counter->GetAttribute(L"Name1");
                own->SetAttribute(L"Name", name.Str().c_str());
                if (!name.IsEmpty())
                {
                    own->SetAttribute(L"HM", L"1");
                    own->SetAttribute(L"Material", name.Str().c_str());
                }
                own->Remove(L"Name1");
            }

    m_strTable = table.GetXML();
}
