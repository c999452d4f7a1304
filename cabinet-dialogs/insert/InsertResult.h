// What the cabinet insertion writes into the cabinet table when the user places the unit:
// the chosen models of both cabinets (doors, handles, fronts, frame parts, inner shelves and
// gathered variables), which tabs are used, their mouldings and the built-in appliances; and
// the fit check of a cabinet against the free length beside the base unit. Apart from any
// window, so the table is tested headless.
#pragma once

#include "table/TabCabinet.h"

#include <functional>

class CCatalogs;

using CItemTab = CXMLTabCabinet::CItemTab;

// The catalog item a bound reference entry stands for; null when none.
CXMLItem* ReferencedCatalogItem(const CItemTab* tab);
// The tab's catalog: its bound one, else opened from its Path and File.
CBw7CatalogA* EnsureTabCatalog(CXMLTabCabinet* table, CItemTab* tab);
// The cabinet TabVar of a "CabinetCatalog" tab, else its appliance TabVar.
CXMLItem* GetTabOwnTabVar(CXMLTabCabinet* table, CXMLItem* tab);
// Empties the "Var" and "Mod" lists of the tab's own TabVar (the user's earlier edits).
void ClearTabVarEdits(CXMLTabCabinet* table, CXMLItem* tab);

// The reference a used tab without one is given: its "Reference", else the first of its Kind
// (for the second cabinet the first with "Is2" "1"); the catalog is opened when needed.
CXMLItem* FindTabReference(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab);

// The models of the first and the second cabinet (BuildCabinetTabWith for each), with their
// options gathered. Nothing past the first cabinet's place without its chosen reference.
void WriteModels(CXMLTabCabinet* table, CCatalogs* catalogs);
// An appliance tab bound to a catalog: its reference's item, gathered variables ("IsModified"
// when they differ), photo group and materials. False for any other tab.
bool RebuildApplianceTab(CXMLTabCabinet* table, CItemTab* tab, bool withUnits);
// Every appliance tab bound to a catalog, as RebuildApplianceTab.
void WriteAppliances(CXMLTabCabinet* table);
// The "bUse" of every tab of the strip (in strip order), bound references for the used ones,
// and the mouldings of the cabinets. usedAt tells whether the position is selectable and on.
void WriteTabUse(CXMLTabCabinet* table, CCatalogs* catalogs, const std::vector<CXMLItem*>& tabs,
                 const std::function<bool(int)>& usedAt);
// Where marking the tabs differs between inserting and modifying a cabinet.
struct CTabUseRules
{
    bool clearOptions = false;           // a new reference also empties the gathered "Option"
    bool mouldingsNeedReference = false; // a cabinet without a chosen reference keeps its mouldings
    std::function<void(CItemTab*)> fillMouldings;
};
void WriteTabUseWith(CXMLTabCabinet* table, CCatalogs* catalogs, const std::vector<CXMLItem*>& tabs,
                     const std::function<bool(int)>& usedAt, const CTabUseRules& rules);

// The cabinet's width for the fit check: its "InputX" variable, else its "Width" with the unit
// of its "Units".
CString GetCabinetWidth(CXMLTabCabinet* table, CXMLItem* tab);
// Whether a width is wider than the free length (both read as lengths); an empty limit never.
bool IsWiderThanLimit(const CString& width, const CString& limit);
// An appliance's width for the same check: the "InputX" variable of its appliance TabVar (the
// measures typed), else its "Width" with the unit of its "Units". Reads only: no TabVar is made.
CString GetApplianceWidth(const CXMLItem* tab);
