// The program's preferences: the document "data/default.xml", read once at start-up and then
// consulted by group and name. Its root holds "G" items (attribute "Group"), each holding "Var"
// items with "Nemo" (the preference's name) and "Value" (its text: "220cm", "0", a material
// name). Group and preference names compare without regard to case; the first match wins.
//
// Each deliverable that reads preferences (Vellicor, Pathlume) compiles in its own
// thePreferences. It is never written; a failed load leaves it empty and every lookup false,
// so callers fall back to their own defaults.
#pragma once

#include "CString.h"
#include "xml/XMLFile.h"

class CXMLPreferences : public CXMLFileGenericNew
{
public:
    CXMLPreferences() = default;
    ~CXMLPreferences() override;

    // Replaces the content by a copy of a document already loaded (for instance by
    // LoadArchiveXML); false, leaving this document empty, when source has no root.
    bool LoadFromDocument(CXMLFile& source);
};

extern CXMLPreferences thePreferences;

// The preferences file inside the data archives.
inline constexpr const wchar_t* kPreferencesFile = L"data/default.xml";

// Start-up: reads kPreferencesFile, plain or encoded, from the data archives into
// thePreferences without any message; false when it is missing or unreadable.
bool LoadPreferences();

// The "Var" of that name in the first "G" of that group; null when the document, the group or
// the preference is missing, and for an empty group or name.
CXMLItem* FindPreference(const CString& group, const CString& name);
// The preference's "Value" (empty when it has none); false, leaving value alone, when missing.
bool GetPreference(const CString& group, const CString& name, CString& value);
// The "Value" read as the number it starts with ("220cm" gives 220, "cm" 0); false, leaving
// value alone, when missing.
bool GetPreferenceValue(const CString& group, const CString& name, double& value);
