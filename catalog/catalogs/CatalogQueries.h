// Queries over one entry of a kitchen catalog: what it inherits from its groups (Vars, Mods,
// Options, attributes) and what it refers to by ID in other categories (door combinations,
// door kinds, appliances, inner shelves). They read the catalog and write into lists the
// caller passes; items put into those lists are copies, so no catalog item ever sits in a
// caller's owning list (a missing child list may be made empty in the catalog on the way).
#pragma once

#include "CString.h"

class CBw7CatalogA;
class CXMLDataList;
class CXMLItem;

// The item's attribute, else the parent's while parents have the same element name.
CString GetAttributeInherited(const CXMLItem* item, const wchar_t* name);

// False for a Var whose Value holds no usable number ("1e400", "inf", "nan"): such a Value is
// no value at all, and the Var of that name further up gives the default.
bool HasUsableVarValue(const CXMLItem& var);
// Copies of the "Var" children (non-empty Name, usable Value) of the item and its ancestors,
// put at the head of the list level by level (each level in its own order); a name already in
// the list wins, so nearer definitions win and the list ends with the item's own Vars.
void CollectInheritedVars(CXMLItem* item, CXMLDataList* list);
// Appends the unit symbol to every Value that is a plain number, except for Vars of Type
// "InputQ" and "InputA" (60 becomes 60mm).
void AppendUnitsToVarValues(CXMLDataList* vars, int units);
CString FormatValueWithUnits(const CString& value, int units);
// The Value of the first Var of Type "Input" + axis; empty when none.
CString GetInputVarValue(const CXMLDataList* vars, const CString& axis);
// Sets a non-empty value on every Var of Type "Input" + axis; true when one was set.
bool SetInputVarValue(CXMLDataList* vars, const CString& axis, const CString& value);

// Copies of the "Mod" (Option) children with a non-empty ID of the item and its ancestors,
// appended; an ID already in the list wins.
void CollectInheritedMods(CXMLItem* item, CXMLDataList* list);
void CollectInheritedOptions(CXMLItem* item, CXMLDataList* list);
// Each chosen, active Mod found in the modifications tree goes, deep-copied with "bUse" "0",
// under the target item of its top group's K (a copy of that group made when missing).
void AddChosenMods(const CXMLDataList* chosen, const CXMLDataList* tree, CXMLDataList* target);
// Each chosen, active Option found among the option items goes, copied as an "Option" with
// "bUse" "0", under the target item named as its group (a copy of the group made when
// missing); an ID already under some target item is not added again.
void AddChosenOptions(const CXMLDataList* chosen, const CXMLDataList* options,
                      CXMLDataList* target);

// The built-in appliance places of the entry's fronts: an "Appliance" per door kind of its
// door combinations that names an ApplianceCatalogKind.
void CollectDoorCombinationDoors(CBw7CatalogA* catalog, CXMLItem* entry, CXMLDataList* list);
void CollectApplianceDoors(CBw7CatalogA* catalog, const CXMLDataList* doors, CXMLDataList* list,
                           const CString& frontId, const CString& openId);
// The door kinds the entry's door combinations use (fronts' openings and "OS" children).
void CollectOpeningDoors(CXMLItem* entry, CBw7CatalogA* catalog, CXMLDataList* list, bool copy);
// Door kinds of a "D" layout into the list: a kind already listed gets "bUse" "1". Kinds are
// copied into a list that owns its items; without copy, a list that does not own its items
// refers to the catalog's entry without taking it from the catalog's tree.
void AddDoorKindItems(CBw7CatalogA* catalog, const CXMLDataList* doors, CXMLDataList* list,
                      bool copy);
// The "Appliance" list of the entry's cabinet ("Cabinet" reference of its "IDC"), or null.
CXMLDataList* GetCabinetAppliances(CBw7CatalogA* catalog, const CXMLItem* entry);
// Inner shelf, top shelf and top bottom of the entry's cabinet, in that order.
void AddUnitComShelves(CBw7CatalogA* catalog, const CXMLItem* entry, CXMLDataList* list);

// The catalog item a category's reference of that ID stands for; null when none.
CXMLItem* FindReferencedItem(CBw7CatalogA* catalog, const wchar_t* categoryKind, const CString& id);

// The first item of that element name whose attribute equals the value (without regard to
// case), each item's own list of that name searched before its next sibling.
CXMLItem* FindNestedItem(const CXMLDataList* list, const wchar_t* elementName,
                         const wchar_t* attribute, const CString& value);
CXMLItem* FindItemByThreeAttributes(const CXMLDataList* list, const wchar_t* n1, const CString& v1,
                                    const wchar_t* n2, const CString& v2, const wchar_t* n3,
                                    const CString& v3);
// Appends the item after its on-created hook; only with reparent does the list become its
// parent list. A list that owns its items never takes an item another list owns: it gets a
// copy. Returns the item appended.
CXMLItem* AttachItemToList(CXMLDataList* list, CXMLItem* item, bool reparent);
// Whether an attribute is a name: "Name", or "Name_" and a language code.
bool IsNameAttribute(const CString& attribute);
// An entry without a name takes the catalog item's name with its names in other languages
// ("Name_" and a language code), and one without a photo the item's photo.
void TakeMissingNameAndPhoto(CXMLItem* entry, const CXMLItem& item);
