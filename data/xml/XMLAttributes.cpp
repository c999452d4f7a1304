#include "xml/XMLAttributes.h"

#include "xml/XMLItem.h"

int CXMLAttributes::FindEntry(const wchar_t* name) const
{
    if (!name)
        return -1;
    const std::wstring_view wanted(name);
    for (int i = 0; i < m_entries.GetSize(); ++i)
    {
        if (EqualNoCase(m_entries[i].name.Str(), wanted))
            return i;
    }
    return -1;
}

CString CXMLAttributes::Lookup(const wchar_t* name, bool& found) const
{
    const int index = FindEntry(name);
    found = index >= 0;
    return found ? m_entries[index].value : CString();
}

CString CXMLAttributes::GetValue(const wchar_t* name) const
{
    const int index = FindEntry(name);
    return index >= 0 ? m_entries[index].value : CString();
}

CString CXMLAttributes::GetLocalizedValue(const wchar_t* name) const
{
    const CString plain(name ? name : L"");
    const CString key = plain.IsEmpty() ? CString() : plain + L"_";
    const CString language = GetLanguageCode();
    if (!language.IsEmpty())
    {
        CString value = GetValue(key + language);
        if (!value.IsEmpty())
            return value;
    }
    return GetValue(plain);
}

CString CXMLAttributes::GetAt(int& index, tagAttributeStruct& entry) const
{
    if (index == -1)
        return CString();
    entry = m_entries.GetAt(index);
    return entry.value;
}

bool CXMLAttributes::SetValue(const wchar_t* name, const wchar_t* value)
{
    if (!name)
        return false;
    const int index = FindEntry(name);
    if (index >= 0)
    {
        m_entries[index].value = value ? value : L"";
        return false;
    }
    if (!value || !*value)
        return false;
    m_entries.Add({name, value, -1});
    return true;
}

CXMLAttributes::tagAttributeStruct* CXMLAttributes::AppendNewEntries(int count)
{
    const int first = m_entries.GetSize();
    m_entries.SetSize(first + count);
    return m_entries.GetData() + first;
}

bool CXMLAttributes::Remove(const wchar_t* name)
{
    const int index = FindEntry(name);
    if (index < 0)
        return false;
    m_entries.RemoveAt(index);
    return true;
}

void CXMLAttributes::SetValues(const CArray<tagAttributeStruct>& entries)
{
    for (const tagAttributeStruct& entry : entries)
        SetValue(entry.name, entry.value);
}
