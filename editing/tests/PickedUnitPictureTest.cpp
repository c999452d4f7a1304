// A unit picked by a command is marked in the plan: while the command's question or dialog is
// up, its outline shows red; once the command ends, black again. A unit dragged over another it
// meets in height stays out of it. Drawn on Burning's Video; the pictures go into the build
// folder as picked-<what>.out.png.
#include "UnitPlanFixture.h"

#include "BuildFolders.h"
#include "OverlapCases.h"
#include "UnitDialogs.h"
#include "UnitTables.h"

#include "PlanDialogs.h"
#include "model/Unit.h"
#include "services/MessageRecorder.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

using namespace edittest;
using irr::core::vector3df;

namespace
{
// The rotate and move dialogs: each shown once, cancelled, after the hook has run.
class CCancelledDialogs : public IPlanDialogs
{
public:
    std::function<void()> shown;
    bool DlgRotate(double*) override
    {
        shown();
        return false;
    }
    int DlgMove(double*) override
    {
        shown();
        return -1;
    }
    bool InputText(CString&, int&) override { return false; }
};

// The question answered No after the hook has run.
class CQuestionHook : public CMessageRecorder
{
public:
    std::function<void()> shown;
    int Show(const CString& text, const CString& caption, unsigned int style) override
    {
        shown();
        return CMessageRecorder::Show(text, caption, style);
    }
};

class PickedUnitPictureTest : public UnitPlanPictureTest
{
protected:
    void SetUp() override
    {
        UnitPlanPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Plan.SetDialogs(&m_Dialogs);
    }
    // The plan as the view draws it now, written to the build folder.
    std::string Picture(const std::string& name)
    {
        m_ViewManager.Render();
        const std::string path = (std::filesystem::path(buildfolders::Build()) / ("picked-" + name + ".out.png")).string();
        EXPECT_TRUE(m_ViewManager.SaveImage(FromUtf8(path))) << path;
        return path;
    }
    // The colour of the outline crossing the picture at a plan point: of the pixels one either
    // side of it across the line (direction across), the one that stands out most from the
    // plan's light background.
    irr::video::SColor OutlineAt(const std::string& path, const vector3df& point,
                                 const vector3df& across)
    {
        irr::video::IImage* image = m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
        EXPECT_NE(image, nullptr) << path;
        if (!image)
            return irr::video::SColor(0);
        const irr::core::position2di at = m_ViewManager.GetScreenPoint(point);
        const irr::core::position2di next = m_ViewManager.GetScreenPoint(point + across);
        const irr::core::position2di step(next.X == at.X ? 0 : (next.X > at.X ? 1 : -1),
                                          next.Y == at.Y ? 0 : (next.Y > at.Y ? 1 : -1));
        irr::video::SColor best(255, 255, 255, 255);
        for (int k : {-1, 0, 1})
        {
            const irr::core::position2di p = at + step * k;
            const irr::video::SColor c = image->getPixel(static_cast<irr::u32>(p.X),
                                                         static_cast<irr::u32>(p.Y));
            if (c.getGreen() + c.getBlue() < best.getGreen() + best.getBlue())
                best = c;
        }
        image->drop();
        return best;
    }
    CCancelledDialogs m_Dialogs;
};

bool IsRed(irr::video::SColor c)
{
    return c.getRed() > 180 && c.getGreen() < 150 && c.getBlue() < 150;
}

bool IsBlack(irr::video::SColor c)
{
    return c.getRed() < 80 && c.getGreen() < 80 && c.getBlue() < 80;
}

std::string Describe(irr::video::SColor c)
{
    return std::to_string(c.getRed()) + "," + std::to_string(c.getGreen()) + "," +
           std::to_string(c.getBlue());
}

TEST_F(PickedUnitPictureTest, ThePickedUnitsOutlineIsRedWhileTheCommandAsksAndBlackAfter)
{
    // Each command picks the unit with a click on its symbol, then asks: the delete command its
    // question (answered No), the rotate and move commands their dialogs, the modify command
    // the library's modification dialog (each cancelled). The rotate, move and modify commands
    // pick with the tool the style, materials and insertion commands use.
    const struct
    {
        const char* name;
        std::function<void(CPlanEditor&)> run;
    } commands[] = {
        {"delete", [](CPlanEditor& plan) { plan.DeleteUnit(nullptr); }},
        {"rotate", [](CPlanEditor& plan) { plan.RotateUnit(); }},
        {"move", [](CPlanEditor& plan) { plan.MoveUnit(); }},
        {"modify", [](CPlanEditor& plan) { plan.ModifyUnit(); }},
    };
    // A 60 wide, 56 deep base, its back at x = -200, its width from z = 120 to 180; its side
    // z = 120 runs from x = -200 to -144 (its middle away from the markers and dimensions).
    const vector3df side(-172, 0, 120);
    const vector3df across(0, 0, 1);
    for (const auto& command : commands)
    {
        SCOPED_TRACE(command.name);
        m_Plan.Clear();
        ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-200, 0, 120}, {0, 0, 0}, false));
        CUnit* unit = m_Plan.GetLastUnit();
        const std::string before = Picture(std::string(command.name) + "-before");
        std::string shown;
        const auto take = [&] { shown = Picture(std::string(command.name) + "-while"); };
        m_Dialogs.shown = take;
        SUnitDialogs dialogs;
        dialogs.DlgOrnelModUnit = [&](CString&, const CString&)
        {
            take();
            return false;
        };
        m_Plan.SetUnitDialogs(dialogs);
        CQuestionHook question;
        question.shown = take;
        const CPoint client = ClientAt(vector3df(-170, 0, 150));
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        command.run(m_Plan);
        ASSERT_FALSE(shown.empty()) << "the command asked nothing";
        ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
        EXPECT_EQ(m_Plan.GetLastUnit(), unit);
        const std::string after = Picture(std::string(command.name) + "-after");

        const irr::video::SColor first = OutlineAt(before, side, across);
        const irr::video::SColor marked = OutlineAt(shown, side, across);
        const irr::video::SColor last = OutlineAt(after, side, across);
        EXPECT_TRUE(IsBlack(first)) << Describe(first) << " in " << before;
        EXPECT_TRUE(IsRed(marked)) << Describe(marked) << " in " << shown;
        EXPECT_TRUE(IsBlack(last)) << Describe(last) << " in " << after;
    }
}

// The demo catalog's fern dragged from the open over a base unit stays out of it: the plan shows
// the base's fill where the fern's symbol would lie over it. Picture: picked-fern-refused.out.png.
TEST_F(PickedUnitPictureTest, TheFernDraggedOverABaseUnitStaysOutOfIt)
{
    overlap_cases::CDemoDataFolder demo;
    ASSERT_TRUE(demo.IsMounted());
    ASSERT_TRUE(m_Plan.PlaceCabinet(overlap_cases::Cabinet(L"BASE", 60, 56, 72, 10),
                                    overlap_cases::kBase, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceAccessory(CString(overlap_cases::kFernTable), overlap_cases::kOpen,
                                      {0, 0, 0}));
    CUnit* fern = m_Plan.GetLastUnit();
    m_ViewManager.Render();
    const CPoint grab = ClientAt(overlap_cases::kOpen + vector3df(17, 0, 17));
    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
    ASSERT_EQ(m_Plan.m_pPickedUnit, fern);
    DragPickedTo(grab, ClientAt(overlap_cases::kOverBase));
    overlap_cases::Expect(overlap_cases::kFern, *fern);
    // Over the base, where the fern (35 x 35 from x -110, z 160) would stand: the base's fill
    // across the whole of it, no line of the fern's symbol. Put there by hand, its lines show.
    const auto linesOverBase = [this](const std::string& path)
    {
        irr::video::IImage* image = m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
        EXPECT_NE(image, nullptr) << path;
        if (!image)
            return -1;
        const irr::core::position2di a = m_ViewManager.GetScreenPoint({-108, 0, 162});
        const irr::core::position2di b = m_ViewManager.GetScreenPoint({-77, 0, 193});
        int lines = 0;
        for (int y = std::min(a.Y, b.Y); y <= std::max(a.Y, b.Y); ++y)
            for (int x = std::min(a.X, b.X); x <= std::max(a.X, b.X); ++x)
                lines += IsBlack(image->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y)));
        image->drop();
        return lines;
    };
    const std::string refused = Picture("fern-refused");
    EXPECT_EQ(linesOverBase(refused), 0) << refused;
    fern->SetPosition(overlap_cases::kOverBase);
    const std::string sunk = Picture("fern-sunk");
    EXPECT_GT(linesOverBase(sunk), 20) << sunk;
}
} // namespace
