// What the cabinet insertion and the cabinet modification dialogs share: the side dialogs they
// open for the current tab (the measures grid on a working copy of the tab's TabVars, the doors
// and series dialog, the mouldings dialog), their tool buttons, the catalog combo of a tab and
// the placing of child controls.
#pragma once

#include "table/TabCabinet.h"
#include "ui/WinTypes.h"

class CDlgLevels;
class CSXButton;
class CWnd;

class CBw7CatalogA;
class CCatalogs;
class CXComboBox;
class CXMLFileGrid;

// The measures dialog for the tab; on OK the tab's TabVars are replaced by the edited copy.
// False (nothing changed) on Cancel or without a tab bound to a catalog and a reference.
bool RunTabMeasures(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLFileGrid* gridValues,
                    CXMLTabCabinet::CItemTab* tab);
// The doors and series dialog for the tab's doors (those of the panel's last-level entry when
// the cabinet has no item yet); nothing without such an entry or a tab bound to a catalog. The
// table's door choices change only when the user confirms.
void RunTabSeries(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLTabCabinet::CItemTab* tab,
                  CDlgLevels* panel);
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

// The panel's photo lists look for a photo in the tab's photo folder, then in the data
// folder's "Photos" folder.
void SetTabPhotoFolders(CDlgLevels& panel, const CXMLTabCabinet& table,
                        const CXMLTabCabinet::CItemTab* tab);

// The catalog item a reference entry stands for; null for anything else.
CXMLItem* CatalogItemOf(CXMLItem* reference);

// The measures, doors and mouldings buttons: tooltips and icons.
void SetUpToolButtons(CSXButton& measures, CSXButton& doors, CSXButton& mouldings);
// The measures button's icon: the "modified" one once the measures were changed.
void ShowMeasuresPicture(CSXButton& measures, bool modified);

// A child's rectangle in its parent's client coordinates.
CRect ChildRect(CWnd& parent, CWnd& child);
// Moves a child that exists; one not created yet is left alone.
void MoveChild(CWnd& wnd, int left, int top, int width, int height);
