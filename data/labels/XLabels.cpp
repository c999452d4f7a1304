/*
 * Keeps the UI texts as an XML document and finds one by group, then key, then the attribute named
 * after the language. A load fills theLabels from disk or from the archives and then re-points the
 * three cached views, which only point at items of the document. Lookups through those views are
 * therefore valid only once CacheLabelGroups has followed the load. CreateItem chooses the class
 * of each element, and the casts in the views and finders depend on that choice.
 */
#include "labels/XLabels.h"

#include "archive/ArchiveDocuments.h"
#include "labels/LabelTarget.h"
#include "settings/Settings.h"

// Objects of one file are destroyed in reverse order of definition, so the cached views below go
// before the document whose items they point at.
XLabels theLabels;
XLabels::CGroup theLabelsGroup;
XLabels::CGroup theDlgLabelsGroup;
XLabels::CGroup theMessageLabelsGroup;
CString g_strLabelFile(L"xlabels.xml");

namespace
{
// The first item of list whose "ID" equals id without regard to case.
CXMLItem* FindByID(const CXMLDataList* list, const CString& id)
{
    // Without the test for an empty id, an empty key would match the first item whose ID is empty.
    if (!list || id.IsEmpty())
        return nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && EqualNoCase(item->GetAttribute(L"ID").Str(), id.Str()))
            return item;
    }
    return nullptr;
}
} // namespace

// --- items -----------------------------------------------------------------------------------

XLabels::CItemGroup::CItemGroup()
{
    m_strClassTag = L"CItemGroup";
}

CString XLabels::CItemGroup::GetDisplayName() const
{
    return GetAttribute(L"ID");
}

XLabels::CItemLabel::CItemLabel()
{
    m_strClassTag = L"CItemLabel";
}

CString XLabels::CItemLabel::GetDisplayName() const
{
    return GetAttribute(L"ID");
}

void XLabels::CItemLabel::CopyLocalizedAttribute(const CXMLItem* source, const CString& name)
{
    CopyLocalizedAttributes(source, name, CString());
}

// --- views -----------------------------------------------------------------------------------

bool XLabels::CGroup::Attach(CXMLItem* item)
{
    // The cast turns an item of another class into null, so the view ends up empty instead of
    // treating a label as a group.
    return CXMLItemPointerBase::Attach(dynamic_cast<CItemGroup*>(item));
}

CXMLDataList* XLabels::CGroup::GetLabelList(bool create) const
{
    return GetChildList("Label", create);
}

CString XLabels::CGroup::GetLabel(const CString& key) const
{
    const CXMLItem* label = FindByID(GetLabelList(false), key);
    if (!label)
        return CString();
    // The language code is itself the attribute name and is read on each call, so a view need not
    // be attached again when the language changes.
    CString text = label->GetAttribute(GetLanguageCode());
    // The search text is two characters, a backslash and an n: a stored A\nB of four characters
    // comes out as three, with a line feed in the middle.
    text.Replace(L"\\n", L"\n");
    return text;
}

XLabels::CLabel XLabels::CGroup::GetLabelByID(const CString& id) const
{
    CLabel view;
    view.Attach(FindByID(GetLabelList(false), id));
    return view;
}

bool XLabels::CLabel::Attach(CXMLItem* item)
{
    return CXMLItemPointerBase::Attach(dynamic_cast<CItemLabel*>(item));
}

CString XLabels::CLabel::GetText(const CString& attributeName) const
{
    return m_pItem ? m_pItem->GetAttribute(attributeName) : CString();
}

// --- document --------------------------------------------------------------------------------

XLabels::XLabels() = default;

XLabels::~XLabels() = default;

CXMLItem* XLabels::CreateItem(const CString& elementName)
{
    CXMLItem* item = nullptr;
    if (EqualNoCase(elementName.Str(), L"Group"))
        item = new CItemGroup;
    else if (EqualNoCase(elementName.Str(), L"Label"))
        item = new CItemLabel;
    else
        item = new CItemItem;
    // The item now knows its name and document but is in no list yet; GetGroup, for one, adds it
    // through AddItemToList.
    item->SetElementName(elementName);
    item->SetDocument(this);
    return item;
}

XLabels::CItemGroup* XLabels::GetGroup(CXMLFile* document, const CString& id, bool create)
{
    if (!document)
        return nullptr;
    // The Find calls leave the document as it is, while the Get calls make what is missing. A
    // plain lookup must use the former, or asking for a group would change the table.
    CXMLItem* root = create ? document->GetRoot() : document->FindRoot();
    if (!root)
        return nullptr;
    CXMLDataList* groups = create ? root->GetChildList(L"Group") : root->FindChildList(L"Group");
    // FindByID accepts a null list, so a document without groups simply gives null here when
    // create is clear.
    if (auto* group = dynamic_cast<CItemGroup*>(FindByID(groups, id)); group || !create)
        return group;
    CXMLItem* made = document->CreateItem(L"Group");
    // The ID lets the next call with the same id find this group instead of adding a second one.
    made->SetAttribute(L"ID", id);
    return dynamic_cast<CItemGroup*>(AddItemToList(made, groups));
}

CXMLDataList* XLabels::GetLabelList(CXMLFile* document, const CString& id, bool create)
{
    CItemGroup* group = GetGroup(document, id, create);
    if (!group)
        return nullptr;
    return create ? group->GetChildList(L"Label") : group->FindChildList(L"Label");
}

XLabels::CItemLabel* XLabels::FindLabel(const CString& group, const CString& label)
{
    return dynamic_cast<CItemLabel*>(FindByID(GetLabelList(&theLabels, group, false), label));
}

void XLabels::SetDialogItemTexts(const CString* keys, ILabelTarget* dialog, int count,
                                 const int* ids)
{
    if (!dialog || !keys || !ids)
        return;
    // Keys and ids are read at the same index, so both arrays must hold at least count entries.
    for (int i = 0; i < count; ++i)
    {
        if (!dialog->HasItem(ids[i]))
            continue;
        const CString text = theDlgLabelsGroup.GetLabel(keys[i]);
        if (!text.IsEmpty())
            dialog->SetItemText(ids[i], text);
    }
}

// --- loading and lookups ---------------------------------------------------------------------

bool LoadLabelTable(bool force)
{
    if (!force && theLabels.IsLoaded())
        return true;
    theLabels.OpenEncoded(g_strDataFolder + L"\\" + g_strLabelFile);
    // Done whether or not the read succeeded, because the views may otherwise still point at items
    // that the read has deleted.
    CacheLabelGroups();
    return theLabels.IsLoaded();
}

bool LoadArchiveLabelTable()
{
    const bool loaded = LoadArchiveEncodedXML(CString(kLabelArchiveFile), &theLabels);
    CacheLabelGroups();
    // Reports the read alone: a table that lacks one of the cached groups still counts as loaded,
    // and its lookups give empty texts.
    return loaded;
}

void CacheLabelGroups()
{
    // A view keeps its group while the document keeps it; a reload deletes every item, so a
    // group the new table lacks leaves its view empty rather than pointing at a freed item.
    const auto cache = [](XLabels::CGroup& view, const wchar_t* id)
    { view.Attach(XLabels::GetGroup(&theLabels, id, false)); };
    cache(theLabelsGroup, L"Labels");
    cache(theDlgLabelsGroup, L"DlgLabels");
    cache(theMessageLabelsGroup, L"MessageLabels");
}

CString GetLabelText(const CString& key, const XLabels::CGroup& group)
{
    return group.GetLabel(key);
}

CString MessageText(const wchar_t* key, const wchar_t* fallback)
{
    const CString text = GetLabelText(key, theMessageLabelsGroup);
    return text.IsEmpty() ? CString(fallback) : text;
}

CString MessageText(const wchar_t* key, const wchar_t* fallback, const CString& value)
{
    std::wstring text = MessageText(key, fallback).Str();
    // Only the first %s is replaced, and value is inserted as plain text, not read as a format:
    // "Delete %s?" with the value "50%s" gives "Delete 50%s?".
    if (const size_t at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, value.Str());
    return CString(text.c_str());
}

CString CouldNotReadFileText(const CString& file)
{
    // A table being read again has deleted its items: the cached group would point at them.
    const CString text =
        theLabels.IsLoaded() ? GetLabelText(L"MSG_FILE_NOT_READ", theMessageLabelsGroup) : CString();
    // Nothing is put between text and file, so the table's text must end with its own colon and
    // space, as the English one does.
    return (text.IsEmpty() ? CString(L"Could not read file: ") : text) + file;
}

CString LookupLabelText(const CString& key, const CXMLDataList* list, const CString& code)
{
    CString text;
    // Set first and overwritten as soon as a label is found, even by an empty attribute. With code
    // XXX, the key IDOK gives "IDOK " without a label, but an empty text when its label has no XXX
    // attribute.
    if (EqualNoCase(code.Str(), L"XXX"))
        text = key + L" ";
    if (const CXMLItem* label = FindByID(list, key))
        text = label->GetAttribute(code);
    return text;
}
