// CDlgEntry: the start dialog shown once over the main window: four titled paragraphs, each
// beside a large image button (continue, help videos, help, the product's web page). Every
// button closes the dialog; the last three first open their page. Texts from the label group
// "DlgEntry".
#pragma once

#include "StaticColor.h"
#include "WndPlane.h"
#include "ui/Dialog.h"

#include <memory>

class CDlgEntry : public CDialog
{
public:
    CDlgEntry();
    ~CDlgEntry() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* dx) override;

    CStaticColor m_Texts[8]; // 1076 to 1083: title, text, title, text, ...
    CStaticColor m_Frame;    // the white area behind them
    CVlButton m_Buttons[4];  // over 1084 to 1087
};
