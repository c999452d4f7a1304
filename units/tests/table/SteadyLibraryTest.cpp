// A steady stretch (an open): the library is asked once per material name and then answered
// from what was kept; outside one, it is asked every time and its changes are seen at once.
#include "table/MaterialLayers.h"
#include "table/SteadyLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
class CCountingMaterials : public IUnitMaterials
{
public:
    std::map<std::wstring, std::wstring> answers;
    std::map<std::wstring, int> asked;
    bool GetMaterialBuffer(int folder, const CString& name, CString& text) override
    {
        ++asked[name.Str()];
        auto found = answers.find(name.Str());
        if (folder != 1 || found == answers.end())
            return false;
        text = CString(found->second.c_str());
        return true;
    }
};

CString Picture(IUnitMaterials& materials, const wchar_t* name)
{
    SCommonMaterial material;
    return ReadCommonMaterial(&materials, CString(name), material) ? material.texture
                                                                   : CString(L"(none)");
}

const wchar_t* const kOak = LR"(<Root><Material Name="OAK" A_41="oak.jpg"/></Root>)";
const wchar_t* const kPine = LR"(<Root><Material Name="OAK" A_41="pine.jpg"/></Root>)";
} // namespace

TEST(SteadyLibrary, OutsideAStretchEveryLookupAsksTheLibraryAndSeesItsChanges)
{
    CCountingMaterials library;
    library.answers[L"OAK"] = kOak;
    EXPECT_EQ(Picture(library, L"OAK"), L"oak.jpg");
    EXPECT_EQ(Picture(library, L"OAK"), L"oak.jpg");
    library.answers[L"OAK"] = kPine;
    EXPECT_EQ(Picture(library, L"OAK"), L"pine.jpg");
    EXPECT_EQ(library.asked[L"OAK"], 3);
    EXPECT_FALSE(CSteadyLibrary::IsActive());
}

TEST(SteadyLibrary, WithinAStretchEachNameIsAskedOnceAndWhatWasKeptGoesWithIt)
{
    CCountingMaterials library, other;
    library.answers[L"OAK"] = kOak;
    other.answers[L"OAK"] = kPine;
    {
        CSteadyLibrary steady;
        EXPECT_TRUE(CSteadyLibrary::IsActive());
        EXPECT_EQ(Picture(library, L"OAK"), L"oak.jpg");
        EXPECT_EQ(Picture(library, L"GONE"), L"(none)");
        {
            CSteadyLibrary nested;
            EXPECT_EQ(Picture(library, L"OAK"), L"oak.jpg");
            EXPECT_EQ(Picture(library, L"GONE"), L"(none)");
        }
        // The inner scope's end keeps what the outer one holds.
        EXPECT_TRUE(CSteadyLibrary::IsActive());
        EXPECT_EQ(Picture(library, L"OAK"), L"oak.jpg");
        // Another library is asked for itself.
        EXPECT_EQ(Picture(other, L"OAK"), L"pine.jpg");
        EXPECT_EQ(library.asked[L"OAK"], 1);
        EXPECT_EQ(library.asked[L"GONE"], 1);
        EXPECT_EQ(other.asked[L"OAK"], 1);
    }
    EXPECT_FALSE(CSteadyLibrary::IsActive());
    // A change made after the stretch is seen: nothing kept outlives it.
    library.answers[L"OAK"] = kPine;
    EXPECT_EQ(Picture(library, L"OAK"), L"pine.jpg");
    EXPECT_EQ(library.asked[L"OAK"], 2);
}

TEST(SteadyLibrary, NoLibraryOrNoNameAsksNothing)
{
    CCountingMaterials library;
    library.answers[L""] = kOak;
    CSteadyLibrary steady;
    CString text(L"old");
    EXPECT_FALSE(CSteadyLibrary::CommonMaterialAnswer(nullptr, CString(L"OAK"), text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(CSteadyLibrary::CommonMaterialAnswer(&library, CString(), text));
    EXPECT_TRUE(library.asked.empty());
}

// What is checked once per stretch tells stretches apart by their numbers: a nested scope is
// part of its outer stretch, every new outermost scope is a stretch of its own.
TEST(SteadyLibrary, EachOutermostScopeIsAStretchOfItsOwnNumber)
{
    EXPECT_EQ(CSteadyLibrary::StretchNumber(), 0u);
    unsigned long first = 0;
    {
        CSteadyLibrary steady;
        first = CSteadyLibrary::StretchNumber();
        EXPECT_NE(first, 0u);
        {
            CSteadyLibrary nested;
            EXPECT_EQ(CSteadyLibrary::StretchNumber(), first);
        }
        EXPECT_EQ(CSteadyLibrary::StretchNumber(), first);
    }
    EXPECT_EQ(CSteadyLibrary::StretchNumber(), 0u);
    CSteadyLibrary next;
    EXPECT_NE(CSteadyLibrary::StretchNumber(), 0u);
    EXPECT_NE(CSteadyLibrary::StretchNumber(), first);
}
