// The paths of the wizard's steps, driven with a fake set of pages.
#include "WizardTestSupport.h"

#include "model/WizardSteps.h"

#include <set>

namespace
{
// The step and page numbers as the wizard's outline counts them: steps 1 to 15, pages 1 to 7.
int Number(EWizardStep step)
{
    // The tables and checks below use plain numbers, so a failed check prints the step or page
    // number itself.
    return static_cast<int>(step);
}

int Number(EWizardPage page)
{
    return static_cast<int>(page);
}

// The step that places each element type, worked out by hand from the wizard's order.
int StepOf(EElementKind kind)
{
    // The fake keeps its chosen elements and its selector as step numbers, so this mapping must
    // agree with the one the wizard uses to reach steps 9 to 14.
    switch (kind)
    {
    case EElementKind::Sink: return 9;
    case EElementKind::Dishwasher: return 10;
    case EElementKind::StoveOven: return 11;
    case EElementKind::Hood: return 12;
    case EElementKind::TallUnit: return 13;
    case EElementKind::Refrigerator: return 14;
    }
    // A value outside the six cases gets 0, which is no step number.
    return 0;
}

// Stands in for the dialog pages. It answers the wizard's questions from fields that a test sets
// and records the wizard's calls in fields that the test reads back, so each test drives
// CWizardSteps without any window.
class CFakePages : public IWizardPages
{
public:
    void ShowOnly(EWizardPage page) override { shown = Number(page); }
    // Answered from the last ShowOnly, so the wizard sees a page as visible once it has shown it,
    // and just one page at a time.
    bool IsPageVisible(EWizardPage page) const override { return shown == Number(page); }
    void ShowPrev(bool show) override { prev = show; }
    void SetNextCaption(const CString& caption) override { nextCaption = caption; }
    void Refresh(EWizardPage page) override { refreshed = Number(page); }
    void StoreShape() override { ++shapeStores; }
    bool Store(EWizardPage page, bool goingBack) override
    {
        // The sign carries the direction: page 4 stored by Next is recorded as 4, and stored by
        // Prev as -4.
        stores.push_back(Number(page) * (goingBack ? -1 : 1));
        // A listed page is refused in both directions. It is up to the wizard to ignore the answer
        // when it goes back.
        return !refuse.count(Number(page));
    }
    void SetDoorMode(bool doors) override { doorMode = doors; }
    bool DoorsWanted() const override { return doors; }
    bool WindowsWanted() const override { return windows; }
    bool FurnishWanted() const override { return furnish; }
    // The set holds step numbers, not kinds: {9, 11} means that the sink and the stove with oven
    // are chosen.
    bool ElementChosen(EElementKind kind) const override { return chosen.count(StepOf(kind)) > 0; }
    void SelectElement(std::optional<EElementKind> kind) override
    {
        // 0 records a call that clears the selection, which differs from -1, where no call has
        // come.
        selector = kind ? StepOf(*kind) : 0;
    }
    bool PlacementStepEmpty() const override { return false; }
    int CountCornerElements() const override { return corners; }
    void BuildCornerCandidates() override { ++cornerBuilds; }
    void Furnish() override { ++furnished; }
    void ClearFootprints() override { ++footprintClears; }
    void DropFurnitureChoice() override { ++dropped; }
    // ended stays 0 while the wizard runs, becomes 1 when it finishes with success and 2 when it
    // finishes without.
    void Finish(bool ok) override { ended = ok ? 1 : 2; }

    // shown and refreshed start at 0, which is no page, so a matching page number proves that the
    // wizard made the call.
    int shown = 0, refreshed = 0, shapeStores = 0, selector = -1, corners = 0, furnished = 0,
        dropped = 0, ended = 0, cornerBuilds = 0, footprintClears = 0;
    // prev starts as true so that finding it false on the first step proves the wizard hid the
    // button. furnish starts as true so that the path goes on past step 6 by default.
    bool prev = true, doorMode = false, doors = false, windows = false, furnish = true;
    CString nextCaption;
    std::vector<int> stores;
    // The two sets count differently: refuse holds page numbers, chosen holds step numbers.
    std::set<int> refuse, chosen;
};

class WizardStepsTest : public CWizardTest
{
};

// Steps 4 (doors) and 5 (windows) are visited only when wanted. With doors alone, Next goes 3, 4,
// 6 and Prev goes 6, 4, 3, so going back must skip the same steps as going forward.
TEST_F(WizardStepsTest, OpeningStepsFollowTheCounts)
{
    struct Case
    {
        bool doors, windows;
        std::vector<int> forward; // steps reached by Next from step 3
        std::vector<int> back;    // steps reached by Prev from there
    } cases[] = {
        {false, false, {6}, {3}},
        {true, false, {4, 6}, {4, 3}},
        {false, true, {5, 6}, {5, 3}},
        {true, true, {4, 5, 6}, {5, 4, 3}},
    };
    for (const Case& c : cases)
    {
        CFakePages pages;
        pages.doors = c.doors;
        pages.windows = c.windows;
        // With false the wizard runs through the furnishing; with true it ends after the wall
        // lengths.
        CWizardSteps steps(pages, false);
        steps.ShowStep();
        steps.OnNext();
        steps.OnNext();
        // Both lists of the case count from step 3, so the test stops here if the two Next calls
        // did not reach it.
        ASSERT_EQ(Number(steps.GetStep()), 3);
        for (int step : c.forward)
        {
            steps.OnNext();
            EXPECT_EQ(Number(steps.GetStep()), step);
        }
        // Each forward list ends on step 6, whose page is 5: step and page numbers part once doors
        // and windows share page 4.
        EXPECT_EQ(pages.shown, 5);
        for (int step : c.back)
        {
            steps.OnPrev();
            EXPECT_EQ(Number(steps.GetStep()), step);
        }
        EXPECT_EQ(pages.shown, 3);
        EXPECT_EQ(pages.ended, 0);
    }
}

// Three moves are traced: Next from step 1 stores the shape, Next on step 2 is refused and stays,
// and Prev leaves step 2 although the same page still refuses.
TEST_F(WizardStepsTest, ARefusedStoreKeepsTheStepAndPrevStoresUnchecked)
{
    CFakePages pages;
    pages.refuse = {2};
    CWizardSteps steps(pages, false);
    steps.ShowStep();
    EXPECT_FALSE(pages.prev);
    steps.OnNext();
    EXPECT_EQ(Number(steps.GetStep()), 2);
    EXPECT_TRUE(pages.prev);
    steps.OnNext();
    EXPECT_EQ(Number(steps.GetStep()), 2);
    steps.OnPrev();
    EXPECT_EQ(Number(steps.GetStep()), 1);
    // Step 1 adds nothing here because its shape goes through StoreShape. The 2 is the refused
    // Next and the -2 is the Prev that went through.
    EXPECT_EQ(pages.stores, (std::vector<int>{2, -2}));
    EXPECT_EQ(pages.shapeStores, 1);
}

TEST_F(WizardStepsTest, TheWallsToFurnishFollowTheOpenings)
{
    CFakePages pages;
    pages.doors = true;
    CWizardSteps steps(pages, false);
    steps.ShowStep();
    // With doors wanted, three Next calls go 1, 2, 3, 4.
    for (int i = 0; i < 3; ++i)
        steps.OnNext();
    ASSERT_EQ(Number(steps.GetStep()), 4);
    pages.refuse = {4};
    steps.OnNext();
    EXPECT_EQ(Number(steps.GetStep()), 4) << "a refused door page stays";
    EXPECT_EQ(pages.shown, 4);
    pages.refuse.clear();
    // No windows are wanted, so the accepted door page leads past step 5 straight to step 6.
    steps.OnNext();
    EXPECT_EQ(Number(steps.GetStep()), 6);
    EXPECT_EQ(pages.shown, 5);
    // Showing the page is not enough: the wizard must also refresh it, and that is recorded apart
    // from shown.
    EXPECT_EQ(pages.refreshed, 5);
    EXPECT_EQ(pages.ended, 0);
    EXPECT_EQ(pages.dropped, 0);
}

TEST_F(WizardStepsTest, OutlineOnlyEndsAfterTheWallLengths)
{
    CFakePages pages;
    CWizardSteps steps(pages, true);
    steps.ShowStep();
    EXPECT_EQ(pages.nextCaption, CString(L"Siguiente"));
    steps.OnNext();
    steps.OnPrev();
    EXPECT_EQ(Number(steps.GetStep()), 1);
    // After the trip back to step 1, the first Next returns to step 2 and the second ends the
    // wizard, so page 2 is still the one shown.
    steps.OnNext();
    steps.OnNext();
    EXPECT_EQ(pages.ended, 1);
    EXPECT_EQ(pages.shown, 2);
}

// Step 8 appears only with corner elements, and steps 9 to 14 only for the chosen kinds. With one
// corner and {14}, Next goes 7, 8, 14 and Prev goes 14, 8, 7.
TEST_F(WizardStepsTest, ElementStepsAreSkippedWhenNotChosen)
{
    struct Case
    {
        int corners;
        std::set<int> chosen;
        std::vector<int> forward; // from step 7
        std::vector<int> back;    // Prev from the last step reached
    } cases[] = {
        {0, {14}, {14}, {7}},
        {1, {14}, {8, 14}, {8, 7}},
        {0, {9, 11}, {9, 11}, {9, 7}},
    };
    for (const Case& c : cases)
    {
        CFakePages pages;
        pages.corners = c.corners;
        pages.chosen = c.chosen;
        CWizardSteps steps(pages, false);
        steps.ShowStep();
        // With neither doors nor windows, four Next calls go 1, 2, 3, 6, 7.
        for (int i = 0; i < 4; ++i)
            steps.OnNext();
        ASSERT_EQ(Number(steps.GetStep()), 7);
        for (int step : c.forward)
        {
            steps.OnNext();
            EXPECT_EQ(Number(steps.GetStep()), step);
        }
        // The corner step and the element steps all share page 7.
        EXPECT_EQ(pages.shown, 7);
        for (int step : c.back)
        {
            steps.OnPrev();
            EXPECT_EQ(Number(steps.GetStep()), step);
        }
        // Forward again to the end: the last Next furnishes and ends.
        for (size_t i = 0; i < c.back.size(); ++i)
            steps.OnNext();
        // Each back list is as long as its forward list, so the loop above has returned to the
        // last step and this extra Next is the one that ends.
        steps.OnNext();
        EXPECT_EQ(pages.ended, 1);
        // A count of exactly 1 also shows that the earlier passes over the element steps did not
        // furnish.
        EXPECT_EQ(pages.furnished, 1);
    }
}

TEST_F(WizardStepsTest, DecliningTheFurnishingEndsOnTheNextNext)
{
    CFakePages pages;
    pages.furnish = false;
    CWizardSteps steps(pages, false);
    steps.ShowStep();
    for (int i = 0; i < 3; ++i)
        steps.OnNext();
    ASSERT_EQ(Number(steps.GetStep()), 6);
    // Here the pages answer that no furnishing is wanted and the flag is set too. Next on step 6
    // then drops the furniture choice and finishes with success, without calling Furnish.
    steps.SetFinishOnNext(true);
    steps.OnNext();
    EXPECT_EQ(pages.ended, 1);
    EXPECT_EQ(pages.dropped, 1);
    EXPECT_EQ(pages.furnished, 0);
}

// Every step, worked out by hand: the page it shows (the door and window page in door or window
// mode, the placement page with its element type's selector), whether it shows when the room
// has openings and when it has none, what Next stores before the wizard moves on and what Prev
// stores going back (a negative page: stored without checks).
TEST_F(WizardStepsTest, EveryStepShowsItsPageAndStoresItOnNextAndPrev)
{
    enum EMode
    {
        kNoMode,
        kDoorMode,
        kWindowMode
    };
    struct Row
    {
        int step;
        int page;
        EMode mode;
        int selector; // -1: none chosen by the step
        bool withOpenings, withoutOpenings;
        std::vector<int> nextStores, prevStores;
    } rows[] = {
        {1, 1, kNoMode, -1, true, true, {}, {}},
        {2, 2, kNoMode, -1, true, true, {2}, {-2}},
        {3, 3, kNoMode, -1, true, true, {3}, {-3}},
        {4, 4, kDoorMode, -1, true, false, {4}, {-4}},
        // Next stores the page, then leaving it for the walls to furnish stores it once more.
        {5, 4, kWindowMode, -1, true, false, {4, 4}, {-4}},
        {6, 5, kNoMode, -1, true, true, {5}, {-5}},
        {7, 6, kNoMode, -1, true, true, {6}, {-6}},
        {8, 7, kNoMode, -1, true, true, {7}, {-7}},
        {9, 7, kNoMode, 9, true, true, {7}, {-7}},
        {10, 7, kNoMode, 10, true, true, {7}, {-7}},
        {11, 7, kNoMode, 11, true, true, {7}, {-7}},
        {12, 7, kNoMode, 12, true, true, {7}, {-7}},
        {13, 7, kNoMode, 13, true, true, {7}, {-7}},
        {14, 7, kNoMode, 14, true, true, {7}, {-7}},
    };
    // Without openings the rows for steps 4 and 5 are passed over, so the walk must go from step 3
    // to step 6.
    for (const bool openings : {true, false})
    {
        SCOPED_TRACE(openings ? "with openings" : "without openings");
        CFakePages pages;
        pages.doors = pages.windows = openings;
        // One corner element brings in step 8, and the six chosen kinds bring in steps 9 to 14, so
        // no later step is skipped.
        pages.corners = 1;
        pages.chosen = {9, 10, 11, 12, 13, 14};
        CWizardSteps steps(pages, false);
        steps.ShowStep();
        std::vector<int> reached;
        for (const Row& row : rows)
        {
            // A skipped row makes no Next call, so the next row finds the wizard on the right step
            // only if the wizard skipped it too.
            if (!(openings ? row.withOpenings : row.withoutOpenings))
                continue;
            SCOPED_TRACE(row.step);
            reached.push_back(row.step);
            ASSERT_EQ(Number(steps.GetStep()), row.step);
            EXPECT_EQ(pages.shown, row.page);
            EXPECT_EQ(pages.refreshed, row.page);
            // doorMode keeps its last value on other pages, so it is checked on steps 4 and 5
            // alone. Step 4 sets it to true, which makes the false expected on step 5 a real
            // change.
            if (row.mode != kNoMode)
                EXPECT_EQ(pages.doorMode, row.mode == kDoorMode);
            if (row.selector >= 0)
                EXPECT_EQ(pages.selector, row.selector);
            // The counters run through the whole walk, so differences are taken to tie a call to
            // this one Next.
            const int shapes = pages.shapeStores, corners = pages.cornerBuilds;
            pages.stores.clear();
            steps.OnNext();
            EXPECT_EQ(pages.stores, row.nextStores);
            EXPECT_EQ(pages.shapeStores - shapes, row.step == 1 ? 1 : 0) << "the shape, unchecked";
            // The corner candidates are built when Next leaves step 7, before the corner step is
            // shown.
            EXPECT_EQ(pages.cornerBuilds - corners, row.step == 7 ? 1 : 0);
        }
        EXPECT_EQ(pages.furnished, 1) << "Next on the last element furnishes";
        EXPECT_EQ(pages.ended, 1);

        // Back from the last element step to the first, the same steps in reverse.
        CFakePages back;
        back.doors = back.windows = openings;
        back.corners = 1;
        back.chosen = pages.chosen;
        CWizardSteps backSteps(back, false);
        backSteps.ShowStep();
        // The loop ends because kind 14 is chosen and no page refuses its store.
        while (Number(backSteps.GetStep()) < 14)
            backSteps.OnNext();
        std::vector<int> reachedBack;
        for (auto row = std::rbegin(rows); row != std::rend(rows); ++row)
        {
            if (!(openings ? row->withOpenings : row->withoutOpenings))
                continue;
            SCOPED_TRACE(row->step);
            // Inserting at the front turns the backward walk into rising order, ready to be
            // compared with reached.
            reachedBack.insert(reachedBack.begin(), row->step);
            ASSERT_EQ(Number(backSteps.GetStep()), row->step);
            EXPECT_EQ(back.shown, row->page);
            const int clears = back.footprintClears;
            back.stores.clear();
            // Reset to -1 so that a 0 after Prev can only come from a call made by this Prev.
            back.selector = -1;
            backSteps.OnPrev();
            EXPECT_EQ(back.stores, row->prevStores);
            EXPECT_EQ(back.footprintClears - clears, row->step == 7 ? 1 : 0) << "the footprints go";
            if (row->step == 8)
                EXPECT_EQ(back.selector, 0) << "no element type stays selected";
        }
        EXPECT_EQ(reachedBack, reached);
        // The last row calls Prev on step 1 itself: the wizard stays there, stores nothing and
        // does not end.
        EXPECT_EQ(Number(backSteps.GetStep()), 1);
        EXPECT_FALSE(back.prev) << "no Prev on the first step";
        EXPECT_EQ(back.ended, 0);
    }
}
} // namespace
