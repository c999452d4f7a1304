/*
 * Implements the in-memory tree that links XML items: an item's node list holds named groups, and
 * each group holds a data list of child items. Upward links run from list to group to node list to
 * owner item, and creation and cloning follow them to reach the document that makes new items.
 * Cloning therefore sets each upward link before it copies what lies below. Group lookup by name
 * uses a hash index on longer lists, which changes to the node list must update or drop. The free
 * functions add, remove, swap, copy and find items while keeping parent and owning lists in step.
 */
#include "xml/XMLLists.h"

#include "xml/XMLArena.h"

#include <cstdint>
#include <string_view>
#include <vector>

IMPLEMENT_DYNAMIC(CXMLDataList, CObject)
IMPLEMENT_DYNAMIC(CXMLNodeItem, CObject)
IMPLEMENT_DYNAMIC(CXMLNodeList, CObject)

void XMLListReleased(CXMLItem* item, const void* list)
{
    // Only the list recorded as owner may clear the record, so an item that a different list owns
    // keeps its owner when this one lets go of it.
    if (item->GetOwningList() == list)
        item->SetOwningList(nullptr);
}

// --- CXMLDataList ----------------------------------------------------------------------------

CStringArray* CXMLDataList::GetNames()
{
    // Made on the first call, so a list that is never asked for names carries no array. The list
    // keeps ownership of the result.
    if (!m_pNames)
        m_pNames = std::make_unique<CStringArray>();
    return m_pNames.get();
}

CXMLDataList::~CXMLDataList() = default;

CXMLItem* CXMLDataList::GetFirstItem() const
{
    // GetHead needs a non-empty list, so emptiness is tested first. Null can also mean that the
    // first entry itself is null.
    return IsEmpty() ? nullptr : GetHead();
}

CXMLDataList* CXMLDataList::Clone(CXMLNodeItem* ownerGroup) const
{
    auto* copy = new CXMLDataList(GetOpenArena());
    // The owner group must already know its node list here, because the context item for the
    // clones is read through it. Without a context each item falls back to its own document.
    copy->SetOwnerGroup(ownerGroup);
    const CXMLNodeList* nodes = ownerGroup ? ownerGroup->GetOwnerList() : nullptr;
    const CXMLItem* context = nodes ? nodes->GetOwnerItem() : nullptr;
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        // Null entries are dropped, so the copy can be shorter than the source.
        if (const CXMLItem* item = GetNext(pos))
            AddItemToList(item->Clone(context), copy);
    }
    return copy;
}

namespace
{
// Swaps item with the entry before it (up) or after it; nothing when item is not in the list, at
// that end, or beside an empty entry.
void SwapWithNeighbour(CXMLDataList& list, CXMLItem* item, bool up)
{
    POSITION at = item ? list.Find(item) : nullptr;
    if (!at)
        return;
    // Only the pointers in the two entries change places, while the positions stay. In A, B, C,
    // moving C up finds B as the neighbour and gives A, C, B; moving A up steps to a null position
    // and changes nothing.
    POSITION other = at;
    if (up)
        list.GetPrev(other);
    else
        list.GetNext(other);
    if (!other || !list.GetAt(other))
        return;
    list.SetAt(at, list.GetAt(other));
    list.SetAt(other, item);
}
} // namespace

void CXMLDataList::MoveUp(CXMLItem* item)
{
    SwapWithNeighbour(*this, item, true);
}

void CXMLDataList::MoveDown(CXMLItem* item)
{
    SwapWithNeighbour(*this, item, false);
}

CXMLItem* CXMLDataList::CreateNamedItem(const CString& elementName)
{
    // The owner item's document can choose a derived class for the name. Without an owner the name
    // is set by hand on a default item. Either way the new item is not yet in this list; the
    // caller has to add it.
    if (CXMLItem* owner = GetOwnerItem())
        return owner->CreateChild(elementName);
    CXMLItem* item = CreateItem();
    item->SetElementName(elementName);
    return item;
}

CXMLItem* CXMLDataList::CreateItem()
{
    CXMLItem* owner = GetOwnerItem();
    if (owner && m_pOwnerGroup)
        return owner->CreateChild(m_pOwnerGroup->GetElementName());
    return new CXMLItem;
}

CXMLItem* CXMLDataList::GetOwnerItem() const
{
    // Null as soon as one link of the chain is missing, as for a list that stands in no group or a
    // group not yet given a node list.
    const CXMLNodeList* nodes = m_pOwnerGroup ? m_pOwnerGroup->GetOwnerList() : nullptr;
    return nodes ? nodes->GetOwnerItem() : nullptr;
}

// --- CXMLNodeItem ----------------------------------------------------------------------------

namespace
{
// The arena's copy of the name when the group lies in the arena (and so keeps it alive) and the
// arena is still being filled on this thread (NameOf may add the name); else a copy of its own.
const CString* GroupName(const CXMLNodeItem* group, CXMLArena* arena, const CString& name,
                         bool& owns)
{
    const bool shared = arena && arena == GetOpenArena() && GetArenaOfObject(group) == arena;
    owns = !shared;
    return shared ? &arena->NameOf(name) : new CString(name);
}
} // namespace

// GroupName writes m_bOwnsName through a reference while m_pElementName is being initialised. The
// flag must therefore be initialised first, which means declared earlier in the class; otherwise
// its own initialiser would overwrite the answer with false.
CXMLNodeItem::CXMLNodeItem(const CString& elementName, CXMLArena* nameArena)
    : m_bOwnsName(false), m_bOwnsList(true),
      m_pElementName(GroupName(this, nameArena, elementName, m_bOwnsName)),
      m_pList(new CXMLDataList(GetOpenArena()))
{
    m_pList->SetOwnerGroup(this);
}

CXMLNodeItem::CXMLNodeItem(const CString& elementName, CXMLDataList* callersList,
                           CXMLArena* nameArena)
    : m_bOwnsName(false), m_bOwnsList(false),
      m_pElementName(GroupName(this, nameArena, elementName, m_bOwnsName)), m_pList(callersList)
{
    // The caller's list stays the caller's, but its upward link now leads through this group, so
    // items it creates take this group's name and owner.
    if (m_pList)
        m_pList->SetOwnerGroup(this);
}

CXMLNodeItem::~CXMLNodeItem()
{
    if (m_bOwnsList)
        delete m_pList;
    if (m_bOwnsName)
        delete m_pElementName;
}

CXMLNodeItem* CXMLNodeItem::Clone(CXMLNodeList* nodeList) const
{
    // A group that only refers to a caller's list is not copied; the node list's Clone skips the
    // null, so a cloned item lacks that group.
    if (!m_pList || !m_bOwnsList)
        return nullptr;
    auto* copy = new CXMLNodeItem(*m_pElementName, GetOpenArena());
    // Set before the list is cloned, since CXMLDataList::Clone reaches the owner item through this
    // pointer.
    copy->m_pOwnerList = nodeList;
    CXMLDataList* list = m_pList->Clone(copy);
    // The constructor made an empty list of its own, which gives way to the cloned one.
    delete copy->m_pList;
    copy->m_pList = list;
    return copy;
}

void CXMLNodeItem::SetOwnerList(CXMLNodeList* list)
{
    m_pOwnerList = list;
    if (m_pList)
        m_pList->SetOwnerGroup(this);
}

void CXMLNodeItem::ReplaceList(CXMLDataList* callersList)
{
    // Without this test an owned list passed back in would be deleted and then kept as a dangling
    // pointer. It also leaves the ownership flag as it was.
    if (callersList == m_pList)
        return;
    if (m_bOwnsList)
        delete m_pList;
    m_pList = callersList;
    m_bOwnsList = false;
    if (m_pList)
        m_pList->SetOwnerGroup(this);
}

// --- CXMLNodeList ----------------------------------------------------------------------------

CXMLNodeList* CXMLNodeList::Clone(CXMLItem* owner) const
{
    CXMLNodeList* copy = CreateEmpty();
    // Set before the groups are cloned, because their items take their context from this owner.
    copy->SetOwnerItem(owner);
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        const CXMLNodeItem* group = GetNext(pos);
        if (CXMLNodeItem* groupCopy = group ? group->Clone(copy) : nullptr)
        {
            copy->AddTail(groupCopy);
            groupCopy->SetOwnerList(copy);
        }
    }
    return copy;
}

// The groups by name: the first group of each name without regard to case, in a table of open
// addressing (at most half full) that holds each group's hash beside it.
class CXMLNodeList::CNameIndex
{
public:
    // Lists this short are searched in order.
    static constexpr int kShortest = 9;

    explicit CNameIndex(const CXMLNodeList& list)
    {
        // The size must be a power of two, because size - 1 serves as the mask for slot numbers.
        // Nine groups need at least 18 slots and so get 32.
        std::size_t size = 16;
        while (size < static_cast<std::size_t>(list.GetCount()) * 2)
            size *= 2;
        m_slots.resize(size);
        for (POSITION pos = list.GetHeadPosition(); pos;)
            Add(list.GetNext(pos));
    }
    void Add(CXMLNodeItem* group)
    {
        // Null entries and repeated names count too, since FindGroup compares this number with the
        // list's own count to notice a change.
        ++m_count;
        if (!group)
            return;
        // Staying at most half full leaves empty slots, and the probing loops end only at a match
        // or an empty slot. With 32 slots, 16 names fit; a 17th gives 34 > 32 and doubles the
        // table.
        if ((m_used + 1) * 2 > m_slots.size())
            Grow();
        const std::wstring_view name = NameOf(group);
        const std::size_t hash = Hash(name);
        std::size_t at = hash & (m_slots.size() - 1);
        for (; m_slots[at].group; at = (at + 1) & (m_slots.size() - 1))
        {
            // A later group of a name already held is not the first.
            if (m_slots[at].hash == hash && EqualNoCase(NameOf(m_slots[at].group), name))
                return;
        }
        m_slots[at] = {hash, group};
        ++m_used;
    }
    int GetCount() const { return m_count; }
    CXMLNodeItem* Find(std::wstring_view name) const
    {
        const std::size_t hash = Hash(name);
        for (std::size_t at = hash & (m_slots.size() - 1); m_slots[at].group;
             at = (at + 1) & (m_slots.size() - 1))
        {
            if (m_slots[at].hash == hash && EqualNoCase(NameOf(m_slots[at].group), name))
                return m_slots[at].group;
        }
        return nullptr;
    }

private:
    struct SSlot
    {
        std::size_t hash = 0;
        CXMLNodeItem* group = nullptr;
    };
    static std::wstring_view NameOf(const CXMLNodeItem* group)
    {
        return group->GetElementName().Str();
    }
    // Names that EqualNoCase treats as equal must give the same hash, or Find would miss them.
    // Hence the folding: 'a' (97) and 'A' (65) both enter as 65.
    static std::size_t Hash(std::wstring_view name)
    {
        std::size_t hash = 14695981039346656037ull;
        for (const wchar_t c : name)
        {
            // ASCII folds here as FoldCase folds it (to upper case); the rest through it.
            const auto code = static_cast<std::uint32_t>(c);
            const std::uint32_t folded =
                code >= 0x80 ? static_cast<std::uint32_t>(FoldCase(c))
                             : (code >= 'a' && code <= 'z' ? code - 32 : code);
            hash = (hash ^ folded) * 1099511628211ull;
        }
        // Mixes upper bits into the lower ones, since the slot mask keeps only the low bits.
        return hash ^ (hash >> 29);
    }
    void Grow()
    {
        std::vector<SSlot> slots(m_slots.size() * 2);
        const std::size_t mask = slots.size() - 1;
        for (const SSlot& slot : m_slots)
        {
            if (!slot.group)
                continue;
            // The stored hash spares reading the names again, and no comparison is needed because
            // the held names already differ from each other.
            std::size_t at = slot.hash & mask;
            while (slots[at].group)
                at = (at + 1) & mask;
            slots[at] = slot;
        }
        m_slots.swap(slots);
    }

    std::vector<SSlot> m_slots;
    // Occupied slots, which can be fewer than m_count because nulls and repeated names take none.
    std::size_t m_used = 0;
    int m_count = 0; // entries of the list, null ones included
};

CXMLNodeList::CXMLNodeList(CXMLArena* arena) : Base(arena) {}

CXMLNodeList::~CXMLNodeList()
{
    RemoveAll();
}

// Const because FindGroup, itself const, calls it. The next lookup on a long enough list builds a
// new index.
void CXMLNodeList::DropIndex() const
{
    delete m_pIndex;
    m_pIndex = nullptr;
}

// Gives the first group in list order whose name matches without regard to case, or null. Lists of
// up to 8 entries are walked; from 9 on the index answers, built at the first lookup. A null name
// is looked up as an empty one.
CXMLNodeItem* CXMLNodeList::FindGroup(const wchar_t* elementName) const
{
    const std::wstring_view wanted(elementName ? elementName : L"");
    if (GetCount() >= CNameIndex::kShortest)
    {
        // A list changed behind the index's back (through a base class) is indexed again.
        if (m_pIndex && m_pIndex->GetCount() != GetCount())
            DropIndex();
        if (!m_pIndex)
            m_pIndex = new CNameIndex(*this);
        return m_pIndex->Find(wanted);
    }
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        CXMLNodeItem* group = GetNext(pos);
        if (group && EqualNoCase(group->GetElementName().Str(), wanted))
            return group;
    }
    return nullptr;
}

POSITION CXMLNodeList::AddTail(CXMLNodeItem* group)
{
    const POSITION at = Base::AddTail(group);
    // A group at the end can never come before one of the same name, so the index can take it in
    // place. Building a list with lookups in between thus avoids indexing it anew each time.
    if (m_pIndex)
        m_pIndex->Add(group);
    return at;
}

void CXMLNodeList::AddTail(const CXMLNodeList* other)
{
    DropIndex();
    Base::AddTail(other);
}

POSITION CXMLNodeList::AddHead(CXMLNodeItem* group)
{
    // A group put in front may become the first of its name, which the index would not show, so it
    // is dropped. The same holds for the other insertions and for SetAt.
    DropIndex();
    return Base::AddHead(group);
}

void CXMLNodeList::SetAt(POSITION pos, CXMLNodeItem* group)
{
    DropIndex();
    Base::SetAt(pos, group);
}

POSITION CXMLNodeList::InsertBefore(POSITION pos, CXMLNodeItem* group)
{
    DropIndex();
    return Base::InsertBefore(pos, group);
}

POSITION CXMLNodeList::InsertAfter(POSITION pos, CXMLNodeItem* group)
{
    DropIndex();
    return Base::InsertAfter(pos, group);
}

CXMLNodeItem* CXMLNodeList::RemoveHead()
{
    // The index holds bare group pointers, so it must not outlive a removal. A later group of the
    // same name may also become the first.
    DropIndex();
    return Base::RemoveHead();
}

CXMLNodeItem* CXMLNodeList::RemoveTail()
{
    DropIndex();
    return Base::RemoveTail();
}

void CXMLNodeList::RemoveAt(POSITION pos)
{
    DropIndex();
    Base::RemoveAt(pos);
}

void CXMLNodeList::RemoveAll()
{
    DropIndex();
    Base::RemoveAll();
}

// --- free functions --------------------------------------------------------------------------

CXMLItem* AddItemToList(CXMLItem* item, CXMLDataList* list)
{
    if (!item || !list)
        return nullptr;
    // One object in two owning lists would be deleted twice: the second list gets a copy.
    if (list->OwnsItems() && item->GetOwningList())
        item = item->Clone(list->GetOwnerItem());
    // Set before UpdateAttributes so that an override can reach the new parent, and again
    // afterwards so that the list is the parent whatever the override did.
    item->SetParentList(list);
    item->UpdateAttributes();
    item->SetParentList(list);
    list->AddTail(item);
    if (list->OwnsItems())
        item->SetOwningList(list);
    // May be a copy rather than the item passed in, so callers must go on with this result. An
    // item owned by list A and added to owning list B stays in A, and B holds the clone.
    return item;
}

void AttachAtHead(CXMLItem* item, CXMLDataList* list)
{
    // Unlike AddItemToList, this neither tests for null nor clones, so the caller must pass an
    // item that no owning list holds.
    item->SetParentList(list);
    item->UpdateAttributes();
    list->AddHead(item);
    if (list->OwnsItems())
        item->SetOwningList(list);
}

bool RemoveItem(CXMLItem* item)
{
    if (!item || !item->GetParentList())
        return false;
    // The parent list can be one that does not own the item; then the item only leaves that list
    // and lives on. If it does own the item, the pointer is invalid after a true result.
    return RemoveItemFromList(item, item->GetParentList());
}

bool RemoveItemFromList(CXMLItem* item, CXMLDataList* list)
{
    if (!item || !list || list->IsEmpty())
        return false;
    POSITION at = list->Find(item);
    if (!at)
        return false;
    if (list->OwnsItems())
    {
        // Out of the list before it is deleted, so its destructor never finds itself listed.
        list->CTypedPtrList<CObList, CXMLItem*>::RemoveAt(at);
        delete item;
        return true;
    }
    list->RemoveAt(at);
    // Leaving a list that does not own it, the item falls back to the list that does, so its
    // parent chain never points at a list it is no longer in.
    if (item->GetParentList() == list)
        item->SetParentList(item->GetOwningList());
    return true;
}

void SwapListItems(CXMLItem* a, CXMLItem* b, CXMLDataList* list)
{
    if (!a || !b || !list || list->IsEmpty())
        return;
    // Both positions are found before either is written. After the first write b stands in two
    // entries, and a search for it could find the wrong one.
    POSITION atA = list->Find(a);
    POSITION atB = list->Find(b);
    if (!atA || !atB)
        return;
    list->SetAt(atA, b);
    list->SetAt(atB, a);
}

void CopyItemList(const CXMLDataList* source, CXMLDataList* target)
{
    // Copying a list onto itself would append to the list being walked, and the walk would never
    // reach its end.
    if (!source || !target || source == target)
        return;
    const CXMLItem* context = target->GetOwnerItem();
    for (POSITION pos = source->GetHeadPosition(); pos;)
    {
        CXMLItem* item = source->GetNext(pos);
        if (!item)
            continue;
        // An owning target gets clones made for its own document. A non-owning one gets the same
        // items, whose parent list then becomes the target.
        AddItemToList(target->OwnsItems() ? item->Clone(context) : item, target);
    }
}

CXMLItem* CXMLDataList::FindByAttribute(const wchar_t* name, const wchar_t* value) const
{
    return ScanForItemByAttribute(this, name, value);
}

CXMLItem* FindItemByAttribute(const CXMLDataList* list, const wchar_t* name, const wchar_t* value)
{
    return list ? list->FindByAttribute(name, value) : nullptr;
}

CXMLItem* ScanForItemByAttribute(const CXMLDataList* list, const wchar_t* name,
                                 const wchar_t* value)
{
    // FindByAttribute relies on this scan, so it must not go through FindItemByAttribute, which
    // would call back without end.
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && item->MatchAttribute(name, value))
            return item;
    }
    return nullptr;
}

CString GetListItemAttribute(const CXMLDataList* list, const wchar_t* name, const wchar_t* value,
                             const wchar_t* otherName)
{
    const CXMLItem* item = FindItemByAttribute(list, name, value);
    // An empty result does not tell a missing item from one whose attribute is empty.
    return item ? item->GetAttribute(otherName) : CString();
}
