/*
 * Looks up a dialog's texts in the program's language and puts them on its controls. Apply calls
 * Refresh, which reloads through Load only on first use or after a language change, and then
 * writes the cached texts. The two menu functions keep no cache and read their group on each call.
 */
#include "labels/DlgLabelTable.h"

#include "labels/LabelTarget.h"

CDlgLabelTable::CDlgLabelTable(int count, const wchar_t* group, const wchar_t* const* keys,
                               const int* ids, const wchar_t* titleKey)
    : m_nCount(keys ? count : 0), m_strGroup(group), m_pKeys(keys), m_pIDs(ids),
      m_strTitleKey(titleKey)
{
}

CDlgLabelTable::CDlgLabelTable(int count, const wchar_t* group, const wchar_t* const* keys)
    : CDlgLabelTable(count, group, keys, nullptr, L"")
{
}

void CDlgLabelTable::Load()
{
    m_texts.RemoveAll();
    m_strTitle.Empty();
    if (!LoadLabelTable(false))
        return;
    const CXMLDataList* list = XLabels::GetLabelList(&theLabels, m_strGroup, false);
    const CString code = GetLanguageCode();
    // Adds a text for each key, found or not, so that index i means the same key, text and control
    // in Apply.
    for (int i = 0; i < m_nCount; ++i)
        m_texts.Add(LookupLabelText(GetKey(i), list, code));
    if (!m_strTitleKey.IsEmpty())
        m_strTitle = LookupLabelText(m_strTitleKey, list, code);
}

bool CDlgLabelTable::Refresh()
{
    const CString code = GetLanguageCode();
    if (m_bLoaded && m_strLanguage == code)
        return false;
    Load();
    // Set even when Load found no table, so the next attempt waits for a language change.
    m_bLoaded = true;
    m_strLanguage = code;
    return true;
}

void CDlgLabelTable::Apply(ILabelTarget* dialog)
{
    if (!dialog)
        return;
    Refresh();
    // The second bound covers a failed Load, which leaves m_texts empty.
    for (int i = 0; i < m_nCount && i < m_texts.GetSize(); ++i)
    {
        const int id = GetControlID(i);
        const CString& text = m_texts.GetAt(i);
        // An empty text leaves the control's present wording in place.
        if (id != 0 && !text.IsEmpty() && dialog->HasItem(id))
            dialog->SetItemText(id, text);
    }
    if (!m_strTitle.IsEmpty())
        dialog->SetCaption(m_strTitle);
}

// The index in keys is the menu position, so keys must follow the order of the bar;
// ApplyMenuLabels finds its items by id.
void ApplyMenuBarLabels(const XLabels::CGroup& group, ILabelTarget* menuBar, int count,
                        const wchar_t* const* keys)
{
    if (!menuBar || !keys)
        return;
    for (int position = 0; position < count; ++position)
    {
        const CString text = group.GetLabel(keys[position]);
        if (!text.IsEmpty() && menuBar->HasItem(position))
            menuBar->SetItemText(position, text);
    }
}

void ApplyMenuLabels(const XLabels::CGroup& group, int count, const wchar_t* const* keys,
                     const int* ids, ILabelTarget* menu)
{
    if (!menu || !keys || !ids)
        return;
    for (int i = 0; i < count; ++i)
    {
        const CString text = group.GetLabel(keys[i]);
        if (!text.IsEmpty() && menu->HasItem(ids[i]))
            menu->SetItemText(ids[i], text);
    }
}
