// Lookups by reference ID answered from the reference list's index give what a walk of the
// list gives, after every kind of change to the list and to its entries' IDs.
#include "catalogs/KitchenCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Two IDs that differ only in case ("a1" first), a hinged entry giving two IDs and one more.
const wchar_t* const kCatalog =
    L"<Catalog><Category K='Cabinet'>"
    L"<I K='kBase'><I ID='a1'/><I ID='A1'/><I RL='1' X_1='60cm' ID_1L='H60L' ID_1R='H60R'/></I>"
    L"<I ID='b2'/><I ID='\u00e9t\u00e9'/></Category></Catalog>";

// Loads a fresh catalog for each caller, so a test may change its list freely. The references are
// built from the loaded entries, hence the order of the two calls. EXPECT_TRUE is used because the
// ASSERT macros cannot return from a function that has a result.
std::unique_ptr<CBw7CatalogA> Load()
{
    auto catalog = std::make_unique<CBw7CatalogA>();
    EXPECT_TRUE(catalog->LoadFromString(kCatalog));
    catalog->BuildCategoryReferences();
    return catalog;
}

// Relies on the Cabinet category of kCatalog, as the pointer is not checked. The callers keep the
// catalog alive for as long as they use the list.
CXMLDataList& References(CBw7CatalogA& catalog)
{
    return *catalog.GetCategoryReferences(L"Cabinet");
}

// Counts from 0 and needs an index inside the list. Positions shift with each insertion, removal
// or move, so the tests call it anew after a change.
CXMLItem* At(CXMLDataList& list, int index)
{
    return list.GetAt(list.FindIndex(index));
}

// The catalog creates the item, which makes it the kind of entry whose ID edits the index follows,
// unlike the plain item in the last test. It belongs to no list until the caller adds it.
CXMLItem* NewReference(CBw7CatalogA& catalog, const wchar_t* id)
{
    CXMLItem* reference = catalog.CreateItem(L"R");
    reference->SetAttribute(L"ID", id);
    return reference;
}

// Every ID either list holds, as written and in both cases, plus IDs held by none.
std::vector<CString> Probes(const std::vector<const CXMLDataList*>& lists)
{
    // Near misses matter here: a is only the start of a1, and "a1 " has a space at the end, so
    // neither may find a1.
    std::vector<CString> probes = {L"", L"missing", L"a", L"a1 ", L"NEW"};
    for (const CXMLDataList* list : lists)
    {
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            const CXMLItem* item = list->GetNext(pos);
            if (!item)
                continue;
            // A copy of the text, so changing its case below leaves the item's own ID alone.
            CString id = item->GetAttribute(L"ID");
            probes.push_back(id);
            id.MakeUpper();
            probes.push_back(id);
            id.MakeLower();
            probes.push_back(id);
        }
    }
    return probes;
}

// Compares the lookup with a plain walk for each probe in each list. The items are compared by
// address, so finding the wrong one of two equal IDs fails too. With two lists, the IDs of one are
// also asked of the other, which exposes an index entry left behind by a move.
void ExpectAgreesWithWalk(const std::vector<const CXMLDataList*>& lists, const char* step)
{
    for (const CString& id : Probes(lists))
    {
        for (const CXMLDataList* list : lists)
        {
            EXPECT_EQ(FindItemByAttribute(list, L"ID", id), ScanForItemByAttribute(list, L"ID", id))
                << step << ": ID '" << ToUtf8(id.Str()) << "'";
        }
    }
}
} // namespace

TEST(ReferenceList, FirstOfEqualIDsWinsWhateverTheCase)
{
    auto catalog = Load();
    CXMLDataList& list = References(*catalog);
    // The entries are a1, A1, H60L, H60R, b2 and été, at 0 to 5. The hinged entry gives two and
    // the enclosing kBase item none.
    ASSERT_EQ(list.GetCount(), 6);
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"A1"), At(list, 0));
    // The attribute's name is matched without regard to case as well.
    EXPECT_EQ(FindItemByAttribute(&list, L"id", L"a1"), At(list, 0));
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"h60r"), At(list, 3));
    // Case folding has to reach beyond ASCII for the accented letters to match.
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"\u00c9T\u00c9"), At(list, 5));
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L""), nullptr);
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"a"), nullptr);
    ExpectAgreesWithWalk({&list}, "built");
}

TEST(ReferenceList, ChangesToTheListAreSeen)
{
    auto catalog = Load();
    CXMLDataList& list = References(*catalog);

    AddItemToList(NewReference(*catalog, L"NEW"), &list);
    AddItemToList(NewReference(*catalog, L"b2"), &list); // after the first b2: never wins
    EXPECT_NE(FindItemByAttribute(&list, L"ID", L"new"), nullptr);
    ExpectAgreesWithWalk({&list}, "added");

    list.MoveDown(At(list, 0)); // "A1" now comes before "a1"
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"a1")->GetAttribute(L"ID"), CString(L"A1"));
    ExpectAgreesWithWalk({&list}, "moved down");
    // Puts a1 back in front of A1, the order the removals below start from.
    list.MoveUp(At(list, 1));
    ExpectAgreesWithWalk({&list}, "moved up");
    // The list now has eight entries, with the catalog's b2 at 4 and the added one at 7. Swapping
    // them changes which b2 comes first although no ID has changed.
    SwapListItems(At(list, 4), At(list, 7), &list);
    ExpectAgreesWithWalk({&list}, "swapped");

    RemoveItem(At(list, 0));
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"a1")->GetAttribute(L"ID"), CString(L"A1"));
    ExpectAgreesWithWalk({&list}, "removed");
    // RemoveHead hands the item over without deleting it. With a1 gone before, this takes A1, the
    // last entry that matches a1.
    delete list.RemoveHead();
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"a1"), nullptr);
    ExpectAgreesWithWalk({&list}, "head removed");
    list.InsertBefore(list.GetHeadPosition(), NewReference(*catalog, L"b2"));
    // After InsertBefore the owner is set by hand, a step the AddItemToList calls above do not
    // need.
    list.GetHead()->SetOwningList(&list);
    // Two other b2 entries are still in the list, so the new head has to win over both.
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"B2"), list.GetHead());
    ExpectAgreesWithWalk({&list}, "inserted at the head");

    list.RemoveAll();
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"b2"), nullptr);
    ExpectAgreesWithWalk({&list}, "emptied");
}

TEST(ReferenceList, EditedIDsAreSeen)
{
    auto catalog = Load();
    CXMLDataList& list = References(*catalog);

    // The new a1 stands at 4, behind a1 and A1, so it must not win yet. It becomes the first match
    // only once both entries before it have lost their IDs.
    At(list, 4)->SetAttribute(L"ID", L"a1"); // b2 becomes a second a1
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"b2"), nullptr);
    ExpectAgreesWithWalk({&list}, "renamed to an ID held before it");
    At(list, 0)->SetAttribute(L"ID", L"NEW");
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"new"), At(list, 0));
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"a1"), At(list, 1));
    ExpectAgreesWithWalk({&list}, "renamed to a new ID");
    At(list, 1)->SetAttribute(L"ID", L"");
    ExpectAgreesWithWalk({&list}, "emptied ID");
    At(list, 2)->Remove(L"ID");
    ExpectAgreesWithWalk({&list}, "removed ID");
    std::int32_t flag = 0;
    // Finds the ID by its value and writes it by position, a second way to change an ID that the
    // index has to notice. The old b2 was renamed above, so this entry is the only one left with
    // that ID.
    for (int i = 0; i < At(list, 5)->GetAttributeCount(); ++i)
    {
        if (At(list, 5)->GetAttributeAt(i, flag) == L"\u00e9t\u00e9")
            At(list, 5)->SetAttributeAt(i, L"b2");
    }
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"B2"), At(list, 5));
    ExpectAgreesWithWalk({&list}, "ID set by index");
    // Drops H60R together with the entry's other attributes, without naming ID at all.
    At(list, 3)->Clear();
    ExpectAgreesWithWalk({&list}, "attributes cleared");
}

TEST(ReferenceList, EntriesMovedBetweenCatalogs)
{
    // Both catalogs hold equal IDs but separate items, so comparing addresses shows which list an
    // answer came from.
    auto first = Load();
    auto second = Load();
    CXMLDataList& from = References(*first);
    CXMLDataList& to = References(*second);

    // Taken out of one catalog's list and put into the other's.
    CXMLItem* taken = from.RemoveHead();
    // The ID changes while the item is in neither list, so the new one has to be picked up when
    // the item is added.
    taken->SetAttribute(L"ID", L"moved");
    AddItemToList(taken, &to);
    // The same pointer comes back, so this item was moved and not copied.
    EXPECT_EQ(FindItemByAttribute(&to, L"ID", L"MOVED"), taken);
    EXPECT_EQ(FindItemByAttribute(&from, L"ID", L"a1")->GetAttribute(L"ID"), CString(L"A1"));
    ExpectAgreesWithWalk({&from, &to}, "moved");

    // An entry another list owns is copied in; the copy is what the lookup finds.
    CXMLItem* copy = AddItemToList(At(from, 1), &to);
    ASSERT_NE(copy, At(from, 1));
    // Renaming the copy must leave the original alone, which the lookup in the first list
    // confirms.
    copy->SetAttribute(L"ID", L"copied");
    EXPECT_EQ(FindItemByAttribute(&to, L"ID", L"copied"), copy);
    EXPECT_EQ(FindItemByAttribute(&from, L"ID", L"copied"), nullptr);
    ExpectAgreesWithWalk({&from, &to}, "copied");
}

TEST(ReferenceList, AListHoldingOtherItemsIsWalked)
{
    auto catalog = Load();
    CXMLDataList& list = References(*catalog);
    // Made directly and not by the catalog, so it is not a reference entry, and its presence means
    // the list can no longer rely on the index.
    auto* plain = new CXMLItem;
    plain->SetAttribute(L"ID", L"plain");
    list.InsertBefore(list.GetHeadPosition(), plain);
    plain->SetOwningList(&list);
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"PLAIN"), plain);
    // A plain item's ID edit is not counted; the walk still sees it.
    plain->SetAttribute(L"ID", L"b2");
    // The plain item is at the head and has to win over the catalog's own b2, now at 5. An index
    // that missed the edit would give that later entry.
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L"b2"), plain);
    ExpectAgreesWithWalk({&list}, "plain item");
}
