// The wizard buffer, the room shapes and the furnishing rules documents.
#include "WizardTestSupport.h"

#include "model/PageData.h"
#include "model/WizardArch.h"
#include "model/WizardFurniture.h"
#include "settings/SettingsScope.h"
#include "xml/XMLLists.h"

namespace
{
class WizardDocumentsTest : public CWizardTest
{
};

// Asking with create makes a page the first time and returns that same page afterwards. Asking
// without it returns null for a page that was not made, and makes nothing.
TEST_F(WizardDocumentsTest, PagesAreMadeOnceAndFoundByNumber)
{
    CXMLWizardBuffer buffer;
    CXMLItem* first = buffer.GetPage(EWizardBufferPage::kOpeningCounts, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(buffer.GetPage(EWizardBufferPage::kOpeningCounts, true), first);
    // The second request must not have added a second page with the same number.
    EXPECT_EQ(buffer.GetPageList(false)->GetCount(), 1);
    EXPECT_EQ(first->GetAttribute(L"N"), CString(L"3"));
    EXPECT_EQ(buffer.GetPage(EWizardBufferPage::kOpenings, false), nullptr);
    // The page exists by now but its item list does not: the list is made separately, and only on
    // a request with create.
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kOpeningCounts, false), nullptr);
    EXPECT_NE(buffer.GetPageItems(EWizardBufferPage::kOpeningCounts, true), nullptr);

    CString text;
    buffer.WriteXML(text, true);
    // The 41 characters are the declaration's 39 and its CR LF, so the line end is checked as
    // well.
    EXPECT_EQ(text.Left(41), CString(L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"));
    // The blank after the name matters: a root written as a bare "<Root>" would not be found.
    EXPECT_NE(text.Find(L"<Root "), -1) << ToUtf8(text.Str());
    EXPECT_NE(text.Find(L"<P N=\"3\""), -1);
}

// Page 0's answers are written as "R" elements; a buffer read back from its own text must
// find them in the page's "I" list as the frame left them, and write the same text again.
TEST_F(WizardDocumentsTest, RuleAnswersReadBackFromTextStayOnPageZero)
{
    CXMLWizardFurniture rules;
    // One rule of each kind: T has two options, of which the default is the first, TT; W has none
    // and is answered by its own ID. That makes the two answers expected below.
    ASSERT_TRUE(rules.LoadFromUTF8(
        "<Root><Manufacturer Name=\"M\"><Rules>"
        "<R IDR=\"T\" TallUnit=\"1\"><R ID=\"TT\"/><R ID=\"TC\"/></R>"
        "<R IDR=\"W\" ID=\"1\" WallUnit=\"1\"/></Rules></Manufacturer></Root>"));
    CXMLWizardBuffer written;
    LoadBuffer(written, Rectangle("400cm", "300cm"));
    BuildDefaultRules(written, rules);
    CString text;
    written.WriteXML(text, true);
    // Without an "R" element in the text the reading half would prove nothing, so the test stops
    // here.
    ASSERT_NE(text.Find(L"<R "), -1) << ToUtf8(text.Str());

    CXMLWizardBuffer read;
    ASSERT_TRUE(read.LoadFromString(text));
    EXPECT_TRUE(read.HasRule(L"T"));
    EXPECT_TRUE(read.HasRule(L"W"));
    CXMLDataList* answers = read.GetPageItems(EWizardBufferPage::kRules, false);
    ASSERT_NE(answers, nullptr);
    ASSERT_EQ(answers->GetCount(), 2);
    EXPECT_EQ(answers->GetHead()->GetAttribute(L"ID"), CString(L"TT"));
    // The answers are reached through the page's item list but keep the element name they were
    // written with.
    EXPECT_EQ(answers->GetHead()->GetElementName(), CString(L"R"));
    EXPECT_EQ(answers->GetTail()->GetAttribute(L"WallUnit"), CString(L"1"));
    EXPECT_TRUE(IsOwnershipConsistent(read.GetRoot()));
    CString again;
    read.WriteXML(again, true);
    // Comparing the whole text catches what the single checks above miss, such as a lost attribute
    // or a changed order.
    EXPECT_EQ(ToUtf8(again.Str()), ToUtf8(text.Str()));
}

// With create, page 1 and its empty item list are made, but no item. The points hang below an
// item's profile, so the result is still null.
TEST_F(WizardDocumentsTest, ProfilePointsWithCreateLeaveOnlyAnEmptyPageOne)
{
    CXMLWizardBuffer buffer;
    EXPECT_EQ(buffer.GetProfilePoints(true), nullptr);
    ASSERT_NE(buffer.GetPage(EWizardBufferPage::kRoomShape, false), nullptr);
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kRoomShape, false)->GetCount(), 0);
    EXPECT_EQ(buffer.GetProfile(), nullptr);

    // Fills the same buffer, which already holds the empty page 1; the rectangle's four walls must
    // be found in it all the same.
    LoadBuffer(buffer, Rectangle("400cm", "300cm"));
    ASSERT_NE(buffer.GetProfilePoints(false), nullptr);
    EXPECT_EQ(buffer.GetProfilePoints(false)->GetCount(), 4);
}

// A furniture list is reached step by step: page 5, its item, then the child list. Create makes
// the page and the child list but never the item between them, so callers must expect null even
// when they ask with create.
TEST_F(WizardDocumentsTest, RulesAndFurnitureListsNeedTheirPages)
{
    CXMLWizardBuffer buffer;
    EXPECT_FALSE(buffer.HasRule(L"W"));
    EXPECT_EQ(buffer.GetPageList(false), nullptr);
    EXPECT_EQ(buffer.GetFurnitureChildList(L"A", false), nullptr);
    // With create page 5 is made but no item, so there is no list yet.
    EXPECT_EQ(buffer.GetFurnitureChildList(L"A", true), nullptr);

    ASSERT_TRUE(buffer.LoadFromUTF8("<Root><P N=\"0\"><I IDR=\"w\" ID=\"1\"/></P>"
                                    "<P N=\"5\"><I Path=\"Aldermoor\"/></P></Root>"));
    // The buffer stores "w" and is asked for "W": rule names are matched without regard to case.
    EXPECT_TRUE(buffer.HasRule(L"W"));
    EXPECT_FALSE(buffer.HasRule(L"T"));
    EXPECT_EQ(buffer.GetFurnitureChildList(L"A", false), nullptr);
    // The same call returned null above. The difference is the item that page 5 now has, under
    // which the "A" list can be made.
    EXPECT_NE(buffer.GetFurnitureChildList(L"A", true), nullptr);
}

TEST_F(WizardDocumentsTest, CornersWalkTheDirections)
{
    // 300cm, 200cm at 100 units per metre: (0,0) → +x 300 → y − (−1)·200 = 200 → ...
    CXMLWizardArch shapes;
    // The two sides are given in different units on purpose: "2m" must come out as 200 beside the
    // 300 of "300cm".
    const std::string text = "<Root>" + Rectangle("300cm", "2m") + "</Root>";
    ASSERT_TRUE(shapes.LoadFromUTF8(text.c_str()));
    shapes.RebuildProfiles();
    auto* profile = dynamic_cast<CXMLWizardArch::CItemProfile*>(shapes.GetProfiles()->GetFirstItem());
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->m_Points.GetSize(), 4);
    // Each point is the corner where its wall starts. The fourth wall leads from (0, 200) back to
    // the origin, which is not listed a second time.
    const double expected[4][2] = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(profile->m_Points[i].X, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(profile->m_Points[i].Y, expected[i][1]) << i;
    }
    EXPECT_TRUE(profile->m_ClosingPoints.IsEmpty());
}

// Each row gives the attributes of the first point and the flags they must lead to. Without
// attributes Visible, Edit and Dim are true and Open is false. Visible comes out false in both
// rows that write it, whether as "On" or as "off", while Dim stays true with "ON".
TEST_F(WizardDocumentsTest, PointFlagsFollowTheirDefaults)
{
    struct Case
    {
        const char* attributes;
        bool open, visible, edit, dim;
    } cases[] = {
        {"", false, true, true, true},
        {"Open=\"On\" Visible=\"On\"", true, false, true, true},
        {"Visible=\"off\" Edit=\"x\" Dim=\"ON\"", false, false, false, true},
        {"Open=\"1\"", false, true, true, true}, // only "On" opens
    };
    for (const Case& c : cases)
    {
        // The second point is needed because the last one is never editable: with a single point
        // the Edit column could not be tested. It carries Edit="On" to show that even this does
        // not help.
        const std::string profile =
            Profile(Point("A", 1, 0, "100cm", c.attributes) + Point("B", 0, 1, "100cm", "Edit=\"On\""));
        CXMLWizardBuffer buffer;
        LoadBuffer(buffer, profile);
        CXMLWizardArch::CPointArray points, closing;
        ASSERT_TRUE(CXMLWizardArch::LoadProfilePoints(buffer.GetProfile(), points, closing));
        ASSERT_EQ(points.GetSize(), 2);
        EXPECT_EQ(points[0].Open, c.open) << c.attributes;
        EXPECT_EQ(points[0].Visible, c.visible) << c.attributes;
        EXPECT_EQ(points[0].Edit, c.edit) << c.attributes;
        EXPECT_EQ(points[0].Dim, c.dim) << c.attributes;
        EXPECT_FALSE(points[1].Edit) << "the last point is never editable";
    }
    CXMLWizardArch::CPointArray points, closing;
    // Without a profile the load reports failure, so callers can pass on a null GetProfile result.
    EXPECT_FALSE(CXMLWizardArch::LoadProfilePoints(nullptr, points, closing));
}

// Wall A has a length for the current language, 250cm, which wins over its plain 100cm. Wall B has
// one for Spanish only, so its plain 2m counts.
TEST_F(WizardDocumentsTest, TheLocalizedLengthComesFirst)
{
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Profile(Point("A", 1, 0, "100cm", "Length_ENU=\"250cm\"") +
                               Point("B", 0, 1, "2m", "Length_ESP=\"9m\"")));
    CXMLWizardArch::CPointArray points, closing;
    ASSERT_TRUE(CXMLWizardArch::LoadProfilePoints(buffer.GetProfile(), points, closing));
    EXPECT_DOUBLE_EQ(points[0].Length.GetDrawingValue(), 250.0);
    EXPECT_DOUBLE_EQ(points[1].Length.GetDrawingValue(), 200.0);
    // B starts where A ends, at 250 and not at 100: the corners are walked with the localized
    // length too.
    EXPECT_DOUBLE_EQ(points[1].X, 250.0);
}

// The walls skip the letter D, which the closing wall then takes. It starts at the sixth corner,
// (100, 200), and runs 100 along +x to (200, 200), the fifth corner.
TEST_F(WizardDocumentsTest, ShapeTwoGetsItsClosingWallAtTheSixthCorner)
{
    // Six walls of 100: corners (0,0) (100,0) (100,100) (200,100) (200,200) (100,200).
    const std::string six = Point("A", 1, 0, "100cm") + Point("B", 0, -1, "100cm") +
                            Point("C", 1, 0, "100cm") + Point("E", 0, -1, "100cm") +
                            Point("F", -1, 0, "100cm") + Point("G", 0, 1, "100cm");
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Profile(six, "Shape=\"2\""));
    CXMLWizardArch::CPointArray points, closing;
    ASSERT_TRUE(CXMLWizardArch::LoadProfilePoints(buffer.GetProfile(), points, closing));
    ASSERT_EQ(closing.GetSize(), 1);
    EXPECT_EQ(closing[0].Id, CString(L"D"));
    EXPECT_DOUBLE_EQ(closing[0].X, 100.0);
    EXPECT_DOUBLE_EQ(closing[0].Y, 200.0);
    EXPECT_DOUBLE_EQ(closing[0].vX, 1.0);
    EXPECT_DOUBLE_EQ(closing[0].Length.GetDrawingValue(), 100.0);

    // Two walls do not reach a sixth corner, so the same shape number gives no closing wall and
    // the load still succeeds.
    CXMLWizardBuffer five;
    LoadBuffer(five, Profile(Point("A", 1, 0, "100cm") + Point("B", 0, -1, "100cm"), "Shape=\"2\""));
    // The arrays still hold the first shape's results; emptied, they make the check below speak
    // for the second load alone.
    points.RemoveAll();
    closing.RemoveAll();
    ASSERT_TRUE(CXMLWizardArch::LoadProfilePoints(five.GetProfile(), points, closing));
    EXPECT_TRUE(closing.IsEmpty());
}

// The element name decides the class of the item: "profile" gives a CItemProfile, while "Other"
// gives a plain CItemItem.
TEST_F(WizardDocumentsTest, ProfilesComeFromTheFactoryWithTheirNames)
{
    CXMLWizardArch shapes;
    ASSERT_TRUE(shapes.LoadFromUTF8(
        "<Root><profile Name=\"Square\" Name_ESP=\"Cuadrado\"/><Other/></Root>"));
    auto* profile = dynamic_cast<CXMLWizardArch::CItemProfile*>(
        shapes.GetRoot()->FindChildList(L"profile")->GetFirstItem());
    ASSERT_NE(profile, nullptr);
    // There is no Name_ENU, so the plain Name is shown. After the switch to Spanish the same item
    // shows Name_ESP; the name is looked up at each call.
    EXPECT_EQ(profile->GetDisplayName(), CString(L"Square"));
    m_settings.Language(L"ESP");
    EXPECT_EQ(profile->GetDisplayName(), CString(L"Cuadrado"));
    EXPECT_NE(dynamic_cast<CXMLWizardArch::CItemItem*>(
                  shapes.GetRoot()->FindChildList(L"Other")->GetFirstItem()),
              nullptr);
}

// The search returns null, without failing, for rules that were never loaded, for an empty name
// and for a name that is not there.
TEST_F(WizardDocumentsTest, ManufacturersAreFoundWithoutRegardToCase)
{
    CXMLWizardFurniture rules;
    EXPECT_EQ(rules.FindManufacturer(L"Aldermoor"), nullptr);
    ASSERT_TRUE(rules.LoadFromUTF8("<Root><Manufacturer Name=\"Aldermoor\" Path=\"Aldermoor\" "
                                   "File=\"kitchen.xml\"><Rules><R IDR=\"T\" ID=\"1\"><R ID=\"a\"/>"
                                   "</R></Rules></Manufacturer></Root>"));
    ASSERT_NE(rules.FindManufacturer(L"ALDERMOOR"), nullptr);
    EXPECT_EQ(rules.FindManufacturer(L""), nullptr);
    EXPECT_EQ(rules.FindManufacturer(L"Other"), nullptr);
}
} // namespace
