// Shared helpers of the catalog tests: documents from XML texts, the demo data sources and a
// data folder of the test's own in a temporary folder.
#pragma once

#include "BuildFolders.h"
#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace catalog_test
{
inline std::filesystem::path DemoData()
{
    return std::filesystem::path(buildfolders::DemoSources());
}

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A temporary data folder made the deliverable's data folder, with the archive file system
// open (names not found in archives are read from the folder).
class CDataFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-catalog-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_settings.DataFolder(CString(m_folder.string()));
        // The user's overlay of the data folder lies in the scratch folder too.
        setenv("XDG_DATA_HOME", (m_folder / "user").c_str(), 1);
        ASSERT_TRUE(OpenArchiveFileSystem());
    }
    void TearDown() override
    {
        CloseArchiveFileSystem();
        unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_folder);
    }
    void Write(const std::string& name, const std::string& text) const
    {
        WriteText(m_folder / name, text);
    }
    // A demo source file copied in, encoded on the way when asked.
    void CopyDemo(const std::string& source, const std::string& name, bool encode) const
    {
        const std::string text = ReadText(DemoData() / source);
        Write(name, encode ? EncodeXmlFile(text) : text);
    }

    std::filesystem::path m_folder;
    CSettingsScope m_settings;
};
} // namespace catalog_test
