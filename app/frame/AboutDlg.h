// CAboutDlg: the About box of the Help menu: the application icon, the program's name and
// version and the maker; texts from the label group "DlgAbout".
#pragma once

#include "SXButton.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CSXButton m_OK;
    CStatic m_Icon;

private:
    HICON m_hIcon = nullptr;
};
