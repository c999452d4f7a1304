// The hinge side of a cabinet row of the list of items as the designer reads it: the list, the
// spreadsheet and the estimate show one word for each stored code. The rows keep the code.
#pragma once

#include "CString.h"

#include <string_view>

class CXMLItem;

// The words of the group "DlgExportList" for an empty code ("IDL_OPENDOOR_NOTHING"), "L"
// ("IDL_OPENDOOR_LEFT") and "R" ("IDL_OPENDOOR_RIGHT"), compared without regard to case; any
// other code unchanged. Without the group the words are empty.
CString HingeText(const CString& code);

// The hinge cell of a row of the list of items: a cabinet's ("Unit") through HingeText, an
// appliance's or accessory's "Hinge" unchanged.
CString RowHingeText(const CXMLItem* row);

// HingeText's three words, looked up once for the rows of a whole list.
class CHingeWords
{
public:
    CHingeWords();
    // The word HingeText gives code, or null when it gives the code unchanged.
    const CString* WordFor(std::wstring_view code) const;

private:
    CString m_words[3];
};
