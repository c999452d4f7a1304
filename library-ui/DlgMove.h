// CDlgMove: asks for a move step: a distance and one of six directions (four in the plan, two in
// height). The caller sets the distance, runs DoModal and reads the direction code (-1 when
// cancelled) and, after IDOK, the distance. The dialog reopens where it was last left.
#pragma once

#include "SXButton.h"
#include "WndPlane.h"
#include "ui/Dialog.h"

class CDlgMove : public CDialog
{
public:
    explicit CDlgMove(CWnd* parent = nullptr);

    CSXButton m_btnCancel;
    CSXButton m_btnUp, m_btnDown, m_btnHeightUp, m_btnHeightDown, m_btnLeft, m_btnRight;
    CWndPlaneButton m_planPicture;
    CWndPlaneButton m_heightPicture;
    CEdit m_editDistance;
    double m_dDistance = 0.0;
    int m_nDirection = -1;

    // The screen rectangle the dialog was last left at (left -1 until then), for the process.
    static CRect s_rcMove;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnDirection(int code);
    void OnCancelMove();
};
