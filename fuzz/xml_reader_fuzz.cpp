// Feeds arbitrary bytes to the XML reader of texts in memory. Whatever loads must write out as
// a text that loads again. Runs bounded under ctest (fuzz.xml_reader).
#include "xml/XMLFile.h"
#include "xml/XMLUtf16.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CXMLFileGenericNew doc;
    if (doc.LoadFromUTF8(bytes.c_str()))
    {
        const CString written = doc.GetXML();
        CXMLFileGenericNew again;
        if (!again.LoadFromString(written))
            __builtin_trap();
    }
    // The same bytes as a UTF-16LE block, as resources and the clipboard hold texts.
    CXMLFileGenericNew wide;
    wide.LoadFromString(FromUtf16LeBlock(bytes));
    return 0;
}
