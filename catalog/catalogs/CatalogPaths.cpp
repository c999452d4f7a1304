/*
 * Turns catalog, folder and file names into full paths on disk or names inside the archives. Disk
 * paths are made in two steps, the folder path and then a file within it, both through
 * ResolveDataPath; an empty folder path gives an empty file path. Archive names are cleaned as
 * text by CleanRelative without looking at the disk.
 */
#include "catalogs/CatalogPaths.h"

#include "Paths.h"

#include <string>
#include <vector>

namespace
{
bool IsSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

// The name with "/" separators, no repeated ones, no "." parts; empty when it is absolute or
// climbs above its start.
CString CleanRelative(const CString& name)
{
    const std::wstring& text = name.Str();
    if (text.find(L'\0') != std::wstring::npos)
        return CString();
    if (text.size() >= 2 && ((text[0] == L'\\' && text[1] == L'\\') || text[1] == L':'))
        return CString();
    if (!text.empty() && text[0] == L'/')
        return CString();
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = start;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        const std::wstring part = text.substr(start, end - start);
        // A ".." removes the part before it: "a/../b" gives "b", while "a/../../b" finds nothing
        // left to remove and is refused.
        if (part == L"..")
        {
            if (parts.empty())
                return CString();
            parts.pop_back();
        }
        else if (!part.empty() && part != L".")
        {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::wstring result;
    for (const std::wstring& part : parts)
        result += (result.empty() ? L"" : L"/") + part;
    return CString(result);
}
} // namespace

CString GetCatalogFileName(const CString& file)
{
    if (file.IsEmpty() || file.Find(L'.') >= 0)
        return file;
    return file + L".xml";
}

CString GetCatalogFolderPath(const CString& base, const CString& folder)
{
    if (base.IsEmpty())
        return CString();
    const CString relative = CString(L"Catalog/") + folder;
    return ResolveDataPath(base, relative);
}

CString GetCatalogFilePath(const CString& folderPath, const CString& file)
{
    if (folderPath.IsEmpty() || file.IsEmpty())
        return CString();
    return ResolveDataPath(folderPath, GetCatalogFileName(file));
}

CString GetCatalogDataName(const CString& folder, const CString& relative)
{
    const CString cleanFolder = CleanRelative(folder);
    const CString cleanRelative = CleanRelative(relative);
    // CleanRelative gives an empty string both for empty input and for a refusal, so the input is
    // tested as well: an empty folder passes, "../x" does not.
    if ((cleanFolder.IsEmpty() && !folder.IsEmpty()) ||
        (cleanRelative.IsEmpty() && !relative.IsEmpty()))
        return CString();
    CString name = L"Catalog";
    if (!cleanFolder.IsEmpty())
        name += CString(L"/") + cleanFolder;
    if (!cleanRelative.IsEmpty())
        name += CString(L"/") + cleanRelative;
    // Cleaning drops a trailing separator, but here it marks a folder, so it is put back:
    // "blocks\molding\" in folder "A" becomes "Catalog/A/blocks/molding/".
    const bool folderWanted =
        !relative.IsEmpty() && IsSeparator(relative[relative.GetLength() - 1]);
    return folderWanted ? name + L"/" : name;
}
