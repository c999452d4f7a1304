// CDlgUnitMaterials: the look of one unit as ten swatches: the door model and the handle of the
// universal catalog, and eight material layers (carcase, door, handle, baseboard, worktop,
// upstand, light rail, crown) from the common materials. A click on a swatch opens a picker;
// "Import last series" goes back to what the cabinet table holds. On OK the table's door and
// handle items and its layer groups are written; the choices are remembered for the next run.
#pragma once

#include "ModelChoice.h"
#include "SXButton.h"
#include "XMaterialSelector.h"
#include "ui/Dialog.h"

class CXMLTabCabinet;

class CDlgUnitMaterials : public CDialog
{
public:
    static constexpr int kMaterialSwatches = 8;

    CDlgUnitMaterials();

    // Set by the entry point; none is owned. The catalogs index stays null.
    CCatalogs* m_pCatalogs = nullptr;
    CBw7CatalogA* m_pUniversal = nullptr;
    CCommonXMLMaterial* m_pCommonMaterials = nullptr;
    CTabVarView m_doorTabVar;
    CTabVarView m_handleTabVar;
    CXMLTabCabinet* m_pTable = nullptr;

    // Read by the entry point after IDOK.
    bool m_bApplyAll = false;
    SModelIds m_ids;

    CXMaterialSelector m_doorModel;
    CXMaterialSelector m_handle;
    CXMaterialSelector m_materials[kMaterialSwatches];
    CButton m_checkApplyAll;
    CSXButton m_btnOK, m_btnCancel;

    // The universal catalog's handles as plain items with resolved pictures, built once and
    // kept for the life of the library.
    static CXMLDataList& UniversalHandles();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowItem(CXMaterialSelector& swatch, CXMLItem* item);
    void ShowMaterial(CXMaterialSelector& swatch, CXMLItem* material);
    void ShowTableModel();
    void ShowTableHandle();
    void ShowTableMaterial(int swatch, CXMLDataList* groups);
    void ChoosePhoto(CXMaterialSelector& swatch);
    void ChooseMaterial(CXMaterialSelector& swatch);
    void ImportLastSeries();
    void CollectDoorEntries(CXMLDataList& entries);
    void WriteGroups(CXMLDataList* groups);
    CXMLDataList* MaterialKinds() const;

    CXMLDataList* m_pModels = nullptr;
};
