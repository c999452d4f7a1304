/*
 * Turns a stored hinge code into a label by way of an index: WordIndexOf gives the index,
 * kWordKeys the label's key, and the label group the word. HingeText looks the group up for each
 * code that has a word, CHingeWords once for all three. Both take the index from WordIndexOf, so
 * they agree on which codes have a word.
 */
#include "HingeText.h"

#include "labels/XLabels.h"
#include "xml/XMLItem.h"

namespace
{
// The order is that of the indices WordIndexOf returns, and m_words is filled in it too.
const wchar_t* const kWordKeys[3] = {L"IDL_OPENDOOR_NOTHING", L"IDL_OPENDOOR_LEFT",
                                     L"IDL_OPENDOOR_RIGHT"};

// The index in kWordKeys of the word for code; -1 for a code shown unchanged.
int WordIndexOf(std::wstring_view code)
{
    if (code.empty())
        return 0;
    if (EqualNoCase(code, L"L"))
        return 1;
    if (EqualNoCase(code, L"R"))
        return 2;
    return -1;
}

// The list's labels; false when the program has no such group.
bool ListLabels(XLabels::CGroup& labels)
{
    XLabels::CItemGroup* group = XLabels::GetGroup(&theLabels, L"DlgExportList", false);
    if (!group)
        return false;
    labels.Attach(group);
    return true;
}
} // namespace

CString HingeText(const CString& code)
{
    const int word = WordIndexOf(code.Str());
    if (word < 0)
        return code;
    XLabels::CGroup labels;
    return ListLabels(labels) ? labels.GetLabel(kWordKeys[word]) : CString();
}

CString RowHingeText(const CXMLItem* row)
{
    if (!row)
        return CString();
    const CString code = row->GetAttribute(L"Hinge");
    return row->GetElementName() == L"Unit" ? HingeText(code) : code;
}

CHingeWords::CHingeWords()
{
    XLabels::CGroup labels;
    // The words then stay empty, and WordFor still points to one for a known code, just as
    // HingeText returns an empty text.
    if (!ListLabels(labels))
        return;
    for (int i = 0; i < 3; ++i)
        m_words[i] = labels.GetLabel(kWordKeys[i]);
}

const CString* CHingeWords::WordFor(std::wstring_view code) const
{
    const int word = WordIndexOf(code);
    return word < 0 ? nullptr : &m_words[word];
}
