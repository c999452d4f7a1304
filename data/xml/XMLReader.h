// Building a document's tree from XML text, read by pugixml.
//
// What the tree keeps: elements with their names and attributes, nested as in the text, the
// children of each parent grouped by name in the order the names first appear, and the first
// element's name as the document's root name. Not kept: the prolog, processing instructions,
// comments, character data and CDATA (an item's text stays empty), attributes with empty
// values. Elements after the end of the root join the root's children. Attribute values keep
// their blanks and line ends as written; the five named entities and numeric character
// references ("&#36;", "&#x20AC;") are decoded.
//
// A text that is not well formed is refused and the document is left empty: one that ends
// inside an element, a tag, a comment, CDATA, a processing instruction or the document type;
// an end tag that does not close the element open at that point (names compare with case); a
// name holding markup or blanks, an attribute value without quotes; a declaration that is no
// comment, CDATA or document type; a character reference that names no
// XML character (zero, a surrogate, beyond U+10FFFF, "&#X41;", one without its ";"); elements
// nested deeper than kMaxXmlNesting; a text without any element; a text that starts with the
// byte order mark of UTF-16 or UTF-32 (a text in memory is UTF-8: wide files are converted
// before, see FileBytesAsUtf8).
//
// Memory running out while a text is read is no fault of the text: the builders then throw
// std::bad_alloc (the document left empty) instead of refusing the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CXMLFile;

// The deepest nesting of elements a text may have, the root being level 1. Real documents
// nest a few levels (a catalog's categories and entries some ten); the limit keeps every walk
// of a tree, recursive ones included, far inside the call stack.
inline constexpr std::size_t kMaxXmlNesting = 1024;

// The step of the reader where a test makes memory run out (InjectedFaults.h).
inline constexpr const char* kXmlParseStep = "XML parse";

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

// Builds document's tree from the UTF-8 text of size bytes at text, up to its first zero
// byte; document must be empty. The text is parsed in place: its bytes are changed. False when
// the text is not well formed (the document is then cleared again).
bool BuildXMLTree(CXMLFile& document, char* text, std::size_t size);
// The same for a text the caller keeps as it is: its bytes up to the first zero are copied in
// the pass that looks the text over before the parse, and the copy is parsed.
bool BuildXMLTreeFromCopy(CXMLFile& document, std::string_view text);
