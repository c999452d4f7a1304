// CDlgOrnelInsert: choosing a decoration item: the catalog browser (its fourth level the items,
// its fifth their variants), a reference search box, the item's photo and description, its
// measures, and the insertion pad and distances panel whose buttons write the choice into the
// table's decoration "Tab", keep a status for the entry point and close.
#pragma once

#include "DecorationChoice.h"
#include "DlgChildDistances.h"
#include "DlgChildPad.h"
#include "DlgLevels.h"
#include "InsertionProtocol.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "ui/Dialog.h"

class CBw7CatalogDQuote;

class CDlgOrnelInsert : public CDialog
{
public:
    CDlgOrnelInsert();
    ~CDlgOrnelInsert() override;

    CDlgChildPad m_pad;
    CDlgChildDistances m_distances;
    CString m_strCatalogFolder;
    CDlgChildLevelsInsert m_browser;
    CSXButton m_btnCancel, m_btnMeasures;
    CEdit m_editDescription;
    CXComboBoxSearch m_search;
    CXPhoto m_photo;
    bool m_bModify = false;
    CXMLItem* m_pTab = nullptr;
    CXMLItem* m_pLayout = nullptr;
    EInsertionStatus m_nStatus = EInsertionStatus::kNone;
    CBw7CatalogDQuote* m_pCatalog = nullptr;
    CString m_strLimitRight;
    CString m_strLimitLeft;
    double m_dDistanceBack = 0;
    double m_dDistanceLast = 0;
    bool m_bHasBase = false;
    bool m_bMultiple = false;
    bool m_bPhotoStatus = false;
    CXMLDataList m_references;

    // Where the dialog was at the last insertion (left -1 until then), for the process.
    static CRect s_rcWindow;
    // The elevation last confirmed in the measures dialog during one run.
    static CString s_strElevation;
    // False only while a typed reference is being selected in the browser.
    static bool s_bComboFollow;

    // The browser's item (fourth level) and variant (fifth level).
    SDecorationSelection GetSelection();
    void ShowSelectedItem(bool keep, bool follow);
    void UpdateMeasuresButton();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;

private:
    void OnLevelSelected();
    void OnPadSide(const CString& limit, EInsertionStatus status);
    void CommitSelection();
    void OnMeasures();
    void OnPhotoClicked();
    void OnReferenceTyped();
    void OnReferenceSelected();
    int LastLevel() const { return m_browser.GetLevelCount() - 1; }
};
