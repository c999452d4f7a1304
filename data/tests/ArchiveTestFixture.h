// A data folder of the test's own making in a temporary folder, made the deliverable's data
// folder while the test runs, with the archive file system open.
#pragma once

#include "ArchiveTestZip.h"
#include "archive/ArchiveFileSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

class CArchiveTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-archive-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_settings.DataFolder(CString(m_folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
    }
    void TearDown() override
    {
        CloseArchiveFileSystem();
        std::filesystem::remove_all(m_folder);
    }

    void WriteArchive(const char* name, const test_zip::Entries& entries) const
    {
        test_zip::WriteFile(m_folder / name, test_zip::MakeZip(entries));
    }
    void WriteDiskFile(const char* name, const std::string& bytes) const
    {
        test_zip::WriteFile(m_folder / name, bytes);
    }
    std::string Read(const CString& name) const
    {
        std::string bytes;
        return ReadArchiveFile(name, bytes) ? bytes : "<not found>";
    }

    // The data folder is the temporary one for the test's length; derived fixtures set more.
    CSettingsScope m_settings;
    std::filesystem::path m_folder;
};
