// Variable labels: the texts by which a catalog's or table's "Var" items show themselves come
// from the UI text table's group "Vars" ("Label" items whose "ID" is the variable's name, one
// attribute per language code). Every lookup of the text table by the catalog library goes
// through this file.
#pragma once

#include "CString.h"
#include "labels/XLabels.h"

// The members of a document that binds variable labels (kitchen catalogs, cabinet tables).
struct CVarLabelBinding
{
    CXMLFile* m_pLabelTable = nullptr; // not owned
    XLabels::CGroup m_varsGroup;       // the table's group "Vars"
};

// Sets the document's label table; with a table its "Vars" view is bound, else emptied.
void SetVarLabels(CXMLFile* table, CVarLabelBinding& document);
// The label item of a key in the group; null when the view is empty or none matches.
XLabels::CItemLabel* FindVarLabel(const XLabels::CGroup& group, const CString& key);
// A label's text in the current language; backslash-n pairs become line feeds.
CString GetVarLabelText(const XLabels::CItemLabel* label);

// The text table bound to the catalogs the cache opens: the one handed in here, else the
// library's table once it is loaded; null (no binding, no check) before that. Opening a
// catalog never loads the table itself, so it never shows the table's read error.
void SetCatalogLabelTable(CXMLFile* table);
CXMLFile* GetCatalogLabelTable();
