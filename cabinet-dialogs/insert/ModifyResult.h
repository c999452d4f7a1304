// What changing a placed cabinet writes into its table: a tab changed to another model keeps
// the modifications and options switched on before, where the new model has them; confirming
// applies the models, the use of each tab, the cabinets' mouldings and the appliances. Apart
// from any window, so the table is tested headless.
#pragma once

#include "InsertResult.h"

// Switches on in the new "Mod" groups what was on in the old ones: groups by "K" (no case), the
// group's own "Mod" children by "ID" (as "kCabinet" and the catalog's kinds such as "kDepth"
// hold them), and the "Front" children by "ID" with their "Mod" children by "ID"; an old
// child's "Var" list replaces the new one's. Nothing is
// added or removed otherwise; nothing when either list is missing.
void CarryOverMods(const CXMLDataList* oldGroups, CXMLDataList* newGroups);
// The same for "Option" groups, matched by "Name", their "Option" children by "ID".
void CarryOverOptions(const CXMLDataList* oldGroups, CXMLDataList* newGroups);

// Empties what a tab's TabVar gathered for its old model: "Var", "Mod" and "Option" of a cabinet
// tab, "Var" of an appliance tab.
void ClearTabLists(CXMLTabCabinet* table, CXMLItem* tab);
// Rebuilds the tab's items for its new reference and switches on again what the previous text
// had on, taken from the previous text's cabinet tab with the same "Cabinet" as this tab (so a
// second cabinet keeps its own choices). A previous text that does not parse carries nothing.
void RestoreChoices(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab, const CString& previousText);
// The user picks another model for the tab: binds it and, when the reference really changes,
// rebuilds the tab with the earlier choices carried over. False when nothing changed.
bool ChangeTabModel(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab, CXMLItem* reference);

// The models of both cabinets: the insertion's rule (WriteModels).
void ApplyModel(CXMLTabCabinet* table, CCatalogs* catalogs);
// Fills the mouldings TabVar's items in use from the tab's catalog; the others stay as they are.
void ApplyMouldings(CXMLTabCabinet* table, CCatalogs* catalogs, CItemTab* tab);
// Every appliance tab bound to a catalog rebuilt from its reference, used or not: the
// insertion's rule (WriteAppliances).
void RebuildApplianceTabs(CXMLTabCabinet* table);
// What confirming the modification writes: the models, the "bUse" of every tab of the strip
// (usedAt: selectable and on), references for used tabs without one (their "Var", "Mod" and
// "Option" emptied when it changes), the two cabinets' mouldings and the appliance tabs.
void ConfirmModification(CXMLTabCabinet* table, CCatalogs* catalogs, const std::vector<CXMLItem*>& tabs,
                         const std::function<bool(int)>& usedAt);

// The elevation typed for an appliance: the "Value" of the "InputE" Var of the tab's appliance
// TabVar; empty when none.
CString GetTypedElevation(CXMLTabCabinet* table, CXMLItem* tab);
// Confirming the appliance modification: the tab's item rebuilt from its reference (with the
// tab's units) and, when an elevation was typed, the "InputE" Var given it again, so a new
// model keeps it. False for a tab that is not an appliance bound to a catalog.
bool ConfirmApplianceModification(CXMLTabCabinet* table, CItemTab* tab, const CString& typedElevation);
