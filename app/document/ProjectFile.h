// The project file (".vlp"): an encoded XML document (the marker bytes FE FF EF, then the
// codec's text). Plain XML is not taken for a project. The root is the first top-level element;
// the writer names it "Root". It is a project's when it holds one of the project's elements
// ("A", "U", "T", "View", "L", "O", "C"), whatever its name, or holds nothing and is named
// "Root" (an empty project); any other encoded document of the system is not a project.
#pragma once

#include "CString.h"

#include <string>

class CXMLFileGenericNew;

inline constexpr const wchar_t* kProjectRootName = L"Root";

// Reads the file into project (emptied first). False, with project empty and a reason for the
// user, when the file cannot be read (a folder, a named pipe or a device is refused at once, as
// not a regular file), is empty, is not an encoded project, does not decode to a whole XML
// tree or has a root that is not a project's ("the file is not a Vellicor project"), or when
// memory runs out while it is read (OutOfMemoryText).
bool ReadProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason);
// The same for the file's bytes, which are decoded and parsed in place; memory running out
// throws std::bad_alloc here.
bool ParseProjectBytes(std::string bytes, CXMLFileGenericNew& project, CString& reason);
// Writes project encoded through a temporary file renamed over the target, so a failed save
// leaves the previous file as it was. False with a reason when the file could not be written.
bool WriteProjectFile(const CString& path, CXMLFileGenericNew& project, CString& reason);
// The start of the message of a failed save, followed there by the path and the reason.
CString SaveFailedText();
// The reason given when memory ran out, in the program's language.
CString OutOfMemoryText();
