// CDlgTabInsertCabinet: inserting a cabinet. The user browses the kitchen catalog of the
// current tab of the shared cabinet table (the first cabinet, the second part of a two-part
// cabinet, or an appliance built into the cabinet), picks a reference (browser, width, swing or
// the reference search), may open the measures, doors and mouldings dialogs, and places the
// unit with the pad or the distances panel; the chosen models are then written into the table
// and a status is left for the entry point. Every choice goes into the tab at once; the table's
// rules are InsertChoice's and InsertResult's.
#pragma once

#include "DlgChildCatalog.h"
#include "DlgChildDistances.h"
#include "DlgChildPad.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "XTabInsertCabinet.h"
#include "table/TabCabinet.h"
#include "ui/Dialog.h"

class CCatalogs;
class CXMLFileGrid;

class CDlgTabInsertCabinet : public CDialog
{
public:
    CDlgTabInsertCabinet();
    ~CDlgTabInsertCabinet() override;

    // Set by the entry point before DoModal, none owned.
    CXMLTabCabinet* m_pTable = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CXMLFileGrid* m_pGridValues = nullptr;
    CXMLItem* m_pLevelCabinet1 = nullptr; // media level "1", first cabinet
    CXMLItem* m_pLevelCabinet2 = nullptr; // media level "1", second cabinet
    CXMLItem* m_pLevelAppliance = nullptr; // media level "3"
    CString m_strLimitLeft, m_strLimitRight;
    bool m_bHasBase = false;

    // Read by the entry point after OK.
    int m_nStatus = -1;
    bool m_bMultiple = false;
    double m_dDistanceBack = 0;
    double m_dDistanceLast = 0;

    // The place of the dialog at the last insertion (top -1 until then), for the process.
    static CRect s_rcWindow;

    CDlgChildCabinet m_panelFirst, m_panelSecond;
    CDlgChildAppliance m_panelAppliance;
    CDlgChildPad m_pad;
    CDlgChildDistances m_distances;
    CXTabInsertCabinet m_tabs;
    CXComboBox m_comboCatalogs;
    CXComboBoxSearch m_search;
    CXPhoto m_photo;
    CEdit m_longText;
    CSXButton m_btnMeasures, m_btnDoors, m_btnMouldings, m_btnCancel;

    // The current tab's "Tab" item; null when none.
    CXMLTabCabinet::CItemTab* GetCurrentTab() const;
    CDlgLevels* GetCurrentPanel() const { return m_pCurrentPanel; }
    void ShowCurrentTab();
    void FillBrowser();
    void LayoutControls();

    // Choosing the reference and the side dialogs.
    void OnSearchSelChange();
    void OnSearchEditChange();
    void OnLevelSelected();
    void ShowSelection();
    void SyncSecondCabinet();
    bool EditMeasures();
    void OnDoors();
    void OnMouldings();
    // "Set default" of the appliance panel: the panel's entry becomes the default of the tab's
    // kind in the catalogs index, which is saved to the user's overlay. False (the user told
    // when the save failed) when nothing was saved.
    bool OnSetDefault();

    // Placement.
    void OnPadSide(bool left);
    void Place(int status);
    void Finish();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;

private:
    void CreatePanels();
    void SetUpPanel(CDlgChildLevels& panel, CChildCatalog& catalog, CXMLItem* layout, int ownId);
    CChildCatalog* CurrentCatalogPanel() const;
    CDlgChildCabinet* CurrentCabinetPanel() const;
    CXMLTabCabinet::CItemTab* PanelTab(const CDlgChildCabinet* panel) const;
    bool ChooseSearchEntry();
    void ShowMeasuresPicture(bool modified);
    void EnablePlacement(bool enable);
    bool FitsOrAsked(CXMLItem* tab, const CString& limit, const wchar_t* message, int position);
    void SwitchToTab(int position);
    std::vector<CXMLItem*> StripItems() const;

    CDlgLevels* m_pCurrentPanel = nullptr;
    CPhotoSlideCtrl m_slide;
    // The reference list last put into the search combo and the kind it was filtered by.
    CXMLDataList* m_pShownReferences = nullptr;
    CString m_strShownKind;
    // The group items the current panel was last filled with, per panel.
    CXMLDataList* m_pShownGroups[3] = {};
    CString m_strLastMatch;
    // True while the browser refills the search combo.
    bool m_bQuietSearch = false;
    struct CQuietSearch
    {
        explicit CQuietSearch(bool& flag) : m_flag(flag) { m_flag = true; }
        ~CQuietSearch() { End(); }
        void End() { m_flag = false; }
        bool& m_flag;
    };
};
