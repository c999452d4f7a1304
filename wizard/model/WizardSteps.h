// The step machine of the wizard frame, apart from its windows: which page each step shows,
// what Next stores before it advances, where Prev leads back to, and when the wizard ends.
//
//   1 room shape   2 wall lengths   3 door and window counts   4 doors   5 windows
//   6 walls to furnish   7 furniture choice   8 corner elements   9..14 sink, dishwasher,
//   stove and oven, hood, tall unit, refrigerator   15 furnish and end
//
// The frame gives the machine its pages through IWizardPages; tests give it fakes.
#pragma once

#include "CString.h"

class IWizardPages
{
public:
    virtual ~IWizardPages() = default;
    // Pages 1 to 7; ShowOnly shows one page and hides every other (0: hides them all).
    virtual void ShowOnly(int page) = 0;
    virtual bool IsPageVisible(int page) const = 0;
    virtual void ShowPrev(bool show) = 0;
    virtual void SetNextCaption(const CString& caption) = 0;
    virtual void Refresh(int page) = 0;
    // Page 1 writes its shape without a check; the others check unless going back.
    virtual void StoreShape() = 0;
    virtual bool Store(int page, bool goingBack) = 0;
    virtual void SetDoorMode(bool doors) = 0;
    virtual bool DoorsWanted() const = 0;
    virtual bool WindowsWanted() const = 0;
    virtual bool FurnishWanted() const = 0;
    // Element steps 9 to 14: whether the user chose that element type.
    virtual bool ElementChosen(int step) const = 0;
    // The placement page's selector of that element step on and the others off (0: all off).
    virtual void SelectElementStep(int step) = 0;
    virtual bool PlacementStepEmpty() const = 0;
    virtual int CountCornerElements() const = 0;
    virtual void BuildCornerCandidates(int pass) = 0;
    virtual void Furnish() = 0;
    virtual void ClearFootprints() = 0;
    // Deletes the items of buffer page 5.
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
    int GetStep() const { return m_nStep; }
    // Set by the walls-to-furnish page when the kitchen is not to be furnished.
    void SetFinishOnNext(bool finish) { m_bFinishOnNext = finish; }
    bool IsEnded() const { return m_bEnded; }

private:
    void SkipCornerStep(bool forward);
    // The door and window page in door or window mode.
    void ShowOpeningsStep(bool doors);
    void ShowWallsToFurnishStep();
    void ShowElementStep();
    void End(bool ok);

    IWizardPages& m_Pages;
    bool m_bOutlineOnly = false;
    bool m_bFinishOnNext = false;
    bool m_bEnded = false;
    int m_nStep = 1;
};
