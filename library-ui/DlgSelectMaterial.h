// CDlgSelectMaterial: picks one material of a materials document, one tab per kind and the
// kind's materials as thumbnails. It changes no data: after IDOK the selected member points to
// one of the items shown, or is null when nothing was selected.
#pragma once

#include "SXButton.h"
#include "XListCtrlPhotoNew.h"
#include "XTabCtrl.h"
#include "ui/Dialog.h"

class CDlgSelectMaterial : public CDialog
{
public:
    CDlgSelectMaterial();

    // Set before DoModal, not owned: the "Kind" items (null: no tabs) and, in and out, the
    // material shown selected.
    CXMLDataList* m_pKinds = nullptr;
    CXMLItem* m_pSelected = nullptr;
    // The kind ("Name") whose tab is shown when no kind holds the selected material (the
    // caller's kind of material); empty: the first tab.
    CString m_strStartKind;

    CXTabCtrl m_tabs;
    CXListCtrlPhotoMaterial m_list;
    CSXButton m_btnOK, m_btnCancel;
    CXMLDataList m_thumbnails;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
