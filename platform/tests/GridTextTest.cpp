// A cell's text: short texts kept inside the text object, a longer one in a block of its own
// that later texts reuse while they fit.
#include "ui/GridText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Where the text's characters lie.
enum class EWhere
{
    Inside,   // within the object itself
    NewBlock, // outside, in another place than before
    SameBlock // outside, where the text before lay
};

bool LiesInside(const CGridText& text)
{
    const auto* chars = reinterpret_cast<const unsigned char*>(text.View().data());
    const auto* object = reinterpret_cast<const unsigned char*>(&text);
    return chars >= object && chars < object + sizeof text;
}
} // namespace

// One text written over again and again, as a cell of a grid filled again and again is.
TEST(GridText, ShortTextsLieInsideALongOnesBlockServesTheTextsAfterIt)
{
    const std::wstring description = L"Base unit with two doors and one shelf"; // 38
    const std::wstring longer(60, L'x');
    const struct
    {
        const char* name;
        std::wstring text;
        EWhere where;
    } steps[] = {
        {"empty", L"", EWhere::Inside},
        {"a measure", L"60cm", EWhere::Inside},
        {"as many characters as fit inside", L"BU2D60", EWhere::Inside},
        {"one more", L"BU2D60X", EWhere::NewBlock},
        {"a description: 38 characters", description, EWhere::NewBlock},
        {"a short text after it", L"Left", EWhere::SameBlock},
        {"a text as long as the block", std::wstring(40, L'y'), EWhere::SameBlock},
        {"longer than the block", longer, EWhere::NewBlock},
    };
    CGridText text;
    const wchar_t* before = text.View().data();
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        text = step.text;
        EXPECT_EQ(text, step.text);
        EXPECT_EQ(text.GetLength(), static_cast<int>(step.text.size()));
        EXPECT_EQ(text.IsEmpty(), step.text.empty());
        EXPECT_EQ(LiesInside(text), step.where == EWhere::Inside);
        if (step.where != EWhere::Inside)
            EXPECT_EQ(text.View().data() == before, step.where == EWhere::SameBlock);
        before = text.View().data();
    }
}

TEST(GridText, EmptiedCopiedAndWrittenFromItself)
{
    CGridText text;
    text = L"Base unit with two doors";
    const wchar_t* block = text.View().data();
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text, L"");
    text = L"Tall unit";
    EXPECT_EQ(text.View().data(), block) << "the block kept for the next text";

    // A copy has its own characters.
    const CGridText copy = text;
    text = L"Wall unit";
    EXPECT_EQ(copy, L"Tall unit");
    EXPECT_EQ(copy.Text(), CString(L"Tall unit"));

    // A part of the text written over it, outside and inside.
    text = text.View().substr(5);
    EXPECT_EQ(text, L"unit");
    CGridText inside;
    inside = L"60cm";
    inside = inside.View().substr(2);
    EXPECT_EQ(inside, L"cm");
}
