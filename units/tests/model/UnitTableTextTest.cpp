// The unit's table text: written from its document only when first read, and every assignment
// seen as a change.
#include "model/UnitTableText.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const wchar_t* const kTable = L"<Root><Tab Reference=\"BU60\" Category=\"kNOR\"/></Root>";

// The caller gets the only owner of the document, so a use count of 1 means that nobody else holds
// it. The ownership checks in these tests count from there.
std::shared_ptr<CXML3DTabCabinet> Parsed(const wchar_t* text)
{
    auto document = std::make_shared<CXML3DTabCabinet>();
    document->LoadFromString(CString(text));
    return document;
}
} // namespace

TEST(UnitTableText, ADocumentIsWrittenOnlyWhenTheTextIsFirstRead)
{
    auto document = Parsed(kTable);
    const CString expected = document->GetXML();
    // Makes sure the parse took: without this attribute, the comparison with expected below could
    // pass on two equally blank texts.
    ASSERT_NE(expected.Find(L"Reference=\"BU60\""), -1);

    CUnitTableText text;
    text.WriteFrom(document);
    EXPECT_EQ(text.Source(), document.get());
    EXPECT_FALSE(text.IsEmpty());
    // The two owners are the local pointer and the text. Counted after IsEmpty, this also shows
    // that asking for emptiness neither writes the text nor lets the document go.
    EXPECT_EQ(document.use_count(), 2);
    // Read: written once, the document let go.
    EXPECT_EQ(text.Text(), expected);
    EXPECT_EQ(text.Source(), nullptr);
    EXPECT_EQ(document.use_count(), 1);
    // By now the document is released, so the conversion has to answer from the text kept by the
    // first read.
    EXPECT_EQ(static_cast<const CString&>(text), expected);
}

TEST(UnitTableText, EachAssignmentIsAChange)
{
    const struct
    {
        const char* name;
        void (*assign)(CUnitTableText& text);
    } cases[] = {
        {"the same text again", [](CUnitTableText& text) { text = CString(kTable); }},
        {"another text", [](CUnitTableText& text) { text = CString(L"<Root/>"); }},
        {"nothing", [](CUnitTableText& text) { text = CString(); }},
        {"a document", [](CUnitTableText& text) { text.WriteFrom(Parsed(kTable)); }},
        {"another table's text",
         [](CUnitTableText& text) {
             // This table has been assigned once, just as text has. If revisions were counted per
             // object and copied along, both would stand at the same number and the change would
             // go unseen.
             CUnitTableText other;
             other = CString(kTable);
             text = other;
         }},
    };
    for (const auto& c : cases)
    {
        CUnitTableText text;
        text = CString(kTable);
        // Taken after the first assignment, so the first case really puts equal content over equal
        // content.
        const unsigned before = text.Revision();
        c.assign(text);
        EXPECT_NE(text.Revision(), before) << c.name;
    }
}

TEST(UnitTableText, ACopyTakesTheDocumentStillToBeWritten)
{
    auto document = Parsed(kTable);
    const CString expected = document->GetXML();
    CUnitTableText text, housed;
    text.WriteFrom(document);
    // Copied before either has been read: both then hold the same document, and reading housed
    // must not write or release what text still holds.
    housed = text;
    EXPECT_EQ(housed.Source(), document.get());
    EXPECT_EQ(housed.Text(), expected);
    // The original still writes its own.
    EXPECT_EQ(text.Source(), document.get());
    EXPECT_EQ(text, expected);
}

TEST(UnitTableText, WhatHasNoRootIsWrittenAtOnce)
{
    CUnitTableText text;
    // A document that was never loaded has no root, so there is nothing to put off and no source
    // is kept.
    text.WriteFrom(std::make_shared<CXML3DTabCabinet>());
    EXPECT_EQ(text.Source(), nullptr);
    text.WriteFrom(nullptr);
    EXPECT_EQ(text.Source(), nullptr);
    EXPECT_TRUE(text.IsEmpty());
}
