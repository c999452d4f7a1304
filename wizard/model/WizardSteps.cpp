#include "model/WizardSteps.h"

#include "model/WizardValues.h"

namespace
{
// Page of each placement sub-step.
constexpr int kPlacementPage = 7;
} // namespace

void CWizardSteps::End(bool ok)
{
    m_bEnded = true;
    m_Pages.Finish(ok);
}

void CWizardSteps::ShowStep()
{
    switch (m_nStep)
    {
    case 1:
        m_Pages.ShowOnly(1);
        m_Pages.ShowPrev(false);
        if (m_bOutlineOnly)
            m_Pages.SetNextCaption(WizardText(L"ID_NEXT", L"Siguiente"));
        break;
    case 2:
        m_Pages.ShowOnly(2);
        m_Pages.ShowPrev(true);
        m_Pages.Refresh(2);
        if (m_bOutlineOnly)
            m_Pages.SetNextCaption(WizardText(L"ID_EXIT", L"Siguiente"));
        break;
    case 3:
        if (m_bOutlineOnly)
        {
            End(true);
            break;
        }
        m_Pages.ShowOnly(3);
        m_Pages.Refresh(3);
        break;
    case 4:
        if (m_Pages.DoorsWanted())
            ShowOpeningsStep(true);
        else if (m_Pages.WindowsWanted())
        {
            m_nStep = 5;
            ShowOpeningsStep(false);
        }
        else
            ShowWallsToFurnishStep();
        break;
    case 5:
        if (m_Pages.WindowsWanted())
            ShowOpeningsStep(false);
        else
            ShowWallsToFurnishStep();
        break;
    case 6:
        ShowWallsToFurnishStep();
        break;
    case 7:
        m_Pages.ShowOnly(6);
        m_Pages.Refresh(6);
        break;
    case 8:
        m_Pages.ShowOnly(kPlacementPage);
        m_Pages.Refresh(kPlacementPage);
        break;
    case 9: case 10: case 11: case 12: case 13: case 14:
        ShowElementStep();
        break;
    case 15:
        if (m_Pages.FurnishWanted())
            m_Pages.Furnish();
        End(true);
        break;
    default:
        break;
    }
}

void CWizardSteps::ShowOpeningsStep(bool doors)
{
    m_Pages.SetDoorMode(doors);
    m_Pages.ShowOnly(4);
    m_Pages.Refresh(4);
}

void CWizardSteps::ShowWallsToFurnishStep()
{
    if (m_Pages.IsPageVisible(4) && !m_Pages.Store(4, false))
        return; // the page has said why; it stays
    m_Pages.ShowOnly(5);
    m_Pages.Refresh(5);
    m_nStep = 6;
}

void CWizardSteps::ShowElementStep()
{
    if (!m_Pages.FurnishWanted())
    {
        End(true);
        return;
    }
    for (int step = m_nStep; step <= 14; ++step)
    {
        if (!m_Pages.ElementChosen(step))
            continue;
        m_nStep = step;
        m_Pages.SelectElementStep(step);
        m_Pages.ShowOnly(kPlacementPage);
        m_Pages.Refresh(kPlacementPage);
        return;
    }
    m_nStep = 14;
    m_Pages.Furnish();
    End(true);
}

void CWizardSteps::SkipCornerStep(bool forward)
{
    if (m_Pages.CountCornerElements() > 0)
        return;
    m_nStep += forward ? 1 : -1;
}

void CWizardSteps::OnNext()
{
    if (m_bEnded)
        return;
    if (m_bFinishOnNext)
    {
        if (m_Pages.FurnishWanted())
            m_Pages.Furnish();
        else
            m_Pages.DropFurnitureChoice();
        End(true);
        return;
    }
    switch (m_nStep)
    {
    case 1:
        m_Pages.StoreShape();
        break;
    case 2: case 3: case 4: case 5: case 6: case 7:
    {
        static const int pageOfStep[] = {0, 0, 2, 3, 4, 4, 5, 6};
        if (!m_Pages.Store(pageOfStep[m_nStep], false))
            return;
        if (m_nStep == 7)
        {
            m_Pages.BuildCornerCandidates(0);
            m_Pages.BuildCornerCandidates(1);
            SkipCornerStep(true);
        }
        break;
    }
    default:
        if (!m_Pages.Store(kPlacementPage, false) && !m_Pages.PlacementStepEmpty())
            return;
        break;
    }
    ++m_nStep;
    ShowStep();
}

void CWizardSteps::OnPrev()
{
    if (m_bEnded)
        return;
    switch (m_nStep)
    {
    case 2:
        m_Pages.Store(2, true);
        break;
    case 3:
        m_Pages.Store(3, true);
        break;
    case 4:
        m_Pages.Store(4, true);
        break;
    case 5:
        m_Pages.Store(4, true);
        m_nStep = m_Pages.DoorsWanted() ? 4 : 3;
        ShowStep();
        return;
    case 6:
        m_bFinishOnNext = false;
        m_Pages.Store(5, true);
        m_nStep = m_Pages.WindowsWanted() ? 5 : (m_Pages.DoorsWanted() ? 4 : 3);
        ShowStep();
        return;
    case 7:
        m_Pages.Store(6, true);
        m_Pages.ClearFootprints();
        break;
    case 8:
        m_Pages.SelectElementStep(0);
        m_Pages.Store(kPlacementPage, true);
        break;
    default:
        if (m_nStep >= 9 && m_nStep <= 14)
            m_Pages.Store(kPlacementPage, true);
        break;
    }
    // Back over the element steps that were not chosen, then over the corner step.
    for (int step = 14; step >= 10; --step)
    {
        if (m_nStep == step && !m_Pages.ElementChosen(step - 1))
            m_nStep = step - 1;
    }
    if (m_nStep == 9)
        SkipCornerStep(false);
    m_nStep = m_nStep - 1 < 1 ? 1 : m_nStep - 1;
    ShowStep();
}
