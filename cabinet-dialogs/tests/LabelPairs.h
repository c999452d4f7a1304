// The English and translated texts of a dialog's label table, for the gallery's check that a
// picture shows no English text where a translation exists.
#pragma once

#include "GalleryCheck.h"
#include "labels/DlgLabelTable.h"
#include "labels/XLabels.h"

#include <vector>

inline std::vector<gallery::STextPair> TextPairs(const CDlgLabelTable& table,
                                                 const wchar_t* language)
{
    const CXMLDataList* labels = XLabels::GetLabelList(&theLabels, table.GetGroup(), false);
    std::vector<gallery::STextPair> pairs;
    for (int i = 0; i < table.GetCount(); ++i)
        pairs.push_back({LookupLabelText(table.GetKey(i), labels, L"ENU"),
                         LookupLabelText(table.GetKey(i), labels, language)});
    return pairs;
}
