/*
 * Turns a catalog reference into the filled tabs of a cabinet table. BuildCabinetTable checks the
 * reference, binds catalog and reference to the first tab, then fills mouldings, cabinet and, if
 * asked, appliances; the two rebuild functions redo doors and cabinet item for a tab that is
 * already bound. The steps hand results on through the table itself: the first "I" of a TabVar,
 * its "Mod" groups and the tab's in-memory bindings. A tab must therefore be bound before its
 * parts are built, and the cabinet item must be in its TabVar before openings, mouldings and frame
 * rails are derived from it.
 */
#include "table/TabCabinetBuild.h"
#include "InsertionProtocol.h"

#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"

namespace
{
using CItemTab = CXMLTabCabinet::CItemTab;

// A null b compares as the empty text, so an empty attribute equals it.
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b ? b : L"");
}

// Null for a null reference, for an item of another class and for a reference without an entry.
// Callers use that one test to see whether a tab is really bound to a catalog entry.
CXMLItem* ReferencedItem(const CXMLItem* reference)
{
    const auto* entry = dynamic_cast<const CBw7CatalogA::CItemReference*>(reference);
    return entry ? entry->GetCatalogItem() : nullptr;
}

// Looks the list up with FindChildList, so asking for the first item works on a const owner; a
// null owner or a missing list gives null.
CXMLItem* FirstItem(const CXMLItem* owner)
{
    const CXMLDataList* items = owner ? owner->FindChildList(L"I") : nullptr;
    return items ? items->GetFirstItem() : nullptr;
}

// Door entries of the model chosen in the table's "Models" category, and its handle.
const CXMLDataList* FindModelDoors(CBw7CatalogA* catalog, const CXMLItem* models, CString& handle)
{
    // Emptied before the first return, so the caller never keeps a handle from an earlier model.
    handle.Empty();
    if (!models)
        return nullptr;
    const CXMLItem* handles =
        FindItemByAttribute(models->FindChildList(L"Category"), L"K", L"HandleCatalog");
    if (const CXMLItem* first = FirstItem(handles))
        handle = first->GetAttribute(L"ID");
    const CString modelId = models->GetAttribute(L"IDModel");
    const CXMLDataList* doors = nullptr;
    const CXMLDataList* groups = catalog ? catalog->GetModelItems() : nullptr;
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* group = groups->GetNext(pos);
        const CXMLDataList* entries = group ? group->FindChildList(L"I") : nullptr;
        for (POSITION at = entries ? entries->GetHeadPosition() : nullptr; at;)
        {
            // The walk goes on after a match: if several groups hold a model of this ID, the last
            // one decides, and the result is null when that one has no DoorCatalog category.
            const CXMLItem* model = entries->GetNext(at);
            if (!model || !Is(model->GetAttribute(L"ID"), modelId))
                continue;
            const CXMLItem* category =
                FindItemByAttribute(model->FindChildList(L"Category"), L"K", L"DoorCatalog");
            doors = category ? category->FindChildList(L"I") : nullptr;
        }
    }
    return doors;
}

// Collects the door layouts of cabinetItem and makes one door item per kind in the tab's doors
// TabVar. The caller chooses whether cabinetItem is the item in the cabinet TabVar or the catalog
// entry. With withModel false the table's model is not consulted, so door IDs already in the
// TabVar are not overwritten from it here.
void BuildDoors(CXMLTabCabinet& table, CItemTab* tab, CCatalogs* index, CXMLItem* cabinetItem,
                bool withModel = true)
{
    CBw7CatalogA* catalog = tab->GetCatalog();
    CXMLItem* doors = table.GetDoorsTabVar(tab);
    CXMLDataList layouts;
    // Without a bound reference entry or a cabinet item the layout list stays empty, and the loop
    // below changes nothing, not even the TabVar's Path and File.
    if (ReferencedItem(tab->GetReference()) && cabinetItem)
        CollectOpeningDoors(cabinetItem, catalog, &layouts, true);
    CString handle;
    const CXMLDataList* modelDoors =
        withModel ? FindModelDoors(catalog, table.FindModelsCategory(), handle) : nullptr;
    for (POSITION pos = layouts.GetHeadPosition(); pos;)
    {
        const CXMLItem* layout = layouts.GetNext(pos);
        if (!layout)
            continue;
        const CString kind = layout->GetAttribute(L"K");
        if (modelDoors)
        {
            // The model's entry for a kind may hold "I" items of its own; the first of them is
            // then the door, otherwise the entry itself is.
            const CXMLItem* model = FindItemOfKind(modelDoors, kind);
            if (const CXMLItem* first = FirstItem(model))
                model = first;
            if (model)
            {
                // The model's choice is written before SetKindItem runs, so that call meets an
                // item of this kind already carrying the model's door ID. An existing item is
                // reused, which keeps one item per kind.
                CXMLDataList* items = doors->GetChildList(L"I");
                CXMLItem* item = FindItemOfKind(items, kind);
                if (!item)
                {
                    item = AddItemToList(table.CreateItem(L"I"), items);
                    item->SetAttribute(L"K", kind);
                }
                item->SetAttribute(L"ID", model->GetAttribute(L"ID"));
                // The one handle of the model goes to the doors of all kinds it lists; it is empty
                // when the model category names no handle.
                item->SetAttribute(L"IDH", handle);
            }
        }
        CopyTabCatalog(doors, tab, true);
        table.SetKindItem(doors, L"DoorCatalog", kind, false, index,
                          catalog ? catalog->GetCategoryReferences(L"DoorCatalog") : nullptr,
                          nullptr);
        table.CopyHandles(doors,
                          catalog ? catalog->GetCategoryReferences(L"HandleCatalog") : nullptr);
    }
}

// Appends the frame part unless the table already lists a part of that ID: a rebuilt table
// keeps one copy of each.
void AddFramePart(CXMLTabCabinet& table, const CXMLItem* part)
{
    if (!part)
        return;
    CXMLDataList* parts = table.GetFrameCatalogItems();
    // Parts are compared by ID alone: if top and bottom rail are both "R1", the first call adds
    // "R1" and the second returns here.
    if (FindItemByAttribute(parts, L"ID", part->GetAttribute(L"ID")))
        return;
    // A new item goes into the list, because the table owns its tree while the part belongs to the
    // catalog.
    CXMLItem* copy = table.CreateItem(L"I");
    copy->SetAttributes(part);
    AddItemToList(copy, parts);
}

// Replaces the table-wide variables with copies of the catalog category's own. Since the lists
// belong to the table and not to a tab, the tab built last determines their content.
void RefillCombinationVars(CXMLDataList* vars, CXMLItem* catalogCategory, CXMLTabCabinet& table)
{
    // Emptied before the source is looked at, so a missing category leaves an empty list and not
    // the variables of the previous catalog.
    vars->RemoveAll();
    const CXMLDataList* source = catalogCategory ? catalogCategory->FindChildList(L"Var") : nullptr;
    for (POSITION pos = source ? source->GetHeadPosition() : nullptr; pos;)
    {
        if (const CXMLItem* var = source->GetNext(pos))
        {
            CXMLItem* copy = table.CreateItem(L"Var");
            copy->CopyFrom(var);
            AddItemToList(copy, vars);
        }
    }
}

// Fills the tab's unit components from those the catalog entry asks for. For a component with ID
// "S1" whose kind is not in the TabVar yet, the first SetKindItem makes the item, "S1" is written
// to it, and the second SetKindItem runs with that ID in place.
void BuildUnitComponents(CXMLTabCabinet& table, CItemTab* tab, CCatalogs* index)
{
    CBw7CatalogA* catalog = tab->GetCatalog();
    const CXMLItem* entry = ReferencedItem(tab->GetReference());
    // Left before the TabVar is fetched, so a tab without entry or catalog keeps its components as
    // they were.
    if (!entry || !catalog)
        return;
    CXMLDataList components;
    AddUnitComShelves(catalog, entry, &components);
    CXMLItem* tabVar = table.GetUnitComTabVar(tab);
    CopyTabCatalog(tabVar, tab, false);
    const CXMLDataList* references = catalog->GetCategoryReferences(L"UnitComCatalog");
    for (POSITION pos = components.GetHeadPosition(); pos;)
    {
        const CXMLItem* component = components.GetNext(pos);
        if (!component)
            continue;
        const CString kind = component->GetAttribute(L"K");
        CXMLItem* item = FindItemOfKind(tabVar->FindChildList(L"I"), kind);
        if (!item)
            item = table.SetKindItem(tabVar, L"UnitComCatalog", kind, false, index, references,
                                     nullptr);
        const CString id = component->GetAttribute(L"ID");
        // A component without an ID stays listed but is marked as not used, so its kind can still
        // be found in the TabVar.
        if (id.IsEmpty())
        {
            item->SetAttribute(L"bUse", L"0");
            continue;
        }
        item->SetAttribute(L"ID", id);
        table.SetKindItem(tabVar, L"UnitComCatalog", kind, false, index, references, nullptr);
    }
}

// The fixed place of an appliance kind, empty for the others. BuildApplianceTabs also reads a
// non-empty result as "has no front": "kSink" gives "Counter" and loses its Front, while a kind
// not named here gives an empty text and keeps it.
CString AlignOf(const CString& kind)
{
    if (Is(kind, L"kHood"))
        return L"Bottom";
    if (Is(kind, L"kSink") || Is(kind, L"kTap") || Is(kind, L"kRange"))
        return L"Counter";
    return CString();
}
} // namespace

// Without withUnits the TabVar's Units are left untouched. With it they come from the tab, so
// SetTabCatalog, which sets the tab's Units, has to run first.
void CopyTabCatalog(CXMLItem* tabVar, const CItemTab* tab, bool withUnits)
{
    tabVar->SetAttribute(L"Path", tab->GetAttribute(L"Path"));
    tabVar->SetAttribute(L"File", tab->GetAttribute(L"File"));
    if (withUnits)
        tabVar->SetAttribute(L"Units", tab->GetAttribute(L"Units"));
}

// Fills a moulding kind only when two conditions hold: the cabinet item's flag is "1" and the kind
// is already in use in the mouldings TabVar. With UseCrown="1" and "kCrown" in use the crown is
// filled; if either fails, "kCrown" is switched off. The cabinet item and the uses must therefore
// be set before this call.
void BuildMoldingItems(CXMLTabCabinet& table, CItemTab* tab, CCatalogs* index,
                       bool ownAccessoryFlags)
{
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    if (!catalog)
        return;
    CXMLItem* moldings = table.GetMoldingsTabVar(tab);
    CopyTabCatalog(moldings, tab, false);
    const CXMLItem* cabinet = FirstItem(table.GetCabinetTabVar(tab));
    // Each pair is a moulding kind and the cabinet flag that admits it. By default UseCounter
    // governs three kinds: backsplash, counter and counter front.
    static const wchar_t* const kGates[][2] = {
        {L"kCrown", L"UseCrown"},        {L"kLightRail", L"UseLightrail"},
        {L"kBackSplash", L"UseCounter"}, {L"kBaseBoard", L"UseBaseboard"},
        {L"kCounter", L"UseCounter"},    {L"kCounterFront", L"UseCounter"}};
    for (const auto& gate : kGates)
    {
        // The backsplash and the counter front have flags of their own, as the moulding use
        // is set from them.
        const wchar_t* flag = gate[1];
        if (ownAccessoryFlags && Is(gate[0], L"kBackSplash"))
            flag = L"UseBacksplash";
        if (ownAccessoryFlags && Is(gate[0], L"kCounterFront"))
            flag = L"UseCounterfront";
        // A TabVar without a cabinet item fails the gate for each kind, so all the mouldings
        // listed above are switched off.
        const bool gated = cabinet && cabinet->GetAttribute(flag) == L"1";
        if (gated && CXMLTabCabinet::GetKindItemUse(moldings, gate[0]) == L"1")
            table.SetKindItem(moldings, L"MoldingCatalog", gate[0], false, index,
                              catalog->GetCategoryReferences(L"MoldingCatalog"),
                              catalog->GetCategoryReferences(L"Molding"));
        else
            table.SetKindItemUse(moldings, gate[0], false);
    }
}

// Carries the chosen openings over to the cabinet item: group "kOpening", its fronts, their
// choices with bUse "1", and the "Open" entries of those. It works on the "Mod" groups the TabVar
// holds at that moment; in BuildCabinetTabWith GatherItemMods comes later, so the choices applied
// are those from before.
void ApplyOpeningChoices(CXMLTabCabinet& table, CItemTab* tab)
{
    CXMLItem* cabinetVar = table.GetCabinetTabVar(tab);
    const CXMLItem* group = FindItemOfKind(cabinetVar->FindChildList(L"Mod"), L"kOpening");
    CXMLItem* item = FirstItem(cabinetVar);
    if (!group || !item)
        return;
    const CXMLDataList* fronts = group->FindChildList(L"Front");
    for (POSITION pos = fronts ? fronts->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* front = fronts->GetNext(pos);
        const CXMLDataList* choices = front ? front->FindChildList(L"Mod") : nullptr;
        for (POSITION at = choices ? choices->GetHeadPosition() : nullptr; at;)
        {
            const CXMLItem* choice = choices->GetNext(at);
            if (!choice || choice->GetAttribute(L"bUse") != L"1")
                continue;
            // Front and opening are both matched by ID against the item. What the item does not
            // have is passed over, never added, so choices kept from another cabinet cannot bring
            // in new fronts.
            const CXMLItem* own = FindItemByAttribute(item->FindChildList(L"Front"), L"ID",
                                                      front->GetAttribute(L"ID"));
            const CXMLDataList* opens = choice->FindChildList(L"Open");
            // The test of own sits in the loop's start: for a front the item lacks, the loop does
            // not run.
            for (POSITION o = own && opens ? opens->GetHeadPosition() : nullptr; o;)
            {
                const CXMLItem* open = opens->GetNext(o);
                CXMLItem* target = open ? FindItemByAttribute(own->FindChildList(L"Open"), L"ID",
                                                              open->GetAttribute(L"ID"))
                                        : nullptr;
                if (!target)
                    continue;
                // The choice's opening replaces the item's: old attributes dropped.
                CArray<CXMLAttributes::tagAttributeStruct> none;
                target->SetValues(none);
                target->SetAttributes(open);
            }
        }
    }
}

// Finds the rails picked through the "kFrame" choices of the cabinet TabVar. Both results are set
// to null first and stay null without catalog, group, item or a choice in use.
void FindFrameRailChoices(CXMLTabCabinet& table, CItemTab* tab, CXMLItem*& bottomRail,
                          CXMLItem*& topRail)
{
    bottomRail = nullptr;
    topRail = nullptr;
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    if (!catalog)
        return;
    CXMLItem* cabinetVar = table.GetCabinetTabVar(tab);
    const CXMLItem* group = FindItemOfKind(cabinetVar->FindChildList(L"Mod"), L"kFrame");
    const CXMLItem* item = FirstItem(cabinetVar);
    if (!group || !item)
        return;
    const CXMLDataList* fronts = group->FindChildList(L"Front");
    for (POSITION pos = fronts ? fronts->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* front = fronts->GetNext(pos);
        // Choices count only for fronts the cabinet item also has.
        if (!front ||
            !FindItemByAttribute(item->FindChildList(L"Front"), L"ID", front->GetAttribute(L"ID")))
            continue;
        const CXMLDataList* choices = front->FindChildList(L"Mod");
        for (POSITION at = choices ? choices->GetHeadPosition() : nullptr; at;)
        {
            const CXMLItem* choice = choices->GetNext(at);
            if (!choice || choice->GetAttribute(L"bUse") != L"1")
                continue;
            const CXMLDataList* vars = choice->FindChildList(L"Var");
            // A rail is named in two steps: the choice's Var whose Type is the rail kind, then the
            // FrameCatalog part of that kind whose ID is the Var's Value. Type="kTopRail" with
            // Value="T2" gives the part "T2" from the "kTopRail" group.
            auto railOf = [&](const wchar_t* kind) -> CXMLItem*
            {
                const CXMLItem* var = FindItemByAttribute(vars, L"Type", kind);
                return var ? FindItemByAttribute(
                                 catalog->GetCategoryGroupItems(L"FrameCatalog", kind), L"ID",
                                 var->GetAttribute(L"Value"))
                           : nullptr;
            };
            // Both rails are set anew for each choice in use, so the last one decides, and a rail
            // it does not name becomes null again.
            topRail = vars ? railOf(L"kTopRail") : nullptr;
            bottomRail = vars ? railOf(L"kBottomRail") : nullptr;
        }
    }
}

// Builds the first tab with its own catalog. BuildCabinetTable has bound it already, but a table
// loaded from text has no bindings, so the catalog is opened here when missing.
void BuildCabinetTab(CXMLTabCabinet& table, CCatalogs* index)
{
    CItemTab* tab = table.GetFirstTab();
    if (!tab->GetCatalog())
        table.LoadTabCatalog(tab);
    BuildCabinetTabWith(table, index, tab, tab->GetCatalog(), true);
}

// Builds everything that depends on the cabinet of one tab. A null catalog is allowed: the item is
// then not inserted, no fronts are built and the combination variables end up empty.
void BuildCabinetTabWith(CXMLTabCabinet& table, CCatalogs* index, CItemTab* tab,
                         CBw7CatalogA* catalog, bool first)
{
    CXMLItem* cabinetVar = table.GetCabinetTabVar(tab);
    auto insertReference = [&] {
        CopyTabCatalog(cabinetVar, tab, true);
        if (catalog)
            table.InsertReferenceItem(cabinetVar, L"kCabinet", tab->GetAttribute(L"Reference"),
                                      catalog->GetCategoryReferences(L"CabinetCatalog"),
                                      catalog->GetCategoryReferences(L"Cabinet"), tab);
        ApplyOpeningChoices(table, tab);
    };
    // The first cabinet's doors are those of the item put into its TabVar; the second's those
    // of its own catalog entry.
    if (first)
    {
        insertReference();
        BuildDoors(table, tab, index, FirstItem(cabinetVar));
    }
    else
    {
        BuildDoors(table, tab, index, ReferencedItem(tab->GetReference()));
        insertReference();
    }
    if (catalog)
    {
        // The openings are replaced before BuildFronts so that the fronts are made from an item
        // with the chosen openings. Running it again changes nothing more, as each matched opening
        // takes the same attributes from the same choice.
        ApplyOpeningChoices(table, tab);
        table.BuildFronts(cabinetVar, catalog->GetCategoryReferences(L"DoorCombination"),
                          catalog->GetCategoryReferences(L"FrameCombination"),
                          catalog->GetCategoryReferences(L"Cabinet"));
    }
    // The attribute is rewritten on each build; an empty value, not "0", stands for unmodified.
    cabinetVar->SetAttribute(L"IsModified", table.GatherItemVars(cabinetVar, false) ? L"1" : L"");
    table.GatherItemMods(cabinetVar, false);

    // The slots follow ResolveFrameParts: 0 top rail, 1 bottom rail, 2 stile, 3 horizontal and 4
    // vertical divisor. FindFrameRailChoices takes the bottom rail first, hence parts[1] before
    // parts[0]. Only the first cabinet's rail choices are looked up; for the second all five slots
    // start as null.
    CXMLItem* parts[5] = {};
    if (first)
        FindFrameRailChoices(table, tab, parts[1], parts[0]);
    table.ResolveFrameParts(cabinetVar, tab, parts);
    // Bottom rail, top rail, stile, horizontal and vertical divisor.
    for (CXMLItem* part : {parts[1], parts[0], parts[2], parts[3], parts[4]})
        AddFramePart(table, part);

    RefillCombinationVars(table.GetDoorCombinationVars(),
                          catalog ? catalog->GetDoorCombinationCategory() : nullptr, table);
    RefillCombinationVars(table.GetFrameCombinationVars(),
                          catalog ? catalog->GetFrameCombinationCategory() : nullptr, table);
    BuildUnitComponents(table, tab, index);
}

// Renews doors, cabinet item, openings and combination variables of a bound tab. Fronts, gathered
// variables and frame parts are not rebuilt. Unlike RebuildCabinetTab it goes on without a
// catalog, passing null reference lists.
void RebuildTabItems(CXMLTabCabinet& table, CCatalogs* index, CItemTab* tab)
{
    CXMLItem* entry = tab ? ReferencedItem(tab->GetReference()) : nullptr;
    if (!entry)
        return;
    // The doors come from the catalog entry and without the table's model, so a door chosen for
    // this tab is not replaced by the model's.
    BuildDoors(table, tab, index, entry, false);
    CBw7CatalogA* catalog = tab->GetCatalog();
    CXMLItem* cabinetVar = table.GetCabinetTabVar(tab);
    CopyTabCatalog(cabinetVar, tab, true);
    table.InsertReferenceItem(cabinetVar, L"kCabinet", tab->GetAttribute(L"Reference"),
                              catalog ? catalog->GetCategoryReferences(L"CabinetCatalog") : nullptr,
                              catalog ? catalog->GetCategoryReferences(L"Cabinet") : nullptr, tab);
    ApplyOpeningChoices(table, tab);
    RefillCombinationVars(table.GetDoorCombinationVars(),
                          catalog ? catalog->GetDoorCombinationCategory() : nullptr, table);
    RefillCombinationVars(table.GetFrameCombinationVars(),
                          catalog ? catalog->GetFrameCombinationCategory() : nullptr, table);
}

// Like RebuildTabItems, but it needs the catalog as well, rebuilds the fronts and does not apply
// the opening choices. Without entry or catalog the table stays unchanged.
void RebuildCabinetTab(CXMLTabCabinet& table, CCatalogs* index, CItemTab* tab)
{
    CXMLItem* entry = tab ? ReferencedItem(tab->GetReference()) : nullptr;
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    if (!entry || !catalog)
        return;
    BuildDoors(table, tab, index, entry, false);
    CXMLItem* cabinetVar = table.GetCabinetTabVar(tab);
    CopyTabCatalog(cabinetVar, tab, true);
    table.InsertReferenceItem(cabinetVar, L"kCabinet", tab->GetAttribute(L"Reference"),
                              catalog->GetCategoryReferences(L"CabinetCatalog"),
                              catalog->GetCategoryReferences(L"Cabinet"), tab);
    table.BuildFronts(cabinetVar, catalog->GetCategoryReferences(L"DoorCombination"),
                      catalog->GetCategoryReferences(L"FrameCombination"),
                      catalog->GetCategoryReferences(L"Cabinet"));
    RefillCombinationVars(table.GetDoorCombinationVars(), catalog->GetDoorCombinationCategory(), table);
    RefillCombinationVars(table.GetFrameCombinationVars(), catalog->GetFrameCombinationCategory(), table);
}

// Returns false only from the checks at the top, before the table is touched, so a failed call
// leaves it as it was. True does not mean that anything was refilled: an unchanged reference also
// ends with true.
bool BuildCabinetTable(CXMLTabCabinet& table, const CTableBuildContext& context,
                       const CString& path, const CString& file, const CString& referenceId,
                       bool withHinge, bool withAppliances)
{
    if (referenceId.IsEmpty() || !context.cache)
        return false;
    CBw7CatalogA* catalog = context.cache->GetCatalog(path, file);
    if (!catalog)
        return false;
    const CXMLDataList* references = catalog->GetCategoryReferences(L"CabinetCatalog");
    if (!references || references->IsEmpty())
        return false;
    CXMLItem* reference = FindItemByAttribute(references, L"ID", referenceId);
    CXMLItem* entry = ReferencedItem(reference);
    if (!entry)
        return false;

    // The empty base folder makes the table use the data folder. The catalog checked above is then
    // set as the current one, so table and tab work with the same catalog.
    table.SetCatalog(path, file, CString(), context.cache);
    table.SetCurrentCatalog(catalog);
    CItemTab* tab = table.GetFirstTab();
    table.SetTabCatalog(catalog, tab);
    tab->SetAttribute(L"Path", path);
    tab->SetAttribute(L"File", file);
    // Only a reference with RL="1" sets the hinge side: L="1" gives "L", any other L gives "R". In
    // other cases the tab's H is kept.
    if (withHinge && reference->GetAttribute(L"RL") == L"1")
        tab->SetAttribute(L"H", reference->GetAttribute(L"L") == L"1" ? L"L" : L"R");

    // True only when the reference ID differs from the tab's previous one. Building the same
    // cabinet again skips the whole block, so the choices already in the table survive.
    if (table.SetTabReference(reference, tab))
    {
        CXMLItem* cabinetVar = table.GetCabinetTabVar(tab);
        // The previous cabinet's variables and choices have to go first: the later gathering is
        // called with reset false, and ApplyOpeningChoices would otherwise apply old "Mod" choices
        // to the new cabinet.
        cabinetVar->GetChildList(L"Var")->RemoveAll();
        cabinetVar->GetChildList(L"Mod")->RemoveAll();
        // BuildCabinetTab inserts the item again later, but it is needed here already, as
        // BuildMoldingItems reads the accessory flags from it.
        table.InsertReferenceItem(cabinetVar, L"kCabinet", tab->GetAttribute(L"Reference"),
                                  references, catalog->GetCategoryReferences(L"Cabinet"), tab);
        CXMLItem* moldings = table.GetMoldingsTabVar(tab);
        // The moulding uses are set before BuildMoldingItems, which fills only kinds that are in
        // use.
        table.ApplyAccessoryUse(entry, catalog, moldings, true);
        table.ApplyAccessoryUse(entry, catalog, moldings, false);
        BuildMoldingItems(table, tab, context.index);
        BuildCabinetTab(table, context.index);
        if (withAppliances)
        {
            CXMLDataList appliances;
            // Appliances come from two sources, the door combinations and the cabinet entry,
            // joined in one list. The tabs must be added before BuildApplianceTabs, since that
            // walks the table's tabs.
            CollectDoorCombinationDoors(catalog, entry, &appliances);
            CopyItemList(GetCabinetAppliances(catalog, entry), &appliances);
            AddApplianceTabs(table, &appliances, context.index);
            BuildApplianceTabs(catalog, table);
        }
    }
    // Outside the block above, so the protocol is also written when the reference has not changed.
    InsertionProtocol::WriteWooden(table, GetMeterToUnit());
    return true;
}

// Adds one tab per descriptor, without merging equal kinds. For two descriptors of a kind new to
// the table, the first tab gets the default model and the second takes Reference, Path and File
// from the first.
void AddApplianceTabs(CXMLTabCabinet& table, const CXMLDataList* descriptors, CCatalogs* index)
{
    if (!descriptors)
        return;
    const CXMLItem* kinds = index ? index->FindCategory(L"ApplianceCatalog") : nullptr;
    const CXMLDataList* kindList = kinds ? kinds->FindChildList(L"Kind") : nullptr;
    const CString language = GetLanguageCode();
    for (POSITION pos = descriptors->GetHeadPosition(); pos;)
    {
        const CXMLItem* descriptor = descriptors->GetNext(pos);
        if (!descriptor)
            continue;
        const CString kind = descriptor->GetAttribute(L"K");
        const CXMLItem* kindEntry = FindItemByAttribute(kindList, L"Kind", kind);
        CItemTab* tab = table.CreateTabItem();
        tab->SetAttribute(L"Cabinet", L"1");
        tab->SetAttribute(L"Category", L"ApplianceCatalog");
        tab->SetAttribute(L"Kind", kind);
        tab->SetAttribute(L"Align", descriptor->GetAttribute(L"Align"));
        tab->SetAttribute(L"Front", descriptor->GetAttribute(L"Front"));
        tab->SetAttribute(L"Open", descriptor->GetAttribute(L"Open"));
        tab->SetAttribute(L"bUse", L"1");
        // The name is taken from the descriptor, then from the index's entry of the kind, and at
        // last is the kind itself, so a tab of a known kind is never nameless.
        CString name = descriptor->GetLocalizedAttribute(L"Name");
        if (name.IsEmpty() && kindEntry)
            name = kindEntry->GetLocalizedAttribute(L"Name");
        if (name.IsEmpty())
            name = kind;
        tab->SetAttribute(L"Name", name);

        const CXMLItem* earlier = nullptr;
        const CXMLDataList* tabs = table.GetTabList(false);
        // The new tab joins the list only at the end of the pass, so it cannot find itself here.
        // The first match ends the search.
        for (POSITION at = tabs ? tabs->GetHeadPosition() : nullptr; at && !earlier;)
        {
            const CXMLItem* other = tabs->GetNext(at);
            if (other && other->MatchAttributes2(L"Category", L"ApplianceCatalog", L"Kind", kind))
                earlier = other;
        }
        if (earlier)
        {
            // The earlier tab's name is stored as the localised name for the current language; the
            // plain Name keeps the value worked out above.
            tab->SetAttribute(CString(L"Name_") + language, earlier->GetAttribute(L"Name"));
            tab->SetAttribute(L"Reference", earlier->GetAttribute(L"Reference"));
            tab->SetAttribute(L"Path", earlier->GetAttribute(L"Path"));
            tab->SetAttribute(L"File", earlier->GetAttribute(L"File"));
        }
        else
        {
            table.ApplyDefaultModel(tab);
        }
        table.AddTab(tab);
    }
}

// Binds the table's appliance tabs to the given catalog and fills their TabVars; tabs of other
// categories are passed over. It covers tabs from earlier calls too, not just those added last.
void BuildApplianceTabs(CBw7CatalogA* catalog, CXMLTabCabinet& table)
{
    const CXMLDataList* tabs = table.GetTabList(false);
    if (!catalog || !tabs)
        return;
    for (POSITION pos = tabs->GetHeadPosition(); pos;)
    {
        auto* tab = dynamic_cast<CItemTab*>(tabs->GetNext(pos));
        if (!tab || !Is(tab->GetAttribute(L"Category"), L"ApplianceCatalog"))
            continue;
        const CString kind = tab->GetAttribute(L"Kind");
        if (!AlignOf(kind).IsEmpty())
            tab->SetAttribute(L"Front", L"");
        // Has to come before CopyTabCatalog, because binding sets the tab's Units, which are then
        // copied to the TabVar.
        table.SetTabCatalog(catalog, tab);
        CXMLItem* tabVar = table.GetApplianceTabVar(tab);
        // With the tab's Units too, so the appliance's lengths keep the catalog's unit.
        CopyTabCatalog(tabVar, tab, true);
        table.InsertReferenceItem(tabVar, kind, tab->GetAttribute(L"Reference"),
                                  catalog->GetCategoryReferences(L"ApplianceCatalog"),
                                  catalog->GetCategoryReferences(L"Appliance"), tab);
        if (CXMLItem* first = FirstItem(tabVar))
        {
            first->SetAttribute(L"GR", L"X");
            first->SetAttribute(L"FA", L"A4");
        }
        tabVar->SetAttribute(L"IsModified", table.GatherItemVars(tabVar, false) ? L"1" : L"");
        table.SetPhotoGroup(tabVar);
        CXMLItem* category = catalog->GetApplianceCatalogCategory();
        // Works on the groups of the item just inserted, so it has to follow InsertReferenceItem.
        CXMLTabCabinet::ResolveGroupMaterials(table.GetFirstItemGroups(tabVar),
                                              category ? category->FindChildList(L"MaterialKind")
                                                       : nullptr);
    }
}

// Adds a tab for each listed appliance from index first on: with three references and first 1,
// those at 1 and 2 are added. An ID that leads to no catalog entry is passed over without notice.
void AddApplianceReferences(CXMLTabCabinet& table, CBw7CatalogA* catalog, const CString& path,
                            const CString& file, const CStringArray& references, int first,
                            CCatalogs* index)
{
    if (!catalog)
        return;
    const CXMLDataList* appliances = catalog->GetCategoryReferences(L"ApplianceCatalog");
    for (int i = first; i < references.GetSize(); ++i)
    {
        CXMLItem* reference = FindItemByAttribute(appliances, L"ID", references.GetAt(i));
        CXMLItem* entry = ReferencedItem(reference);
        // The appliance kind is not in the reference but in the K of the group that holds the
        // entry, so an entry without a parent cannot be used.
        const CXMLItem* group = entry ? entry->GetParentItem() : nullptr;
        if (!group)
            continue;
        const CString kind = group->GetAttribute(L"K");
        CItemTab* tab = table.CreateTabItem();
        tab->SetAttribute(L"Cabinet", L"1");
        tab->SetAttribute(L"Category", L"ApplianceCatalog");
        tab->SetAttribute(L"Kind", kind);
        tab->SetAttribute(L"Reference", references.GetAt(i));
        tab->SetAttribute(L"Align", AlignOf(kind));
        // Set for every kind at first; BuildApplianceTabs below empties it again for the kinds
        // that have a fixed place.
        tab->SetAttribute(L"Front", L"1");
        tab->SetAttribute(L"Open", L"1");
        tab->SetAttribute(L"bUse", L"1");
        tab->SetAttribute(L"Name", kind);
        table.SetTabCatalog(catalog, tab);
        tab->SetAttribute(L"Path", path);
        tab->SetAttribute(L"File", file);
        CopyTabCatalog(table.GetApplianceTabVar(tab), tab, false);
        table.SetTabReference(entry, tab);
        table.AddTab(tab);
    }
    AddApplianceTabs(table, nullptr, index);
    BuildApplianceTabs(catalog, table);
}
