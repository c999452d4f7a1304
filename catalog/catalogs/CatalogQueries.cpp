/*
 * Answers questions about a catalog entry by walking two ways: up its parents for inherited Vars,
 * Mods and Options, and across to other categories through FindReferencedItem for what it names by
 * ID. Inheritance goes through NewCopies level by level, nearest level first, so a key taken early
 * shuts out the same key further up. Door layouts are walked recursively through nested "D" items,
 * and their kinds are looked up among the catalog's door kinds with FindNestedItem. In the
 * collecting functions the caller's list is also the record of what was already taken, which keeps
 * repeated keys out.
 */
#include "catalogs/CatalogQueries.h"

#include "catalogs/KitchenCatalog.h"
#include "library/LibraryText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLLists.h"

#include <vector>

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b);
}

bool ListHas(const CXMLDataList* list, const wchar_t* attribute, const CString& value)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = list->GetNext(pos);
        if (item && Is(item->GetAttribute(attribute), value))
            return true;
    }
    return false;
}

// The item's children of that name whose key attribute is set and not yet in the list, as
// shallow copies, in the children's order; children the filter refuses are passed over.
std::vector<CXMLItem*> NewCopies(const CXMLItem* item, const wchar_t* elementName,
                                 const wchar_t* key, const CXMLDataList* list,
                                 bool (*accept)(const CXMLItem&) = nullptr)
{
    std::vector<CXMLItem*> copies;
    const CXMLDataList* children = item->FindChildList(elementName);
    for (POSITION pos = children ? children->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* child = children->GetNext(pos);
        const CString value = child ? child->GetAttribute(key) : CString();
        if (value.IsEmpty() || ListHas(list, key, value) || (accept && !accept(*child)))
            continue;
        // This level's copies are not in the list yet, so a key that occurs twice among the
        // siblings has to be caught here; the first sibling wins.
        bool repeated = false;
        for (const CXMLItem* copy : copies)
            repeated = repeated || Is(copy->GetAttribute(key), value);
        if (!repeated)
            copies.push_back(child->CloneShallow(list->GetOwnerItem()));
    }
    return copies;
}

void CollectInherited(CXMLItem* item, CXMLDataList* list, const wchar_t* elementName,
                      const wchar_t* key, bool createOwnList)
{
    if (!item || !list)
        return;
    // Makes the item's own child list exist even when it has no such children; the Mod walk asks
    // for this, the Option walk does not.
    if (createOwnList)
        item->GetChildList(elementName);
    // Starting at the item makes the nearer definition win: with ID 5 on the item and IDs 5 and 6
    // on its parent, the list gets the item's 5 and then the parent's 6.
    for (const CXMLItem* level = item; level; level = level->GetParentItem())
    {
        for (CXMLItem* copy : NewCopies(level, elementName, key, list))
            AddItemToList(copy, list);
    }
}

// The highest ancestor reached through parents of the item's own element name.
CXMLItem* TopGroup(CXMLItem* item)
{
    // The climb stops at the first parent of another element name, so an item with no parent of
    // its own name is its own top group.
    CXMLItem* top = item;
    for (CXMLItem* parent = item->GetParentItem();
         parent && parent->GetElementName() == item->GetElementName();
         parent = parent->GetParentItem())
    {
        top = parent;
    }
    return top;
}

bool IsActiveChoice(const CXMLItem* chosen)
{
    // A choice without "Active" counts as active, since it is "0" alone that switches one off. A
    // choice without an ID could not be looked up.
    return chosen && !chosen->GetAttribute(L"ID").IsEmpty() &&
           chosen->GetAttribute(L"Active") != L"0";
}
} // namespace

bool HasUsableVarValue(const CXMLItem& var)
{
    return COrnelUnit::IsFiniteLength(var.GetAttribute(L"Value"));
}

CString GetAttributeInherited(const CXMLItem* item, const wchar_t* name)
{
    return item ? item->GetInheritedAttribute(name, true) : CString();
}

void CollectInheritedVars(CXMLItem* item, CXMLDataList* list)
{
    if (!item || !list)
        return;
    item->GetChildList(L"Var");
    for (const CXMLItem* level = item; level; level = level->GetParentItem())
    {
        // The filter keeps a Var with an unusable Value out of the list, so its name stays free:
        // "nan" on the item lets a "600" of the same name on the parent through.
        const std::vector<CXMLItem*> copies =
            NewCopies(level, L"Var", L"Name", list, HasUsableVarValue);
        // Going backwards while attaching at the head keeps the level's own order. With Vars A, B
        // on the item and C, D on its parent, the first round gives A, B and the second C, D, A,
        // B.
        for (auto it = copies.rbegin(); it != copies.rend(); ++it)
            AttachAtHead(*it, list);
    }
}

void AppendUnitsToVarValues(CXMLDataList* vars, int units)
{
    for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* var = vars->GetNext(pos);
        if (!var)
            continue;
        const CString type = var->GetAttribute(L"Type");
        if (Is(type, L"InputQ") || Is(type, L"InputA"))
            continue;
        const CString value = var->GetAttribute(L"Value");
        if (!IsNotNumber(value))
            var->SetAttribute(L"Value", value + GetUnitSymbol(units));
    }
}

CString FormatValueWithUnits(const CString& value, int units)
{
    return IsNotNumber(value) ? value : value + GetUnitSymbol(units);
}

CString GetInputVarValue(const CXMLDataList* vars, const CString& axis)
{
    const CString type = CString(L"Input") + axis;
    for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* var = vars->GetNext(pos);
        // The first Var of the type decides, even when its Value is empty; later ones are not
        // looked at.
        if (var && Is(var->GetAttribute(L"Type"), type))
            return var->GetAttribute(L"Value");
    }
    return CString();
}

bool SetInputVarValue(CXMLDataList* vars, const CString& axis, const CString& value)
{
    // Refused before the walk, so a Value cannot be cleared through this function.
    if (value.IsEmpty())
        return false;
    const CString type = CString(L"Input") + axis;
    bool set = false;
    for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* var = vars->GetNext(pos);
        if (var && Is(var->GetAttribute(L"Type"), type))
        {
            // The walk goes on after a match so that all Vars of the type agree, whichever of them
            // GetInputVarValue meets first.
            var->SetAttribute(L"Value", value);
            set = true;
        }
    }
    return set;
}

void CollectInheritedMods(CXMLItem* item, CXMLDataList* list)
{
    CollectInherited(item, list, L"Mod", L"ID", true);
}

void CollectInheritedOptions(CXMLItem* item, CXMLDataList* list)
{
    CollectInherited(item, list, L"Option", L"ID", false);
}

void AddChosenMods(const CXMLDataList* chosen, const CXMLDataList* tree, CXMLDataList* target)
{
    for (POSITION pos = chosen && target ? chosen->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* choice = chosen->GetNext(pos);
        if (!IsActiveChoice(choice))
            continue;
        // The choice supplies no more than the ID; the Mod itself comes from the tree, however
        // deep it is nested. An ID the tree does not hold is passed over.
        CXMLItem* mod = FindNestedItem(tree, L"Mod", L"ID", choice->GetAttribute(L"ID"));
        if (!mod)
            continue;
        CXMLItem* top = TopGroup(mod);
        const CString kind = top->GetAttribute(L"K");
        // The target is searched by K, so a group without one could not be found again for the
        // next choice; its Mods are left out.
        if (kind.IsEmpty())
            continue;
        // Choices from one top group share a holder: the first choice adds a shallow copy of the
        // group, the next finds that copy by its K. A Mod that is itself the top group goes under
        // a shallow copy of itself.
        CXMLItem* holder = FindItemByAttribute(target, L"K", kind);
        if (!holder)
            holder = AddItemToList(top->CloneShallow(target->GetOwnerItem()), target);
        CXMLItem* copy = mod->Clone(holder);
        copy->SetAttribute(L"bUse", L"0");
        AddItemToList(copy, holder->GetChildList(L"Mod"));
    }
}

void AddChosenOptions(const CXMLDataList* chosen, const CXMLDataList* options, CXMLDataList* target)
{
    for (POSITION pos = chosen && target ? chosen->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* choice = chosen->GetNext(pos);
        if (!IsActiveChoice(choice))
            continue;
        const CString id = choice->GetAttribute(L"ID");
        CXMLItem* option = FindNestedItem(options, L"I", L"ID", id);
        if (!option)
            continue;
        // Tested before a holder is looked for or made, so a repeated ID leaves no empty group
        // copy in the target.
        bool present = false;
        for (POSITION at = target->GetHeadPosition(); at && !present;)
        {
            const CXMLItem* holder = target->GetNext(at);
            present = holder && ListHas(holder->FindChildList(L"Option"), L"ID", id);
        }
        if (present)
            continue;
        CXMLItem* group = option->GetParentItem();
        // Groups are matched by "Name" here, where AddChosenMods goes by K. An option without a
        // parent item gets no holder and is skipped below.
        CXMLItem* holder =
            group ? FindItemByAttribute(target, L"Name", group->GetAttribute(L"Name")) : nullptr;
        if (!holder && group)
        {
            CXMLItem* copy = group->CloneShallow(target->GetOwnerItem());
            copy->SetElementName(L"Option");
            holder = AddItemToList(copy, target);
        }
        if (!holder)
            continue;
        CXMLItem* copy = option->CloneShallow(holder);
        // The option was found as an "I". The copy is renamed to match the holder's "Option" list,
        // which is where the test for a repeated ID looks.
        copy->SetElementName(L"Option");
        copy->SetAttribute(L"bUse", L"0");
        AddItemToList(copy, holder->GetChildList(L"Option"));
    }
}

CXMLItem* FindReferencedItem(CBw7CatalogA* catalog, const wchar_t* categoryKind, const CString& id)
{
    if (!catalog || id.IsEmpty())
        return nullptr;
    const CXMLDataList* references = catalog->GetCategoryReferences(categoryKind);
    // The reference object lives for this lookup alone. The item it leads to stays part of the
    // catalog, so callers must copy it before giving it to a list that owns its items.
    CBw7CatalogA::CReference reference;
    reference.Attach(FindItemByAttribute(references, L"ID", id));
    return reference.GetCatalogItem();
}

void CollectDoorCombinationDoors(CBw7CatalogA* catalog, CXMLItem* entry, CXMLDataList* list)
{
    // An opening names its combination by "IDDC"; one whose combination is not found adds nothing.
    // The IDs of front and opening travel along because they are part of what tells two places
    // apart.
    ForEachChildItem(entry ? entry->FindChildList(L"Front") : nullptr, L"Open",
                     [&](const CXMLItem& front, const CXMLItem& open)
                     {
                         const CXMLItem* combination = FindReferencedItem(
                             catalog, L"DoorCombination", open.GetAttribute(L"IDDC"));
                         if (combination)
                             CollectApplianceDoors(catalog, combination->FindChildList(L"D"), list,
                                                   front.GetAttribute(L"ID"),
                                                   open.GetAttribute(L"ID"));
                     });
}

namespace
{
// A place for the appliance kind at the front and opening, made from the door kind, unless the
// list holds one.
void AddAppliancePlace(CBw7CatalogA* catalog, const CXMLItem* doorKind,
                       const CString& applianceKind, const CString& frontId,
                       const CString& openId, CXMLDataList* list)
{
    // A place keeps the appliance kind in "K", so that is what an earlier walk left there.
    bool listed = false;
    // Kind, front and opening together identify a place: the same appliance kind at openings 1 and
    // 2 of a front makes two places, while the same kind met twice within opening 1 makes one.
    for (POSITION at = list->GetHeadPosition(); at && !listed;)
    {
        const CXMLItem* place = list->GetNext(at);
        listed = place && Is(place->GetAttribute(L"K"), applianceKind) &&
                 Is(place->GetAttribute(L"Front"), frontId) &&
                 Is(place->GetAttribute(L"Open"), openId);
    }
    if (listed)
        return;
    CXMLItem* place = catalog->CreateItem(L"Appliance");
    // The door kind's attributes must go in first: they bring its own K, which is then replaced by
    // the appliance kind that the search above compares with.
    place->SetAttributes(doorKind);
    place->SetAttribute(L"Front", frontId);
    place->SetAttribute(L"Open", openId);
    place->SetAttribute(L"Kind", applianceKind);
    place->SetAttribute(L"K", applianceKind);
    AddItemToList(place, list);
}
} // namespace

void CollectApplianceDoors(CBw7CatalogA* catalog, const CXMLDataList* doors, CXMLDataList* list,
                           const CString& frontId, const CString& openId)
{
    if (!catalog || !list)
        return;
    ForEachItem(doors,
                [&](const CXMLItem& door)
                {
                    const CString kind = door.GetAttribute(L"K");
                    // A "D" without a K is a group, and its nested "D" items are walked for the
                    // same front and opening. A "D" with a K ends the descent here.
                    if (kind.IsEmpty())
                    {
                        CollectApplianceDoors(catalog, door.FindChildList(L"D"), list, frontId,
                                              openId);
                        return;
                    }
                    const CXMLItem* doorKind =
                        FindNestedItem(catalog->GetDoorCatalogItems(), L"I", L"K", kind);
                    // A kind the catalog does not know and a door kind that names no appliance
                    // both end as an empty string, so neither makes a place.
                    const CString applianceKind =
                        doorKind ? doorKind->GetAttribute(L"ApplianceCatalogKind") : CString();
                    if (!applianceKind.IsEmpty())
                        AddAppliancePlace(catalog, doorKind, applianceKind, frontId, openId, list);
                });
}

void CollectOpeningDoors(CXMLItem* entry, CBw7CatalogA* catalog, CXMLDataList* list, bool copy)
{
    if (!entry)
        return;
    // Openings and "OS" children both name a combination by "IDDC", so one lambda serves both.
    // Fronts are walked first, which puts their kinds ahead in the list.
    auto addCombination = [&](const CXMLItem* opening)
    {
        const CXMLItem* combination =
            FindReferencedItem(catalog, L"DoorCombination", opening->GetAttribute(L"IDDC"));
        if (combination)
            AddDoorKindItems(catalog, combination->FindChildList(L"D"), list, copy);
    };
    ForEachChildItem(entry->FindChildList(L"Front"), L"Open",
                     [&](const CXMLItem&, const CXMLItem& open) { addCombination(&open); });
    ForEachItem(entry->GetChildList(L"OS"),
                [&](const CXMLItem& other) { addCombination(&other); });
}

void AddDoorKindItems(CBw7CatalogA* catalog, const CXMLDataList* doors, CXMLDataList* list,
                      bool copy)
{
    if (!catalog || !list)
        return;
    for (POSITION pos = doors ? doors->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* door = doors->GetNext(pos);
        if (!door)
            continue;
        const CString kind = door->GetAttribute(L"K");
        if (!kind.IsEmpty())
        {
            CXMLItem* doorKind = FindNestedItem(catalog->GetDoorCatalogItems(), L"I", L"K", kind);
            if (!doorKind)
                continue;
            // A layout with kinds a, b, a lists a and b once each; the second a sets "bUse" to "1"
            // on the entry already there.
            if (CXMLItem* listed = FindItemByAttribute(list, L"K", kind))
            {
                listed->SetAttribute(L"bUse", L"1");
                continue;
            }
            // An owning list must get a copy even when the caller asked for none: the door kind
            // belongs to the catalog's tree, and two owners would both delete it.
            if (copy || list->OwnsItems())
            {
                CXMLItem* item = doorKind->CloneShallow(list->GetOwnerItem());
                // The copy carries the kind as the layout spells it; this K is what the next "D"
                // is compared with.
                item->SetAttribute(L"K", kind);
                AddItemToList(item, list);
            }
            else
            {
                AttachItemToList(list, doorKind, false);
            }
        }
        // Nested layouts write into the same list, so a kind met at several depths is still listed
        // once.
        AddDoorKindItems(catalog, door->FindChildList(L"D"), list, copy);
    }
}

CXMLDataList* GetCabinetAppliances(CBw7CatalogA* catalog, const CXMLItem* entry)
{
    CXMLItem* cabinet =
        entry ? FindReferencedItem(catalog, L"Cabinet", entry->GetAttribute(L"IDC")) : nullptr;
    // The list handed out is the cabinet's own, inside the catalog and not a copy, so a change
    // made to it changes the catalog.
    return cabinet ? cabinet->FindChildList(L"Appliance") : nullptr;
}

void AddUnitComShelves(CBw7CatalogA* catalog, const CXMLItem* entry, CXMLDataList* list)
{
    const CXMLItem* cabinet =
        entry ? FindReferencedItem(catalog, L"Cabinet", entry->GetAttribute(L"IDC")) : nullptr;
    // A null catalog ends here too, because FindReferencedItem then gives null; the code below can
    // rely on having one.
    if (!cabinet || !list)
        return;
    static const struct
    {
        const wchar_t* attribute;
        const wchar_t* kind;
    } kShelves[] = {{L"IDIS", L"kIShelf"}, {L"IDTS", L"kTShelf"}, {L"IDTB", L"kTBottom"}};
    // Three items are appended whatever the cabinet refers to, so a caller may count on the
    // position: inner shelf, top shelf, top bottom.
    for (const auto& shelf : kShelves)
    {
        const CString id = cabinet->GetInheritedAttribute(shelf.attribute, false);
        const CXMLItem* referred = FindReferencedItem(catalog, L"UnitComCatalog", id);
        CXMLItem* item = nullptr;
        if (referred)
        {
            item = referred->Clone(list->GetOwnerItem());
            const CXMLItem* group = referred->GetParentItem();
            item->SetAttribute(L"bUse", L"1");
            // The shelf kind is kept on the group, not taken from the referred item, so the copy's
            // K is set from the parent, or emptied when there is no parent.
            item->SetAttribute(L"K", group ? group->GetAttribute(L"K") : CString());
        }
        else
        {
            // Nothing was found, so a bare "I" holds the position and takes its K from the table.
            // With no "IDTS" it gets "bUse" "0" and "kTShelf"; with an "IDTS" that leads nowhere
            // it gets "bUse" "1".
            item = catalog->CreateItem(L"I");
            item->SetAttribute(L"bUse", id.IsEmpty() ? L"0" : L"1");
            item->SetAttribute(L"K", shelf.kind);
        }
        AddItemToList(item, list);
    }
}

CXMLItem* FindNestedItem(const CXMLDataList* list, const wchar_t* elementName,
                         const wchar_t* attribute, const CString& value)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        // An item of another element name is skipped with all that lies beneath it, so the search
        // descends through same-named items alone.
        if (!item || !Is(item->GetElementName(), elementName))
            continue;
        if (item->MatchAttribute(attribute, value))
            return item;
        if (CXMLItem* found =
                FindNestedItem(item->FindChildList(elementName), elementName, attribute, value))
            return found;
    }
    return nullptr;
}

CXMLItem* FindItemByThreeAttributes(const CXMLDataList* list, const wchar_t* n1, const CString& v1,
                                    const wchar_t* n2, const CString& v2, const wchar_t* n3,
                                    const CString& v3)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && item->MatchAttributes3(n1, v1, n2, v2, n3, v3))
            return item;
    }
    return nullptr;
}

CXMLItem* AttachItemToList(CXMLDataList* list, CXMLItem* item, bool reparent)
{
    if (!list || !item)
        return nullptr;
    // AddItemToList may put in a copy, so callers must go on with the returned pointer, not with
    // the item they passed.
    if (reparent || list->OwnsItems())
        return AddItemToList(item, list);
    // The item keeps its parent list, so it stays in the tree it came from. Going past
    // AddItemToList means its attributes must be updated here by hand.
    item->UpdateAttributes();
    list->AddTail(item);
    return item;
}

bool IsNameAttribute(const CString& attribute)
{
    // "Name" and "Name_de" pass; "Names" does not, because its first five characters are compared
    // with "Name_".
    return attribute.CompareNoCase(L"Name") == 0 || attribute.Left(5).CompareNoCase(L"Name_") == 0;
}

void TakeMissingNameAndPhoto(CXMLItem* entry, const CXMLItem& item)
{
    // An entry with a name of its own keeps its language names untouched, so names of the catalog
    // item are not mixed with it.
    if (entry->GetAttribute(L"Name").IsEmpty())
    {
        // The names in other languages too: the lists show the name of the designer's language.
        CXMLAttributeArray names;
        item.CollectAttributes(L"Name", names);
        for (int i = 0; i < names.GetSize(); ++i)
        {
            const CString& attribute = names[i].name;
            // Language names the entry already has are kept: with an empty "Name" but a "Name_de"
            // of its own, it takes the item's "Name" and leaves "Name_de" as it is.
            if (IsNameAttribute(attribute) && entry->GetAttribute(attribute).IsEmpty())
                entry->SetAttribute(attribute, names[i].value);
        }
    }
    if (entry->GetAttribute(L"Photo").IsEmpty())
        entry->SetAttribute(L"Photo", item.GetAttribute(L"Photo"));
}
