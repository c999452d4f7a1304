#include "view/DriverPreload.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A folder of its own for each test, removed after it.
class DriverPreloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int count = 0;
        m_Root = fs::temp_directory_path() /
                 ("vlcr-driver-preload-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(m_Root, error);
    }
    // A folder under the test's own; with a driver file in it when withDriver.
    std::string Folder(const std::string& name, bool withDriver)
    {
        const fs::path folder = m_Root / name;
        fs::create_directories(folder);
        if (withDriver)
            std::ofstream(folder / "swrast_dri.so") << "driver";
        return folder.string();
    }

    fs::path m_Root;
};

TEST_F(DriverPreloadTest, TheDriverIsFoundWhereMesaLooksForIt)
{
    const std::string with = Folder("with", true);
    const std::string without = Folder("without", false);
    const std::string other = Folder("other", true);
    const std::string missing = (m_Root / "missing").string();
    // A folder holding a folder of the driver's name has no driver.
    fs::create_directories(m_Root / "named" / "swrast_dri.so");
    const std::string named = (m_Root / "named").string();
    struct Case
    {
        const char* name;
        std::string path;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"one folder holding it", with, with + "/swrast_dri.so"},
        {"the first folder of the list holding it", without + ":" + with + ":" + other,
         with + "/swrast_dri.so"},
        {"empty entries skipped", "::" + other, other + "/swrast_dri.so"},
        {"no listed folder holds it (the software renderer's start)", without + ":" + missing, ""},
        {"a folder of that name is no driver", named, ""},
        {"an empty list names no folder", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindOpenGLDriverLibrary(c.path.c_str()), c.expected);
    }
}

// Mesa reads LIBGL_DRIVERS_PATH only for a process that runs as its own user and group; a
// set-id process searches the system's folders whatever the variable says.
TEST_F(DriverPreloadTest, TheVariableCountsOnlyForAProcessOfItsOwnUserAndGroup)
{
    const std::string variable = Folder("own", true);
    const std::string own = variable + "/swrast_dri.so";
    const std::string system = FindOpenGLDriverLibrary(nullptr);
    ASSERT_NE(system, own);
    const std::string unset = "(unset)";
    struct Case
    {
        const char* name;
        SProcessIds ids;
        std::string variable;
        std::string expected;
    };
    const Case cases[] = {
        {"own user and group, the variable set", {1000, 1000, 100, 100}, variable, own},
        {"own user and group, no variable", {1000, 1000, 100, 100}, unset, system},
        // Set but empty: the list names no folder, so nothing is loaded ahead.
        {"own user and group, the variable empty", {1000, 1000, 100, 100}, "", ""},
        {"the super-user as itself", {0, 0, 0, 0}, variable, own},
        {"set-user-id", {1000, 0, 100, 100}, variable, system},
        {"set-user-id, no variable", {1000, 0, 100, 100}, unset, system},
        {"set-user-id, the variable empty", {1000, 0, 100, 100}, "", system},
        {"set-group-id", {1000, 1000, 100, 0}, variable, system},
        {"set-user-id and set-group-id", {1000, 0, 100, 0}, variable, system},
        {"the super-user running as another user", {0, 1000, 0, 0}, variable, system},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* value = c.variable == unset ? nullptr : c.variable.c_str();
        EXPECT_EQ(FindOpenGLDriverLibrary(DriversPathFor(c.ids, value)), c.expected);
    }
}

TEST_F(DriverPreloadTest, ALibraryIsLoadedOnAThreadOfItsOwnAndStaysLoaded)
{
    // A copy of its own: a file no test has loaded before in this process.
    const fs::path copy = fs::path(Folder("drivers", false)) / "swrast_dri.so";
    fs::copy_file(VLCR_LOADABLE_STUB, copy);
    ASSERT_EQ(FindOpenGLDriverLibrary(copy.parent_path().c_str()), copy.string());
    ASSERT_EQ(dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);

    CLibraryPreload preload;
    EXPECT_TRUE(preload.Start(copy.string()));
    EXPECT_TRUE(preload.Finish());
    void* loaded = dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(loaded, nullptr) << "the library is not loaded in the process";
    // Loaded for everyone (as Mesa loads its driver): its symbols are found globally.
    EXPECT_NE(dlsym(RTLD_DEFAULT, "VlcrLoadableStub"), nullptr);
    dlclose(loaded); // the reference of this check
}

TEST_F(DriverPreloadTest, NothingToLoadOrAFailedLoadIsNoLoad)
{
    CLibraryPreload preload;
    EXPECT_FALSE(preload.Start(""));
    EXPECT_FALSE(preload.Finish()) << "nothing was started";
    // A file that is no library: the load fails, the program goes on.
    const std::string notALibrary = Folder("text", true) + "/swrast_dri.so";
    EXPECT_TRUE(preload.Start(notALibrary));
    EXPECT_FALSE(preload.Finish());
    EXPECT_FALSE(preload.Finish()) << "asked again";
}
} // namespace
