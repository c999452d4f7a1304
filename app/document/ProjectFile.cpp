#include "ProjectFile.h"

#include "codec/EncodedFile.h"
#include "labels/XLabels.h"
#include "xml/XMLFile.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace
{
CString Text(CString text, const wchar_t* fallback)
{
    return text.IsEmpty() ? CString(fallback) : text;
}
} // namespace

bool ReadProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason)
{
    project.Clear();
    std::string bytes;
    errno = 0;
    if (!ReadFileBytes(path, bytes))
    {
        reason = errno ? CString(std::strerror(errno)) : CString(L"the file cannot be read");
        return false;
    }
    return ParseProjectBytes(bytes, project, reason);
}

bool ParseProjectBytes(const std::string& bytes, CXMLFileGenericNew& project, CString& reason)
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
        reason = Text(GetLabelText(L"MSG_PROJECT_NOT_VELLICOR", theMessageLabelsGroup),
                      L"the file is not a Vellicor project");
        return false;
    }
    std::string xml;
    if (!DecodeXmlFile(bytes, xml) || !project.ParseUTF8(xml.c_str()) || !project.FindRoot())
    {
        project.Clear();
        reason = Text(GetLabelText(L"MSG_PROJECT_DAMAGED", theMessageLabelsGroup),
                      L"the file is damaged or incomplete");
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
    reason = errno ? CString(std::strerror(errno)) : CString(L"the file cannot be written");
    return false;
}
