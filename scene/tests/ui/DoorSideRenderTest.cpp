// A door keeps the side its leaf swings to through a save and a load: the side is turned as the
// placing tool turns it, the room written as a project and read back, and the plan drawn. The
// pictures go into the build folder as door-side-<side>-<driver>.out.png.
#include "RenderPicture.h"
#include "SceneTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Architecture.h"
#include "arch/Wall.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <cmath>
#include <string>
#include <vector>

using irr::core::position2di;
using irr::core::vector3df;

namespace
{
using namespace roomtest;

std::wstring Point(float x, float y, float z)
{
    return L"<Point Value=\"" + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
           std::to_wstring(z) + L"\"/>";
}

// A wall 300 long along x, its face at z = 0 and 20 thick towards +z, and a door 80 wide from
// x = 100: its corners 0 and 1 lie 0.1 in front of the face at z = 0 (x 100 and 180), its
// corners 2 and 3 0.1 beyond the back at z = 20 (x 180 and 100). The door holds no "Side", as
// files written before doors kept theirs.
std::wstring RoomXml()
{
    std::wstring door = L"<D Height=\"200\" Width=\"80\" Depth=\"20.2\" DWName=\"Door\" "
                        L"BlockName=\"ad1\">";
    for (float y : {0.0f, 200.0f})
        door += Point(100, y, -0.1f) + Point(180, y, -0.1f) + Point(180, y, 20.1f) +
                Point(100, y, 20.1f);
    door += L"</D>";
    return L"<Project><A><Wall Height=\"250cm\" Depth=\"20cm\">" + Point(0, 0, 0) +
           Point(300, 0, 0) + Point(300, 0, 20) + Point(0, 0, 20) + Point(0, 250, 20) +
           Point(300, 250, 20) + Point(300, 250, 0) + Point(0, 250, 0) + door +
           L"</Wall></A></Project>";
}

// Where each side's open leaf lies, worked out from the door's corners: the leaf is the door's
// width, 80, turned 30 degrees off the wall about its hinge. The face's direction is d = +x and
// the arc's own across is n = (d.z, 0, -d.x) = (0, 0, -1).
//   side 0: hinge corner 2 (180, 20.1), leaf end corner 2 - 80 (0.5 n + 0.866 d) = (110.72, 60.1)
//   side 1: hinge corner 3 (100, 20.1), leaf end corner 3 + 80 (0.866 d - 0.5 n) = (169.28, 60.1)
//   side 2: hinge corner 0 (100, -0.1), leaf end corner 0 + 80 (0.5 n + 0.866 d) = (169.28, -40.1)
//   side 3: hinge corner 1 (180, -0.1), leaf end corner 1 + 80 (0.5 n - 0.866 d) = (110.72, -40.1)
// A point three quarters along each leaf from its hinge: sides 0 and 1 swing out beyond the
// wall's back, sides 2 and 3 in front of its face.
struct SLeaf
{
    vector3df hinge, end;
    vector3df Along(float part) const { return hinge + (end - hinge) * part; }
};
const SLeaf kLeaves[4] = {
    {{180, 0, 20.1f}, {110.72f, 0, 60.1f}},
    {{100, 0, 20.1f}, {169.28f, 0, 60.1f}},
    {{100, 0, -0.1f}, {169.28f, 0, -40.1f}},
    {{180, 0, -0.1f}, {110.72f, 0, -40.1f}},
};

class DoorSideRenderTest : public CRoomViewTest
{
protected:
    void Load(const std::wstring& xml)
    {
        CXMLFileGenericNew project;
        ASSERT_TRUE(project.LoadFromString(CString(xml)));
        m_Arch.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
    }
    CArchDoorWindow* Door() const
    {
        if (m_Arch.m_Walls.IsEmpty())
            return nullptr;
        const CWall* wall = static_cast<const CWall*>(m_Arch.m_Walls.GetHead());
        return wall->m_Doors.IsEmpty() ? nullptr
                                       : static_cast<CArchDoorWindow*>(wall->m_Doors.GetHead());
    }
    // The room as a project's text.
    std::wstring Written()
    {
        CXMLFileGenericNew project;
        project.SetRootName(L"Project");
        m_Arch.WriteXML(project.GetRoot());
        CString text;
        project.GetXMLText(text);
        return text.Str();
    }
};

// Dark pixels (a drawn line; the grid's lines are lighter) in a box around the point.
int DarkNear(const CPicture& picture, position2di at, int radius)
{
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            count += picture.At({at.X + dx, at.Y + dy}).getLuminance() < 90;
    return count;
}

TEST_P(DoorSideRenderTest, EachSideComesBackFromTheSavedProject)
{
    for (int side = 0; side < 4; ++side)
    {
        SCOPED_TRACE("side " + std::to_string(side));
        m_View.m_DisplayMode = EViewMode::kPlan;
        Load(RoomXml());
        ASSERT_NE(Door(), nullptr);
        ASSERT_NE(Door()->m_pSymbol, nullptr);
        EXPECT_EQ(Door()->m_pSymbol->GetOpeningSide(), EDoorSide::kStartBase)
            << "a door without a side";
        // As the placing tool's space bar turns it.
        Door()->m_pSymbol->SetOpeningSide(DoorSideOfNumber(side));

        const std::wstring saved = Written();
        m_Arch.Clear();
        ASSERT_EQ(Door(), nullptr);
        Load(saved);
        EXPECT_TRUE(m_Arch.GetLoadNotes().IsEmpty());
        ASSERT_NE(Door(), nullptr);
        ASSERT_NE(Door()->m_pSymbol, nullptr);
        EXPECT_EQ(DoorSideNumber(Door()->m_pSymbol->GetOpeningSide()), side);

        // The room's dimension lines hidden (as the layers dialog hides them): their labels
        // lie over the leaves.
        m_Arch.ShowArchDims(ELayer::kArchDimensions);
        m_View.Render();
        const std::string path = OutputPath(Name(("door-side-" + std::to_string(side)).c_str()));
        ASSERT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        CPicture picture(m_View.m_p2DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        // The leaf of this side is drawn; where the other three sides' leaves would lie, the
        // plan shows nothing dark.
        for (int other = 0; other < 4; ++other)
        {
            SCOPED_TRACE("leaf of side " + std::to_string(other));
            const position2di at = m_View.GetScreenPoint(kLeaves[other].Along(0.75f));
            ASSERT_TRUE(at.X > 3 && at.X < kWidth - 3 && at.Y > 3 && at.Y < kHeight - 3);
            if (other == side)
                EXPECT_GT(DarkNear(picture, at, 2), 0) << path;
            else
                EXPECT_EQ(DarkNear(picture, at, 2), 0) << path;
        }
        m_Arch.Clear();
    }
}

// The swing of each side: its arc about the hinge, from the closed door (along the face, sign
// along x) to the open leaf 30 degrees off it (sign across, along z), radius 80.
struct SSwing
{
    const char* name;
    vector3df hinge;
    float along, across;
    vector3df At(float degrees) const
    {
        const float a = degrees * irr::core::DEGTORAD;
        return hinge + vector3df(along * 80 * std::cos(a), 0, across * 80 * std::sin(a));
    }
};
const SSwing kSwings[4] = {{"side 0", {180, 0, 20.1f}, -1, 1},
                           {"side 1", {100, 0, 20.1f}, 1, 1},
                           {"side 2", {100, 0, -0.1f}, 1, -1},
                           {"side 3", {180, 0, -0.1f}, -1, -1}};

// With the room's dimensions shown, the wall's and the door's lengths stand on lines the swing
// crosses (the door's width 20 cm off the wall, within the leaf's 40 cm reach): no label's box
// covers a point of the arc or of the open leaf, which stay drawn, dark, in the picture.
TEST_P(DoorSideRenderTest, DimensionTextsKeepOffTheSwing)
{
    m_View.m_DisplayMode = EViewMode::kPlan;
    for (const SSwing& swing : kSwings)
    {
        SCOPED_TRACE(swing.name);
        const int side = static_cast<int>(&swing - kSwings);
        Load(RoomXml());
        ASSERT_NE(Door(), nullptr);
        Door()->m_pSymbol->SetOpeningSide(DoorSideOfNumber(side));
        m_View.Render();
        const std::string path =
            OutputPath(Name(("door-swing-labels-" + std::to_string(side)).c_str()));
        ASSERT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        CPicture picture(m_View.m_p2DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        // The wall's length, its two stretches beside the door and the door's width.
        const std::vector<irr::core::recti>& boxes = m_View.m_PlanLabels.GetBoxes();
        ASSERT_EQ(boxes.size(), 4u) << path;

        std::vector<vector3df> points;
        for (int k = 1; k <= 14; ++k)
            points.push_back(swing.At(2.0f * static_cast<float>(k)));
        const vector3df leafEnd = swing.At(30);
        for (int k = 1; k <= 9; ++k)
            points.push_back(swing.hinge +
                             (leafEnd - swing.hinge) * (0.1f * static_cast<float>(k)));
        for (const vector3df& point : points)
        {
            const position2di at = m_View.GetScreenPoint(point);
            ASSERT_TRUE(at.X > 3 && at.X < kWidth - 3 && at.Y > 3 && at.Y < kHeight - 3);
            for (const irr::core::recti& box : boxes)
                EXPECT_FALSE(box.isPointInside(at))
                    << path << ": the label at " << box.UpperLeftCorner.X << ","
                    << box.UpperLeftCorner.Y << " covers the swing at " << point.X << ","
                    << point.Z;
            EXPECT_GT(DarkNear(picture, at, 2), 0)
                << path << ": the swing is not drawn at " << point.X << "," << point.Z;
        }
        m_Arch.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DoorSideRenderTest, kDrivers, roomtest::DriverName);
} // namespace
