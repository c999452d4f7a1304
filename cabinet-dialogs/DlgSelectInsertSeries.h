// CDlgSelectInsertSeries: the doors and handles of the cabinet of a tab, door by door (tab
// "Doors", the door panel) or as a whole series with its cabinet style and material groups (tab
// "Series", the series panel, offered for catalogs whose index entry has "HS" "1"). OK applies
// the current tab's panel to the cabinet table; Cancel leaves the table as it was.
#pragma once

#include "DlgChildSelectDoor.h"
#include "DlgChildSelectSerie.h"
#include "SXButton.h"
#include "ui/Dialog.h"
#include "ui/TabCtrl.h"

#include <memory>

class CDlgSelectInsertSeries : public CDialog
{
public:
    CDlgSelectInsertSeries();
    ~CDlgSelectInsertSeries() override;

    // Set by the opener before DoModal, none owned.
    CCatalogs* m_pCatalogs = nullptr;
    CBw7CatalogA* m_pCatalog = nullptr;
    CXMLTabCabinet* m_pTable = nullptr;
    CXMLItem* m_pTab = nullptr;
    CXMLDataList* m_pDoorList = nullptr;

    // True while the Series tab is the current one.
    bool m_bSeries = false;
    CDlgChildSelectDoor m_panelDoors;
    CDlgChildSelectSerie m_panelSeries;
    CSXButton m_btnOK, m_btnCancel;
    CTabCtrl m_tabs;
    // The copy of the "Models" category the series panel edits.
    CXMLItem* GetWorkingItem() const { return m_working.get(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ShowPanelOfTab();

    std::unique_ptr<CXMLItem> m_working;
};
