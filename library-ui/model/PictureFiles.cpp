/*
 * Maps picture paths to names in the archive, finds which form of a picture exists there and reads
 * its bytes. Paths first lose the data folder and get forward slashes, so absolute and relative
 * spellings lead to the same name. The resolvers for a single path hand the caller's path back
 * unchanged on a miss. The derivation of photo folders works on text alone and looks nothing up.
 */
#include "PictureFiles.h"

#include "archive/ArchiveFileSystem.h"
#include "archive/PictureNames.h"
#include "settings/Settings.h"

namespace
{
bool EndsWithNoCase(const CString& text, const wchar_t* end)
{
    const int length = static_cast<int>(std::wstring_view(end).size());
    return text.GetLength() >= length && text.Right(length).CompareNoCase(end) == 0;
}

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

// The container's picture: the count byte and the bytes it counts are skipped.
bool ReadContainer(const CString& name, std::string& bytes)
{
    std::string container;
    return ReadArchiveFile(name, container) && GetContainedPicture(container, -1, bytes);
}
} // namespace

CString ToArchivePictureName(const CString& path)
{
    CString name = path;
    const CString& folder = g_strDataFolder;
    // The separator after the folder is required, so a sibling folder whose name merely begins the
    // same is left alone. With "D:\data" as the folder, "D:\data\common\a.bmp" ends up as
    // "common/a.bmp".
    if (!folder.IsEmpty() && name.GetLength() > folder.GetLength() &&
        name.Left(folder.GetLength()).CompareNoCase(folder.Str().c_str()) == 0 &&
        IsSeparator(name[folder.GetLength()]))
    {
        name = name.Mid(folder.GetLength());
        name.TrimLeft(L"\\/");
    }
    // A leading "\" is the data files' form of "inside the data folder"; a leading "/" stays
    // an absolute path, which the file layer refuses.
    name.TrimLeft(L'\\');
    name.Replace(L'\\', L'/');
    return name;
}

CString ResolveArchivePicture(const CString& path, bool& found)
{
    found = false;
    if (path.IsEmpty())
        return path;
    for (const CString& name : PictureNameCandidates(ToArchivePictureName(path)))
    {
        if (ArchiveFileExists(name))
        {
            found = true;
            return name;
        }
    }
    return path;
}

CString ResolveArchivePicturePlain(const CString& path)
{
    if (path.IsEmpty())
        return path;
    const CString name = ToArchivePictureName(path);
    if (ArchiveFileExists(name))
        return name;
    // The extension is appended, not exchanged: "wood" is tried as it stands, then as "wood.bmp",
    // "wood.jpg" and "wood.tga".
    for (const wchar_t* extension : {L".bmp", L".jpg", L".tga"})
    {
        if (ArchiveFileExists(name + extension))
            return name + extension;
    }
    return path;
}

CString ResolveFirstPicture(bool& found, const CString& path1, const CString& path2)
{
    CString resolved = ResolveArchivePicture(path1, found);
    // The flag has to decide, not the text, because a miss also returns a path that is not empty.
    if (found)
        return resolved;
    resolved = ResolveArchivePicture(path2, found);
    return found ? resolved : CString();
}

bool ReadArchivePictureBytes(const CString& path, std::string& bytes)
{
    // Cleared first, so the early returns below leave no bytes of an earlier picture behind.
    bytes.clear();
    const CString name = ToArchivePictureName(path);
    if (name.IsEmpty())
        return false;
    if (EndsWithNoCase(name, L".pgj"))
        return ReadContainer(name, bytes);
    if (ArchiveFileExists(name))
        return ReadArchiveFile(name, bytes) && !bytes.empty();
    if (name.GetLength() < 4)
        return false;
    // The last four characters are taken as the extension with its dot: when "a/oak.jpg" does not
    // exist, "a/oak.pgj" is read instead.
    return ReadContainer(name.Left(name.GetLength() - 4) + L".pgj", bytes);
}

void DerivePhotoFolders(const CString& folder, CString& primary, CString& alternative)
{
    // The alternative is not assigned here, nor for a folder outside the catalog folder, so the
    // caller's own value remains.
    if (folder.IsEmpty())
    {
        primary.Empty();
        return;
    }
    primary = folder;
    if (primary.Right(1) != L"\\")
        primary += L"\\";
    const CString prefix = g_strDataFolder + L"\\catalog\\";
    if (primary.GetLength() < prefix.GetLength() ||
        primary.Left(prefix.GetLength()).CompareNoCase(prefix.Str().c_str()) != 0)
        return;
    // The first folder below the catalog is dropped. With "D:\data" as the data folder,
    // "D:\data\catalog\x\photos" leaves the rest "x\photos\", and the alternative becomes
    // "D:\data\common\photos\".
    const CString rest = primary.Mid(prefix.GetLength());
    const int separator = rest.Find(L'\\');
    alternative =
        g_strDataFolder + L"\\common\\" + (separator >= 0 ? rest.Mid(separator + 1) : CString());
}
