// Encoded files from arbitrary bytes: the decoder must stay inside the buffer its own length
// bound sizes, and whatever it decodes must encode and decode back to the same bytes.
#include "codec/EncodedFile.h"
#include "codec/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the alphabet; the rest is the file.
    PrepareCodec(static_cast<std::int32_t>(data[0] % 4));
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = file.substr(0, file.find('\0'));

    // Exactly the bound, so the address sanitizer sees a write past it.
    std::vector<std::uint8_t> out(GetDecodedLength(text.c_str()));
    const std::size_t written = DecodeText(text.c_str(), out.data());
    if (written > out.size())
        __builtin_trap();

    const std::string bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written));
    if (DecodeBytes(EncodeBytes(bytes)) != bytes)
        __builtin_trap();

    std::string xml;
    if (DecodeXmlFile(file, xml) && !LooksLikeXmlText(xml))
        __builtin_trap();
    return 0;
}
