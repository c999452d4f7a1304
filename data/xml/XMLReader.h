// Building a document's tree from XML text, through the engine's pull reader.
//
// What the tree keeps: elements with their names and attributes, nested as in the text, the
// children of each parent grouped by name in the order the names first appear, and the first
// element's name as the document's root name. Not kept: the prolog, processing instructions,
// comments, character data and CDATA (an item's text stays empty), attributes with empty
// values. Elements after the end of the root join the root's children.
//
// A text that ends inside an open element, an end tag that does not close the element open at
// that point, an element or attribute name that is empty or holds markup or blanks, elements
// nested deeper than kMaxXmlNesting, or a text without any element is not well formed: the
// build fails and the document is left empty.
//
// Numeric character references ("&#36;", "&#x20AC;") are decoded like the five named
// entities; one that names no XML character (zero, a surrogate, beyond U+10FFFF) makes the
// text not well formed.
#pragma once

#include "xml/IrrXml.h"

#include <cstddef>
#include <string>
#include <string_view>

class CXMLFile;

// The deepest nesting of elements a text may have, the root being level 1. Real documents
// nest a few levels (a catalog's categories and entries some ten); the limit keeps every walk
// of a tree, recursive ones included, far inside the call stack.
inline constexpr std::size_t kMaxXmlNesting = 1024;
// The longest text handed to the engine's reader, which counts its input in int.
inline constexpr std::size_t kMaxXmlReaderInput = 1u << 30;

// The text served to the engine's reader, prepared as the reader needs it.
//
// The engine's reader scans some constructs (names, end tags, comments, processing
// instructions) up to a ">", blank or "=" without stopping at the end of its buffer, so a text
// cut inside a tag would be read past its end. The reader is therefore given the text up to its
// first zero byte, one zero byte (where reading stops) and then enough " =>" to stop any such
// scan inside the buffer: one more than the text has "<".
// The reader also mishandles a "<!" declaration shorter than "<!---->" (it reads a negative
// length), and takes a text that starts with a UTF-16 or UTF-32 byte order mark for wide text
// whatever its length (a few bytes make it ask for gigabytes); such texts, and texts longer
// than kMaxXmlReaderInput, are refused. Numeric character references are decoded here, before
// the reader replaces "&amp;" and could make one out of "&amp;#36;".
//
// The reader copies what it is served into a buffer of its own; a text without character
// references is served from the caller's bytes as they are, with no copy in between.
class CXMLReaderInput : public irr::io::IFileReadCallBack
{
public:
    CXMLReaderInput() = default;
    // The served text may be a view of the object's own copy.
    CXMLReaderInput(const CXMLReaderInput&) = delete;
    CXMLReaderInput& operator=(const CXMLReaderInput&) = delete;

    // False when the text is refused. The bytes must outlive this object.
    bool Prepare(std::string_view utf8);
    int read(void* buffer, int sizeToRead) override;
    long getSize() const override;

private:
    std::string m_decoded; // the text with its references decoded, when it has any
    std::string_view m_text;
    std::size_t m_guards = 0;
    std::size_t m_position = 0;
};

// The one rule, for files on disk and in the data archives alike, that tells a plain XML file
// from an encoded one by its first bytes: plain when it starts with a byte order mark (UTF-8,
// UTF-16 or UTF-32), when its first 100 bytes (up to a zero byte) hold "<?xml version=", or
// when one of its first 3 bytes is "<". An encoded file starts with FE FF EF and codec
// characters, so none of these matches one.
bool IsPlainXmlStart(std::string_view firstBytes);
// A plain file's bytes as UTF-8 text: a UTF-8 byte order mark is dropped, UTF-16 and UTF-32
// texts with their byte order mark are converted.
std::string FileBytesToUtf8(std::string_view bytes);
// The same without a copy of UTF-8 text: a view of bytes, or of converted for wide text.
std::string_view FileBytesAsUtf8(std::string_view bytes, std::string& converted);

// Builds document's tree from what reader delivers; document must be empty. False when the
// text is not well formed (the document is then cleared again).
bool BuildXMLTree(CXMLFile& document, irr::io::IrrXMLReader& reader);
