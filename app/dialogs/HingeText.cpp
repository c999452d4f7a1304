#include "HingeText.h"

#include "labels/XLabels.h"
#include "xml/XMLItem.h"

CString HingeText(const CString& code)
{
    const wchar_t* key = code.IsEmpty()                       ? L"IDL_OPENDOOR_NOTHING"
                         : code.CompareNoCase(L"L") == 0      ? L"IDL_OPENDOOR_LEFT"
                         : code.CompareNoCase(L"R") == 0      ? L"IDL_OPENDOOR_RIGHT"
                                                              : nullptr;
    if (!key)
        return code;
    XLabels::CItemGroup* group = XLabels::GetGroup(&theLabels, L"DlgExportList", false);
    if (!group)
        return CString();
    XLabels::CGroup labels;
    labels.Attach(group);
    return labels.GetLabel(key);
}

CString RowHingeText(const CXMLItem* row)
{
    if (!row)
        return CString();
    const CString code = row->GetAttribute(L"Hinge");
    return row->GetElementName() == L"Unit" ? HingeText(code) : code;
}
