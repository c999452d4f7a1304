#include "archive/ArchiveDocuments.h"

#include "archive/ArchiveFileSystem.h"
#include "archive/ArchiveXml.h"
#include "xml/XMLFile.h"

#include <string>

namespace
{
// A file that is missing leaves the document as it was; one that is found but cannot be read
// in the form asked for leaves it empty and not encoded, as a failed load from disk does.
template <class Read>
bool LoadDocument(const CString& name, CXMLFileGenericNew* document, Read read)
{
    if (!document)
        return false;
    std::string text;
    bool encoded = false;
    if (!read(text, encoded))
    {
        if (ArchiveFileExists(name))
        {
            document->Clear();
            document->SetEncoded(false);
        }
        return false;
    }
    return document->LoadFromArchiveText(text, name, encoded);
}
} // namespace

bool LoadArchiveEncodedXML(const CString& name, CXMLFileGenericNew* document)
{
    return LoadDocument(name, document,
                        [&](std::string& text, bool& encoded)
                        { return encoded = ReadArchiveEncodedXmlText(name, text); });
}

bool LoadArchivePlainXML(const CString& name, CXMLFileGenericNew* document, bool showError)
{
    return LoadDocument(name, document,
                        [&](std::string& text, bool&)
                        { return ReadArchivePlainXmlText(name, text, showError); });
}

bool LoadArchiveXML(const CString& name, CXMLFileGenericNew* document, bool showError)
{
    return LoadDocument(name, document,
                        [&](std::string& text, bool& encoded)
                        { return ReadArchiveXmlText(name, text, encoded, showError); });
}
