// The loading message's lines: items of one kind with the same fault share a line.
#include "arch/LoadNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::wstring> Grouped(std::initializer_list<const wchar_t*> notes)
{
    CStringArray in, out;
    for (const wchar_t* note : notes)
        in.Add(note);
    GroupNumberedNotes(in, out);
    std::vector<std::wstring> lines;
    for (int i = 0; i < out.GetSize(); ++i)
        lines.push_back(out[i].Str());
    return lines;
}
} // namespace

TEST(LoadNotes, ItemsWithTheSameFaultShareALineInThePlaceOfTheFirst)
{
    EXPECT_EQ(Grouped({L"Wall 1: left out", L"Floor outline: left out", L"Wall 3: left out",
                       L"Wall 4: other", L"Pillar 2: left out", L"Wall 7: left out"}),
              (std::vector<std::wstring>{L"Walls 1, 3 and 7: left out", L"Floor outline: left out",
                                         L"Wall 4: other", L"Pillar 2: left out"}));
    // Names and values in the line keep notes apart; a note of another form stays as it is.
    EXPECT_EQ(Grouped({L"View 1 \"A\": left out", L"View 2 \"B\": left out",
                       L"Door 1 of wall 2: left out", L"Door 1 of wall 3: left out",
                       L"Unit 1: the position \"nan\"", L"Unit 2: the position \"inf\""}),
              (std::vector<std::wstring>{L"View 1 \"A\": left out", L"View 2 \"B\": left out",
                                         L"Door 1 of wall 2: left out",
                                         L"Door 1 of wall 3: left out",
                                         L"Unit 1: the position \"nan\"",
                                         L"Unit 2: the position \"inf\""}));
    // A noun that names no kind of item is not taken for one.
    EXPECT_EQ(Grouped({L"Profile 1: left out", L"Profile 2: left out"}),
              (std::vector<std::wstring>{L"Profile 1: left out", L"Profile 2: left out"}));
    EXPECT_EQ(Grouped({}), std::vector<std::wstring>{});
}

TEST(LoadNotes, PastTenItemsTheRestAreCounted)
{
    std::vector<int> numbers;
    for (int i = 1; i <= 200; ++i)
        numbers.push_back(i);
    EXPECT_EQ(NameNumberedItems(ELoadNoun::kWall, numbers),
              CString(L"Walls 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 190 more"));
    EXPECT_EQ(NameNumberedItems(ELoadNoun::kWall, {4}), CString(L"Wall 4"));
    EXPECT_EQ(NameNumberedItems(ELoadNoun::kText, {1, 2}), CString(L"Texts 1 and 2"));
    EXPECT_EQ(NameNumberedItems(ELoadNoun::kPlanColour, {1, 2, 7}),
              CString(L"Plan colours 1, 2 and 7"));
}
