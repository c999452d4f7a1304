// What every test of Orvex's dialogs starts from: the toolkit, a registry of the test's own in a
// temporary folder for the life of the test, and the library configured on the demo data folder
// of the build in a language. Header only: a test program that includes it links Orvex and
// sees tests/folders.
#pragma once

#include "BuildFolders.h"
#include "OrvexExports.h"
#include "registry/Registry.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvex_test
{
// The library on the demo data folder of the build, 100 drawing units per metre, its texts in
// the language ("ENU", "ESP", ...).
inline void ConfigureLibrary(const wchar_t* language)
{
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"", CString(buildfolders::DemoData()));
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", language);
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
}

// The registry lies in m_registry, a folder of the test's own that a test may also put files
// in; it is removed after the test. The library starts in English.
class CLibraryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-orvex-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_registry = pattern;
        setenv("VELLICOR_REGISTRY_DIR", m_registry.c_str(), 1);
        ConfigureLibrary(L"ENU");
    }
    void TearDown() override
    {
        unsetenv("VELLICOR_REGISTRY_DIR");
        if (!m_registry.empty())
            std::filesystem::remove_all(m_registry);
    }
    static void Configure(const wchar_t* language) { ConfigureLibrary(language); }

    std::string m_registry;
};
} // namespace orvex_test
