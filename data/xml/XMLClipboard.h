// Copying an item to the clipboard and reading it back. The clipboard carries the item's XML
// text as the platform's Unicode text; its byte form (UTF-16LE code units and a zero code unit)
// is what a raw UTF-16 clipboard block holds.
#pragma once

#include <vector>

class CXMLFileGenericNew;
class CXMLItem;

// The item's text as the archive writer writes it, then one zero code unit (two zero bytes).
std::vector<unsigned char> MakeItemClipboardBlock(CXMLItem& item);
// Puts the item's XML text on the clipboard; false for a null item or when the clipboard
// refuses it.
bool CopyItemToClipboard(CXMLItem* item);
// Parses the clipboard's text into document; false when it holds no text or no well-formed XML.
bool LoadFromClipboard(CXMLFileGenericNew& document);
