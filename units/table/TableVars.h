// Variables of a cabinet table: "Var" items with "Name" (compared without regard to case),
// "Value" (a length such as "60cm", an expression or a bare number in drawing units) and "Type".
#pragma once

#include "CString.h"

class CXMLDataList;
class CXMLFile;
class CXMLItem;

// Gathers into target the Vars that a catalog item inherits: those of item, then of its parent
// and further ancestors while they are "I" or "Category" elements (climbing stops at anything
// else, such as a "Tab"). A Var is skipped when target already holds one of the same "Name",
// so the first definition met (the nearest item, then document order) wins; a Var with an
// empty "Name" is copied like any other. Each copy is shallow (attributes and text, no
// children), made by owner's factory (a plain item without one), and inserted at the head of
// target, which owns it when it owns its items. The visited items are not changed. Nothing
// happens when item or target is null.
void CollectInheritedItemVars(const CXMLItem* item, CXMLDataList* target, CXMLFile* owner);

// The length of the Var named name in drawing units: the Var must be defined by definitions
// (0 otherwise, whatever overrides holds); its "Value" is taken from the first Var of that name
// in overrides when there is one. Either list may be null.
double GetVarLength(const CString& name, const CXMLDataList* definitions,
                    const CXMLDataList* overrides);
// The length of the first Var named name in list, in drawing units; 0 when none or no list.
double GetVarLengthInList(const CString& name, const CXMLDataList* list);
// The first Var of list whose "Name" is name (without regard to case); null when none.
CXMLItem* FindVar(const CXMLDataList* list, const CString& name);
// Gathers into target the Vars that item and all its ancestors define (any element), nearer
// definitions winning; Vars with an empty "Name" are skipped. Copies go to the head of target.
// In a namespace of its own: the catalog library, linked beside the table reader into the
// wizard's library, has a function of that name with its own rule for usable values.
namespace table_vars
{
void CollectInheritedVars(CXMLItem* item, CXMLDataList* target);
}
