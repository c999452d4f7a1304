#include "ProjectFile.h"

#include "Paths.h"
#include "codec/EncodedFile.h"
#include "labels/SystemErrorText.h"
#include "labels/XLabels.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cerrno>
#include <new>
#include <string>
#include <utility>
#include <sys/stat.h>

namespace
{
CString Text(CString text, const wchar_t* fallback)
{
    return text.IsEmpty() ? CString(fallback) : text;
}

// The elements a project's root holds.
const wchar_t* const kProjectElements[] = {L"A", L"U", L"T", L"View", L"L", L"O", L"C"};

// A project's root holds at least one of the project's elements, or nothing at all under the
// name the writer gives it (an empty project); its name is not looked at otherwise.
bool IsProjectRoot(CXMLItem& root)
{
    CXMLNodeList* groups = root.GetChildren();
    bool empty = true;
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLNodeItem* group = groups->GetNext(pos);
        if (!group || !group->GetList() || group->GetList()->IsEmpty())
            continue;
        empty = false;
        for (const wchar_t* element : kProjectElements)
            if (group->GetElementName().CompareNoCase(element) == 0)
                return true;
    }
    return empty && root.GetElementName().CompareNoCase(kProjectRootName) == 0;
}

// True when the path names something that is there but is no regular file: a folder, a named
// pipe, a device. The reader refuses those as missing, which would not be true to say.
bool IsThereButNotRegular(const CString& path)
{
    struct stat info
    {
    };
    return !path.IsEmpty() && ::stat(ToNativePath(path).c_str(), &info) == 0 &&
           !S_ISREG(info.st_mode);
}

CString NotAProjectText()
{
    return Text(GetLabelText(L"MSG_PROJECT_NOT_VELLICOR", theMessageLabelsGroup),
                L"the file is not a Vellicor project");
}

bool ReadProjectFileWhole(const CString& path, CXMLFileGenericNew& project, CString& reason)
{
    project.Clear();
    std::string bytes;
    errno = 0;
    if (!ReadFileBytes(path, bytes))
    {
        if (IsThereButNotRegular(path))
            reason = Text(GetLabelText(L"MSG_PROJECT_NOT_REGULAR", theMessageLabelsGroup),
                          L"it is not a regular file (it is a folder, a named pipe or a device)");
        else
            reason = errno ? SystemErrorText(errno)
                           : MessageLabel(L"MSG_PROJECT_NOT_READ", L"the file cannot be read");
        return false;
    }
    return ParseProjectBytes(std::move(bytes), project, reason);
}
} // namespace

bool ReadProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason)
{
    try
    {
        return ReadProjectFileWhole(path, project, reason);
    }
    catch (const std::bad_alloc&)
    {
        // What was read so far goes first: the message may wait on the user.
        project.Clear();
        reason = OutOfMemoryText();
        return false;
    }
}

CString OutOfMemoryText()
{
    return SystemErrorText(ENOMEM);
}

bool ParseProjectBytes(std::string bytes, CXMLFileGenericNew& project, CString& reason)
{
    project.Clear();
    if (bytes.empty())
    {
        reason = Text(GetLabelText(L"MSG_PROJECT_EMPTY", theMessageLabelsGroup),
                      L"the file is empty");
        return false;
    }
    if (!HasEncodedMarker(bytes))
    {
        reason = NotAProjectText();
        return false;
    }
    if (!DecodeXmlFileInPlace(bytes) || !project.ParseOwnUTF8(bytes) || !project.FindRoot())
    {
        project.Clear();
        reason = Text(GetLabelText(L"MSG_PROJECT_DAMAGED", theMessageLabelsGroup),
                      L"the file is damaged or incomplete");
        return false;
    }
    // Another encoded document of the system (a catalog, a cabinet table) is no project: opened
    // as one it would show an empty project that Save would write over it.
    if (!IsProjectRoot(*project.FindRoot()))
    {
        project.Clear();
        reason = NotAProjectText();
        return false;
    }
    return true;
}

CString SaveFailedText()
{
    return Text(GetLabelText(L"MSG_PROJECT_NOT_SAVED", theMessageLabelsGroup),
                L"Could not save file: ");
}

bool WriteProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason)
{
    errno = 0;
    if (project.SaveEncoded(path))
        return true;
    reason = errno ? SystemErrorText(errno)
                   : MessageLabel(L"MSG_PROJECT_NOT_WRITTEN", L"the file cannot be written");
    return false;
}
