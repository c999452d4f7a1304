/*
 * Drives the wizard from one table of rows. Next stores the current row's page, moves one row on
 * and lets ShowStep pass over rows that do not show; Prev stores too, then walks back to a row
 * that shows. ShowStep is where the visible page changes and where a run can end instead. The
 * machine keeps only the current step and its flags; what shows is asked of the pages at each
 * move, so a changed answer takes effect at the next one.
 */
#include "model/WizardSteps.h"

#include "model/WizardValues.h"

#include <iterator>

namespace
{
using Step = EWizardStep;
using Page = EWizardPage;
using Shown = EShownWhen;
using Next = ENextStores;
using Kind = EElementKind;

// Every step in the order the wizard goes through them: its page, when it shows, what Next
// stores and the element type it places.
const SWizardStepRow kRows[] = {
    {Step::RoomShape, Page::RoomShape, Shown::Always, Next::Shape, {}},
    {Step::WallLengths, Page::WallLengths, Shown::Always, Next::Page, {}},
    {Step::OpeningCounts, Page::OpeningCounts, Shown::Always, Next::Page, {}},
    {Step::Doors, Page::Openings, Shown::DoorsWanted, Next::Page, {}},
    {Step::Windows, Page::Openings, Shown::WindowsWanted, Next::Page, {}},
    {Step::WallsToFurnish, Page::WallsToFurnish, Shown::Always, Next::Page, {}},
    {Step::FurnitureChoice, Page::FurnitureChoice, Shown::Always, Next::PageAndCorners, {}},
    {Step::CornerElements, Page::Placement, Shown::CornersChosen, Next::Placement, {}},
    {Step::Sink, Page::Placement, Shown::TypeChosen, Next::Placement, Kind::Sink},
    {Step::Dishwasher, Page::Placement, Shown::TypeChosen, Next::Placement, Kind::Dishwasher},
    {Step::StoveOven, Page::Placement, Shown::TypeChosen, Next::Placement, Kind::StoveOven},
    {Step::Hood, Page::Placement, Shown::TypeChosen, Next::Placement, Kind::Hood},
    {Step::TallUnit, Page::Placement, Shown::TypeChosen, Next::Placement, Kind::TallUnit},
    {Step::Refrigerator, Page::Placement, Shown::TypeChosen, Next::Placement, Kind::Refrigerator},
    {Step::FurnishAndEnd, Page::None, Shown::Always, Next::Nothing, {}},
};

// Signed, so that LastShownBefore can step below the first row to -1. The 15 rows make this 14.
constexpr std::ptrdiff_t kLastRow = std::size(kRows) - 1;

std::ptrdiff_t RowIndex(EWizardStep step)
{
    for (std::ptrdiff_t i = 0; i <= kLastRow; ++i)
    {
        if (kRows[i].step == step)
            return i;
    }
    // A step without a row counts as the last one, which furnishes and ends the wizard.
    return kLastRow;
}
} // namespace

std::vector<EElementKind> ElementStepOrder()
{
    std::vector<EElementKind> order;
    for (const SWizardStepRow& row : kRows)
        if (row.element)
            order.push_back(*row.element);
    return order;
}

bool CWizardSteps::IsShown(const SWizardStepRow& row) const
{
    switch (row.shown)
    {
    case Shown::Always: return true;
    case Shown::DoorsWanted: return m_Pages.DoorsWanted();
    case Shown::WindowsWanted: return m_Pages.WindowsWanted();
    case Shown::CornersChosen: return m_Pages.CountCornerElements() > 0;
    case Shown::TypeChosen: return row.element && m_Pages.ElementChosen(*row.element);
    }
    return true;
}

const SWizardStepRow& CWizardSteps::FirstShownFrom(EWizardStep step) const
{
    // The search starts at the step itself and stops at the last row without asking whether it
    // shows, so it stays inside the table. With neither doors nor windows wanted, a start at Doors
    // (row 3) passes Windows (4) and gives WallsToFurnish (5).
    std::ptrdiff_t i = RowIndex(step);
    while (i < kLastRow && !IsShown(kRows[i]))
        ++i;
    return kRows[i];
}

const SWizardStepRow& CWizardSteps::LastShownBefore(EWizardStep step) const
{
    // For the first step this is -1: the loop does not run and the return clamps it to row 0. From
    // Sink (row 8) with no corner elements, row 7 is passed over and FurnitureChoice (6) is the
    // answer.
    std::ptrdiff_t i = RowIndex(step) - 1;
    while (i > 0 && !IsShown(kRows[i]))
        --i;
    return kRows[i < 0 ? 0 : i];
}

bool CWizardSteps::EndsUnfurnished(const SWizardStepRow& row) const
{
    const bool furnishes = row.element || row.step == Step::FurnishAndEnd;
    return furnishes && !m_Pages.FurnishWanted();
}

void CWizardSteps::End(bool ok)
{
    m_bEnded = true;
    m_Pages.Finish(ok);
}

void CWizardSteps::ShowStep()
{
    const SWizardStepRow& row = FirstShownFrom(m_Step);
    // An outline-only run has made the room shape's and the wall lengths' pages alone; where
    // it would show another, it is done.
    const bool outlineDone =
        m_bOutlineOnly && row.page != Page::RoomShape && row.page != Page::WallLengths;
    // Tested before any page is touched, so the last page stays as it is. This end does not call
    // Furnish, unlike the one in FurnishAndEnd.
    if (outlineDone || EndsUnfurnished(row))
    {
        End(true);
        return;
    }
    // This must come before ShowPageOf, which would hide the openings page that a refusal has to
    // leave on show.
    if (row.step == Step::WallsToFurnish && !LeaveOpeningsPage())
        return;
    m_Step = row.step;
    if (row.step == Step::FurnishAndEnd)
        FurnishAndEnd();
    else
        ShowPageOf(row);
}

bool CWizardSteps::LeaveOpeningsPage()
{
    // The page is stored only while it is visible. Coming back from the furniture choice, or
    // arriving with no openings wanted, there is nothing to store and the answer is true.
    return !m_Pages.IsPageVisible(Page::Openings) || m_Pages.Store(Page::Openings, false);
}

void CWizardSteps::ShowPageOf(const SWizardStepRow& row)
{
    // Several steps share one page, so the element type and the door mode are set first; the page
    // is then already in the right mode when it is shown and refreshed.
    if (row.element)
        m_Pages.SelectElement(row.element);
    if (row.page == Page::Openings)
        m_Pages.SetDoorMode(row.step == Step::Doors);
    m_Pages.ShowOnly(row.page);
    SetFrameButtons(row);
    m_Pages.Refresh(row.page);
}

void CWizardSteps::SetFrameButtons(const SWizardStepRow& row)
{
    // There is no going back from the first step. An outline-only run leaves with Next from
    // the wall lengths, and its caption says so.
    if (row.step == Step::RoomShape)
    {
        m_Pages.ShowPrev(false);
        if (m_bOutlineOnly)
            m_Pages.SetNextCaption(WizardText(L"ID_NEXT", L"Siguiente"));
    }
    else if (row.step == Step::WallLengths)
    {
        m_Pages.ShowPrev(true);
        if (m_bOutlineOnly)
            m_Pages.SetNextCaption(WizardText(L"ID_EXIT", L"Siguiente"));
    }
}

void CWizardSteps::FurnishAndEnd()
{
    m_Pages.Furnish();
    End(true);
}

void CWizardSteps::FinishOnNext()
{
    // OnNext comes here instead of to StoreOnNext, so the machine does not store the visible page
    // on this path.
    if (m_Pages.FurnishWanted())
        m_Pages.Furnish();
    else
        m_Pages.DropFurnitureChoice();
    End(true);
}

bool CWizardSteps::StoreOnNext(const SWizardStepRow& row)
{
    switch (row.next)
    {
    case Next::Shape:
        m_Pages.StoreShape();
        return true;
    case Next::Page:
        return m_Pages.Store(row.page, false);
    case Next::PageAndCorners:
        if (!m_Pages.Store(row.page, false))
            return false;
        m_Pages.BuildCornerCandidates();
        return true;
    case Next::Placement:
        // The order matters: the store is tried first, and only its refusal leads to asking
        // whether the step was empty.
        return m_Pages.Store(row.page, false) || m_Pages.PlacementStepEmpty();
    case Next::Nothing:
        return true;
    }
    return true;
}

void CWizardSteps::OnNext()
{
    if (m_bEnded)
        return;
    if (m_bFinishOnNext)
    {
        FinishOnNext();
        return;
    }
    const std::ptrdiff_t current = RowIndex(m_Step);
    if (!StoreOnNext(kRows[current]))
        return;
    // Moves one row only, held at the last; ShowStep then looks for the first row that shows. The
    // step has to change first, since ShowStep starts its search from it.
    m_Step = kRows[current < kLastRow ? current + 1 : kLastRow].step;
    ShowStep();
}

void CWizardSteps::StoreGoingBack(const SWizardStepRow& row)
{
    // Going back from the walls to furnish undoes a declined furnishing; from the corner
    // elements, no element type stays selected.
    if (row.step == Step::WallsToFurnish)
        m_bFinishOnNext = false;
    if (row.step == Step::CornerElements)
        m_Pages.SelectElement(std::nullopt);
    // The result is not used: going back is never held up by a refusing page.
    if (row.next != Next::Shape && row.next != Next::Nothing)
        m_Pages.Store(row.page, true);
    // The footprints were made for the furniture just chosen.
    if (row.step == Step::FurnitureChoice)
        m_Pages.ClearFootprints();
}

void CWizardSteps::OnPrev()
{
    if (m_bEnded)
        return;
    // The store needs the row of the step being left, so it runs before m_Step changes. The new
    // step is one that shows, so ShowStep's forward search stops on it at once.
    StoreGoingBack(kRows[RowIndex(m_Step)]);
    m_Step = LastShownBefore(m_Step).step;
    ShowStep();
}
