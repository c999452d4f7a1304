/*
 * Works out what a filled list shows without touching a control. CollectEntries walks a list once,
 * asks the admission function about an item and, when it is admitted, the text function for its
 * entry; the small makers below build those two functions. After a refill FindReselectIndex looks
 * for the remembered text among the new entries. The conditions and the type-ahead work on plain
 * texts, and their flags and indices follow the order of the texts passed in.
 */
#include "ItemFill.h"

#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
bool EqualsNoCase(const CString& a, const CString& b)
{
    return a.CompareNoCase(b.Str().c_str()) == 0;
}
} // namespace

std::vector<SFillEntry> CollectEntries(const CXMLDataList* list, const ItemAdmission& admit,
                                       const ItemText& text)
{
    std::vector<SFillEntry> entries;
    // A null list gives a null position, so the loop ends before the list is used. GetNext moves
    // pos on, which is why the loop has no step of its own. The entries keep plain pointers and so
    // must not be used after the items are gone.
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && admit(*item))
            entries.push_back({text(*item), item});
    }
    return entries;
}

ItemAdmission AdmitAll()
{
    return [](const CXMLItem&) { return true; };
}

ItemAdmission AdmitWhere(const CString& attribute, const CString& value)
{
    // Captured by value, since the returned function outlives the references passed in; the other
    // makers with parameters do the same.
    return [=](const CXMLItem& item)
    { return EqualsNoCase(item.GetAttribute(attribute.Str().c_str()), value); };
}

ItemAdmission AdmitWhere2(const CString& attribute1, const CString& value1,
                          const CString& attribute2, const CString& value2)
{
    return [=](const CXMLItem& item)
    {
        return EqualsNoCase(item.GetAttribute(attribute1.Str().c_str()), value1) &&
               EqualsNoCase(item.GetAttribute(attribute2.Str().c_str()), value2);
    };
}

ItemAdmission AdmitMasked(const CString& attribute, std::int32_t mask1, std::int32_t mask2)
{
    return [=](const CXMLItem& item)
    {
        const CString value = item.GetAttribute(attribute.Str().c_str());
        if (value.IsEmpty())
            return false;
        // An attribute "6" has bits 4 and 2: masks 4 and 0 admit it, masks 1 and 8 do not. A mask
        // of 0 matches nothing.
        const std::int32_t bits = ReadLeadingInt(value.Str());
        return (bits & mask1) != 0 || (bits & mask2) != 0;
    };
}

ItemText DisplayNameText()
{
    return [](const CXMLItem& item) { return item.GetDisplayName(); };
}

ItemText AttributeOrDisplayName(const CString& attribute)
{
    return [=](const CXMLItem& item)
    {
        const CString value =
            attribute.IsEmpty() ? CString() : item.GetAttribute(attribute.Str().c_str());
        return value.IsEmpty() ? item.GetDisplayName() : value;
    };
}

ItemText AttributeText(const CString& attribute)
{
    return [=](const CXMLItem& item) { return item.GetAttribute(attribute.Str().c_str()); };
}

std::vector<SFillEntry> ValueEntries(const CXMLAttributeArray* records)
{
    std::vector<SFillEntry> entries;
    for (int i = 0; records && i < records->GetSize(); ++i)
        entries.push_back({records->GetAt(i).value, nullptr});
    return entries;
}

int FindReselectIndex(const std::vector<SFillEntry>& entries, const CString* remembered)
{
    // A null pointer means nothing was remembered. An empty remembered text is still searched for
    // and finds an entry with an empty text.
    if (!remembered)
        return -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (EqualsNoCase(entries[i].text, *remembered))
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::uint8_t> EvaluateEntryConditions(const std::vector<CString>& entryTexts,
                                                  const CXMLAttributeArray* records)
{
    std::vector<std::uint8_t> flags(entryTexts.size(), 0);
    if (!records)
        return flags;
    // Each record written once in drawing units ("60cm" at 100 units per metre is "60").
    std::vector<CString> values;
    // Converted once before the entry loop, as the values do not depend on the entry. They carry
    // no unit symbol, so a record "60cm" marks the entry "60" but not an entry "60cm".
    for (int r = 0; r < records->GetSize(); ++r)
        values.push_back(NumberToString(COrnelUnit(records->GetAt(r).value).GetDrawingValue()));
    for (std::size_t i = 0; i < entryTexts.size(); ++i)
    {
        for (const CString& value : values)
        {
            if (EqualsNoCase(value, entryTexts[i]))
            {
                flags[i] = 1;
                break;
            }
        }
    }
    return flags;
}

int FindEntryStartingWith(const std::vector<CString>& entries, const CString& text)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].GetLength() >= text.GetLength() &&
            EqualsNoCase(entries[i].Left(text.GetLength()), text))
            return static_cast<int>(i);
    }
    return -1;
}

// With the entries "Alto" and "Ancho", typing "an" selects index 1, shows "Ancho" and marks
// characters 2 to 5, so the next key replaces the completed part. Typing "anx" then matches
// nothing: lastMatch "an" brings "Ancho" back, and cut is 3 - 1 = 2, the same selection as before.
STypeAhead CompleteTyping(const std::vector<CString>& entries, const CString& typed, int oldStart,
                          int oldEnd, CString& lastMatch)
{
    STypeAhead result;
    result.editText = typed;
    const int length = typed.GetLength();
    int cut;
    const int found = FindEntryStartingWith(entries, typed);
    if (found >= 0)
    {
        // The typed text is kept, not the completed entry or its index, so the later search also
        // works when the entries have changed.
        lastMatch = typed;
        result.selectIndex = found;
        result.editText = entries[found];
        cut = length;
    }
    else
    {
        // A keystroke that matches nothing is taken back in favour of the last match.
        if (!lastMatch.IsEmpty())
        {
            const int again = FindEntryStartingWith(entries, lastMatch);
            if (again >= 0)
            {
                result.selectIndex = again;
                result.editText = entries[again];
            }
        }
        cut = length - 1;
    }
    // An old selection that ends before the cut is restored, so editing in the middle of the text
    // does not throw the caret to the end. Negative positions count as no old selection.
    if (oldStart >= 0 && oldEnd >= 0 && oldEnd < cut)
    {
        result.selStart = oldStart;
        result.selEnd = oldEnd;
    }
    else
    {
        result.selStart = cut;
        result.selEnd = result.editText.GetLength();
    }
    return result;
}
