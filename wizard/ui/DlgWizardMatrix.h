// The wizard frame: the page area, Prev, Next and Cancel, and the step machine that decides
// which page shows. It owns the pages and the furnishing rules; the caller gives it the buffer
// and the preferences before it runs.
#pragma once

#include "catalogs/CatalogsIndex.h"
#include "catalogs/KitchenCatalog.h"
#include "model/AutoFurnish.h"
#include "model/WizardFurniture.h"
#include "model/WizardSteps.h"
#include "ui/Dialog.h"
#include "ui/FurnishPages.h"
#include "ui/PlacementStep.h"
#include "ui/WizardPages.h"

#include <memory>
#include <vector>

class CDlgWizardMatrix : public CDialog, public IWizardPages
{
public:
    CDlgWizardMatrix();
    ~CDlgWizardMatrix() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CXMLWizardBuffer* m_pBuffer = nullptr;
    CXMLPreferences* m_pPreferences = nullptr;
    CXMLWizardFurniture m_Rules;
    bool m_bOutlineOnly = false;
    CDlgChildPage1_1 m_Page1;
    CDlgChildPage2 m_Page2;
    CDlgChildPage3 m_Page3;
    CDlgChildPage4 m_Page4;
    CDlgChildPage5 m_Page5;
    CDlgChildPage6 m_Page6;
    // The element placement step (null while the library has none).
    std::unique_ptr<IPlacementStep> m_pPlacement;
    std::unique_ptr<CAutoFurnish> m_pFurnish;
    // The chosen manufacturer's kitchen catalog and the catalogs index.
    CBw7CatalogA m_Catalog;
    CCatalogs m_Catalogs;
    std::unique_ptr<CWizardSteps> m_pSteps;

    // Reads the kitchen catalog of the run's manufacturer unless it is the one loaded, and the
    // catalogs index once.
    void LoadDefaultCatalog();

    // The pages, as the step machine sees them.
    void ShowOnly(EWizardPage page) override;
    bool IsPageVisible(EWizardPage page) const override;
    void ShowPrev(bool show) override;
    void SetNextCaption(const CString& caption) override;
    void Refresh(EWizardPage page) override;
    void StoreShape() override;
    bool Store(EWizardPage page, bool goingBack) override;
    void SetDoorMode(bool doors) override;
    bool DoorsWanted() const override { return m_Page3.m_bDoorsWanted; }
    bool WindowsWanted() const override { return m_Page3.m_bWindowsWanted; }
    bool FurnishWanted() const override;
    bool ElementChosen(EElementKind kind) const override;
    void SelectElement(std::optional<EElementKind> kind) override;
    bool PlacementStepEmpty() const override;
    int CountCornerElements() const override;
    void BuildCornerCandidates() override;
    void Furnish() override;
    void ClearFootprints() override;
    void DropFurnitureChoice() override;
    void Finish(bool ok) override;

private:
    struct SStepPage
    {
        EWizardPage page;
        IWizardStepPage* step;
    };
    // Every page made, each where the step machine names it; null when not made.
    IWizardStepPage* StepPage(EWizardPage page) const;
    void AddStepPage(EWizardPage page, IWizardStepPage& step, UINT templateId);
    std::vector<SStepPage> m_StepPages;
    const CXMLItem* DefaultCabinetCatalog();
    CString m_strCatalogPath;
};
