/*
 * Exercises a view that wraps a pointer to an item. Without an item it answers with empty text and
 * null lists and ignores writes; once attached, it reads, writes and finds child lists on that
 * item. The item is declared before the view, so it outlives it.
 */
#include "xml/XMLItemPointer.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// A view with fixed accessors, as the label, catalog and table views are written.
class CNamedView : public CXMLItemPointerBase<CXMLItem>
{
public:
    using CXMLItemPointerBase::CXMLItemPointerBase;
    CString GetID() const { return GetAttribute("ID"); }
};
} // namespace

TEST(XmlItemPointer, EmptyViewsGiveEmptyAnswers)
{
    CNamedView view;
    EXPECT_TRUE(view.IsEmpty());
    EXPECT_EQ(view.GetID(), L"");
    EXPECT_EQ(view.GetChildList("Label", true), nullptr);
    view.SetAttribute("ID", L"x"); // nothing to set; must not crash
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_FALSE(view.Attach(static_cast<CXMLItem*>(nullptr)));
}

TEST(XmlItemPointer, ReadsWritesAndFindsChildrenOfTheViewedItem)
{
    CXMLItem item;
    item.SetElementName(L"Group");
    item.SetAttribute(L"id", L"Labels");
    CNamedView view;
    ASSERT_TRUE(view.Attach(&item));
    EXPECT_EQ(view.GetID(), L"Labels") << "attribute names compare without regard to case";
    view.SetAttribute("Kind", L"k");
    EXPECT_EQ(item.GetAttribute(L"Kind"), L"k");

    EXPECT_EQ(view.GetChildList("Label", false), nullptr) << "finding never creates";
    CXMLDataList* labels = view.GetChildList("Label", true);
    ASSERT_NE(labels, nullptr);
    // Getting the same pointer without creating shows that the earlier call stored the list in the
    // item.
    EXPECT_EQ(view.GetChildList("Label", false), labels);
}
