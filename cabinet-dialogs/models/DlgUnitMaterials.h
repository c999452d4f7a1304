// CDlgUnitMaterials: the look of one unit as ten swatches: the door model and the handle of the
// universal catalog, and eight material layers (carcase, door, handle, baseboard, worktop,
// upstand, light rail, crown) from the common materials. A click on a swatch opens a picker;
// "Import last series" goes back to what the cabinet table holds. The swatches open on the
// table's values where the universal catalog and the common materials hold them, else on the
// choices of the last OK. On OK the table's door and handle items and its layer groups are
// written, and the dialog tells which swatches the user chose in this run, so that the units
// take only those (the other swatches only show the kitchen's look, or stand in for it).
#pragma once

#include "ModelChoice.h"
#include "SXButton.h"
#include "XMaterialSelector.h"
#include "ui/Dialog.h"

#include <vector>

class CXMLTabCabinet;

// The swatches chosen in one run: the door model, the handle and the material layers of each
// material swatch chosen.
struct SChosenSwatches
{
    bool doorModel = false;
    bool handle = false;
    std::vector<CString> layers;
};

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
    // The catalog the kitchen's style came from and its folder (a manufacturer's, whose models
    // the universal catalog does not hold); null when unknown. Not owned.
    CBw7CatalogA* m_pStyleCatalog = nullptr;
    CString m_strStyleFolder;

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

    // What the user chose in this run (with a picker's OK), read after IDOK.
    SChosenSwatches Chosen() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowItem(CXMaterialSelector& swatch, CXMLItem* item);
    void ShowMaterial(CXMaterialSelector& swatch, CXMLItem* material);
    // The model holding the table's "StyleID": the universal one, else the kitchen's own from
    // the catalog its style came from; the universal handle of its "HandleNumberID"; null for
    // none.
    CXMLItem* StyleModel() const;
    CXMLItem* TableHandle() const;
    // The swatch shows the common material of the table's group for its first layer (found by
    // name, else by picture); false when there is none.
    bool ShowTableMaterial(int swatch, CXMLDataList* groups);
    bool ChoosePhoto(CXMaterialSelector& swatch);
    bool ChooseMaterial(int swatch);
    void ImportLastSeries();
    void CollectDoorEntries(CXMLDataList& entries);
    void WriteGroups(CXMLDataList* groups);
    CXMLDataList* MaterialKinds() const;

    CXMLDataList* m_pModels = nullptr;
    // Chosen in this run: the door model, the handle, then the eight material swatches.
    bool m_chosen[2 + kMaterialSwatches] = {};
};
