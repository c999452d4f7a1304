// CDlgTabModifyAppliance: changing a placed appliance to another model. The user picks the
// kind, the catalog and the model and may edit the measures; OK rebuilds the appliance TabVar
// from the chosen reference and gives its elevation ("InputE") the value typed for the placed
// appliance, so a new model stays at the height the user gave it.
#pragma once

#include "DlgApplianceBase.h"

// The elevation kept for the appliance: taken from the tab when the dialog starts and from the
// measures when they are confirmed.
extern CString g_ApplianceInputE;
// Where the dialog was at the last OK, for the process; all -1 until then.
extern CRect g_ApplianceDlgRect;

class CDlgTabModifyAppliance : public CDlgApplianceBase
{
public:
    CDlgTabModifyAppliance();

    CSXButton m_btnOK;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Runs once: the frame is fixed.
    void LayoutControls();
    void AfterGatheringMeasures(CXMLItem* tabVar) override;
    void MeasuresConfirmed() override;
};
