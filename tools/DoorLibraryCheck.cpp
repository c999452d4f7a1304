/*
 * Checks a doors and windows library against the files about to be packed with it. The content
 * folder is listed once into a set of lower-case relative names, and each type in the two
 * categories is then looked up in that set for its face picture and its dialog photo. Misses are
 * collected, not stopped at, so one run reports them all.
 */
#include "DoorLibraryCheck.h"

#include "archive/PictureNames.h"
#include "codec/EncodedFile.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Archive names are found without regard to case.
std::string Lower(std::string text)
{
    // The characters go through unsigned char because tolower is undefined for negative values,
    // which the bytes of accented UTF-8 letters can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The archive's names, as the archive will list them.
class CArchiveNames
{
public:
    explicit CArchiveNames(const fs::path& content)
    {
        // With the error code, a content folder that cannot be opened gives an empty set instead
        // of an exception, and each picture is then reported missing.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(content, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        {
            // Names are kept relative to the content folder with forward slashes, the form in
            // which kDoorLibraryFile is written.
            if (it->is_regular_file())
                m_names.insert(Lower(fs::relative(it->path(), content).generic_string()));
        }
    }
    bool Holds(const CString& name) const { return m_names.count(Lower(ToUtf8(name.Str()))) > 0; }

private:
    std::set<std::string> m_names;
};

std::string EntryName(const CXMLItem& type)
{
    return "doors library entry \"" + ToUtf8(type.GetAttribute(L"ID").Str()) + "\" (" +
           ToUtf8(type.GetAttribute(L"Name").Str()) + ")";
}

void CheckType(const CXMLItem& type, const CArchiveNames& archive, std::vector<std::string>& missing)
{
    const CString face = OpeningFacePicture(
        OpeningModelFile(type.GetAttribute(L"XPRM"), type.GetAttribute(L"DWG")));
    if (!archive.Holds(face))
        missing.push_back(EntryName(type) + ": no face picture " + ToUtf8(face.Str()));
    // One candidate found is enough. A type that names no photo has an empty list, for which
    // none_of is true, so it is reported as well.
    const std::vector<CString> photos =
        OpeningPhotoCandidates(type.GetAttribute(L"Photo"), type.GetAttribute(L"ID"));
    if (std::none_of(photos.begin(), photos.end(),
                     [&](const CString& name) { return archive.Holds(name); }))
    {
        missing.push_back(EntryName(type) + ": no dialog photo " +
                          (photos.empty() ? std::string("(none named)")
                                          : ToUtf8(photos.front().Str()) +
                                                " (nor under another picture extension or its ID)"));
    }
}
} // namespace

bool CheckDoorLibrary(const std::string& libraryText, const fs::path& content, std::string& error)
{
    std::string text = libraryText;
    if (text.starts_with(kUtf8ByteOrderMark))
        text.erase(0, kUtf8ByteOrderMark.size());
    CXMLFileGenericNew library;
    const CXMLItem* root = library.LoadFromUTF8(text.c_str()) ? library.FindRoot() : nullptr;
    if (!root)
    {
        error = std::string(kDoorLibraryFile) + " is not well-formed XML";
        return false;
    }
    const CArchiveNames archive(content);
    std::vector<std::string> missing;
    for (const wchar_t* kind : {L"ArchDoors", L"ArchWindows"})
    {
        const CXMLItem* category = FindItemByAttribute(root->FindChildList(L"Category"), L"K", kind);
        ForEachItem(category ? category->FindChildList(L"I") : nullptr,
                    [&](const CXMLItem& type) { CheckType(type, archive, missing); });
    }
    error.clear();
    // Line breaks go only between entries: two misses give two lines with no break after the last.
    for (const std::string& line : missing)
        error += (error.empty() ? "" : "\n") + line;
    return missing.empty();
}
