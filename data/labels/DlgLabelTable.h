// CDlgLabelTable: the text binding of one dialog (or grid): its group in the UI text table, the
// key of its caption and the key of each bound control. Built once per dialog class as static
// data; the keys and ids are static arrays it does not own. Texts are fetched on the first
// Apply and again only when the language has changed since.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "labels/XLabels.h"

class ILabelTarget;

class CDlgLabelTable
{
public:
    // count keys with their control ids in the same order (0: a key without control).
    CDlgLabelTable(int count, const wchar_t* group, const wchar_t* const* keys, const int* ids,
                   const wchar_t* titleKey);
    // Keys without controls or caption: the column headers of a grid.
    CDlgLabelTable(int count, const wchar_t* group, const wchar_t* const* keys);

    // Makes sure the table is loaded (LoadLabelTable without force) and fetches every text in
    // the current language; texts stay empty when the table or the group is missing.
    void Load();
    // False, doing nothing, when the texts are fetched in the current language; else Load.
    bool Refresh();
    // Refresh, then sets each bound control the dialog has whose text is not empty, and the
    // caption when its text is not empty. Controls without text keep their template's text.
    void Apply(ILabelTarget* dialog);

    int GetCount() const { return m_nCount; }
    const CString& GetGroup() const { return m_strGroup; }
    CString GetKey(int index) const { return CString(m_pKeys[index]); }
    int GetControlID(int index) const { return m_pIDs ? m_pIDs[index] : 0; }
    const CString& GetTitleKey() const { return m_strTitleKey; }
    // The fetched text of a key (bad indexes throw CInvalidArgException) and caption.
    CString GetText(int index) const { return m_texts.GetAt(index); }
    const CString& GetTitle() const { return m_strTitle; }

private:
    int m_nCount;
    CString m_strGroup;
    bool m_bLoaded = false;
    CString m_strLanguage;
    const wchar_t* const* m_pKeys;
    const int* m_pIDs;
    CStringArray m_texts;
    CString m_strTitleKey;
    CString m_strTitle;
};

// A menu's text binding: keys with the command ids of their items, or, for the menu bar, with
// their positions.
struct SMenuLabelTable
{
    int count;
    const wchar_t* const* keys;
    const int* ids; // null for the menu bar: the key at index i names position i
};

// The menu bar's entries by position; a key without text keeps the entry's caption.
void ApplyMenuBarLabels(const XLabels::CGroup& group, ILabelTarget* menuBar, int count,
                        const wchar_t* const* keys);
// A drop-down's items by command id; a key without text keeps the item's caption.
void ApplyMenuLabels(const XLabels::CGroup& group, int count, const wchar_t* const* keys,
                     const int* ids, ILabelTarget* menu);
