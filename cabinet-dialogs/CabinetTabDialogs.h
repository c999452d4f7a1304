// The side dialogs a cabinet dialog opens for its current tab, shared by the cabinet insertion
// and the cabinet modification: the measures grid on a working copy of the tab's TabVars, the
// doors and series dialog, and the mouldings dialog.
#pragma once

#include "table/TabCabinet.h"

class CBw7CatalogA;
class CCatalogs;
class CXComboBox;
class CXMLFileGrid;

// The measures dialog for the tab; on OK the tab's TabVars are replaced by the edited copy.
// False (nothing changed) on Cancel or without a tab bound to a catalog and a reference.
bool RunTabMeasures(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLFileGrid* gridValues,
                    CXMLTabCabinet::CItemTab* tab);
// The doors and series dialog for the tab's doors (those of selectedEntry when the cabinet has
// no item yet). The table's door choices change only when the user confirms.
void RunTabSeries(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLTabCabinet::CItemTab* tab,
                  CXMLItem* selectedEntry);
// The mouldings dialog for the tab, its accessories' use filled in from the cabinet item first.
void RunTabMouldings(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLTabCabinet::CItemTab* tab);

// The browser entry's reference for a width and hand. Hinge variants named "ID_" n "L" / "R"
// (which the reference lists accept) are not composed from codings: they are read as variants.
CString ResolveEntryReference(CXMLItem* entry, CBw7CatalogA* catalog, bool left, const CString& width);

// The catalog combo gets the index's catalogs of the tab's Category and Kind and selects the
// tab's catalog (by the tab's Path and File, else its cabinet or appliance TabVar's, else the
// first). A tab without a catalog takes the first one ("Units" emptied).
void FillTabCatalogCombo(CXComboBox& combo, CCatalogs* catalogs, CXMLTabCabinet* table,
                         CXMLTabCabinet::CItemTab* tab);
