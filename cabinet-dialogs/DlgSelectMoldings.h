// CDlgSelectMoldings: the mouldings of one cabinet. On top a crown or a counter (whose button
// opens the counter front dialog), below a light rail or a baseboard, each with its model and
// photo. Every click works on a copy of the cabinet's moulding items; OK gives the copy to the
// cabinet and settles the use of all six kinds, Cancel leaves the cabinet as it was.
#pragma once

#include "MouldingChoice.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "ui/Dialog.h"

#include <memory>

class CBw7CatalogA;
class CCatalogs;
class CXMLTabCabinet;

class CDlgSelectMoldings : public CDialog
{
public:
    CDlgSelectMoldings();
    ~CDlgSelectMoldings() override;

    // Set by the opener before DoModal, none owned. The moulding items are the "I" list of the
    // Tab's "Moldings" TabVar; with a table and its Tab, OK also settles the six kinds' use from
    // the cabinet's catalog entry (when given with its catalog).
    CString m_strPhotoFolder;
    CXMLDataList* m_pReferences = nullptr;
    CXMLDataList* m_pItems = nullptr;
    CXMLTabCabinet* m_pTable = nullptr;
    CXMLItem* m_pTab = nullptr;
    CBw7CatalogA* m_pCatalog = nullptr;
    const CXMLItem* m_pCabinetEntry = nullptr;
    CString m_strCatalogPath, m_strCatalogFile;
    CCatalogs* m_pCatalogs = nullptr;

    // The working copy while the dialog is open.
    CMouldingChoice* GetChoice() const { return m_choice.get(); }

    // The kinds of the dialog, in the order they are set up.
    enum Kind
    {
        kCrown,
        kLightRail,
        kBaseBoard,
        kCounter,
        kKindCount
    };
    struct SKindControls
    {
        const wchar_t* k;
        int check, combo, photo;
        Kind partner;
    };
    static const SKindControls kKinds[kKindCount];

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSelchange(Kind kind);
    void OnClickCrown();
    void OnClickCounter();
    void OnClickLightRail();
    void OnClickBaseBoard();
    void OnClick(Kind kind);
    void OnCounterFront();
    void ShowItemsInUse();

private:
    bool IsChecked(Kind kind) const { return m_check[kind].GetCheck() == 1; }
    void Show(Kind kind, bool combo, bool photo);
    void Enable(Kind kind, bool on);

    std::unique_ptr<CMouldingChoice> m_choice;
    CSXButton m_btnOK, m_btnCancel, m_btnCounterFront;
    CButton m_check[kKindCount];
    CXComboBox m_combo[kKindCount];
    CXPhoto m_photo[kKindCount];
    CPhotoSlideCtrl m_slide[kKindCount];
};
