// The plan editor's dialogs: the library's rotate and move dialogs (Orvex's exports) and the
// program's text dialog. The application installs one at start-up.
#pragma once

#include "PlanDialogs.h"

class COrvexPlanDialogs : public IPlanDialogs
{
public:
    bool DlgRotate(double* angle) override;
    int DlgMove(double* distance) override;
    bool InputText(CString& text, int& colorChoice) override;
};
