// The demo catalogs in the designer's two languages: every entry a dialog or list shows has its
// English and Spanish text, and one English word reads as one Spanish word across the catalogs
// and the UI text table.
#include "DemoLabelsFixture.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
fs::path CatalogSourceDir()
{
    const char* dir = std::getenv("VLCR_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// The demo catalogs, and the program's own lists a person sees: the catalogs' index, the default
// lights, the saved views and the 2D colours.
std::vector<fs::path> DemoListFiles()
{
    const fs::path data = CatalogSourceDir() / "demo-data/data.dll/data";
    std::vector<fs::path> files = {data / "Catalogs.xml", data / "DefaultLights.xml",
                                   data / "views.xml", data / "2DColors.xml"};
    for (const auto& entry :
         fs::recursive_directory_iterator(CatalogSourceDir() / "demo-data/folder/Catalog"))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void ForEachCatalogElement(const CXMLItem* item, const std::function<void(const CXMLItem&)>& visit)
{
    visit(*item);
    const CXMLNodeList* nodes = item->GetChildren();
    for (POSITION pos = nodes ? nodes->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLNodeItem* group = nodes->GetNext(pos);
        const CXMLDataList* list = group ? group->GetList() : nullptr;
        for (POSITION at = list ? list->GetHeadPosition() : nullptr; at;)
        {
            if (const CXMLItem* child = list->GetNext(at))
                ForEachCatalogElement(child, visit);
        }
    }
}

// The attributes a catalog shows a person: a variable's "Name" is a formula's name, a
// material's "Name" its code (its "Text" is shown), a cabinet body named by its own ID is
// never listed, and neither is the program's own light (bInternal). A catalog's own name is its
// maker's name, the same in every language.
std::vector<std::wstring> ShownAttributes(const CXMLItem& element)
{
    const std::wstring tag = element.GetElementName().Str();
    if (tag == L"Var" || tag == L"Catalog" || element.GetAttribute(L"bInternal") == L"1")
        return {};
    std::vector<std::wstring> shown;
    for (const wchar_t* name : {L"Name", L"Text", L"LongText", L"Description"})
    {
        const CString value = element.GetAttribute(name);
        if (value.IsEmpty() || (tag == L"Material" && std::wstring(name) == L"Name") ||
            value == element.GetAttribute(L"ID"))
            continue;
        shown.push_back(name);
    }
    return shown;
}

struct SShownText
{
    std::string where;
    std::wstring english;
    std::wstring spanish;
};

// Every shown text of the demo catalogs with its Spanish text (empty when it has none).
std::vector<SShownText> CatalogEntries()
{
    std::vector<SShownText> entries;
    for (const fs::path& file : DemoListFiles())
    {
        CXMLFileGenericNew doc;
        EXPECT_TRUE(doc.LoadPlain(CString(file.string()))) << file;
        if (!doc.FindRoot())
            continue;
        ForEachCatalogElement(doc.FindRoot(),
                              [&](const CXMLItem& element)
                              {
                                  for (const std::wstring& name : ShownAttributes(element))
                                  {
                                      entries.push_back(
                                          {file.filename().string() + " " +
                                               ToUtf8(element.GetElementName().Str()) + " " +
                                               ToUtf8(name),
                                           element.GetAttribute(name.c_str()).Str(),
                                           element.GetAttribute((name + L"_ESP").c_str()).Str()});
                                  }
                              });
    }
    return entries;
}

std::wstring FoldedText(std::wstring text)
{
    while (!text.empty() && (text.back() == L':' || text.back() == L' '))
        text.pop_back();
    std::transform(text.begin(), text.end(), text.begin(), ::towlower);
    return text;
}

// "Bisag." is the short form of "Bisagra" in a narrow printed column: the same word.
bool IsSameWord(const std::wstring& a, const std::wstring& b)
{
    const auto isShortFormOf = [](const std::wstring& shorter, const std::wstring& longer)
    {
        return shorter.size() > 1 && shorter.back() == L'.' &&
               longer.starts_with(shorter.substr(0, shorter.size() - 1));
    };
    return a == b || isShortFormOf(a, b) || isShortFormOf(b, a);
}

class DemoCatalogNamesTest : public CDemoLabelsFixture
{
protected:
    void SetUp() override { LoadDemoLabels(CatalogSourceDir()); }
};
} // namespace

TEST_F(DemoCatalogNamesTest, EveryShownEntryHasItsEnglishAndSpanishText)
{
    const std::vector<SShownText> entries = CatalogEntries();
    // The four demo catalogs hold a few hundred shown texts; an empty walk checks nothing.
    EXPECT_GT(entries.size(), 300u);
    for (const SShownText& entry : entries)
        EXPECT_FALSE(entry.spanish.empty())
            << entry.where << " \"" << ToUtf8(entry.english) << "\"";
}

// The sample projects bring their own saved views, lights and 2D colours, which the views,
// lights and colours dialogs list by name.
TEST_F(DemoCatalogNamesTest, TheSampleProjectsListsHaveTheirSpanishNames)
{
    for (const char* sample : {"Sample room.vlp", "Sample kitchen.vlp"})
    {
        const fs::path file = CatalogSourceDir() / "demo-data/folder/Docs" / sample;
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadPlain(CString(file.string()))) << file;
        int listed = 0;
        for (const wchar_t* element : {L"View", L"L", L"C"})
        {
            const CXMLDataList* items = doc.FindRoot()->FindChildList(element);
            for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
            {
                const CXMLItem* item = items->GetNext(pos);
                ++listed;
                EXPECT_FALSE(item->GetAttribute(L"Name_ESP").IsEmpty())
                    << sample << " " << ToUtf8(element) << " \""
                    << ToUtf8(item->GetAttribute(L"Name").Str()) << "\"";
            }
        }
        EXPECT_EQ(listed, 10) << sample << ": two views, two lights and six colours";
    }
}

TEST_F(DemoCatalogNamesTest, OneEnglishWordReadsAsOneSpanishWord)
{
    std::map<std::wstring, std::map<std::wstring, std::string>> spanishOf;
    for (const SShownText& entry : CatalogEntries())
    {
        if (!entry.spanish.empty())
            spanishOf[FoldedText(entry.english)].emplace(FoldedText(entry.spanish), entry.where);
    }
    ForEachLabel(
        [&spanishOf](const CXMLItem& group, const CXMLItem& label)
        {
            const CString english = label.GetAttribute(L"ENU"),
                          spanish = label.GetAttribute(L"ESP");
            if (english.IsEmpty() || spanish.IsEmpty())
                return;
            spanishOf[FoldedText(english.Str())].emplace(
                FoldedText(spanish.Str()),
                "label " +
                    ToUtf8((group.GetAttribute(L"ID") + L"/" + label.GetAttribute(L"ID")).Str()));
        });
    for (const auto& [english, spanish] : spanishOf)
    {
        const auto& first = *spanish.begin();
        for (const auto& other : spanish)
        {
            EXPECT_TRUE(IsSameWord(first.first, other.first))
                << "\"" << ToUtf8(english) << "\" is \"" << ToUtf8(first.first) << "\" ("
                << first.second << ") and \"" << ToUtf8(other.first) << "\" (" << other.second
                << ")";
        }
    }
}
