// The class library's collections: linked lists walked by POSITION and arrays by index.
// A bad index, a null POSITION where an element is needed, or a head/tail of an empty list
// throws CInvalidArgException. Lists of pointers never own what they point to.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "Exceptions.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

struct __POSITION
{
};
using POSITION = __POSITION*;

// Memory that a list may take its nodes from instead of the heap: memory that holds whole trees
// of objects and is freed in one step (the XML reader's arena). A list is given its source where
// it is made (CListOf(CListNodeSource*)) and takes its nodes from it for as long as the source
// hands them out, from the heap afterwards; the nodes it took from the source are the source's
// to free. Such a list must not outlive the source's memory: it is made inside that memory.
class CListNodeSource
{
public:
    // Memory for one node of size bytes, aligned for a pointer, or null when this source hands
    // out no memory now (a heap node is taken instead).
    virtual void* AllocateListNode(std::size_t size) = 0;
    // True when node came from this source, false for a heap node.
    virtual bool HoldsListNode(const void* node) const = 0;
    // The end of a node this source gave (its memory goes with the source's).
    virtual void FreeListNode(void* node, std::size_t size) = 0;
    // False when the nodes go with the source's memory without FreeListNode: a list whose
    // nodes all came from here and whose elements need no destructor then lets go of them
    // without walking them.
    virtual bool TakesNodesBackOneByOne() const { return true; }

protected:
    ~CListNodeSource() = default;
};

// Doubly linked list of values; the POSITION of an element stays valid until it is removed.
template <class TYPE>
class CListOf : public CObject
{
    struct Node : __POSITION
    {
        Node* prev = nullptr;
        Node* next = nullptr;
        TYPE data{};
    };

public:
    // Nodes from the heap.
    CListOf() = default;
    // Nodes from nodeSource while it hands them out, then from the heap (null: the heap only).
    explicit CListOf(CListNodeSource* nodeSource) : m_pNodeSource(nodeSource) {}
    CListOf(const CListOf&) = delete;
    CListOf& operator=(const CListOf&) = delete;
    ~CListOf() override { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // Grows with every insertion, removal and SetAt, so an index kept beside the list can tell
    // that it is out of date. Writes through the references GetAt and GetNext give are not seen.
    unsigned GetChangeCount() const { return m_changes; }

    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }

    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

    // The element at pos; pos moves to the next (or previous) element, null after the last.
    TYPE& GetNext(POSITION& pos) { return Step(pos, &Node::next)->data; }
    const TYPE& GetNext(POSITION& pos) const { return Step(pos, &Node::next)->data; }
    TYPE& GetPrev(POSITION& pos) { return Step(pos, &Node::prev)->data; }
    const TYPE& GetPrev(POSITION& pos) const { return Step(pos, &Node::prev)->data; }
    TYPE& GetAt(POSITION pos) { return At(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return At(pos)->data; }
    void SetAt(POSITION pos, const TYPE& value)
    {
        At(pos)->data = value;
        ++m_changes;
    }

    POSITION AddHead(const TYPE& value) { return InsertBefore(m_head, value); }
    POSITION AddTail(const TYPE& value) { return InsertAfter(m_tail, value); }
    // other may be this list: only the elements it had before the call are added.
    void AddTail(const CListOf* other)
    {
        int count = other ? other->m_count : 0;
        for (Node* n = count ? other->m_head : nullptr; count-- > 0; n = n->next)
            AddTail(n->data);
    }
    void AddHead(const CListOf* other)
    {
        int count = other ? other->m_count : 0;
        for (Node* n = count ? other->m_tail : nullptr; count-- > 0; n = n->prev)
            AddHead(n->data);
    }

    // A null pos inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, const TYPE& value)
    {
        Node* at = static_cast<Node*>(pos);
        Node* node = NewNode(value);
        if (!at)
        {
            node->next = m_head;
            if (m_head)
                m_head->prev = node;
            else
                m_tail = node;
            m_head = node;
        }
        else
            LinkBeside(node, at, &Node::prev, &Node::next, m_head);
        ++m_count;
        ++m_changes;
        return node;
    }
    POSITION InsertAfter(POSITION pos, const TYPE& value)
    {
        Node* at = static_cast<Node*>(pos);
        if (!at)
        {
            if (!m_tail)
                return InsertBefore(nullptr, value);
            at = m_tail;
        }
        Node* node = NewNode(value);
        LinkBeside(node, at, &Node::next, &Node::prev, m_tail);
        ++m_count;
        ++m_changes;
        return node;
    }

    TYPE RemoveHead()
    {
        TYPE value = NonEmpty(m_head)->data;
        RemoveAt(m_head);
        return value;
    }
    TYPE RemoveTail()
    {
        TYPE value = NonEmpty(m_tail)->data;
        RemoveAt(m_tail);
        return value;
    }
    void RemoveAt(POSITION pos)
    {
        Node* node = At(pos);
        if (node->prev)
            node->prev->next = node->next;
        else
            m_head = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            m_tail = node->prev;
        FreeNode(node);
        --m_count;
        ++m_changes;
    }
    void RemoveAll()
    {
        // The source is asked only when there are nodes, as FreeNode asks it.
        const bool atOnce = m_head && std::is_trivially_destructible_v<TYPE> && m_pNodeSource &&
                            m_nHeapNodes == 0 && !m_pNodeSource->TakesNodesBackOneByOne();
        while (m_head && !atOnce)
        {
            Node* next = m_head->next;
            FreeNode(m_head);
            m_head = next;
        }
        m_head = nullptr;
        m_tail = nullptr;
        m_count = 0;
        ++m_changes;
    }

    // The first element equal to value after startAfter (from the head when null), or null.
    POSITION Find(const TYPE& value, POSITION startAfter = nullptr) const
    {
        Node* n = startAfter ? At(startAfter)->next : m_head;
        for (; n; n = n->next)
        {
            if (n->data == value)
                return n;
        }
        return nullptr;
    }
    // The position of the zero-based index, or null when out of range.
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* n = m_head;
        while (index-- > 0)
            n = n->next;
        return n;
    }

private:
    Node* NewNode(const TYPE& value)
    {
        void* memory = m_pNodeSource ? m_pNodeSource->AllocateListNode(sizeof(Node)) : nullptr;
        if (!memory)
        {
            Node* node = new Node;
            node->data = value;
            if (m_pNodeSource)
                ++m_nHeapNodes;
            return node;
        }
        // A throwing copy leaves the memory to the source, which frees it with the rest.
        Node* node = new (memory) Node;
        node->data = value;
        return node;
    }
    void FreeNode(Node* node)
    {
        // A list made inside a source asks whose a node is only once it holds heap nodes.
        if (m_pNodeSource && (m_nHeapNodes == 0 || m_pNodeSource->HoldsListNode(node)))
        {
            node->~Node();
            m_pNodeSource->FreeListNode(node, sizeof(Node));
            return;
        }
        if (m_pNodeSource)
            --m_nHeapNodes;
        delete node;
    }

    static Node* At(POSITION pos)
    {
        if (!pos)
            AfxThrowInvalidArgException("null POSITION");
        return static_cast<Node*>(pos);
    }
    // Puts node beside at, on the side the `outward` link points to (prev: before, next: after);
    // `end` is the list's end on that side, which node becomes when at was there.
    static void LinkBeside(Node* node, Node* at, Node* Node::*outward, Node* Node::*inward,
                           Node*& end)
    {
        node->*outward = at->*outward;
        node->*inward = at;
        if (at->*outward)
            (at->*outward)->*inward = node;
        else
            end = node;
        at->*outward = node;
    }
    // The node at pos; pos moves along the link to its neighbour.
    static Node* Step(POSITION& pos, Node* Node::*link)
    {
        Node* node = At(pos);
        pos = node->*link;
        return node;
    }
    static Node* NonEmpty(Node* node)
    {
        if (!node)
            AfxThrowInvalidArgException("empty list");
        return node;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
    unsigned m_changes = 0;
    // Set for a list given a node source; then m_nHeapNodes counts the nodes taken from the
    // heap after the source stopped handing out memory.
    CListNodeSource* m_pNodeSource = nullptr;
    int m_nHeapNodes = 0;
};

class CPtrList : public CListOf<void*>
{
public:
    using CListOf::CListOf;
};

class CObList : public CListOf<CObject*>
{
public:
    using CListOf::CListOf;
};

class CStringList : public CListOf<CString>
{
public:
    using CListOf::CListOf;
};

// A list of BASE_CLASS (CPtrList or CObList) whose elements are TYPE pointers.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
    using Base = BASE_CLASS;

public:
    using Base::Base;

    TYPE GetHead() const { return static_cast<TYPE>(Base::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(Base::GetTail()); }
    TYPE GetNext(POSITION& pos) const { return static_cast<TYPE>(Base::GetNext(pos)); }
    TYPE GetPrev(POSITION& pos) const { return static_cast<TYPE>(Base::GetPrev(pos)); }
    TYPE GetAt(POSITION pos) const { return static_cast<TYPE>(Base::GetAt(pos)); }
    TYPE RemoveHead() { return static_cast<TYPE>(Base::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(Base::RemoveTail()); }
    POSITION AddHead(TYPE value) { return Base::AddHead(value); }
    POSITION AddTail(TYPE value) { return Base::AddTail(value); }
    void AddTail(const CTypedPtrList* other) { Base::AddTail(other); }
    void SetAt(POSITION pos, TYPE value) { Base::SetAt(pos, value); }
    POSITION InsertBefore(POSITION pos, TYPE value) { return Base::InsertBefore(pos, value); }
    POSITION InsertAfter(POSITION pos, TYPE value) { return Base::InsertAfter(pos, value); }
    POSITION Find(TYPE value, POSITION startAfter = nullptr) const { return Base::Find(value, startAfter); }
};

// A growable array. Indexes outside 0..GetSize()-1 throw, except SetAtGrow, which grows.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }
    void SetSize(int newSize)
    {
        if (newSize < 0)
            AfxThrowInvalidArgException("negative array size");
        m_data.resize(newSize);
    }
    // Room for count elements, so that adding up to that many allocates once.
    void Reserve(int count) { m_data.reserve(static_cast<std::size_t>(std::max(count, 0))); }

    TYPE& GetAt(int index) { return m_data[Checked(index)]; }
    const TYPE& GetAt(int index) const { return m_data[Checked(index)]; }
    TYPE& ElementAt(int index) { return GetAt(index); }
    TYPE& operator[](int index) { return GetAt(index); }
    const TYPE& operator[](int index) const { return GetAt(index); }
    void SetAt(int index, ARG_TYPE value) { m_data[Checked(index)] = value; }
    void SetAtGrow(int index, ARG_TYPE value)
    {
        if (index < 0)
            AfxThrowInvalidArgException("negative array index");
        TYPE copy(value); // value may be one of our own elements, which growing moves
        if (index >= GetSize())
            m_data.resize(index + 1);
        m_data[index] = std::move(copy);
    }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    int Add(ARG_TYPE value)
    {
        m_data.push_back(value);
        return GetUpperBound();
    }
    int Append(const CArray& other)
    {
        const int first = GetSize();
        const std::vector<TYPE> copy(other.m_data); // other may be this array
        m_data.insert(m_data.end(), copy.begin(), copy.end());
        return first;
    }
    void Copy(const CArray& other)
    {
        if (&other != this)
            m_data = other.m_data;
    }
    void InsertAt(int index, ARG_TYPE value, int count = 1)
    {
        if (index < 0 || count < 0)
            AfxThrowInvalidArgException("bad array insert");
        TYPE copy(value); // as in SetAtGrow
        if (index > GetSize())
            m_data.resize(index);
        m_data.insert(m_data.begin() + index, count, copy);
    }
    void RemoveAt(int index, int count = 1)
    {
        if (count < 0 || index < 0 || index + count > GetSize())
            AfxThrowInvalidArgException("array index out of range");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }
    void RemoveAll() { m_data.clear(); }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

private:
    int Checked(int index) const
    {
        if (index < 0 || index >= GetSize())
            AfxThrowInvalidArgException("array index out of range");
        return index;
    }

    std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString, const CString&>
{
};

class CPtrArray : public CArray<void*, void*>
{
};

class CObArray : public CArray<CObject*, CObject*>
{
};

class CDWordArray : public CArray<unsigned int, unsigned int>
{
};

class CUIntArray : public CArray<unsigned int, unsigned int>
{
};

// An array of TYPE pointers over CPtrArray or CObArray.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
    using Base = BASE_CLASS;

public:
    TYPE GetAt(int index) const { return static_cast<TYPE>(Base::GetAt(index)); }
    TYPE operator[](int index) const { return GetAt(index); }
    void SetAt(int index, TYPE value) { Base::SetAt(index, value); }
    void SetAtGrow(int index, TYPE value) { Base::SetAtGrow(index, value); }
    int Add(TYPE value) { return Base::Add(value); }
    void InsertAt(int index, TYPE value, int count = 1) { Base::InsertAt(index, value, count); }
};
