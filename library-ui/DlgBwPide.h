// CDlgBwPide: asks for one value, a text or a number, under the caller's prompt. The caller sets
// the prompt, the mode and the text or number, runs DoModal and reads the value after IDOK.
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

class CDlgBwPide : public CDialog
{
public:
    explicit CDlgBwPide(CWnd* parent = nullptr);

    CEdit m_editValue;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;
    CStatic m_staticPrompt;
    bool m_bTextMode = false;
    double m_dNumber = 0.0;
    CString m_strText;
    CString m_strPrompt;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // An empty field is refused (the focus goes to it); a number field left as shown gives back
    // the caller's number unrounded.
    void OnOK() override;
    void OnCancel() override;

private:
    double m_dCallerNumber = 0.0;
    CString m_strShown;
};
