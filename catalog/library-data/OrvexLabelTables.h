// The text bindings of the library's dialogs, made when the library is loaded: each dialog's
// group in the UI text table, its caption key and the key of each bound control; the column
// headers of the cabinet dialogs' grids; and the key lists that the door, window, material and
// decoration measures dialogs put on their controls from the group "DlgLabels".
#pragma once

#include "labels/DlgLabelTable.h"

class ILabelTarget;

extern CDlgLabelTable g_DlgChildApplianceLabels;     // "DlgChildAppliance"
// The appliance insertion and modification dialogs: their captions.
extern CDlgLabelTable g_DlgTabInsertApplianceLabels; // "DlgTabInsertAppliance"
extern CDlgLabelTable g_DlgTabModifyApplianceLabels; // "DlgTabModifyAppliance"
extern CDlgLabelTable g_DlgChildCabinetLabels;       // "DlgChildCabinet"
extern CDlgLabelTable g_DlgChildDistancesLabels;     // "DlgChildDistances"
extern CDlgLabelTable g_DlgChildPadLabels;           // "DlgChildPad"
extern CDlgLabelTable g_DlgChildSeriesLabels;        // "DlgModels", the series panel
extern CDlgLabelTable g_DlgModelsLabels;             // "DlgModels", the models dialog
extern CDlgLabelTable g_DlgModels2Labels;            // "DlgModels2"
extern CDlgLabelTable g_DlgNewModificationLabels;    // "DlgModifications"
extern CDlgLabelTable g_DlgNewOptionLabels;          // "DlgOptions"
extern CDlgLabelTable g_DlgDoomMoldingsLabels;       // "DlgSelectMoldings", the mouldings dialog
extern CDlgLabelTable g_DlgSelectCounterFrontLabels; // "DlgSelectMoldings", the counter front
extern CDlgLabelTable g_DlgUnitMaterialsLabels;      // "DlgUnitMaterials"

// Grid column headers (keys without controls).
extern CDlgLabelTable g_GridModificationsLabels; // "GridModifications"
extern CDlgLabelTable g_GridOptionsLabels;       // "GridOptions"
extern CDlgLabelTable g_GridVarsLabels;          // "GridVars"

// Every binding above, for checks against a text table.
const CDlgLabelTable* const* GetOrvexLabelTables(int& count);

// Control texts looked up one by one in "DlgLabels" (XLabels::SetDialogItemTexts).
struct SDialogItemTexts
{
    int count;
    const wchar_t* const* keys;
    const int* ids;
};

extern const SDialogItemTexts kDoorDialogItemTexts;
extern const SDialogItemTexts kWindowDialogItemTexts;
extern const SDialogItemTexts kMaterialDialogItemTexts;
extern const SDialogItemTexts kDecorationMeasuresItemTexts;
// The decoration insertion dialog's reference frame.
extern const SDialogItemTexts kDecorationInsertItemTexts;

// Puts a key list's texts on the dialog's controls; keys without text leave the control alone.
void ApplyDialogItemTexts(const SDialogItemTexts& texts, ILabelTarget* dialog);
