// CGridMeasures: the measures grid of the cabinet and appliance dialogs: one row per "Var" a
// user may edit (name and value), angles shown and typed in degrees, rows fixed by a
// modification in use grey and read-only, and a typed text that is not a number (an angle) or
// not a length (width, depth, height, elevation) refused with a message, the cell keeping its
// value. Edits go straight into the Vars of the list shown.
#pragma once

#include "MeasuresValues.h"
#include "XGrid.h"

class CGridMeasures : public CXGrid
{
public:
    CGridMeasures();

    void SetItemList(CXMLDataList* list) override;
    void RefreshRow(int row) override;
    void OnEndEditCell(int row, int col, CString text, LPARAM editData) override;
    void ApplyStyle() override;
    // Marks the rows fixed by the choices in use of the TabVar's modifications.
    void FixVarValues(const CXMLItem* tabVar);
    // Whether a row's value may be edited (not fixed).
    bool IsRowEditable(int row) const;

    static constexpr COLORREF kFixedColour = 0x808080;
};
