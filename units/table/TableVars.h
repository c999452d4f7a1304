// Variables of a cabinet table: "Var" items with "Name" (compared without regard to case),
// "Value" (a length such as "60cm", an expression or a bare number in drawing units) and "Type".
#pragma once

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
