#include "archive/ArchiveXml.h"

#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "services/MessageService.h"

namespace
{
constexpr std::size_t kFormProbeLength = 100;

bool ReadOrReport(const CString& name, std::string& bytes, bool showError)
{
    if (name.IsEmpty() || !IsArchiveFileSystemReady())
        return false;
    if (ReadArchiveFile(name, bytes))
        return true;
    if (showError)
        AfxMessageBox(CString(L"Could not read file: ") + name, MB_OK);
    return false;
}

void TakePlainText(std::string&& bytes, std::string& utf8Xml)
{
    if (bytes.compare(0, kUtf8ByteOrderMark.size(), kUtf8ByteOrderMark) == 0)
        bytes.erase(0, kUtf8ByteOrderMark.size());
    utf8Xml = std::move(bytes);
}
} // namespace

bool IsPlainXmlStart(std::string_view firstBytes)
{
    // An encoded file opens with FE FF EF and holds only codec characters after it, so none
    // of these can match one.
    const std::string_view probe = firstBytes.substr(0, kFormProbeLength);
    return probe.find("<?xml version=") != std::string_view::npos ||
           probe.substr(0, 3).find('<') != std::string_view::npos ||
           probe.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
}

bool ReadArchiveEncodedXmlText(const CString& name, std::string& utf8Xml)
{
    utf8Xml.clear();
    std::string bytes;
    return ReadOrReport(name, bytes, false) && DecodeXmlFile(bytes, utf8Xml);
}

bool ReadArchivePlainXmlText(const CString& name, std::string& utf8Xml, bool showError)
{
    utf8Xml.clear();
    std::string bytes;
    if (!ReadOrReport(name, bytes, showError))
        return false;
    TakePlainText(std::move(bytes), utf8Xml);
    return true;
}

bool ReadArchiveXmlText(const CString& name, std::string& utf8Xml, bool& encoded, bool showError)
{
    utf8Xml.clear();
    encoded = false;
    std::string bytes;
    if (!ReadOrReport(name, bytes, showError))
        return false;
    if (IsPlainXmlStart(bytes))
    {
        TakePlainText(std::move(bytes), utf8Xml);
        return true;
    }
    encoded = DecodeXmlFile(bytes, utf8Xml);
    return encoded;
}
