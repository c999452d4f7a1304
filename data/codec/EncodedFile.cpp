#include "codec/EncodedFile.h"

#include "AtomicFile.h"
#include "codec/TextCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool HasEncodedMarker(std::string_view fileBytes)
{
    return fileBytes.substr(0, kEncodedMarker.size()) == kEncodedMarker;
}

bool LooksLikeXmlText(std::string_view utf8)
{
    if (utf8.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        utf8.remove_prefix(kUtf8ByteOrderMark.size());
    const std::size_t first = utf8.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && utf8[first] == '<';
}

std::string EncodeXmlFile(std::string_view utf8Xml)
{
    // The zero byte travels through the codec with the text.
    PrepareCodec();
    return EncodeWithTrailingZero(kEncodedMarker, utf8Xml);
}

bool DecodeXmlFile(std::string_view fileBytes, std::string& utf8Xml)
{
    utf8Xml.clear();
    if (!HasEncodedMarker(fileBytes))
        return false;
    PrepareCodec();
    std::string payload = DecodeBytes(fileBytes.substr(kEncodedMarker.size()));
    const std::size_t end = payload.find('\0');
    if (end != std::string::npos)
        payload.resize(end);
    if (!LooksLikeXmlText(payload))
        return false;
    utf8Xml = std::move(payload);
    return true;
}

bool SaveEncodedXmlFile(const CString& path, std::string_view utf8Xml)
{
    return WriteFileAtomically(path, EncodeXmlFile(utf8Xml));
}

bool LoadEncodedXmlFile(const CString& path, std::string& utf8Xml, bool& opened)
{
    utf8Xml.clear();
    std::string bytes;
    opened = ReadFileBytes(path, bytes);
    return opened && DecodeXmlFile(bytes, utf8Xml);
}

bool ReadFileBytes(const CString& path, std::string& bytes)
{
    bytes.clear();
    std::string name = ToUtf8(path.Str());
    for (char& c : name)
    {
        if (c == '\\')
            c = '/';
    }
    if (name.empty())
        return false;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info
    {
    };
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Read straight into a string of the file's size; a file that grows meanwhile is read on
    // to its end.
    std::size_t done = 0;
    if (ok)
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    while (ok)
    {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}
