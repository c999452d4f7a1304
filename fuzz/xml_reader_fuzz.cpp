// Feeds arbitrary bytes to the XML reader of texts in memory and to the reader of plain files
// (byte order marks, UTF-16 and UTF-32 as data files on disk and in the archives may hold
// them). Whatever loads must write out as a text that loads again. Runs bounded under ctest
// (fuzz.xml_reader).
#include "CArchive.h"
#include "CMemFile.h"
#include "xml/XMLFile.h"
#include "xml/XMLReader.h"
#include "xml/XMLUtf16.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
void CheckRoundTrip(CXMLFileGenericNew& doc)
{
    const CString written = doc.GetXML();
    CXMLFileGenericNew again;
    if (!again.LoadFromString(written))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CXMLFileGenericNew doc;
    if (doc.LoadFromUTF8(bytes.c_str()))
        CheckRoundTrip(doc);

    // The same bytes as a plain file's content, when they start as one.
    if (IsPlainXmlStart(bytes))
    {
        CMemFile file;
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        CXMLFileGenericNew plain;
        plain.SerializeXML(archive);
        if (plain.IsLoaded())
            CheckRoundTrip(plain);
    }

    // The same bytes as a UTF-16LE block, as resources and the clipboard hold texts.
    CXMLFileGenericNew wide;
    wide.LoadFromString(FromUtf16LeBlock(bytes));
    return 0;
}
