#include "xml/XMLWriter.h"

#include "AtomicFile.h"
#include "CArchive.h"
#include "CFile.h"
#include "codec/EncodedFile.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The entity written for the character; empty for a character written as it is.
inline std::wstring_view EntityOf(wchar_t ch)
{
    if (ch > L'>') // the common case: none of the five
        return {};
    switch (ch)
    {
    case L'"':
        return L"&quot;";
    case L'&':
        return L"&amp;";
    case L'\'':
        return L"&apos;";
    case L'<':
        return L"&lt;";
    case L'>':
        return L"&gt;";
    default:
        return {};
    }
}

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

    // The text with the five predefined entities in place of " & ' < >.
    virtual void PutEscaped(std::wstring_view text)
    {
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            const std::wstring_view entity = EntityOf(text[i]);
            if (entity.empty())
                continue;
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
// With a sink, the bytes are handed on whenever a piece is full, so the buffer stays small.
class CUtf8Target
{
public:
    CUtf8Target(const CString& text, std::string& bytes, const CXMLFile::Utf8Sink* sink)
        : m_text(text), m_bytes(bytes), m_used(bytes.size()), m_pSink(sink)
    {
        // The bytes are written through a cursor: the string is grown ahead and cut at the end.
        m_bytes.resize(std::max(m_bytes.capacity(), m_used + (sink ? kPieceSize : 4096)));
    }
    CUtf8Target(const CUtf8Target&) = delete;
    CUtf8Target& operator=(const CUtf8Target&) = delete;
    ~CUtf8Target() { m_bytes.resize(m_used); }

    bool IsFor(const CString& text) const { return &text == &m_text; }
    void Put(std::wstring_view text) { Write<false>(text); }
    void PutEscaped(std::wstring_view text) { Write<true>(text); }
    void MoveIn(CString& text)
    {
        if (text.IsEmpty())
            return;
        Put(text.Str());
        text.Empty();
    }

private:
    // ASCII is copied in place; runs of other characters are encoded in one call.
    template <bool ESCAPE> void Write(std::wstring_view text)
    {
        const std::size_t most = text.size() * 6; // "&quot;" is the longest form of a character
        if (m_bytes.size() - m_used < most && m_pSink && m_used > 0)
        {
            (*m_pSink)(std::string_view(m_bytes.data(), m_used));
            m_used = 0;
        }
        if (m_bytes.size() - m_used < most)
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + most));
        char* out = m_bytes.data() + m_used;
        const wchar_t* at = text.data();
        const wchar_t* const end = at + text.size();
        while (at < end)
        {
            // Letters and most marks lie above '>', beyond every character that is escaped.
            const auto code = static_cast<std::uint32_t>(*at);
            if (code > L'>' && code < 0x80)
            {
                *out++ = static_cast<char>(code);
                ++at;
                continue;
            }
            if (code < 0x80)
            {
                const std::wstring_view entity = ESCAPE ? EntityOf(*at) : std::wstring_view();
                if (entity.empty())
                    *out++ = static_cast<char>(code);
                for (const wchar_t part : entity) // entities are ASCII
                    *out++ = static_cast<char>(part);
                ++at;
                continue;
            }
            const wchar_t* run = at + 1;
            while (run < end && static_cast<std::uint32_t>(*run) >= 0x80)
                ++run;
            out = EncodeUtf8(std::wstring_view(at, static_cast<std::size_t>(run - at)), out);
            at = run;
        }
        m_used = static_cast<std::size_t>(out - m_bytes.data());
    }

    static constexpr std::size_t kPieceSize = 1u << 20;

    const CString& m_text;
    std::string& m_bytes;
    std::size_t m_used;
    const CXMLFile::Utf8Sink* m_pSink;
};
thread_local CUtf8Target* t_utf8Target = nullptr;

class CUtf8Output : public CXMLOutput
{
public:
    CUtf8Output(CString& text, CUtf8Target& target) : m_text(text), m_target(target)
    {
        m_target.MoveIn(m_text);
    }
    void Put(std::wstring_view text) override { m_target.Put(text); }
    void PutEscaped(std::wstring_view text) override { m_target.PutEscaped(text); }
    void PutChildren(CXMLItem& item) override
    {
        item.WriteChildrenXMLString(m_text);
        m_target.MoveIn(m_text);
    }

private:
    CString& m_text;
    CUtf8Target& m_target;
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
    void PutChildren(CXMLItem& item) final
    {
        Finish();
        WriteChildren(item);
    }
    void Finish() override
    {
        if (!m_pending.empty())
            Flush(m_pending);
        m_pending.clear();
    }

protected:
    virtual void Flush(const std::wstring& text) = 0;
    virtual void WriteChildren(CXMLItem& item) = 0;

private:
    std::wstring m_pending;
};

class CFileOutput : public CBufferedOutput
{
public:
    explicit CFileOutput(CFile& file) : m_file(file) {}

protected:
    void Flush(const std::wstring& text) override
    {
        const std::string bytes = ToUtf8(text);
        m_file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    void WriteChildren(CXMLItem& item) override { item.WriteChildrenXMLFile(m_file); }

private:
    CFile& m_file;
};

class CArchiveOutput : public CBufferedOutput
{
public:
    explicit CArchiveOutput(CArchive& archive) : m_archive(archive) {}

protected:
    void Flush(const std::wstring& text) override { m_archive.WriteString(CString(text)); }
    void WriteChildren(CXMLItem& item) override { item.WriteChildrenXMLArchive(m_archive); }

private:
    CArchive& m_archive;
};

void WriteItem(CXMLItem& item, CXMLOutput& out)
{
    using namespace std::literals;
    item.UpdateAttributes();
    const CString& name = item.GetElementName();
    out.Put(L"<"sv);
    out.Put(name.Str());
    out.Put(L" "sv);
    std::wstring scratch;
    for (const CXMLAttributes::CEntry& entry : item.GetEntries())
    {
        // An attribute without a name cannot be written as XML at all.
        if (entry.IsValueEmpty() || entry.Name().IsEmpty())
            continue;
        out.PutEscaped(entry.Name().Str());
        out.Put(L"=\""sv);
        out.PutEscaped(entry.Value(scratch));
        out.Put(L"\" "sv);
    }
    const CString& text = item.GetText();
    if (item.HasChildren())
    {
        out.Put(L">"sv);
        out.PutEscaped(text.Str());
        out.Put(L"\r\n"sv);
        out.PutChildren(item);
        out.Put(L"</"sv);
        out.Put(name.Str());
        out.Put(L">\r\n"sv);
    }
    else if (!text.IsEmpty())
    {
        out.Put(L">"sv);
        out.PutEscaped(text.Str());
        out.Put(L"</"sv);
        out.Put(name.Str());
        out.Put(L">\r\n"sv);
    }
    else
    {
        out.Put(L"/>\r\n"sv);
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
    if (t_utf8Target && t_utf8Target->IsFor(text))
    {
        CUtf8Output out(text, *t_utf8Target);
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

void CXMLFile::AppendXMLTextUtf8(std::string& bytes, const Utf8Sink* sink)
{
    CString text;
    CUtf8Target target(text, bytes, sink);
    struct SRestore
    {
        CUtf8Target* previous = t_utf8Target;
        ~SRestore() { t_utf8Target = previous; }
    } restore;
    t_utf8Target = &target;
    GetXMLText(text);
    target.MoveIn(text);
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
    // Written piece by piece through one small buffer: a large document needs no buffer of its
    // size, and its pages are never all touched at once.
    CAtomicFileWriter writer(path);
    if (!writer.IsOpen())
        return false;
    std::string buffer(kUtf8Bom);
    bool written = true;
    const Utf8Sink sink = [&](std::string_view piece) { written = writer.Write(piece) && written; };
    AppendXMLTextUtf8(buffer, &sink);
    return writer.Write(buffer) && written && writer.Commit();
}

bool CXMLFileGenericNew::SaveEncoded(const CString& path)
{
    std::string bytes;
    AppendXMLTextUtf8(bytes);
    return SaveEncodedXmlFile(path, bytes);
}
