/*
 * Binds documents to the text table's variable labels, finds a label by key and turns it into
 * display text, and remembers the table handed in for catalogs.
 */
#include "catalogs/VarLabels.h"

namespace
{
CXMLFile* g_pCatalogLabelTable = nullptr;
} // namespace

void SetVarLabels(CXMLFile* table, CVarLabelBinding& document)
{
    document.m_pLabelTable = table;
    document.m_varsGroup.Attach(table ? XLabels::GetGroup(table, L"Vars", false) : nullptr);
}

XLabels::CItemLabel* FindVarLabel(const XLabels::CGroup& group, const CString& key)
{
    if (group.IsEmpty() || key.IsEmpty())
        return nullptr;
    return group.GetLabelByID(key).GetItem();
}

CString GetVarLabelText(const XLabels::CItemLabel* label)
{
    if (!label)
        return CString();
    CString text = label->GetAttribute(GetLanguageCode());
    // In the table "A\nB" is four characters, a backslash and an n between the letters; the result
    // is A, a line feed and B.
    text.Replace(L"\\n", L"\n");
    return text;
}

void SetCatalogLabelTable(CXMLFile* table)
{
    g_pCatalogLabelTable = table;
}

CXMLFile* GetCatalogLabelTable()
{
    if (g_pCatalogLabelTable)
        return g_pCatalogLabelTable;
    return theLabels.IsLoaded() ? &theLabels : nullptr;
}
