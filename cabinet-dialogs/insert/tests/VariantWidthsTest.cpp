// The variant widths of the cabinet and appliance panels: the family's widths with those the
// entry lacks disabled, widths written with units, an entry without any width attribute, and
// the sibling of another width.
#include "VariantWidths.h"

#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// Outer items are families and inner ones their entries. In "plain", A has 40 and 60 and B has 50,
// so 50 is a family width that A lacks. "units" holds the same widths in mixed spellings, and
// "none" has no X_ attributes, only a Var value.
const wchar_t* const kCatalog = LR"(<Catalog>
  <I Name="plain" X_1="40" X_2="50" X_3="60">
    <I Name="A" X_1="40" X_2="60"/>
    <I Name="B" X_1="50"/>
  </I>
  <I Name="units" X_1="40cm" X_2="50cm" X_3="60cm">
    <I Name="A" X_1="40CM" X_2="0.6m"/>
    <I Name="B" X_1="500mm"/>
  </I>
  <I Name="none">
    <I Name="A"><Var Name="X" Type="InputX" Value="45cm"/></I>
  </I>
</Catalog>)";

class VariantWidths : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_catalog.LoadFromString(kCatalog)); }
    // The family is looked up first because an entry called A occurs in every family. The result
    // points into m_catalog, so the sibling test can compare entries by address.
    CXMLItem* Entry(const wchar_t* family, const wchar_t* name)
    {
        CXMLItem* group = FindItemByAttribute(m_catalog.FindRoot()->FindChildList(L"I"), L"Name", family);
        return FindItemByAttribute(group->FindChildList(L"I"), L"Name", name);
    }
    // Joins the list into one string, so a single comparison covers order, text and enabled state.
    static CString Shown(const std::vector<SVariantWidth>& list)
    {
        CString text;
        for (const SVariantWidth& w : list)
            text += w.text + (w.enabled ? L"+ " : L"- ");
        return text;
    }
    CXMLFileGenericNew m_catalog;
};

TEST_F(VariantWidths, FamilyWidthsWithTheMissingOnesDisabled)
{
    const struct
    {
        const wchar_t* family;
        const wchar_t* previous;
        const wchar_t* shown;
        // Zero-based position that also counts disabled widths: 60 is at 2 although it is only the
        // second enabled one.
        int selected;
    } cases[] = {
        {L"plain", L"60", L"40+ 50- 60+ ", 2},
        {L"plain", L"50", L"40+ 50- 60+ ", 0}, // the old choice is disabled: the first enabled
        {L"plain", L"", L"40+ 50- 60+ ", 0},
        // Texts with units: "40CM" and "0.6m" are the family's "40cm" and "60cm".
        {L"units", L"60CM", L"40cm+ 50cm- 60cm+ ", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        // Neither a position nor the -1 of an empty list, so a call that leaves it unset fails the
        // check below.
        int selected = -2;
        EXPECT_EQ(Shown(BuildVariantWidths(Entry(c.family, L"A"), VariantPanel::kCabinet,
                                           c.previous, selected)),
                  c.shown);
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(VariantWidths, EntryWithoutWidthAttributesShowsItsOwnWidth)
{
    int selected = -2;
    const auto cabinet =
        BuildVariantWidths(Entry(L"none", L"A"), VariantPanel::kCabinet, L"", selected);
    // The Var's "45cm" appears without its unit, whereas family texts such as "40cm" keep theirs.
    EXPECT_EQ(Shown(cabinet), L"45+ ");
    EXPECT_EQ(selected, 0);
    // A null entry gives an empty list and moves selected from 0 to -1.
    EXPECT_TRUE(BuildVariantWidths(nullptr, VariantPanel::kCabinet, L"", selected).empty());
    EXPECT_EQ(selected, -1);
}

TEST_F(VariantWidths, SiblingOfAnotherWidth)
{
    EXPECT_EQ(FindVariantSibling(Entry(L"plain", L"A"), L"50"), Entry(L"plain", L"B"));
    EXPECT_EQ(FindVariantSibling(Entry(L"plain", L"B"), L"60"), Entry(L"plain", L"A"));
    // B's width is written 500mm, which equals 50cm.
    EXPECT_EQ(FindVariantSibling(Entry(L"units", L"A"), L"50cm"), Entry(L"units", L"B"));
    EXPECT_EQ(FindVariantSibling(Entry(L"plain", L"A"), L"70"), nullptr);
    EXPECT_TRUE(SameWidth(L"40cm", L"400mm"));
    // Equal numbers are not enough: 40m is 4000cm.
    EXPECT_FALSE(SameWidth(L"40cm", L"40m"));
    EXPECT_FALSE(SameWidth(L"abc", L"40"));
}
} // namespace
