// Documents read from the data archives (archives in mount order, then the data folder).
// Each load first empties the document; on success the document is loaded and its path is
// the archive name.
#pragma once

#include "CString.h"

class CXMLFileGenericNew;

// The encoded form only. False, with no message, when the file system is closed, the name is
// empty, the document is null, the file is missing or it is not encoded XML.
bool LoadArchiveEncodedXML(const CString& name, CXMLFileGenericNew* document);
// The plain form only; a missing file shows "Could not read file: " and the name when asked.
bool LoadArchivePlainXML(const CString& name, CXMLFileGenericNew* document, bool showError);
// Either form, told by the file's first bytes.
bool LoadArchiveXML(const CString& name, CXMLFileGenericNew* document, bool showError);
