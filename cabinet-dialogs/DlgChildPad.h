// CDlgChildPad: the insertion pad of the insertion dialogs. It says how the chosen item is
// placed: next to the base unit on its left or right, above or below it, or by hand, once or
// several times ("Multiple"). Each button only tells the parent its code (PanelIds.h).
#pragma once

#include "ChildDialog.h"
#include "SXButton.h"
#include "WndPlane.h"

class CDlgChildPad : public CChildDialog
{
public:
    UINT GetTemplateID() const override;

    // The four arrows and the distance fields together; "Multiple" and the hand placement keep
    // their state.
    void EnableControls(BOOL enable);
    void EnableUpDown(BOOL enable);
    void EnableMultiple(BOOL enable);
    // The distance fields as typed lengths (0 when empty). A field that is not a length is
    // refused with the length message and takes the focus: false, both values untouched.
    bool GetDistances(double& back, double& last);
    bool IsMultiple() const;

    CSXButton m_btnUp, m_btnLeft, m_btnRight, m_btnDown, m_btnManual;
    CButton m_chkMultiple;
    CEdit m_editLast, m_editBack;
    CWndPlaneButton m_preview;
    // Set by the parent before the panel is placed: the preview is a button; "Multiple" shows.
    bool m_bClickable = true;
    bool m_bShown = true;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
