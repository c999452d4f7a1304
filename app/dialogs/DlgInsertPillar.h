// CDlgInsertPillar: asks for the height, width and depth of a pillar before it is placed. The
// caller sets the measures (drawing units; 0 leaves a field empty), runs DoModal and reads them
// back after IDOK. Lengths are typed with or without a unit ("45", "45cm", "0.3m").
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

class CDlgInsertPillar : public CDialog
{
public:
    explicit CDlgInsertPillar(CWnd* parent = nullptr);

    CEdit m_editWidth;
    CEdit m_editHeight;
    CEdit m_editDepth;
    CEdit m_editElevation;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;
    double m_dWidth = 0.0;
    double m_dDepth = 0.0;
    double m_dHeight = 0.0;
    double m_dElevation = 0.0; // never read from the dialog

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Every field must hold a length of at least 1 cm; the first that does not is refused with
    // a message that names it and says why, and gets the focus with its text selected.
    void OnOK() override;

private:
    bool ReadField(int id, int captionId, double& value);
};
