// The step pages of the wizard's outline and openings: the room shape (a list of pictures),
// the wall lengths (a grid beside a live outline), the number of doors and windows, and the
// door and window page (a tab per opening over a plan preview).
#pragma once

#include "XComboBox.h"
#include "XGrid.h"
#include "XListCtrlPhoto.h"
#include "XTabCtrl.h"
#include "model/WallLengths.h"
#include "model/WizardArch.h"
#include "ui/LiveBoxMemory.h"
#include "ui/StaticWall.h"
#include "ui/WizardPage.h"
#include "ui/WizardStepPage.h"

class CDlgChildPage1_1 : public CWizardPage, public IWizardStepPage
{
public:
    CDlgChildPage1_1();
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Writes the selected shape into page 1 of the buffer.
    void StoreShape();
    // The shapes are listed once, when the page is made; the shape chosen is written
    // unchecked either way.
    CWizardPage& Page() override { return *this; }
    void Refresh() override {}
    bool CheckStep(bool) override
    {
        StoreShape();
        return true;
    }

    CXMLWizardArch m_Shapes;
    CXListCtrlPhoto::CDLListCtrlPhotos m_Cache;
    CXListCtrlPhoto m_List;
};

class CGridArchList : public CXGrid
{
public:
    void ApplyStyle() override;
    void OnEndEditCell(int row, int col, CString text, LPARAM editData) override;
    void FillWalls(const std::vector<SWallRow>& rows);
    std::vector<SWallRow> GetRows() const;

    CXMLItem* m_pProfile = nullptr;
    CStaticWall* m_pPreview = nullptr;
    // Re-reads the profile into the preview.
    void RedrawOutline();
};

class CDlgChildPage2 : public CWizardPage, public IWizardStepPage
{
public:
    CDlgChildPage2();
    BOOL OnInitDialog() override;
    void Refresh() override;
    bool StoreWalls(bool goingBack);
    CWizardPage& Page() override { return *this; }
    bool CheckStep(bool goingBack) override { return StoreWalls(goingBack); }

    CStaticWall m_Preview;
    CGridArchList m_Grid;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CDlgChildPage3 : public CWizardPage, public IWizardStepPage
{
public:
    CDlgChildPage3();
    BOOL OnInitDialog() override;
    void Refresh() override;
    bool StoreCounts(bool goingBack);
    CWizardPage& Page() override { return *this; }
    bool CheckStep(bool goingBack) override { return StoreCounts(goingBack); }

    bool m_bDoorsWanted = false;
    bool m_bWindowsWanted = false;
    CStaticColor m_DoorsCaption{RGB(255, 255, 255)};
    CStaticColor m_WindowsCaption{RGB(255, 255, 255)};
};

class CDlgChildPage4 : public CWizardPage, public IWizardStepPage
{
public:
    CDlgChildPage4();
    ~CDlgChildPage4() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void Refresh() override;
    bool StoreOpenings(bool goingBack);
    CWizardPage& Page() override { return *this; }
    bool CheckStep(bool goingBack) override { return StoreOpenings(goingBack); }
    // Fills the boxes from the opening of the tab (-1: the current one).
    void ShowOpening(int tab);
    void UpdatePreview();

    bool m_bDoorMode = true;
    CString m_strType = L"Door";
    CString m_strNextStart = L"0cm";
    CXMLDataList m_Openings;
    CXTabCtrl m_Tabs;
    CXComboBox m_Walls;
    CStaticWall3DWizard m_Preview;
    CStaticColor m_Captions[6];
    CButton m_Centre;
    CStaticColor m_Box{RGB(255, 255, 255)};

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CXMLItem* CurrentOpening() const;
    void ProposePlace(CXMLItem& opening, const CString& defaultWidth, CString& left);
    void OnBoxChange(int id);
    // The opening's value of the box that takes the focus, put back if its text is refused.
    void RememberBox(int id);
    // The box that lost the focus shows its length rounded to "Decimals", or, refused, the
    // value from before the typing, put back into the opening and the preview too.
    void OnLengthKillFocus(int id);
    void OnCentreInWall();

    CLiveBoxMemory m_BoxBefore;
};
