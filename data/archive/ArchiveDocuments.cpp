#include "archive/ArchiveDocuments.h"

#include "archive/ArchiveXml.h"
#include "xml/XMLFile.h"

#include <string>

bool LoadArchiveEncodedXML(const CString& name, CXMLFileGenericNew* document)
{
    if (!document)
        return false;
    document->Clear();
    std::string text;
    return ReadArchiveEncodedXmlText(name, text) && document->LoadFromArchiveText(text, name, true);
}

bool LoadArchivePlainXML(const CString& name, CXMLFileGenericNew* document, bool showError)
{
    if (!document)
        return false;
    document->Clear();
    std::string text;
    return ReadArchivePlainXmlText(name, text, showError) &&
           document->LoadFromArchiveText(text, name, false);
}

bool LoadArchiveXML(const CString& name, CXMLFileGenericNew* document, bool showError)
{
    if (!document)
        return false;
    document->Clear();
    std::string text;
    bool encoded = false;
    return ReadArchiveXmlText(name, text, encoded, showError) &&
           document->LoadFromArchiveText(text, name, encoded);
}
