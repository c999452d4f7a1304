// CDlgModels: the model choice from lists: a catalog, a model and its finish (variant), a door of
// each door kind of the series, a handle and a carcase finish, with pictures of the chosen door
// and handle. On OK the table's door and handle items and material groups are rewritten and five
// choice ids are left in the members; the choices are remembered for the next run.
#pragma once

#include "ModelChoice.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XListBox.h"
#include "XPhoto.h"
#include "ui/Dialog.h"
#include "xml/XMLLists.h"

class CBw7CatalogListA;
class CXMLTabCabinet;

class CDlgModels : public CDialog
{
public:
    CDlgModels();

    // Set by the entry point; none is owned.
    CTabVarView m_doorTabVar;
    CTabVarView m_handleTabVar;
    CBw7CatalogListA* m_pCatalogCache = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CXMLTabCabinet* m_pTable = nullptr;

    // Read by the entry point after IDOK.
    SModelIds m_ids;

    CXComboBox m_comboCatalogs;
    CXListBox m_listModels, m_listVariants;
    CXComboBox m_comboDoorKinds, m_comboDoors, m_comboHandleKinds, m_comboHandles,
        m_comboCarcases;
    CXPhoto m_photoDoor, m_photoHandle;
    CSXButton m_btnOK, m_btnCancel;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OnCatalogChosen();
    // The catalog at path/file from the cache: its models shown, the table bound to it.
    void OpenCatalog(const CString& path, const CString& file);
    void OnModelChosen();
    void OnVariantChosen();
    void OnDoorKindChosen();
    void OnDoorChosen();
    void OnHandleKindChosen();
    void OnHandleChosen();
    void ShowTableVariant(const CXMLItem* models);
    void RestoreLastChoices();
    void ForgetSeries();

    CBw7CatalogA* m_pCatalog = nullptr;
    CXMLDataList* m_pModels = nullptr;
    CXMLDataList* m_pVariants = nullptr;
    CXMLDataList* m_pDoorList = nullptr;
    CXMLDataList* m_pHandleKinds = nullptr;
    CXMLDataList* m_pCarcases = nullptr;
    CXMLDataList m_doorEntries;
    CXMLDataList m_handleKindEntries;
};
