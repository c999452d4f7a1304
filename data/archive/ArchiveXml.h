// XML data files through the data archives, at the byte level: each reader gives the UTF-8 XML
// text (without byte order mark) that the document then parses, and tells whether it was
// encoded. A missing file leaves the text empty; the message "Could not read file: " followed
// by the name is shown only where a reader is asked to.
#pragma once

#include "CString.h"

#include <string>
#include <string_view>

// An encoded file only. False, with no message, when the file system is closed, the name is
// empty, the file is missing, or it is not in the encoded form or decodes to no XML.
bool ReadArchiveEncodedXmlText(const CString& name, std::string& utf8Xml);
// A plain file only: its text as UTF-8 (FileBytesToUtf8: a byte order mark dropped, UTF-16
// and UTF-32 converted), as plain files on disk are read.
bool ReadArchivePlainXmlText(const CString& name, std::string& utf8Xml, bool showError);
// Either form, told by the file's first bytes by the rule files on disk follow too
// (IsPlainXmlStart); encoded says which was read.
// An encoded file that does not decode to XML gives false.
bool ReadArchiveXmlText(const CString& name, std::string& utf8Xml, bool& encoded, bool showError);
