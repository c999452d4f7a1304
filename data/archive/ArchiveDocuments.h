// Documents read from the data archives (archives in mount order, then the data folder).
// A missing file (or a closed file system) leaves the document as it was; a file found but not
// readable in the form asked for leaves it empty. On success the document is loaded, its path
// is the archive name and its encoded flag tells the form read.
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
