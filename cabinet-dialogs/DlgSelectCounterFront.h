// CDlgSelectCounterFront: the backsplash and the counter front of a cabinet's counter, each with
// its model and photo, chosen on the working copy the mouldings dialog hands over (which takes
// the two kinds back on OK only). The counter front's box stays hidden: its use is kept as
// stored, its model can still be chosen while it is in use.
#pragma once

#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "ui/Dialog.h"

class CCatalogs;
class CMouldingChoice;
class CXMLDataList;

// The model a kind's combo box selects as a dialog opens: the stored "ID"; else, with a
// catalogs index, the index's default for the kind, else (index without default) the first
// entry when firstOtherwise. The entry selected, -1 for none. Nothing is notified.
int SelectMouldingModel(CXComboBox& combo, const CString& storedId, CCatalogs* index,
                        const CString& path, const CString& file, const wchar_t* kind,
                        bool firstOtherwise);
// Shows the selected reference's photo ("Photo", else its "ID" as photo name) and returns its
// "ID" (empty without selection).
CString ShowSelectedMoulding(CComboBox& combo, CPhotoSlideCtrl& photo);

class CDlgSelectCounterFront : public CDialog
{
public:
    CDlgSelectCounterFront();

    // Set by the opener before DoModal, none owned.
    CString m_strPhotoFolder;
    CXMLDataList* m_pReferences = nullptr;
    CMouldingChoice* m_pChoice = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CString m_strCatalogPath, m_strCatalogFile;

    CSXButton m_btnOK, m_btnCancel;
    CXComboBox m_comboFront, m_comboBacksplash;
    CXPhoto m_photoFront, m_photoBacksplash;
    CButton m_checkFront, m_checkBacksplash;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSelchangeCounterFront();
    void OnSelchangeBacksplash();
    void OnClickBacksplash();
    // The counter front's controls follow its stored use; nothing is written.
    void ShowCounterFrontUse();

private:
    CPhotoSlideCtrl m_slideFront, m_slideBacksplash;
};
