/*
 * Shows the measures of a list as rows of name and value and stores typed values back into their
 * Vars. SetItemList builds the rows and ties each to its Var, which the refresh and edit methods
 * fetch again by row number. FixVarValues has to run after SetItemList, because a new list deletes
 * the rows along with their marks. The read-only bit it sets in the value column is what
 * IsRowEditable reads.
 */
#include "GridMeasures.h"
#include "labels/RefusalTexts.h"

#include "services/MessageService.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// Meant for refusals only: any verdict not named here, even kStored, would get the length text.
CString MeasureRefusalText(MeasureEdit verdict)
{
    switch (verdict)
    {
    case MeasureEdit::kNotNumber:
        return NumberRefusalText();
    case MeasureEdit::kNotPositive:
        return PositiveRefusalText();
    case MeasureEdit::kNegative:
        return NotNegativeRefusalText();
    default:
        return LengthRefusalText();
    }
}
} // namespace

CGridMeasures::CGridMeasures()
{
    m_ColumnAttributes.Add(L"Name");
    m_ColumnAttributes.Add(L"Value");
    m_bWriteBack = true;
}

void CGridMeasures::ApplyStyle()
{
    CXGrid::ApplyStyle();
    SetColumnCount(2);
    SetListMode(TRUE);
    SetSingleRowSelection(TRUE);
}

void CGridMeasures::SetItemList(CXMLDataList* list)
{
    DeleteNonFixedRows();
    m_pItemList = list;
    // Both columns must exist before rows are added, even if ApplyStyle has not run yet.
    if (GetColumnCount() < 2)
        SetColumnCount(2);
    for (CXMLItem* var : CollectMeasureVars(list))
    {
        const int row = AddItemRow(var);
        // Only the name cell is locked; OR keeps the cell's other state bits.
        if (row >= 0)
            SetItemState(row, 0, GetItemState(row, 0) | GVIS_READONLY);
    }
    for (int col = 0; col < GetColumnCount(); ++col)
        AutoSizeColumn(col);
    ApplyStripes(-1, -1);
    Refresh();
}

void CGridMeasures::RefreshRow(int row)
{
    // A negative row stands for the row with the focus.
    if (row < 0)
        row = GetFocusCell().row;
    const CXMLItem* var = GetRowItem(row);
    if (!var)
        return;
    SetItemText(row, 0, var->GetDisplayName());
    SetItemText(row, 1, ShowMeasureValue(var));
    RedrawCell(row, 0);
    RedrawCell(row, 1);
}

void CGridMeasures::OnEndEditCell(int row, int col, CString text, LPARAM editData)
{
    CXMLItem* var = GetRowItem(row);
    // Only the value column of a row with a Var is stored; other edits take the grid's default
    // handling.
    if (col != 1 || !var)
    {
        CGridCtrl::OnEndEditCell(row, col, text, editData);
        return;
    }
    const MeasureEdit verdict = StoreMeasureValue(var, text);
    if (verdict == MeasureEdit::kStored)
    {
        // The Var holds the value: an angle in radians, the cell keeping the typed degrees; a
        // length in its written form, which the cell shows as the unit is built ("90.5cm").
        CGridCtrl::OnEndEditCell(row, col, IsAngleVar(var) ? text : ShowMeasureValue(var),
                                 editData);
        return;
    }
    // Refused at the cell, named as its row shows it: the dialog stays open with the other
    // edits, the cell showing the value kept.
    AfxMessageBox(FieldRefusalText(var->GetDisplayName(), MeasureRefusalText(verdict)),
                  MB_OK | MB_ICONEXCLAMATION);
    // The base handler is not called for a refused text, so the row is filled again from the
    // unchanged Var.
    RefreshRow(row);
}

void CGridMeasures::FixVarValues(const CXMLItem* tabVar)
{
    for (const SFixedMeasure& fixed : FindFixedMeasuresOfTabVar(tabVar))
    {
        // Row numbers come from the TabVar, not from this grid, so one past the end is skipped:
        // with 5 rows, row 5 is.
        if (fixed.row >= GetRowCount())
            continue;
        // Only the cell gets the fixed text; the Var is not written here.
        SetItemText(fixed.row, 1, fixed.shown);
        SetItemState(fixed.row, 1, GetItemState(fixed.row, 1) | GVIS_READONLY);
        SetItemBkColour(fixed.row, 0, kFixedColour);
        SetItemBkColour(fixed.row, 1, kFixedColour);
    }
    Refresh();
}

bool CGridMeasures::IsRowEditable(int row) const
{
    // The range is tested first, so the cell state is read only for a row that exists.
    return row >= 0 && row < GetRowCount() && (GetItemState(row, 1) & GVIS_READONLY) == 0;
}
