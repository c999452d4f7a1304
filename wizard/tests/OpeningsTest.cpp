// The counts, the door and window step and the checks of each opening.
#include "WizardTestSupport.h"

#include "model/AutoFurnish.h"
#include "model/OpeningChecks.h"
#include "model/PageData.h"
#include "model/PlanPreview.h"
#include "model/WallLengths.h"
#include "xml/XMLLists.h"

#include <cmath>

namespace
{
// Exercises the wizard's opening model on a room whose walls A to D are 400, 300, 400 and 300
// long, without showing a page. The fixture turns the profile points into wall rows and stores
// them first, because the checks look up an opening's wall by its letter there. Openings are then
// built as loose items and given to a check directly, or put in page 4, where later checks find
// them as neighbours. The tests go from single checks and corner clashes to the stored counts, the
// list that a page edits and writes back, and the geometry drawn for the preview.
class WizardOpeningsTest : public CWizardTest
{
protected:
    // The 400 × 300 rectangle with its walls stored in page 2.
    void SetUp() override
    {
        CWizardTest::SetUp();
        // A fatal assertion in the base set-up leaves just that function, so its failure has to be
        // asked for here before the buffer is filled.
        if (HasFatalFailure())
            return;
        LoadBuffer(m_Buffer, Rectangle("400cm", "300cm"));
        CString message;
        int row = -1;
        // A fatal failure here keeps the test body from running, so no test works on a buffer
        // without walls.
        ASSERT_TRUE(StoreWallRows(m_Buffer, FillWallRows(m_Buffer.GetProfilePoints(false), nullptr, 0),
                                  false, message, row));
    }
    // The item is created by the buffer but belongs to no page yet: the caller either deletes it
    // or hands it to a list. The order text also becomes the name, and the lengths are texts with
    // their unit, as the checks read them.
    CXMLItem* Opening(const wchar_t* type, const wchar_t* order, const wchar_t* wall,
                      const wchar_t* left, const wchar_t* width, const wchar_t* height,
                      const wchar_t* elevation = L"0cm")
    {
        CXMLItem* item = m_Buffer.CreateItem(L"I");
        item->SetAttribute(L"Type", type);
        item->SetAttribute(L"Name", order);
        item->SetAttribute(L"Order", order);
        item->SetAttribute(L"Wall", wall);
        item->SetAttribute(L"Left", left);
        item->SetAttribute(L"Width", width);
        item->SetAttribute(L"Height", height);
        item->SetAttribute(L"Elevation", elevation);
        return item;
    }
    // Stores a checked opening in page 4.
    void Store(CXMLItem* item)
    {
        // Set by hand, without running the checks, so a test can place whatever neighbour it
        // needs. It is the same mark that StoreOpeningList leaves on a list that passed.
        item->SetAttribute(L"IsValid", L"1");
        AddItemToList(item, m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, true));
    }
    CXMLWizardBuffer m_Buffer;
};

TEST_F(WizardOpeningsTest, OpeningChecksInTheirOrder)
{
    // Rows that break more than one rule fix the order of the checks. With all sizes 0 both the
    // width and the height are wrong, and the width message is expected, so the width is tested
    // before the empty height. The limits themselves pass: 310 + 90 = 400 ends exactly at the end
    // of A, while 311 + 90 = 401 does not fit.
    struct Case
    {
        const char* what;
        bool door;
        const wchar_t* wall;
        const wchar_t* left;
        const wchar_t* width;
        const wchar_t* height;
        const wchar_t* elevation;
        const wchar_t* message; // empty: passes
    } cases[] = {
        {"fits", true, L"A", L"10cm", L"90cm", L"210cm", L"0cm", L""},
        {"ends at the wall's end", true, L"A", L"310cm", L"90cm", L"210cm", L"0cm", L""},
        {"1 cm past the end", true, L"A", L"311cm", L"90cm", L"210cm", L"0cm", L"Puerta 1 no cabe en el muro"},
        {"door too high", true, L"A", L"10cm", L"90cm", L"251cm", L"0cm",
         L"Los elementos no pueden tener una altura mayor de 250cm"},
        {"window above the wall", false, L"A", L"10cm", L"90cm", L"10cm", L"260cm",
         L"Los elementos no pueden tener una altura mayor de 250cm"},
        // 150 + 120 = 270 > 250 although neither alone is.
        {"window top above the wall", false, L"A", L"10cm", L"90cm", L"120cm", L"150cm",
         L"Los elementos no pueden tener una altura mayor de 250cm"},
        {"window below the floor", false, L"A", L"10cm", L"90cm", L"100cm", L"-0.5cm",
         L"Ventana 1 no puede estar a una altura inferior a 0"},
        {"door below the floor is not tested", true, L"A", L"10cm", L"90cm", L"100cm", L"-0.5cm", L""},
        {"too narrow", true, L"A", L"10cm", L"0.29m", L"210cm", L"0cm",
         L"Los elementos no pueden tener un ancho menor de 30cm"},
        {"widest passes", true, L"A", L"10cm", L"2.5m", L"210cm", L"0cm", L""},
        {"too wide", true, L"A", L"10cm", L"2.51m", L"210cm", L"0cm",
         L"Los elementos no pueden tener un ancho mayor de 250cm"},
        {"sizes still 0", true, L"A", L"0", L"0", L"0", L"0", L"Los elementos no pueden tener un ancho menor de 30cm"},
        {"no height", false, L"A", L"10cm", L"90cm", L"0", L"100cm", L"Una de las cajas esta vacia"},
        {"as wide as allowed on B", true, L"B", L"0cm", L"2.5m", L"210cm", L"0cm", L""},
        {"before the wall", true, L"A", L"-1cm", L"90cm", L"210cm", L"0cm", L"Puerta 1 no puede estar fuera del muro"},
        {"wall gone", true, L"Z", L"10cm", L"90cm", L"210cm", L"0cm", L"Puerta 1 no puede estar fuera del muro"},
    };
    for (const Case& c : cases)
    {
        CXMLItem* item = Opening(c.door ? L"Door" : L"Window", L"1", c.wall, c.left, c.width,
                                 c.height, c.elevation);
        CString message;
        // The expected text decides both results: an empty one means the check returns true and
        // leaves the message empty. The null list means there are no other openings to compare
        // with, so overlaps and corners play no part here.
        EXPECT_EQ(CheckOpening(&m_Buffer, c.door, *item, nullptr, message), CString(c.message).IsEmpty())
            << c.what;
        EXPECT_EQ(message, CString(c.message)) << c.what;
        delete item;
    }
    // Wider than its wall: B is 300, a window 2.5 m passes; with the wall at 2 m it fails.
    LoadPreferences("<Var Nemo=\"Window_Max_Width\" Value=\"5m\"/>");
    // With the maximum raised to 5 m, 310 gets past the width limit and meets the wall's 300;
    // under the default of 250 the maximum width would refuse it first. The opening also runs past
    // the end of B, so the message expected below shows that the comparison with the wall comes
    // before the test of its end.
    CXMLItem* wide = Opening(L"Window", L"2", L"B", L"0cm", L"310cm", L"100cm", L"100cm");
    CString message;
    EXPECT_FALSE(CheckOpening(&m_Buffer, false, *wide, nullptr, message));
    EXPECT_EQ(message, CString(L"Los elementos no pueden ser mayores que el muro"));
    delete wide;
}

TEST_F(WizardOpeningsTest, OverlapsOnOneWallAndClashesAtCorners)
{
    // Takes 100 to 190 on A, the range named in the messages below.
    Store(Opening(L"Door", L"1", L"A", L"100cm", L"90cm", L"210cm"));
    // Ranges that share just an end point do not overlap: a window from 190 and one ending at 10 +
    // 90 = 100 both pass, while one from 189 reaches 1 cm into the door.
    struct Case
    {
        const char* what;
        const wchar_t* type;
        const wchar_t* wall;
        const wchar_t* left;
        const wchar_t* width;
        const wchar_t* message;
    } cases[] = {
        {"touching after", L"Window", L"A", L"190cm", L"90cm", L""},
        {"touching before", L"Window", L"A", L"10cm", L"90cm", L""},
        {"1 cm over", L"Window", L"A", L"189cm", L"90cm",
         L"Ya hay un elemento colocado entre 100cm y 190cm en el muro A"},
        {"same place", L"Window", L"A", L"100cm", L"90cm",
         L"Ya hay un elemento colocado entre 100cm y 190cm en el muro A"},
        {"other wall", L"Window", L"C", L"100cm", L"90cm", L""},
    };
    for (const Case& c : cases)
    {
        // Never stored and deleted after its check, so the cases do not see each other and the
        // door stays their one neighbour.
        CXMLItem* item = Opening(c.type, L"1", c.wall, c.left, c.width, L"100cm", L"50cm");
        CString message;
        EXPECT_EQ(CheckOpening(&m_Buffer, false, *item,
                               m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false), message),
                  CString(c.message).IsEmpty())
            << c.what;
        EXPECT_EQ(message, CString(c.message)) << c.what;
        delete item;
    }

    // A window in the last 30 cm of D (D is 300 long: 280..300) and a door within 30 cm of
    // the start of A: the rectangle's corners turn a quarter each, so they clash.
    Store(Opening(L"Window", L"1", L"D", L"280cm", L"20cm", L"100cm", L"100cm"));
    // Takes 20 to 80 on A and so stays clear of the stored door at 100. Nothing on its own wall
    // refuses it, which leaves the corner with D as the cause.
    CXMLItem* door = Opening(L"Door", L"2", L"A", L"20cm", L"60cm", L"210cm");
    CString message;
    EXPECT_FALSE(CheckOpening(&m_Buffer, true, *door,
                              m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false), message));
    // The first 56 characters are the fixed part of the sentence; the rest says on which side the
    // clash is. D comes before A in the closed room, hence the search for the word for the
    // previous wall.
    EXPECT_EQ(message.Left(56), CString(L"No se puede colocar este elemento en esa posicion porque"));
    EXPECT_NE(message.Find(L"anterior"), -1);
    // Two windows there do not clash.
    CXMLItem* window = Opening(L"Window", L"2", L"A", L"20cm", L"60cm", L"100cm", L"100cm");
    // Same wall, left and width as the refused door, so a corner clash needs a door on at least
    // one side.
    EXPECT_TRUE(CheckOpening(&m_Buffer, false, *window,
                             m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false), message))
        << ToUtf8(message.Str());
    delete door;
    delete window;
}

TEST_F(WizardOpeningsTest, NeighboursWrapRoundAClosedRoom)
{
    CAutoFurnish engine(&m_Buffer);
    EXPECT_TRUE(engine.IsOutlineClosed());
    CString previous, next;
    bool start = false, end = false;
    // A is the first wall, so finding D before it depends on the outline being closed. Both flags
    // start as false, which means the call itself has to set them.
    engine.GetCornerFlags(L"A", previous, start, next, end);
    EXPECT_EQ(previous, CString(L"D"));
    EXPECT_EQ(next, CString(L"B"));
    EXPECT_TRUE(start);
    EXPECT_TRUE(end);

    // The open U: A, B, C and an open D; no wrap at either end.
    CXMLWizardBuffer open;
    // D is marked open and has no length, so the outline does not count as closed although four
    // points are listed.
    LoadBuffer(open, Profile(Point("A", 1, 0, "400cm") + Point("B", 0, -1, "300cm") +
                             Point("C", -1, 0, "400cm") +
                             Point("D", 0, 1, "", "Open=\"On\" Visible=\"On\"")));
    CString message;
    int row = -1;
    ASSERT_TRUE(StoreWallRows(open, FillWallRows(open.GetProfilePoints(false), nullptr, 0), false,
                              message, row));
    CAutoFurnish openEngine(&open);
    EXPECT_FALSE(openEngine.IsOutlineClosed());
    // The marker text shows that an output without a neighbour is left untouched rather than
    // emptied. A caller must therefore initialise both strings before the call.
    previous = L"unchanged";
    next = L"unchanged";
    openEngine.GetNeighbourWalls(L"A", previous, next);
    EXPECT_EQ(previous, CString(L"unchanged"));
    EXPECT_EQ(next, CString(L"B"));
}

TEST_F(WizardOpeningsTest, CountsDecideTheStepsAndKeepTheTexts)
{
    // The limit of 4 holds for doors and windows separately: 4 and 4 pass together, 5 of either
    // kind is refused. An empty text counts as none. In refused rows the two wanted flags are not
    // looked at, since the loop moves on before comparing them.
    struct Case
    {
        const wchar_t* doors;
        const wchar_t* windows;
        bool goingBack;
        bool result;
        bool doorsWanted, windowsWanted;
        const wchar_t* message = L"No se pueden colocar mas de 4 puertas o ventanas";
    } cases[] = {
        {L"4", L"4", false, true, true, true},
        {L"5", L"1", false, false, false, false},
        {L"1", L"5", false, false, false, false},
        // Counts are whole numbers in digits: anything else is refused, not counted 0 or 2.
        {L"abc", L"0", false, false, false, false, L"Please enter an integer."},
        {L"0", L"-2", false, false, false, false, L"Please enter an integer."},
        {L"2,5", L"0", false, false, false, false, L"Please enter an integer."},
        {L"", L"2", false, true, false, true},
        {L"9", L"0", true, true, true, false},
        {L"2,5", L"0", true, true, true, false}, // going back stores the texts unchecked
    };
    for (const auto& c : cases)
    {
        CXMLWizardBuffer buffer;
        // Page 4 starts with one opening of each kind, the window's type in lower case. With 9
        // doors and 0 windows one item must remain, so the removal has to match types without
        // regard to case.
        ASSERT_TRUE(buffer.LoadFromUTF8("<Root><P N=\"4\"><I Type=\"Door\"/><I Type=\"window\"/></P></Root>"));
        SOpeningCounts counts;
        counts.doors = c.doors;
        counts.windows = c.windows;
        CString message;
        EXPECT_EQ(StoreOpeningCounts(buffer, counts, c.goingBack, message), c.result) << c.doors;
        if (!c.result)
        {
            EXPECT_EQ(message, CString(c.message));
            // A refusal writes nothing: page 3 is not even created.
            EXPECT_EQ(buffer.GetPage(EWizardBufferPage::kOpeningCounts, false), nullptr);
            continue;
        }
        EXPECT_EQ(counts.doorsWanted, c.doorsWanted) << c.doors;
        EXPECT_EQ(counts.windowsWanted, c.windowsWanted) << c.windows;
        // Page 3 keeps the texts as typed, not as numbers, so an empty text or "2,5" comes back
        // unchanged when the page is shown again.
        const CXMLItem* page3 =
            buffer.GetPageItems(EWizardBufferPage::kOpeningCounts, false)->GetFirstItem();
        EXPECT_EQ(page3->GetAttribute(L"Doors"), CString(c.doors));
        EXPECT_EQ(page3->GetAttribute(L"Windows"), CString(c.windows));
        // Openings of a kind that is no longer wanted are dropped from page 4, and those of a
        // wanted kind stay.
        EXPECT_EQ(buffer.GetPageItems(EWizardBufferPage::kOpenings, false)->GetCount(),
                  (c.doorsWanted ? 1 : 0) + (c.windowsWanted ? 1 : 0));
    }
}

TEST_F(WizardOpeningsTest, OpeningListsAreStoredAndTakenBack)
{
    CXMLDataList openings;
    // Page 4 holds no doors yet, so both are made new: numbered from 1, on the given wall A and
    // with sizes of 0 for the user to fill in.
    BuildOpeningList(m_Buffer, L"Door", 2, L"A", openings);
    ASSERT_EQ(openings.GetCount(), 2);
    EXPECT_EQ(openings.GetTail()->GetAttribute(L"Name"), CString(L"2"));
    EXPECT_EQ(openings.GetTail()->GetAttribute(L"Width"), CString(L"0"));

    // Untouched sizes fail the narrowest width, and nothing of the kind stays in page 4.
    CString next = L"0cm", message;
    EXPECT_FALSE(StoreOpeningList(m_Buffer, true, openings, false, next, message));
    EXPECT_EQ(m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false)->GetCount(), 0);
    // Going back stores them unchecked.
    EXPECT_TRUE(StoreOpeningList(m_Buffer, true, openings, true, next, message));
    // The mark 0 tells these unchecked openings apart from ones that passed.
    EXPECT_EQ(m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false)
                  ->GetHead()
                  ->GetAttribute(L"IsValid"),
              CString(L"0"));

    // The page's own list is still usable after being stored, so the same items are edited and
    // stored again. The first door becomes 10 to 100 on A, the second 100 to 180 on B.
    openings.GetHead()->SetAttribute(L"Left", L"10cm");
    openings.GetHead()->SetAttribute(L"Width", L"90cm");
    openings.GetHead()->SetAttribute(L"Height", L"210cm");
    openings.GetTail()->SetAttribute(L"Wall", L"B");
    openings.GetTail()->SetAttribute(L"Left", L"100cm");
    openings.GetTail()->SetAttribute(L"Width", L"80cm");
    openings.GetTail()->SetAttribute(L"Height", L"210cm");
    ASSERT_TRUE(StoreOpeningList(m_Buffer, true, openings, false, next, message)) << ToUtf8(message.Str());
    // The position proposed for the next opening is the end of the last one: 100 + 80 = 180.
    EXPECT_EQ(next, CString(L"180cm"));
    // Still 2 and not 4: storing replaces the doors left by going back instead of adding to them.
    EXPECT_EQ(m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false)->GetCount(), 2);
    EXPECT_EQ(m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false)
                  ->GetHead()
                  ->GetAttribute(L"IsValid"),
              CString(L"1"));

    // Shown again, the list comes from page 4.
    CXMLDataList again;
    // Wall C is offered as the default, but the stored second door keeps its B: the default is for
    // new openings.
    BuildOpeningList(m_Buffer, L"Door", 2, L"C", again);
    EXPECT_EQ(again.GetTail()->GetAttribute(L"Wall"), CString(L"B"));
}

TEST_F(WizardOpeningsTest, PreviewOpeningsStandOnTheirWalls)
{
    // Wall C starts after A (+x 400) and B (vY −1: y grows by −1·300 = −300 in the walk), so
    // WallPosX 400 and WallPosY −(−300) = 300: the corner (400, 300) of the plan.
    CXMLDataList openings, preview;
    AddItemToList(Opening(L"Door", L"1", L"C", L"50cm", L"80cm", L"210cm"), &openings);
    AddItemToList(Opening(L"Door", L"2", L"Z", L"50cm", L"80cm", L"210cm"), &openings);
    BuildPreviewOpenings(m_Buffer, L"Door", openings, preview);
    // The door on Z is left out without an error, because no such wall exists.
    ASSERT_EQ(preview.GetCount(), 1);
    const CXMLItem* item = preview.GetHead();
    EXPECT_EQ(item->GetAttribute(L"WallPosX"), CString(L"400cm"));
    EXPECT_EQ(item->GetAttribute(L"WallPosY"), CString(L"300cm"));
    EXPECT_EQ(item->GetAttribute(L"Vx"), CString(L"-1"));
    EXPECT_EQ(item->GetAttribute(L"WallLength"), CString(L"400cm"));

    const CXMLItem* wall =
        FindItemByAttribute(m_Buffer.GetPageItems(EWizardBufferPage::kWalls, false), L"Id", L"B");
    // Centred on B, which is 300 long: (300 − 90) / 2 = 105.
    EXPECT_EQ(CentredLeft(*wall, L"90cm"), CString(L"105cm"));
}

TEST_F(WizardOpeningsTest, DoorsHaveALeafWindowsDoNot)
{
    // Left 50, Width 80 on a wall from (0,0) along +x, depth 7: rectangle (50,0) (130,0)
    // (130,−7) (50,−7); leaf (50,0), (50 + 80·cos 0.5, 80·sin 0.5) ≈ (120.2, 38.4), (130,0).
    CXMLItem door;
    for (const auto& [name, value] : {std::pair{L"Type", L"Door"}, {L"Left", L"50"}, {L"Width", L"80"},
                                      {L"WallPosX", L"0"}, {L"WallPosY", L"0"}, {L"Vx", L"1"}, {L"Vy", L"0"}})
        door.SetAttribute(name, value);
    AcGePoint2d rectangle[4], leaf[3];
    // The rectangle goes 7 deep to the negative y side and the leaf swings to the other. The leaf
    // turns about the opening's left end, by 0.5 radians and with the full width of 80 as its
    // length.
    ASSERT_TRUE(GetOpeningShape(door, 7, rectangle, leaf));
    const double expected[4][2] = {{50, 0}, {130, 0}, {130, -7}, {50, -7}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(rectangle[i].x, expected[i][0], 1e-9);
        EXPECT_NEAR(rectangle[i].y, expected[i][1], 1e-9);
    }
    EXPECT_NEAR(leaf[1].x, 50 + 80 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(leaf[1].y, 80 * std::sin(0.5), 1e-9);
    // Checks the formula above against plain numbers. 80·sin 0.5 is about 38.354, which is 0.046
    // from 38.4, so the tolerance of 0.05 cannot be made much tighter without more decimals.
    EXPECT_NEAR(leaf[1].x, 120.2, 0.05);
    EXPECT_NEAR(leaf[1].y, 38.4, 0.05);
    door.SetAttribute(L"Type", L"Window");
    // Nothing but the type has changed since the call that returned true, so the missing leaf
    // follows from the type alone.
    EXPECT_FALSE(GetOpeningShape(door, 7, rectangle, leaf));
}
} // namespace
