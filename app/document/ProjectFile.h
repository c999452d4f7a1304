// The project file (".vlp"): an encoded XML document (the marker bytes FE FF EF, then the
// codec's text). Plain XML is not taken for a project. The reader keeps the first top-level
// element as the root, whatever its name; the writer names it "Root".
#pragma once

#include "CString.h"

#include <string>

class CXMLFileGenericNew;

// Reads the file into project (emptied first). False, with project empty and a reason for the
// user, when the file cannot be read, is empty, is not an encoded project or does not decode
// to a whole XML tree.
bool ReadProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason);
// The same for the file's bytes.
bool ParseProjectBytes(const std::string& bytes, CXMLFileGenericNew& project, CString& reason);
// Writes project encoded through a temporary file renamed over the target, so a failed save
// leaves the previous file as it was. False with a reason when the file could not be written.
bool WriteProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason);
// The start of the message of a failed save, followed there by the path and the reason.
CString SaveFailedText();
