// CDlgApplianceBase: what the appliance insertion and appliance modification dialogs share:
// the kind list (the catalogs index's appliance kinds), the catalogs of the chosen kind, the
// appliance list panel with its reference combo box, the photo and description of the chosen
// reference, and the measures of the appliance. Both work on the appliance "Tab" of the
// library's appliance table and differ in how they open, close and lay themselves out.
#pragma once

#include "DlgChildCatalog.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XListBox.h"
#include "XPhoto.h"
#include "table/TabCabinet.h"
#include "ui/Dialog.h"

class CBw7CatalogListA;
class CCatalogs;
class CXMLFileGrid;

class CDlgApplianceBase : public CDialog
{
public:
    explicit CDlgApplianceBase(UINT templateId);

    // Set by the entry point before the dialog runs; none owned.
    CXMLTabCabinet::CItemTab* m_pTab = nullptr;
    CXMLTabCabinet* m_pTable = nullptr;
    CBw7CatalogListA* m_pCatalogCache = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CXMLFileGrid* m_pGridLook = nullptr;

    // The appliance list panel; its browser description is set by the entry point.
    CDlgChildAppliance m_panel;
    CDlgChildAppliance* m_pCurrentPanel = nullptr;
    CXListBox m_listKinds;
    CXComboBox m_comboCatalogs;
    CXComboBox m_comboReference;
    CXPhoto m_photo;
    CEdit m_editLongText;
    CSXButton m_btnMeasures, m_btnDoors, m_btnMouldings, m_btnCancel;
    CPhotoSlideCtrl m_slide;

    // The catalog of a file in a catalog folder (the index's "Path") through the catalog cache,
    // by the one catalog path rule; null for an empty name or a catalog that cannot be read.
    CBw7CatalogA* OpenCatalog(const CString& file, const CString& folder);
    // The reference selected in the reference combo box; null without one.
    CXMLItem* GetSelectedReference();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Icons, photo and panel; called by the dialogs' OnInitDialog after the base's.
    void InitSharedControls();
    // The kind list from the catalogs index.
    void FillKinds();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    void OnKindSelChange();
    void OnCatalogChange();
    void FillKindReferences();
    void OnReferenceSelChange();
    void OnLevelSelected();
    void ShowReference();
    void OnMeasures();
    // The appliance TabVar rebuilt from the tab's reference, the tab's catalog made the
    // table's current one and its material groups merged into the table. False (nothing
    // written) without a tab bound to a catalog.
    bool WriteAppliance(const CString& typedElevation);

    // Where the dialogs differ.
    // Whether choosing a kind makes it the tab's "Kind" (insertion) or leaves it (modification).
    bool m_bKindFollowsList = true;
    // Whether a pick in the browser also empties the appliance's gathered "Mod" list.
    bool m_bPickClearsMods = true;
    // Whether a catalog the tab does not name is chosen by the index's default.
    bool m_bCatalogByDefault = true;
    // Around gathering the appliance TabVar's variables before the measures dialog opens, and
    // after the dialog was confirmed.
    virtual void BeforeGatheringMeasures(CXMLItem* tabVar) { (void)tabVar; }
    virtual void AfterGatheringMeasures(CXMLItem* tabVar) { (void)tabVar; }
    virtual void MeasuresConfirmed() {}
    // The controls both dialogs place alike, for a client width: the photo and what stands
    // under it at the right, the tool buttons, the kind list and the catalog combo box ending
    // and the panel below them at listRight, the panel down to panelBottom. Returns the photo's
    // left.
    int LayoutShared(int width, int listRight, int panelBottom);

    // Ordinary window placement helpers (client coordinates).
    CRect ClientRectOf(const CWnd& wnd) const;
    void MoveKeepingSize(CWnd& wnd, int left, int top);

private:
    CXMLDataList* m_pLastReferences = nullptr;
    CString m_strLastKind;
};
