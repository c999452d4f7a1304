// What the two model dialogs share (CDlgModels chooses from lists and combos, CDlgModels2 from
// thumbnails): the catalog of the door TabVar opened and bound to the table, the door list and
// handle kinds of the chosen finish's series, the handle with its picture, and OK, which writes
// the choice into the TabVars and the table and leaves its ids in m_ids.
#pragma once

#include "ModelChoice.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "ui/Dialog.h"
#include "xml/XMLLists.h"

class CBw7CatalogListA;
class CDlgLabelTable;
class CXMLTabCabinet;

class CDlgModelsBase : public CDialog
{
public:
    // Set by the entry point; none is owned.
    CTabVarView m_doorTabVar;
    CTabVarView m_handleTabVar;
    CBw7CatalogListA* m_pCatalogCache = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CXMLTabCabinet* m_pTable = nullptr;

    // Read by the entry point after IDOK.
    SModelIds m_ids;

    CXComboBox m_comboCatalogs;
    CXComboBox m_comboHandles;
    CXPhoto m_photoHandle;
    CSXButton m_btnOK, m_btnCancel;

protected:
    explicit CDlgModelsBase(UINT templateId);

    // The labels put on, the dialog's controls made, the OK and Cancel icons set.
    void StartDialog(CDlgLabelTable& labels);
    // The catalogs that offer models in the combo, the door TabVar's catalog opened, then the
    // combo's choice taken (OnCatalogChosen).
    void ShowCatalogs();
    // The catalog chosen in the combo given to the TabVars and opened; then OnModelChosen. Its
    // entry in the index; null when none that offers models is chosen.
    virtual const CXMLItem* OnCatalogChosen();
    virtual void OnModelChosen() = 0;
    // Shows m_pModels, the models of the catalog just opened from its folder.
    virtual void ShowModels(const CString& folder) = 0;
    // The door list and the handle kinds of the variant's series; the door entries copied from
    // the door list with the catalog's names of their kinds.
    void TakeSeries(const CXMLItem* variant);
    // No series: what OK would write is dropped.
    void DropSeries();
    void OnHandleChosen();

    // Nothing when the door TabVar or the catalog is missing, or no finish is chosen (said);
    // else the choice written, TakeWrittenChoice, and the dialog ended.
    void OnOK() override;
    // The finish OK writes; null when none that can be written is chosen.
    virtual const CXMLItem* ChosenVariant() = 0;
    virtual CWnd& VariantList() = 0;
    virtual CXMLItem* ChosenCarcase() = 0;
    // Once the choice is written: what the dialog remembers for its next run and leaves for the
    // entry point.
    virtual void TakeWrittenChoice(CXMLItem* handle) = 0;

    CBw7CatalogA* m_pCatalog = nullptr;
    CXMLDataList* m_pModels = nullptr;
    CXMLDataList* m_pVariants = nullptr;
    CXMLDataList* m_pDoorList = nullptr;
    CXMLDataList* m_pHandleKinds = nullptr;
    CXMLDataList m_doorEntries;

private:
    // The catalog at path/file from the cache: its models shown, the table bound to it.
    void OpenCatalog(const CString& path, const CString& file);
};
