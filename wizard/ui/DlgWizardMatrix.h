// The wizard frame: the page area, Prev, Next and Cancel, and the step machine that decides
// which page shows. It owns the pages and the furnishing rules; the caller gives it the buffer
// and the preferences before it runs.
#pragma once

#include "model/WizardFurniture.h"
#include "model/WizardSteps.h"
#include "ui/Dialog.h"
#include "ui/WizardPages.h"

#include <memory>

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
    std::unique_ptr<CWizardSteps> m_pSteps;

    // The pages, as the step machine sees them.
    void ShowOnly(int page) override;
    bool IsPageVisible(int page) const override;
    void ShowPrev(bool show) override;
    void SetNextCaption(const CString& caption) override;
    void Refresh(int page) override;
    void StoreShape() override;
    bool Store(int page, bool goingBack) override;
    void SetDoorMode(bool doors) override;
    bool DoorsWanted() const override { return m_Page3.m_bDoorsWanted; }
    bool WindowsWanted() const override { return m_Page3.m_bWindowsWanted; }
    // The furnishing steps come with the furnishing engine; until then the wizard ends after
    // the doors and windows, as when furnishing is declined.
    bool HasFurnishingSteps() const override { return false; }
    bool FurnishWanted() const override { return false; }
    bool ElementChosen(int) const override { return false; }
    void SelectElementStep(int) override {}
    bool PlacementStepEmpty() const override { return true; }
    int CountCornerElements() const override { return 0; }
    void BuildCornerCandidates(int) override {}
    void Furnish() override {}
    void ClearFootprints() override {}
    void DropFurnitureChoice() override;
    void Finish(bool ok) override;

private:
    CWnd* Page(int page) const;
};
