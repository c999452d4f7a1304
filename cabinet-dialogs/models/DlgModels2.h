// CDlgModels2: the kitchen's model: a door model of a catalog, its finish (variant), a carcase
// finish, a handle and a worktop material, each chosen from thumbnails or a list, and whether
// the choice applies to every unit. On OK the table's door and handle items and material groups
// are rewritten and the choices are left in the members for the entry point; they are also
// remembered for the next run of the dialog.
#pragma once

#include "DlgModelsBase.h"
#include "XListCtrlPhotoNew.h"
#include "XTabCtrl.h"
#include "xml/XMLAttributes.h"
#include "xml/XMLLists.h"

class CDlgModels2 : public CDlgModelsBase
{
public:
    CDlgModels2();

    // Set by the entry point, not owned.
    CCommonXMLMaterial* m_pCommonMaterials = nullptr;

    // Read by the entry point after IDOK.
    CXMLAttributeArray m_counterMaterial;
    bool m_bApplyAll = true;

    CXListCtrlPhotoNew m_listModels, m_listVariants, m_listCarcases, m_listWorktops;
    CXTabCtrl m_tabsWorktop;
    CButton m_checkApplyAll;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    const CXMLItem* OnCatalogChosen() override;
    void ShowModels(const CString& folder) override;
    void OnModelChosen() override;
    void OnVariantChosen();
    void OnWorktopKindChosen();
    void RestoreLastChoices();
    CXMLItem* SelectedItem(CListCtrl& list) const;
    const CXMLItem* ChosenVariant() override { return SelectedItem(m_listVariants); }
    CWnd& VariantList() override { return m_listVariants; }
    CXMLItem* ChosenCarcase() override { return SelectedItem(m_listCarcases); }
    void TakeWrittenChoice(CXMLItem* handle) override;

    CXMLDataList m_handleEntries;
    CXMLDataList m_worktopThumbnails;
};
