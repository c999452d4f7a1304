// The projects shipped in the demo's "Docs" folder hold the tables the demo catalog builds now:
// each cabinet's table, written with its references (the cabinet's, then its appliances') and
// the first model's materials, is the table the catalog library gives for those references
// today. A catalog change that leaves a shipped project behind (a door combination, a size, an
// appliance) fails here until the project is written again by its generator.
#include "BuildFolders.h"
#include "DemoUnits.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace demo_units;
namespace fs = std::filesystem;

std::vector<fs::path> ShippedProjectFiles()
{
    std::vector<fs::path> projects;
    for (const auto& entry : fs::directory_iterator(fs::path(buildfolders::DemoSources()) / "folder/Docs"))
        if (entry.path().extension() == ".vlp")
            projects.push_back(entry.path());
    std::sort(projects.begin(), projects.end());
    return projects;
}

// The references a unit's table was asked for: its cabinet tab's, then each appliance tab's, in
// order. Empty for a unit without a cabinet tab (an accessory).
std::vector<CString> TableReferences(const CXMLItem& unit)
{
    std::vector<CString> references;
    const CXMLDataList* tabs = unit.FindChildList(L"Tab");
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* tab = tabs->GetNext(pos);
        const CString category = tab->GetAttribute(L"Category");
        if (category.CompareNoCase(L"CabinetCatalog") == 0 && references.empty())
            references.push_back(tab->GetAttribute(L"Reference"));
        else if (category.CompareNoCase(L"ApplianceCatalog") == 0 && !references.empty())
            references.push_back(tab->GetAttribute(L"Reference"));
    }
    return references;
}

// The table of the references as the catalog library writes it now, below its root.
std::wstring CatalogTableNow(const std::vector<CString>& references)
{
    CStringArray names;
    for (const CString& reference : references)
        names.Add(reference);
    CString table;
    if (!GetXMLTabCabinetAppliance(CString(L"Aldermoor"), CString(L"Aldermoor"), names, table))
        return std::wstring();
    CXML3DTabCabinet document;
    if (!document.LoadFromString(WithFirstModel(table)) || !document.FindRoot())
        return std::wstring();
    CString text;
    document.FindRoot()->WriteChildrenXMLString(text);
    return text.Str();
}

// The first line where two texts part, with the line of each, for the failure message.
std::string FirstDifference(const std::wstring& shipped, const std::wstring& now)
{
    std::wistringstream a(shipped), b(now);
    std::wstring lineA, lineB;
    for (int line = 1;; ++line)
    {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return "no difference";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(line) + "\n  shipped: " + ToUtf8(moreA ? lineA : L"(end)") +
                   "\n  catalog: " + ToUtf8(moreB ? lineB : L"(end)");
    }
}

using ShippedProjects = CDemoUnitTest;
} // namespace

TEST_F(ShippedProjects, EveryUnitHoldsTheTableTheCatalogBuildsNow)
{
    const std::vector<fs::path> projects = ShippedProjectFiles();
    ASSERT_FALSE(projects.empty());
    int compared = 0;
    for (const fs::path& path : projects)
    {
        SCOPED_TRACE(path.filename().string());
        CXMLFileGenericNew project;
        ASSERT_TRUE(project.LoadFromUTF8(ReadText(path).c_str()));
        const CXMLDataList* units = project.FindRoot()->FindChildList(L"U");
        for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* unit = units->GetNext(pos);
            const std::vector<CString> references = TableReferences(*unit);
            if (references.empty())
                continue;
            SCOPED_TRACE(ToUtf8(references.front().Str()));
            CString shipped;
            unit->WriteChildrenXMLString(shipped);
            const std::wstring now = CatalogTableNow(references);
            ASSERT_FALSE(now.empty()) << "the catalog builds no table for it";
            EXPECT_TRUE(shipped.Str() == now) << FirstDifference(shipped.Str(), now);
            ++compared;
        }
    }
    // The sample kitchen's ten cabinets.
    EXPECT_GE(compared, 10);
}
