// CDlgTabInsertCabinet: inserting a cabinet. The user browses the kitchen catalog of the
// current tab of the shared cabinet table (the first cabinet, the second part of a two-part
// cabinet, or an appliance built into the cabinet), picks a reference (browser, width, swing or
// the reference search), may open the measures, doors and mouldings dialogs, and places the
// unit with the pad or the distances panel; the chosen models are then written into the table
// and a status is left for the entry point. Every choice goes into the tab at once; the table's
// rules are InsertChoice's and InsertResult's.
#pragma once

#include "DlgChildDistances.h"
#include "DlgChildPad.h"
#include "DlgTabCabinetBase.h"
#include "InsertionProtocol.h"

class CDlgTabInsertCabinet : public CDlgTabCabinetBase
{
public:
    CDlgTabInsertCabinet();
    ~CDlgTabInsertCabinet() override;

    // Set by the entry point before DoModal, none owned (the table and catalogs too).
    CXMLItem* m_pLevelCabinet1 = nullptr; // media level "1", first cabinet
    CXMLItem* m_pLevelCabinet2 = nullptr; // media level "1", second cabinet
    CXMLItem* m_pLevelAppliance = nullptr; // media level "3"
    CString m_strLimitLeft, m_strLimitRight;
    bool m_bHasBase = false;

    // Read by the entry point after OK.
    EInsertionStatus m_nStatus = EInsertionStatus::kNone;
    bool m_bMultiple = false;
    double m_dDistanceBack = 0;
    double m_dDistanceLast = 0;

    // The place of the dialog at the last insertion (top -1 until then), for the process.
    static CRect s_rcWindow;

    CDlgChildCabinet m_panelFirst, m_panelSecond;
    CDlgChildAppliance m_panelAppliance;
    CDlgChildPad m_pad;
    CDlgChildDistances m_distances;
    CXComboBoxSearch m_search;

    void ShowCurrentTab();
    void FillBrowser();
    void LayoutControls() override;

    // Choosing the reference and the side dialogs.
    void OnSearchSelChange();
    void OnSearchEditChange();
    void OnLevelSelected();
    void ShowSelection();
    void SyncSecondCabinet();
    // "Set default" of the appliance panel: the panel's entry becomes the default of the tab's
    // kind in the catalogs index, which is saved to the user's overlay. False (the user told
    // when the save failed) when nothing was saved.
    bool OnSetDefault();

    // Placement.
    void OnPadSide(bool left);
    void Place(EInsertionStatus status);
    void Finish();

protected:
    CXComboBox& SearchBox() override { return m_search; }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;

private:
    void CreatePanels();
    void SetUpHiddenPanel(CDlgChildLevels& panel, CChildCatalog& catalog, CXMLItem* layout,
                          int ownId);
    CChildCatalog* CurrentCatalogPanel() const;
    CDlgChildCabinet* CurrentCabinetPanel() const;
    CXMLTabCabinet::CItemTab* PanelTab(const CDlgChildCabinet* panel) const;
    bool ChooseSearchEntry();
    void EnablePlacement(bool enable);
    bool FitsOrAsked(CXMLItem* tab, const CString& limit, const wchar_t* message, int position);
    void SwitchToTab(int position);
    std::vector<CXMLItem*> StripItems() const;

    // The reference list last put into the search combo and the kind it was filtered by.
    CXMLDataList* m_pShownReferences = nullptr;
    CString m_strShownKind;
    // The group items the current panel was last filled with, per panel.
    CXMLDataList* m_pShownGroups[3] = {};
    CString m_strLastMatch;
};
