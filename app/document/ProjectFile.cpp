#include "ProjectFile.h"

#include "codec/EncodedFile.h"
#include "xml/XMLFile.h"

#include <cerrno>
#include <cstring>
#include <string>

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
    if (bytes.empty())
    {
        reason = L"the file is empty";
        return false;
    }
    if (!HasEncodedMarker(bytes))
    {
        reason = L"the file is not a Vellicor project";
        return false;
    }
    std::string xml;
    if (!DecodeXmlFile(bytes, xml) || !project.ParseUTF8(xml.c_str()) || !project.FindRoot())
    {
        project.Clear();
        reason = L"the file is damaged or incomplete";
        return false;
    }
    return true;
}

bool WriteProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason)
{
    errno = 0;
    if (project.SaveEncoded(path))
        return true;
    reason = errno ? CString(std::strerror(errno)) : CString(L"the file cannot be written");
    return false;
}
