// The ordered attribute store of one XML element. Entries keep the order in which they were
// first set; names are compared without regard to case and the first match wins. An empty value
// never creates an entry, but it empties an existing one, which stays in the store (the writers
// leave empty values out).
#pragma once

#include "CString.h"
#include "Collections.h"

#include <cstdint>

class CXMLAttributes
{
public:
    struct tagAttributeStruct
    {
        CString name;
        CString value;
        std::int32_t flag = -1; // -1 for every entry the store appends itself
    };

    CXMLAttributes() = default;
    CXMLAttributes(const CXMLAttributes&) = delete;
    CXMLAttributes& operator=(const CXMLAttributes&) = delete;
    virtual ~CXMLAttributes() = default;

    // Value of the first entry of that name; found tells an absent name from an empty value.
    virtual CString Lookup(const wchar_t* name, bool& found) const;
    // Empty when absent.
    virtual CString GetValue(const wchar_t* name) const;
    // Name_<language> when not empty, else the plain name (the code alone for the empty name).
    virtual CString GetLocalizedValue(const wchar_t* name) const;
    // Index -1 gives an empty value and leaves entry alone; other bad indexes throw
    // CInvalidArgException.
    virtual CString GetAt(int& index, tagAttributeStruct& entry) const;
    // True only when a new entry was appended. A null name stores nothing.
    virtual bool SetValue(const wchar_t* name, const wchar_t* value);
    virtual bool Remove(const wchar_t* name);
    // SetValue of each entry's name and value, in order; the flags are not taken over.
    virtual void SetValues(const CArray<tagAttributeStruct>& entries);

    // Grows the store by count default entries and returns the first of them, for a reader
    // that fills a whole element at once: the caller gives them distinct names (case aside)
    // not in the store yet and non-empty values, so no search is needed. No notice is sent.
    tagAttributeStruct* AppendNewEntries(int count);

    int GetCount() const { return m_entries.GetSize(); }
    const CArray<tagAttributeStruct>& GetEntries() const { return m_entries; }

protected:
    // Index of the first entry of that name, -1 when absent.
    int FindEntry(const wchar_t* name) const;

    CArray<tagAttributeStruct> m_entries;
};

using CXMLAttributeArray = CArray<CXMLAttributes::tagAttributeStruct>;
