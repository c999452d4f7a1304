// The step machine of the wizard frame, apart from its windows: which page each step shows,
// when a step shows at all, what Next stores before it advances, where Prev leads back to, and
// when the wizard ends. One table of rows (WizardSteps.cpp) says it for every step; the machine
// walks that table forwards on Next and backwards on Prev, passing over the steps not shown.
//
// The frame gives the machine its pages through IWizardPages; tests give it fakes.
#pragma once

#include "CString.h"
#include "model/ElementKind.h"

#include <optional>
#include <vector>

// The steps, in the order the wizard goes through them.
enum class EWizardStep
{
    RoomShape = 1,
    WallLengths,
    OpeningCounts,
    Doors,
    Windows,
    WallsToFurnish,
    FurnitureChoice,
    CornerElements,
    Sink,
    Dishwasher,
    StoveOven,
    Hood,
    TallUnit,
    Refrigerator,
    FurnishAndEnd,
};

// The frame's step pages; the doors and the windows share one page, every element step the
// placement page.
enum class EWizardPage
{
    None,
    RoomShape,
    WallLengths,
    OpeningCounts,
    Openings,
    WallsToFurnish,
    FurnitureChoice,
    Placement,
};

// When a step shows; a step that does not is passed over in both directions.
enum class EShownWhen
{
    Always,
    DoorsWanted,
    WindowsWanted,
    // At least one chosen element of type "Corner".
    CornersChosen,
    // The step's element type ticked on the furniture choice.
    TypeChosen,
};

// What Next does with the step's page before the wizard advances.
enum class ENextStores
{
    // The room shape is written without a check.
    Shape,
    // The page is checked and written; a refusal keeps the step.
    Page,
    // As Page, then the corner candidates of both passes are built.
    PageAndCorners,
    // The placement is checked and written; a refusal keeps the step unless the step has
    // nothing to place.
    Placement,
    // Nothing: the last step furnishes and ends.
    Nothing,
};

struct SWizardStepRow
{
    EWizardStep step;
    EWizardPage page;
    EShownWhen shown;
    ENextStores next;
    // The element type an element step places.
    std::optional<EElementKind> element;
};

// The element types in the order of their steps.
std::vector<EElementKind> ElementStepOrder();

class IWizardPages
{
public:
    virtual ~IWizardPages() = default;
    // Shows one page and hides every other.
    virtual void ShowOnly(EWizardPage page) = 0;
    virtual bool IsPageVisible(EWizardPage page) const = 0;
    virtual void ShowPrev(bool show) = 0;
    virtual void SetNextCaption(const CString& caption) = 0;
    virtual void Refresh(EWizardPage page) = 0;
    // The room shape's page writes its shape without a check; the others check unless going
    // back, and false keeps the step.
    virtual void StoreShape() = 0;
    virtual bool Store(EWizardPage page, bool goingBack) = 0;
    virtual void SetDoorMode(bool doors) = 0;
    virtual bool DoorsWanted() const = 0;
    virtual bool WindowsWanted() const = 0;
    virtual bool FurnishWanted() const = 0;
    virtual bool ElementChosen(EElementKind kind) const = 0;
    // The placement page's selector of that element type on and the others off; none: all
    // off, the corner elements' step.
    virtual void SelectElement(std::optional<EElementKind> kind) = 0;
    virtual bool PlacementStepEmpty() const = 0;
    virtual int CountCornerElements() const = 0;
    // The corner candidates of the base pass, then of the wall pass.
    virtual void BuildCornerCandidates() = 0;
    virtual void Furnish() = 0;
    virtual void ClearFootprints() = 0;
    // Deletes the whole furniture choice (the items of the buffer's furnishing page).
    virtual void DropFurnitureChoice() = 0;
    virtual void Finish(bool ok) = 0;
};

class CWizardSteps
{
public:
    CWizardSteps(IWizardPages& pages, bool outlineOnly) : m_Pages(pages), m_bOutlineOnly(outlineOnly) {}

    void ShowStep();
    void OnNext();
    void OnPrev();
    EWizardStep GetStep() const { return m_Step; }
    // Set by the walls-to-furnish page when the kitchen is not to be furnished.
    void SetFinishOnNext(bool finish) { m_bFinishOnNext = finish; }
    bool IsEnded() const { return m_bEnded; }

private:
    bool IsShown(const SWizardStepRow& row) const;
    // The first step from this one on that shows (the last step always does).
    const SWizardStepRow& FirstShownFrom(EWizardStep step) const;
    // The last step before this one that shows; the first step when none does.
    const SWizardStepRow& LastShownBefore(EWizardStep step) const;
    // The element steps and the last one furnish; without the furnishing wanted they end the
    // wizard instead.
    bool EndsUnfurnished(const SWizardStepRow& row) const;
    // Leaving the door and window page for the walls to furnish: the page still showing is
    // stored once more; false (the page has said why) keeps it.
    bool LeaveOpeningsPage();
    void ShowPageOf(const SWizardStepRow& row);
    void SetFrameButtons(const SWizardStepRow& row);
    bool StoreOnNext(const SWizardStepRow& row);
    void StoreGoingBack(const SWizardStepRow& row);
    void FurnishAndEnd();
    // Next after the walls-to-furnish page declined the furnishing (or furnished nothing more).
    void FinishOnNext();
    void End(bool ok);

    IWizardPages& m_Pages;
    bool m_bOutlineOnly = false;
    bool m_bFinishOnNext = false;
    bool m_bEnded = false;
    EWizardStep m_Step = EWizardStep::RoomShape;
};
