// The mouldings dialog's choices on a copy: partners in each group exclude each other, the
// boxes as the dialog opens, the counter front keeping its use, and nothing reaching the
// cabinet before OK.
#include "MouldingChoice.h"

#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

namespace
{
const wchar_t* const kItems = LR"(<TabVar Kind="Moldings">
  <I K="kCrown" ID="CR-1" bUse="1"/>
  <I K="kCounter" ID="CT-1" bUse="1"/>
  <I K="kLightRail" ID="LR-1" bUse="0"/>
  <I K="kBaseBoard" ID="BB-1" bUse="1"/>
  <I K="kBackSplash" ID="BS-1" bUse="1"/>
  <I K="kCounterFront" ID="CF-1" bUse="1"/>
</TabVar>)";

const wchar_t* const kKinds[] = {L"kCrown",     L"kCounter",    L"kLightRail",
                                 L"kBaseBoard", L"kBackSplash", L"kCounterFront"};

// "1" or "0" per kind in the order above.
CString Uses(const CXMLDataList* items)
{
    CString uses;
    for (const wchar_t* kind : kKinds)
    {
        const CXMLItem* item = nullptr;
        for (POSITION pos = items->GetHeadPosition(); pos && !item;)
            if (const CXMLItem* at = items->GetNext(pos); at->GetAttribute(L"K") == kind)
                item = at;
        uses += item && item->GetAttribute(L"bUse") == L"1" ? L"1" : L"0";
    }
    return uses;
}

class MouldingChoice : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_document.LoadFromString(kItems)); }
    CXMLDataList* Items() { return m_document.FindRoot()->FindChildList(L"I"); }
    CXMLFileGenericNew m_document;
};

TEST_F(MouldingChoice, OpeningChecksTheFirstOfEachGroupInUse)
{
    CMouldingChoice choice(Items());
    EXPECT_EQ(choice.ShowItemsInUse(), (std::vector<CString>{L"kCrown", L"kBaseBoard"}));
    // Crown came first: the counter, its front and backsplash are no longer in use.
    EXPECT_EQ(Uses(choice.GetItems()), L"100100");
    // The cabinet's items are untouched until OK.
    EXPECT_EQ(Uses(Items()), L"110111");
}

TEST_F(MouldingChoice, PartnersExcludeEachOther)
{
    const struct
    {
        void (CMouldingChoice::*set)(bool);
        bool on;
        const wchar_t* uses;
    } cases[] = {
        {&CMouldingChoice::SetCrown, true, L"100100"},   // counter, front, backsplash off
        {&CMouldingChoice::SetCounter, true, L"010111"}, // only the crown off
        {&CMouldingChoice::SetCounter, false, L"100111"},
        {&CMouldingChoice::SetLightRail, true, L"111011"},
        {&CMouldingChoice::SetBaseBoard, true, L"110111"},
        {&CMouldingChoice::SetBaseBoard, false, L"110011"},
        {&CMouldingChoice::SetBackSplash, false, L"110101"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        CMouldingChoice choice(Items());
        (choice.*c.set)(c.on);
        EXPECT_EQ(Uses(choice.GetItems()), c.uses);
    }
}

TEST_F(MouldingChoice, CounterFrontKeepsItsUseAndOkCommits)
{
    CMouldingChoice choice(Items());
    choice.SetModel(L"kBackSplash", L"BS-2");
    choice.SetBackSplash(true);
    choice.SetModel(L"kNone", L"X"); // no item of that kind: nothing
    // The counter front's box is hidden: confirming leaves it in use.
    choice.CommitTo(Items());
    EXPECT_EQ(Uses(Items()), L"110111");
    const CXMLItem* backsplash = nullptr;
    for (POSITION pos = Items()->GetHeadPosition(); pos;)
        if (const CXMLItem* item = Items()->GetNext(pos); item->GetAttribute(L"K") == L"kBackSplash")
            backsplash = item;
    ASSERT_NE(backsplash, nullptr);
    EXPECT_EQ(backsplash->GetAttribute(L"ID"), L"BS-2");
    EXPECT_EQ(Items()->GetCount(), 6);
}

TEST_F(MouldingChoice, MissingPartnersStopTheChange)
{
    CXMLFileGenericNew lone;
    ASSERT_TRUE(lone.LoadFromString(LR"(<T><I K="kBaseBoard" bUse="0"/><I K="kCrown" bUse="0"/></T>)"));
    CMouldingChoice choice(lone.FindRoot()->FindChildList(L"I"));
    choice.SetCrown(true);      // no counter item: nothing changes
    choice.SetBaseBoard(true);  // needs only its own item
    EXPECT_FALSE(choice.IsUsed(L"kCrown"));
    EXPECT_TRUE(choice.IsUsed(L"kBaseBoard"));
}
} // namespace
