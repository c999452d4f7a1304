/*
 * Changes the model of a cabinet or appliance and keeps the user's earlier choices where the new
 * model offers the same ones. ChangeTabModel takes the whole table as text, binds the new
 * reference and clears the tab's lists; for a cabinet, RestoreChoices then fills them from the new
 * model and switches matching entries on again from that text. ConfirmModification writes the
 * table in order: models, tab use with mouldings, appliances. It relies on the insertion functions
 * for this, with its own CTabUseRules. A single appliance is confirmed separately, with its
 * elevation carried across the rebuild as text.
 */
#include "ModifyResult.h"

#include "catalogs/CatalogQueries.h"
#include "table/TabCabinetBuild.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <memory>

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}

bool IsOn(const CXMLItem* item)
{
    return Is(item->GetAttribute(L"bUse"), L"1");
}

CXMLItem* FindChild(const CXMLItem* owner, const wchar_t* list, const wchar_t* name, const CString& value)
{
    return FindItemByAttribute(owner->FindChildList(list), name, value);
}

// Each switched-on child of the old owner switches on the new owner's child of the same "ID";
// its variables, when it has any, replace the new child's.
void CarryOverChildren(const CXMLItem* oldOwner, CXMLItem* newOwner, const wchar_t* childName, bool withVars)
{
    const CXMLDataList* oldChildren = oldOwner->FindChildList(childName);
    for (POSITION pos = oldChildren ? oldChildren->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* oldChild = oldChildren->GetNext(pos);
        // Choices are only ever switched on: an entry that was off before does not switch off one
        // the new model has on by itself.
        if (!IsOn(oldChild))
            continue;
        // A choice the new model does not offer is dropped without notice.
        CXMLItem* newChild = FindChild(newOwner, childName, L"ID", oldChild->GetAttribute(L"ID"));
        if (!newChild)
            continue;
        newChild->SetAttribute(L"bUse", L"1");
        if (const CXMLDataList* oldVars = withVars ? oldChild->FindChildList(L"Var") : nullptr)
        {
            CXMLDataList* newVars = newChild->GetChildList(L"Var");
            // Emptied first, so that the old variables replace the new ones instead of standing
            // beside them.
            newVars->DeleteAll();
            CopyItemList(oldVars, newVars);
        }
    }
}

// The "Cabinet" text must match exactly. A first cabinet may lack the attribute and would be
// missed here, so RestoreChoices gets that one from GetFirstTab.
CItemTab* FindTabOfCabinet(CXMLTabCabinet& table, const CString& cabinet)
{
    CXMLDataList* tabs = table.GetTabList(false);
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
    {
        auto* tab = dynamic_cast<CItemTab*>(tabs->GetNext(pos));
        if (tab && Is(tab->GetAttribute(L"Category"), L"CabinetCatalog") &&
            tab->GetAttribute(L"Cabinet") == cabinet)
            return tab;
    }
    return nullptr;
}

CXMLItem* FirstItem(const CXMLItem* tabVar)
{
    const CXMLDataList* items = tabVar ? tabVar->FindChildList(L"I") : nullptr;
    return items ? items->GetFirstItem() : nullptr;
}

const CXMLDataList* ListOf(const CXMLItem* owner, const wchar_t* name)
{
    return owner ? owner->FindChildList(name) : nullptr;
}
} // namespace

// Groups are paired by "K" and the entries in them by "ID", so the order of the two lists does not
// matter. A group missing in the new model loses its choices.
void CarryOverMods(const CXMLDataList* oldGroups, CXMLDataList* newGroups)
{
    if (!oldGroups || !newGroups)
        return;
    for (POSITION pos = oldGroups->GetHeadPosition(); pos;)
    {
        const CXMLItem* oldGroup = oldGroups->GetNext(pos);
        CXMLItem* newGroup = FindItemByAttribute(newGroups, L"K", oldGroup->GetAttribute(L"K"));
        if (!newGroup)
            continue;
        // "kCabinet" holds its modifications directly, a front group per "Front"; a group of
        // the catalog's own kinds ("kDepth") holds them directly too, so both are walked.
        CarryOverChildren(oldGroup, newGroup, L"Mod", true);
        const CXMLDataList* oldFronts = oldGroup->FindChildList(L"Front");
        for (POSITION front = oldFronts ? oldFronts->GetHeadPosition() : nullptr; front;)
        {
            const CXMLItem* oldFront = oldFronts->GetNext(front);
            if (CXMLItem* newFront = FindChild(newGroup, L"Front", L"ID", oldFront->GetAttribute(L"ID")))
                CarryOverChildren(oldFront, newFront, L"Mod", true);
        }
    }
}

// Options pair by the group's "Name", not by "K", and carry only the switch; the variables of an
// option stay those of the new model.
void CarryOverOptions(const CXMLDataList* oldGroups, CXMLDataList* newGroups)
{
    if (!oldGroups || !newGroups)
        return;
    for (POSITION pos = oldGroups->GetHeadPosition(); pos;)
    {
        const CXMLItem* oldGroup = oldGroups->GetNext(pos);
        if (CXMLItem* newGroup = FindItemByAttribute(newGroups, L"Name", oldGroup->GetAttribute(L"Name")))
            CarryOverChildren(oldGroup, newGroup, L"Option", false);
    }
}

// A cabinet loses its variables, modifications and options, an appliance its variables only. A tab
// of any other category is left untouched.
void ClearTabLists(CXMLTabCabinet* table, CXMLItem* tab)
{
    if (!table || !tab)
        return;
    const CString category = tab->GetAttribute(L"Category");
    if (Is(category, L"CabinetCatalog"))
    {
        CXMLItem* tabVar = table->GetCabinetTabVar(tab);
        for (const wchar_t* list : {L"Var", L"Mod", L"Option"})
            tabVar->GetChildList(list)->DeleteAll();
    }
    else if (Is(category, L"ApplianceCatalog"))
        table->GetApplianceTabVar(tab)->GetChildList(L"Var")->DeleteAll();
}

// The new model's lists must be gathered before anything is carried over, because carrying over
// only switches on entries that are already there.
void RestoreChoices(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab, const CString& previousText)
{
    if (!table || !tab)
        return;
    RebuildTabItems(*table, catalogs, tab);
    CXMLItem* newVar = table->GetCabinetTabVar(tab);
    table->GatherItemVars(newVar, false);
    table->GatherItemMods(newVar, false);
    table->GatherItemOptions(newVar, false);

    // The earlier table is loaded into an object of its own, apart from the one being edited. The
    // old tab, TabVar and item found below point into it and end with this function. If the text
    // cannot be loaded, the new model keeps its own choices.
    auto previous = std::make_unique<CXMLTabCabinet>();
    if (!previous->LoadFromString(previousText))
        return;
    // The same cabinet of the previous text: the first cabinet has no "Cabinet" or "1".
    const CString cabinet = tab->GetAttribute(L"Cabinet");
    CItemTab* oldTab = cabinet == L"2" ? FindTabOfCabinet(*previous, cabinet) : previous->GetFirstTab();
    CXMLItem* oldVar = oldTab ? previous->GetCabinetTabVar(oldTab) : nullptr;
    CXMLItem* oldItem = FirstItem(oldVar);
    CXMLItem* newItem = FirstItem(newVar);
    if (!oldItem || !newItem)
        return;
    // Choices sit on two levels, the TabVar and its first item, and each is matched with the same
    // level of the new model.
    CarryOverMods(ListOf(oldVar, L"Mod"), newVar->FindChildList(L"Mod"));
    CarryOverMods(ListOf(oldItem, L"Mod"), newItem->FindChildList(L"Mod"));
    CarryOverOptions(ListOf(oldVar, L"Option"), newVar->FindChildList(L"Option"));
    CarryOverOptions(ListOf(oldItem, L"Option"), newItem->FindChildList(L"Option"));
}

bool ChangeTabModel(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab, CXMLItem* reference)
{
    if (!table || !tab || !reference)
        return false;
    // Taken before the reference is bound and the lists are cleared, since the old choices are
    // gone from the table afterwards.
    CString previous;
    table->GetXMLText(previous);
    // When binding fails, nothing has been cleared yet and the tab keeps its lists.
    if (!table->SetTabReference(reference, tab))
        return false;
    ClearTabLists(table, tab);
    // An appliance gets nothing carried over; RebuildApplianceTab gathers its variables later.
    if (Is(tab->GetAttribute(L"Category"), L"CabinetCatalog"))
        RestoreChoices(table, catalogs, tab, previous);
    return true;
}

void ApplyModel(CXMLTabCabinet* table, CCatalogs* catalogs)
{
    WriteModels(table, catalogs);
}

void ApplyMouldings(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab)
{
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    if (!table || !catalog)
        return;
    CXMLItem* moldings = table->GetMoldingsTabVar(tab);
    CopyTabCatalog(moldings, tab, false);
    // A kind whose use is not "1" is passed over, not removed.
    for (const wchar_t* kind : {L"kCrown", L"kLightRail", L"kBackSplash", L"kBaseBoard", L"kCounter", L"kCounterFront"})
        if (CXMLTabCabinet::GetKindItemUse(moldings, kind) == L"1")
            table->SetKindItem(moldings, L"MoldingCatalog", kind, false, catalogs,
                               catalog->GetCategoryReferences(L"MoldingCatalog"),
                               catalog->GetCategoryReferences(L"Molding"));
}

void RebuildApplianceTabs(CXMLTabCabinet* table)
{
    WriteAppliances(table);
}

void ConfirmModification(CXMLTabCabinet* table, CCatalogs* catalogs, const std::vector<CXMLItem*>& tabs,
                         const std::function<bool(int)>& usedAt)
{
    if (!table)
        return;
    ApplyModel(table, catalogs);
    CTabUseRules rules;
    rules.clearOptions = true;
    rules.mouldingsNeedReference = true;
    rules.fillMouldings = [table, catalogs](CItemTab* tab) {
        table->GetMoldingItems(tab);
        ApplyMouldings(table, catalogs, tab);
    };
    WriteTabUseWith(table, catalogs, tabs, usedAt, rules);
    // Comes last because the marking step may just have opened a catalog for a used appliance tab,
    // and a tab without a catalog would be refused.
    RebuildApplianceTabs(table);
}

namespace
{
// Searched anew on each call: a rebuild may replace the Var items, so a pointer found before it
// must not be used after it.
CXMLItem* FindElevationVar(CXMLTabCabinet* table, CXMLItem* tab)
{
    CXMLItem* tabVar = table && tab ? table->GetApplianceTabVar(tab) : nullptr;
    return tabVar ? FindItemByAttribute(tabVar->FindChildList(L"Var"), L"Type", L"InputE") : nullptr;
}
} // namespace

// To be read before the rebuild. An empty text stands for a missing variable as well as an empty
// value, and ConfirmApplianceModification writes nothing back in either case.
CString GetTypedElevation(CXMLTabCabinet* table, CXMLItem* tab)
{
    const CXMLItem* var = FindElevationVar(table, tab);
    return var ? var->GetAttribute(L"Value") : CString();
}

bool ConfirmApplianceModification(CXMLTabCabinet* table, CItemTab* tab, const CString& typedElevation)
{
    if (!RebuildApplianceTab(table, tab, true))
        return false;
    // The rebuild gathers the variables again, so the elevation is written after it or it could be
    // lost. The text is stored unparsed and should already have the form StoreMeasureValue writes,
    // such as "90.5cm".
    if (CXMLItem* var = typedElevation.IsEmpty() ? nullptr : FindElevationVar(table, tab))
        var->SetAttribute(L"Value", typedElevation);
    return true;
}
