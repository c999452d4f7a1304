// CXMLItemPointerBase<T>: a typed view of one item of class T. The view does not own the item
// and is empty (null) until an item is attached. Views with fixed accessors derive from it;
// each accessor reads one attribute by a fixed name and gives an empty text on an empty view.
#pragma once

#include "CString.h"
#include "xml/XMLItem.h"

template <class T>
class CXMLItemPointerBase
{
public:
    CXMLItemPointerBase() = default;
    explicit CXMLItemPointerBase(T* item) { m_pItem = item; }
    virtual ~CXMLItemPointerBase() = default;

    // Views the item (null empties the view); true when the view now holds an item. The item
    // must be a T; views that accept only items of their own class check it in an override.
    virtual bool Attach(CXMLItem* item)
    {
        m_pItem = static_cast<T*>(item);
        return m_pItem != nullptr;
    }

    T* GetItem() const { return m_pItem; }
    bool IsEmpty() const { return m_pItem == nullptr; }

    CString GetAttribute(const char* name) const
    {
        return m_pItem ? m_pItem->GetAttribute(CString(name)) : CString();
    }
    void SetAttribute(const char* name, const CString& value)
    {
        if (m_pItem)
            m_pItem->SetAttribute(CString(name), value);
    }
    // The viewed item's child group of that element name: made when create is set, else only
    // found; null on an empty view.
    CXMLDataList* GetChildList(const char* elementName, bool create) const
    {
        if (!m_pItem)
            return nullptr;
        const CString name(elementName);
        return create ? m_pItem->GetChildList(name) : m_pItem->FindChildList(name);
    }
    CXMLFile* GetDocument() const { return m_pItem ? m_pItem->GetDocument() : nullptr; }

protected:
    T* m_pItem = nullptr;
};
