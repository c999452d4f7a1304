// The window picker of the element placement step: when the sink's wall has several windows,
// the user picks the one to centre the sink under by its number. The caller sets the list (not
// owned) and reads the chosen window after OK; without windows the dialog closes by itself
// with Cancel.
#pragma once

#include "SXButton.h"
#include "XComboBox.h"
#include "ui/Dialog.h"

class CXMLDataList;
class CXMLItem;

class CDlgSelectWindow : public CDialog
{
    DECLARE_DYNAMIC(CDlgSelectWindow)

public:
    CDlgSelectWindow();
    ~CDlgSelectWindow() override;

    CXMLDataList* m_pWindows = nullptr;
    CXMLItem* m_pChosen = nullptr;
    // Set by the caller (the wall's "Id"); the dialog does not read it.
    CString m_strWall;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CSXButton m_btnOK;
    CSXButton m_btnCancel;
    CXComboBox m_Windows;
};
