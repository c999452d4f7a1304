// The mouldings of the cabinet housing an appliance, chosen in two dialogs made in code (no
// template): CDlgSelectMouldingNOResource (crown or counter, light rail or baseboard, each with
// its model and photo) and, from its counter button, CDlgSelectCounterNOResource (backsplash and
// counter front). Neither touches a table: they take the catalog's moulding references and the
// cabinet's default use flags and hand back, per kind, the use, the chosen reference and the
// inherited variables of its catalog item.
#pragma once

#include "DlgDynamic.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "xml/XMLLists.h"

class CXMLItem;

// One kind's controls: its model, its photo and, for the mouldings dialog, its box.
struct SMouldingKindControls
{
    CXComboBox combo;
    CXPhoto photo;
    CPhotoSlideCtrl slide;
    CButton check;
};

class CDlgSelectCounterNOResource : public CDlgDynamic
{
public:
    CDlgSelectCounterNOResource();

    // In (not owned).
    CXMLDataList* m_pReferences = nullptr;
    CString m_strPhotoFolder;
    // Out, after OK: false and null until then.
    bool m_bCounterFront = false;
    bool m_bBacksplash = false;
    CXMLItem* m_pBacksplash = nullptr;
    CXMLItem* m_pCounterFront = nullptr;

    SMouldingKindControls m_backsplash;   // check 110, photo 113, combo 117
    SMouldingKindControls m_counterFront; // check 111, photo 115, combo 116

    void CreateControls() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnSelchangeCounterFront();
    void OnSelchangeBacksplash();

private:
    CButton m_frameLeft, m_frameRight;
};

class CDlgSelectMouldingNOResource : public CDlgDynamic
{
public:
    CDlgSelectMouldingNOResource();

    // In (not owned): the data folder + "\catalog\" + the tab's Path, and the catalog's
    // "MoldingCatalog" references.
    CString m_strPhotoFolder;
    CXMLDataList* m_pReferences = nullptr;
    // In: the cabinet's defaults; out: the choices.
    bool m_bUseCrown = false, m_bUseCounter = false, m_bUseLightrail = false,
         m_bUseBaseboard = false, m_bUseBacksplash = false, m_bUseCounterfront = false;
    // Out: the inherited "Var" items of each chosen entry.
    CXMLDataList m_varsCounter, m_varsBaseboard, m_varsBacksplash, m_varsLightrail,
        m_varsCounterfront, m_varsCrown;
    // Out: the chosen reference entries (not owned), null until chosen.
    CXMLItem* m_pCounter = nullptr;
    CXMLItem* m_pLightrail = nullptr;
    CXMLItem* m_pBaseboard = nullptr;
    CXMLItem* m_pBacksplash = nullptr;
    CXMLItem* m_pCounterfront = nullptr;
    CXMLItem* m_pCrown = nullptr;
    // In, optional: moulding items ("K", "ID") preselected.
    CXMLDataList* m_pCurrentMouldings = nullptr;

    SMouldingKindControls m_crown;     // combo 118, photo 114, check 122
    SMouldingKindControls m_counter;   // combo 119, photo 115, check 123
    SMouldingKindControls m_lightrail; // combo 120, photo 116, check 124
    SMouldingKindControls m_baseboard; // combo 121, photo 117, check 125
    CSXButton m_btnCounter;            // 126

    void CreateControls() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    void OnClickCrown();
    void OnClickCounter();
    void OnClickLightrail();
    void OnClickBaseBoard();
    void OnCounterButton();
    void OnSelchangeCrown();
    void OnSelchangeCounter();
    void OnSelchangeLightrail();
    void OnSelchangeBaseBoard();
    void ApplyPreselection();

private:
    // Shows the kind's controls over its partner's; checked: the partner unchecked and the
    // kind's controls enabled with its photo shown; unchecked: disabled.
    void ClickKind(SMouldingKindControls& kind, SMouldingKindControls& partner);
    void RunClickHandler(SMouldingKindControls& kind);
    SMouldingKindControls& PartnerOf(SMouldingKindControls& kind);
};
