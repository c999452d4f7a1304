/*
 * Checks linked lists and growable arrays, both the string versions and the typed pointer
 * versions. Most tests build a small container, run one edit from a table and compare the whole
 * content as a single string, walking lists in both directions. The later list tests construct a
 * list inside a buffer that also supplies its nodes, and count the nodes given out and returned.
 * Those lists are built in place, so each test ends them with an explicit destructor call while
 * the source is still alive.
 */
#include "Collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

namespace
{
// The list's texts joined by spaces, walked from the head and from the tail (reversed back),
// so that a broken link in either direction shows.
std::string Forward(const CStringList& list)
{
    std::string out;
    // GetNext returns the element at pos and moves pos on; after the tail pos is null, which ends
    // the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out += (out.empty() ? "" : " ") + ToUtf8(list.GetNext(pos).Str());
    return out;
}

std::string Backward(const CStringList& list)
{
    std::string out;
    // Each text goes in front of those gathered so far: "c", then "b c", then "a b c". An intact
    // list therefore gives the same string as Forward.
    for (POSITION pos = list.GetTailPosition(); pos;)
        out = ToUtf8(list.GetPrev(pos).Str()) + (out.empty() ? "" : " ") + out;
    return out;
}

void Fill(CStringList& list, std::initializer_list<const wchar_t*> texts)
{
    for (const wchar_t* text : texts)
        list.AddTail(text);
}

std::string Join(const CStringArray& array)
{
    std::string out;
    // An empty element adds no visible word, and at the front not even a space, so tests that
    // create empty elements overwrite them with "-" before the comparison.
    for (const CString& text : array)
        out += (out.empty() ? "" : " ") + ToUtf8(text.Str());
    return out;
}

// An object that counts its destructions, to show that pointer lists do not own their items.
class CCounted : public CObject
{
public:
    explicit CCounted(int value, int* destroyed = nullptr) : m_value(value), m_destroyed(destroyed)
    {
    }
    ~CCounted() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    int m_value;
    // May be null, which turns counting off; otherwise the counter must outlive the object, since
    // the destructor writes to it.
    int* m_destroyed;
};
} // namespace

TEST(CollectionsList, EditsKeepBothDirectionsLinked)
{
    struct Case
    {
        const char* name;
        std::function<void(CStringList&)> edit; // on the list "a b c"
        const char* expected;
    } cases[] = {
        {"add head", [](CStringList& l) { l.AddHead(L"x"); }, "x a b c"},
        {"add tail", [](CStringList& l) { l.AddTail(L"x"); }, "a b c x"},
        {"insert before head", [](CStringList& l) { l.InsertBefore(l.GetHeadPosition(), L"x"); },
         "x a b c"},
        {"insert before middle", [](CStringList& l) { l.InsertBefore(l.FindIndex(1), L"x"); },
         "a x b c"},
        {"insert after tail", [](CStringList& l) { l.InsertAfter(l.GetTailPosition(), L"x"); },
         "a b c x"},
        {"insert after middle", [](CStringList& l) { l.InsertAfter(l.FindIndex(1), L"x"); },
         "a b x c"},
        {"insert before null is the head", [](CStringList& l) { l.InsertBefore(nullptr, L"x"); },
         "x a b c"},
        {"insert after null is the tail", [](CStringList& l) { l.InsertAfter(nullptr, L"x"); },
         "a b c x"},
        {"remove head", [](CStringList& l) { l.RemoveAt(l.GetHeadPosition()); }, "b c"},
        {"remove middle", [](CStringList& l) { l.RemoveAt(l.FindIndex(1)); }, "a c"},
        {"remove tail", [](CStringList& l) { l.RemoveAt(l.GetTailPosition()); }, "a b"},
        {"remove every element",
         [](CStringList& l)
         {
             // The tail position is fetched anew on each pass, because the previous one belonged
             // to the element just removed.
             while (!l.IsEmpty())
                 l.RemoveAt(l.GetTailPosition());
         },
         ""},
        {"remove head and tail by value",
         [](CStringList& l)
         {
             EXPECT_EQ(l.RemoveHead(), L"a");
             EXPECT_EQ(l.RemoveTail(), L"c");
         },
         "b"},
        {"set at a position", [](CStringList& l) { l.SetAt(l.FindIndex(2), L"z"); }, "a b z"},
        {"append a list",
         [](CStringList& l)
         {
             CStringList more;
             Fill(more, {L"d", L"e"});
             l.AddTail(&more);
         },
         "a b c d e"},
        // Adding a list to itself once walked into the nodes it had just added, for ever.
        {"append itself", [](CStringList& l) { l.AddTail(&l); }, "a b c a b c"},
        {"prepend itself", [](CStringList& l) { l.AddHead(&l); }, "a b c a b c"},
        {"prepend a list in its order",
         [](CStringList& l)
         {
             // Adding these one at a time at the head would give "e d a b c"; adding the list as a
             // whole must keep "d e" in order.
             CStringList more;
             Fill(more, {L"d", L"e"});
             l.AddHead(&more);
         },
         "d e a b c"},
        {"emptied list takes new elements",
         [](CStringList& l)
         {
             // After RemoveAll the first add has to set both ends again, and the second must link
             // in front of it; a leftover head or tail would show in one of the two walks.
             l.RemoveAll();
             l.AddTail(L"x");
             l.AddHead(L"w");
         },
         "w x"},
        {"removal while walking with the next position",
         [](CStringList& l)
         {
             for (POSITION pos = l.GetHeadPosition(); pos;)
             {
                 // GetNext moves pos to the following element before the current one is removed,
                 // so the walk never reads a link from a removed node. The saved copy is what
                 // names the element to remove.
                 POSITION current = pos;
                 if (l.GetNext(pos) != L"c")
                     l.RemoveAt(current);
             }
         },
         "c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStringList list;
        Fill(list, {L"a", L"b", L"c"});
        EXPECT_NO_THROW(c.edit(list));
        EXPECT_EQ(Forward(list), c.expected);
        EXPECT_EQ(Backward(list), c.expected);
        const std::string expected = c.expected;
        // The texts hold no spaces, so the count is the number of spaces plus one: "a b c" has two
        // spaces and three elements. The empty string needs its own branch, as the formula would
        // give 1.
        const int words =
            expected.empty()
                ? 0
                : 1 + static_cast<int>(std::count(expected.begin(), expected.end(), ' '));
        EXPECT_EQ(list.GetCount(), words);
        EXPECT_EQ(list.IsEmpty(), words == 0);
    }
}

TEST(CollectionsList, FindAndFindIndex)
{
    CStringList list;
    // "a" stands at indexes 0 and 2, so a search that starts after the first must find the second
    // and not stop at the same element again.
    Fill(list, {L"a", L"b", L"a", L"c"});
    const POSITION first = list.FindIndex(0);
    const POSITION third = list.FindIndex(2);
    struct Case
    {
        const char* name;
        // Filled while the table is built, so these lookups all see the list as it is before the
        // edits further down.
        POSITION found;
        POSITION expected;
    } cases[] = {
        {"first match from the head", list.Find(L"a"), first},
        {"next match after a position", list.Find(L"a", first), third},
        {"no match after the last one", list.Find(L"a", third), nullptr},
        {"absent value", list.Find(L"z"), nullptr},
        {"index 0 is the head", list.FindIndex(0), list.GetHeadPosition()},
        {"last index is the tail", list.FindIndex(3), list.GetTailPosition()},
        {"index past the end", list.FindIndex(4), nullptr},
        {"negative index", list.FindIndex(-1), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found, c.expected);
    }
    EXPECT_EQ(list.GetAt(list.Find(L"c")), L"c");

    // A position stays valid while other elements come and go.
    list.RemoveAt(list.FindIndex(1));
    // The list goes from "a b a c" to "a a c" and then to "x a a c". Both saved positions still
    // name the same two elements, though indexes shifted in between.
    list.AddHead(L"x");
    EXPECT_EQ(list.GetAt(third), L"a");
    EXPECT_EQ(list.Find(L"a", first), third);
}

TEST(CollectionsList, InvalidAccessThrows)
{
    struct Case
    {
        const char* name;
        std::function<void(CStringList&)> access;
    } cases[] = {
        {"head of an empty list", [](CStringList& l) { l.GetHead(); }},
        {"tail of an empty list", [](CStringList& l) { l.GetTail(); }},
        {"remove head of an empty list", [](CStringList& l) { l.RemoveHead(); }},
        {"remove tail of an empty list", [](CStringList& l) { l.RemoveTail(); }},
        {"next of a null position",
         [](CStringList& l)
         {
             POSITION pos = nullptr;
             l.GetNext(pos);
         }},
        {"previous of a null position",
         [](CStringList& l)
         {
             POSITION pos = nullptr;
             l.GetPrev(pos);
         }},
        {"element at a null position", [](CStringList& l) { l.GetAt(nullptr); }},
        {"set at a null position", [](CStringList& l) { l.SetAt(nullptr, L"x"); }},
        {"remove at a null position", [](CStringList& l) { l.RemoveAt(nullptr); }},
        {"walk past the end",
         [](CStringList& l)
         {
             l.AddTail(L"a");
             POSITION pos = l.GetHeadPosition();
             // Returns "a" and leaves pos null; the second call then fails like any other null
             // position.
             l.GetNext(pos);
             l.GetNext(pos);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStringList list;
        // Each case gets a new empty list, so the null position cases also run without any element
        // present.
        EXPECT_THROW(c.access(list), CInvalidArgException);
    }
}

TEST(CollectionsArray, EditsByIndex)
{
    struct Case
    {
        const char* name;
        std::function<void(CStringArray&)> edit; // on the array "a b c"
        const char* expected;
    } cases[] = {
        {"add returns the new index", [](CStringArray& a) { EXPECT_EQ(a.Add(L"d"), 3); },
         "a b c d"},
        {"set at", [](CStringArray& a) { a.SetAt(1, L"x"); }, "a x c"},
        {"set at grow inside", [](CStringArray& a) { a.SetAtGrow(0, L"x"); }, "x b c"},
        {"set at grow at the end", [](CStringArray& a) { a.SetAtGrow(3, L"d"); }, "a b c d"},
        {"set at grow past the end fills with empty texts",
         [](CStringArray& a)
         {
             // Writing index 5 of a three-element array makes the size 6, with indexes 3 and 4
             // filled in between.
             a.SetAtGrow(5, L"f");
             EXPECT_EQ(a.GetSize(), 6);
             EXPECT_EQ(a[3], L"");
             a.SetAt(3, L"-");
             a.SetAt(4, L"-");
         },
         "a b c - - f"},
        // The value may be one of the array's own elements, which growing moves away.
        {"set at grow from one of its own elements",
         [](CStringArray& a)
         {
             a.SetAt(0, L"a text long enough to live outside the string object");
             // Index 40 is far beyond the three elements, so the storage must grow while the
             // argument still refers to an element inside it. The value has to be secured before
             // the old storage goes.
             a.SetAtGrow(40, a[0]);
             EXPECT_EQ(a[40], a[0]);
             // Drops the filler and the copy at 40, so the result can be compared with "a b c"
             // again.
             a.SetSize(3);
             a.SetAt(0, L"a");
         },
         "a b c"},
        {"insert at the front", [](CStringArray& a) { a.InsertAt(0, L"x"); }, "x a b c"},
        {"insert in the middle", [](CStringArray& a) { a.InsertAt(2, L"x"); }, "a b x c"},
        {"insert at the end", [](CStringArray& a) { a.InsertAt(3, L"x"); }, "a b c x"},
        {"insert several", [](CStringArray& a) { a.InsertAt(1, L"x", 2); }, "a x x b c"},
        {"insert past the end grows",
         [](CStringArray& a)
         {
             // Inserting at 4 with three elements leaves an empty one at index 3 and makes the
             // size 5.
             a.InsertAt(4, L"x");
             a.SetAt(3, L"-");
         },
         "a b c - x"},
        {"insert one of its own elements", [](CStringArray& a) { a.InsertAt(0, a[2]); }, "c a b c"},
        // As above, for an insert that first grows the array.
        {"insert one of its own elements past the end",
         [](CStringArray& a)
         {
             // The long text keeps its characters in separate memory, so reading it through a
             // stale reference is more likely to show than with a one-letter text.
             a.SetAt(0, L"a text long enough to live outside the string object");
             a.InsertAt(40, a[0]);
             EXPECT_EQ(a[40], a[0]);
             a.SetSize(3);
             a.SetAt(0, L"a");
         },
         "a b c"},
        {"remove first", [](CStringArray& a) { a.RemoveAt(0); }, "b c"},
        {"remove last", [](CStringArray& a) { a.RemoveAt(2); }, "a b"},
        {"remove several", [](CStringArray& a) { a.RemoveAt(0, 2); }, "c"},
        {"remove none", [](CStringArray& a) { a.RemoveAt(1, 0); }, "a b c"},
        {"shrink", [](CStringArray& a) { a.SetSize(1); }, "a"},
        {"append another",
         [](CStringArray& a)
         {
             CStringArray more;
             more.Add(L"d");
             // Append returns the index of the first element added, which is the old size, 3.
             EXPECT_EQ(a.Append(more), 3);
         },
         "a b c d"},
        // The appended elements must be read before the array grows.
        {"append itself", [](CStringArray& a) { a.Append(a); }, "a b c a b c"},
        {"copy another",
         [](CStringArray& a)
         {
             CStringArray other;
             other.Add(L"z");
             a.Copy(other);
         },
         "z"},
        {"copy itself", [](CStringArray& a) { a.Copy(a); }, "a b c"},
        // Room made ahead holds the adds that follow without moving the elements.
        {"reserve, then add up to the room",
         [](CStringArray& a)
         {
             // The count is the total and not the extra room: 5 covers the three present elements
             // and the two adds below.
             a.Reserve(5);
             const CString* data = a.GetData();
             a.Add(L"d");
             a.Add(L"e");
             // The same address after both adds shows that the elements were not moved to new
             // storage.
             EXPECT_EQ(a.GetData(), data);
         },
         "a b c d e"},
        {"reserve less than the size", [](CStringArray& a) { a.Reserve(1); }, "a b c"},
        {"reserve a negative count", [](CStringArray& a) { a.Reserve(-4); }, "a b c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStringArray array;
        for (const wchar_t* text : {L"a", L"b", L"c"})
            array.Add(text);
        // The lambdas hold expectations of their own, so a case can fail inside the edit as well
        // as on the joined result.
        EXPECT_NO_THROW(c.edit(array));
        EXPECT_EQ(Join(array), c.expected);
        // The upper bound is the last valid index, so it is one below the size after every edit.
        EXPECT_EQ(array.GetUpperBound(), array.GetSize() - 1);
    }
}

TEST(CollectionsArray, OutOfRangeThrows)
{
    struct Case
    {
        const char* name;
        // With two elements the valid indexes are 0 and 1. Removing two from index 1 is refused as
        // a whole, since only one element is left there; it is not cut down to what exists.
        std::function<void(CStringArray&)> access; // on the array "a b"
    } cases[] = {
        {"get at the size", [](CStringArray& a) { a.GetAt(2); }},
        {"get at -1", [](CStringArray& a) { a.GetAt(-1); }},
        {"index operator past the end", [](CStringArray& a) { a[2]; }},
        {"const get at past the end",
         [](CStringArray& a) { static_cast<const CStringArray&>(a).GetAt(5); }},
        {"element at past the end", [](CStringArray& a) { a.ElementAt(2); }},
        {"set at the size", [](CStringArray& a) { a.SetAt(2, L"x"); }},
        {"set at -1", [](CStringArray& a) { a.SetAt(-1, L"x"); }},
        {"set at grow -1", [](CStringArray& a) { a.SetAtGrow(-1, L"x"); }},
        {"remove at the size", [](CStringArray& a) { a.RemoveAt(2); }},
        {"remove at -1", [](CStringArray& a) { a.RemoveAt(-1); }},
        {"remove more than there is", [](CStringArray& a) { a.RemoveAt(1, 2); }},
        {"remove a negative count", [](CStringArray& a) { a.RemoveAt(0, -1); }},
        {"insert at -1", [](CStringArray& a) { a.InsertAt(-1, L"x"); }},
        {"insert a negative count", [](CStringArray& a) { a.InsertAt(0, L"x", -1); }},
        {"negative size", [](CStringArray& a) { a.SetSize(-1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStringArray array;
        array.Add(L"a");
        array.Add(L"b");
        EXPECT_THROW(c.access(array), CInvalidArgException);
        EXPECT_EQ(Join(array), "a b"); // a refused access changes nothing
    }
}

// Typed pointer lists behave the same over both kinds of base list.
template <class LIST> class CollectionsTypedList : public ::testing::Test
{
};
using TypedLists =
    ::testing::Types<CTypedPtrList<CObList, CCounted*>, CTypedPtrList<CPtrList, CCounted*>>;
// Runs each typed test below once for each list type, with TypeParam standing for that type.
TYPED_TEST_SUITE(CollectionsTypedList, TypedLists);

TYPED_TEST(CollectionsTypedList, WalksAndEditsWithoutOwning)
{
    // Declared before the items because locals are destroyed in reverse order: the items'
    // destructors still write to this counter at the end of the test.
    int destroyed = 0;
    CCounted one(1, &destroyed), two(2, &destroyed), three(3, &destroyed);
    {
        TypeParam list;
        list.AddTail(&two);
        list.AddHead(&one);
        // Find turns the stored pointer into its position, so three lands behind two and the order
        // becomes 1, 2, 3.
        list.InsertAfter(list.Find(&two), &three);

        std::string forward, backward;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            forward += std::to_string(list.GetNext(pos)->m_value);
        for (POSITION pos = list.GetTailPosition(); pos;)
            backward += std::to_string(list.GetPrev(pos)->m_value);
        EXPECT_EQ(forward, "123");
        EXPECT_EQ(backward, "321");

        EXPECT_EQ(list.GetHead(), &one);
        EXPECT_EQ(list.GetTail(), &three);
        EXPECT_EQ(list.GetAt(list.FindIndex(1)), &two);
        EXPECT_EQ(list.Find(&three), list.GetTailPosition());

        list.RemoveAt(list.Find(&two));
        EXPECT_EQ(list.Find(&two), nullptr);
        EXPECT_EQ(list.RemoveHead(), &one);
        EXPECT_EQ(list.RemoveTail(), &three);
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_THROW(list.GetHead(), CInvalidArgException);

        // Leaves two items in the list when its scope ends, so the list's destructor has pointers
        // it must not delete.
        list.AddTail(&one);
        list.AddTail(&two);
    } // the list goes, its items stay
    // Read while the three items are still alive; they raise the counter themselves when the test
    // returns.
    EXPECT_EQ(destroyed, 0);
}

TEST(CollectionsTypedArray, TypedAccessAndRange)
{
    CCounted one(1), two(2);
    CTypedPtrArray<CObArray, CCounted*> array;
    EXPECT_EQ(array.Add(&one), 0);
    // With one element present, writing index 2 makes the size 3 and leaves a gap at index 1.
    array.SetAtGrow(2, &two);
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], &one);
    EXPECT_EQ(array.GetAt(1), nullptr); // the gap holds null pointers
    EXPECT_EQ(array.GetAt(2)->m_value, 2);
    // Everything moves up by one, giving two, one, null, two. The size is now 4, which makes index
    // 4 the first invalid one for the two checks below.
    array.InsertAt(0, &two);
    EXPECT_EQ(array[1], &one);
    EXPECT_THROW(array.GetAt(4), CInvalidArgException);
    EXPECT_THROW(array.SetAt(4, &one), CInvalidArgException);
}

namespace
{
// A node source over a buffer of its own: hands out nodes from the buffer until closed, counts
// what it gives and gets back, and holds the lists made inside it (constructed in place and
// given this source).
class TestNodeSource final : public CListNodeSource
{
public:
    // Only stops new nodes. Those already handed out stay in use and are still recognised by
    // HoldsListNode, so they can be returned after closing.
    void Close() { m_open = false; }

    // Builds the list in m_lists with placement new, so the caller must call its destructor and
    // must not delete it. Both factory methods use the same storage: one source can hold one list
    // at a time.
    CStringList* MakeList() { return new (m_lists) CStringList(this); }
    CPtrList* MakePointerList()
    {
        // The storage is sized for a CStringList, so the build stops here if a CPtrList should
        // ever need more.
        static_assert(sizeof(CPtrList) <= sizeof m_lists);
        return new (m_lists) CPtrList(this);
    }

    void* AllocateListNode(std::size_t size) override
    {
        // Null is the answer when closed or full, and the list then takes the node from the heap.
        if (!m_open || m_used + size > sizeof m_nodes)
            return nullptr;
        void* node = m_nodes + m_used;
        // Rounds up to a multiple of 8 so that the next node starts aligned: a size of 20 advances
        // by 24, a size of 24 by 24.
        m_used += (size + 7) / 8 * 8;
        ++m_given;
        return node;
    }
    bool HoldsListNode(const void* node) const override
    {
        const auto* at = static_cast<const unsigned char*>(node);
        // Tests against the whole buffer, whether or not that part was handed out. This is how a
        // node from here is told from a heap node.
        return at >= m_nodes && at < m_nodes + sizeof m_nodes;
    }
    void FreeListNode(void* node, std::size_t) override
    {
        // A heap node returned here by mistake fails the test. The memory is only counted and not
        // reused, since m_used never goes down.
        EXPECT_TRUE(HoldsListNode(node));
        ++m_returned;
    }
    bool TakesNodesBackOneByOne() const override { return m_oneByOne; }

    int m_given = 0;
    int m_returned = 0;
    // When false, a list may drop its nodes without returning each one, because their memory goes
    // away with the source.
    bool m_oneByOne = true;

private:
    bool m_open = true;
    // Raw bytes have no alignment of their own, so both buffers ask for the strictest one, which
    // suits any ordinary object placed at their start.
    alignas(std::max_align_t) unsigned char m_lists[sizeof(CStringList)];
    alignas(std::max_align_t) unsigned char m_nodes[4096];
    std::size_t m_used = 0;
};
} // namespace

// A list given a node source takes its nodes from it while it hands them out and from the heap
// afterwards; a list given none takes heap nodes, also while a source is at work; removing any of them, in any order, keeps the list whole and gives each source
// node back once (the address sanitizer sees a heap node given to the source or freed twice).
TEST(CollectionsList, NodesOfAListMadeInsideASource)
{
    TestNodeSource source;
    CStringList* list = source.MakeList();
    CStringList outside; // given no source: heap nodes only
    Fill(*list, {L"a", L"b", L"c"});
    Fill(outside, {L"x", L"y"});
    // Only the three nodes of the list made with the source count; the two of the outside list
    // came from the heap.
    EXPECT_EQ(source.m_given, 3);
    source.Close();
    Fill(*list, {L"d", L"e"});
    list->AddHead(L"z");
    EXPECT_EQ(source.m_given, 3);
    EXPECT_EQ(Forward(*list), "z a b c d e");
    EXPECT_EQ(Backward(*list), "z a b c d e");

    // At this point the list is "z a b c d e", so index 2 is "b". Removing it first leaves "z" at
    // index 0 for the next line.
    list->RemoveAt(list->FindIndex(2)); // "b", the source's
    list->RemoveAt(list->FindIndex(0)); // "z", a heap node
    EXPECT_EQ(source.m_returned, 1);
    EXPECT_EQ(Forward(*list), "a c d e");
    EXPECT_EQ(Backward(*list), "a c d e");
    list->RemoveTail(); // "e", a heap node
    EXPECT_EQ(list->RemoveHead(), CString(L"a"));
    EXPECT_EQ(source.m_returned, 2);
    list->~CStringList(); // "c" (the source's) and "d"
    // "b", "a" and "c" were each returned once; "z", "e" and "d" went back to the heap and are not
    // counted.
    EXPECT_EQ(source.m_returned, 3);
    EXPECT_EQ(Forward(outside), "x y");
}

// A source that takes its nodes back with its own memory gets none back one by one from a list
// of plain values whose nodes are all its own; a list holding a heap node, a list of values
// with destructors and a source that takes each node back are walked as before. Each list is
// empty and usable afterwards.
TEST(CollectionsList, NodesGoBackAtOnceOnlyWhereNothingNeedsAWalk)
{
    struct Case
    {
        const char* name;
        bool oneByOne;
        bool strings;
        bool heapNode;
        // Counts only nodes returned to the source. With the extra heap node the list has four
        // nodes, but the fourth is freed on the heap, so 3 is expected.
        int returned;
    };
    const Case cases[] = {
        {"pointers, source takes nodes back with itself", false, false, false, 0},
        {"pointers, source takes each node back", true, false, false, 3},
        {"pointers and a heap node", false, false, true, 3},
        {"strings need their destructors", false, true, false, 3},
    };
    // Only the addresses matter here: the pointer list stores them and never reads the numbers.
    int values[3] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestNodeSource source;
        source.m_oneByOne = c.oneByOne;
        if (c.strings)
        {
            CStringList* list = source.MakeList();
            Fill(*list, {L"a", L"b", L"c"});
            list->RemoveAll();
            EXPECT_EQ(source.m_returned, c.returned);
            EXPECT_TRUE(list->IsEmpty());
            // Shows that the emptied list links a first node correctly again, this time while the
            // source is still open.
            Fill(*list, {L"d"});
            EXPECT_EQ(Forward(*list), "d");
            list->~CStringList();
            continue;
        }
        CPtrList* list = source.MakePointerList();
        for (int& value : values)
            list->AddTail(&value);
        if (c.heapNode)
        {
            // Closing first forces the fourth node onto the heap. One such node is enough to make
            // the list walk all of them.
            source.Close();
            list->AddTail(&values[0]);
        }
        // Taken right before RemoveAll, so only that call can raise it. The count must rise even
        // when the nodes are dropped without a walk.
        const unsigned changes = list->GetChangeCount();
        list->RemoveAll();
        EXPECT_EQ(source.m_returned, c.returned);
        EXPECT_TRUE(list->IsEmpty());
        EXPECT_EQ(list->GetHeadPosition(), nullptr);
        EXPECT_EQ(list->GetTailPosition(), nullptr);
        EXPECT_GT(list->GetChangeCount(), changes);
        list->AddTail(&values[1]);
        // Head and tail must both be the new element, which fails if the quick removal left either
        // end pointing at an old node.
        EXPECT_EQ(list->GetHead(), &values[1]);
        EXPECT_EQ(list->GetTail(), &values[1]);
        list->~CPtrList();
    }
}

// A source out of room leaves the rest of the nodes to the heap; a list made before it, too.
TEST(CollectionsList, ASourceOutOfRoomLeavesTheRestToTheHeap)
{
    CStringList before;
    TestNodeSource source;
    // The source already exists when this node is made, yet the list was not given it and so does
    // not use it.
    Fill(before, {L"a"});
    CStringList* list = source.MakeList();
    // Sizes are rounded to 8 and the buffer has 4096 bytes, so 200 nodes would fit only at 16
    // bytes each or less; at 24 they would need 4800. The change from source to heap therefore
    // falls somewhere inside this loop.
    for (int i = 0; i < 200; ++i) // more than the source's room
        list->AddTail(CString(std::to_wstring(i).c_str()));
    EXPECT_EQ(before.GetCount(), 1);
    EXPECT_GT(source.m_given, 0);
    EXPECT_LT(source.m_given, 200);
    EXPECT_EQ(list->GetCount(), 200);
    EXPECT_EQ(list->GetTail(), CString(L"199"));
    list->RemoveAll();
    // Each source node comes back exactly once, and none of the heap nodes that follow them in the
    // same list is sent to the source.
    EXPECT_EQ(source.m_returned, source.m_given);
    // The source does not reuse returned memory and is still full, so this node comes from the
    // heap.
    list->AddTail(L"again");
    EXPECT_EQ(Forward(*list), "again");
    list->~CStringList();
}
