// Item lists and child groups.
//
// An item keeps its children by element name: one CXMLNodeList (owned by the item) holds one
// CXMLNodeItem group per name, in the order the names first appeared; each group holds the
// CXMLDataList of the sibling items of that name, in order. Ownership runs down the chain:
// item -> node list -> groups -> list (unless a caller's list was put in with SetChildList)
// -> items (unless the list's owns-items flag was cleared).
#pragma once

#include "InjectedFaults.h"
#include "xml/XMLItem.h"

#include <memory>
#include <new>
#include <vector>

// Tells an item that an owning list let go of it without deleting it.
inline void XMLListReleased(CXMLNodeItem*, const void*) {}
void XMLListReleased(CXMLItem* item, const void* list);

// The step of an owning list's emptying where a test makes memory run out (InjectedFaults.h).
inline constexpr const char* kListReleaseStep = "XML list release";

// A typed list of pointers that deletes its elements when it owns them (it does by default).
// Null entries are skipped by every walk.
template <class T> class CXMLListPTR : public CTypedPtrList<CObList, T*>
{
    using Base = CTypedPtrList<CObList, T*>;

public:
    CXMLListPTR() = default;
    explicit CXMLListPTR(CListNodeSource* nodeSource) : Base(nodeSource) {}
    ~CXMLListPTR() override { RemoveAll(); }

    bool OwnsItems() const { return m_bOwnsItems; }
    // Clearing the flag leaves the items to whoever else owns them.
    void SetOwnsItems(bool owns)
    {
        if (m_bOwnsItems && !owns)
        {
            for (POSITION pos = this->GetHeadPosition(); pos;)
                XMLListReleased(this->GetNext(pos), this);
        }
        m_bOwnsItems = owns;
    }

    // Deletes every non-null element in order when the list owns them; empties the list.
    // Freeing needs no memory: it runs in destructors, also when memory has run out.
    void RemoveAll()
    {
        // Emptied first: a destructor that looks at its list must not find itself there.
        // Short lists (most of them) note their elements without a heap block.
        constexpr int kFew = 16;
        T* few[kFew];
        std::unique_ptr<T*[]> many;
        T** doomed = few;
        int count = 0;
        const CXMLReleaseBatch batch;
        if (m_bOwnsItems)
        {
            if (this->GetCount() > kFew)
            {
                if (!TakeInjectedMemoryFailure(kListReleaseStep))
                    many.reset(new (std::nothrow) T*[static_cast<std::size_t>(this->GetCount())]);
                if (!many)
                {
                    DeleteOneByOne();
                    return;
                }
                doomed = many.get();
            }
            for (POSITION pos = this->GetHeadPosition(); pos;)
                doomed[count++] = this->GetNext(pos);
        }
        Base::RemoveAll();
        for (int i = 0; i < count; ++i)
            delete doomed[i];
    }

    // Removing without deleting releases the element from this list's ownership.
    T* RemoveHead() { return Released(Base::RemoveHead()); }
    T* RemoveTail() { return Released(Base::RemoveTail()); }
    void RemoveAt(POSITION pos)
    {
        Released(Base::GetAt(pos));
        Base::RemoveAt(pos);
    }

private:
    // Without memory to note the elements: each leaves the list before it is deleted.
    void DeleteOneByOne()
    {
        while (!this->IsEmpty())
            delete Base::RemoveHead();
    }

    T* Released(T* item)
    {
        if (m_bOwnsItems && item)
            XMLListReleased(item, this);
        return item;
    }

    bool m_bOwnsItems = true;
};

class CXMLDataList : public CXMLListPTR<CXMLItem>
{
    DECLARE_DYNAMIC(CXMLDataList)

public:
    DECLARE_XML_ARENA_OBJECT()

    // Nodes from the heap.
    CXMLDataList() = default;
    // Nodes from arena while it is open on this thread, then from the heap. arena: the arena
    // open while the list is made with new (GetOpenArena()), which the list then lies in and
    // keeps alive, so no node outlives its memory; null: the heap only.
    explicit CXMLDataList(CXMLArena* arena) : CXMLListPTR(arena) {}
    ~CXMLDataList() override;

    virtual CXMLItem* GetFirstItem() const;
    // A new owning list for ownerGroup holding attached clones of every item, in order.
    virtual CXMLDataList* Clone(CXMLNodeItem* ownerGroup) const;
    // Exchange the item with its neighbour; nothing at either end or for an item not here.
    virtual void MoveUp(CXMLItem* item);
    virtual void MoveDown(CXMLItem* item);
    virtual CXMLItem* CreateNamedItem(const CString& elementName);
    // A new unattached item of the group's element name (a plain CXMLItem without owner).
    virtual CXMLItem* CreateItem();
    virtual CXMLItem* GetOwnerItem() const;
    virtual void DeleteAll() { RemoveAll(); }
    virtual void WriteXMLString(CString& text);
    virtual void WriteXMLFile(CFile& file);
    virtual void WriteXMLArchive(CArchive& archive);
    virtual void CompactItems()
    {
        if (m_pNames)
            m_pNames->RemoveAll();
    }
    // Made at the first call (few lists have names; a document may hold a million lists).
    virtual CStringArray* GetNames();
    // "<xml>", CR LF, every item's text, "</xml>", CR LF.
    virtual bool GetWrappedXML(CString& text);
    // The first item whose attribute equals the value (see FindItemByAttribute). A list that
    // keeps an index of an attribute answers from it; it must give what the walk gives.
    virtual CXMLItem* FindByAttribute(const wchar_t* name, const wchar_t* value) const;

    CXMLNodeItem* GetOwnerGroup() const { return m_pOwnerGroup; }
    void SetOwnerGroup(CXMLNodeItem* group) { m_pOwnerGroup = group; }

private:
    std::unique_ptr<CStringArray> m_pNames;
    CXMLNodeItem* m_pOwnerGroup = nullptr;
};

// One child group: the items of one element name.
class CXMLNodeItem : public CObject
{
    DECLARE_DYNAMIC(CXMLNodeItem)

public:
    DECLARE_XML_ARENA_OBJECT()

    // A group owning a new empty list. Made with new while nameArena is open (a reader's
    // arena: GetOpenArena()), the group lies in that arena and keeps it alive, so it shares the
    // arena's copy of its name; otherwise (no arena given, or another) it has its own copy.
    explicit CXMLNodeItem(const CString& elementName, CXMLArena* nameArena = nullptr);
    // A group around a caller's list, which it does not own; the name as above.
    CXMLNodeItem(const CString& elementName, CXMLDataList* callersList,
                 CXMLArena* nameArena = nullptr);
    CXMLNodeItem(const CXMLNodeItem&) = delete;
    CXMLNodeItem& operator=(const CXMLNodeItem&) = delete;
    ~CXMLNodeItem() override;

    // A copy in nodeList with a clone of the list; null when the group does not own its list.
    virtual CXMLNodeItem* Clone(CXMLNodeList* nodeList) const;
    virtual CXMLNodeList* GetOwnerList() const { return m_pOwnerList; }
    // Sets the owner list and makes this group the owner group of its item list.
    virtual void SetOwnerList(CXMLNodeList* list);

    const CString& GetElementName() const { return *m_pElementName; }
    CXMLDataList* GetList() const { return m_pList; }
    bool OwnsList() const { return m_bOwnsList; }
    // Takes a caller's list in place of the present one (which is deleted when owned).
    void ReplaceList(CXMLDataList* callersList);

private:
    bool m_bOwnsName; // set with the name, which is made first
    bool m_bOwnsList;
    // Shared with the items of that name while a text is built, else the group's own copy.
    const CString* m_pElementName;
    CXMLDataList* m_pList;
    CXMLNodeList* m_pOwnerList = nullptr;
};

// The child groups of one item, in the order their names first appeared. FindGroup answers in
// constant time from an index of the names (kept without regard to case) once a list holds
// more than a few groups; the list's own changes keep the index right, so groups are added
// and removed through CXMLNodeList, never through its base classes.
class CXMLNodeList : public CXMLListPTR<CXMLNodeItem>
{
    DECLARE_DYNAMIC(CXMLNodeList)
    using Base = CXMLListPTR<CXMLNodeItem>;

public:
    DECLARE_XML_ARENA_OBJECT()

    // The node source as CXMLDataList's.
    explicit CXMLNodeList(CXMLArena* arena = nullptr);
    ~CXMLNodeList() override;

    // A deep copy for owner; groups around a caller's list are left out.
    virtual CXMLNodeList* Clone(CXMLItem* owner) const;
    virtual CXMLNodeList* CreateEmpty() const { return NewNodeList(); }
    virtual CXMLNodeList* NewNodeList() const { return new CXMLNodeList(GetOpenArena()); }

    CXMLItem* GetOwnerItem() const { return m_pOwnerItem; }
    void SetOwnerItem(CXMLItem* item) { m_pOwnerItem = item; }
    // The first group of that name (case-insensitive), or null.
    CXMLNodeItem* FindGroup(const wchar_t* elementName) const;

    // An appended group joins the index; every other change drops it, to be made again by the
    // next look-up.
    POSITION AddTail(CXMLNodeItem* group);
    void AddTail(const CXMLNodeList* other);
    POSITION AddHead(CXMLNodeItem* group);
    void SetAt(POSITION pos, CXMLNodeItem* group);
    POSITION InsertBefore(POSITION pos, CXMLNodeItem* group);
    POSITION InsertAfter(POSITION pos, CXMLNodeItem* group);
    CXMLNodeItem* RemoveHead();
    CXMLNodeItem* RemoveTail();
    void RemoveAt(POSITION pos);
    void RemoveAll();

private:
    class CNameIndex;
    void DropIndex() const;

    CXMLItem* m_pOwnerItem = nullptr;
    mutable CNameIndex* m_pIndex = nullptr; // null until a look-up needs it
};

// Attaches item to list: parent list set, UpdateAttributes, appended. An item that an owning
// list already holds is not put into a second owning list (that would free it twice): a clone
// made for the list is attached instead. Returns the item attached (item or its clone), null
// when either argument is null.
CXMLItem* AddItemToList(CXMLItem* item, CXMLDataList* list);
// Attaches item, a new one no list holds yet, at the head of list: parent list set,
// UpdateAttributes, put first, held by the list when the list owns its items.
void AttachAtHead(CXMLItem* item, CXMLDataList* list);
// Removes item from its parent list; false without one.
bool RemoveItem(CXMLItem* item);
// Removes item from list (deleting it when the list owns it); false when it is not there.
bool RemoveItemFromList(CXMLItem* item, CXMLDataList* list);
void SwapListItems(CXMLItem* a, CXMLItem* b, CXMLDataList* list);
// Appends every item of source to target: clones into an owning target, the same items into
// a non-owning one.
void CopyItemList(const CXMLDataList* source, CXMLDataList* target);
// The first item in list order whose attribute of that name equals the value without regard
// to case; an empty value matches nothing. Asks the list, which may answer from an index.
CXMLItem* FindItemByAttribute(const CXMLDataList* list, const wchar_t* name, const wchar_t* value);
// The same, always by walking the list from its head.
CXMLItem* ScanForItemByAttribute(const CXMLDataList* list, const wchar_t* name,
                                 const wchar_t* value);
CString GetListItemAttribute(const CXMLDataList* list, const wchar_t* name, const wchar_t* value,
                             const wchar_t* otherName);
// Calls visit(item) for each item of list in list order; a null list and null items are passed
// over.
template <typename Visit> void ForEachItem(const CXMLDataList* list, Visit visit)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        if (const CXMLItem* item = list->GetNext(pos))
            visit(*item);
    }
}
// Calls visit(item, child) for each item of list and each child in that item's list of the
// given element name, in list order; null lists and items are passed over.
template <typename Visit>
void ForEachChildItem(const CXMLDataList* list, const wchar_t* name, Visit visit)
{
    ForEachItem(list,
                [&](const CXMLItem& item)
                {
                    ForEachItem(item.FindChildList(name),
                                [&](const CXMLItem& child) { visit(item, child); });
                });
}
