// What XML-filled controls show and select, apart from the controls.
#include "ItemFill.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// These tests cover the logic behind filled controls without any window: which items are admitted,
// what text each entry shows, which entry is selected again after a refill, which entries meet a
// condition, and how typing is completed. Items come from a small document parsed in the test,
// values from an array of records. Both become fill entries, and the later steps work on entries
// or their texts by index. The completion test passes one text from call to call, so its calls
// must stay in order.
class ItemFillTest : public ::testing::Test
{
protected:
    // The "I" list of a document made from the items' text.
    CXMLDataList* Items(const wchar_t* items)
    {
        // The fatal ASSERT macros cannot be used in a function that returns a value, so a failed
        // load is only recorded here; the caller checks the list for null.
        EXPECT_TRUE(m_document.LoadFromString(CString(L"<R>") + items + L"</R>"));
        return m_document.FindRoot()->FindChildList(L"I");
    }
    static std::vector<CString> Texts(const std::vector<SFillEntry>& entries)
    {
        std::vector<CString> texts;
        for (const SFillEntry& e : entries)
            texts.push_back(e.text);
        return texts;
    }
    CXMLFileGenericNew m_document;
};

// Each case pairs a rule for admitting items with a rule for their text, and the entries must keep
// the order of the document.
TEST_F(ItemFillTest, AdmissionsAndEntryTexts)
{
    // Ash has an empty Code and Yew has none at all; the cases expect both to be treated alike.
    CXMLDataList* list = Items(L"<I Name='Oak' K='door' Mask='5' Code='O1'/>"
                               L"<I Name='Ash' K='DOOR' Mask='4' Code=''/>"
                               L"<I Name='Elm' K='handle' Mask='2' Code='E1'/>"
                               L"<I Name='Fir' K='door' Mask='' Code='F1'/>"
                               L"<I Name='Yew' K='door' Mask='abc'/>");
    ASSERT_NE(list, nullptr);
    struct SCase
    {
        const char* name;
        ItemAdmission admit;
        ItemText text;
        std::vector<CString> expected;
    };
    // AdmitWhere2 compares the mask as text: only Ash has exactly "4", while Oak's "5" is left out
    // although it contains that bit. Ash's Code is empty, hence the single empty entry.
    const SCase cases[] = {
        {"all, display names",
         AdmitAll(),
         DisplayNameText(),
         {L"Oak", L"Ash", L"Elm", L"Fir", L"Yew"}},
        {"where, without regard to case",
         AdmitWhere(L"K", L"Door"),
         DisplayNameText(),
         {L"Oak", L"Ash", L"Fir", L"Yew"}},
        // 5 has bits 1 and 4, 4 has bit 4; 2, empty and letters (read as 0) do not.
        {"masks 1 and 4", AdmitMasked(L"Mask", 1, 4), DisplayNameText(), {L"Oak", L"Ash"}},
        {"attribute, else display name",
         AdmitAll(),
         AttributeOrDisplayName(L"Code"),
         {L"O1", L"Ash", L"E1", L"F1", L"Yew"}},
        {"no attribute name: display names",
         AdmitAll(),
         AttributeOrDisplayName(L""),
         {L"Oak", L"Ash", L"Elm", L"Fir", L"Yew"}},
        // Two pairs; an admitted item without the text attribute shows an empty entry.
        {"two pairs, attribute only",
         AdmitWhere2(L"K", L"door", L"Mask", L"4"),
         AttributeText(L"Code"),
         {L""}},
        {"a missing attribute equals the empty value",
         AdmitWhere(L"Code", L""),
         DisplayNameText(),
         {L"Ash", L"Yew"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(CollectEntries(list, c.admit, c.text)), c.expected);
    }
    EXPECT_TRUE(CollectEntries(nullptr, AdmitAll(), DisplayNameText()).empty());
}

TEST_F(ItemFillTest, ARefillSelectsTheRememberedTextAgain)
{
    // "negro" and "NEGRO" both equal the remembered "Negro" when case is ignored; the lower index,
    // 1, is expected.
    const std::vector<SFillEntry> entries = {{L"Blanco"}, {L"negro"}, {L"NEGRO"}, {L"Rojo"}};
    struct SCase
    {
        const char* name;
        // Null means that nothing was selected, which is different from a remembered empty text.
        const CString* remembered;
        int expected;
    };
    const CString negro = L"Negro";
    const CString verde = L"Verde";
    const CString empty;
    const SCase cases[] = {
        {"equal but for letter case: the first added", &negro, 1},
        {"not there any more", &verde, -1},
        {"nothing was selected", nullptr, -1},
        {"an empty remembered text matches no entry here", &empty, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindReselectIndex(entries, c.remembered), c.expected);
    }
    EXPECT_EQ(FindReselectIndex({}, &negro), -1);
}

TEST_F(ItemFillTest, ValueEntriesCarryNoItem)
{
    CXMLAttributeArray records;
    records.Add({L"X_1", L"60cm"});
    records.Add({L"X_2", L"90cm"});
    const std::vector<SFillEntry> entries = ValueEntries(&records);
    EXPECT_EQ(Texts(entries), (std::vector<CString>{L"60cm", L"90cm"}));
    // The entry is made from a plain value, so code that uses entries must expect a null item.
    EXPECT_EQ(entries[0].item, nullptr);
    EXPECT_TRUE(ValueEntries(nullptr).empty());
}

TEST_F(ItemFillTest, ConditionsCompareInDrawingUnits)
{
    CSettingsScope settings;
    CXMLAttributeArray records;
    records.Add({L"X_1", L"60cm"});
    // The record's 60 cm is 60 drawing units at the first scale and 600 at the second, so "60"
    // matches first and "600" afterwards. The entry "60cm" matches at neither scale, because
    // entries are expected as bare numbers.
    const std::vector<CString> entries = {L"60", L"60cm", L"600"};

    settings.MeterToUnit(100); // centimetres
    EXPECT_EQ(EvaluateEntryConditions(entries, &records), (std::vector<std::uint8_t>{1, 0, 0}));
    settings.MeterToUnit(1000); // millimetres
    EXPECT_EQ(EvaluateEntryConditions(entries, &records), (std::vector<std::uint8_t>{0, 0, 1}));
    // Without records the result still has one flag for each entry, all 0.
    EXPECT_EQ(EvaluateEntryConditions(entries, nullptr), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(ItemFillTest, TypeAheadCompletesAndTakesBackAKeyThatMatchesNothing)
{
    const std::vector<CString> entries = {L"Blanco", L"Negro"};
    // Each call reads and updates this text; it is how a key that matches nothing finds its way
    // back.
    CString lastMatch;
    // "b": Blanco, with its last five letters selected for overtyping.
    STypeAhead step = CompleteTyping(entries, L"b", 1, 1, lastMatch);
    EXPECT_EQ(step.selectIndex, 0);
    EXPECT_EQ(step.editText, CString(L"Blanco"));
    EXPECT_EQ(step.selStart, 1);
    EXPECT_EQ(step.selEnd, 6);
    // What is kept is the typed "b", not the completed "Blanco". The next step needs it to select
    // from position 1 again.
    EXPECT_EQ(lastMatch, CString(L"b"));
    // "x" overtypes the selection: "bx" matches nothing, Blanco comes back the same way.
    step = CompleteTyping(entries, L"bx", 2, 2, lastMatch);
    EXPECT_EQ(step.selectIndex, 0);
    EXPECT_EQ(step.editText, CString(L"Blanco"));
    EXPECT_EQ(step.selStart, 1);
    EXPECT_EQ(step.selEnd, 6);
    // "NE" in capitals finds Negro.
    step = CompleteTyping(entries, L"NE", 2, 2, lastMatch);
    EXPECT_EQ(step.selectIndex, 1);
    EXPECT_EQ(step.editText, CString(L"Negro"));
    // The typed "NE" takes on the entry's spelling, and the selection starts after these two
    // letters.
    EXPECT_EQ(step.selStart, 2);
    // Nothing matched yet: the typed text stays.
    CString none;
    // A fresh text is passed, because the one used so far would bring an earlier match back.
    step = CompleteTyping(entries, L"z", 1, 1, none);
    EXPECT_EQ(step.selectIndex, -1);
    EXPECT_EQ(step.editText, CString(L"z"));
}
} // namespace
