/*
 * Each text is looked up by its key in the cached message group at the moment of the call, so a
 * change of language shows at the next refusal. An empty lookup gives way to the English literal
 * beside the key.
 */
#include "labels/RefusalTexts.h"

#include "labels/XLabels.h"

namespace
{
CString OrEnglish(const CString& text, const wchar_t* english)
{
    return text.IsEmpty() ? CString(english) : text;
}
} // namespace

CString NumberRefusalText()
{
    return OrEnglish(GetLabelText(L"MSG_ENTER_NUMBER", theMessageLabelsGroup),
                     L"Please enter a number.");
}

CString NotNegativeRefusalText()
{
    return OrEnglish(GetLabelText(L"MSG_ENTER_NUMBER_NOT_NEGATIVE", theMessageLabelsGroup),
                     L"Please enter a number of 0 or more.");
}

CString PositiveRefusalText()
{
    return OrEnglish(GetLabelText(L"MSG_ENTER_NUMBER_POSITIVE", theMessageLabelsGroup),
                     L"Please enter a number greater than 0.");
}

CString LengthRefusalText()
{
    return OrEnglish(GetLabelText(L"MSG_ENTER_LENGTH", theMessageLabelsGroup),
                     L"Please enter a length, such as 60cm.");
}

CString MinimumLengthRefusalText(const CString& minimum)
{
    CString text = OrEnglish(GetLabelText(L"MSG_ENTER_LENGTH_MINIMUM", theMessageLabelsGroup),
                             L"Please enter a length of %s or more.");
    // Put in after the fallback is chosen, so the table's text and the English one both receive
    // the minimum.
    text.Replace(L"%s", minimum.GetString());
    return text;
}

CString FieldRefusalText(const CString& field, const CString& refusal)
{
    return field.IsEmpty() ? refusal : field + L": " + refusal;
}
