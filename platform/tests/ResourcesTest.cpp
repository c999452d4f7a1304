#include "Resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
int g_fills = 0;

void FillLibrary(CResourceModule& module)
{
    ++g_fills;
    module.AddData(L"ICON", 2, "library icon");
    module.AddData(L"ICON", 3, "painted");
    module.AddString(1, L"library text");
}
} // namespace

TEST_F(Resources, AModuleIsFilledWhenFirstSearched)
{
    CResourceModule program("Vellicor");
    program.AddData(L"ICON", 1, "program icon");
    AfxSetResourceHandle(&program);
    g_fills = 0;
    {
        CResourceModule library("Orvex", FillLibrary);
        EXPECT_EQ(g_fills, 0) << "filled when made";
        // Found in the current module: the library is not searched, nor filled.
        ASSERT_NE(AfxFindResourceData(L"ICON", 1), nullptr);
        EXPECT_EQ(g_fills, 0);
        // Found only in the library: filled once, however often it is searched.
        ASSERT_NE(AfxFindResourceData(L"ICON", 2), nullptr);
        EXPECT_EQ(*AfxFindResourceData(L"ICON", 2), "library icon");
        EXPECT_EQ(AfxFindDialogTemplate(99), nullptr);
        CString text;
        EXPECT_TRUE(library.FindString(1, text));
        EXPECT_EQ(g_fills, 1);
    }
    {
        // What is added before the first search replaces what the filler adds, as when the
        // module was filled at once; adding does not fill.
        CResourceModule library("Pathlume", FillLibrary);
        library.AddData(L"ICON", 3, "replaced");
        library.AddString(1, L"own text");
        EXPECT_EQ(g_fills, 1);
        EXPECT_EQ(*library.FindData(L"ICON", 3), "replaced");
        EXPECT_EQ(*library.FindData(L"ICON", 2), "library icon");
        CString text;
        EXPECT_TRUE(library.FindString(1, text));
        EXPECT_EQ(text, CString(L"own text"));
        EXPECT_EQ(g_fills, 2);
        // Added after the filling: replaced as any addition.
        library.AddData(L"ICON", 2, "later");
        EXPECT_EQ(*library.FindData(L"ICON", 2), "later");
        EXPECT_EQ(g_fills, 2);
    }
}

namespace
{
std::atomic<int> g_slowFills{0};

// A filler that takes its time, so that searches from other threads come while it runs.
void FillSlowly(CResourceModule& module)
{
    ++g_slowFills;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (unsigned id = 1; id <= 100; ++id)
        module.AddData(L"BITMAP", id, std::string(id, 'x'));
}
} // namespace

// The first searches of a module from several threads at once (the view's loading thread and
// the user interface's): the filler runs once, and every search waits for it and finds its data.
TEST_F(Resources, FirstSearchesFromSeveralThreadsFillOnceAndFindEverything)
{
    for (int round = 0; round < 5; ++round)
    {
        g_slowFills = 0;
        CResourceModule library("Orvex", FillSlowly);
        std::atomic<int> found{0};
        std::vector<std::thread> searches;
        for (unsigned t = 0; t < 8; ++t)
            searches.emplace_back(
                [&library, &found, t]
                {
                    const unsigned id = 1 + t * 12;
                    const std::string* data = library.FindData(L"BITMAP", id);
                    if (data && *data == std::string(id, 'x'))
                        ++found;
                });
        for (std::thread& search : searches)
            search.join();
        EXPECT_EQ(g_slowFills, 1);
        EXPECT_EQ(found, 8);
    }
}
