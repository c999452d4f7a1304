// The paths of the wizard's steps, driven with a fake set of pages.
#include "WizardTestSupport.h"

#include "model/WizardSteps.h"

#include <set>

namespace
{
class CFakePages : public IWizardPages
{
public:
    void ShowOnly(int page) override { shown = page; }
    bool IsPageVisible(int page) const override { return shown == page; }
    void ShowPrev(bool show) override { prev = show; }
    void SetNextCaption(const CString& caption) override { nextCaption = caption; }
    void Refresh(int page) override { refreshed = page; }
    void StoreShape() override { ++shapeStores; }
    bool Store(int page, bool goingBack) override
    {
        stores.push_back(page * (goingBack ? -1 : 1));
        return !refuse.count(page);
    }
    void SetDoorMode(bool doors) override { doorMode = doors; }
    bool DoorsWanted() const override { return doors; }
    bool WindowsWanted() const override { return windows; }
    bool FurnishWanted() const override { return furnish; }
    bool ElementChosen(int step) const override { return chosen.count(step) > 0; }
    void SelectElementStep(int step) override { selector = step; }
    bool PlacementStepEmpty() const override { return false; }
    int CountCornerElements() const override { return corners; }
    void BuildCornerCandidates(int) override {}
    void Furnish() override { ++furnished; }
    void ClearFootprints() override {}
    void DropFurnitureChoice() override { ++dropped; }
    void Finish(bool ok) override { ended = ok ? 1 : 2; }

    int shown = 0, refreshed = 0, shapeStores = 0, selector = -1, corners = 0, furnished = 0,
        dropped = 0, ended = 0;
    bool prev = true, doorMode = false, doors = false, windows = false, furnish = true;
    CString nextCaption;
    std::vector<int> stores;
    std::set<int> refuse, chosen;
};

class WizardStepsTest : public CWizardTest
{
};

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
        CWizardSteps steps(pages, false);
        steps.ShowStep();
        steps.OnNext();
        steps.OnNext();
        ASSERT_EQ(steps.GetStep(), 3);
        for (int step : c.forward)
        {
            steps.OnNext();
            EXPECT_EQ(steps.GetStep(), step);
        }
        EXPECT_EQ(pages.shown, 5);
        for (int step : c.back)
        {
            steps.OnPrev();
            EXPECT_EQ(steps.GetStep(), step);
        }
        EXPECT_EQ(pages.shown, 3);
        EXPECT_EQ(pages.ended, 0);
    }
}

TEST_F(WizardStepsTest, ARefusedStoreKeepsTheStepAndPrevStoresUnchecked)
{
    CFakePages pages;
    pages.refuse = {2};
    CWizardSteps steps(pages, false);
    steps.ShowStep();
    EXPECT_FALSE(pages.prev);
    steps.OnNext();
    EXPECT_EQ(steps.GetStep(), 2);
    EXPECT_TRUE(pages.prev);
    steps.OnNext();
    EXPECT_EQ(steps.GetStep(), 2);
    steps.OnPrev();
    EXPECT_EQ(steps.GetStep(), 1);
    EXPECT_EQ(pages.stores, (std::vector<int>{2, -2}));
    EXPECT_EQ(pages.shapeStores, 1);
}

TEST_F(WizardStepsTest, TheWallsToFurnishFollowTheOpenings)
{
    CFakePages pages;
    pages.doors = true;
    CWizardSteps steps(pages, false);
    steps.ShowStep();
    for (int i = 0; i < 3; ++i)
        steps.OnNext();
    ASSERT_EQ(steps.GetStep(), 4);
    pages.refuse = {4};
    steps.OnNext();
    EXPECT_EQ(steps.GetStep(), 4) << "a refused door page stays";
    EXPECT_EQ(pages.shown, 4);
    pages.refuse.clear();
    steps.OnNext();
    EXPECT_EQ(steps.GetStep(), 6);
    EXPECT_EQ(pages.shown, 5);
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
    EXPECT_EQ(steps.GetStep(), 1);
    steps.OnNext();
    steps.OnNext();
    EXPECT_EQ(pages.ended, 1);
    EXPECT_EQ(pages.shown, 2);
}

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
        for (int i = 0; i < 4; ++i)
            steps.OnNext();
        ASSERT_EQ(steps.GetStep(), 7);
        for (int step : c.forward)
        {
            steps.OnNext();
            EXPECT_EQ(steps.GetStep(), step);
        }
        EXPECT_EQ(pages.shown, 7);
        for (int step : c.back)
        {
            steps.OnPrev();
            EXPECT_EQ(steps.GetStep(), step);
        }
        // Forward again to the end: the last Next furnishes and ends.
        for (size_t i = 0; i < c.back.size(); ++i)
            steps.OnNext();
        steps.OnNext();
        EXPECT_EQ(pages.ended, 1);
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
    ASSERT_EQ(steps.GetStep(), 6);
    steps.SetFinishOnNext(true);
    steps.OnNext();
    EXPECT_EQ(pages.ended, 1);
    EXPECT_EQ(pages.dropped, 1);
    EXPECT_EQ(pages.furnished, 0);
}
} // namespace
