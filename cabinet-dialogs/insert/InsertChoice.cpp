/*
 * Carries a choice of catalog entry over into the cabinet table and reads back what the dialogs
 * need from it. A tab is first bound to a reference, either a chosen or a default one; fronts,
 * measures and doors are then prepared from that reference. Tabs whose Category is CabinetCatalog
 * and all others take separate paths, with different table variables and reference lists. The
 * table, catalogs and tabs are the callers' and are changed in place, so the order of the calls
 * matters.
 */
#include "InsertChoice.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "table/TabCabinetBuild.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}

bool IsCabinetTab(const CXMLItem* tab)
{
    return tab && Is(tab->GetAttribute(L"Category"), L"CabinetCatalog");
}

// A null catalog gives a null list, which is passed on to the table as it is.
const CXMLDataList* References(CBw7CatalogA* catalog, const wchar_t* category)
{
    return catalog ? catalog->GetCategoryReferences(category) : nullptr;
}
} // namespace

bool ChooseTabReference(CXMLTabCabinet* table, CItemTab* tab, CXMLItem* reference)
{
    if (!table || !tab || !reference)
        return false;
    // If the table refuses the reference, the function leaves before the tab's edits are cleared.
    if (!table->SetTabReference(reference, tab))
        return false;
    ClearTabVarEdits(table, tab);
    // This comes after the reference is set, so that the accessories follow the newly chosen item.
    // Tabs of other categories have no such step.
    if (IsCabinetTab(tab))
        table->ApplyAccessoryUse(ReferencedCatalogItem(tab), tab->GetCatalog(),
                                 table->GetMoldingsTabVar(tab), true);
    return true;
}

// Finds the reference id in steps: the tab's own Reference wins, and only when it is empty does
// the catalog entry supply one. The return value is the matching reference, or null if the id is
// not in the list; by then the table variable has already been worked on.
CXMLItem* BindDefaultReference(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab)
{
    if (!table || !tab || !tab->GetCatalog())
        return nullptr;
    const CString path = tab->GetAttribute(L"Path");
    const CString file = tab->GetAttribute(L"File");
    const CString kind = tab->GetAttribute(L"Kind");
    CBw7CatalogA* catalog = tab->GetCatalog();
    CString referenceId = tab->GetAttribute(L"Reference");
    CXMLItem* tabVar = nullptr;
    const wchar_t* tabVarKind = nullptr;
    const CXMLDataList* references = nullptr;
    const CXMLDataList* idcReferences = nullptr;
    if (IsCabinetTab(tab))
    {
        const CXMLItem* entry =
            catalogs ? catalogs->FindCatalogItem(path, file, L"CabinetCatalog", L"kCabinet")
                     : nullptr;
        // A tab whose Cabinet attribute is 2 takes ID2 of the entry; with another value, or none,
        // it takes ID1.
        if (referenceId.IsEmpty() && entry)
            referenceId = entry->GetAttribute(tab->GetAttribute(L"Cabinet") == L"2" ? L"ID2"
                                                                                    : L"ID1");
        tabVar = table->GetCabinetTabVar(tab);
        tabVarKind = L"kCabinet";
        references = References(catalog, L"CabinetCatalog");
        idcReferences = References(catalog, L"Cabinet");
    }
    else
    {
        const CXMLItem* entry = nullptr;
        if (catalogs)
        {
            // The default set for this kind comes first, and the entry of the tab's own catalog
            // file is the fallback.
            entry = catalogs->FindDefault(L"ApplianceCatalog", kind);
            if (!entry)
                entry = catalogs->FindCatalogItem(path, file, L"ApplianceCatalog", kind);
        }
        if (referenceId.IsEmpty() && entry)
            referenceId = entry->GetAttribute(L"ID");
        tabVar = table->GetApplianceTabVar(tab);
        tabVarKind = nullptr;
        references = References(catalog, L"ApplianceCatalog");
        idcReferences = References(catalog, L"Appliance");
    }
    CopyTabCatalog(tabVar, tab, false);
    // A cabinet is inserted under the fixed kind kCabinet, while an appliance uses the Kind
    // attribute of its tab.
    table->InsertReferenceItem(tabVar, tabVarKind ? CString(tabVarKind) : kind, referenceId,
                               references, idcReferences, tab);
    CXMLItem* reference = FindItemByAttribute(references, L"ID", referenceId);
    if (reference)
        table->SetTabReference(reference, tab);
    return reference;
}

// Does nothing for a tab without a referenced catalog item, so the tab has to be bound to a
// reference beforehand. The items are rebuilt before the fronts, which are built on the tab's
// cabinet variable.
void PrepareCabinetTabVars(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab)
{
    if (!table || !ReferencedCatalogItem(tab))
        return;
    RebuildTabItems(*table, catalogs, tab);
    CBw7CatalogA* catalog = tab->GetCatalog();
    table->BuildFronts(table->GetCabinetTabVar(tab), References(catalog, L"DoorCombination"),
                       References(catalog, L"FrameCombination"), References(catalog, L"Cabinet"));
}

// Fills kind only when it gets past the checks; on a null result the caller's string is unchanged.
CXMLItem* PrepareMeasuresTabVar(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab,
                                CString& kind)
{
    if (!table || !tab || !tab->GetCatalog() || !ReferencedCatalogItem(tab))
        return nullptr;
    CXMLItem* tabVar = nullptr;
    if (IsCabinetTab(tab))
    {
        PrepareCabinetTabVars(table, catalogs, tab);
        kind = L"kCabinet";
        tabVar = table->GetCabinetTabVar(tab);
    }
    else
    {
        kind = L"kAppliance";
        tabVar = table->GetApplianceTabVar(tab);
        CBw7CatalogA* catalog = tab->GetCatalog();
        table->InsertReferenceItem(tabVar, tab->GetAttribute(L"Kind"),
                                   tab->GetAttribute(L"Reference"),
                                   References(catalog, L"ApplianceCatalog"),
                                   References(catalog, L"Appliance"), tab);
        const CXMLDataList* own = tab->FindChildList(L"Var");
        CXMLDataList* vars = tabVar->GetChildList(L"Var");
        // The tab's own variables are cloned with the table variable as parent, so the tab keeps
        // its list. A tab without such a list skips the loop.
        for (POSITION pos = own ? own->GetHeadPosition() : nullptr; pos;)
            AddItemToList(own->GetNext(pos)->Clone(tabVar), vars);
    }
    // The three gathering steps come last because they work on the table variable that either
    // branch has just filled.
    table->GatherItemVars(tabVar, false);
    table->GatherItemMods(tabVar, false);
    table->GatherItemOptions(tabVar, false);
    return tabVar;
}

// A false result does not mean that nothing happened: without a selected entry the function stops
// only after the cabinet variable and the opening choices have been updated, and the door list is
// left untouched.
bool PrepareDoorList(CXMLTabCabinet* table, CItemTab* tab, CXMLItem* selectedEntry,
                     CXMLDataList* doors)
{
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    if (!table || !catalog || !doors)
        return false;
    CXMLItem* cabinetVar = table->GetCabinetTabVar(tab);
    CopyTabCatalog(cabinetVar, tab, true);
    table->InsertReferenceItem(cabinetVar, L"kCabinet", tab->GetAttribute(L"Reference"),
                               References(catalog, L"CabinetCatalog"),
                               References(catalog, L"Cabinet"), tab);
    ApplyOpeningChoices(*table, tab);
    if (!selectedEntry)
        return false;
    const CXMLDataList* items = cabinetVar->FindChildList(L"I");
    CXMLItem* first = items ? items->GetFirstItem() : nullptr;
    // The doors are collected from the first item in the table variable; the selected entry stands
    // in when there is none.
    CollectOpeningDoors(first ? first : selectedEntry, catalog, doors, true);
    if (table->GetCurrentCatalog())
        table->MergeCatalogGroups();
    return true;
}

// Stores the entry's ID as the default under the tab's category, kind, path and file. An entry
// without an ID is refused, so an existing default is not overwritten with an empty one.
bool SetTabDefaultModel(CCatalogs* catalogs, const CItemTab* tab, const CXMLItem* entry)
{
    const CString id = entry ? entry->GetAttribute(L"ID") : CString();
    if (!catalogs || !tab || id.IsEmpty())
        return false;
    catalogs->SetDefault(tab->GetAttribute(L"Category"), tab->GetAttribute(L"Kind"),
                         tab->GetAttribute(L"Path"), tab->GetAttribute(L"File"), id);
    return true;
}
