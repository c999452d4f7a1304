// Delete: the view's command and the room's deletion of doors, windows and pillars.
#include "RoomFixture.h"

#include "ViewCommands.h"

#include "services/MessageRecorder.h"
#include "tiles/Tile.h"

using namespace edittest;
using irr::core::vector3df;

namespace
{
using DeleteCommandTest = CRoomViewTest;

// Each case loads a fresh room, queues the answers and one click, runs the command, then compares
// the counts. The untouched room has three entries in the wall list, the pillar being one of them,
// plus one door on wall A and one window on wall B.
TEST_F(DeleteCommandTest, TheCommandDeletesWhatTheClickPicked)
{
    ASSERT_TRUE(CDomoraView::IsCommandEnabled(ID_EDIT_DELETE));
    const struct
    {
        const char* name;
        vector3df at;
        std::vector<int> answers;
        int questions;
        int walls, doors, windows; // after the command
        bool modified;
    } cases[] = {
        {"a pillar goes without a question", {315, 0, 120}, {}, 0, 2, 1, 1, true},
        {"a door goes after its question", {-10, 0, 140}, {IDYES}, 1, 3, 0, 1, true},
        {"a door stays when the answer is No", {-10, 0, 140}, {IDNO}, 1, 3, 1, 1, false},
        {"the window goes after its question", {240, 0, 410}, {IDYES}, 1, 3, 1, 0, true},
        {"the floor deletes nothing", {200, 0, 250}, {}, 0, 3, 1, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reloading undoes the previous case's deletion; without it the door deleted in the second
        // case would be missing in the third.
        LoadRoom();
        CMessageRecorder messages;
        for (int answer : c.answers)
            messages.Answer(answer);
        // Taken after loading, so only what the command itself reports counts as a modification.
        const int modified = m_RoomHost.modified;
        const CPoint client = ClientAt(c.at);
        // The click is queued first because the command takes its pick from it while it runs. The
        // callback holds client by reference, so it has to run before this iteration ends.
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        EXPECT_TRUE(m_view.ExecuteCommand(ID_EDIT_DELETE));
        EXPECT_EQ(messages.GetCount(), c.questions);
        if (c.questions > 0)
        {
            // Without a text table the question is the built-in one, with the warning icon.
            EXPECT_EQ(messages.GetLastText(),
                      CString(L"\u00BFEst\u00E1 seguro de que desea borrar el objeto?"));
            EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned>(MB_ICONWARNING));
        }
        EXPECT_EQ(m_Room.m_Walls.GetCount(), c.walls);
        // The plan's list must shrink together with the 3D one: deleting the pillar takes both
        // from 3 to 2.
        EXPECT_EQ(m_Room.m_Walls2D.GetCount(), c.walls);
        EXPECT_EQ(m_pWallA->m_Doors.GetCount(), c.doors);
        EXPECT_EQ(m_pWallB->m_Windows.GetCount(), c.windows);
        EXPECT_EQ(m_RoomHost.modified > modified, c.modified);
        EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty()) << m_Room.CheckInvariants().Str();
    }
}

TEST_F(DeleteCommandTest, AfterAPillarGoesThePickSelectorNoLongerHoldsIt)
{
    const irr::u32 before = m_Room.GetTriangleSelector(false)->getTriangleCount();
    EXPECT_TRUE(m_Room.DeletePillar(m_pPillar->m_pPillar2D));
    const irr::u32 after = m_Room.GetTriangleSelector(false)->getTriangleCount();
    EXPECT_LT(after, before);
    // The pillar's faces: every face of a pillar is picked, so the two walls' faces are left.
    EXPECT_EQ(after, 4u);
}

TEST_F(DeleteCommandTest, AWindowTileAsksOnceAndAWallIsNoOpening)
{
    CMessageRecorder messages;
    messages.Answer(IDYES);
    CArchDoorWindow* window = static_cast<CArchDoorWindow*>(m_pWallB->m_Windows.GetHead());
    // One tile stands for the whole window, which leaves the wall's list; the pointer is not used
    // again after this.
    EXPECT_TRUE(m_Room.DeleteOpening(window->GetTile(2)));
    EXPECT_EQ(messages.GetCount(), 1);
    EXPECT_TRUE(m_pWallB->m_Windows.IsEmpty());

    // A wall's tile is refused by both deletions, and the count of 3 below shows that nothing
    // went.
    EXPECT_FALSE(m_Room.DeleteOpening(m_pWallA->GetTile(2)));
    EXPECT_FALSE(m_Room.DeletePillar(m_pWallA->GetTile(2)));
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 3);
}

TEST_F(DeleteCommandTest, AWallClickedOutsideTheFloorOffersToClearTheRoom)
{
    // No has to come first: the room is not reloaded between passes, and Yes leaves no wall to
    // click.
    for (int answer : {IDNO, IDYES})
    {
        CMessageRecorder messages;
        messages.Answer(answer);
        // Wall A's plan outline lies outside the floor (x from -20 to 0), away from the door.
        const CPoint client = ClientAt(vector3df(-10, 0, 300));
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        EXPECT_TRUE(m_view.ExecuteCommand(ID_EDIT_DELETE));
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(m_Room.m_Walls.IsEmpty(), answer == IDYES);
    }
}
} // namespace
