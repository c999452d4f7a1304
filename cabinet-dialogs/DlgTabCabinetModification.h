// CDlgTabCabinetModification: changing a cabinet already placed in the plan. The dialog edits the
// shared cabinet table in place: one tab per table "Tab" (the cabinet, a second cabinet, the
// appliances built in), per tab the catalog (appliances only) and the model, and the measures,
// doors and mouldings dialogs for the current tab. A new model keeps the modifications and
// options switched on before (ModifyResult's ChangeTabModel); OK writes every tab's choices.
#pragma once

#include "DlgTabCabinetBase.h"

#include <map>

class CDlgTabCabinetModification : public CDlgTabCabinetBase
{
public:
    CDlgTabCabinetModification();
    ~CDlgTabCabinetModification() override;

    // The panels' media levels go into their m_pDescription before DoModal.
    CDlgChildCabinet m_panelCabinet;
    CDlgChildAppliance m_panelAppliance;
    CXComboBox m_search;
    CSXButton m_btnOK;

    void LayoutControls() override;
    void FillCatalogCombo();
    void FillModelList();
    void ShowSelectedModel();

    void OnSelchangeTab();
    void OnSelchangeCatalog();
    void OnSelchangeModel();
    void OnModelPicked();
    void OnClickOK();
    // After OK: false when the designer changed nothing, neither the table (a model, measures,
    // doors, mouldings) nor the use of a tab; the table is then to stay as it was given.
    bool ChangedOnOK() const { return m_bChanged; }

protected:
    CXComboBox& SearchBox() override { return m_search; }
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;

private:
    CChildCatalog* ActiveCatalogPanel() const;
    void SetTabCaption(int position, const CString& caption);

    // True when the table or the use of a tab of the strip is not what the dialog opened on.
    bool ChangedSinceOpened() const;

    // The group list the active panel was last filled with.
    CXMLDataList* m_pShownGroups = nullptr;
    // The table's text and each tab's use as the dialog opened on them.
    CString m_strOpenedTable;
    std::map<const CXMLItem*, bool> m_OpenedUse;
    bool m_bChanged = true;
};
