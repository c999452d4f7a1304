// The encoded XML file: the marker FE FF EF, then the codec's text of the payload, which is the
// UTF-8 XML text (no byte order mark) followed by one zero byte. Byte level only: documents
// turn their text into these bytes and back through the functions below.
#pragma once

#include "CString.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kEncodedMarker = "\xFE\xFF\xEF";
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool HasEncodedMarker(std::string_view fileBytes);
// True when the text, after an optional byte order mark and white space, opens with "<".
bool LooksLikeXmlText(std::string_view utf8);

// The complete encoded file for a UTF-8 XML text, with the alphabet of the deliverable's
// "SubProduct" (prepared here).
std::string EncodeXmlFile(std::string_view utf8Xml);
// The UTF-8 XML text of an encoded file's bytes (the payload up to its zero byte), with the
// alphabet of the deliverable's "SubProduct" (prepared here). False, with utf8Xml empty, when
// the bytes are not in the encoded form or decode to no XML.
bool DecodeXmlFile(std::string_view fileBytes, std::string& utf8Xml);
// The same in the file's own bytes, which become the XML text: the text is shorter than its
// code and the decoder writes behind what it reads, so no second buffer of the file's size is
// made. False, with bytes empty, where DecodeXmlFile gives false.
bool DecodeXmlFileInPlace(std::string& bytes);

// The step of the encoding writer where a test makes memory run out (InjectedFaults.h).
inline constexpr const char* kEncodingStep = "encoding";

// Writes the encoded file through a temporary file renamed over the target, so a failed save
// leaves the previous file as it was (memory running out throws std::bad_alloc, and the
// temporary file is removed all the same).
bool SaveEncodedXmlFile(const CString& path, std::string_view utf8Xml);
// Reads an encoded file and decodes it. opened tells a file that could not be read from one
// that is not encoded XML (both give false).
bool LoadEncodedXmlFile(const CString& path, std::string& utf8Xml, bool& opened);

// Converting whole files piece by piece, in memory of a fixed size whatever the file's size.
// The target is written through a temporary file renamed over it (CAtomicFileWriter), so on
// any failure it stays as it was.
enum class EFileConversion
{
    Done,
    CannotRead,  // the source cannot be opened or read
    WrongForm,   // the source is not in the form the conversion takes
    CannotWrite, // the target cannot be written
};
// A plain XML file (its UTF-8 byte order mark left out of the payload) into an encoded file.
EFileConversion EncodeXmlFileTo(const CString& plainPath, const CString& encodedPath);
// An encoded file into the plain form: the UTF-8 byte order mark, then the text up to the
// payload's zero byte. The text must open as XML (LooksLikeXmlText).
EFileConversion DecodeXmlFileTo(const CString& encodedPath, const CString& plainPath);

// A file's whole content; false when it cannot be opened or read. "\" separators are taken
// as "/". Only a regular file (or a link to one) is read: a named pipe, a device or a folder is
// refused before it is opened, with errno ENOENT as for a missing file, so nothing waits.
bool ReadFileBytes(const CString& path, std::string& bytes);
