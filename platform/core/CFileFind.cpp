/*
 * Takes a snapshot of matching names and then walks it. FindFile splits the pattern into folder
 * and name, collects and sorts the matches with their type and size, and leaves m_current at -1,
 * before the first one. FindNextFile only moves that index, and the getters read through Current,
 * so later changes on disk do not show until FindFile runs again.
 */
#include "CFileFind.h"

#include "Paths.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace
{

// "*" any run of characters, "?" one character, others equal without regard to case.
bool MatchesPattern(std::wstring_view name, std::wstring_view pattern)
{
    // Remembers only the latest "*" and, on a mismatch, goes back to let it take one more
    // character. For "abcb" and "*b", the star first takes "a" and "b" fits, but "cb" is left
    // over; the star then grows to "abc" and the last "b" fits.
    size_t n = 0, p = 0;
    size_t starP = std::wstring_view::npos, starN = 0;
    while (n < name.size())
    {
        // A "*" in the pattern is kept out of the literal comparison, so it stays a wildcard even
        // when the name itself holds a "*" there.
        if (p < pattern.size() &&
            (pattern[p] == L'?' ||
             (pattern[p] != L'*' && FoldCase(pattern[p]) == FoldCase(name[n]))))
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == L'*')
        {
            starP = p++;
            starN = n;
        }
        else if (starP != std::wstring_view::npos)
        {
            p = starP + 1;
            n = ++starN;
        }
        else
        {
            return false;
        }
    }
    // The name is used up; stars still left can stand for nothing, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

std::string JoinNative(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() = default;

bool CFileFind::FindFile(const CString& pattern)
{
    Close();
    const std::string native = ToNativePath(pattern);
    const size_t slash = native.rfind('/');
    // "data/x.xml" gives the folder "data", "/x.xml" gives "/", and "x.xml" gives an empty folder,
    // which means the current one.
    const std::string folderText =
        slash == std::string::npos ? "" : (slash == 0 ? "/" : native.substr(0, slash));
    const std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);
    if (namePattern.empty())
        return false;

    std::string folder;
    if (!folderText.empty())
    {
        folder = ToUtf8(FindPathNoCase(FromUtf8(folderText)).Str());
        if (folder.empty())
            return false;
    }

    std::vector<std::string> names;
    const bool wildcards = namePattern.find_first_of("*?") != std::string::npos;
    struct stat st;
    // A name that exists exactly as written is the sole match. Otherwise the folder is scanned,
    // which finds other spellings in upper or lower case. lstat also finds a link whose target is
    // gone.
    if (!wildcards && ::lstat(JoinNative(folder, namePattern).c_str(), &st) == 0)
    {
        names.push_back(namePattern);
    }
    else if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str()))
    {
        // Taken literally, "*.*" would miss names without a dot.
        const CString wanted = FromUtf8(namePattern == "*.*" ? "*" : namePattern);
        while (const dirent* entry = ::readdir(dir))
        {
            if (MatchesPattern(FromUtf8(entry->d_name).Str(), wanted.Str()))
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }

    for (const std::string& name : names)
    {
        Match match{FromUtf8(name), false, 0};
        // stat follows links, so a link to a folder counts as a folder. When it fails, the match
        // stays in the list as a non-folder of length 0.
        if (::stat(JoinNative(folder, name).c_str(), &st) == 0)
        {
            match.directory = S_ISDIR(st.st_mode);
            match.length = match.directory ? 0 : static_cast<unsigned long long>(st.st_size);
        }
        m_matches.push_back(std::move(match));
    }
    // readdir promises no order. Names that differ only in case are then compared exactly, so
    // their order is fixed too.
    std::sort(m_matches.begin(), m_matches.end(),
              [](const Match& a, const Match& b)
              {
                  const int byCase = a.name.CompareNoCase(b.name);
                  return byCase != 0 ? byCase < 0 : a.name < b.name;
              });
    m_folder = FromUtf8(folder);
    return !m_matches.empty();
}

bool CFileFind::FindNextFile()
{
    // With three matches the calls return true, true and false while m_current goes 0, 1, 2. A
    // further call returns false and stays on the last match.
    if (m_current + 1 >= static_cast<int>(m_matches.size()))
        return false;
    ++m_current;
    return m_current + 1 < static_cast<int>(m_matches.size());
}

void CFileFind::Close()
{
    m_matches.clear();
    m_folder.Empty();
    m_current = -1;
}

const CFileFind::Match& CFileFind::Current() const
{
    // Static, because the function returns a reference that must outlive the call.
    static const Match none{CString(), false, 0};
    if (m_current < 0 || m_current >= static_cast<int>(m_matches.size()))
        return none;
    return m_matches[static_cast<size_t>(m_current)];
}

CString CFileFind::GetFileName() const
{
    return Current().name;
}

CString CFileFind::GetFilePath() const
{
    const CString& name = Current().name;
    if (name.IsEmpty() || m_folder.IsEmpty())
        return name;
    return m_folder.Str().back() == L'/' ? m_folder + name : m_folder + L"/" + name;
}

CString CFileFind::GetFileTitle() const
{
    const CString& name = Current().name;
    const int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

bool CFileFind::IsDirectory() const
{
    return Current().directory;
}

bool CFileFind::IsDots() const
{
    const CString& name = Current().name;
    return name == L"." || name == L"..";
}

unsigned long long CFileFind::GetLength() const
{
    return Current().length;
}
