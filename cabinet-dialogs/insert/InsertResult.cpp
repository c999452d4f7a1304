/*
 * Turns the state of the dialog's tabs into finished table content: cabinet models, use flags,
 * bound references, mouldings and appliance items, plus the widths for the fit check. For a
 * cabinet, the catalog is opened first, then a reference is looked up in it and bound, and the
 * bound reference gives the catalog item from which models and accessory use are made. Inserting
 * and modifying share one loop, WriteTabUseWith, and differ in the CTabUseRules they pass. Results
 * go into the table and its tabs; nothing is kept here between calls.
 */
#include "InsertResult.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "table/TabCabinetBuild.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}

bool IsCabinetCategory(const CXMLItem* tab)
{
    return tab && Is(tab->GetAttribute(L"Category"), L"CabinetCatalog");
}

// A missing item or list counts as already empty.
void EmptyList(CXMLItem* item, const wchar_t* name)
{
    if (CXMLDataList* list = item ? item->FindChildList(name) : nullptr)
        list->DeleteAll();
}

} // namespace

CXMLItem* ReferencedCatalogItem(const CItemTab* tab)
{
    // A reference of another type gives null from the cast, just like no reference, so callers
    // need one test for "nothing chosen".
    const auto* reference =
        tab ? dynamic_cast<const CBw7CatalogA::CItemReference*>(tab->GetReference()) : nullptr;
    return reference ? reference->GetCatalogItem() : nullptr;
}

// The result is read from the tab again after loading, so a failed load reaches the caller as
// null.
CBw7CatalogA* EnsureTabCatalog(CXMLTabCabinet* table, CItemTab* tab)
{
    if (!tab)
        return nullptr;
    if (!tab->GetCatalog())
        table->LoadTabCatalog(tab);
    return tab->GetCatalog();
}

CXMLItem* GetTabOwnTabVar(CXMLTabCabinet* table, CXMLItem* tab)
{
    return IsCabinetCategory(tab) ? table->GetCabinetTabVar(tab) : table->GetApplianceTabVar(tab);
}

// "Option" is left alone here, which is why WriteTabUseWith empties it separately when its rules
// ask for that.
void ClearTabVarEdits(CXMLTabCabinet* table, CXMLItem* tab)
{
    CXMLItem* tabVar = GetTabOwnTabVar(table, tab);
    EmptyList(tabVar, L"Var");
    EmptyList(tabVar, L"Mod");
}

// Binding the result is left to the caller, through SetTabReference. The tab may still change
// here, because opening its catalog can first fill in Path and File.
CXMLItem* FindTabReference(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab)
{
    if (!table || !tab)
        return nullptr;
    const CString category = tab->GetAttribute(L"Category");
    const CString kind = tab->GetAttribute(L"Kind");
    if (!tab->GetCatalog())
    {
        const CXMLDataList* offered = catalogs ? catalogs->GetCatalogs(category, kind) : nullptr;
        const CXMLItem* first = offered ? offered->GetFirstItem() : nullptr;
        // Path and File are replaced together even if only one is empty, so a path is never
        // combined with a file name from another entry. Units is blanked with them, so that no
        // unit of the earlier entry stays.
        if (first && (tab->GetAttribute(L"Path").IsEmpty() || tab->GetAttribute(L"File").IsEmpty()))
        {
            tab->SetAttribute(L"Path", first->GetAttribute(L"Path"));
            tab->SetAttribute(L"File", first->GetAttribute(L"File"));
            tab->SetAttribute(L"Units", L"");
        }
        table->LoadTabCatalog(tab);
    }
    CBw7CatalogA* catalog = tab->GetCatalog();
    const CXMLDataList* references = catalog ? catalog->GetCategoryReferences(category) : nullptr;
    if (!references)
        return nullptr;
    // A match on ID is returned without a look at its K or "Is2"; those count only in the fallback
    // below.
    if (CXMLItem* named = FindItemByAttribute(references, L"ID", tab->GetAttribute(L"Reference")))
        return named;
    const bool second = tab->GetAttribute(L"Cabinet") == L"2" && IsCabinetCategory(tab);
    for (POSITION pos = references->GetHeadPosition(); pos;)
    {
        CXMLItem* reference = references->GetNext(pos);
        if (!Is(reference->GetAttribute(L"K"), kind))
            continue;
        // With three entries of the right kind marked "Is2" "", "1" and "1", a first cabinet gets
        // the first entry and a second cabinet the second. If none is marked, the second cabinet
        // gets null.
        if (!second || reference->GetAttribute(L"Is2") == L"1")
            return reference;
    }
    return nullptr;
}

void WriteModels(CXMLTabCabinet* table, CCatalogs* catalogs)
{
    if (!table)
        return;
    CItemTab* first = table->GetFirstTab();
    CBw7CatalogA* catalog = EnsureTabCatalog(table, first);
    if (!catalog || !ReferencedCatalogItem(first))
    {
        // Without a chosen model only the catalog data is copied into the first cabinet's TabVar,
        // and the second cabinet is not reached even if it has a reference.
        CopyTabCatalog(table->GetCabinetTabVar(first), first, true);
        return;
    }
    BuildCabinetTabWith(*table, catalogs, first, catalog, true);
    table->GatherItemOptions(table->GetCabinetTabVar(first), false);
    CItemTab* second = table->GetSecondTab();
    if (!second)
        return;
    // The second cabinet's own catalog when it has a chosen reference, else the first's.
    CBw7CatalogA* secondCatalog =
        ReferencedCatalogItem(second) && second->GetCatalog() ? second->GetCatalog() : catalog;
    BuildCabinetTabWith(*table, catalogs, second, secondCatalog, false);
    table->GatherItemOptions(table->GetCabinetTabVar(second), false);
}

// A missing catalog is not opened here; the tab is refused instead. The item goes in before its
// variables are gathered, and the materials come last because they are resolved on the groups of
// that item.
bool RebuildApplianceTab(CXMLTabCabinet* table, CItemTab* tab, bool withUnits)
{
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    if (!table || !catalog || !Is(tab->GetAttribute(L"Category"), L"ApplianceCatalog"))
        return false;
    CXMLItem* tabVar = table->GetApplianceTabVar(tab);
    CopyTabCatalog(tabVar, tab, withUnits);
    table->InsertReferenceItem(tabVar, tab->GetAttribute(L"Kind"), tab->GetAttribute(L"Reference"),
                               catalog->GetCategoryReferences(L"ApplianceCatalog"),
                               catalog->GetCategoryReferences(L"Appliance"), tab);
    // The flag is written on each rebuild, so an earlier "1" is taken back once the variables no
    // longer differ.
    tabVar->SetAttribute(L"IsModified", table->GatherItemVars(tabVar, false) ? L"1" : L"");
    table->SetPhotoGroup(tabVar);
    CXMLTabCabinet::ResolveGroupMaterials(
        table->GetFirstItemGroups(tabVar),
        catalog->GetApplianceCatalogCategory()->FindChildList(L"MaterialKind"));
    return true;
}

// The result of RebuildApplianceTab is ignored on purpose of the loop: cabinet tabs, tabs without
// a catalog and entries that are no CItemTab (null after the cast) are refused there and passed
// over.
void WriteAppliances(CXMLTabCabinet* table)
{
    CXMLDataList* tabs = table ? table->GetTabList(false) : nullptr;
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
        RebuildApplianceTab(table, dynamic_cast<CItemTab*>(tabs->GetNext(pos)), false);
}

void WriteTabUse(CXMLTabCabinet* table, CCatalogs* catalogs, const std::vector<CXMLItem*>& tabs,
                 const std::function<bool(int)>& usedAt)
{
    CTabUseRules rules;
    rules.fillMouldings = [table, catalogs](CItemTab* tab) { BuildMoldingItems(*table, tab, catalogs, true); };
    WriteTabUseWith(table, catalogs, tabs, usedAt, rules);
}

// The index in tabs is also the position given to usedAt, so an entry that is no item tab must
// stay in the vector: with null at index 1, the next tab is still asked about as position 2.
void WriteTabUseWith(CXMLTabCabinet* table, CCatalogs* catalogs, const std::vector<CXMLItem*>& tabs,
                     const std::function<bool(int)>& usedAt, const CTabUseRules& rules)
{
    for (int position = 0; position < static_cast<int>(tabs.size()); ++position)
    {
        auto* tab = dynamic_cast<CItemTab*>(tabs[position]);
        if (!tab)
            continue;
        const bool used = usedAt(position);
        // An unused tab gets "0" and nothing else; its reference, edits and mouldings stay as they
        // are.
        tab->SetAttribute(L"bUse", used ? L"1" : L"0");
        if (!used)
            continue;
        // Mouldings are handled for the first two positions only. A cabinet tab further along
        // still gets its flag and reference.
        const bool cabinet = position <= 1 && IsCabinetCategory(tab);
        CXMLItem* moldings = cabinet ? table->GetMoldingsTabVar(tab) : nullptr;
        if (!tab->GetReference())
        {
            if (CXMLItem* reference = FindTabReference(table, catalogs, tab);
                reference && table->SetTabReference(reference, tab))
            {
                // Edits are dropped only after the new reference is bound; a failed lookup or
                // binding leaves them in place.
                ClearTabVarEdits(table, tab);
                if (rules.clearOptions)
                    EmptyList(GetTabOwnTabVar(table, tab), L"Option");
                // A newly bound cabinet thus passes ApplyAccessoryUse twice, here with true and
                // below with false, an already bound one only below.
                if (CXMLItem* item = cabinet ? ReferencedCatalogItem(tab) : nullptr)
                    table->ApplyAccessoryUse(item, tab->GetCatalog(), moldings, true);
            }
        }
        if (!cabinet)
            continue;
        if (CXMLItem* item = ReferencedCatalogItem(tab))
            table->ApplyAccessoryUse(item, tab->GetCatalog(), moldings, false);
        else if (rules.mouldingsNeedReference)
            continue;
        // Runs after the accessory use is set. The function is called without a test, so the rules
        // must carry one: an empty std::function throws.
        rules.fillMouldings(tab);
    }
}

CString GetCabinetWidth(CXMLTabCabinet* table, CXMLItem* tab)
{
    const CString width = GetInputVarValue(table->GetCabinetTabVar(tab)->FindChildList(L"Var"), L"X");
    if (!width.IsEmpty())
        return width;
    return FormatValueWithUnits(tab->GetAttribute(L"Width"), ParseUnitSymbol(tab->GetAttribute(L"Units")));
}

CString GetApplianceWidth(const CXMLItem* tab)
{
    const CXMLItem* tabVar =
        FindItemByAttribute(tab->FindChildList(L"TabVar"), L"Kind", L"kAppliance");
    const CString width =
        tabVar ? GetInputVarValue(tabVar->FindChildList(L"Var"), L"X") : CString();
    if (!width.IsEmpty())
        return width;
    return FormatValueWithUnits(tab->GetAttribute(L"Width"),
                                ParseUnitSymbol(tab->GetAttribute(L"Units")));
}

// Both texts become drawing units before they are compared. An equal width still fits: "90cm"
// against "90cm" gives false, "90.5cm" gives true. An empty width counts as 0.
bool IsWiderThanLimit(const CString& width, const CString& limit)
{
    if (limit.IsEmpty())
        return false;
    const double free = COrnelUnit(limit).GetDrawingValue();
    const double wide = width.IsEmpty() ? 0.0 : COrnelUnit(width).GetDrawingValue();
    return wide > free;
}
