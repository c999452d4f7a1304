#include "xml/XMLWriter.h"

#include "AtomicFile.h"
#include "CArchive.h"
#include "CFile.h"
#include "codec/EncodedFile.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Where one item's characters go. Each writer has its own kind, which also writes the item's
// children through the children writer of the same kind, so overrides of any writer apply.
class CXMLOutput
{
public:
    virtual ~CXMLOutput() = default;
    virtual void Put(std::wstring_view text) = 0;
    virtual void PutChildren(CXMLItem& item) = 0;
    // Hands on what is still buffered.
    virtual void Finish() {}

    void PutEscaped(std::wstring_view text)
    {
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            const wchar_t* entity = nullptr;
            switch (text[i])
            {
            case L'"':
                entity = L"&quot;";
                break;
            case L'&':
                entity = L"&amp;";
                break;
            case L'\'':
                entity = L"&apos;";
                break;
            case L'<':
                entity = L"&lt;";
                break;
            case L'>':
                entity = L"&gt;";
                break;
            default:
                continue;
            }
            Put(text.substr(run, i - run));
            Put(entity);
            run = i + 1;
        }
        Put(text.substr(run));
    }
};

// While a document is turned into UTF-8, the string writers handed that document's text write
// straight into its bytes: no UTF-16 copy of the whole document is made. What reaches the text
// by other ways (the document's header, an override that adds characters of its own) is moved
// into the bytes before the next characters of a writer, so the order is kept.
struct SUtf8Target
{
    const CString* text;
    std::string* bytes;
};
thread_local const SUtf8Target* t_utf8Target = nullptr;

void MoveTextToBytes(CString& text, std::string& bytes)
{
    if (text.IsEmpty())
        return;
    AppendUtf8(bytes, text.Str());
    text.Empty();
}

class CUtf8Output : public CXMLOutput
{
public:
    CUtf8Output(CString& text, std::string& bytes) : m_text(text), m_bytes(bytes)
    {
        MoveTextToBytes(m_text, m_bytes);
    }
    void Put(std::wstring_view text) override { AppendUtf8(m_bytes, text); }
    void PutChildren(CXMLItem& item) override
    {
        item.WriteChildrenXMLString(m_text);
        MoveTextToBytes(m_text, m_bytes);
    }

private:
    CString& m_text;
    std::string& m_bytes;
};

class CStringOutput : public CXMLOutput
{
public:
    explicit CStringOutput(CString& text) : m_text(text) {}
    void Put(std::wstring_view text) override { m_text.Str().append(text); }
    void PutChildren(CXMLItem& item) override { item.WriteChildrenXMLString(m_text); }

private:
    CString& m_text;
};

// Collects the characters and encodes them in one go before children and at the end.
class CBufferedOutput : public CXMLOutput
{
public:
    void Put(std::wstring_view text) override { m_pending.append(text); }
    void Finish() override
    {
        if (!m_pending.empty())
            Flush(m_pending);
        m_pending.clear();
    }

protected:
    virtual void Flush(const std::wstring& text) = 0;

private:
    std::wstring m_pending;
};

class CFileOutput : public CBufferedOutput
{
public:
    explicit CFileOutput(CFile& file) : m_file(file) {}
    void PutChildren(CXMLItem& item) override
    {
        Finish();
        item.WriteChildrenXMLFile(m_file);
    }

protected:
    void Flush(const std::wstring& text) override
    {
        const std::string bytes = ToUtf8(text);
        m_file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    }

private:
    CFile& m_file;
};

class CArchiveOutput : public CBufferedOutput
{
public:
    explicit CArchiveOutput(CArchive& archive) : m_archive(archive) {}
    void PutChildren(CXMLItem& item) override
    {
        Finish();
        item.WriteChildrenXMLArchive(m_archive);
    }

protected:
    void Flush(const std::wstring& text) override { m_archive.WriteString(CString(text)); }

private:
    CArchive& m_archive;
};

void WriteItem(CXMLItem& item, CXMLOutput& out)
{
    item.UpdateAttributes();
    const CString name = item.GetElementName();
    out.Put(L"<");
    out.Put(name.Str());
    out.Put(L" ");
    for (const CXMLAttributes::tagAttributeStruct& entry : item.GetEntries())
    {
        // An attribute without a name cannot be written as XML at all.
        if (entry.value.IsEmpty() || entry.name.IsEmpty())
            continue;
        out.PutEscaped(entry.name.Str());
        out.Put(L"=\"");
        out.PutEscaped(entry.value.Str());
        out.Put(L"\" ");
    }
    const CString text = item.GetText();
    if (item.HasChildren())
    {
        out.Put(L">");
        out.PutEscaped(text.Str());
        out.Put(L"\r\n");
        out.PutChildren(item);
        out.Put(L"</");
        out.Put(name.Str());
        out.Put(L">\r\n");
    }
    else if (!text.IsEmpty())
    {
        out.Put(L">");
        out.PutEscaped(text.Str());
        out.Put(L"</");
        out.Put(name.Str());
        out.Put(L">\r\n");
    }
    else
    {
        out.Put(L"/>\r\n");
    }
    out.Finish();
}

template <class WRITE> void ForEachGroupList(CXMLNodeList* groups, WRITE write)
{
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLNodeItem* group = groups->GetNext(pos);
        if (CXMLDataList* list = group ? group->GetList() : nullptr)
            write(*list);
    }
}

template <class WRITE> void ForEachItem(CXMLDataList& list, WRITE write)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        if (CXMLItem* item = list.GetNext(pos))
            write(*item);
    }
}
} // namespace

CString EscapeXML(const CString& text)
{
    CString escaped;
    CStringOutput out(escaped);
    out.PutEscaped(text.Str());
    return escaped;
}

// --- items -----------------------------------------------------------------------------------

void CXMLItem::WriteXMLString(CString& text)
{
    if (t_utf8Target && t_utf8Target->text == &text)
    {
        CUtf8Output out(text, *t_utf8Target->bytes);
        WriteItem(*this, out);
        return;
    }
    CStringOutput out(text);
    WriteItem(*this, out);
}

void CXMLItem::WriteXMLFile(CFile& file)
{
    CFileOutput out(file);
    WriteItem(*this, out);
}

void CXMLItem::WriteXMLArchive(CArchive& archive)
{
    if (!archive.IsStoring())
        return;
    CArchiveOutput out(archive);
    WriteItem(*this, out);
}

void CXMLItem::WriteChildrenXMLString(CString& text)
{
    ForEachGroupList(GetChildren(), [&](CXMLDataList& list) { list.WriteXMLString(text); });
}

void CXMLItem::WriteChildrenXMLFile(CFile& file)
{
    ForEachGroupList(GetChildren(), [&](CXMLDataList& list) { list.WriteXMLFile(file); });
}

void CXMLItem::WriteChildrenXMLArchive(CArchive& archive)
{
    ForEachGroupList(GetChildren(), [&](CXMLDataList& list) { list.WriteXMLArchive(archive); });
}

// --- lists -----------------------------------------------------------------------------------

void CXMLDataList::WriteXMLString(CString& text)
{
    ForEachItem(*this, [&](CXMLItem& item) { item.WriteXMLString(text); });
}

void CXMLDataList::WriteXMLFile(CFile& file)
{
    ForEachItem(*this, [&](CXMLItem& item) { item.WriteXMLFile(file); });
}

void CXMLDataList::WriteXMLArchive(CArchive& archive)
{
    ForEachItem(*this, [&](CXMLItem& item) { item.WriteXMLArchive(archive); });
}

bool CXMLDataList::GetWrappedXML(CString& text)
{
    text = L"<xml>\r\n";
    WriteXMLString(text);
    text += L"</xml>\r\n";
    return true;
}

bool GetItemXML(CXMLItem* item, CString& text)
{
    text.Empty();
    if (!item)
        return false;
    item->WriteXMLString(text);
    return true;
}

// --- documents -------------------------------------------------------------------------------

void CXMLFile::WriteXML(CString& text, bool write)
{
    if (!write)
        return;
    text += L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";
    if (!m_strStylesheet.IsEmpty())
        text += L"<?xml-stylesheet type=\"text/xsl\" href=\"" + m_strStylesheet + L"\" ?>\r\n";
    GetRoot();
    GetRootHolder()->WriteChildrenXMLString(text);
}

void CXMLFile::AppendXMLTextUtf8(std::string& bytes)
{
    CString text;
    const SUtf8Target target{&text, &bytes};
    struct SRestore
    {
        const SUtf8Target* previous = t_utf8Target;
        ~SRestore() { t_utf8Target = previous; }
    } restore;
    t_utf8Target = &target;
    GetXMLText(text);
    MoveTextToBytes(text, bytes);
}

std::string CXMLFileGenericNew::GetPlainBytes()
{
    std::string bytes;
    // One buffer for the whole text: the size of the last save is a good guess for the next.
    bytes.reserve(m_nLastPlainSize + m_nLastPlainSize / 8 + 4096);
    bytes = kUtf8Bom;
    AppendXMLTextUtf8(bytes);
    m_nLastPlainSize = bytes.size();
    return bytes;
}

void CXMLFileGenericNew::WritePlainForm(CArchive& archive)
{
    const std::string bytes = GetPlainBytes();
    archive.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

bool CXMLFileGenericNew::SavePlain(const CString& path)
{
    return WriteFileAtomically(path, GetPlainBytes());
}

bool CXMLFileGenericNew::SaveEncoded(const CString& path)
{
    std::string bytes;
    AppendXMLTextUtf8(bytes);
    return SaveEncodedXmlFile(path, bytes);
}
