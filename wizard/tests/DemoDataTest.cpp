// The demo data the wizard ships with: the room shapes walk from (0, 0) with their walls named
// in walk order and every flag written, each shape has its picture, the closed shapes close,
// every wizard text has its English and Spanish label, and every wizard preference is set.
#include "BuildFolders.h"
#include "WizardTestSupport.h"

#include "model/WizardArch.h"
#include "model/WizardValues.h"
#include "settings/SettingsScope.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
const fs::path kDemo = buildfolders::DemoSources();
const fs::path kSources = fs::path(buildfolders::Source()) / "wizard";

// Reads the bytes as they are, with no newline translation. A file that cannot be opened gives an
// empty string and no error, so a wrong path shows only in what the caller makes of the text.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WizardDemoDataTest : public CWizardTest
{
};

TEST_F(WizardDemoDataTest, ShapesWalkFromTheOriginInNameOrder)
{
    CXMLWizardArch shapes;
    ASSERT_TRUE(shapes.LoadFromUTF8(Read(kDemo / "data.dll/data/wizardarch.xml").c_str()));
    shapes.RebuildProfiles();
    CXMLDataList* profiles = shapes.GetProfiles();
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->GetCount(), 5);
    // GetNext returns the element at the position and then moves the position on; it is null after
    // the last profile, which ends the loop.
    for (POSITION pos = profiles->GetHeadPosition(); pos;)
    {
        auto* profile = dynamic_cast<CXMLWizardArch::CItemProfile*>(profiles->GetNext(pos));
        ASSERT_NE(profile, nullptr);
        const std::string name = ToUtf8(profile->GetAttribute(L"Name").Str());
        // The texts are compared, not the numbers: "0.0" or "0cm" would fail here.
        EXPECT_EQ(profile->GetAttribute(L"X"), CString(L"0")) << name;
        EXPECT_EQ(profile->GetAttribute(L"Y"), CString(L"0")) << name;
        EXPECT_FALSE(profile->GetAttribute(L"Name_ENU").IsEmpty()) << name;
        EXPECT_FALSE(profile->GetAttribute(L"Name_ESP").IsEmpty()) << name;
        EXPECT_TRUE(fs::exists(kDemo / "Vlcr.dll/images" / ToUtf8(profile->GetAttribute(L"Photo").Str())))
            << name;
        CString previous;
        // A shape counts as open once one wall has its Open flag on or has no length; its walls
        // then need not lead back to the start.
        bool open = false;
        double x = 0, y = 0;
        for (POSITION p = profile->FindChildList(L"Point")->GetHeadPosition(); p;)
        {
            const CXMLItem* point = profile->FindChildList(L"Point")->GetNext(p);
            const CString id = point->GetAttribute(L"Id");
            // The comparison with an empty string makes the first Id non-empty, and the strict
            // order also rules out two walls with the same Id.
            EXPECT_GT(id.Compare(previous), 0) << name << " " << ToUtf8(id.Str());
            previous = id;
            EXPECT_FALSE(point->GetAttribute(L"Visible").IsEmpty()) << name;
            open = open || IsWizardFlagOn(point->GetAttribute(L"Open")) ||
                   point->GetAttribute(L"Length").IsEmpty();
            const double length = COrnelUnit(point->GetAttribute(L"Length")).GetDrawingValue();
            // Adds each wall as direction times length. The sign of vY does not matter for a sum
            // that must come to zero.
            x += ReadLeadingDouble(point->GetAttribute(L"vX").Str()) * length;
            y += ReadLeadingDouble(point->GetAttribute(L"vY").Str()) * length;
        }
        if (!open)
        {
            // Against 0 this comparison leaves practically no tolerance, so the lengths and
            // directions of a closed shape must cancel exactly: +400 and -400 do, rounded
            // diagonals may not.
            EXPECT_DOUBLE_EQ(x, 0) << name << " closes";
            EXPECT_DOUBLE_EQ(y, 0) << name << " closes";
        }
    }
}

// Collects the keys from the source text itself, so a key newly used in the wizard is checked
// without a change here. An empty text in either language counts as a missing label.
TEST_F(WizardDemoDataTest, EveryWizardTextHasItsLabels)
{
    ASSERT_TRUE(theLabels.LoadFromUTF8(Read(kDemo / "data.dll/data/XLabels.xml").c_str()));
    // Every "ID_" literal of the wizard's sources is a key of its label group.
    const std::regex lookup("L\"(ID_[A-Z0-9_]+)\"");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(kSources))
    {
        // Test sources are left out, so a key that only a test mentions needs no label.
        if (entry.path().extension() != ".cpp" || entry.path().string().find("/tests/") != std::string::npos)
            continue;
        const std::string text = Read(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it)
            keys.insert((*it)[1]);
    }
    // Keys passed in a call, through a table and through a page's set-up are all found.
    for (const char* found : {"ID_NOT_CLOSED", "ID_CENTERINWALL", "ID_TITLE3_W"})
        EXPECT_EQ(keys.count(found), 1u) << found;
    for (const std::string& key : keys)
    {
        for (const wchar_t* language : {L"ENU", L"ESP"})
        {
            m_settings.Language(language);
            EXPECT_FALSE(WizardText(FromUtf8(key), L"").IsEmpty()) << key << " " << ToUtf8(language);
        }
    }
}

// Checks that each key is present in the "kWizard" group, not what its value is. Unlike the label
// keys, these are listed by hand, so a new preference has to be added here to be covered.
TEST_F(WizardDemoDataTest, EveryWizardPreferenceIsSet)
{
    ASSERT_TRUE(thePreferences.LoadFromUTF8(Read(kDemo / "data.dll/data/default.xml").c_str()));
    for (const wchar_t* key :
         {L"Wall_Max_Width", L"Wall_Min_Width", L"Wall_Min_Autofurnish", L"Decimals", L"nr_doors",
          L"nr_windows", L"Door_Left", L"Window_Left", L"Wall_Height", L"Door_Max_Width",
          L"Window_Max_Width", L"Door_Min_Width", L"Window_Min_Width", L"Door_Separation",
          L"Door_Window_Min_Distance", L"Cabinet_Depth", L"Cabinet_Min_Distance", L"Finish_offset"})
        EXPECT_NE(FindPreference(L"kWizard", key), nullptr) << ToUtf8(key);
}
} // namespace
