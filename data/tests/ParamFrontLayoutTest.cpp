/*
 * Builds small XML fronts, runs the layout over them and compares the size and position of each
 * item with hand-worked boxes. The fixture loads the variables, LayOut parses a front and
 * distributes a region given in centimetres, and CollectItems flattens the resulting tree so that
 * it can be matched with a flat list of expectations. Most tests go through Check, which also
 * requires that no message was shown. The rest call the layout functions directly to pin down
 * message counts, drawing units, null entries and the evaluation of a single item. The drawing
 * scale is a global, so it has to be set before a front is laid out.
 */
#include "TextTestSupport.h"

#include "expr/ParseExpression.h"
#include "param/FrontItem.h"
#include "param/FrontLayout.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A document whose "D" elements are front items, as the cabinet table's factory makes them.
class CFrontDocument : public CXMLFileGenericNew
{
public:
    // Only "D", in either case, becomes a front item. Other names, such as the <Front> root, go to
    // the base class and stay plain items.
    CXMLItem* CreateItem(const CString& elementName) override
    {
        if (elementName.CompareNoCase(L"D") != 0)
            return CXMLFileGenericNew::CreateItem(elementName);
        // This branch does not reach the base class, so the document link and the element name
        // have to be set here.
        auto* item = new CFrontItem;
        item->SetDocument(this);
        item->SetElementName(elementName);
        return item;
    }
};

// W 90cm, Gap 0.3cm, Half "W/2" (45 once resolved), Gone "VOID".
const char* const kVariables = R"(<Vars>
  <Var Name="W" Value="90cm"/>
  <Var Name="Gap" Value="0,3cm"/>
  <Var Name="Half" Value="W/2"/>
  <Var Name="Gone" Value="VOID"/>
</Vars>)";

// Both flags default to false, so a row names them only for a size that is VOID or cannot be
// resolved. An undefined height has to spell out the width flag first, as in {45, 0, 45, 0, false,
// true}.
struct Box
{
    double width, height, left, bottom; // drawing units
    bool widthUndefined = false;
    bool heightUndefined = false;
};

// The region's size is in centimetres. Its origin comes last and defaults to 0, so only the rows
// that test an offset have to give it.
struct LayoutCase
{
    const char* name;
    const char* front; // the top-level "D" items inside <Front>
    double width, height;
    std::vector<Box> boxes; // every item, depth first in document order
    double left = 0.0, bottom = 0.0;
};

// Returns void because ASSERT_NE needs that. A failed assertion leaves only the current level of
// the recursion, and the size check in ExpectBoxes then reports the items that are absent.
void CollectItems(const CXMLDataList* list, std::vector<CFrontItem*>& items)
{
    // A null list ends the recursion, so the result of FindChildList can be passed on without a
    // check.
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        // GetNext moves pos on as it returns the item, which is why the loop header has no step of
        // its own.
        auto* item = DYNAMIC_DOWNCAST(CFrontItem, list->GetNext(pos));
        ASSERT_NE(item, nullptr);
        items.push_back(item);
        // The item goes in before its children, and they go in before its next sibling. For
        // <D><D/><D/></D><D/> the order is parent, first child, second child, sibling, and the
        // expected boxes have to follow it.
        CollectItems(item->FindChildList(L"D"), items);
    }
}

void ExpectBoxes(const CXMLDataList* list, const std::vector<Box>& boxes)
{
    std::vector<CFrontItem*> items;
    CollectItems(list, items);
    // Has to stop the function on a mismatch, since the loop below indexes boxes by the position
    // in items.
    ASSERT_EQ(items.size(), boxes.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE("item " + std::to_string(i));
        // Positions are running sums such as 30 + 44.4, which binary doubles do not hold exactly,
        // hence a tolerance instead of equality.
        EXPECT_NEAR(items[i]->GetWidth().GetDrawingValue(), boxes[i].width, 1e-9);
        EXPECT_NEAR(items[i]->GetHeight().GetDrawingValue(), boxes[i].height, 1e-9);
        EXPECT_NEAR(items[i]->GetLeft().GetDrawingValue(), boxes[i].left, 1e-9);
        EXPECT_NEAR(items[i]->GetBottom().GetDrawingValue(), boxes[i].bottom, 1e-9);
        EXPECT_EQ(items[i]->IsWidthUndefined(), boxes[i].widthUndefined);
        EXPECT_EQ(items[i]->IsHeightUndefined(), boxes[i].heightUndefined);
    }
}

class FrontLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With 100 units to the metre a drawing unit is a centimetre, so regions and expected
        // boxes can be written with the same numbers.
        m_settings.MeterToUnit(100.0);
        ASSERT_TRUE(m_variables.LoadFromUTF8(kVariables));
    }

    // The front's top-level "D" list, laid out over the test's variables.
    CXMLDataList* LayOut(CFrontDocument& front, const char* items, double left, double bottom,
                         double width, double height)
    {
        // A failed load is reported with EXPECT because a function that returns a value cannot use
        // ASSERT. The list is then null if there is no root, and ExpectBoxes fails on the item
        // count.
        const std::string text = std::string("<Front>") + items + "</Front>";
        EXPECT_TRUE(front.LoadFromUTF8(text.c_str())) << text;
        CXMLDataList* list = front.FindRoot() ? front.FindRoot()->FindChildList(L"D") : nullptr;
        DistributeItemSizes(list, COrnelUnit(left, kUnitCentimetre),
                            COrnelUnit(bottom, kUnitCentimetre), COrnelUnit(width, kUnitCentimetre),
                            COrnelUnit(height, kUnitCentimetre), Variables());
        // The list is part of the document, so the caller has to keep front alive for as long as
        // it reads the items.
        return list;
    }
    // Looked up anew on each call because a test may reload m_variables, after which a pointer
    // kept from before would be stale.
    const CXMLDataList* Variables() { return m_variables.FindRoot()->FindChildList(L"Var"); }

    void Check(const std::vector<LayoutCase>& cases)
    {
        for (const LayoutCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            // Has to exist before LayOut runs in order to catch its messages. Recorder and
            // document are made per row, so neither messages nor items carry over.
            CMessageRecorder recorder;
            CFrontDocument front;
            const CXMLDataList* list = LayOut(front, c.front, c.left, c.bottom, c.width, c.height);
            ExpectBoxes(list, c.boxes);
            EXPECT_EQ(recorder.GetCount(), 0) << ToUtf8(recorder.GetLastText().Str());
        }
    }

    // Takes the globals as they were when the fixture was built and gives them back when it is
    // destroyed, so a scale set by one test does not reach the next.
    CSettingsScope m_settings;
    CXMLFileGenericNew m_variables;
};
} // namespace

// Top-level items stand side by side: each takes the region's full height unless it has its own,
// and the width left by the fixed items is split among the free ones. With 90 and one item of 30,
// two free items get (90 - 30) / 2 = 30 each. A width of 0 counts as free, while VOID or an
// unresolved text gives 0 without a share.
TEST_F(FrontLayout, FreeRoomIsSharedEquallySideBySide)
{
    // In the expression row W/3 is 30 and Half-2*Gap is 45 - 0.6 = 44.4, so the free item starts
    // at 74.4 and gets 90 - 74.4 = 15.6. The share is not clamped: fixed widths of 50 and 60 in a
    // region of 90 leave -20, placed at 110.
    Check({
        {"one fixed width, two free",
         R"(<D X="30cm"/><D/><D/>)",
         90,
         70,
         {{30, 70, 0, 0}, {30, 70, 30, 0}, {30, 70, 60, 0}}},
        {"VOID takes no room and no share",
         R"(<D X="VOID"/><D/><D X="20cm"/>)",
         60,
         70,
         {{0, 70, 0, 0, true}, {40, 70, 0, 0}, {20, 70, 40, 0}}},
        {"void in small letters",
         R"(<D X="void"/><D/>)",
         60,
         70,
         {{0, 70, 0, 0, true}, {60, 70, 0, 0}}},
        {"a width of 0 is free",
         R"(<D X="0"/><D X="30cm"/>)",
         90,
         70,
         {{60, 70, 0, 0}, {30, 70, 60, 0}}},
        {"an unknown variable gives 0 and no share",
         R"(<D X="Depth"/><D/>)",
         90,
         70,
         {{0, 70, 0, 0, true}, {90, 70, 0, 0}}},
        {"a VOID variable gives 0 and no share",
         R"(<D X="Gone"/><D/>)",
         90,
         70,
         {{0, 70, 0, 0, true}, {90, 70, 0, 0}}},
        {"expressions over the variables",
         R"(<D X="W/3"/><D X="Half-2*Gap"/><D/>)",
         90,
         70,
         {{30, 70, 0, 0}, {44.4, 70, 30, 0}, {15.6, 70, 74.4, 0}}},
        {"other units convert",
         R"(<D X="0.1m"/><D X="100mm"/><D/>)",
         90,
         70,
         {{10, 70, 0, 0}, {10, 70, 10, 0}, {70, 70, 20, 0}}},
        {"an own height is kept",
         R"(<D Z="10cm"/><D Z="VOID"/>)",
         90,
         70,
         {{45, 10, 0, 0}, {45, 0, 45, 0, false, true}}},
        {"fixed sizes larger than the region give a negative share",
         R"(<D X="50cm"/><D X="60cm"/><D/>)",
         90,
         70,
         {{50, 70, 0, 0}, {60, 70, 50, 0}, {-20, 70, 110, 0}}},
        {"no free item",
         R"(<D X="20cm"/><D X="30cm"/>)",
         90,
         70,
         {{20, 70, 0, 0}, {30, 70, 20, 0}}},
        {"the region's origin offsets every item",
         R"(<D X="30cm"/><D/>)",
         90,
         70,
         {{30, 70, 10, 5}, {60, 70, 40, 5}},
         10,
         5},
    });
}

// A parent's box becomes the region of its children, so positions are absolute and not relative to
// the parent. Children stack from the bottom up unless the direction is H: under a parent 70 high,
// a child of 10 lies at 0 and the free one fills 60 from 10.
TEST_F(FrontLayout, NestedItemsAreLaidOutInsideTheirParent)
{
    // In the offset row the region starts at (10, 5). The inner H item is 30 wide and 20 high, so
    // its two children are 15 wide at 10 and 25, and the free item above gets 70 - 20 = 50 from 5
    // + 20 = 25. In the last row Gap*100 is 30, VOID takes nothing, and 40 remains for the free
    // child.
    Check({
        {"children stacked under V",
         R"(<D D="V" X="50cm"><D Z="10cm"/><D/></D><D/>)",
         90,
         70,
         {{50, 70, 0, 0}, {50, 10, 0, 0}, {50, 60, 0, 10}, {40, 70, 50, 0}}},
        {"children stacked without a direction",
         R"(<D/><D X="40cm"><D/><D/></D>)",
         90,
         70,
         {{50, 70, 0, 0}, {40, 70, 50, 0}, {40, 35, 50, 0}, {40, 35, 50, 35}}},
        {"children side by side under h",
         R"(<D/><D D="h"><D X="5cm"/><D/></D>)",
         90,
         70,
         {{45, 70, 0, 0}, {45, 70, 45, 0}, {5, 70, 45, 0}, {40, 70, 50, 0}}},
        {"a stacked child without a width fills its parent's width",
         R"(<D D="V"><D X="20cm" Z="30cm"/><D/></D>)",
         90,
         70,
         {{90, 70, 0, 0}, {20, 30, 0, 0}, {90, 40, 0, 30}}},
        {"two levels inside an offset region",
         R"(<D X="30cm" D="V"><D Z="20cm" D="H"><D/><D/></D><D/></D>)",
         90,
         70,
         {{30, 70, 10, 5}, {30, 20, 10, 5}, {15, 20, 10, 5}, {15, 20, 25, 5}, {30, 50, 10, 25}},
         10,
         5},
        {"a VOID child height takes no room",
         R"(<D D="V"><D Z="VOID"/><D/><D Z="Gap*100"/></D>)",
         90,
         70,
         {{90, 70, 0, 0}, {90, 0, 0, 0, false, true}, {90, 40, 0, 0}, {90, 30, 0, 40}}},
    });
}

TEST_F(FrontLayout, UnitsFollowTheDrawingScale)
{
    // Replaces the scale from SetUp before the layout runs. The region is still passed as 90 by 70
    // cm, so the results become 900 by 700 units: 300 fixed and 600 free.
    m_settings.MeterToUnit(1000.0); // millimetres
    CFrontDocument front;
    const CXMLDataList* list = LayOut(front, R"(<D X="30cm"/><D/>)", 0, 0, 90, 70);
    ExpectBoxes(list, {{300, 700, 0, 0}, {600, 700, 300, 0}});
    std::vector<CFrontItem*> items;
    CollectItems(list, items);
    ASSERT_EQ(items.size(), 2u);
    // Sizes are stored in the drawing unit and not in the unit the attribute was written in, so
    // "30cm" comes back in millimetres.
    EXPECT_EQ(items[0]->GetWidth().m_nUnit, kUnitMillimetre);
    EXPECT_EQ(items[1]->GetLeft().Format(), L"300mm");
}

// Both separators have to work whatever the C locale says. A conversion that followed a comma
// locale would stop at the point and read "12.5cm" as 12. The widths 12.5 and 2.5 leave 90 - 15 =
// 75 for the free item.
TEST_F(FrontLayout, DecimalsIgnoreTheProcessLocale)
{
    CCommaLocaleScope locale;
    if (!locale.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    Check({{"decimal point and comma",
            R"(<D X="12.5cm"/><D X="2,5cm"/><D/>)",
            90,
            70,
            {{12.5, 70, 0, 0}, {2.5, 70, 12.5, 0}, {75, 70, 15, 0}}}});
}

// The limit holds for one layout call as a whole, nested items included, and the message kept is
// the first in document order. An unknown variable counts as no error here and so does not use up
// that one message.
TEST_F(FrontLayout, EachCallShowsAtMostTheFirstMessage)
{
    const struct
    {
        const char* name;
        const char* front;
        const char* badVariable; // the value of a first variable "Bad", or null
        const wchar_t* shown;    // null: no message
    } cases[] = {
        {"unknown variables show nothing", R"(<D X="Depth"/><D Z="Height"/>)", nullptr, nullptr},
        {"one bracket error", R"(<D X="(1"/><D/>)", nullptr, L"Brackets disbalanced!"},
        {"one per call, not one per item", R"(<D X="(1"/><D X="(2"/><D Z="(3"/>)", nullptr,
         L"Brackets disbalanced!"},
        {"the first error wins", R"(<D X="2**3"/><D X="(1"/><D X="4/0"/>)", nullptr,
         L"double operator"},
        {"errors of nested items count too", R"(<D><D X="4/0"/><D Z="5/0"/></D>)", nullptr,
         L"Divizion by zero!"},
        {"an unknown variable does not hide a later error", R"(<D X="Depth"/><D X="4/0"/>)",
         nullptr, L"Divizion by zero!"},
        {"a bad variable comes before the items", R"(<D X="4/0"/>)", "(1",
         L"Brackets disbalanced!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.badVariable)
        {
            // First in the list, so the variables resolved after it cannot hide its error.
            std::string text = kVariables;
            // The first ">" ends the <Vars> tag, so the new variable lands ahead of W. The reload
            // is not undone, so a row without a bad variable has to stand before the rows that
            // have one.
            text.insert(text.find('>') + 1,
                        std::string("<Var Name=\"Bad\" Value=\"") + c.badVariable + "\"/>");
            ASSERT_TRUE(m_variables.LoadFromUTF8(text.c_str()));
        }
        // Created after the variables are loaded, so the count covers the layout call alone.
        CMessageRecorder recorder;
        CFrontDocument front;
        LayOut(front, c.front, 0, 0, 90, 70);
        if (!c.shown)
        {
            EXPECT_EQ(recorder.GetCount(), 0) << ToUtf8(recorder.GetLastText().Str());
            continue;
        }
        ASSERT_EQ(recorder.GetCount(), 1);
        EXPECT_EQ(recorder.GetLastText(), CString(c.shown));
    }
}

// Here the caller supplies the evaluator. The three faulty expressions, one of them nested, give a
// single message when messages are on and none when they are off, and the caller's setting has to
// be the same afterwards.
TEST_F(FrontLayout, CallersEvaluatorKeepsItsMessageSetting)
{
    CFrontDocument front;
    ASSERT_TRUE(
        front.LoadFromUTF8(R"(<Front><D X="(1"/><D X="4/0"/><D><D Z="2**3"/></D></Front>)"));
    CXMLDataList* list = front.FindRoot()->FindChildList(L"D");
    for (const bool show : {true, false})
    {
        SCOPED_TRACE(show ? "messages on" : "messages off");
        CParseExpression evaluator;
        evaluator.SetShowMessages(show);
        CMessageRecorder recorder;
        LayOutItems(list, ELayoutDirection::Stacked, COrnelUnit(), COrnelUnit(),
                    COrnelUnit(L"90cm"), COrnelUnit(L"70cm"), &evaluator);
        EXPECT_EQ(recorder.GetCount(), show ? 1 : 0);
        EXPECT_EQ(evaluator.GetShowMessages(), show);
    }
}

TEST_F(FrontLayout, EvaluateItemSize)
{
    // With an evaluator the results are in the drawing unit, so "0.5m" becomes 50 cm; without one
    // the length keeps its written unit, 0.5 m. Out of range means beyond a double: W*1e308 is
    // 9e309, above the limit of about 1.8e308.
    const struct
    {
        const char* name;
        const wchar_t* x;
        const wchar_t* z;
        bool withEvaluator;
        COrnelUnit width, height; // expected
        bool widthUndefined, heightUndefined;
    } cases[] = {
        {"empty texts keep the sizes and clear the flags", L"", L"", true,
         COrnelUnit(12, kUnitDrawing), COrnelUnit(7, kUnitInch), false, false},
        {"VOID in any case", L"Void", L"VOID", true, COrnelUnit(0, kUnitCentimetre),
         COrnelUnit(0, kUnitCentimetre), true, true},
        {"expressions in the drawing unit", L"W/3", L"0.5m", true, COrnelUnit(30, kUnitCentimetre),
         COrnelUnit(50, kUnitCentimetre), false, false},
        {"a text that does not parse", L"Depth", L"(1", true, COrnelUnit(0, kUnitCentimetre),
         COrnelUnit(0, kUnitCentimetre), true, true},
        {"without evaluator the length as written", L"0.5m", L"24i", false,
         COrnelUnit(0.5, kUnitMetre), COrnelUnit(24, kUnitInch), false, false},
        {"without evaluator VOID is still undefined", L"VOID", L"", false,
         COrnelUnit(0, kUnitCentimetre), COrnelUnit(7, kUnitInch), true, false},
        // Results out of range keep the sizes the item had.
        {"results out of range", L"1e400", L"W*1e308", true, COrnelUnit(12, kUnitDrawing),
         COrnelUnit(7, kUnitInch), false, false},
        {"without evaluator a length out of range", L"1e400cm", L"-1e999", false,
         COrnelUnit(12, kUnitDrawing), COrnelUnit(7, kUnitInch), false, false},
    };
    CParseExpression evaluator;
    evaluator.SetVariables(Variables(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFrontItem item;
        // The starting sizes differ in value and unit, and both flags start as true. That tells a
        // size that was kept from one set to 0, and shows that the flags are really cleared.
        item.SetWidth(COrnelUnit(12, kUnitDrawing));
        item.SetHeight(COrnelUnit(7, kUnitInch));
        item.SetWidthUndefined(true);
        item.SetHeightUndefined(true);
        // An empty text leaves the attribute unset, so those rows test an item without it.
        if (*c.x)
            item.SetAttribute(L"X", c.x);
        if (*c.z)
            item.SetAttribute(L"Z", c.z);
        CMessageRecorder recorder;
        EvaluateItemSize(c.withEvaluator ? &evaluator : nullptr, &item);
        EXPECT_LE(recorder.GetCount(), 1) << "one message for both sizes";
        // Value and unit are compared separately, because a converted length could be equal in
        // size and still have lost its unit.
        EXPECT_DOUBLE_EQ(item.GetWidth().m_dValue, c.width.m_dValue);
        EXPECT_EQ(item.GetWidth().m_nUnit, c.width.m_nUnit);
        EXPECT_DOUBLE_EQ(item.GetHeight().m_dValue, c.height.m_dValue);
        EXPECT_EQ(item.GetHeight().m_nUnit, c.height.m_nUnit);
        EXPECT_EQ(item.IsWidthUndefined(), c.widthUndefined);
        EXPECT_EQ(item.IsHeightUndefined(), c.heightUndefined);
    }
}

// The calls with null arguments have no result to compare: they only have to return without a
// message, which the recorder checks for the whole test.
TEST_F(FrontLayout, NullAndForeignItemsArePassedOver)
{
    CMessageRecorder recorder;
    DistributeItemSizes(nullptr, COrnelUnit(), COrnelUnit(), COrnelUnit(L"90cm"),
                        COrnelUnit(L"70cm"), Variables());
    LayOutItems(nullptr, ELayoutDirection::SideBySide, COrnelUnit(), COrnelUnit(),
                COrnelUnit(L"90cm"), COrnelUnit(L"70cm"), nullptr);
    EvaluateItemSize(nullptr, nullptr);

    // A plain document's "D" items are no front items; a null entry sits in the list too.
    CXMLFileGenericNew plain;
    ASSERT_TRUE(plain.LoadFromUTF8(R"(<Front><D X="30cm"/></Front>)"));
    CXMLDataList* list = plain.FindRoot()->FindChildList(L"D");
    // The list stops owning so it can hold a null entry; the test frees what it held.
    CXMLItem* loaded = list->GetFirstItem();
    list->SetOwnsItems(false);
    list->AddTail(static_cast<CXMLItem*>(nullptr));
    auto* front = new CFrontItem;
    AddItemToList(front, list);
    DistributeItemSizes(list, COrnelUnit(), COrnelUnit(), COrnelUnit(L"90cm"), COrnelUnit(L"70cm"),
                        nullptr);
    // The foreign item's 30cm is not taken off the region either; otherwise this would be 60.
    EXPECT_DOUBLE_EQ(front->GetWidth().GetDrawingValue(), 90.0) << "the only free front item";
    EXPECT_EQ(recorder.GetCount(), 0);
    // The document is destroyed after these deletes, at the end of the test, so its list must not
    // own the items by then.
    delete front;
    delete loaded;
}

TEST(FrontItem, StartsEmptyAndReadsItsAttributes)
{
    CFrontItem item;
    EXPECT_EQ(item.GetWidth().m_dValue, 0.0);
    // No fixture sets the scale here, so the unit is compared with the current drawing unit and
    // not with a fixed one.
    EXPECT_EQ(item.GetLeft().m_nUnit, GetDrawingUnit());
    EXPECT_FALSE(item.IsWidthUndefined());
    EXPECT_FALSE(item.IsHeightUndefined());
    EXPECT_EQ(item.GetX(), L"");

    // Only a text that is exactly H or V, in either case, counts as a direction; "HV" gives an
    // empty one. The rows share one item, each overwriting the attribute of the row before.
    const struct
    {
        const char* name;
        const wchar_t* d;
        const wchar_t* direction;
    } cases[] = {
        {"H", L"H", L"H"}, {"small v", L"v", L"V"}, {"other", L"HV", L""}, {"empty", L"", L""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        item.SetAttribute(L"D", c.d);
        EXPECT_EQ(item.GetSplitDirection(), CString(c.direction));
    }
}
