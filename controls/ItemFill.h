// What the XML-filled lists, combo boxes and tab strips show, apart from the controls: which
// items of a list are admitted, the text of each entry, which entry a refill selects again, the
// enabled marks of a conditional list and the type-ahead of the reference search box.
//
// Refill rule: the text of the selected entry is remembered; after the fill the first entry
// (in the order added) whose text equals it without regard to case is selected, else the first
// entry; an empty or missing list selects nothing.
#pragma once

#include "CString.h"
#include "xml/XMLAttributes.h"

#include <cstdint>
#include <functional>
#include <vector>

class CXMLItem;
class CXMLDataList;

struct SFillEntry
{
    CString text;
    CXMLItem* item = nullptr; // null for entries made from an attribute array
};

using ItemAdmission = std::function<bool(const CXMLItem&)>;
using ItemText = std::function<CString(const CXMLItem&)>;

// The entries of the list's non-null admitted items in list order; none for a null list.
std::vector<SFillEntry> CollectEntries(const CXMLDataList* list, const ItemAdmission& admit,
                                       const ItemText& text);

// Admissions.
ItemAdmission AdmitAll();
// The attribute (a missing one reads empty) equals the value without regard to case.
ItemAdmission AdmitWhere(const CString& attribute, const CString& value);
ItemAdmission AdmitWhere2(const CString& attribute1, const CString& value1,
                          const CString& attribute2, const CString& value2);
// The attribute is not empty and, read as a leading decimal integer, shares a bit with either
// mask.
ItemAdmission AdmitMasked(const CString& attribute, std::int32_t mask1, std::int32_t mask2);

// Entry texts.
ItemText DisplayNameText();
// The attribute's value, or the display name when the name or the value is empty.
ItemText AttributeOrDisplayName(const CString& attribute);
// The attribute's value only (may be empty).
ItemText AttributeText(const CString& attribute);

// The entries of an attribute array: one per record, its value as text, no item.
std::vector<SFillEntry> ValueEntries(const CXMLAttributeArray* records);

// The index, in the order added, of the entry a refill selects again: the first whose text
// equals the remembered one without regard to case; -1 when none does or nothing was
// remembered (the caller then selects the first entry, if any).
int FindReselectIndex(const std::vector<SFillEntry>& entries, const CString* remembered);

// The enabled mark of each entry of a conditional list: 1 when one of the records' values,
// read as a length and written in drawing units as a plain number, equals the entry's text
// without regard to case; 0 otherwise. A null array disables every entry.
std::vector<std::uint8_t> EvaluateEntryConditions(const std::vector<CString>& entryTexts,
                                                  const CXMLAttributeArray* records);

// Type-ahead of the search box after the edit field changed (completion on).
struct STypeAhead
{
    int selectIndex = -1; // the entry made current; -1 leaves the selection as it is
    CString editText;     // what the edit field shows afterwards
    int selStart = 0;     // the edit field's selection afterwards
    int selEnd = 0;
};
// entries: the box's texts in their order; typed: the edit field's text; oldStart/oldEnd its
// selection before; lastMatch: the last typed text that matched an entry (updated).
STypeAhead CompleteTyping(const std::vector<CString>& entries, const CString& typed, int oldStart,
                          int oldEnd, CString& lastMatch);
// The first entry, from the top, that begins with the text without regard to case; -1 for
// none (an empty text matches the first entry).
int FindEntryStartingWith(const std::vector<CString>& entries, const CString& text);
