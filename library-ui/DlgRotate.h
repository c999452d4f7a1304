// CDlgRotate: asks for a turn: an angle in degrees and its sense (two buttons). The caller runs
// DoModal and reads the angle after IDOK. The dialog reopens where it was last left, showing the
// last angle typed.
#pragma once

#include "SXButton.h"
#include "WndPlane.h"
#include "ui/Dialog.h"

class CDlgRotate : public CDialog
{
public:
    explicit CDlgRotate(CWnd* parent = nullptr);

    CSXButton m_btnCancel;
    CSXButton m_btnPositive;
    CSXButton m_btnNegative;
    CEdit m_editAngle;
    CWndPlaneButton m_picture;
    double m_dAngle = 0.0;

    // For the process: the screen rectangle last left at (left -1 until then), the last angle
    // text typed.
    static CRect s_rcRotate;
    static CString s_strAngle;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter in the angle field turns by the typed angle, as the positive button does.
    void OnOK() override;

private:
    void OnRotate(bool negative);
    void OnCancelRotate();
};
