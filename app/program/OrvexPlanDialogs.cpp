/*
 * Forwards the plan editor's rotate and move requests to the library's global functions, runs the
 * text dialog itself, and fills a table of function pointers for the unit dialogs.
 */
#include "OrvexPlanDialogs.h"

#include "DlgInputText.h"
#include "OrvexExports.h"

bool COrvexPlanDialogs::DlgRotate(double* angle)
{
    // The leading :: reaches the global function; without it the method would call itself without
    // end.
    return ::DlgRotate(angle);
}

int COrvexPlanDialogs::DlgMove(double* distance)
{
    return ::DlgMove(distance);
}

bool COrvexPlanDialogs::InputText(CString& text, int& colorChoice)
{
    CDlgInputText dialog;
    // The caller's text and colour change only after OK.
    if (dialog.DoModal() != IDOK)
        return false;
    text = dialog.m_strText;
    colorChoice = dialog.m_nColor;
    return true;
}

SUnitDialogs OrvexUnitDialogs()
{
    SUnitDialogs dialogs;
    dialogs.DlgTabInsertCabinet = &::DlgTabInsertCabinet;
    dialogs.DlgTabInsertAppliance = &::DlgTabInsertAppliance;
    dialogs.DlgOrnelInsert = &::DlgOrnelInsert;
    dialogs.DlgOrnelModUnit = &::DlgOrnelModUnit;
    dialogs.DlgOrnelModAppliance = &::DlgOrnelModAppliance;
    dialogs.DlgModels2 = &::DlgModels2;
    dialogs.DlgUnitMaterials = &::DlgUnitMaterials;
    dialogs.GetFirstModelMaterials = &::GetFirstModelMaterials;
    return dialogs;
}
