/*
 * Turns paths written with either separator and in any case into paths as they stand on disk. The
 * public lookups convert to UTF-8 with "/" first; FindNoCase then walks the path part by part and
 * lists a folder only where a part is not found as written. ResolveDataPath settles on the text
 * alone whether a name stays under the root, and only then asks the disk. The one piece of shared
 * state is a counter of the questions put to the file system.
 */
#include "Paths.h"

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace
{
std::atomic<unsigned long> g_fileSystemCalls{0};

void CountFileSystemCall()
{
    // Relaxed order is enough: the count guards no other memory and only must not lose an
    // increment.
    g_fileSystemCalls.fetch_add(1, std::memory_order_relaxed);
}

bool IsSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

bool Exists(const std::string& path)
{
    CountFileSystemCall();
    struct stat st;
    // lstat does not follow a final symbolic link, so a link counts as existing even when its
    // target is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path)
{
    CountFileSystemCall();
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The non-empty parts of a "/"-separated path, "." parts dropped.
std::vector<std::string> SplitParts(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        // A ".." is kept as a part here and left to the file system, unlike in WalkPathParts.
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The entry of the folder whose name equals part without regard to case; empty when none.
std::string MatchInFolder(const std::string& folder, const std::string& part)
{
    CountFileSystemCall();
    // An empty folder means the start of a relative path, so the current folder is listed.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    const CString wanted = FromUtf8(part);
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir))
    {
        if (EqualNoCase(FromUtf8(entry->d_name).Str(), wanted.Str()))
            matches.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (matches.empty())
        return {};
    // Directory order is arbitrary; sorting keeps the choice the same on every run.
    return *std::min_element(matches.begin(), matches.end());
}

std::string FindNoCase(const std::string& path)
{
    if (path.empty())
        return {};
    // One check for the common case of a path spelled as on disk; the result is rebuilt from
    // its parts either way, so doubled separators and "." parts never show in it.
    const bool asWritten = Exists(path);
    std::string found = path.front() == '/' ? "/" : "";
    for (const std::string& part : SplitParts(path))
    {
        std::string next = Join(found, part);
        // A path found whole needs no further checks. Otherwise each part costs a status, and a
        // listing only when its exact spelling is missing: for "DATA/x.xml" with data/x.xml on
        // disk, "DATA" fails, the listing gives "data", and "data/x.xml" is then found directly.
        if (!asWritten && !Exists(next))
        {
            const std::string match = MatchInFolder(found, part);
            if (match.empty())
                return {};
            next = Join(found, match);
        }
        found = std::move(next);
    }
    // A path such as "./" has no parts left and names the current folder.
    return found.empty() ? "." : found;
}

std::string ResolveFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    const std::string name = path.substr(slash + 1);
    if (name.empty())
        return {};
    // For "/name" the folder is "/" itself; the empty text before the slash would find nothing.
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const std::string real = FindNoCase(folder);
    // FindNoCase also finds plain files, which cannot hold the new name.
    if (real.empty() || !IsDirectory(real))
        return {};
    return Join(real, name);
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        const bool bothSeparators = IsSeparator(text[i]) && IsSeparator(prefix[i]);
        if (!bothSeparators && FoldCase(text[i]) != FoldCase(prefix[i]))
            return false;
    }
    return true;
}

bool IsAsciiLetter(wchar_t ch)
{
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
}

} // namespace

unsigned long GetPathFileSystemCalls()
{
    return g_fileSystemCalls.load(std::memory_order_relaxed);
}

std::string ToNativePath(const CString& path)
{
    std::string native = ToUtf8(path.Str());
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

CString FindPathNoCase(const CString& path)
{
    return FromUtf8(FindNoCase(ToNativePath(path)));
}

CString ResolveFolderNoCase(const CString& path)
{
    return FromUtf8(ResolveFolder(ToNativePath(path)));
}

CString ResolvePathForWriting(const CString& path)
{
    const std::string native = ToNativePath(path);
    const std::string existing = FindNoCase(native);
    return FromUtf8(existing.empty() ? ResolveFolder(native) : existing);
}

std::optional<std::vector<std::wstring_view>> WalkPathParts(std::wstring_view name)
{
    std::vector<std::wstring_view> parts;
    std::size_t start = 0;
    while (start <= name.size())
    {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        const std::wstring_view part = name.substr(start, end - start);
        if (part == L"..")
        {
            // The depth is checked at each "..", not at the end: in "a/../../b" the first ".."
            // takes away "a", the second meets an empty list, and the name is refused although "b"
            // follows.
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        }
        else if (!part.empty() && part != L".")
        {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

std::wstring JoinPathParts(const std::vector<std::wstring_view>& parts)
{
    std::wstring joined;
    for (const std::wstring_view part : parts)
    {
        if (!joined.empty())
            joined += L'/';
        joined += part;
    }
    return joined;
}

CString ResolveDataPath(const CString& root, const CString& name)
{
    std::wstring_view text = name.Str();
    // The system calls stop at a zero character, so the path they open would be shorter than the
    // one checked here.
    if (text.empty() || text.find(L'\0') != std::wstring_view::npos)
        return {};

    std::wstring base = root.Str();
    // Trailing separators go, so that in a name under the root the character right after the
    // prefix is a separator. A root of "/" keeps its only one.
    while (base.size() > 1 && IsSeparator(base.back()))
        base.pop_back();
    const bool rootIsTop = base.size() == 1 && IsSeparator(base[0]);

    bool insideRoot = false;
    // The separator after the prefix is required: under root "C:/Bw", the name "C:/Bw2000/a.jpg"
    // matches the prefix but goes on with "2", so it keeps its drive letter and is refused below.
    if (!base.empty() && !rootIsTop && StartsWithNoCase(text, base) && text.size() > base.size() &&
        IsSeparator(text[base.size()]))
    {
        text.remove_prefix(base.size());
        insideRoot = true;
    }
    // Skipped once the root was cut off, because the text then starts with the separator that
    // followed the root and would pass for an absolute path.
    if (!insideRoot)
    {
        const bool unixAbsolute = !text.empty() && text[0] == L'/';
        const bool network = text.size() >= 2 && text[0] == L'\\' && text[1] == L'\\';
        const bool drive = text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == L':';
        if (unixAbsolute || network || drive)
            return {};
    }

    const auto parts = WalkPathParts(text);
    // A name such as "a/.." leaves no parts and would stand for the root itself.
    if (!parts || parts->empty())
        return {};

    std::wstring joined = base;
    std::replace(joined.begin(), joined.end(), L'\\', L'/');
    if (!joined.empty() && joined.back() != L'/')
        joined += L'/';
    joined += JoinPathParts(*parts);
    const CString real = FindPathNoCase(CString(joined));
    // A name that matches nothing on disk still gives its joined path, so an empty result means
    // refusal and not a missing file.
    return real.IsEmpty() ? CString(joined) : real;
}
