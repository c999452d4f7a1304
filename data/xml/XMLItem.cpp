/*
 * Implements the tree node: the attributes, text, name and children of one XML element, with
 * lookup, comparison and copying. SetAttribute and SetAttributeAt store a value and then call
 * OnAttributeChanged, the hook for derived classes. An item owns a node list, which holds a group
 * for each element name, and the group's data list holds the items; GetParentItem climbs the same
 * links backwards. Copies and children come from the document's CreateItem where it makes one, so
 * they get that document's classes. While an arena is open, element names are shared from it.
 */
#include "xml/XMLItem.h"

#include "settings/Settings.h"
#include "xml/XMLArena.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

IMPLEMENT_DYNAMIC(CXMLItem, CObject)

CString GetLanguageCode()
{
    return g_strLanguage;
}

namespace
{
bool StartsWithNoCase(const CString& name, const CString& prefix)
{
    if (name.GetLength() < prefix.GetLength())
        return false;
    return EqualNoCase(std::wstring_view(name.Str()).substr(0, prefix.GetLength()), prefix.Str());
}

bool ContainsName(const CXMLAttributeArray& entries, const CString& name)
{
    for (const CXMLAttributes::tagAttributeStruct& entry : entries)
    {
        if (EqualNoCase(entry.name.Str(), name.Str()))
            return true;
    }
    return false;
}

using NameValue = std::pair<const wchar_t*, const wchar_t*>;

// Stops at the first pair that fails. MatchAttribute refuses a null or empty value, so an empty
// wanted value makes the whole match false and does not act as a wildcard.
bool MatchAll(const CXMLItem& item, std::initializer_list<NameValue> pairs)
{
    for (const NameValue& pair : pairs)
    {
        if (!item.MatchAttribute(pair.first, pair.second))
            return false;
    }
    return true;
}
} // namespace

namespace
{
// Never destroyed: items made before or destroyed after static objects still name themselves.
const CString& DefaultElementName()
{
    static const CString* const name = new CString(L"XMLItem");
    return *name;
}
} // namespace

CXMLItem::CXMLItem() : m_pElementName(&DefaultElementName()) {}

CXMLItem::SOwnTexts& CXMLItem::OwnTexts()
{
    if (!m_pOwnTexts)
        m_pOwnTexts = std::make_unique<SOwnTexts>();
    return *m_pOwnTexts;
}

void CXMLItem::SetText(const CString& text)
{
    // An empty text needs no storage on an item without own texts, since GetText already answers
    // with an empty string. Once the block exists, the empty text must be stored to replace the
    // old one.
    if (m_pOwnTexts || !text.IsEmpty())
        OwnTexts().text = text;
}

const CString& CXMLItem::GetText() const
{
    // Never destroyed, so the returned reference stays good for items still in use while static
    // objects are being destroyed.
    static const CString* const none = new CString;
    return m_pOwnTexts ? m_pOwnTexts->text : *none;
}

CXMLItem::~CXMLItem()
{
    delete m_pChildren;
}

void CXMLItem::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // Copied first: value may be the text of the entry it replaces.
    const CString text(value);
    SetValue(name, text);
    OnAttributeChanged(CString(name), text);
}

CString CXMLItem::GetAttributeAt(int index, std::int32_t& flag) const
{
    const CEntry& entry = EntryAt(index);
    flag = entry.flag;
    return entry.GetValue();
}

CString CXMLItem::GetAttribute(const wchar_t* name) const
{
    return GetValue(name);
}

void CXMLItem::SetSuffixedAttribute(const CString& name, const CString& suffix,
                                    const wchar_t* value)
{
    SetAttribute(name + L"_" + suffix, value);
}

CString CXMLItem::GetSuffixedAttribute(const CString& name, const CString& suffix) const
{
    return GetAttribute(name + L"_" + suffix);
}

CString CXMLItem::GetLocalizedAttribute(const wchar_t* name) const
{
    return GetLocalizedValue(name);
}

// Falls back in order from the localized Name to the plain Name, the text and the element name. An
// item without a name but with the text "Oak" is shown as "Oak".
CString CXMLItem::GetDisplayName() const
{
    CString name = GetLocalizedAttribute(L"Name");
    if (name.IsEmpty())
        name = GetAttribute(L"Name");
    if (name.IsEmpty())
        name = GetText();
    if (name.IsEmpty())
        name = GetElementName();
    return name;
}

CString CXMLItem::GetDescription() const
{
    return GetDisplayName();
}

bool CXMLItem::MatchesKey(const CString&) const
{
    return false;
}

CString CXMLItem::GetPhoto() const
{
    return GetAttribute(L"Photo");
}

void CXMLItem::CollectAttributes(const CString& prefix, CXMLAttributeArray& entries) const
{
    entries.RemoveAll();
    for (const CEntry& entry : GetEntries())
    {
        if (!entry.IsValueEmpty() && StartsWithNoCase(entry.Name(), prefix))
            entries.Add(entry);
    }
}

void CXMLItem::GetAttributes(CXMLAttributeArray& entries) const
{
    entries.RemoveAll();
    for (const CEntry& entry : GetEntries())
    {
        if (!entry.IsValueEmpty())
            entries.Add(entry);
    }
}

// The nearest item wins: an ancestor adds only names not yet collected, compared without case. If
// this item has Color=red and its parent has color=blue and Size=2, the result is Color=red and
// Size=2. Empty values are not collected, so they do not hide an ancestor's value. Entries already
// in the array are kept and take precedence too.
void CXMLItem::CollectInheritedAttributes(const CString& prefix, CXMLAttributeArray& entries,
                                          int /*level*/) const
{
    // Up the chain in a loop: a tree built in code may be deeper than any text is read.
    for (const CXMLItem* item = this; item; item = item->GetParentItem())
    {
        CXMLAttributeArray own;
        item->CollectAttributes(prefix, own);
        for (const tagAttributeStruct& entry : own)
        {
            if (!ContainsName(entries, entry.name))
                entries.Add(entry);
        }
    }
}

void CXMLItem::SetAttributesWithPrefix(const CXMLItem* source, const CString& prefix)
{
    if (!source || source == this)
        return;
    for (const CEntry& entry : source->GetEntries())
    {
        if (StartsWithNoCase(entry.Name(), prefix))
            SetAttribute(entry.Name(), entry.GetValue());
    }
}

void CXMLItem::SetAttributesFrom(const CXMLAttributes* store)
{
    if (!store || store == this)
        return;
    // Straight from the store's entries, without a record copy of each name and value: a value
    // read from a text is widened into one scratch text, a wide one is handed on as it is
    // (both zero-terminated).
    std::wstring scratch;
    // The pointer may lead into scratch, which the next value overwrites; SetAttribute takes its
    // own copy before anything else.
    for (const CEntry& entry : store->GetEntries())
        SetAttribute(entry.Name(), entry.Value(scratch).data());
}

void CXMLItem::SetAttributes(const CXMLItem* source)
{
    SetAttributesFrom(source);
}

void CXMLItem::CopyLocalizedAttributes(const CXMLItem* source, const CString& sourceName,
                                       const CString& targetName)
{
    for (const wchar_t* code : g_LanguageCodes)
    {
        // Without a base name the language code alone is the attribute name: for the code "de", an
        // empty name gives "de" and "Title" gives "Title_de".
        const CString target = targetName.IsEmpty() ? CString(code) : targetName + L"_" + code;
        const CString from = sourceName.IsEmpty() ? CString(code) : sourceName + L"_" + code;
        SetAttribute(target, source ? source->GetAttribute(from) : CString());
    }
}

void CXMLItem::CopyLocalizedAttribute(const CXMLItem* source, const CString& name)
{
    for (const wchar_t* code : g_LanguageCodes)
    {
        const CString localised = name + L"_" + code;
        SetAttribute(localised, source ? source->GetAttribute(localised) : CString());
    }
}

void CXMLItem::SetAttributeAt(int index, const wchar_t* value)
{
    CEntry& entry = EntryAt(index);
    ReplaceValue(entry, value ? value : L"");
    const CString name = entry.Name();
    // The handler gets copies of the name and of the value as stored, so it may change the entries
    // without losing its arguments.
    OnAttributeChanged(name, EntryAt(index).GetValue());
}

void CXMLItem::AddListAttributes()
{
    const CStringArray* names = GetParentListNames();
    if (!names)
        return;
    for (const CString& name : *names)
        AppendEntry(name.Str(), {});
}

void CXMLItem::RemoveEmptyAttributes(const CStringArray* names)
{
    if (names)
        return;
    // Walks backwards because removing an entry moves the later ones down; a forward walk would
    // skip the entry after each removed one.
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        if (EntryAt(i).IsValueEmpty())
            RemoveEntryAt(i);
    }
}

bool CXMLItem::MatchAttribute(const wchar_t* name, const wchar_t* value) const
{
    // An empty wanted value does not match even when the attribute itself is empty or missing.
    if (!value || !*value)
        return false;
    // Compared in place: list searches call this once per item.
    const CEntry* entry = FindEntryOf(name);
    return entry && entry->ValueEqualsNoCase(value);
}

bool CXMLItem::MatchAttributes2(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                const wchar_t* v2) const
{
    return MatchAll(*this, {{n1, v1}, {n2, v2}});
}

bool CXMLItem::MatchAttributes3(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                const wchar_t* v2, const wchar_t* n3, const wchar_t* v3) const
{
    return MatchAll(*this, {{n1, v1}, {n2, v2}, {n3, v3}});
}

bool CXMLItem::MatchAttributes4(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                const wchar_t* v2, const wchar_t* n3, const wchar_t* v3,
                                const wchar_t* n4, const wchar_t* v4) const
{
    return MatchAll(*this, {{n1, v1}, {n2, v2}, {n3, v3}, {n4, v4}});
}

bool CXMLItem::MatchAttributes5(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                const wchar_t* v2, const wchar_t* n3, const wchar_t* v3,
                                const wchar_t* n4, const wchar_t* v4, const wchar_t* n5,
                                const wchar_t* v5) const
{
    return MatchAll(*this, {{n1, v1}, {n2, v2}, {n3, v3}, {n4, v4}, {n5, v5}});
}

bool CXMLItem::MatchAttributes7(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                const wchar_t* v2, const wchar_t* n3, const wchar_t* v3,
                                const wchar_t* n4, const wchar_t* v4, const wchar_t* n5,
                                const wchar_t* v5, const wchar_t* n6, const wchar_t* v6,
                                const wchar_t* n7, const wchar_t* v7) const
{
    return MatchAll(*this, {{n1, v1}, {n2, v2}, {n3, v3}, {n4, v4}, {n5, v5}, {n6, v6}, {n7, v7}});
}

CString CXMLItem::GetInheritedAttribute(const wchar_t* name, bool sameNameOnly) const
{
    for (const CXMLItem* item = this; item;)
    {
        bool found = false;
        CString value = item->Lookup(name, found);
        if (found)
            return value;
        const CXMLItem* parent = item->GetParentItem();
        // Checked before the parent is searched. For a Group inside a Group inside a List,
        // sameNameOnly searches both Groups and stops short of the List.
        if (parent && sameNameOnly && parent->GetElementName() != item->GetElementName())
            break;
        item = parent;
    }
    return CString();
}

// Compares one way: only this item's non-empty attributes are checked, and other may carry more.
// {A=1} against {A=1, B=2} gives true, the reverse false. An item with nothing to compare gives
// false, even against another empty one.
bool CXMLItem::HasSameAttributes(const CXMLItem* other) const
{
    if (!other)
        return false;
    bool compared = false;
    for (const CEntry& entry : GetEntries())
    {
        if (entry.IsValueEmpty())
            continue;
        compared = true;
        if (!entry.ValueEqualsNoCase(other->GetAttribute(entry.Name()).Str()))
            return false;
    }
    return compared;
}

bool CXMLItem::HasSameAttributesIn(const CXMLItem* other, const CStringArray* names) const
{
    if (!other || !names || names->IsEmpty())
        return false;
    for (const CString& name : *names)
    {
        if (!EqualNoCase(GetAttribute(name).Str(), other->GetAttribute(name).Str()))
            return false;
    }
    return true;
}

void CXMLItem::CopyFrom(const CXMLItem* source)
{
    if (!source || source == this)
        return;
    SetAttributes(source);
    SetText(source->GetText());
    // Reports the attributes once more now that the text and all values are in place; during
    // SetAttributes a handler could see only part of them.
    NotifyAllAttributes();
}

void CXMLItem::Assign(const CXMLItem* source)
{
    if (source == this)
        return;
    // Runs before source is read, so source must not lie below this item, where clearing would
    // delete it. A null source ends here, with attributes and children gone.
    Clear();
    if (!source)
        return;
    CopyFrom(source);
    if (source->HasChildren())
        SetChildren(source->GetChildren()->Clone(this));
}

CXMLItem* CXMLItem::CloneShallow(const CXMLItem* context) const
{
    CXMLItem* copy = NewItem(context);
    copy->CopyFrom(this);
    return copy;
}

CXMLItem* CXMLItem::Clone(const CXMLItem* context) const
{
    CXMLItem* copy = CloneShallow(context);
    if (m_pChildren)
        copy->SetChildren(m_pChildren->Clone(copy));
    return copy;
}

void CXMLItem::OnAttributeChanged(const CString&, const CString&) {}

void CXMLItem::NotifyAllAttributes()
{
    // By index: a handler may add attributes while the walk runs.
    for (int i = 0; i < GetCount(); ++i)
    {
        // A copy, since a handler that adds entries may move the storage a reference would point
        // into. GetCount is read anew on each turn, so added entries are reported as well.
        const tagAttributeStruct entry = EntryAt(i);
        OnAttributeChanged(entry.name, entry.value);
    }
}

void CXMLItem::Clear()
{
    RemoveAllEntries();
    if (m_pChildren)
        m_pChildren->RemoveAll();
}

void CXMLItem::SetElementName(const CString& name)
{
    // While a text is built, every item of one name shares that name from the arena.
    CXMLArena* arena = GetOpenArena();
    if (arena && CanHoldArena(*arena))
    {
        ShareElementName(*arena, arena->NameOf(name));
        return;
    }
    // A copy first: name may be the present one.
    CString own = name;
    OwnTexts().elementName = std::move(own);
    m_pElementName = &m_pOwnTexts->elementName;
}

// Points the item at a name kept in the arena instead of copying it. HoldArena must succeed first,
// because the pointer is good only as long as the arena lives.
void CXMLItem::ShareElementName(CXMLArena& arena, const CString& name)
{
    if (!HoldArena(arena))
    {
        // An item holding another text's arena keeps a name of its own.
        CString own = name;
        OwnTexts().elementName = std::move(own);
        m_pElementName = &m_pOwnTexts->elementName;
        return;
    }
    m_pElementName = &name;
    // Emptied only after the pointer has moved off it. The block itself stays, because it may hold
    // the item's text.
    if (m_pOwnTexts)
        m_pOwnTexts->elementName = CString();
}

CXMLItem* CXMLItem::CreateChild(const CString& elementName) const
{
    CXMLItem* child = nullptr;
    if (m_pDocument)
    {
        child = m_pDocument->CreateItem(elementName);
        if (child)
            child->SetDocument(m_pDocument);
    }
    // NewItem ends in a plain CXMLItem when no factory gives one, so child is not null afterwards.
    // It names its product after this item, which is why the requested name is set below in either
    // case.
    if (!child)
        child = NewItem(nullptr);
    child->SetElementName(elementName);
    return child;
}

CXMLItem* CXMLItem::NewItem(const CXMLItem* context) const
{
    // The context's document takes precedence, so an item copied into another document is made by
    // that document's factory. Without one, this item's own document is used.
    CXMLFile* document = context && context->GetDocument() ? context->GetDocument() : m_pDocument;
    CXMLItem* item = document ? document->CreateItem(GetElementName()) : nullptr;
    // Without a factory product the copy is a plain item that still keeps this element name,
    // so a copied item never comes out renamed "XMLItem".
    if (!item)
    {
        item = new CXMLItem;
        item->SetElementName(GetElementName());
    }
    return item;
}

CStringArray* CXMLItem::GetParentListNames() const
{
    return m_pParentList ? m_pParentList->GetNames() : nullptr;
}

// Climbs from the data list to its group, to the node list and to that list's owner. A missing
// link, as for an unattached item, gives null.
CXMLItem* CXMLItem::GetParentItem() const
{
    if (!m_pParentList)
        return nullptr;
    const CXMLNodeItem* group = m_pParentList->GetOwnerGroup();
    const CXMLNodeList* nodes = group ? group->GetOwnerList() : nullptr;
    return nodes ? nodes->GetOwnerItem() : nullptr;
}

bool CXMLItem::IsClass(const wchar_t* name) const
{
    return name && EqualNoCase(m_strClassTag ? m_strClassTag : L"", name);
}

// Asks for groups, not items: a group whose list is still empty, as GetChildList makes it, already
// counts.
bool CXMLItem::HasChildren() const
{
    return m_pChildren && !m_pChildren->IsEmpty();
}

CXMLNodeList* CXMLItem::EnsureChildren()
{
    if (!m_pChildren)
    {
        m_pChildren = new CXMLNodeList(GetOpenArena());
        m_pChildren->SetOwnerItem(this);
    }
    return m_pChildren;
}

CXMLNodeItem* CXMLItem::GetChildNode(const wchar_t* elementName, bool create)
{
    CXMLNodeItem* group = m_pChildren ? m_pChildren->FindGroup(elementName) : nullptr;
    if (!group && create)
    {
        // Called for what it leaves behind: it makes m_pChildren and the group, so the second
        // search has both.
        GetChildList(elementName);
        group = m_pChildren->FindGroup(elementName);
    }
    return group;
}

// Takes ownership: the earlier list is deleted now, and the new one by this item's destructor.
// Setting the present list again returns early, as it would otherwise be deleted and then used.
// Null leaves the children as they are.
void CXMLItem::SetChildren(CXMLNodeList* children)
{
    if (!children || children == m_pChildren)
        return;
    delete m_pChildren;
    m_pChildren = children;
    m_pChildren->SetOwnerItem(this);
}

namespace
{
// A new group of that name at the end of nodes: its list.
CXMLDataList* AddGroup(CXMLNodeList& nodes, const CString& name)
{
    auto* group = new CXMLNodeItem(name, GetOpenArena());
    nodes.AddTail(group);
    // GetParentItem follows this back link; without it the items of the group would have no
    // parent.
    group->SetOwnerList(&nodes);
    return group->GetList();
}
} // namespace

CXMLDataList* CXMLItem::GetChildList(const wchar_t* elementName)
{
    CXMLNodeList* nodes = EnsureChildren();
    if (CXMLNodeItem* group = nodes->FindGroup(elementName))
        return group->GetList();
    return AddGroup(*nodes, CString(elementName));
}

CXMLDataList* CXMLItem::GetChildList(const CString& elementName)
{
    CXMLNodeList* nodes = EnsureChildren();
    if (CXMLNodeItem* group = nodes->FindGroup(elementName.Str().c_str()))
        return group->GetList();
    return AddGroup(*nodes, elementName);
}

CXMLDataList* CXMLItem::FindChildList(const wchar_t* elementName) const
{
    const CXMLNodeItem* group = m_pChildren ? m_pChildren->FindGroup(elementName) : nullptr;
    return group ? group->GetList() : nullptr;
}

// Looks first at the groups directly under this item, then into the subtrees one after another. A
// direct match therefore wins over a deeper one, but a match deep under the first child comes
// before a shallower one under the second. A group is judged by its first item alone, so an empty
// group does not match.
CXMLDataList* CXMLItem::FindChildListOfClass(const wchar_t* classTag) const
{
    if (!m_pChildren)
        return nullptr;
    for (POSITION pos = m_pChildren->GetHeadPosition(); pos;)
    {
        const CXMLNodeItem* group = m_pChildren->GetNext(pos);
        CXMLDataList* list = group ? group->GetList() : nullptr;
        const CXMLItem* first = list ? list->GetFirstItem() : nullptr;
        if (first && first->IsClass(classTag))
            return list;
    }
    for (POSITION pos = m_pChildren->GetHeadPosition(); pos;)
    {
        const CXMLNodeItem* group = m_pChildren->GetNext(pos);
        const CXMLDataList* list = group ? group->GetList() : nullptr;
        for (POSITION item = list ? list->GetHeadPosition() : nullptr; item;)
        {
            const CXMLItem* child = list->GetNext(item);
            if (CXMLDataList* found = child ? child->FindChildListOfClass(classTag) : nullptr)
                return found;
        }
    }
    return nullptr;
}

// An existing group keeps its place and only changes its list, while a new name goes to the end. A
// null list changes nothing, so it cannot be used to remove a group.
void CXMLItem::SetChildList(const wchar_t* elementName, CXMLDataList* list)
{
    if (!list)
        return;
    CXMLNodeList* nodes = EnsureChildren();
    if (CXMLNodeItem* group = nodes->FindGroup(elementName))
    {
        group->ReplaceList(list);
        return;
    }
    auto* group = new CXMLNodeItem(CString(elementName), list, GetOpenArena());
    nodes->AddTail(group);
    group->SetOwnerList(nodes);
}

namespace
{
// The set is shared by the whole walk, so an item met a second time, in another list or through a
// cycle, makes the insert fail and ends the check. Lists that do not own their items, and groups
// that do not own their list, are passed over with all that lies below them. Any other child must
// name the list it was found in as its owner.
bool CheckOwnership(const CXMLItem* item, std::set<const CXMLItem*>& seen)
{
    const CXMLNodeList* nodes = item->GetChildren();
    for (POSITION pos = nodes ? nodes->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLNodeItem* group = nodes->GetNext(pos);
        CXMLDataList* list = group ? group->GetList() : nullptr;
        if (!list || !list->OwnsItems() || !group->OwnsList())
            continue;
        for (POSITION at = list->GetHeadPosition(); at;)
        {
            const CXMLItem* child = list->GetNext(at);
            if (!child)
                continue;
            if (!seen.insert(child).second || child->GetOwningList() != list)
                return false;
            if (!CheckOwnership(child, seen))
                return false;
        }
    }
    return true;
}
} // namespace

bool IsOwnershipConsistent(const CXMLItem* root)
{
    std::set<const CXMLItem*> seen;
    // The root's own list is not checked, only what lies below the root; a null root counts as
    // consistent.
    return !root || CheckOwnership(root, seen);
}
