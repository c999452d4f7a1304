// The furnishing steps before the placement: the walls to furnish (a grid of ticks beside the
// room in plan), the manufacturer with its six appliances, and the rules dialog behind the
// furniture page's Rules button.
#pragma once

#include "SXButton.h"
#include "StaticColor.h"
#include "XComboBox.h"
#include "XGrid.h"
#include "model/FurnishChoice.h"
#include "ui/Dialog.h"
#include "ui/StaticWall.h"
#include "ui/WizardPage.h"
#include "ui/WizardStepPage.h"

#include <functional>

class CXMLWizardFurniture;

class CGridSelectWalls : public CXGrid
{
public:
    void ApplyStyle() override;
    // Fills the rows (column 0 the wall's Id, column 1 a check cell).
    void FillWalls(const std::vector<SFurnishWallRow>& rows);
    std::vector<SFurnishWallRow> GetRows() const;
};

class CDlgChildPage5 : public CWizardPage, public IWizardStepPage
{
public:
    CDlgChildPage5();
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void Refresh() override;
    bool StoreWallsToFurnish(bool goingBack);
    CWizardPage& Page() override { return *this; }
    bool CheckStep(bool goingBack) override { return StoreWallsToFurnish(goingBack); }
    bool HasWallToFurnish();

    bool m_bFurnish = true;
    CXMLWizardFurniture* m_pRules = nullptr;
    // Tells the frame whether its next Next ends the wizard.
    std::function<void(bool)> m_SetFinishOnNext;
    CStaticWall3DWizard m_Preview;
    CGridSelectWalls m_Grid;
    CStaticColor m_CheckCaption{RGB(255, 255, 255)};

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnFurnishCheck();
    void OnWallGridClick();
    void SyncPreviewFlags();
    bool RulesOffered();
};

class CDlgChildPage6 : public CWizardPage, public IWizardStepPage
{
public:
    CDlgChildPage6();
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Refresh() override;
    bool StoreFurniture(bool goingBack);
    CWizardPage& Page() override { return *this; }
    bool CheckStep(bool goingBack) override { return StoreFurniture(goingBack); }
    bool IsElementChosen(EElementKind kind) const { return m_bElements[ElementIndex(kind)]; }
    // The manufacturer shown in the box (the run's one manufacturer).
    CXMLItem* CurrentManufacturer() const;

    // One per element type, in their order.
    ElementFlags m_bElements = AllElementFlags();
    CXMLWizardFurniture* m_pRules = nullptr;
    // The catalogs index's default cabinet catalog entry (null without one).
    std::function<const CXMLItem*()> m_DefaultCatalog;
    CXComboBox m_Manufacturers;
    CStaticColor m_Captions[10];
    CStaticColor m_Frames[2];

private:
    void UpdateAppliancesCheck();
    void SetAllAppliances(bool on);
    void OpenRules();
};

class CGridSelectRules : public CXGrid
{
public:
    void ApplyStyle() override;
    void FillRules(const std::vector<SRuleRow>& rows);
    // The rows with the answers the cells show now.
    std::vector<SRuleRow> GetAnswers() const;

private:
    std::vector<SRuleRow> m_Rows;
};

class CDlgSelectRules : public CDialog
{
public:
    CDlgSelectRules();
    BOOL OnInitDialog() override;
    void OnOK() override;

    CXMLWizardBuffer* m_pBuffer = nullptr;
    CXMLWizardFurniture* m_pRules = nullptr;
    // The manufacturer item itself (a localized box text would find none).
    const CXMLItem* m_pManufacturer = nullptr;
    CGridSelectRules m_Grid;
    CStaticColor m_Title{RGB(255, 255, 255)};
    CStaticColor m_Text{RGB(255, 255, 255)};
    CStaticColor m_Back{RGB(255, 255, 255)};
    CSXButton m_OK;
    CSXButton m_Cancel;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
