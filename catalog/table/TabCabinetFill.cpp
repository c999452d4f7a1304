// Filling a cabinet table's items from catalog entries and keeping its derived data (gathered
// variables, modifications and options, combinations, handles, frame parts, material groups)
// in step with them.
#include "table/TabCabinet.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "materials/Materials.h"
#include "units/OrnelUnit.h"

namespace
{
// Case-insensitive comparison in which a null b counts as the empty string, so an empty attribute
// equals it.
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b ? b : L"");
}

// A null reference, or an item that is no catalog reference, gives null, because dynamic_cast
// passes null through. Callers can therefore nest FindReference inside this call without testing
// its result first.
CXMLItem* ReferencedItem(const CXMLItem* reference)
{
    const auto* entry = dynamic_cast<const CBw7CatalogA::CItemReference*>(reference);
    return entry ? entry->GetCatalogItem() : nullptr;
}

// An empty ID is answered with null before the list is searched, so an item that lacks the
// attribute asked for is not matched against entries by an empty value.
CXMLItem* FindReference(const CXMLDataList* references, const CString& id)
{
    return id.IsEmpty() ? nullptr : FindItemByAttribute(references, L"ID", id);
}

// A deep copy of a catalog item made by the table's factory, so its Vars, groups and fronts
// come out as the table's classes.
CXMLItem* CopyIntoTable(CXMLTabCabinet* table, const CXMLItem* source)
{
    CXMLItem* copy = table->CreateItem(L"I");
    copy->Assign(source);
    // Assign takes over the source's content, so the name is set again afterwards: the copy has to
    // be an "I" to be found in the table's item lists, whatever the source's element is called.
    // The copy is in no list yet; the callers here hand it straight to AddItemToList.
    copy->SetElementName(L"I");
    return copy;
}

// The item's Vars replaced by the catalog item's inherited ones, with the unit suffix.
void ReplaceVars(CXMLItem* item, CXMLItem* catalogItem, const CString& units)
{
    CXMLDataList* vars = item->GetChildList(L"Var");
    // The copy already holds the Vars of its catalog item. They are dropped first so that the
    // collected set, which also has the ancestors' Vars, takes their place instead of mixing with
    // them.
    vars->RemoveAll();
    CollectInheritedVars(catalogItem, vars);
    if (!units.IsEmpty())
        AppendUnitsToVarValues(vars, ParseUnitSymbol(units));
}

// Copies the named attributes, looking through the source's ancestors. With onlyEmpty false the
// item's value is replaced even when the lookup yields an empty string; with onlyEmpty true values
// already present win and the source fills the gaps. Callers use the first form for the item's own
// catalog entry and the second for the cabinet named by "IDC", so the order of those two calls
// matters.
void CopyInherited(CXMLItem* item, const CXMLItem* source, const CStringArray& names,
                   bool onlyEmpty)
{
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const CString& name = names.GetAt(i);
        if (onlyEmpty && !item->GetAttribute(name).IsEmpty())
            continue;
        item->SetAttribute(name, source->GetInheritedAttribute(name, false));
    }
}

// The Vars of an entry and of its "I" and "Category" ancestors, nearer ones winning, copied by
// the table's factory at the head of the list.
void CollectEntryVars(const CXMLItem* entry, CXMLDataList* list, CXMLTabCabinet* table)
{
    // The climb stops at the first ancestor that is neither "I" nor "Category". Each list is read
    // from its tail and added at the head, which keeps its order and puts ancestors' Vars in
    // front. An entry with A, B under a parent with B, C gives A, B first, then C goes to the head
    // and the parent's B is skipped: C, A, B.
    for (const CXMLItem* item = entry; item; item = item->GetParentItem())
    {
        const CString element = item->GetElementName();
        if (!Is(element, L"I") && !Is(element, L"Category"))
            break;
        const CXMLDataList* vars = item->FindChildList(L"Var");
        for (POSITION pos = vars ? vars->GetTailPosition() : nullptr; pos;)
        {
            const CXMLItem* var = vars->GetPrev(pos);
            // A Var without a usable value is passed over here, so it does not block an ancestor's
            // usable Var of the same name.
            if (!var || !HasUsableVarValue(*var) ||
                FindItemByAttribute(list, L"Name", var->GetAttribute(L"Name")))
                continue;
            CXMLItem* copy = table->CreateItem(L"Var");
            copy->CopyFrom(var);
            // The parent list is set before UpdateAttributes, so the update runs on a Var that
            // already knows where it belongs. The owning list is set after insertion, and just for
            // a list that owns its items.
            copy->SetParentList(list);
            copy->UpdateAttributes();
            list->AddHead(copy);
            if (list->OwnsItems())
                copy->SetOwningList(list);
        }
    }
}

// Adds a copy of the entry of that ID to the list unless the list has one.
void AddCombination(CXMLTabCabinet* table, CXMLDataList* list, const CXMLDataList* references,
                    const CString& id)
{
    // Many fronts and openings can name the same combination. This test makes repeated calls with
    // one ID add a single copy, which BuildFronts relies on.
    if (id.IsEmpty() || FindItemByAttribute(list, L"ID", id))
        return;
    const CXMLItem* entry = ReferencedItem(FindReference(references, id));
    if (!entry)
        return;
    CXMLItem* copy = AddItemToList(CopyIntoTable(table, entry), list);
    CXMLDataList* vars = copy->GetChildList(L"Var");
    // The Vars that came with the copy must go before collecting: CollectEntryVars skips names the
    // list already holds, so leftovers would keep their place and values.
    vars->RemoveAll();
    CollectEntryVars(entry, vars, table);
}
} // namespace

// Puts the catalog item behind referenceId into the tabVar as its one item of the given kind. When
// the reference resolves, a fresh copy replaces the old item and its Vars, modifications, options
// and width are rebuilt. When it does not, an existing item of the kind is kept and given the new
// ID, or a bare item with just the kind is created. Returns null only for a null tabVar.
CXMLItem* CXMLTabCabinet::InsertReferenceItem(CXMLItem* tabVar, const CString& kind,
                                              const CString& referenceId,
                                              const CXMLDataList* references,
                                              const CXMLDataList* idcReferences, CItemTab* tab)
{
    if (!tabVar)
        return nullptr;
    const CString path = tabVar->GetAttribute(L"Path");
    const CString file = tabVar->GetAttribute(L"File");
    const CString units = tabVar->GetAttribute(L"Units");
    CXMLDataList* items = tabVar->GetChildList(L"I");
    CBw7CatalogA* tabCatalog = tab ? tab->GetCatalog() : nullptr;

    CXMLItem* item = FindItemOfKind(items, kind);
    CXMLItem* catalogItem = nullptr;
    const CXMLItem* reference = references ? FindReference(references, referenceId) : nullptr;
    if (reference)
        catalogItem = ReferencedItem(reference);
    if (catalogItem)
    {
        // The old item of the kind is removed before the copy is added, so that FindItemOfKind
        // cannot come upon the stale one later. The item pointer is not used again until it is
        // reassigned.
        if (item)
            RemoveItemFromList(item, items);
        item = AddItemToList(CopyIntoTable(this, catalogItem), items);
        item->SetAttribute(L"bUse", L"1");
        item->SetAttribute(L"K", kind);
        item->SetAttribute(L"Reference", referenceId);
        ReplaceVars(item, catalogItem, units);

        // A scratch list for what the catalog item and its ancestors choose; the catalog then
        // supplies the matching definitions. It is emptied before the options are collected, or
        // the modifications would be offered to AddChosenOptions as well. Without a tab catalog
        // both lists of the item end up empty.
        CXMLDataList chosen;
        CXMLDataList* mods = item->GetChildList(L"Mod");
        mods->RemoveAll();
        CollectInheritedMods(catalogItem, &chosen);
        if (tabCatalog)
            AddChosenMods(&chosen, tabCatalog->GetModificationItems(), mods);
        chosen.RemoveAll();
        CXMLDataList* options = item->GetChildList(L"Option");
        options->RemoveAll();
        CollectInheritedOptions(catalogItem, &chosen);
        if (tabCatalog)
            AddChosenOptions(&chosen, tabCatalog->GetOptionItems(), options);

        // A width that is no finite length ("1e400", "inf") is passed over: the reference's
        // width serves, else the item's X keeps the catalog's value.
        CString width = tab ? tab->GetAttribute(L"Width") : CString();
        if (width.IsEmpty() || !COrnelUnit::IsFiniteLength(width))
            width = reference->GetAttribute(L"Width");
        if (!COrnelUnit::IsFiniteLength(width))
            width.Empty();
        // Units come from the tab's catalog when there is one, else from the table, so the value
        // written to X carries the units its catalog is drawn up in.
        width = FormatValueWithUnits(width, tabCatalog ? tabCatalog->GetUnits() : GetUnitsCode());
        CXMLDataList* vars = item->GetChildList(L"Var");
        // The warning appears both when no X variable could be set and when no width was found. A
        // variable of type "InputX" is added in either case if the item has none, so later code
        // finds an input for the width, possibly with an empty value.
        if (!SetInputVarValue(vars, L"X", width) || width.IsEmpty())
        {
            AddWarning(CString(L"Catalog WARNING: 001 Missing var \"Width\" ref: ") + referenceId);
            if (!FindItemByAttribute(vars, L"Type", L"InputX"))
            {
                CXMLItem* var = AddItemToList(CreateItem(L"Var"), vars);
                var->SetAttribute(L"Name", L"X");
                var->SetAttribute(L"Type", L"InputX");
                var->SetAttribute(L"Value", width);
            }
        }
    }
    if (item)
    {
        item->SetAttribute(L"ID", referenceId);
        item->SetAttribute(L"bUse", L"1");
        // The block is chosen by the tab's raw "Width", not by the formatted width or the
        // reference's fallback used for X above. A tab without a width thus gets the plain block.
        SetBlockForWidth(item, tab ? tab->GetAttribute(L"Width") : CString());
    }
    else
    {
        item = AddItemToList(CreateItem(L"I"), items);
        item->SetAttribute(L"bUse", L"1");
        item->SetAttribute(L"K", kind);
    }
    item->SetAttribute(L"Path", path);
    item->SetAttribute(L"File", file);

    // This runs after ID, "Path" and "File" are set, so a name listed in m_copied1 takes the
    // catalog's value over the one written above. The cabinet found through "IDC" comes last and
    // fills what is still empty.
    if (catalogItem)
        CopyInherited(item, catalogItem, m_copied1, false);
    if (idcReferences)
    {
        if (const CXMLItem* cabinet =
                ReferencedItem(FindReference(idcReferences, item->GetAttribute(L"IDC"))))
            CopyInherited(item, cabinet, m_copied2, true);
    }
    return item;
}

// Settles which catalog item of a kind the tabVar uses. The existing item's ID is taken first; the
// index replaces it when there is none or force is set; if the ID is still empty, the references
// are searched by kind. The catalog item found replaces the old one, and without one the existing
// item stays or a bare one is made.
CXMLItem* CXMLTabCabinet::SetKindItem(CXMLItem* tabVar, const CString& category,
                                      const CString& kind, bool force, CCatalogs* index,
                                      const CXMLDataList* references,
                                      const CXMLDataList* idcReferences)
{
    if (!tabVar)
        return nullptr;
    const CString path = tabVar->GetAttribute(L"Path");
    const CString file = tabVar->GetAttribute(L"File");
    CXMLDataList* items = tabVar->GetChildList(L"I");
    CXMLItem* item = FindItemOfKind(items, kind);
    CString id, idh, o, h;
    if (item)
    {
        // The four identifiers are held as strings because the item they come from may be removed
        // below. If the index finds nothing, these values stand even with force.
        item->SetAttribute(L"bUse", L"1");
        id = item->GetAttribute(L"ID");
        idh = item->GetAttribute(L"IDH");
        o = item->GetAttribute(L"O");
        h = item->GetAttribute(L"H");
    }
    if (index && (force || id.IsEmpty()))
    {
        if (const CXMLItem* entry = index->FindCatalogItem(path, file, category, kind))
        {
            id = entry->GetAttribute(L"ID");
            idh = entry->GetAttribute(L"IDH");
            o = entry->GetAttribute(L"O");
            h = entry->GetAttribute(L"H");
        }
    }
    if (references)
    {
        // Remembered before the lookup, since it decides whose identifiers win. Found by kind, the
        // copy supplies ID, IDH, O and H. Found by ID, the values from the old item or the index
        // are written back over the copy, so a handle chosen earlier survives the replacement.
        const bool byKind = id.IsEmpty();
        const CXMLItem* reference =
            byKind ? FindItemOfKind(references, kind) : FindReference(references, id);
        if (CXMLItem* catalogItem = ReferencedItem(reference))
        {
            if (item)
                RemoveItemFromList(item, items);
            item = AddItemToList(CopyIntoTable(this, catalogItem), items);
            item->SetAttribute(L"bUse", L"1");
            item->SetAttribute(L"K", kind);
            ReplaceVars(item, catalogItem, tabVar->GetAttribute(L"Units"));
            if (byKind)
            {
                id = item->GetAttribute(L"ID");
                idh = item->GetAttribute(L"IDH");
                o = item->GetAttribute(L"O");
                h = item->GetAttribute(L"H");
            }
        }
    }
    if (!item)
    {
        item = AddItemToList(CreateItem(L"I"), items);
        item->SetAttribute(L"bUse", L"1");
        item->SetAttribute(L"K", kind);
    }
    item->SetAttribute(L"ID", id);
    item->SetAttribute(L"IDH", idh);
    item->SetAttribute(L"O", o);
    item->SetAttribute(L"H", h);
    item->SetAttribute(L"Path", path);
    item->SetAttribute(L"File", file);
    if (references)
    {
        // The reference is looked up again by the final ID, which may have come from the copy
        // itself. As the copy runs after the identifiers are written, a listed name overrides
        // them. Here the cabinet fills gaps from the same m_copied1 list, where
        // InsertReferenceItem uses m_copied2.
        if (const CXMLItem* entry = ReferencedItem(FindReference(references, id)))
            CopyInherited(item, entry, m_copied1, false);
        if (idcReferences)
        {
            if (const CXMLItem* cabinet =
                    ReferencedItem(FindReference(idcReferences, item->GetAttribute(L"IDC"))))
                CopyInherited(item, cabinet, m_copied1, true);
        }
    }
    return item;
}

// An empty result means that no use has been recorded, which differs from "0", switched off.
// ApplyAccessoryUse depends on that difference.
CString CXMLTabCabinet::GetKindItemUse(CXMLItem* tabVar, const CString& kind)
{
    const CXMLItem* item = tabVar ? FindItemOfKind(tabVar->FindChildList(L"I"), kind) : nullptr;
    return item ? item->GetAttribute(L"bUse") : CString();
}

// Switching a kind off keeps its item, or even creates one, with "bUse" set to "0". The decision
// is thereby recorded, and GetKindItemUse no longer answers with an empty string for that kind.
CXMLItem* CXMLTabCabinet::SetKindItemUse(CXMLItem* tabVar, const CString& kind, bool use)
{
    if (!tabVar)
        return nullptr;
    CXMLDataList* items = tabVar->GetChildList(L"I");
    CXMLItem* item = FindItemOfKind(items, kind);
    if (!item)
        item = AddItemToList(CreateItem(L"I"), items);
    item->SetAttribute(L"bUse", use ? L"1" : L"0");
    item->SetAttribute(L"K", kind);
    return item;
}

// Decides for each accessory kind whether it is used: first the use already recorded in the
// tabVar, then the cabinet item's flag, then the flag its "IDC" cabinet has or inherits. force
// skips the recorded use. With "bUse" at "0" for kCrown and "UseCrown" at "1", a plain call leaves
// it off and a forced one switches it on.
void CXMLTabCabinet::ApplyAccessoryUse(const CXMLItem* cabinetItem, CBw7CatalogA* catalog,
                                       CXMLItem* tabVar, bool force)
{
    if (!cabinetItem || !catalog)
        return;
    const CXMLItem* cabinet =
        FindReferencedItem(catalog, L"Cabinet", cabinetItem->GetAttribute(L"IDC"));
    if (!cabinet)
        return;
    static const wchar_t* const kPairs[][2] = {
        {L"UseCrown", L"kCrown"},           {L"UseLightrail", L"kLightRail"},
        {L"UseBacksplash", L"kBackSplash"}, {L"UseBaseboard", L"kBaseBoard"},
        {L"UseCounter", L"kCounter"},       {L"UseCounterfront", L"kCounterFront"}};
    for (const auto& pair : kPairs)
    {
        CString value = force ? CString() : GetKindItemUse(tabVar, pair[1]);
        if (value.IsEmpty())
            value = cabinetItem->GetAttribute(pair[0]);
        if (value.IsEmpty())
            value = cabinet->GetInheritedAttribute(pair[0], false);
        // Exactly "1" switches a kind on; an empty or different value switches it off. The result
        // is recorded, so a later call without force repeats it even if the cabinet's flags have
        // changed.
        SetKindItemUse(tabVar, pair[1], value == L"1");
    }
}

// Refreshes the m_copied1 attributes from the entry with the item's ID, overwriting present
// values. An item whose ID does not resolve is left as it is.
void CXMLTabCabinet::CopyListedAttributes(const CXMLDataList* references, CXMLItem* item)
{
    const CXMLItem* entry =
        item ? ReferencedItem(FindReference(references, item->GetAttribute(L"ID"))) : nullptr;
    if (entry)
        CopyInherited(item, entry, m_copied1, false);
}

// Finds the attribute "X_..." whose value is the width and returns the part after its first
// underscore: with X_2="18", the width "18" gives "2". The values are compared as text, so "18.0"
// would not match. An empty result means no variant; a bare "X_" is ruled out by the length test.
CString CXMLTabCabinet::FindWidthVariant(const CXMLItem* catalogItem, const CString& width)
{
    if (!catalogItem || width.IsEmpty())
        return CString();
    for (const CXMLAttributes::CEntry& entry : catalogItem->GetEntries())
    {
        const CString& name = entry.Name();
        if (name.GetLength() > 2 && Is(name.Left(2), L"X_") && entry.ValueEqualsNoCase(width.Str()))
            return name.Mid(name.Find(L'_') + 1);
    }
    return CString();
}

// Chooses the block the item is drawn with, preferring XPRM to DWG and the width's variant to the
// plain attributes. With X_2="18", no XPRM_2 and DWG_2="b18", the width "18" gives DWG="b18" and
// an empty XPRM, even if a plain XPRM exists.
void CXMLTabCabinet::SetBlockForWidth(CXMLItem* item, const CString& width)
{
    if (!item)
        return;
    const CString suffix = FindWidthVariant(item, width);
    CString xprm, dwg;
    if (!suffix.IsEmpty())
    {
        xprm = item->GetAttribute(CString(L"XPRM_") + suffix);
        if (xprm.IsEmpty())
            dwg = item->GetAttribute(CString(L"DWG_") + suffix);
    }
    if (xprm.IsEmpty() && dwg.IsEmpty())
    {
        xprm = item->GetAttribute(L"XPRM");
        if (xprm.IsEmpty())
            dwg = item->GetAttribute(L"DWG");
    }
    // Both attributes are written, and at most one is filled. Clearing the other keeps an item
    // from naming two blocks at once.
    item->SetAttribute(L"DWG", dwg);
    item->SetAttribute(L"XPRM", xprm);
}

// Merges the items' Vars into the tabVar's list by name. With reset the list is rebuilt, a later
// item's attributes replace an earlier one's, and the result is false. Without it held values
// stay, and true reports that some item disagrees: for a gathered X of 18 and an item's X of 24,
// 18 is kept and true returned.
bool CXMLTabCabinet::GatherItemVars(CXMLItem* tabVar, bool reset)
{
    if (!tabVar)
        return false;
    CXMLDataList* gathered = tabVar->GetChildList(L"Var");
    if (reset)
        gathered->RemoveAll();
    bool differs = false;
    const CXMLDataList* items = tabVar->FindChildList(L"I");
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        const CXMLDataList* vars = item ? item->FindChildList(L"Var") : nullptr;
        for (POSITION at = vars ? vars->GetHeadPosition() : nullptr; at;)
        {
            const auto* var = dynamic_cast<const CXItemVar*>(vars->GetNext(at));
            if (!var)
                continue;
            CXMLItem* known = FindItemByAttribute(gathered, L"Name", var->GetAttribute(L"Name"));
            if (!known)
                AddItemToList(var->CloneShallow(tabVar), gathered);
            else if (reset)
                known->SetAttributes(var);
            else if (!Is(known->GetAttribute(L"Value"), var->GetAttribute(L"Value")))
                differs = true;
        }
    }
    return differs;
}

// Merges the items' modification groups by kind, and their choices by ID, so a choice shared by
// several items appears once. Groups of kind kFrame and kOpening are arranged per front instead.
// Without reset, groups and choices already gathered stay and new ones are added.
void CXMLTabCabinet::GatherItemMods(CXMLItem* tabVar, bool reset)
{
    if (!tabVar)
        return;
    CXMLDataList* gathered = tabVar->GetChildList(L"Mod");
    if (reset)
        gathered->RemoveAll();
    const CXMLDataList* items = tabVar->FindChildList(L"I");
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        const CXMLDataList* groups = item ? item->FindChildList(L"Mod") : nullptr;
        for (POSITION at = groups ? groups->GetHeadPosition() : nullptr; at;)
        {
            const CXMLItem* group = groups->GetNext(at);
            if (!group)
                continue;
            const CString kind = group->GetAttribute(L"K");
            CXMLItem* own = FindItemOfKind(gathered, kind);
            const CXMLDataList* choices = group->FindChildList(L"Mod");
            if (!Is(kind, L"kFrame") && !Is(kind, L"kOpening"))
            {
                if (!own)
                {
                    // The first group of a kind is cloned with its choices, so there is nothing
                    // left to merge for it.
                    AddItemToList(group->Clone(tabVar), gathered);
                    continue;
                }
                CXMLDataList* ownChoices = own->GetChildList(L"Mod");
                for (POSITION c = choices ? choices->GetHeadPosition() : nullptr; c;)
                {
                    const CXMLItem* choice = choices->GetNext(c);
                    if (choice &&
                        !FindItemByAttribute(ownChoices, L"ID", choice->GetAttribute(L"ID")))
                        AddItemToList(choice->Clone(own), ownChoices);
                }
                continue;
            }
            // A shallow clone, because the choices go below the fronts and not directly below the
            // group. An item with fronts F1 and F2 and a kFrame choice M1 gives kFrame with M1
            // under F1 and again under F2, so each front can be set by itself. Fronts of different
            // items that share an ID share one entry.
            if (!own)
                own = AddItemToList(group->CloneShallow(tabVar), gathered);
            CXMLDataList* ownFronts = own->GetChildList(L"Front");
            const CXMLDataList* fronts = item->FindChildList(L"Front");
            for (POSITION f = fronts ? fronts->GetHeadPosition() : nullptr; f;)
            {
                const CXMLItem* front = fronts->GetNext(f);
                if (!front)
                    continue;
                CXMLItem* ownFront =
                    FindItemByAttribute(ownFronts, L"ID", front->GetAttribute(L"ID"));
                if (!ownFront)
                    ownFront = AddItemToList(front->CloneShallow(own), ownFronts);
                CXMLDataList* frontChoices = ownFront->GetChildList(L"Mod");
                for (POSITION c = choices ? choices->GetHeadPosition() : nullptr; c;)
                {
                    const CXMLItem* choice = choices->GetNext(c);
                    if (choice &&
                        !FindItemByAttribute(frontChoices, L"ID", choice->GetAttribute(L"ID")))
                        AddItemToList(choice->Clone(ownFront), frontChoices);
                }
            }
        }
    }
}

// Merges the items' options into groups matched by "Name". A group is created when its first new
// choice arrives, so none is made for choices already held.
void CXMLTabCabinet::GatherItemOptions(CXMLItem* tabVar, bool reset)
{
    if (!tabVar)
        return;
    CXMLDataList* gathered = tabVar->GetChildList(L"Option");
    if (reset)
        gathered->RemoveAll();
    // Looks through the choices of all gathered groups, not just the one with the same name: an
    // option ID occurs once per tabVar, under the group that brought it first.
    auto held = [gathered](const CString& id)
    {
        for (POSITION pos = gathered->GetHeadPosition(); pos;)
        {
            const CXMLItem* group = gathered->GetNext(pos);
            if (group && FindItemByAttribute(group->FindChildList(L"Option"), L"ID", id))
                return true;
        }
        return false;
    };
    const CXMLDataList* items = tabVar->FindChildList(L"I");
    const auto gather = [&](const CXMLItem& group, const CXMLItem& choice)
    {
        if (held(choice.GetAttribute(L"ID")))
            return;
        CXMLItem* own = FindItemByAttribute(gathered, L"Name", group.GetAttribute(L"Name"));
        if (!own)
        {
            own = group.CloneShallow(tabVar);
            own->SetElementName(L"Option");
            own = AddItemToList(own, gathered);
        }
        CXMLItem* copy = choice.CloneShallow(own);
        copy->SetElementName(L"Option");
        // A newly gathered choice starts unselected whatever the catalog item says. Choices
        // already held return earlier and keep their "bUse", so a call without reset preserves the
        // selection while reset discards it.
        copy->SetAttribute(L"bUse", L"0");
        AddItemToList(copy, own->GetChildList(L"Option"));
    };
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        ForEachChildItem(item ? item->FindChildList(L"Option") : nullptr, L"Option", gather);
    }
}

// Completes the fronts of the tabVar's items and copies the door and frame combinations they name
// into the table's shared lists. Without door combinations nothing is done; without frame
// combinations just that part is left out.
void CXMLTabCabinet::BuildFronts(CXMLItem* tabVar, const CXMLDataList* doorCombinations,
                                 const CXMLDataList* frameCombinations,
                                 const CXMLDataList* idcReferences)
{
    if (!tabVar || !doorCombinations)
        return;
    CXMLDataList* doors = GetDoorCombinationItems();
    CXMLDataList* frames = frameCombinations ? GetFrameCombinationItems() : nullptr;
    const CXMLDataList* items = tabVar->FindChildList(L"I");
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = items->GetNext(pos);
        if (!item)
            continue;
        const CXMLItem* cabinet =
            idcReferences ? ReferencedItem(FindReference(idcReferences, item->GetAttribute(L"IDC")))
                          : nullptr;
        const CXMLDataList* cabinetFronts = cabinet ? cabinet->FindChildList(L"Front") : nullptr;
        const CXMLDataList* fronts = item->FindChildList(L"Front");
        for (POSITION f = fronts ? fronts->GetHeadPosition() : nullptr; f;)
        {
            CXMLItem* front = fronts->GetNext(f);
            if (!front)
                continue;
            // The cabinet's front with the same ID determines "Segment", replacing the item's
            // value. A front the cabinet does not know keeps its own.
            if (const CXMLItem* own =
                    FindItemByAttribute(cabinetFronts, L"ID", front->GetAttribute(L"ID")))
                front->SetAttribute(L"Segment", own->GetAttribute(L"Segment"));
            if (frames)
                AddCombination(this, frames, frameCombinations, front->GetAttribute(L"IDFC"));
            const CXMLDataList* opens = front->FindChildList(L"Open");
            for (POSITION o = opens ? opens->GetHeadPosition() : nullptr; o;)
            {
                if (const CXMLItem* open = opens->GetNext(o))
                    AddCombination(this, doors, doorCombinations, open->GetAttribute(L"IDDC"));
            }
            // These entries belong to the item rather than to the front, so they are walked again
            // for each front. The ID test in AddCombination keeps the repeats from adding copies.
            const CXMLDataList* others = item->FindChildList(L"OS");
            for (POSITION o = others ? others->GetHeadPosition() : nullptr; o;)
            {
                if (const CXMLItem* other = others->GetNext(o))
                    AddCombination(this, doors, doorCombinations, other->GetAttribute(L"IDDC"));
            }
        }
    }
}

// Makes sure the handle named by an item's "IDH" is in the table's handle catalog. Item and handle
// must agree on "Path" and "File": a handle already present passes its own to the item, while a
// new copy takes the item's. An ID that does not resolve changes nothing.
void CXMLTabCabinet::CopyHandles(CXMLItem* tabVar, const CXMLDataList* handleReferences)
{
    const CXMLDataList* items = tabVar ? tabVar->FindChildList(L"I") : nullptr;
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = items->GetNext(pos);
        const CString idh = item ? item->GetAttribute(L"IDH") : CString();
        if (idh.IsEmpty())
            continue;
        const CXMLItem* category = FindCategory(L"HandleCatalog");
        if (const CXMLItem* known =
                FindItemByAttribute(category ? category->FindChildList(L"I") : nullptr, L"ID", idh))
        {
            item->SetAttribute(L"Path", known->GetAttribute(L"Path"));
            item->SetAttribute(L"File", known->GetAttribute(L"File"));
            continue;
        }
        const CXMLItem* entry = ReferencedItem(FindReference(handleReferences, idh));
        if (!entry)
            continue;
        CXMLItem* copy = AddItemToList(CopyIntoTable(this, entry), GetHandleCatalogItems());
        copy->SetAttribute(L"Path", item->GetAttribute(L"Path"));
        copy->SetAttribute(L"File", item->GetAttribute(L"File"));
        // GR and FA may be set on an ancestor in the catalog. The copy loses those ancestors, so
        // the inherited values are written onto it directly.
        copy->SetAttribute(L"GR", GetAttributeInherited(entry, L"GR"));
        copy->SetAttribute(L"FA", GetAttributeInherited(entry, L"FA"));
    }
}

// Finds the five frame parts chosen by the tabVar's variables, so these must be gathered first. A
// Var of type kStile with the value "S1" leads to the item with ID "S1" in the kStile group of
// "FrameCatalog", returned in parts[2]. The results are the catalog's own items, not copies.
void CXMLTabCabinet::ResolveFrameParts(CXMLItem* tabVar, const CItemTab* tab, CXMLItem* parts[5])
{
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    const CXMLDataList* vars = tabVar ? tabVar->FindChildList(L"Var") : nullptr;
    if (!catalog || !vars)
    {
        for (int i = 0; i < 5; ++i)
            parts[i] = nullptr;
        return;
    }
    // The order fixes what each index of parts means to the caller. A kind whose variable is
    // missing or empty leaves its slot as the caller passed it.
    static const wchar_t* const kKinds[5] = {L"kTopRail", L"kBottomRail", L"kStile", L"kDivisorHor",
                                             L"kDivisorVer"};
    for (int i = 0; i < 5; ++i)
    {
        const CXMLItem* var = FindItemByAttribute(vars, L"Type", kKinds[i]);
        const CString id = var ? var->GetAttribute(L"Value") : CString();
        if (!id.IsEmpty())
            parts[i] = FindItemByAttribute(
                catalog->GetCategoryGroupItems(L"FrameCatalog", kKinds[i]), L"ID", id);
    }
}

// Carries the first item's "PhotoMaterial" into its group for the layer "_PHOTO", creating the
// group if needed and otherwise replacing its material. Other items are not looked at, and an
// empty value leaves the groups alone.
void CXMLTabCabinet::SetPhotoGroup(CXMLItem* tabVar)
{
    const CXMLDataList* items = tabVar ? tabVar->FindChildList(L"I") : nullptr;
    CXMLItem* first = items ? items->GetFirstItem() : nullptr;
    const CString photo = first ? first->GetAttribute(L"PhotoMaterial") : CString();
    if (photo.IsEmpty())
        return;
    CXMLDataList* groups = first->GetChildList(L"G");
    CXMLItem* group = FindItemByAttribute(groups, L"Layer", L"_PHOTO");
    if (!group)
    {
        group = AddItemToList(CreateItem(L"G"), groups);
        group->SetAttribute(L"Layer", L"_PHOTO");
        group->SetAttribute(L"Name", L"_PHOTO");
    }
    group->SetAttribute(L"Material", photo);
}

void CXMLTabCabinet::ResolveGroupMaterials(const CXMLDataList* groups, const CXMLDataList* kinds)
{
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        auto* group = dynamic_cast<CXGroupsCommon*>(groups->GetNext(pos));
        // A group is resolved once its render material carries the material's name.
        if (!group || !group->GetRenderMaterial().m_strName.IsEmpty())
            continue;
        // When no material is found the group's render material stays unnamed, so a later call
        // with other kinds tries it again.
        if (const CXMaterial* material = FindMaterialInKinds(group->GetMaterial(), kinds))
            CXGroupsCommon::ApplyMaterial(group->IsLookup(), material, group);
    }
}

// Brings the catalog's material groups into the table. A table without groups takes a clone of the
// whole set; otherwise just the layers it lacks are added. With own layers A and B and catalog
// layers B and C, the result is A, B, C, with B still the table's own.
void CXMLTabCabinet::MergeCatalogGroups()
{
    if (!m_pCatalog)
        return;
    const CXMLDataList* catalogGroups = m_pCatalog->GetMaterialGroupList();
    if (!catalogGroups)
        return;
    // This works on the catalog's own groups and comes before the copying, so that the copies are
    // taken from groups already resolved. Repeated merges do not redo it for groups that have
    // their material.
    ResolveGroupMaterials(catalogGroups, m_pCatalog->GetKindList());
    CXMLItem* category = GetMaterialCatalogCategory();
    CXMLDataList* groupsList = category->GetChildList(L"Groups");
    CXMLItem* groups = groupsList->GetFirstItem();
    if (!groups)
    {
        groupsList->RemoveAll();
        const CXMLItem* source = catalogGroups->GetOwnerItem();
        AddItemToList(source->Clone(category), groupsList);
        return;
    }
    CXMLDataList* own = groups->GetChildList(L"G");
    for (POSITION pos = catalogGroups->GetHeadPosition(); pos;)
    {
        const CXMLItem* group = catalogGroups->GetNext(pos);
        if (!group || FindItemByAttribute(own, L"Layer", group->GetAttribute(L"Layer")))
            continue;
        CXMLItem* copy = CreateItem(L"G");
        copy->SetAttributes(group);
        AddItemToList(copy, own);
    }
}
