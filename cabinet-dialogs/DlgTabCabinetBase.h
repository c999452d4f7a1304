// CDlgTabCabinetBase: what the cabinet insertion and the cabinet modification dialogs share. Both
// show the tabs of one shared cabinet table (the cabinet, a second cabinet, the appliances built
// in) over one template layout: the tab strip, the catalog combo, the photo and its long text,
// the reference search box and the measures, doors and mouldings buttons, which open their side
// dialogs for the current tab. The dialogs differ in their panels, their placement controls and
// what OK writes.
#pragma once

#include "DlgChildCatalog.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "XTabInsertCabinet.h"
#include "table/TabCabinet.h"
#include "ui/Dialog.h"

#include <initializer_list>

class CCatalogs;
class CXMLFileGrid;

class CDlgTabCabinetBase : public CDialog
{
public:
    explicit CDlgTabCabinetBase(UINT templateId);
    ~CDlgTabCabinetBase() override;

    // Set by the entry point before DoModal, none owned.
    CXMLTabCabinet* m_pTable = nullptr;
    CCatalogs* m_pCatalogs = nullptr;
    CXMLFileGrid* m_pGridValues = nullptr;

    CXTabInsertCabinet m_tabs;
    CXComboBox m_comboCatalogs;
    CXPhoto m_photo;
    CEdit m_longText;
    CSXButton m_btnMeasures, m_btnDoors, m_btnMouldings, m_btnCancel;

    // The current tab's "Tab" item; null when none.
    CXMLTabCabinet::CItemTab* GetCurrentTab() const;
    // The browser panel of the current tab.
    CDlgLevels* GetActivePanel() const { return m_pActivePanel; }

    // The side dialogs, for the current tab. The measures are true when confirmed (the button
    // then shows its "modified" picture).
    bool EditMeasures();
    void OnDoors();
    void OnMouldings();

    virtual void LayoutControls() = 0;

protected:
    // The reference search box, which the photo follows and the panels report their choice to.
    virtual CXComboBox& SearchBox() = 0;

    void DoDataExchange(CDataExchange* dx) override;
    // The tool buttons, Cancel's icon, the strip's catalogs, the photo and its slide.
    BOOL OnInitDialog() override;
    // The tool buttons' clicks; anything else goes to the dialog.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;

    // The strip shows the table's tabs (the table's "Tab" list created when asked for).
    void BindTable(bool createTabList);
    // The current tab's catalogs in the catalog combo, and the doors and mouldings buttons
    // enabled for a cabinet tab only; null (the combo emptied) without a tab, table or index.
    CXMLTabCabinet::CItemTab* ShowTabCatalogs();
    static bool IsCabinetTab(const CXMLItem* tab);
    // Builds a browser panel over its placeholder, reporting its choice to the search box.
    void SetUpPanel(CDlgChildLevels& panel, CChildCatalog& catalog, int ownId);
    void ShowMeasuresPicture(bool modified);
    // Keeps the photo (and the controls under it, at their heights) at the right edge of a
    // client area of the width given, and the tool buttons in its top right corner; the left
    // edge of that column.
    int PlacePhotoColumn(int clientWidth, std::initializer_list<CWnd*> column);

    // Sets the quiet flag while it lives: the dialog itself refills or selects in the search
    // box, and the box's notifications are not the user's.
    struct CQuietSearch
    {
        explicit CQuietSearch(bool& flag) : m_flag(flag) { m_flag = true; }
        ~CQuietSearch() { End(); }
        void End() { m_flag = false; }
        bool& m_flag;
    };

    CDlgLevels* m_pActivePanel = nullptr;
    CPhotoSlideCtrl m_slide;
    bool m_bQuietSearch = false;
};
