// Length comparison and the wall lengths step.
#include "WizardTestSupport.h"

#include "model/PageData.h"
#include "model/WallLengths.h"
#include "model/WizardValues.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

namespace
{
class WizardWallLengthsTest : public CWizardTest
{
protected:
    static CString Attribute(CXMLWizardBuffer& buffer, EWizardBufferPage page, const wchar_t* id,
                             const wchar_t* name)
    {
        // The false asks for the page as it is: a page never written comes back as nullptr, as the
        // test of bad lengths expects.
        const CXMLItem* item = FindItemByAttribute(buffer.GetPageItems(page, false), L"Id", id);
        // The marker tells a missing wall apart from a wall whose attribute has some other value.
        return item ? item->GetAttribute(name) : CString(L"<none>");
    }
};

// The result is 1 when the first length is greater, -1 when it is smaller and 0 within the
// tolerance. 1200.004cm against 12m differs by 0.004 cm, under 0.005, so the two count as equal.
TEST_F(WizardWallLengthsTest, CompareLengthsHasATolerance)
{
    struct Case
    {
        const wchar_t* first;
        const wchar_t* second;
        int result;
    } cases[] = {
        {L"12.00004m", L"12m", 0},   // within 0.005 m
        {L"1200.01cm", L"12m", 1},   // 0.01 cm beyond, tolerance 0.005 cm
        {L"1200.004cm", L"12m", 0},
        {L"3m", L"300cm", 0},
        {L"299cm", L"3m", -1},
        {L"0cm", L"0u", 0},
        {L"-1cm", L"0u", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareLengths(COrnelUnit(c.first), COrnelUnit(c.second)), c.result)
            << c.first << " " << c.second;
}

// Each case spoils a single wall, so the reported row is known. The store must return false, give
// the message and the row, and write nothing.
TEST_F(WizardWallLengthsTest, BadLengthsStopTheStepWithOneMessage)
{
    // The label ends in a space because the limit, 1200cm, is appended to it. It is the only label
    // loaded here, and the other messages are expected in Spanish.
    LoadLabels("<Label ID=\"ID_LONG_WALL\" ENU=\"Walls cannot be longer than \"/>");
    // 1e300 still fits a double while 1e400 is beyond its range, and both must be reported as too
    // long. Text without a number gets the same message as an empty box, and a negative length the
    // same as zero.
    struct Case
    {
        const wchar_t* lengths[4]; // A, B, C, D of the rectangle
        const wchar_t* message;
        // Counted from 0 in the order of the rows, so 1 is wall B and 3 is wall D.
        int row;
    } cases[] = {
        {{L"1200.01cm", L"300cm", L"400cm", L"300cm"}, L"Walls cannot be longer than 1200cm", 0},
        {{L"400cm", L"1e300", L"400cm", L"300cm"}, L"Walls cannot be longer than 1200cm", 1},
        {{L"400cm", L"1e400", L"400cm", L"300cm"}, L"Walls cannot be longer than 1200cm", 1},
        {{L"", L"300cm", L"400cm", L"300cm"}, L"Una de las cajas esta vacia", 0},
        {{L"400cm", L"abc", L"400cm", L"300cm"}, L"Una de las cajas esta vacia", 1},
        {{L"0cm", L"300cm", L"400cm", L"300cm"}, L"Los muros no pueden medir menos de 0.01cm", 0},
        {{L"400cm", L"-5", L"400cm", L"300cm"}, L"Los muros no pueden medir menos de 0.01cm", 1},
        // D of 350 ends 50 past the start corner: the room does not close.
        {{L"400cm", L"300cm", L"400cm", L"350cm"}, L"Los muros no cierran la habitacion", 3},
    };
    for (const auto& c : cases)
    {
        CXMLWizardBuffer buffer;
        // The profile is a valid 400 by 300 room in each case, so a refusal can only come from the
        // typed rows. The fresh buffer keeps one case from affecting the next.
        LoadBuffer(buffer, Rectangle("400cm", "300cm"));
        const std::vector<SWallRow> rows = {{L"A", c.lengths[0]}, {L"B", c.lengths[1]},
                                            {L"C", c.lengths[2]}, {L"D", c.lengths[3]}};
        CString message;
        // Starts at -1 so that an expected row of 0 must really have been written by the call.
        int row = -1;
        EXPECT_FALSE(StoreWallRows(buffer, rows, false, message, row)) << c.message;
        EXPECT_EQ(message, CString(c.message));
        EXPECT_EQ(row, c.row) << c.message;
        // The page of walls must not even be created when the rows are refused.
        EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kWalls, false), nullptr)
            << "nothing written";
    }
}

TEST_F(WizardWallLengthsTest, CrossingWallsAreRefused)
{
    // A Z of walls A +x 400, B −y... : B runs back over A when it points the other way.
    CXMLWizardBuffer buffer;
    // A runs from (0, 0) to (400, 0) and B turns back along it to (300, 0), so the two overlap for
    // 100 cm. C has no length and gets no row.
    LoadBuffer(buffer, Profile(Point("A", 1, 0, "400cm") + Point("B", -1, 0, "100cm") +
                               Point("C", 0, -1, "", "Visible=\"On\"")));
    CString message;
    int row = -1;
    EXPECT_FALSE(StoreWallRows(buffer, {{L"A", L"400cm"}, {L"B", L"100cm"}}, false, message, row));
    EXPECT_EQ(message, CString(L"Los muros no se pueden superponer"));
    // The row is that of B, the later of the two walls that overlap.
    EXPECT_EQ(row, 1);

    // A room that crosses itself: A +x 400, B −y 300 (down to y 300), C −x 100, D +y 400
    // (up to y −100) crosses A.
    CXMLWizardBuffer crossing;
    LoadBuffer(crossing, Profile(Point("A", 1, 0, "400cm") + Point("B", 0, -1, "300cm") +
                                 Point("C", -1, 0, "100cm") + Point("D", 0, 1, "400cm") +
                                 Point("E", 0, 0, "", "Visible=\"On\"")));
    // D runs from (300, 300) to (300, -100) and meets A at (300, 0). VY points up while y grows
    // downwards, which is why B with VY -1 ends at y 300.
    EXPECT_FALSE(StoreWallRows(crossing,
                               {{L"A", L"400cm"}, {L"B", L"300cm"}, {L"C", L"100cm"}, {L"D", L"400cm"}},
                               false, message, row));
    EXPECT_EQ(message, CString(L"Los muros no se pueden superponer"));
    // message and row are reused from the first room, so the row must move from 1 to 3.
    EXPECT_EQ(row, 3);
}

TEST_F(WizardWallLengthsTest, PageTwoKeepsProfileOrderAndReadsAbsentVisibleAsOn)
{
    CXMLWizardBuffer buffer;
    // B comes before A on purpose, so sorting by Id would show. B is also the point given without
    // Visible.
    LoadBuffer(buffer, Profile(Point("B", 1, 0, "400cm", "") + Point("A", 0, -1, "300cm") +
                               Point("C", -1, 0, "400cm") + Point("D", 0, 1, "300cm")));
    // With nullptr for the stored walls, the lengths come from the profile points alone.
    const std::vector<SWallRow> rows = FillWallRows(buffer.GetProfilePoints(false), nullptr, 0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].id, CString(L"B"));
    CString message;
    int row = -1;
    ASSERT_TRUE(StoreWallRows(buffer, rows, false, message, row)) << ToUtf8(message.Str());
    CXMLDataList* page2 = buffer.GetPageItems(EWizardBufferPage::kWalls, false);
    // The count is asserted first because the next check reads the first item.
    ASSERT_EQ(page2->GetCount(), 4);
    EXPECT_EQ(page2->GetFirstItem()->GetAttribute(L"Id"), CString(L"B"));
    // The absent attribute is written out as On, so the page states it for each reader.
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"B", L"Visible"), CString(L"On"));
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"B", L"Length_ENU"), CString(L"400cm"));
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"B", L"AutoFurnish"), CString(L"1"));
    // The direction is carried over from the profile point, since the rows hold only an id and a
    // length.
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"A", L"VY"), CString(L"-1"));
}

TEST_F(WizardWallLengthsTest, AShapeWithoutItsLastLengthGetsAClosingWall)
{
    // A +x 400, B −y 300 to (400, 300), C −x 100 to (300, 300); D has no length: it runs from
    // L = (300, 300) to F = (0, 0): d = √(300² + 300²) = 424.26; VX = (0 − 300)/d = −0.7071…,
    // VY = (300 − 0)/d = 0.7071….
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Profile(Point("A", 1, 0, "400cm") + Point("B", 0, -1, "300cm") +
                               Point("C", -1, 0, "100cm") + Point("D", 0, 0, "")));
    std::vector<SWallRow> rows = FillWallRows(buffer.GetProfilePoints(false), nullptr, 0);
    // Four points give three rows: D has no length to type, because it is worked out from the
    // other walls.
    ASSERT_EQ(rows.size(), 3u);
    CString message;
    int row = -1;
    ASSERT_TRUE(StoreWallRows(buffer, rows, false, message, row)) << ToUtf8(message.Str());
    // This mark tells the computed wall from a typed one when the page is read again.
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"D", L"AutoWall"), CString(L"1"));
    // The length is rounded to two decimals, 424.264 to 424.26, while the direction below keeps
    // enough digits to match within 1e-8.
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"D", L"Length"), CString(L"424.26cm"));
    EXPECT_NEAR(ReadLeadingDouble(Attribute(buffer, EWizardBufferPage::kWalls, L"D", L"VX").Str()),
                -0.70710678, 1e-8);
    EXPECT_NEAR(ReadLeadingDouble(Attribute(buffer, EWizardBufferPage::kWalls, L"D", L"VY").Str()),
                0.70710678, 1e-8);
    // Shown again, the closing wall has no row; stored again, it is computed again alone.
    rows = FillWallRows(buffer.GetProfilePoints(false),
                        buffer.GetPageItems(EWizardBufferPage::kWalls, false), 0);
    // The stored page now holds a length for D, yet D still gets no row.
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(StoreWallRows(buffer, rows, false, message, row));
    // The count stays at 4, so the recomputed wall replaces the earlier one instead of being added
    // to it.
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kWalls, false)->GetCount(), 4);
}

TEST_F(WizardWallLengthsTest, GoingBackWritesWhatWasTypedUnchecked)
{
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Rectangle("400cm", "300cm"));
    CString message;
    int row = -1;
    // With true for going back, 2000cm is stored although it is over the 1200cm limit and the
    // walls no longer close. With false these rows would be refused.
    ASSERT_TRUE(StoreWallRows(buffer, {{L"A", L"2000cm"}, {L"B", L"300cm"}, {L"C", L"400cm"},
                                       {L"D", L"300cm"}},
                              true, message, row));
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"A", L"Length"), CString(L"2000cm"));
    EXPECT_TRUE(message.IsEmpty());
}

TEST_F(WizardWallLengthsTest, RowsAreShownWithTheDecimalsAndStoredLengthsWin)
{
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Rectangle("300.4cm", "200cm"));
    std::vector<SWallRow> rows = FillWallRows(buffer.GetProfilePoints(false), nullptr, 0);
    // With 0 decimals, 300.4cm is shown as 300cm.
    EXPECT_EQ(rows[0].length, CString(L"300cm"));

    // Page 1 gives wall A 300cm, while page 2 holds 123.45cm for A and nothing for the other
    // walls.
    ASSERT_TRUE(buffer.LoadFromUTF8(
        ("<Root><P N=\"1\"><I>" + Rectangle("300cm", "200cm") +
         "</I></P><P N=\"2\"><I Id=\"A\" Length=\"123.45cm\"/></P></Root>").c_str()));
    rows = FillWallRows(buffer.GetProfilePoints(false),
                        buffer.GetPageItems(EWizardBufferPage::kWalls, false), 1);
    // The stored length wins over the 300cm of the profile and is shown with one decimal.
    EXPECT_EQ(rows[0].length, CString(L"123.5cm"));
    const CXMLItem* a = FindItemByAttribute(buffer.GetProfilePoints(false), L"Id", L"A");
    // Filling the rows also writes the shown length back to the profile point, so the call is not
    // a plain read.
    EXPECT_EQ(a->GetAttribute(L"Length_ENU"), CString(L"123.5cm"));
}

TEST_F(WizardWallLengthsTest, TypedLengthsReachTheProfileAsTyped)
{
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Rectangle("400cm", "300cm"));
    CXMLDataList* points = buffer.GetProfilePoints(false);
    // The lower case id finds wall A, so ids are matched without regard to case.
    EXPECT_TRUE(SetWallLength(points, L"a", L"2.5m"));
    // The text keeps its unit and is not converted to centimetres.
    EXPECT_EQ(FindItemByAttribute(points, L"Id", L"A")->GetAttribute(L"Length"), CString(L"2.5m"));
    // Nothing is checked at this point, so the call succeeds even for text that is no length.
    // StoreWallRows refuses it when the step is stored by Next.
    EXPECT_TRUE(SetWallLength(points, L"B", L"abc"));
    EXPECT_EQ(FindItemByAttribute(points, L"Id", L"B")->GetAttribute(L"Length_ENU"), CString(L"abc"));
    // An id that no point has is reported by false.
    EXPECT_FALSE(SetWallLength(points, L"Z", L"1m"));
}
} // namespace

namespace
{
TEST_F(WizardWallLengthsTest, ClosingWallOfNoLengthIsNotWritten)
{
    // A +x 100 and B −x 100 end where A began: D would run from (0,0) to (0,0). Going back
    // stores without checks, and no wall of no length comes out.
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Profile(Point("A", 1, 0, "100cm") + Point("B", -1, 0, "100cm") +
                               Point("D", 0, 0, "")));
    CString message;
    int row = -1;
    // Going back is needed to get this far, since B lies on top of A and the checks of Next would
    // refuse it.
    ASSERT_TRUE(StoreWallRows(buffer, {{L"A", L"100cm"}, {L"B", L"100cm"}}, true, message, row));
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kWalls, false)->GetCount(), 2);
    // The marker shows that D is absent from the page, not present with an empty length.
    EXPECT_EQ(Attribute(buffer, EWizardBufferPage::kWalls, L"D", L"Length"), CString(L"<none>"));
}

TEST_F(WizardWallLengthsTest, AnotherShapeEmptiesTheWallLengths)
{
    CXMLWizardBuffer buffer;
    LoadBuffer(buffer, Rectangle("400cm", "300cm"));
    CString message;
    int row = -1;
    // Fills the page with four walls first, so that there is something to keep or to drop.
    ASSERT_TRUE(StoreWallRows(buffer, FillWallRows(buffer.GetProfilePoints(false), nullptr, 0),
                              false, message, row));
    CXMLWizardBuffer shapes;
    LoadBuffer(shapes, Rectangle("500cm", "200cm"));
    // The pointer comes from shapes, which stays in scope for both calls below.
    const CXMLItem* other = shapes.GetProfile();
    // The same shape again keeps the lengths; another one drops them.
    StoreShape(buffer, 0, *other);
    // The shape number decides, not the profile: both calls pass the same 500 by 200 room, yet the
    // one with number 0 keeps the four walls.
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kWalls, false)->GetCount(), 4);
    StoreShape(buffer, 1, *other);
    // The page still exists but is empty, unlike a page that was never written.
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kWalls, false)->GetCount(), 0);
    // The new shape replaces the stored one, so the page holds one item after two stores.
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kRoomShape, false)->GetCount(), 1);
    EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kRoomShape, false)
                  ->GetFirstItem()
                  ->GetAttribute(L"Architecture"),
              CString(L"1"));
    // The profile points now come from the new shape: wall A has its 500cm in place of the first
    // room's 400cm.
    EXPECT_EQ(FindItemByAttribute(buffer.GetProfilePoints(false), L"Id", L"A")->GetAttribute(L"Length"),
              CString(L"500cm"));
}
} // namespace
