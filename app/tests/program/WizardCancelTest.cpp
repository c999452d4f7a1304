// The room wizard's command on a project that is there, with a wizard of the test's own: a
// wizard cancelled (its Cancel, its close box and Escape all end it without a room) or ending
// without a document leaves the project as it was (walls, doors and windows, units, the room's
// material records, the modified flag and the document's name), so leaving asks nothing; only
// a room given by the wizard replaces the walls and the units.
#include "AppTestFixture.h"
#include "DomoraDoc.h"
#include "PlanEditor.h"
#include "VellicorResources.h"
#include "ViewCommands.h"
#include "WizardImport.h"
#include "arch/Architecture.h"
#include "arch/Wall.h"
#include "exports/PathlumeExports.h"
#include "services/MessageRecorder.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <string>

using namespace apptest;

namespace
{
enum class EWizardEnd
{
    kCancel, // Cancel, the close box or Escape: the wizard gives false
    kEmpty,  // finished without a document
    kRoom,   // a room of four walls with one door, no units
};

EWizardEnd g_End = EWizardEnd::kCancel;
int g_WizardRuns = 0;

// A rectangle of 400 x 300 cm with a door on its first wall, as the wizard writes it.
CString RoomDocument()
{
    return WizardRectangle(L"<P N=\"4\"><I Type=\"Door\" Wall=\"A\" Left=\"100cm\" Width=\"80cm\" "
                           L"Height=\"200cm\" Elevation=\"0cm\"/></P>");
}

bool TestWizard(CString& xml)
{
    ++g_WizardRuns;
    switch (g_End)
    {
    case EWizardEnd::kCancel:
        // What a cancelled wizard leaves in the text does not count.
        xml = RoomDocument();
        return false;
    case EWizardEnd::kEmpty:
        xml.Empty();
        return true;
    case EWizardEnd::kRoom:
        xml = RoomDocument();
        return true;
    }
    return false;
}

// What the command may change, read from the program.
struct SProjectState
{
    int walls = 0, openings = 0, units = 0;
    CString wallMaterial, floorMaterial; // name, tile sizes and angle of each record
    bool modified = false;
    CString path, title;

    bool operator==(const SProjectState& o) const
    {
        return walls == o.walls && openings == o.openings && units == o.units &&
               wallMaterial == o.wallMaterial && floorMaterial == o.floorMaterial &&
               modified == o.modified && path == o.path && title == o.title;
    }
};

std::ostream& operator<<(std::ostream& out, const SProjectState& s)
{
    return out << s.walls << " walls, " << s.openings << " openings, " << s.units
               << " units, wall material " << ToUtf8(s.wallMaterial.Str()) << ", floor material "
               << ToUtf8(s.floorMaterial.Str()) << (s.modified ? ", modified" : ", unmodified")
               << ", \"" << ToUtf8(s.path.Str()) << "\" (" << ToUtf8(s.title.Str()) << ")";
}

CString MaterialText(const tagMaterialStruct& m)
{
    return m.name + L" " + NumberToString(m.tileSizeX) + L"x" + NumberToString(m.tileSizeY) +
           L" " + NumberToString(m.angle);
}

SProjectState ReadState(CDomoraApp& app)
{
    SProjectState state;
    const CArchitecture& room = app.m_State.m_Architecture;
    state.walls = room.m_Walls.GetCount();
    for (POSITION pos = room.m_Walls.GetHeadPosition(); pos;)
    {
        const CWall* wall = static_cast<const CWall*>(room.m_Walls.GetNext(pos));
        state.openings += wall->m_Doors.GetCount() + wall->m_Windows.GetCount();
    }
    state.units = static_cast<int>(app.m_State.m_PlanEditor.GetUnits().size());
    state.wallMaterial = MaterialText(room.m_WallMaterial);
    state.floorMaterial = MaterialText(room.m_FloorMaterial);
    CDomoraDoc* document = app.GetDocument();
    state.modified = document && document->IsModified();
    state.path = document ? document->GetPathName() : CString();
    state.title = document ? document->GetTitle() : CString();
    return state;
}

class WizardCancelTest : public DomoraAppTest
{
protected:
    void TearDown() override
    {
        CloseApp();
        if (m_pPrevious)
            AfxSetResourceHandle(m_pPrevious);
        DomoraAppTest::TearDown();
    }
    // The program on the project (null: a new one), its wizard the test's.
    CDomoraApp* Start(const char* project)
    {
        m_pPrevious = AfxSetResourceHandle(&VellicorResourceModule());
        CDomoraApp* app = project ? StartProgramOn(project) : StartProgramOn(nullptr);
        if (!app)
            return nullptr;
        SWizardEntryPoints entries;
        entries.runWizard = &TestWizard;
        entries.readOutline = &GetWizardArchPoints;
        app->GetWizardImport().SetEntryPoints(entries);
        return app;
    }
    CDomoraApp* StartProgramOn(const char* project)
    {
        if (project)
            return DomoraAppTest::StartProgramOn(project);
        CDomoraApp& app = MakeApp(32, {L"Vellicor"}, RUNTIME_CLASS(CMainFrame),
                                  RUNTIME_CLASS(CDomoraFrameView));
        if (!app.InitInstance())
            return nullptr;
        for (int i = 0; i < 20; ++i)
            AfxPumpMessages();
        return &app;
    }

    CResourceModule* m_pPrevious = nullptr;
};
} // namespace

TEST_F(WizardCancelTest, OnlyARoomFromTheWizardReplacesTheProject)
{
    // The room the wizard gives, with the preferences' materials (demo preferences: white
    // paint in tiles of 100 cm, oak in tiles of 60 cm) in the room's records.
    const SProjectState wizardRoom = {4,    1,  0, L"WALL-PAINT-WHITE 100x100 0", L"FLOOR-OAK 60x60 0",
                                      true, L"", L""};
    const struct
    {
        const char* name;
        const char* project; // null: a new project
        int answer;          // to the question before the wizard
        EWizardEnd end;
        int questions;       // asked before the wizard
        int wizardRuns;
        bool replaced;       // the wizard's room (else the project as it was)
    } cases[] = {
        {"furnished, Yes, Cancel", "Sample kitchen.vlp", IDYES, EWizardEnd::kCancel, 1, 1, false},
        {"furnished, Yes, nothing returned", "Sample kitchen.vlp", IDYES, EWizardEnd::kEmpty, 1, 1,
         false},
        {"furnished, Yes, a room", "Sample kitchen.vlp", IDYES, EWizardEnd::kRoom, 1, 1, true},
        {"furnished, No", "Sample kitchen.vlp", IDNO, EWizardEnd::kRoom, 1, 0, false},
        {"walls only, Yes, Cancel", "Sample room.vlp", IDYES, EWizardEnd::kCancel, 1, 1, false},
        {"walls only, Yes, a room", "Sample room.vlp", IDYES, EWizardEnd::kRoom, 1, 1, true},
        {"empty project, Cancel", nullptr, IDYES, EWizardEnd::kCancel, 0, 1, false},
        {"empty project, a room", nullptr, IDYES, EWizardEnd::kRoom, 0, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDomoraApp* app = Start(c.project);
        ASSERT_NE(app, nullptr);
        const SProjectState before = ReadState(*app);
        if (c.project)
        {
            ASSERT_GT(before.walls, 0);
            ASSERT_FALSE(before.modified);
        }
        g_End = c.end;
        g_WizardRuns = 0;
        {
            CMessageRecorder messages;
            messages.Answer(c.answer);
            app->m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ROOM_WIZARD_NEW, 0), 0);
            EXPECT_EQ(messages.GetCount(), c.questions);
        }
        EXPECT_EQ(g_WizardRuns, c.wizardRuns);
        const SProjectState after = ReadState(*app);
        if (c.replaced)
        {
            // A new project without a file.
            SProjectState expected = wizardRoom;
            expected.title = L"Untitled";
            EXPECT_EQ(after, expected);
        }
        else
            EXPECT_EQ(after, before);

        // Leaving asks about the project only when the wizard changed it (Cancel keeps the
        // program here).
        CMessageRecorder messages;
        messages.Answer(IDCANCEL);
        app->GetDocument()->SaveModified();
        EXPECT_EQ(messages.GetCount(), c.replaced ? 1 : 0);
        CloseApp();
    }
}
