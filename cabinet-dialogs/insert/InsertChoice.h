// What choosing a cabinet or appliance writes into the cabinet table while the insertion (and
// modification) dialog is open: the reference bound to the tab, the default a fresh tab
// starts from, the tab's variables made ready for the measures dialog, the door list the
// series dialog offers, and a model made the default of its kind in the catalogs index. Apart
// from any window, so the table is tested headless.
#pragma once

#include "InsertResult.h"

// Binds the chosen reference to the tab. When the tab's reference changed, the user's earlier
// variable values and modifications are dropped and a cabinet's mouldings, counter and counter
// front take their use from the new catalog item. True when the reference changed.
bool ChooseTabReference(CXMLTabCabinet* table, CItemTab* tab, CXMLItem* reference);

// A tab without a bound reference gets the one of the catalogs index: an appliance the default
// of its kind, else its catalog's entry of that kind; a cabinet its catalog's "ID1" (first
// cabinet) or "ID2" (second cabinet). The reference is put into the tab's own TabVar and bound.
// Null (nothing bound) when no reference is found.
CXMLItem* BindDefaultReference(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab);

// Makes the cabinet tab's doors, item, fronts and combination variables ready for the chosen
// reference. Nothing without a reference that stands for a catalog item.
void PrepareCabinetTabVars(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab);

// The TabVar the measures dialog edits, with its variables, modifications and options gathered:
// the cabinet TabVar ("kCabinet") of a cabinet tab, else the appliance TabVar ("kAppliance")
// with the tab's reference and the tab's own "Var" items. Null without a tab bound to a catalog
// and a reference that stands for a catalog item.
CXMLItem* PrepareMeasuresTabVar(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab,
                                CString& kind);

// Before the series dialog: the cabinet TabVar takes the tab's catalog and reference with the
// edited openings, and the doors of its first item (else of the selected entry) are listed into
// doors. The table's own door choices are not touched. False without a tab bound to a catalog.
bool PrepareDoorList(CXMLTabCabinet* table, CItemTab* tab, CXMLItem* selectedEntry,
                     CXMLDataList* doors);

// The entry becomes the default model of the tab's Category and Kind in the index. False
// without index, tab or entry ID.
bool SetTabDefaultModel(CCatalogs* catalogs, const CItemTab* tab, const CXMLItem* entry);
