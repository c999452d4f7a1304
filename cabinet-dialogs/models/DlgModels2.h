// CDlgModels2: the kitchen's model: a door model of a catalog, its finish (variant), a carcase
// finish, a handle and a worktop material, each chosen from thumbnails or a list, and whether
// the choice applies to every unit. On OK the table's door and handle items and material groups
// are rewritten and the choices are left in the members for the entry point; they are also
// remembered for the next run of the dialog.
#pragma once

#include "ModelChoice.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XListCtrlPhotoNew.h"
#include "XPhoto.h"
#include "XTabCtrl.h"
#include "ui/Dialog.h"
#include "xml/XMLAttributes.h"
#include "xml/XMLLists.h"

class CBw7CatalogListA;
class CXMLTabCabinet;

class CDlgModels2 : public CDialog
{
public:
    CDlgModels2();

    // Set by the entry point; none is owned.
    CBw7CatalogListA* m_pCatalogCache = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CTabVarView m_doorTabVar;
    CTabVarView m_handleTabVar;
    CXMLTabCabinet* m_pTable = nullptr;
    CCommonXMLMaterial* m_pCommonMaterials = nullptr;

    // Read by the entry point after IDOK.
    SModelIds m_ids;
    CXMLAttributeArray m_counterMaterial;
    bool m_bApplyAll = true;

    CXComboBox m_comboCatalogs;
    CXListCtrlPhotoNew m_listModels, m_listVariants, m_listCarcases, m_listWorktops;
    CXPhoto m_photoHandle;
    CXComboBox m_comboHandles;
    CXTabCtrl m_tabsWorktop;
    CButton m_checkApplyAll;
    CSXButton m_btnOK, m_btnCancel;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void OnCatalogChosen();
    // The catalog at path/file from the cache: its models shown, the table bound to it.
    void OpenCatalog(const CString& path, const CString& file);
    void OnModelChosen();
    void OnVariantChosen();
    void OnHandleChosen();
    void OnWorktopKindChosen();
    void ShowModels(const CString& folder);
    void RestoreLastChoices();
    CXMLItem* SelectedItem(CListCtrl& list) const;

    CBw7CatalogA* m_pCatalog = nullptr;
    CXMLDataList* m_pModels = nullptr;
    CXMLDataList* m_pVariants = nullptr;
    CXMLDataList* m_pDoorList = nullptr;
    CXMLDataList* m_pHandleKinds = nullptr;
    CXMLDataList m_doorEntries;
    CXMLDataList m_handleEntries;
    CXMLDataList m_worktopThumbnails;
};
