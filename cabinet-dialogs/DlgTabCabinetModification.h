// CDlgTabCabinetModification: changing a cabinet already placed in the plan. The dialog edits the
// shared cabinet table in place: one tab per table "Tab" (the cabinet, a second cabinet, the
// appliances built in), per tab the catalog (appliances only) and the model, and the measures,
// doors and mouldings dialogs for the current tab. A new model keeps the modifications and
// options switched on before (ModifyResult's ChangeTabModel); OK writes every tab's choices.
#pragma once

#include "DlgChildCatalog.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "XTabInsertCabinet.h"
#include "table/TabCabinet.h"
#include "ui/Dialog.h"

class CCatalogs;
class CXMLFileGrid;

class CDlgTabCabinetModification : public CDialog
{
public:
    CDlgTabCabinetModification();
    ~CDlgTabCabinetModification() override;

    // Set by the entry point before DoModal, none owned; the panels' media levels go into
    // their m_pDescription.
    CXMLTabCabinet* m_pTable = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CXMLFileGrid* m_pGridValues = nullptr;

    CDlgChildCabinet m_panelCabinet;
    CDlgChildAppliance m_panelAppliance;
    CXTabInsertCabinet m_tabs;
    CXComboBox m_comboCatalogs;
    CXComboBox m_search;
    CXPhoto m_photo;
    CEdit m_longText;
    CSXButton m_btnMeasures, m_btnDoors, m_btnMouldings, m_btnOK, m_btnCancel;

    CXMLTabCabinet::CItemTab* GetCurrentTab() const;
    CDlgLevels* GetActivePanel() const { return m_pActivePanel; }
    void LayoutControls();
    void FillCatalogCombo();
    void FillModelList();
    void ShowSelectedModel();

    void OnSelchangeTab();
    void OnSelchangeCatalog();
    void OnSelchangeModel();
    void OnModelPicked();
    bool EditMeasures();
    void OnDoors();
    void OnMouldings();
    void OnClickOK();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;

private:
    void SetUpPanel(CDlgChildLevels& panel, CChildCatalog& catalog, int ownId);
    CChildCatalog* ActiveCatalogPanel() const;
    void SetTabCaption(int position, const CString& caption);

    CDlgLevels* m_pActivePanel = nullptr;
    CPhotoSlideCtrl m_slide;
    // The group list the active panel was last filled with.
    CXMLDataList* m_pShownGroups = nullptr;
    // True while the dialog itself refills or selects in the search combo.
    bool m_bQuietSearch = false;
};
