// A temporary folder for file tests, removed with everything in it at the end of the test.
#pragma once

#include "CString.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdlib.h>
#include <string>
#include <vector>

class CFileTestFolder
{
public:
    CFileTestFolder()
    {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset; otherwise the folder would be made directly under the
        // root.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vlcr-file-XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
        // On failure m_path stays empty.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CFileTestFolder()
    {
        // Taking an error code keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    CFileTestFolder(const CFileTestFolder&) = delete;
    CFileTestFolder& operator=(const CFileTestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes a file (and its folders) below the folder.
    void Put(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = m_path + "/" + relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the bytes are
        // written when Put returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(m_path + "/" + relative);
    }

    static std::string Read(const std::string& path)
    {
        // A missing file reads as an empty string; use Exists to tell the two apart.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Exists(const std::string& path)
    {
        std::error_code ignored;
        // The status is that of a link itself, so a link whose target is missing still exists.
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    }
    // The names directly inside a folder of the temporary tree, sorted.
    std::vector<std::string> Names(const std::string& relative = ".") const
    {
        std::vector<std::string> names;
        // Throws when the folder is missing. The entries . and .. are not listed.
        for (const auto& entry : std::filesystem::directory_iterator(m_path + "/" + relative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};
