// CDlgUnitRotation: offers the four right angles as picture buttons and a typed angle. The
// caller points m_pAngle at its angle (degrees) and sets the variant (the pictures); the dialog
// writes the chosen angle through the pointer and ends with IDOK. Escape leaves it untouched.
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

class CDlgUnitRotation : public CDialog
{
public:
    explicit CDlgUnitRotation(CWnd* parent = nullptr);

    CEdit m_editAngle;
    CSXButton m_btnOK;
    CSXButton m_btnHidden;
    CSXButton m_btn270, m_btn180, m_btn90, m_btn0;
    double m_dTypedAngle = 0.0;
    double* m_pAngle = nullptr; // the caller's, not owned
    int m_nVariant = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter: the focused angle button decides; on OK or in the field the typed angle is read
    // (a text that is not a number is refused with the standard message).
    void OnOK() override;

private:
    void OnAngleButton(double degrees);
};
