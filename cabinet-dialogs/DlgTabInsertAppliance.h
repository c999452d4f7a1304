// CDlgTabInsertAppliance: inserting a free-standing appliance. The user picks a kind, a catalog
// of that kind and an appliance (in the list panel or by its ID), may edit its measures, and
// places it with the insertion pad or the distances panel; the appliance goes into the
// appliance "Tab" and its appliance TabVar, and the status, distances and Multiple flag stay
// for the entry point.
#pragma once

#include "DlgApplianceBase.h"
#include "DlgChildDistances.h"
#include "DlgChildPad.h"
#include "InsertionProtocol.h"

class CDlgTabInsertAppliance : public CDlgApplianceBase
{
public:
    CDlgTabInsertAppliance();

    // Set by the entry point.
    CString m_strLimitRight, m_strLimitLeft;
    bool m_bHasBase = false;
    // Read by the entry point after OK.
    EInsertionStatus m_nStatus = EInsertionStatus::kNone;
    bool m_bMultiple = false;
    double m_dDistanceBack = 0;
    double m_dDistanceLast = 0;

    CDlgChildPad m_pad;
    CDlgChildDistances m_distances;

    // Where the dialog opens, for the process: the rectangle it had at the last placement.
    static CRect s_rcWindow;

    // The mouldings of the cabinet housing the appliance (its button stays disabled, so only a
    // caller runs it): the mouldings dialog without template, with the housing cabinet's use
    // flags as defaults; on OK the tab's moulding items get the kinds in use.
    void OnMouldings();

protected:
    BOOL OnInitDialog() override;
    // Enter: nothing. The dialog ends through a placement only, which sets the status.
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;

private:
    // The placement: nothing until an appliance is chosen; then the dialog ends with OK and the
    // appliance is written.
    void Place(EInsertionStatus status);
    // Whether the tab has a chosen reference with its catalog item: nothing is placed before.
    bool HasChosenAppliance() const;
    // The left and right arrows: when the appliance is wider than the free length on that side,
    // the user is asked whether to insert it anyway; Cancel leaves the dialog open.
    void OnPadSide(bool left);
    // The status of a notification of the pad or the distances panel; kUnknown for others.
    static EInsertionStatus StatusOf(int panel, UINT code);
    void LayoutControls();
    void BeforeGatheringMeasures(CXMLItem* tabVar) override;
};
