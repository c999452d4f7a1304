// Building a complete cabinet table from a catalog reference, without any dialog: the first
// cabinet tab with the cabinet's item, its moldings and counter parts, doors, fronts and
// combinations, variables and modifications, frame parts and inner components, the appliances
// the cabinet houses (or those the caller names), and the drawing scale "Wooden".
#pragma once

#include "CString.h"
#include "Collections.h"
#include "table/TabCabinet.h"

class CBw7CatalogListA;
class CCatalogs;

// What a build needs from the library: its catalog cache and catalogs index.
struct CTableBuildContext
{
    CBw7CatalogListA* cache = nullptr;
    CCatalogs* index = nullptr;
};

// Builds the table of the cabinet reference of the catalog (the catalog's folder and file
// name under the data folder's "Catalog"). withHinge writes the hinge side "H"; withAppliances
// adds the tabs of the appliances the cabinet houses. False when the catalog cannot be opened,
// has no cabinet references, or the reference is not one of them.
bool BuildCabinetTable(CXMLTabCabinet& table, const CTableBuildContext& context,
                       const CString& path, const CString& file, const CString& referenceId,
                       bool withHinge, bool withAppliances);

// One appliance tab per further reference of the catalog's appliances (a reference that is
// unknown or whose entry has no group is skipped), then every appliance tab is filled.
void AddApplianceReferences(CXMLTabCabinet& table, CBw7CatalogA* catalog, const CString& path,
                            const CString& file, const CStringArray& references, int first,
                            CCatalogs* index);

// The TabVar takes the tab's "Path" and "File" (and "Units" when asked).
void CopyTabCatalog(CXMLItem* tabVar, const CXMLTabCabinet::CItemTab* tab, bool withUnits);
// The moulding items filled from the catalog where the cabinet item's flag allows the kind and
// the item is used, every other kind switched off. The backsplash and counter front are gated
// by "UseCounter", or with ownAccessoryFlags by their own "UseBacksplash" and "UseCounterfront".
void BuildMoldingItems(CXMLTabCabinet& table, CXMLTabCabinet::CItemTab* tab, CCatalogs* index,
                       bool ownAccessoryFlags = false);
// The first cabinet tab's item, doors, fronts, gathered variables, frame parts, combination
// variables and inner components.
void BuildCabinetTab(CXMLTabCabinet& table, CCatalogs* index);
// The same for any cabinet tab with the catalog given: the second cabinet (first false) takes
// its doors from its own catalog entry and no frame rails from modifications.
void BuildCabinetTabWith(CXMLTabCabinet& table, CCatalogs* index, CXMLTabCabinet::CItemTab* tab,
                         CBw7CatalogA* catalog, bool first);
// A tab's items after its reference changed: the doors of the reference's openings (no model
// doors), the cabinet item, the edited openings and the combination variables. Nothing
// without a reference that stands for a catalog item.
void RebuildTabItems(CXMLTabCabinet& table, CCatalogs* index, CXMLTabCabinet::CItemTab* tab);
// A placed cabinet's tab made whole again before it is changed: the doors of its item's
// openings (no model doors), the cabinet item, its fronts and the combination variables.
// Nothing without a bound catalog and a reference that stands for a catalog item.
void RebuildCabinetTab(CXMLTabCabinet& table, CCatalogs* index, CXMLTabCabinet::CItemTab* tab);
void ApplyOpeningChoices(CXMLTabCabinet& table, CXMLTabCabinet::CItemTab* tab);
void FindFrameRailChoices(CXMLTabCabinet& table, CXMLTabCabinet::CItemTab* tab,
                          CXMLItem*& bottomRail, CXMLItem*& topRail);

// One appliance tab per descriptor (K, Align, Front, Open, Name): housed in the first cabinet,
// named from the descriptor, else from the index's appliance kinds, else by its kind.
void AddApplianceTabs(CXMLTabCabinet& table, const CXMLDataList* descriptors, CCatalogs* index);
// Fills every appliance tab of the table from the catalog.
void BuildApplianceTabs(CBw7CatalogA* catalog, CXMLTabCabinet& table);
