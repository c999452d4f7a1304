// CDlgArqMaterial: the material of a wall, pillar or floor. The user picks a material group
// (tabs) and a material (thumbnails) of the record's library, an angle and a tile size, and
// whether the choice applies to all walls; OK fills the caller's material record in place.
#pragma once

#include "SXButton.h"
#include "XComboBox.h"
#include "XListCtrlPhotoNew.h"
#include "XTabCtrl.h"
#include "ui/Dialog.h"

class CCommonXMLMaterial;
class CXMLTiles;
struct tagMaterialStruct;

class CDlgArqMaterial : public CDialog
{
public:
    CDlgArqMaterial();
    ~CDlgArqMaterial() override;

    // Set by the caller before DoModal, none owned; each may be null.
    CCommonXMLMaterial* m_pCommonMaterials = nullptr;
    CCommonXMLMaterial* m_pArchMaterials = nullptr;
    CCommonXMLMaterial* m_pUserMaterials = nullptr;
    CXMLTiles* m_pTiles = nullptr;
    tagMaterialStruct* m_pMaterial = nullptr;
    int m_nMode = 0; // kept for the caller; the dialog looks the same in every mode
    // The surface's picture (empty: none known). Unless the record's name finds a material of
    // this picture, the dialog opens on the material of this picture, else on none: a project
    // keeps only the pictures of its walls and floor, not the names of their materials.
    CString m_strSurfaceTexture;
    // Read by the caller after OK.
    bool m_bApplyAll = true;

    CButton m_checkApplyAll;
    CComboBox m_comboLibrary;
    CXListCtrlPhotoMaterial m_listMaterials;
    CEdit m_editAngle;
    CButton m_checkLines;
    CXTabCtrl m_tabGroups;
    CXComboBox m_comboMeasures;
    CSXButton m_btnCancel, m_btnHidden, m_btnOK;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnLibraryChanged();
    void FillMaterialList();
    void ShowCurrentMaterial();
    void TakeListSelection();
    // The material whose picture is the surface's, in the record's library first, then in the
    // others (the library box then shows its library); by the path, else by the file name.
    void FindSurfaceMaterial();
    // Whether the material (of the current library) has the surface's picture.
    bool IsSurfacePicture(const CXMLItem* material) const;
    void ClearListSelection();
    // The measures entry of the record's tile size selected; its text, or empty without one.
    CString SelectRecordTileMeasures();

    CXMLDataList m_thumbnails;
    CString m_strLibrary; // "0" architecture, "1" common, "2" user
    CString m_strDims;    // the tile measures entry's text to select on OK
    CXMLItem* m_pCurrent = nullptr;
    CXMLDataList* m_pKinds = nullptr;
};
