// What the door and window dialogs show and write, on a small doors library.
#include "OpeningChoice.h"
#include "BuildFolders.h"
#include "OpeningRecords.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// gtest builds a new fixture for each test, so every test starts from the unit, language and
// library that SetUp gives, and sets another unit or language itself where it needs one.
class OpeningChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.MeterToUnit(100); // centimetres
        m_settings.Language(L"ENU");
        // Each type has one trait the tests depend on: D1 has Spanish and inch texts, W1 has a
        // height without a unit and both kinds of model, N has no model at all, and the rest have
        // paths of different forms. Changing an attribute here changes the expected values below.
        // If loading fails, gtest skips the test body.
        ASSERT_TRUE(m_library.LoadFromString(
            L"<L>"
            L"<I ID='D1' Name='Single' Name_ESP='Sencilla' Width='825mm' Height='2030mm' "
            L"Depth='40mm' Width_ENU='32' Height_ENU='80i' DWG='ad1'/>"
            L"<I ID='W1' Name='Casement' Width='100cm' Height='120' Depth='7cm' DWG='aw1' "
            L"XPRM='W1'/>"
            L"<I ID='N' Name='Bare' Width='1m' Height='2m'/>"
            L"<I ID='E1' Name='Escaping' Width='80' Height='200' DWG='..\\..\\..\\etc\\passwd'/>"
            L"<I ID='E2' Name='Absolute' Width='80' Height='200' XPRM='/tmp/evil'/>"
            L"<I ID='E3' Name='Drive' Width='80' Height='200' DWG='C:\\blocks\\x'/>"
            L"<I ID='B1' Name='Nested' Width='80' Height='200' DWG='blocks\\..\\ad2'/>"
            L"</L>"));
    }

    // The id must be one from SetUp's library: a missing one is only reported before the pointer
    // is turned into a reference. The result points into m_library and must not outlive the
    // fixture.
    const CXMLItem& Type(const wchar_t* id)
    {
        const CXMLItem* item =
            FindItemByAttribute(m_library.FindRoot()->FindChildList(L"I"), L"ID", id);
        EXPECT_NE(item, nullptr) << ToUtf8(id);
        return *item;
    }

    // Declared before the library, so the settings are in place before it is built and are
    // destroyed after it.
    CSettingsScope m_settings;
    CXMLFileGenericNew m_library;
};
} // namespace

TEST_F(OpeningChoiceTest, SizeTextsFollowTheDrawingUnit)
{
    // Spanish texts: in English the "_ENU" attributes are also the localized ones.
    m_settings.Language(L"ESP");
    // The texts come back exactly as stored, with no conversion: D1 keeps "32" without a suffix
    // beside "80i" with one. The inch symbol is recognised in either letter case.
    const struct
    {
        const wchar_t* id;
        const wchar_t* symbol;
        const wchar_t* width;
        const wchar_t* height;
    } cases[] = {
        // An inch scale takes the inch texts where the type has them, as stored.
        {L"D1", L"i", L"32", L"80i"},
        {L"D1", L"I", L"32", L"80i"},
        // Without them the type's own texts, unit suffix kept.
        {L"W1", L"i", L"100cm", L"120"},
        // Any other unit ignores the inch texts.
        {L"D1", L"cm", L"825mm", L"2030mm"},
        {L"D1", L"mm", L"825mm", L"2030mm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.id) + " " + ToUtf8(c.symbol));
        const SOpeningSizeTexts texts = GetOpeningSizeTexts(Type(c.id), c.symbol);
        EXPECT_EQ(texts.width, c.width);
        EXPECT_EQ(texts.height, c.height);
    }
}

TEST_F(OpeningChoiceTest, ModelFileAndTypesThatLeaveTheDataFolder)
{
    // A program name gets ".xprm" added, while a block name is passed on as it stands. In B1 the
    // step up cancels "blocks" and the path ends at "ad2" inside the folder; E1 climbs from the
    // start, E2 begins at the root and E3 names a drive.
    const struct
    {
        const wchar_t* id;
        const wchar_t* modelFile;
        bool offered;
    } cases[] = {
        {L"W1", L"W1.xprm", true}, // the program wins over the block
        {L"D1", L"ad1", true},
        {L"N", L"", true}, // neither: an empty model file
        {L"E1", L"..\\..\\..\\etc\\passwd", false},
        {L"E2", L"/tmp/evil.xprm", false},
        {L"E3", L"C:\\blocks\\x", false},
        {L"B1", L"blocks\\..\\ad2", true}, // climbs back down inside the folder
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.id));
        // The model file is returned even for a type that is not offered, so a caller has to ask
        // IsOfferedOpeningType as well; the path itself gives no sign of refusal.
        EXPECT_EQ(GetOpeningModelFile(Type(c.id)), c.modelFile);
        EXPECT_EQ(IsOfferedOpeningType(Type(c.id)), c.offered);
    }
}

TEST_F(OpeningChoiceTest, TypedSizesAreCheckedFieldByFieldThenAgainstTheWall)
{
    // The height limit applies to elevation plus height for a window and to the height alone for a
    // door. The width is compared on its own.
    tagOpeningLimits wall;
    wall.largestWidth = 300;
    wall.largestHeight = 210;
    // A marker for the table only: the loop turns it into a null pointer, which is how
    // ReadOpeningSizes is told that there is no elevation field. An empty text would instead mean
    // a field left blank.
    const CString none = L"<door>";
    const struct
    {
        const char* name;
        const wchar_t* width;
        const wchar_t* height;
        const wchar_t* elevation; // "<door>": no elevation field
        const tagOpeningLimits* limits;
        OpeningCheck check;
        OpeningField field;
        // What is left in the sizes shows where reading stopped. Fields are read as width, height,
        // elevation, and the first bad one ends it: a zero width leaves the height at 0 although
        // "100" was typed, while a height of -100 is stored before it is refused. The wall is
        // compared only after every field has been read, so "wider than the wall" still has its
        // height of 100.
        double readWidth, readHeight, readElevation;
    } cases[] = {
        // 100 + 120 = 220 > 210; 90 + 120 = 210 is exactly the wall.
        {"window over the wall's top", L"100", L"120", L"100", &wall, OpeningCheck::kBeyondLimits,
         OpeningField::kHeight, 100, 120, 100},
        {"window up to the wall's top", L"100", L"120", L"90", &wall, OpeningCheck::kAccepted,
         OpeningField::kWidth, 100, 120, 90},
        {"door higher than the wall", L"80", L"211", L"<door>", &wall, OpeningCheck::kBeyondLimits,
         OpeningField::kHeight, 80, 211, 0},
        {"door as high as allowed", L"80", L"210", L"<door>", &wall, OpeningCheck::kAccepted,
         OpeningField::kWidth, 80, 210, 0},
        {"wider than the wall", L"301", L"100", L"<door>", &wall, OpeningCheck::kBeyondLimits,
         OpeningField::kWidth, 301, 100, 0},
        {"no wall: any size", L"9000", L"9000", L"9000", nullptr, OpeningCheck::kAccepted,
         OpeningField::kWidth, 9000, 9000, 9000},
        // Units: 0.8 m = 80 cm; 32 in = 81.28 cm; a decimal comma.
        {"units typed", L"0.8m", L"32i", L"80,5", &wall, OpeningCheck::kAccepted,
         OpeningField::kWidth, 80, 81.28, 80.5},
        {"width not a number", L"wide", L"100", L"<door>", &wall, OpeningCheck::kNotNumber,
         OpeningField::kWidth, 0, 0, 0},
        {"height empty", L"80", L"", L"<door>", &wall, OpeningCheck::kNotNumber,
         OpeningField::kHeight, 80, 0, 0},
        {"elevation not a number", L"80", L"100", L"low", &wall, OpeningCheck::kNotNumber,
         OpeningField::kElevation, 80, 100, 0},
        {"zero width", L"0", L"100", L"<door>", &wall, OpeningCheck::kNotPositive,
         OpeningField::kWidth, 0, 0, 0},
        {"negative height", L"80", L"-100", L"<door>", &wall, OpeningCheck::kNotPositive,
         OpeningField::kHeight, 80, -100, 0},
        {"negative elevation", L"80", L"100", L"-1", &wall, OpeningCheck::kNotPositive,
         OpeningField::kElevation, 80, 100, -1},
        {"elevation on the floor", L"80", L"100", L"0", &wall, OpeningCheck::kAccepted,
         OpeningField::kWidth, 80, 100, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SOpeningSizes sizes;
        // Needs a variable of its own because its address is passed on and has to stay valid
        // during the call.
        const CString elevation = c.elevation;
        const SOpeningVerdict verdict = ReadOpeningSizes(
            c.width, c.height, elevation == none ? nullptr : &elevation, c.limits, sizes);
        EXPECT_EQ(verdict.check, c.check);
        // The field has a meaning only when something was refused; the kWidth in the accepted rows
        // is a filler and is not compared.
        if (c.check != OpeningCheck::kAccepted)
        {
            EXPECT_EQ(verdict.field, c.field);
        }
        // Converted values such as 32 * 2.54 = 81.28 have no exact binary form, hence the
        // tolerance.
        EXPECT_NEAR(sizes.width, c.readWidth, 1e-9);
        EXPECT_NEAR(sizes.height, c.readHeight, 1e-9);
        EXPECT_NEAR(sizes.elevation, c.readElevation, 1e-9);
    }
}

TEST_F(OpeningChoiceTest, RecordTakesTheTypeAndTheUnitFactor)
{
    m_settings.Language(L"ESP");
    tagOpeningStruct record;
    // A value set beforehand, so that it shows if the door call below writes the elevation: the 99
    // passed to it must not arrive here.
    record.elevation = 33;
    FillOpeningRecord(Type(L"D1"), {82, 205, 99}, false, record);
    // The record keeps the typed 82 apart from the type's own 82.5, which goes into libraryWidth.
    EXPECT_DOUBLE_EQ(record.width, 82);
    EXPECT_DOUBLE_EQ(record.height, 205);
    EXPECT_DOUBLE_EQ(record.elevation, 33) << "a door leaves the elevation";
    EXPECT_EQ(record.modelFile, L"ad1");
    EXPECT_EQ(record.identifier, L"D1");
    EXPECT_EQ(record.name, L"Sencilla");
    // 825 mm, 2030 mm, 40 mm in centimetres.
    EXPECT_DOUBLE_EQ(record.libraryWidth, 82.5);
    EXPECT_DOUBLE_EQ(record.libraryHeight, 203);
    EXPECT_DOUBLE_EQ(record.libraryDepth, 4);
    // One centimetre of the drawing is 10 of the library's millimetres.
    EXPECT_DOUBLE_EQ(record.unitFactor, 10);

    // The same record is filled again on purpose: whatever D1 left in it has to be replaced. This
    // time the flag is true, so the elevation of 90 is taken over.
    FillOpeningRecord(Type(L"W1"), {100, 120, 90}, true, record);
    EXPECT_DOUBLE_EQ(record.elevation, 90);
    EXPECT_EQ(record.modelFile, L"W1.xprm");
    EXPECT_EQ(record.name, L"Casement") << "no Spanish name: the plain one";
    EXPECT_DOUBLE_EQ(record.libraryHeight, 120) << "no unit: drawing units";
    EXPECT_DOUBLE_EQ(record.unitFactor, 1) << "centimetres in a centimetre drawing";

    m_settings.MeterToUnit(1000); // millimetres: one of them is 0.1 cm of the library
    FillOpeningRecord(Type(L"W1"), {1000, 1200, 900}, true, record);
    EXPECT_DOUBLE_EQ(record.unitFactor, 0.1);
    // The type's 100 cm expressed in the new drawing unit: 1 m is 1000 mm.
    EXPECT_DOUBLE_EQ(record.libraryWidth, 1000);

    FillOpeningRecord(Type(L"N"), {1000, 2000, 0}, false, record);
    // N has no model, so the "W1.xprm" of the call before has to be cleared and not left standing.
    EXPECT_EQ(record.modelFile, L"");
    // The drawing is still in millimetres, and one of them is 0.001 of the metres in which N is
    // given.
    EXPECT_DOUBLE_EQ(record.unitFactor, 0.001) << "metres";
}

// The type an opening names, whatever language named it: the one the dialog opens on and the
// one an edit left unchanged keeps.
TEST_F(OpeningChoiceTest, TheTypeARecordNamesInAnyLanguageOrByItsModel)
{
    // The name is tried first, in any of the type's languages and without regard to letter case;
    // the model file counts only when no name fits. So "Casement" with "ad1" gives W1, though
    // "ad1" belongs to D1. The model file also ignores case: "AD1" finds "ad1".
    const struct
    {
        const char* name;
        const wchar_t* language;
        const wchar_t* recordName;
        const wchar_t* modelFile;
        const wchar_t* found; // the type's ID; empty: none
    } cases[] = {
        {"named in Spanish, the program in English", L"ENU", L"Sencilla", L"ad1", L"D1"},
        {"named in English, the program in Spanish", L"ESP", L"Single", L"ad1", L"D1"},
        {"another case", L"ENU", L"sENCILLA", L"", L"D1"},
        {"the name before the model file", L"ENU", L"Casement", L"ad1", L"W1"},
        {"no name: the model file", L"ESP", L"", L"W1.xprm", L"W1"},
        {"a name no type has: the model file", L"ENU", L"Porta singola", L"AD1", L"D1"},
        {"neither known", L"ENU", L"Revolving", L"rd9", L""},
        {"a new opening", L"ENU", L"", L"", L""},
    };
    // N stands first and has no model file. If an empty model file were allowed to match, the new
    // opening in the last case would find N instead of nothing.
    const std::vector<const CXMLItem*> types = {&Type(L"N"), &Type(L"W1"), &Type(L"D1")};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set for each case before the search, because the result must be the same whichever
        // language is current.
        m_settings.Language(c.language);
        tagOpeningStruct record;
        record.name = c.recordName;
        record.modelFile = c.modelFile;
        const CXMLItem* found = FindRecordType(types, record);
        // No match is turned into an empty text, so that the cases with no type can be compared in
        // the same way as the others.
        EXPECT_EQ(found ? found->GetAttribute(L"ID") : CString(), c.found);
    }
}

TEST_F(OpeningChoiceTest, DemoDoorsAndWindowsAreMetricInEveryLanguageAndUnit)
{
    // A centimetre project showed the single door as "32i" x "80i" beside the double door's
    // "145cm" in English: every type of the demo library gives metric sizes whatever the
    // language, and an inch drawing unit shows those too (OK converts them).
    CXMLFileGenericNew demo;
    ASSERT_TRUE(demo.LoadPlain(CString(buildfolders::DemoSources()) +
                               L"/lib.dll/lib/arch/doors/doors.xml"));
    // In effect a text of two or more characters that ends in "m" passes. A bare number or an inch
    // text such as "32i" fails.
    const auto metric = [](const CString& text)
    {
        return text.Right(2).CompareNoCase(L"cm") == 0 || text.Right(2).CompareNoCase(L"mm") == 0 ||
               (text.Right(1).CompareNoCase(L"m") == 0 && text.GetLength() > 1);
    };
    // Counts the types visited. Without the check at the end, a file with no items would pass
    // because the loops had nothing to test. The expected 5 has to be changed along with the demo
    // library.
    int types = 0;
    const CXMLDataList* categories = demo.FindRoot()->FindChildList(L"Category");
    ASSERT_NE(categories, nullptr);
    for (POSITION c = categories->GetHeadPosition(); c;)
    {
        const CXMLDataList* items = categories->GetNext(c)->FindChildList(L"I");
        // A category without items gives a null list and is passed over.
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem& type = *items->GetNext(pos);
            ++types;
            // Eight languages by four units make 32 combinations for each type, or 160 for the
            // five types, each with a width and a height to check.
            for (const wchar_t* language :
                 {L"ENU", L"ENG", L"ESP", L"FRA", L"DEU", L"PTG", L"ITA", L"CHS"})
                for (const wchar_t* unit : {L"cm", L"mm", L"m", L"i"})
                {
                    m_settings.Language(language);
                    const SOpeningSizeTexts texts = GetOpeningSizeTexts(type, unit);
                    // Names the type, language and unit, since a failure inside these loops could
                    // not be told apart by its line.
                    SCOPED_TRACE(ToUtf8(type.GetAttribute(L"ID").Str()) + " " + ToUtf8(language) +
                                 " " + ToUtf8(unit));
                    EXPECT_TRUE(metric(texts.width)) << ToUtf8(texts.width.Str());
                    EXPECT_TRUE(metric(texts.height)) << ToUtf8(texts.height.Str());
                }
        }
    }
    EXPECT_EQ(types, 5);
}
