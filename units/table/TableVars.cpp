/*
 * Collects the "Var" items an element inherits and reads their lengths. Both collectors climb
 * through the parents, skip names the target already holds and put shallow copies at its head, so
 * nearer definitions win. The length functions find a Var by name and let COrnelUnit turn its
 * "Value" into drawing units.
 */
#include "table/TableVars.h"

#include "xml/XMLFile.h"
#include "units/OrnelUnit.h"
#include "xml/XMLLists.h"

namespace
{
bool HoldsVarNamed(const CXMLDataList* list, const CString& name)
{
    // list is used untested; both collectors return early on a null target.
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        const CXMLItem* var = list->GetNext(pos);
        if (var && EqualNoCase(var->GetAttribute(L"Name").Str(), name.Str()))
            return true;
    }
    return false;
}

bool InheritsVars(const CXMLItem* item)
{
    const CString name = item->GetElementName();
    return EqualNoCase(name.Str(), L"I") || EqualNoCase(name.Str(), L"Category");
}

CXMLItem* ShallowCopy(const CXMLItem* var, CXMLFile* owner)
{
    CXMLItem* copy = owner ? owner->CreateItem(var->GetElementName()) : nullptr;
    if (!copy)
        copy = new CXMLItem;
    copy->SetElementName(var->GetElementName());
    copy->CopyFrom(var);
    return copy;
}

} // namespace

void CollectInheritedItemVars(const CXMLItem* item, CXMLDataList* target, CXMLFile* owner)
{
    if (!target)
        return;
    for (; item && InheritsVars(item); item = item->GetParentItem())
    {
        const CXMLDataList* vars = item->FindChildList(L"Var");
        if (!vars)
            continue;
        for (POSITION pos = vars->GetHeadPosition(); pos;)
        {
            const CXMLItem* var = vars->GetNext(pos);
            if (!var || HoldsVarNamed(target, var->GetAttribute(L"Name")))
                continue;
            // Inserting at the head reverses the order: with an empty target, an item's A, B and
            // its parent's B, C give C, B, A.
            AttachAtHead(ShallowCopy(var, owner), target);
        }
    }
}

CXMLItem* FindVar(const CXMLDataList* list, const CString& name)
{
    return FindItemByAttribute(list, L"Name", name.GetString());
}

namespace
{
double LengthOf(const CXMLItem* var)
{
    return COrnelUnit(var->GetAttribute(L"Value")).GetDrawingValue();
}
} // namespace

double GetVarLength(const CString& name, const CXMLDataList* definitions,
                    const CXMLDataList* overrides)
{
    const CXMLItem* defined = FindVar(definitions, name);
    if (!defined)
        return 0.0;
    // If "W" is defined as "60cm" and overridden as "70cm", the result is the length of 70cm;
    // overridden but not defined, it is 0.
    const CXMLItem* chosen = FindVar(overrides, name);
    return LengthOf(chosen ? chosen : defined);
}

double GetVarLengthInList(const CString& name, const CXMLDataList* list)
{
    const CXMLItem* var = FindVar(list, name);
    return var ? LengthOf(var) : 0.0;
}

void table_vars::CollectInheritedVars(CXMLItem* item, CXMLDataList* target)
{
    if (!target)
        return;
    for (; item; item = item->GetParentItem())
    {
        const CXMLDataList* vars = item->FindChildList(L"Var");
        for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* var = vars->GetNext(pos);
            const CString name = var ? var->GetAttribute(L"Name") : CString();
            if (name.IsEmpty() || HoldsVarNamed(target, name))
                continue;
            // Each copy is made by the document of the element that defines the Var, as no owner
            // is passed in.
            AttachAtHead(ShallowCopy(var, item->GetDocument()), target);
        }
    }
}
