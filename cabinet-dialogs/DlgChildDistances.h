// CDlgChildDistances: the free space on both sides of the base unit, and the buttons to take
// back the last insertion, to pick another base unit and (shown by no dialog) the limit.
#pragma once

#include "ChildDialog.h"
#include "SXButton.h"

class CDlgChildDistances : public CChildDialog
{
public:
    ~CDlgChildDistances() override;
    UINT GetTemplateID() const override;

    // disable true disables the two fields and the three buttons (the pad's sense reversed).
    void EnableControls(BOOL disable);

    CEdit m_editLeft, m_editRight;
    CSXButton m_btnUndo, m_btnLimit, m_btnBase;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    HICON m_hLeftIcon = nullptr;
    HICON m_hRightIcon = nullptr;
};
