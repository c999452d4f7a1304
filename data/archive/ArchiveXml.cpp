/*
 * Turns a data file's bytes into UTF-8 XML text, decoding the encoded form or converting the plain
 * one. The three readers clear their output, then fetch through one shared helper, the only place
 * that shows a message.
 */
#include "archive/ArchiveXml.h"

#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "xml/XMLReader.h"

namespace
{
bool ReadOrReport(const CString& name, std::string& bytes, bool showError)
{
    // Tested before the read, so an empty name or closed file system fails silently even with
    // showError set.
    if (name.IsEmpty() || !IsArchiveFileSystemReady())
        return false;
    if (ReadArchiveFile(name, bytes))
        return true;
    if (showError)
        AfxMessageBox(CouldNotReadFileText(name), MB_OK);
    return false;
}
} // namespace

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
    utf8Xml = FileBytesToUtf8(bytes);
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
        utf8Xml = FileBytesToUtf8(bytes);
        return true;
    }
    // Whatever does not start as plain XML must decode; failure leaves encoded false and shows no
    // message.
    encoded = DecodeXmlFile(bytes, utf8Xml);
    return encoded;
}
