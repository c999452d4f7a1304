/*
 * Loads preferences from text, from another document and from a data archive, and checks what the
 * lookups by group and name then find. One table of cases serves several tests, so each way of
 * loading has to give the same answers. All of them work on the global thePreferences, which the
 * fixtures clear before and after each test. Failed lookups are checked as closely as successful
 * ones: they must leave the caller's variable alone and add nothing to the document.
 */
#include "ArchiveTestFixture.h"
#include "TextTestSupport.h"

#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "prefs/XMLPreferences.h"
#include "services/MessageRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Holds the awkward input on purpose: a second Wall_width, a Var without Nemo, one without Value,
// two groups whose names differ only in case, and a group without a name. The rows of kCases
// depend on this order.
const char* const kPreferences = R"(<?xml version="1.0" encoding="utf-8"?>
<Preferences>
  <G Group="1">
    <Var Nemo="Wall_width" Value="7cm"/>
    <Var Nemo="Wall_height" Value="220cm"/>
    <Var Nemo="Wall_Material" Value="Brick.jpg"/>
    <Var Nemo="Wall_Material_Angle" Value="-45.5"/>
    <Var Nemo="Floor_Material"/>
    <Var Nemo="Wall_width" Value="99cm"/>
    <Var Value="no name"/>
  </G>
  <G Group="General">
    <Var Nemo="App_offset_counter" Value="2,5cm"/>
  </G>
  <G Group="general">
    <Var Nemo="Only_in_second_group" Value="1"/>
  </G>
  <G>
    <Var Nemo="Without_group" Value="1"/>
  </G>
</Preferences>
)";

// Every test starts and ends with empty preferences: they are one global of the deliverable.
class Prefs : public ::testing::Test
{
protected:
    void SetUp() override { thePreferences.Clear(); }
    void TearDown() override { thePreferences.Clear(); }
};

// Rows for a failed lookup stop after found, since text and number are compared only when
// something is found.
struct PrefCase
{
    const char* name;
    const wchar_t* group;
    const wchar_t* nemo;
    bool found;
    const wchar_t* text = L""; // GetPreference
    double number = 0.0;       // GetPreferenceValue
};

// A lookup with an empty group must fail even though the document has a <G> without a Group
// attribute. Finding a Var is separate from its having a number: "Brick.jpg" is found and gives 0.
const PrefCase kCases[] = {
    {"length text and its leading number", L"1", L"Wall_height", true, L"220cm", 220},
    {"group and name without regard to case", L"GENERAL", L"app_OFFSET_counter", true, L"2,5cm",
     2}, // a "," ends the number: the C conventions
    {"first of two Vars of one name", L"1", L"Wall_width", true, L"7cm", 7},
    {"Var without Value", L"1", L"Floor_Material", true, L"", 0},
    {"text that starts with no number", L"1", L"Wall_Material", true, L"Brick.jpg", 0},
    {"signed decimal", L"1", L"Wall_Material_Angle", true, L"-45.5", -45.5},
    {"only the first group of a name is searched", L"general", L"Only_in_second_group", false},
    {"missing preference", L"1", L"Arch_Door_Width", false},
    {"missing group", L"2", L"Wall_width", false},
    {"empty group finds nothing", L"", L"Without_group", false},
    {"empty name finds nothing", L"1", L"", false},
};

// Expects the preferences to be loaded already. The three lookups have to agree on each row, and
// the starting values "unchanged" and -1.0 show whether a failed one wrote to its output.
void CheckCases()
{
    for (const PrefCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CString text = L"unchanged";
        double number = -1.0;
        EXPECT_EQ(GetPreference(c.group, c.nemo, text), c.found);
        EXPECT_EQ(GetPreferenceValue(c.group, c.nemo, number), c.found);
        EXPECT_EQ(FindPreference(c.group, c.nemo) != nullptr, c.found);
        EXPECT_EQ(text, c.found ? CString(c.text) : CString(L"unchanged"));
        EXPECT_DOUBLE_EQ(number, c.found ? c.number : -1.0);
    }
}
} // namespace

TEST_F(Prefs, LookupsByGroupAndName)
{
    ASSERT_TRUE(thePreferences.LoadFromUTF8(kPreferences));
    CheckCases();
}

TEST_F(Prefs, NumbersIgnoreTheProcessLocale)
{
    ASSERT_TRUE(thePreferences.LoadFromUTF8(kPreferences));
    // Set after the load, so only the lookups run under it. A conversion that followed this locale
    // would read "2,5cm" as 2.5 and "-45.5" as -45, where the table wants 2 and -45.5.
    CCommaLocaleScope locale;
    if (!locale.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    CheckCases();
}

TEST_F(Prefs, EmptyOrFailedDocumentsFindNothing)
{
    const struct
    {
        const char* name;
        const char* text; // null: never loaded
    } cases[] = {
        {"never loaded", nullptr},
        {"not well formed", "<Preferences><G Group=\"1\"><Var Nemo=\"Wall_width\" Value=\"7cm\">"},
        {"root without groups", "<Preferences/>"},
        {"group without Vars", "<Preferences><G Group=\"1\"/></Preferences>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        thePreferences.Clear();
        // The result is not checked because the row that is not well formed is meant to fail.
        if (c.text)
            thePreferences.LoadFromUTF8(c.text);
        // Taken before the lookups, since whether a root exists differs from row to row.
        const bool hadRoot = thePreferences.FindRoot() != nullptr;
        CString text = L"unchanged";
        double number = -1.0;
        EXPECT_FALSE(GetPreference(L"1", L"Wall_width", text));
        EXPECT_FALSE(GetPreferenceValue(L"1", L"Wall_width", number));
        EXPECT_EQ(text, L"unchanged");
        EXPECT_EQ(number, -1.0);
        EXPECT_EQ(thePreferences.FindRoot() != nullptr, hadRoot) << "a lookup makes nothing";
    }
}

TEST_F(Prefs, LoadFromDocumentKeepsACopy)
{
    {
        CXMLFileGenericNew loaded;
        ASSERT_TRUE(loaded.LoadFromUTF8(kPreferences));
        ASSERT_TRUE(thePreferences.LoadFromDocument(loaded));
    } // the source is gone: the preferences hold their own items
    EXPECT_TRUE(thePreferences.IsLoaded());
    CheckCases();

    CXMLFileGenericNew empty;
    // Loading from a document without content fails and also discards what was loaded before; the
    // old preferences do not survive it.
    EXPECT_FALSE(thePreferences.LoadFromDocument(empty));
    CString text;
    EXPECT_FALSE(GetPreference(L"1", L"Wall_height", text)) << "a failed load leaves it empty";
    EXPECT_EQ(thePreferences.FindRoot(), nullptr);
}

namespace
{
class PrefsArchive : public CArchiveTestFixture
{
protected:
    void SetUp() override
    {
        CArchiveTestFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // check for it and stop too.
        if (HasFatalFailure())
            return;
        thePreferences.Clear();
        m_settings.SubProduct(0);
    }
    void TearDown() override
    {
        thePreferences.Clear();
        CArchiveTestFixture::TearDown();
    }
};
} // namespace

// The preferences are not cleared between rows, so the order matters. The first row needs them
// empty, and the last needs an earlier load: LoadPreferences then returns false, yet the height is
// still found.
TEST_F(PrefsArchive, StartUpReadsTheFileInEitherFormWithoutMessages)
{
    const struct
    {
        const char* name;
        const char* entry; // the archive's file name; null: no preferences file
        bool encoded;
        bool loads;
        bool found; // the preference afterwards; a missing file leaves what was there before
    } cases[] = {
        {"missing, nothing read before", nullptr, false, false, false},
        {"encoded", "data/default.xml", true, true, true},
        {"plain", "data/default.xml", false, true, true},
        {"other case in the archive", "Data/Default.XML", true, true, true},
        {"missing after a read", nullptr, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closing and reopening drops the archive of the row before, whose preferences file would
        // otherwise still be found.
        CloseArchiveFileSystem();
        ASSERT_TRUE(OpenArchiveFileSystem());
        // This entry keeps the archive from being empty in the rows without a preferences file.
        test_zip::Entries entries = {{"data/other.xml", "<Other/>"}};
        if (c.entry)
            entries.push_back({c.entry, c.encoded ? EncodeXmlFile(kPreferences) : kPreferences});
        WriteArchive("data.dll", entries);
        ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));

        CMessageRecorder recorder;
        EXPECT_EQ(LoadPreferences(), c.loads);
        EXPECT_EQ(recorder.GetCount(), 0);
        double height = -1.0;
        EXPECT_EQ(GetPreferenceValue(L"1", L"Wall_height", height), c.found);
        EXPECT_EQ(height, c.found ? 220.0 : -1.0);
    }
}
