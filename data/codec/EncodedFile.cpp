#include "codec/EncodedFile.h"

#include "AtomicFile.h"
#include "InjectedFaults.h"
#include "codec/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Bytes of a line of the codec's text (19 groups of 3), and of the pieces files are read in:
// small enough to stay in the processor's cache, large enough to keep calls few.
constexpr std::size_t kLineBytes = 57;
constexpr std::size_t kPieceBytes = kLineBytes * 4096;

// Opens a regular file for reading ("\" separators taken as "/"); -1 when it cannot be.
// Anything else (a named pipe, a device, a folder) is refused before it is opened, as if it
// were missing (errno ENOENT): opening a pipe waits for a writer, and a device may never end.
int OpenRegularFile(const CString& path)
{
    std::string name = ToUtf8(path.Str());
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty())
    {
        errno = ENOENT;
        return -1;
    }
    struct stat info
    {
    };
    if (::stat(name.c_str(), &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode))
    {
        errno = ENOENT;
        return -1;
    }
    // Not blocking, for a file swapped for a pipe between the check and the opening.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        errno = ENOENT;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Reads until size bytes are in or the file ends; -1 on an error.
long ReadPiece(int fd, char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

class CFileCloser
{
public:
    explicit CFileCloser(int fd) : m_fd(fd) {}
    ~CFileCloser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileCloser(const CFileCloser&) = delete;
    CFileCloser& operator=(const CFileCloser&) = delete;

private:
    int m_fd;
};

// Whether a text that starts with head opens as XML (after an optional UTF-8 byte order mark,
// blanks, then "<"), as far as head tells: complete says nothing more follows.
enum class EXmlStart
{
    Xml,
    NotXml,
    Unknown,
};

EXmlStart CheckXmlStart(std::string_view head, bool complete)
{
    if (!complete && head.size() < kUtf8ByteOrderMark.size() &&
        kUtf8ByteOrderMark.starts_with(head))
        return EXmlStart::Unknown;
    if (head.starts_with(kUtf8ByteOrderMark))
        head.remove_prefix(kUtf8ByteOrderMark.size());
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return complete ? EXmlStart::NotXml : EXmlStart::Unknown;
    return head[first] == '<' ? EXmlStart::Xml : EXmlStart::NotXml;
}

// Encodes a payload handed over in pieces into the file: whole lines as they come, the rest
// and the payload's zero byte at the end, so the line breaks fall as for one text.
class CPayloadEncoder
{
public:
    explicit CPayloadEncoder(CAtomicFileWriter& file)
        : m_file(file), m_text(GetEncodedLength(kPieceBytes) + 1)
    {
    }

    bool Add(std::string_view bytes)
    {
        if (m_pendingSize > 0)
        {
            const std::size_t take = std::min(kLineBytes - m_pendingSize, bytes.size());
            std::memcpy(m_pending + m_pendingSize, bytes.data(), take);
            m_pendingSize += take;
            bytes.remove_prefix(take);
            if (m_pendingSize < kLineBytes)
                return true;
            m_pendingSize = 0;
            if (!Encode(m_pending, kLineBytes))
                return false;
        }
        while (bytes.size() >= kLineBytes)
        {
            const std::size_t lines = std::min(bytes.size(), kPieceBytes) / kLineBytes;
            if (!Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), lines * kLineBytes))
                return false;
            bytes.remove_prefix(lines * kLineBytes);
        }
        std::memcpy(m_pending, bytes.data(), bytes.size());
        m_pendingSize = bytes.size();
        return true;
    }

    // The rest and the zero byte: at most one line.
    bool Finish()
    {
        m_pending[m_pendingSize++] = 0;
        return Encode(m_pending, m_pendingSize);
    }

private:
    bool Encode(const std::uint8_t* bytes, std::size_t count)
    {
        EncodeText(m_text.data(), bytes, count);
        return m_file.Write(std::string_view(m_text.data(), GetEncodedLength(count)));
    }

    CAtomicFileWriter& m_file;
    std::vector<char> m_text;
    std::uint8_t m_pending[kLineBytes] = {};
    std::size_t m_pendingSize = 0;
};
} // namespace

bool HasEncodedMarker(std::string_view fileBytes)
{
    return fileBytes.substr(0, kEncodedMarker.size()) == kEncodedMarker;
}

bool LooksLikeXmlText(std::string_view utf8)
{
    return CheckXmlStart(utf8, true) == EXmlStart::Xml;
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

bool DecodeXmlFileInPlace(std::string& bytes)
{
    if (!HasEncodedMarker(bytes))
    {
        bytes.clear();
        return false;
    }
    PrepareCodec();
    CTextDecoder decoder;
    char* const text = bytes.data();
    const std::size_t size = decoder.Decode(text + kEncodedMarker.size(),
                                            bytes.size() - kEncodedMarker.size(),
                                            reinterpret_cast<std::uint8_t*>(text));
    // The payload ends at its zero byte.
    bytes.resize(std::min(size, std::string_view(text, size).find('\0')));
    if (!LooksLikeXmlText(bytes))
    {
        bytes.clear();
        return false;
    }
    return true;
}

bool SaveEncodedXmlFile(const CString& path, std::string_view utf8Xml)
{
    PrepareCodec();
    CAtomicFileWriter file(path);
    CPayloadEncoder encoder(file);
    ThrowIfMemoryFailureInjected(kEncodingStep);
    return file.Write(kEncodedMarker) && encoder.Add(utf8Xml) && encoder.Finish() && file.Commit();
}

bool LoadEncodedXmlFile(const CString& path, std::string& utf8Xml, bool& opened)
{
    utf8Xml.clear();
    std::string bytes;
    opened = ReadFileBytes(path, bytes);
    return opened && DecodeXmlFile(bytes, utf8Xml);
}

EFileConversion EncodeXmlFileTo(const CString& plainPath, const CString& encodedPath)
{
    const int fd = OpenRegularFile(plainPath);
    if (fd < 0)
        return EFileConversion::CannotRead;
    CFileCloser closer(fd);
    // The start is read until it tells whether the file is XML (the first piece, but for a
    // file that opens with a long run of blanks).
    std::string head;
    std::vector<char> piece(kPieceBytes);
    EXmlStart start = EXmlStart::Unknown;
    bool ended = false;
    while (start == EXmlStart::Unknown)
    {
        const long count = ReadPiece(fd, piece.data(), piece.size());
        if (count < 0)
            return EFileConversion::CannotRead;
        head.append(piece.data(), static_cast<std::size_t>(count));
        ended = static_cast<std::size_t>(count) < piece.size();
        start = CheckXmlStart(head, ended);
    }
    if (start != EXmlStart::Xml)
        return EFileConversion::WrongForm;

    PrepareCodec();
    CAtomicFileWriter file(encodedPath);
    CPayloadEncoder encoder(file);
    std::string_view payload(head);
    if (payload.starts_with(kUtf8ByteOrderMark))
        payload.remove_prefix(kUtf8ByteOrderMark.size());
    if (!file.Write(kEncodedMarker) || !encoder.Add(payload))
        return EFileConversion::CannotWrite;
    while (!ended)
    {
        const long count = ReadPiece(fd, piece.data(), piece.size());
        if (count < 0)
            return EFileConversion::CannotRead;
        if (!encoder.Add(std::string_view(piece.data(), static_cast<std::size_t>(count))))
            return EFileConversion::CannotWrite;
        ended = static_cast<std::size_t>(count) < piece.size();
    }
    return encoder.Finish() && file.Commit() ? EFileConversion::Done : EFileConversion::CannotWrite;
}

EFileConversion DecodeXmlFileTo(const CString& encodedPath, const CString& plainPath)
{
    const int fd = OpenRegularFile(encodedPath);
    if (fd < 0)
        return EFileConversion::CannotRead;
    CFileCloser closer(fd);
    PrepareCodec();
    std::vector<char> piece(kPieceBytes);
    std::vector<std::uint8_t> bytes(CTextDecoder::MaxOutput(kPieceBytes));
    CTextDecoder decoder;
    // The payload's start is held until it tells whether it is XML; the target is opened then.
    std::string head;
    std::unique_ptr<CAtomicFileWriter> file;
    bool first = true;
    for (bool ended = false; !ended;)
    {
        const long count = ReadPiece(fd, piece.data(), piece.size());
        if (count < 0)
            return EFileConversion::CannotRead;
        ended = static_cast<std::size_t>(count) < piece.size();
        std::string_view text(piece.data(), static_cast<std::size_t>(count));
        if (first)
        {
            if (!HasEncodedMarker(text))
                return EFileConversion::WrongForm;
            text.remove_prefix(kEncodedMarker.size());
            first = false;
        }
        std::size_t decoded = decoder.Decode(text.data(), text.size(), bytes.data());
        // The payload ends at its own zero byte.
        if (const void* zero = std::memchr(bytes.data(), 0, decoded))
        {
            decoded =
                static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes.data());
            ended = true;
        }
        ended = ended || decoder.IsFinished();
        const std::string_view payload(reinterpret_cast<const char*>(bytes.data()), decoded);
        if (file)
        {
            if (!file->Write(payload))
                return EFileConversion::CannotWrite;
            continue;
        }
        head.append(payload);
        const EXmlStart start = CheckXmlStart(head, ended);
        if (start == EXmlStart::NotXml)
            return EFileConversion::WrongForm;
        if (start == EXmlStart::Unknown)
            continue;
        // Written as the system's plain XML files are: UTF-8 with the byte order mark.
        file = std::make_unique<CAtomicFileWriter>(plainPath);
        if (!file->Write(kUtf8ByteOrderMark) || !file->Write(head))
            return EFileConversion::CannotWrite;
        head = std::string();
    }
    return file && file->Commit() ? EFileConversion::Done : EFileConversion::CannotWrite;
}

bool ReadFileBytes(const CString& path, std::string& bytes)
{
    bytes.clear();
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    CFileCloser closer(fd);
    struct stat info
    {
    };
    bool ok = ::fstat(fd, &info) == 0;
    // Read straight into a string of the file's size; a file that grows meanwhile is read on
    // to its end.
    std::size_t done = 0;
    if (ok)
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    while (ok)
    {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);
        const long n = ReadPiece(fd, bytes.data() + done, bytes.size() - done);
        ok = n >= 0;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
        if (done < bytes.size())
            break;
    }
    bytes.resize(done);
    if (!ok)
        bytes.clear();
    return ok;
}
