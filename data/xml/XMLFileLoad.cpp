// Loading documents: plain files, the choice between plain and encoded files, archives, texts
// in memory and module resources.
#include "xml/XMLFile.h"

#include "CArchive.h"
#include "CFile.h"
#include "Paths.h"
#include "Resources.h"
#include "codec/EncodedFile.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "services/WaitCursor.h"
#include "xml/XMLReader.h"
#include "xml/XMLUtf16.h"

#include <string>
#include <sys/stat.h>

namespace
{
// How much of a file's start decides between the plain and the encoded form.
constexpr unsigned kSniffBytes = 100;

void ShowReadError(const CString& path)
{
    AfxMessageBox(CouldNotReadFileText(path), MB_OK);
}

// Only a regular file passes: a directory or device of that name gives false, just as a missing
// path does.
bool IsRegularFile(const CString& path)
{
    struct stat info = {};
    return stat(ToUtf8(path.Str()).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Everything from the archive's position to the end of its file.
std::string ReadRest(CArchive& archive)
{
    std::string bytes;
    if (CFile* file = archive.GetFile())
    {
        const unsigned long long length = file->GetLength();
        const unsigned long long position = file->GetPosition();
        // Only a size hint for the buffer, since the read loop decides how much comes in. The
        // comparison keeps the unsigned difference from wrapping when the position lies past the
        // end.
        bytes.reserve(length > position ? length - position : 0);
    }
    char chunk[65536];
    while (const unsigned count = archive.Read(chunk, sizeof chunk))
        bytes.append(chunk, count);
    return bytes;
}

} // namespace

// Leaves the caller's bytes unchanged by parsing a copy, where BuildInPlace changes the text it is
// given.
bool CXMLFileGenericNew::BuildFromUTF8(std::string_view utf8)
{
    // The reader stops at the first zero byte.
    Clear();
    return BuildXMLTreeFromCopy(*this, utf8);
}

bool CXMLFileGenericNew::BuildInPlace(char* utf8, std::size_t size)
{
    Clear();
    return BuildXMLTree(*this, utf8, size);
}

bool CXMLFileGenericNew::BuildFromFileBytes(std::string& bytes)
{
    std::string converted;
    const std::string_view text = FileBytesAsUtf8(bytes, converted);
    // The view lies either in bytes or in converted, and it is read-only, while the parser needs a
    // writable start. For a view into bytes that start is found by its offset, so one beginning 3
    // bytes in gives bytes.data() + 3; otherwise the text is taken from the first byte of
    // converted.
    const bool inBytes =
        text.data() >= bytes.data() && text.data() + text.size() <= bytes.data() + bytes.size();
    char* start = inBytes ? bytes.data() + (text.data() - bytes.data()) : converted.data();
    return BuildInPlace(start, text.size());
}

bool CXMLFileGenericNew::LoadPlain(const CString& path)
{
    CWaitCursor wait;
    // Cleared before the file is looked up, so a missing file leaves an empty document and not the
    // previous tree.
    Clear();
    const CString found = FindPathNoCase(path);
    if (found.IsEmpty() || !IsRegularFile(found))
        return false;
    CFile file;
    if (!file.Open(found, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    CArchive archive(&file, CArchive::load);
    std::string bytes = ReadRest(archive);
    if (!BuildFromFileBytes(bytes))
        return false;
    // Keeps the path as the caller gave it, not the spelling FindPathNoCase found.
    m_strPath = path;
    m_bLoaded = true;
    return true;
}

bool CXMLFileGenericNew::Load(const CString& path, bool showError)
{
    const bool loaded = LoadPlain(path);
    if (!loaded && showError)
        ShowReadError(path);
    return loaded;
}

bool CXMLFileGenericNew::Open(const CString& path, bool showError)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
    {
        if (showError)
            ShowReadError(path);
        return false;
    }
    Clear();
    m_bEncoded = false;
    char start[kSniffBytes];
    // A file shorter than the buffer gives a smaller count, and only that many bytes are judged.
    // Both branches below open the path again, so the loader still reads from the first byte.
    const unsigned count = file.Read(start, sizeof start);
    file.Close();
    if (IsPlainXmlStart(std::string_view(start, count)))
        return Load(path, showError);
    m_bEncoded = OpenEncoded(path);
    return m_bEncoded;
}

bool CXMLFileGenericNew::OpenEncoded(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
    {
        ShowReadError(path);
        return false;
    }
    Clear();
    CArchive archive(&file, CArchive::load);
    if (!ReadEncoded(archive))
        return false;
    m_bLoaded = true;
    m_bEncoded = true;
    m_strPath = path;
    return true;
}

bool CXMLFileGenericNew::ReadEncoded(CArchive& archive)
{
    if (!archive.IsLoading())
        return false;
    std::string text = ReadRest(archive);
    if (!DecodeXmlFileInPlace(text))
    {
        // BuildInPlace would clear the document itself, but it is not reached when decoding fails.
        Clear();
        return false;
    }
    return BuildInPlace(text.data(), text.size());
}

void CXMLFileGenericNew::SerializeXML(CArchive& archive)
{
    if (archive.IsStoring())
    {
        WritePlainForm(archive);
        return;
    }
    CWaitCursor wait;
    std::string bytes = ReadRest(archive);
    if (!BuildFromFileBytes(bytes))
        return;
    m_bLoaded = true;
    if (CFile* file = archive.GetFile())
        m_strPath = file->GetFileName();
}

bool CXMLFileGenericNew::ParseUTF8(const char* utf8)
{
    // Null counts as an empty text. Only the tree is built here: the loaded flag stays false after
    // the Clear inside, whereas LoadFromUTF8 sets it on success.
    return BuildFromUTF8(utf8 ? utf8 : "");
}

bool CXMLFileGenericNew::LoadFromUTF8(const char* utf8)
{
    if (!utf8 || !*utf8)
        return false;
    if (!BuildFromUTF8(utf8))
        return false;
    m_bLoaded = true;
    return true;
}

bool CXMLFileGenericNew::LoadFromString(const CString& text)
{
    if (text.IsEmpty())
        return false;
    // The converted text belongs to this call, so the parser may change it in place.
    std::string utf8 = ToUtf8(text.Str());
    if (!BuildInPlace(utf8.data(), utf8.size()))
        return false;
    m_bLoaded = true;
    return true;
}

bool CXMLFileGenericNew::LoadFromResource(unsigned int id, const CResourceModule* module)
{
    if (!module)
        module = AfxGetResourceHandle();
    // The current module may itself be null, which is treated like a missing resource.
    const std::string* data = module ? module->FindData(L"HTML", id) : nullptr;
    if (!data)
        return false;
    return LoadFromString(FromUtf16LeBlock(*data));
}

bool CXMLFileGenericNew::LoadFromArchiveText(std::string_view utf8, const CString& name,
                                             bool encoded)
{
    // Reset first, because Clear leaves this flag alone and a failed load would otherwise keep the
    // answer of an earlier encoded file.
    m_bEncoded = false;
    if (!BuildFromUTF8(utf8))
        return false;
    m_bLoaded = true;
    m_strPath = name;
    m_bEncoded = encoded;
    return true;
}
