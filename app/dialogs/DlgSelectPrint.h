// CDlgSelectPrint: what to print, the photo page (kind 0) or the estimate report (kind 1), and
// the way to the printer set-up. After IDOK the caller reads m_nPrintKind; Cancel or Escape
// chooses nothing.
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

class CDlgSelectPrint : public CDialog
{
public:
    explicit CDlgSelectPrint(CWnd* parent = nullptr);

    CSXButton m_btnCancel;
    int m_nPrintKind = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
