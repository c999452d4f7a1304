// CDlgOrnelMeasures: the four measures of a decoration item (width "InputX", depth "InputY",
// height "InputZ", elevation "InputE"), shown in the drawing unit or a unit the user picks, and
// written back into the caller's copy of the variables in the drawing unit on OK.
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

class CXMLDataList;

class CDlgOrnelMeasures : public CDialog
{
public:
    CDlgOrnelMeasures();

    // Converts the four fields from the fields' unit to the unit of the symbol.
    void ConvertFields(const CString& symbol);

    // A box whose variable the list lacks is shown disabled and is not read.
    CXMLDataList* m_pVars = nullptr;
    CString m_strReference;
    bool m_bExport = false;
    // The unit the fields show their numbers in: a symbol, or the drawing unit's long name
    // right after opening. Shared by every instance.
    static CString s_strFieldsUnit;

    CSXButton m_btnOK, m_btnCancel;
    CEdit m_editReference, m_editWidth, m_editHeight, m_editDepth, m_editElevation;
    CComboBox m_comboUnit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Whether the box of the Type is read: the list holds its variable.
    bool IsFieldRead(const wchar_t* type) const;
    void OnUnitChanged();
    // False, with the refusal shown at the field, for the first field whose text is no number,
    // a width, depth or height of 0 or less, or an elevation below 0.
    bool CheckFields();
};
