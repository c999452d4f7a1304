/*
 * Fills thePreferences with a cloned XML tree and answers lookups by walking it, group first and
 * then name. LoadPreferences must have succeeded before a lookup can find anything.
 * GetPreferenceValue builds on GetPreference, which builds on FindPreference, so all three share
 * the same rules for what counts as missing.
 */
#include "prefs/XMLPreferences.h"

#include "archive/ArchiveDocuments.h"
#include "text/NumberText.h"

CXMLPreferences thePreferences;

namespace
{
CXMLItem* FindByAttribute(const CXMLDataList* list, const wchar_t* attribute, const CString& key)
{
    if (!list)
        return nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && EqualNoCase(item->GetAttribute(attribute).Str(), key.Str()))
            return item;
    }
    return nullptr;
}
} // namespace

CXMLPreferences::~CXMLPreferences() = default;

bool CXMLPreferences::LoadFromDocument(CXMLFile& source)
{
    // Clearing comes before the root is looked up, so a source without a root also drops the
    // earlier preferences.
    Clear();
    m_bLoaded = false;
    const CXMLItem* root = source.FindRoot();
    if (!root)
        return false;
    CXMLItem* holder = GetRootHolder();
    // Cloned in this document's context, so every copy is one of this document's items.
    CXMLItem* copy = root->Clone(holder);
    AddItemToList(copy, holder->GetChildList(root->GetElementName()));
    m_strPath = source.GetPath();
    m_bLoaded = true;
    return true;
}

bool LoadPreferences()
{
    return LoadArchiveXML(CString(kPreferencesFile), &thePreferences, false);
}

CXMLItem* FindPreference(const CString& group, const CString& name)
{
    if (group.IsEmpty() || name.IsEmpty())
        return nullptr;
    const CXMLItem* root = thePreferences.FindRoot();
    if (!root)
        return nullptr;
    // Only the first matching group is searched: a name that stands only in a second "G" of the
    // same group is not found.
    const CXMLItem* found = FindByAttribute(root->FindChildList(L"G"), L"Group", group);
    return found ? FindByAttribute(found->FindChildList(L"Var"), L"Nemo", name) : nullptr;
}

bool GetPreference(const CString& group, const CString& name, CString& value)
{
    const CXMLItem* item = FindPreference(group, name);
    if (!item)
        return false;
    value = item->GetAttribute(L"Value");
    return true;
}

bool GetPreferenceValue(const CString& group, const CString& name, double& value)
{
    CString text;
    if (!GetPreference(group, name, text))
        return false;
    value = ReadLeadingDouble(text.Str());
    return true;
}
