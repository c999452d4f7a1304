// CFileFind: the files and folders that match a path or a pattern, with the class library's
// loop:
//     CFileFind find;
//     bool more = find.FindFile(L"data\\*.xml");
//     while (more) { more = find.FindNextFile(); ... find.GetFilePath() ... }
// The folder part is looked up without regard to case (Paths.h); the name part may hold "*"
// (any run of characters) and "?" (one character) and matches without regard to case, as
// names do on the system the data comes from ("*.*" matches every name). A name without
// wildcards finds that one file or folder, which makes FindFile an existence test.
// Matches come in the order of their names compared without regard to case; "." and ".."
// are among the matches of a pattern that fits them (IsDots tells them apart).
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <vector>

class VLCR_PLATFORM_API CFileFind
{
public:
    CFileFind();
    ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // True when something matches. FindNextFile must be called before the first match can be
    // read.
    bool FindFile(const CString& pattern = L"*.*");
    // Moves to the next match; false when that match is the last one (it can still be read).
    bool FindNextFile();
    void Close();

    // The match's name on disk, its folder joined with "/", and its name without extension.
    // Read before the first FindNextFile or after Close, they give empty values.
    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    bool IsDirectory() const;
    // "." or "..".
    bool IsDots() const;
    unsigned long long GetLength() const;

private:
    struct Match
    {
        CString name;
        bool directory;
        unsigned long long length;
    };
    const Match& Current() const;

    CString m_folder;
    std::vector<Match> m_matches;
    int m_current = -1;
};
