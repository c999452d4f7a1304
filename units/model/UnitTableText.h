// CUnitTableText: the text of a unit's cabinet table, as the unit keeps it for saving. It reads
// like a CString; it may also be held as the document it is to be written from, and is then
// written when first read (a unit read from a project keeps its table as the project's tree gave
// it, and opening a project writes no table text). Every assignment counts as a change
// (Revision), so that a reader of the table sees a new text without comparing texts.
#pragma once

#include "table/TabCabinet.h"

#include <memory>
#include <string>

class CUnitTableText
{
public:
    CUnitTableText() = default;
    CUnitTableText(const CUnitTableText& other) : m_text(other.m_text), m_pSource(other.m_pSource)
    {
    }
    CUnitTableText& operator=(const CUnitTableText& other)
    {
        if (this != &other)
        {
            m_text = other.m_text;
            m_pSource = other.m_pSource;
        }
        ++m_nRevision;
        return *this;
    }
    CUnitTableText& operator=(const CString& text)
    {
        m_text = text;
        m_pSource.reset();
        ++m_nRevision;
        return *this;
    }
    CUnitTableText& operator=(CString&& text)
    {
        m_text = std::move(text);
        m_pSource.reset();
        ++m_nRevision;
        return *this;
    }
    // The text is to be written from document (one with a root) when first read. The document
    // must not change while it is held so; one without a root is written at once.
    void WriteFrom(std::shared_ptr<CXML3DTabCabinet> document)
    {
        m_text.Empty();
        m_pSource.reset();
        if (document && document->FindRoot())
            m_pSource = std::move(document);
        else if (document)
            m_text = document->GetXML();
        ++m_nRevision;
    }
    // The text is still to be written from this document (null once written).
    const CXML3DTabCabinet* Source() const { return m_pSource.get(); }

    const CString& Text() const
    {
        if (m_pSource)
        {
            m_text = m_pSource->GetXML();
            m_pSource.reset();
        }
        return m_text;
    }
    operator const CString&() const { return Text(); }
    const wchar_t* GetString() const { return Text().GetString(); }
    const std::wstring& Str() const { return Text().Str(); }
    int GetLength() const { return Text().GetLength(); }
    // A document with a root never writes an empty text.
    bool IsEmpty() const { return !m_pSource && m_text.IsEmpty(); }
    // Changes with every assignment.
    unsigned Revision() const { return m_nRevision; }

    friend bool operator==(const CUnitTableText& a, const CString& b) { return a.Text() == b; }
    friend bool operator==(const CUnitTableText& a, const CUnitTableText& b)
    {
        return a.Text() == b.Text();
    }

private:
    mutable CString m_text;
    mutable std::shared_ptr<CXML3DTabCabinet> m_pSource;
    unsigned m_nRevision = 0;
};
