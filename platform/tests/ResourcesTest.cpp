#include "Resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::string_literals;

namespace
{
// Each test starts and ends with no module current.
class Resources : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = AfxSetResourceHandle(nullptr); }
    void TearDown() override { AfxSetResourceHandle(m_saved); }

    CResourceModule* m_saved = nullptr;
};

const std::string kUtf16Xml = "<\0r\0/\0>\0\0\0"s; // zero bytes are part of the data
} // namespace

TEST_F(Resources, FindsDataByTypeAndNumberOrName)
{
    CResourceModule module("Orvex");
    module.AddData(L"HTML", 129, kUtf16Xml);
    module.AddData(L"HTML", L"GridLook", "<g/>");
    module.AddData(L"BITMAP", 129, "BM");

    struct Case
    {
        const char* name;
        const std::string* found;
        std::optional<std::string> expected; // empty: absent
    } cases[] = {
        {"by number", module.FindData(L"HTML", 129), kUtf16Xml},
        {"type without regard to case", module.FindData(L"html", 129), kUtf16Xml},
        {"same number, other type", module.FindData(L"Bitmap", 129u), "BM"},
        {"by name, any case", module.FindData(L"Html", L"GRIDLOOK"), "<g/>"},
        {"missing number", module.FindData(L"HTML", 130), std::nullopt},
        {"missing type", module.FindData(L"ICON", 129), std::nullopt},
        {"number is not a name", module.FindData(L"HTML", L"129"), std::nullopt},
        {"name under another type", module.FindData(L"BITMAP", L"GridLook"), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.expected)
        {
            EXPECT_EQ(c.found, nullptr);
            continue;
        }
        ASSERT_NE(c.found, nullptr);
        EXPECT_EQ(*c.found, *c.expected);
    }

    module.AddData(L"html", 129, "new");
    EXPECT_EQ(*module.FindData(L"HTML", 129), "new"); // added again: replaced
}

TEST_F(Resources, LoadStringFromTheCurrentModule)
{
    CResourceModule program("Vellicor");
    CResourceModule library("Orvex");
    program.AddString(1, L"Vellicor text");
    library.AddString(1, L"Orvex text \u00F1");
    library.AddString(2, L"");

    CString text(L"stale");
    EXPECT_FALSE(AfxLoadString(1, text)); // no module current
    EXPECT_EQ(text, L"");

    AfxSetResourceHandle(&program);
    EXPECT_TRUE(AfxLoadString(1, text));
    EXPECT_EQ(text, L"Vellicor text");
    {
        CResourceModuleSwitch use(&library);
        EXPECT_EQ(AfxGetResourceHandle(), &library);
        EXPECT_TRUE(AfxLoadString(1, text));
        EXPECT_EQ(text, L"Orvex text \u00F1");
        EXPECT_TRUE(AfxLoadString(2, text)); // an empty string exists
        EXPECT_EQ(text, L"");
        text = L"stale";
        EXPECT_FALSE(AfxLoadString(3, text));
        EXPECT_EQ(text, L"");
    }
    EXPECT_EQ(AfxGetResourceHandle(), &program);
    EXPECT_STREQ(AfxGetResourceHandle()->GetName(), "Vellicor");
}

TEST_F(Resources, SwitchRestoresOnEveryReturn)
{
    CResourceModule program("Vellicor");
    CResourceModule library("Pathlume");
    AfxSetResourceHandle(&program);
    auto runDialog = [&library](bool fail)
    {
        CResourceModuleSwitch use(&library);
        if (fail)
            throw std::runtime_error("dialog failed");
        return AfxGetResourceHandle();
    };
    EXPECT_EQ(runDialog(false), &library);
    EXPECT_EQ(AfxGetResourceHandle(), &program);
    EXPECT_THROW(runDialog(true), std::runtime_error);
    EXPECT_EQ(AfxGetResourceHandle(), &program);
}

TEST_F(Resources, DestroyedCurrentModuleLeavesNoneCurrent)
{
    {
        CResourceModule temporary("temporary");
        temporary.AddString(1, L"gone");
        AfxSetResourceHandle(&temporary);
    }
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    CString text;
    EXPECT_FALSE(AfxLoadString(1, text));
}

namespace
{
// How often each of the library's makers ran.
std::map<std::string, int> g_made;

std::string Made(const std::string& what)
{
    ++g_made[what];
    return what;
}

void ListLibrary(CResourceModule& module)
{
    module.AddData(L"ICON", 2, [] { return Made("library icon"); });
    module.AddData(L"ICON", 3, [] { return Made("painted"); });
    module.AddDialog(7,
                     []
                     {
                         Made("template");
                         return MakeDialogTemplate(0, 10, 10, {}, L"Library");
                     });
    module.AddString(1, L"library text");
}
} // namespace

// A search asks every module in turn whether it holds an id: the answer costs a module none of
// its pictures or templates, which it makes one by one when each is first read.
TEST_F(Resources, AModuleSaysWhatItHoldsWithoutMakingIt)
{
    CResourceModule program("Vellicor");
    program.AddData(L"ICON", 1, "program icon");
    AfxSetResourceHandle(&program);
    g_made.clear();
    CResourceModule library("Orvex", ListLibrary);
    EXPECT_TRUE(g_made.empty()) << "made when listed";
    EXPECT_EQ(library.CountMade(), 0);

    // Held by the current module, held by none, or a string: the library makes nothing.
    ASSERT_NE(AfxFindResourceData(L"ICON", 1), nullptr);
    EXPECT_EQ(AfxFindResourceData(L"ICON", 4), nullptr);
    EXPECT_EQ(AfxFindResourceData(L"BITMAP", 2), nullptr);
    EXPECT_EQ(AfxFindDialogTemplate(8), nullptr);
    CString text;
    EXPECT_TRUE(library.FindString(1, text));
    EXPECT_EQ(text, CString(L"library text"));
    EXPECT_TRUE(g_made.empty());
    EXPECT_EQ(library.CountMade(), 0);

    // Held by the library: that one is made, once, however often it is read.
    for (int read = 0; read < 3; ++read)
    {
        const std::string* icon = AfxFindResourceData(L"ICON", 2);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(*icon, "library icon");
    }
    EXPECT_EQ(g_made, (std::map<std::string, int>{{"library icon", 1}}));
    ASSERT_NE(AfxFindDialogTemplate(7), nullptr);
    EXPECT_EQ(AfxFindDialogTemplate(7)->caption, L"Library");
    EXPECT_EQ(g_made, (std::map<std::string, int>{{"library icon", 1}, {"template", 1}}));
    EXPECT_EQ(library.CountMade(), 2);
    EXPECT_EQ(program.CountMade(), 1) << "added made";
}

// A missing id is looked for in every module, and found in none, whichever is current.
TEST_F(Resources, AMissingIdMissesInEveryModule)
{
    g_made.clear();
    CResourceModule program("Vellicor");
    program.AddData(L"ICON", 1, "program icon");
    CResourceModule orvex("Orvex", ListLibrary);
    CResourceModule pathlume("Pathlume");
    pathlume.AddData(L"ICON", 5, [] { return Made("wizard icon"); });
    struct Case
    {
        const char* name;
        CResourceModule* current;
        unsigned id;
        const char* expected; // null: missing
    } cases[] = {
        {"the program's, from the program", &program, 1, "program icon"},
        {"a library's, from the program", &program, 5, "wizard icon"},
        {"the program's, from a library", &pathlume, 1, "program icon"},
        {"another library's, from a library", &pathlume, 2, "library icon"},
        {"nobody's, from the program", &program, 6, nullptr},
        {"nobody's, from a library", &orvex, 6, nullptr},
        {"nobody's, with no module current", nullptr, 6, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AfxSetResourceHandle(c.current);
        const std::string* found = AfxFindResourceData(L"ICON", c.id);
        if (!c.expected)
        {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, c.expected);
    }
    EXPECT_EQ(AfxFindDialogTemplate(99), nullptr);
    // What was read was made, once; the rest of the library (its picture and template) never.
    EXPECT_EQ(g_made, (std::map<std::string, int>{{"library icon", 1}, {"wizard icon", 1}}));
    EXPECT_EQ(orvex.CountMade(), 1);
}

TEST_F(Resources, AddingAgainReplacesInPlace)
{
    g_made.clear();
    CResourceModule library("Orvex", ListLibrary);
    // Replaced before it was read: its maker never runs.
    library.AddData(L"ICON", 3, "replaced");
    EXPECT_EQ(*library.FindData(L"ICON", 3), "replaced");
    // Replaced after it was read: a pointer found before finds the new bytes.
    const std::string* icon = library.FindData(L"ICON", 2);
    ASSERT_NE(icon, nullptr);
    library.AddData(L"ICON", 2, "later");
    EXPECT_EQ(library.FindData(L"ICON", 2), icon);
    EXPECT_EQ(*icon, "later");
    // A maker that replaces is run at once.
    library.AddData(L"ICON", 2, [] { return Made("again"); });
    EXPECT_EQ(g_made["again"], 1);
    EXPECT_EQ(*icon, "again");
    library.AddDialog(7, MakeDialogTemplate(0, 10, 10, {}, L"Own"));
    EXPECT_EQ(library.FindDialog(7)->caption, L"Own");
    EXPECT_EQ(g_made, (std::map<std::string, int>{{"library icon", 1}, {"again", 1}}));
    EXPECT_EQ(library.CountMade(), 3);
}

namespace
{
std::atomic<int> g_slowMakings{0};

// A resource that takes its time to make, so that reads from other threads come meanwhile.
std::string MakeSlowly(unsigned id)
{
    ++g_slowMakings;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::string(id, 'x');
}

void ListSlowly(CResourceModule& module)
{
    for (unsigned id = 1; id <= 100; ++id)
        module.AddData(L"BITMAP", id, [id] { return MakeSlowly(id); });
}
} // namespace

// The first reads of a module from several threads at once (the view's loading thread and the
// user interface's): each resource is made once, every read waits for it and finds it.
TEST_F(Resources, FirstReadsFromSeveralThreadsMakeEachResourceOnce)
{
    for (int round = 0; round < 5; ++round)
    {
        g_slowMakings = 0;
        CResourceModule library("Orvex", ListSlowly);
        std::atomic<int> found{0};
        std::vector<std::thread> reads;
        // Eight threads read two resources, four threads each.
        for (unsigned t = 0; t < 8; ++t)
            reads.emplace_back(
                [&library, &found, t]
                {
                    const unsigned id = t % 2 ? 13 : 61;
                    const std::string* data = library.FindData(L"BITMAP", id);
                    if (data && *data == std::string(id, 'x'))
                        ++found;
                });
        for (std::thread& read : reads)
            read.join();
        EXPECT_EQ(g_slowMakings, 2);
        EXPECT_EQ(found, 8);
        EXPECT_EQ(library.CountMade(), 2);
    }
}
