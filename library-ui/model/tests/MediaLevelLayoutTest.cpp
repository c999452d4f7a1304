// The Divide layout of browser descriptions, with sizes worked out by hand.
#include "MediaLevelLayout.h"
#include "library/LibraryDocuments.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using CLevel = CXMLMediaLevel::CXMLLevel;

// One recorded placement, with edges as coordinates rather than sizes: {1, 0, 60, 400, 180} is
// level 1, 400 wide and 180 - 60 = 120 high. The defaulted comparison lets a test check a whole
// list of placements at once.
struct SPlaced
{
    int level; // -1: the extra list window
    int left, top, right, bottom;
    bool operator==(const SPlaced&) const = default;
};

// Takes the place of the browser's windows and keeps the calls in the order they arrive. Since the
// tests compare whole vectors, they fix the order of the calls as well as their contents.
class CRecordingBrowser : public ILevelBrowser
{
public:
    explicit CRecordingBrowser(int levels) : m_levels(levels) {}
    // The item pointer is ignored; the text "level:control" is enough to tell which divide was
    // visited and when.
    void DescribeLevel(int level, const CString& control, CXMLItem*) override
    {
        described.push_back(std::to_wstring(level) + L":" + control.Str());
    }
    void DescribeExtraControl(const CString& control, CXMLItem*) override
    {
        described.push_back(L"extra:" + control.Str());
    }
    int GetLevelCount() const override { return m_levels; }
    void MoveLevelInto(int level, const RECT& r) override
    {
        placed.push_back({level, r.left, r.top, r.right, r.bottom});
    }
    void PlaceListWidthWindow(const CString&, const RECT& r) override
    {
        placed.push_back({-1, r.left, r.top, r.right, r.bottom});
    }
    // A level past the end of the list reports 0, so a test names only the levels it needs: with
    // {34}, level 0 asks for 34 and level 1 for nothing.
    int GetLevelMinimumHeight(int level) const override
    {
        return level < static_cast<int>(minimumHeights.size()) ? minimumHeights[level] : 0;
    }
    std::vector<std::wstring> described;
    std::vector<int> minimumHeights;
    std::vector<SPlaced> placed;

private:
    int m_levels;
};

// The "MediaLevel" of a document made from the description's text.
class MediaLevelLayoutTest : public ::testing::Test
{
protected:
    // Descriptions must carry IDML='T', because that is the level looked up here. The table tests
    // load several texts into the same document and rely on getting the level loaded last.
    CXMLItem* Load(const wchar_t* text)
    {
        // A gtest ASSERT cannot be used in a function that returns a value, so a failed load is
        // only reported here; callers assert that the result is not null before they go on.
        EXPECT_TRUE(
            m_document.LoadFromString(CString(L"<MediaLevels>") + text + L"</MediaLevels>"));
        return m_document.FindLevel(L"T");
    }
    // Collects the direct "Divide" children in document order, without descending further. An
    // entry of another type would come out as null and still count towards the size.
    static std::vector<CLevel*> Children(CXMLItem* parent)
    {
        std::vector<CLevel*> out;
        CXMLDataList* list = parent->FindChildList(L"Divide");
        // A missing list gives a null position, so the loop body does not run and the result is
        // empty. GetNext moves the position on, which is why the loop has no step of its own.
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            out.push_back(dynamic_cast<CLevel*>(list->GetNext(pos)));
        return out;
    }
    // The description must have at least one outer "Divide": the list is used without a null
    // check.
    static CXMLItem* Top(CXMLItem* mediaLevel)
    {
        return mediaLevel->FindChildList(L"Divide")->GetFirstItem();
    }
    CXMLMediaLevel m_document;
};

TEST_F(MediaLevelLayoutTest, RowsAndColumnsFromPercentagesSharesAndTheRest)
{
    struct SCase
    {
        const char* name;
        const wchar_t* description;
        RECT area;
        std::vector<SPlaced> expected;
    };
    // D='V' stacks the children and reads Y; otherwise they stand side by side and X counts. In
    // the lower-case v case the area starts at (10, 20), so the first column runs from 10 to 10 +
    // 100 = 110. There "abc" counts as no size, and the column takes the rest for being the last.
    const SCase cases[] = {
        // 20 % of 300 = 60; (300 - 60) / 2 = 120; the last takes 300 - 180 = 120.
        {"stacked percentages and shares",
         L"<MediaLevel IDML='T'><Divide D='V'><Divide Y='20%' Level='0' Control='ListBox'/>"
         L"<Divide Level='1' Control='ListBox'/><Divide Level='2' Control='ListBox'/></Divide>"
         L"</MediaLevel>",
         {0, 0, 400, 300},
         {{0, 0, 0, 400, 60}, {1, 0, 60, 400, 180}, {2, 0, 180, 400, 300}}},
        // 100 fixed; the void one has no room; the last takes 300 - 100 = 200.
        {"a void row",
         L"<MediaLevel IDML='T'><Divide D='V'><Divide Y='100' Level='0' Control='ListBox'/>"
         L"<Divide Y='void' Level='1' Control='ListBox'/><Divide Level='2' Control='ListBox'/>"
         L"</Divide></MediaLevel>",
         {0, 0, 400, 300},
         {{0, 0, 0, 400, 100}, {2, 0, 100, 400, 300}}},
        // "v" is not "V": side by side in 400; 25 % = 100, the last 300.
        {"lower-case v lays out side by side",
         L"<MediaLevel IDML='T'><Divide D='v'><Divide X='25 %  ' Level='0' Control='ListBox'/>"
         L"<Divide X='abc' Level='1' Control='ListBox'/></Divide></MediaLevel>",
         {10, 20, 410, 320},
         {{0, 10, 20, 110, 320}, {1, 110, 20, 410, 320}}},
        // 150 % is cut to 400; the share is (400 - 400) / 1 = 0; the last takes 400 - 400 = 0.
        {"over 100 per cent is cut to the extent",
         L"<MediaLevel IDML='T'><Divide><Divide X='150%' Level='0' Control='ListBox'/>"
         L"<Divide Level='1' Control='ListBox'/></Divide></MediaLevel>",
         {0, 0, 400, 300},
         {{0, 0, 0, 400, 300}, {1, 400, 0, 400, 300}}},
        // A void last sibling leaves the rest empty: 100 + share (400 - 100) / 1 = 300.
        {"a void last sibling",
         L"<MediaLevel IDML='T'><Divide><Divide X='100' Level='0' Control='ListBox'/>"
         L"<Divide Level='1' Control='ListBox'/><Divide X='VOID' Level='2' Control='ListBox'/>"
         L"</Divide></MediaLevel>",
         {0, 0, 400, 300},
         {{0, 0, 0, 100, 300}, {1, 100, 0, 400, 300}}},
        // Nested: 30 % of 500 = 150 wide; the right column stacks 40 and 300 - 40 = 260;
        // the extra list window sits in the bottom row.
        {"nested divides and the extra list window",
         L"<MediaLevel IDML='T'><Divide><Divide X='30%' Level='0' Control='ListBox'/>"
         L"<Divide D='V'><Divide Y='40' Level='1' Control='ComboBox'/>"
         L"<Divide Control='ListWidth'/></Divide></Divide></MediaLevel>",
         {0, 0, 500, 300},
         {{0, 0, 0, 150, 300}, {1, 150, 0, 500, 40}, {-1, 150, 40, 500, 300}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLItem* level = Load(c.description);
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_NE(level, nullptr);
        // Three levels cover the numbers 0 to 2 used in the table. A new browser for each case
        // starts with nothing recorded.
        CRecordingBrowser browser(3);
        LayoutLevelDivides(level->FindChildList(L"Divide"), c.area, &browser);
        EXPECT_EQ(browser.placed, c.expected);
    }
}

TEST_F(MediaLevelLayoutTest, ResultsAreStoredOnTheDividesAndRecomputedInASmallerArea)
{
    CXMLItem* level = Load(L"<MediaLevel IDML='T'><Divide D='V'><Divide Y='50%'/><Divide Y='200'/>"
                           L"<Divide/></Divide></MediaLevel>");
    ASSERT_NE(level, nullptr);
    // Without a browser nothing is placed, but the sizes and rectangles are still worked out and
    // stored on the divides.
    LayoutLevelDivides(level->FindChildList(L"Divide"), {0, 0, 100, 600}, nullptr);
    // These pointers are fetched once and read again after the second layout, so the layout has to
    // write into the same objects rather than replace them.
    std::vector<CLevel*> rows = Children(Top(level));
    ASSERT_EQ(rows.size(), 3u);
    // 50 % of 600 = 300, then 200, the last 600 - 500 = 100.
    EXPECT_EQ(rows[0]->m_nComputedHeight, 300);
    EXPECT_EQ(rows[1]->m_nComputedHeight, 200);
    EXPECT_EQ(rows[2]->m_nComputedHeight, 100);
    EXPECT_EQ(rows[2]->m_rect.top, 500);

    // In 300: 50 % = 150; 200 stays; the last 300 - 350 = -50 (not corrected).
    LayoutLevelDivides(level->FindChildList(L"Divide"), {0, 0, 100, 300}, nullptr);
    // The percentage is taken anew from the description: half of 300 is 150, whatever height the
    // first pass stored.
    EXPECT_EQ(rows[0]->m_nComputedHeight, 150);
    EXPECT_EQ(rows[1]->m_nComputedHeight, 200);
    EXPECT_EQ(rows[2]->m_nComputedHeight, -50);
}

TEST_F(MediaLevelLayoutTest, ALevelOutsideTheMadeLevelsIsSkippedAndLoggedOnce)
{
    CXMLItem* level = Load(L"<MediaLevel IDML='T'><Divide><Divide Level='0' Control='ListBox'/>"
                           L"<Divide Level='4' Control='ListCtrlPhoto'/></Divide></MediaLevel>");
    ASSERT_NE(level, nullptr);
    // Two levels means the numbers 0 and 1, so the description's 4 lies outside.
    CRecordingBrowser browser(2);
    ::testing::internal::CaptureStderr();
    LayoutLevelDivides(level->FindChildList(L"Divide"), {0, 0, 200, 100}, &browser);
    // The second pass over the same divides shows that the placement is repeated while the message
    // is not.
    LayoutLevelDivides(level->FindChildList(L"Divide"), {0, 0, 200, 100}, &browser);
    // gtest allows one stderr capture at a time, so this one has to be ended before the next is
    // started below.
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The skipped divide still takes its share: 200 / 2 = 100, so level 0 gets 100 and not the
    // full 200, once for each pass.
    EXPECT_EQ(browser.placed, (std::vector<SPlaced>{{0, 0, 0, 100, 100}, {0, 0, 0, 100, 100}}));
    const auto first = log.find("\"Level\" 4");
    // This must stop the test: with npos, first + 1 would wrap to 0 and the next search would pass
    // without having proved anything.
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("\"Level\" 4", first + 1), std::string::npos) << log;

    // Without levels nothing is placed and nothing is logged.
    CRecordingBrowser empty(0);
    ::testing::internal::CaptureStderr();
    LayoutLevelDivides(level->FindChildList(L"Divide"), {0, 0, 200, 100}, &empty);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(empty.placed.empty());
}

TEST_F(MediaLevelLayoutTest, RegistrationVisitsChildrenBeforeTheirParent)
{
    CXMLItem* level =
        Load(L"<MediaLevel IDML='T'><Divide><Divide Level='0' Control='TabCtrl'>"
             L"<Divide Level='1' Control='ComboBox'/></Divide><Divide Control='ListWidth'/>"
             L"<Divide Level='2'/></Divide></MediaLevel>");
    ASSERT_NE(level, nullptr);
    CRecordingBrowser browser(3);
    // Registration takes the "MediaLevel" itself, whereas the layout takes its list of divides.
    RegisterLevelDivides(level, browser);
    // The combo box inside the tab control comes first, then the tab control, then its sibling.
    // The divide with Level='2' has no control and leaves no entry.
    EXPECT_EQ(browser.described,
              (std::vector<std::wstring>{L"1:ComboBox", L"0:TabCtrl", L"extra:ListWidth"}));
}

TEST(DivideSize, ValuesAgainstAnExtentOf300)
{
    struct SCase
    {
        const wchar_t* value;
        int expected;
    };
    // Empty, zero and unreadable values give the same 0. 33.5 % of 300 is 100.5 and comes out as
    // 100. Spaces before the percent sign or after the word are accepted, and fixed sizes are cut
    // to the extent just as percentages are.
    const SCase cases[] = {
        {L"", 0},
        {L"  ", 0},
        {L"120", 120},
        {L"0", 0},
        {L"0%", 0},
        {L"33.5%", 100},
        {L"10 %", 30},
        {L"void", kVoidDivide},
        {L"Void  ", kVoidDivide},
        {L"x12", 0},
        {L"400", 300},
        {L"101%", 300},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(EvaluateDivideSize(c.value, 300), c.expected) << ToUtf8(c.value);
}
} // namespace

TEST_F(MediaLevelLayoutTest, ARowLowerThanItsControlGrowsAndTheRowsBelowStartUnderIt)
{
    // The browser's combo box (level 0) is 34 high in a row of 30: the row becomes 34 and the
    // photo list and the width list start at 34, not under the combo box.
    const wchar_t* const description =
        L"<MediaLevel IDML='T'><Divide D='V'><Divide Y='30' Level='0' Control='ComboBox'/>"
        L"<Divide><Divide Level='1' Control='ListCtrlPhoto'/>"
        L"<Divide X='30%' Control='ListWidth'/></Divide></Divide></MediaLevel>";
    // A minimum can only raise a row: 34 replaces 30, while 24 leaves it at 30. The lower row then
    // keeps 300 - 34 = 266 or 300 - 30 = 270. Its columns do not change: 30 % of 400 is 120, so
    // the width list starts at 400 - 120 = 280.
    const struct
    {
        const char* name;
        std::vector<int> minimum;
        std::vector<SPlaced> expected;
    } cases[] = {
        {"combo box taller than its row", {34},
         {{0, 0, 0, 400, 34}, {1, 0, 34, 280, 300}, {-1, 280, 34, 400, 300}}},
        {"combo box lower than its row", {24},
         {{0, 0, 0, 400, 30}, {1, 0, 30, 280, 300}, {-1, 280, 30, 400, 300}}},
        {"no minimum", {},
         {{0, 0, 0, 400, 30}, {1, 0, 30, 280, 300}, {-1, 280, 30, 400, 300}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLItem* level = Load(description);
        ASSERT_NE(level, nullptr);
        CRecordingBrowser browser(2);
        // The heights must be set before the layout call, which asks for them while it places the
        // rows.
        browser.minimumHeights = c.minimum;
        LayoutLevelDivides(level->FindChildList(L"Divide"), {0, 0, 400, 300}, &browser);
        EXPECT_EQ(browser.placed, c.expected);
    }
}
