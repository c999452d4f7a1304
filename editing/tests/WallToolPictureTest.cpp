// The wall drawing tool as the user sees it in the plan, on Burning's Video with the build's demo
// data: the walls typed so far as grey bands, the rubber band to the cursor, the prompt and the
// panel's captions. The picture goes into the build folder as wall-tool-plan.out.png.
#include "BuildFolders.h"
#include "RoomFixture.h"

#include "DomoraView.h"
#include "ViewCommands.h"
#include "OpeningRecords.h"
#include "tools/ArchTools.h"
#include "tools/JigPolyline.h"
#include "tools/OpeningTools.h"
#include "tools/PickTools.h"
#include "ui/FileDialog.h"

#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "nodes/GridSceneNode.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/Cursor.h"
#include "ui/Document.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace edittest;
using irr::core::vector3df;

namespace
{
std::filesystem::path BuildDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : self.parent_path().parent_path();
}

const CPoint kCursor(520, 140);

// The view on Burning's Video with the build's demo data mounted, the demo text table and a
// document, so that it draws.
class WallToolPictureTest : public ViewTest
{
protected:
    void SetUp() override
    {
        const std::filesystem::path data = BuildDir() / "demo-data";
        ASSERT_TRUE(std::filesystem::exists(data / "Vlcr.dll")) << "build the demo data first";
        m_settings.DataFolder(CString(data.string()));
        if (OpenArchiveFileSystem())
            MountDataArchives(g_strDataFolder, kVellicorArchives);
        const std::filesystem::path labels =
            std::filesystem::path(buildfolders::Source()) / "demo-data/data.dll/data/XLabels.xml";
        ASSERT_TRUE(theLabels.LoadPlain(CString(labels.string())));
        CacheLabelGroups();
        m_Driver = irr::video::EDT_BURNINGSVIDEO;
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_document.AddView(&m_view);
        m_view.OnInitialUpdate();
        ASSERT_EQ(m_ViewManager.GetDeviceDriverType(EViewMode::kPlan),
                  irr::video::EDT_BURNINGSVIDEO);
        m_ViewManager.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    }
    void TearDown() override
    {
        m_document.RemoveView(&m_view);
        ViewTest::TearDown();
        theLabels.Clear();
        CacheLabelGroups();
        CloseArchiveFileSystem();
    }

    CSettingsScope m_settings;
    CDocument m_document;
};

// The colour of a picture's pixel, read back from the file.
irr::video::SColor PixelAt(irr::video::IImage* image, irr::core::position2di at)
{
    return image->getPixel(at.X, at.Y);
}

// Writes the frame the view shows now (the last one rendered) as a PNG file.
bool WriteShownFrame(CViewManager& view, const std::string& path)
{
    const CViewFrame& frame = view.GetFrame(EViewMode::kPlan);
    if (frame.pixels.empty())
        return false;
    irr::video::IImage* image = view.m_p2DDriver->createImage(
        irr::video::ECF_A8R8G8B8,
        irr::core::dimension2du(static_cast<irr::u32>(frame.width), static_cast<irr::u32>(frame.height)));
    frame.CopyOpaque(static_cast<std::uint8_t*>(image->lock()));
    image->unlock();
    const bool written = view.m_p2DDriver->writeImageToFile(image, path.c_str());
    image->drop();
    return written;
}

TEST_F(WallToolPictureTest, TypedWallsShowAsBandsAndTheRubberBandFollowsTheCursor)
{
    const std::string path = (BuildDir() / "wall-tool-plan.out.png").string();
    std::filesystem::remove(path);
    // Two walls typed (300 along -x, then 200 along +z), the cursor moved to the right of the
    // panel; once the tool has taken all that and waits, the picture is taken, then Escape.
    m_frame.action = [this, path]
    {
        EXPECT_TRUE(WriteShownFrame(m_ViewManager, path));
        AfxSimulateKey(m_view, VK_ESCAPE);
    };
    AfxPostCallback(
        [this]
        {
            for (UINT key : {UINT('3'), UINT('0'), UINT('0'), UINT(VK_UP), UINT('2'), UINT('0'),
                             UINT('0'), UINT(VK_RIGHT)})
                AfxSimulateKey(m_view, key);
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, kCursor);
            m_frame.SetTimer(1, 100);
        });
    m_view.DrawArchitecture();

    irr::video::IImage* image = m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
    ASSERT_NE(image, nullptr) << path;
    auto at = [&](const vector3df& p) { return PixelAt(image, m_ViewManager.GetScreenPoint(p)); };
    // The first wall runs from the origin to (-300, 0, 0); its band reaches 7 cm to the side of
    // PerpendicularXZ(-1, 0, 0) = (0, 0, 1), negated: from z = 0 to z = -7. Its middle line
    // at (-60, 0, -3.5), right of the panel that covers its far end, shows the band's grey 180.
    const irr::video::SColor band = at(vector3df(-60, 0, -3.5f));
    EXPECT_NEAR(band.getRed(), 180, 12);
    EXPECT_NEAR(band.getGreen(), 180, 12);
    EXPECT_NEAR(band.getBlue(), 180, 12);
    // 40 units beside it the plan's pale background shows.
    const irr::video::SColor beside = at(vector3df(-60, 0, 40));
    EXPECT_GT(beside.getRed() + beside.getGreen() + beside.getBlue(), 3 * 200);
    image->drop();
}

// The tool's panel as one step of the tool draws it over the plan, the cursor right of it.
TEST_F(WallToolPictureTest, ThePanelIsDrawnAtItsOwnSize)
{
    const std::string path = (BuildDir() / "wall-tool-panel.out.png").string();
    std::filesystem::remove(path);
    m_ViewManager.m_DisplayMode = EViewMode::kPlan;
    CJigPolyline tool;
    tool.SetViewManager(&m_ViewManager);
    CPoint screen = kCursor;
    m_view.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    AfxPumpMessages();
    ASSERT_EQ(tool.Step(), EToolResult::kGoOn);
    ASSERT_TRUE(WriteShownFrame(m_ViewManager, path));
    irr::video::IImage* image = m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
    ASSERT_NE(image, nullptr) << path;
    // The panel ("images/archt2.png", 232 × 315) at its own size in the view's corner, its
    // buttons under their captions: the panel's face (236, 240, 246) right of its title, a
    // button's face (250, 252, 255) right of the first and of the last caption, the frame's
    // blue (17, 54, 102) along its left edge. Drawn from a texture scaled to 128 × 256, the
    // panel ends at x 128 and y 256 and its last button stands above the caption "Cancel".
    const struct
    {
        const char* name;
        irr::core::position2di at;
        irr::video::SColor color;
    } panel[] = {
        {"panel right of the title", {200, 10}, irr::video::SColor(255, 236, 240, 246)},
        {"first button's face", {150, 45}, irr::video::SColor(255, 250, 252, 255)},
        {"last button's face", {150, 277}, irr::video::SColor(255, 250, 252, 255)},
        {"panel's frame", {1, 150}, irr::video::SColor(255, 17, 54, 102)},
    };
    for (const auto& c : panel)
    {
        // Pixels of the 3 × 3 square around the point within 8 of the colour in each channel.
        int near = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const irr::video::SColor p = PixelAt(image, {c.at.X + dx, c.at.Y + dy});
                near += std::abs(int(p.getRed()) - int(c.color.getRed())) <= 8 &&
                        std::abs(int(p.getGreen()) - int(c.color.getGreen())) <= 8 &&
                        std::abs(int(p.getBlue()) - int(c.color.getBlue())) <= 8;
            }
        const irr::video::SColor p = PixelAt(image, c.at);
        EXPECT_GE(near, 5) << c.name << " at " << c.at.X << "," << c.at.Y << " is " << p.getRed()
                           << "," << p.getGreen() << "," << p.getBlue() << " see " << path;
    }
    image->drop();
}

TEST_F(WallToolPictureTest, SavePictureWritesTheDrawnRoomWhereTheUserChose)
{
    // A room of 400 x 300 typed in, then the picture saved through the save dialog.
    AfxPostCallback(
        [this]
        {
            for (UINT key : {UINT('4'), UINT('0'), UINT('0'), UINT(VK_RIGHT), UINT('3'), UINT('0'),
                             UINT('0'), UINT(VK_UP), UINT('4'), UINT('0'), UINT('0'),
                             UINT(VK_LEFT), UINT('3'), UINT('0'), UINT('0'), UINT(VK_DOWN)})
                AfxSimulateKey(m_view, key);
        });
    m_view.DrawArchitecture();
    ASSERT_EQ(m_Room.m_Walls.GetCount(), 4);

    const std::string path = (BuildDir() / "saved-plan.out.bmp").string();
    std::filesystem::remove(path);
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.SetText(edt1, CString(path.c_str()));
            d.Click(IDOK);
        });
    EXPECT_TRUE(m_view.ExecuteCommand(ID_SAVE_PICTURE));
    EXPECT_EQ(drivers.GetPending(), 0);
    irr::video::IImage* image = m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
    ASSERT_NE(image, nullptr) << path;
    EXPECT_EQ(image->getDimension(), irr::core::dimension2du(640, 480));
    // A copy to look at.
    m_ViewManager.m_p2DDriver->writeImageToFile(
        image, (BuildDir() / "saved-plan.out.png").string().c_str());
    // The first wall runs along +z from the origin, outside the outline: from x = 0 to x = 7
    // (the default thickness). Its middle, (3.5, 0, 200), is the wall's grey, not the white
    // of the room's floor at (-150, 0, 200).
    const irr::video::SColor wall =
        PixelAt(image, m_ViewManager.GetScreenPoint(vector3df(3.5f, 0, 200)));
    EXPECT_LT(wall.getRed() + wall.getGreen() + wall.getBlue(), 3 * 235u);
    EXPECT_GT(wall.getRed() + wall.getGreen() + wall.getBlue(), 3 * 120u);
    const irr::video::SColor floor =
        PixelAt(image, m_ViewManager.GetScreenPoint(vector3df(-150, 0, 200)));
    EXPECT_EQ(floor.getRed() + floor.getGreen() + floor.getBlue(), 3 * 255u);
    image->drop();

    // Cancel writes nothing.
    std::filesystem::remove(path);
    drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_TRUE(m_view.ExecuteCommand(ID_SAVE_PICTURE));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The small room's plan with the wall picker pointing near wall A, then the plan door tool's
// preview on it; the pictures go into the build folder as wall-highlight.out.png and
// door-preview.out.png.
TEST_F(WallToolPictureTest, TheWallPickerHighlightsTheNearestWallAndTheDoorToolShowsItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(LoadTestRoom(m_Room));
    m_view.SetDisplayMode(EViewMode::kPlan);
    CWall* wallA = static_cast<CWall*>(m_Room.m_Walls.GetHead());
    auto pointAt = [&](const vector3df& plan)
    {
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(plan);
        CPoint screen(p.X, p.Y);
        m_view.ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
    };
    auto load = [&](const std::string& path)
    {
        EXPECT_TRUE(WriteShownFrame(m_ViewManager, path));
        return m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
    };
    auto at = [&](irr::video::IImage* image, const vector3df& p)
    { return PixelAt(image, m_ViewManager.GetScreenPoint(p)); };

    pointAt(vector3df(60, 0, 300));
    CJigSelectWall2D picker;
    picker.m_pViewManager = &m_ViewManager;
    picker.m_pWalls = &m_Room.m_Walls2D;
    ASSERT_EQ(picker.Step(), EToolResult::kGoOn);
    irr::video::IImage* highlight = load((BuildDir() / "wall-highlight.out.png").string());
    ASSERT_NE(highlight, nullptr);
    // Wall A (x from -20 to 0) is covered by the red highlight (200, 0, 0); wall B (z from 400
    // to 420) keeps its grey.
    const irr::video::SColor red = at(highlight, vector3df(-10, 0, 300));
    EXPECT_GT(red.getRed(), 150u);
    EXPECT_LT(red.getGreen() + red.getBlue(), 100u);
    const irr::video::SColor grey = at(highlight, vector3df(300, 0, 410));
    EXPECT_NEAR(grey.getRed(), grey.getGreen(), 12);
    // Around the room (80 clear of it, past its dimensions) the middle of every 10 cm square of
    // the grid shows the plan's background colour: nothing washes over the background (the
    // plan camera's own marker once added a checker of paler squares to it).
    const irr::core::vector3df grid = m_ViewManager.m_pGrid->getAbsolutePosition();
    const irr::video::SColor background = m_ViewManager.m_2DClearColor;
    const irr::core::dimension2du size = highlight->getDimension();
    std::string uneven;
    for (float x = grid.X - 695; x < grid.X + 300; x += 10)
        for (float z = grid.Z - 295; z < grid.Z + 700; z += 10)
        {
            if (x > -100 && x < 500 && z > -100 && z < 520)
                continue;
            const irr::core::position2di p = m_ViewManager.GetScreenPoint(vector3df(x, 0, z));
            if (p.X < 2 || p.Y < 2 || p.X >= static_cast<int>(size.Width) - 2 ||
                p.Y >= static_cast<int>(size.Height) - 2)
                continue;
            const irr::video::SColor c = highlight->getPixel(p.X, p.Y);
            if (std::abs(static_cast<int>(c.getRed()) - static_cast<int>(background.getRed())) > 3 ||
                std::abs(static_cast<int>(c.getGreen()) - static_cast<int>(background.getGreen())) > 3 ||
                std::abs(static_cast<int>(c.getBlue()) - static_cast<int>(background.getBlue())) > 3)
            {
                if (uneven.size() < 200)
                    uneven += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ": " +
                              std::to_string(c.getBlue()) + ")";
            }
        }
    EXPECT_EQ(uneven, "") << "background pixels off the clear colour (blue "
                          << background.getBlue() << ") in wall-highlight.out.png";
    highlight->drop();
    UINT key = 'A';
    picker.OnKeyDown(key);

    // The door tool with the cursor on z = 250: the opening from z = 250 to 330 with its jambs
    // across the wall at z = 250 and z = 330 (black), grey wall between them.
    tagOpeningStruct record;
    record.width = 80;
    record.height = 200;
    record.thickness = 20;
    pointAt(vector3df(-10, 0, 250));
    CJigArchDoorWindow2D tool;
    tool.m_pViewManager = &m_ViewManager;
    tool.m_pWall = m_Room.FindWall2D(wallA);
    tool.m_pOpening = &record;
    ASSERT_EQ(tool.Step(), EToolResult::kGoOn);
    irr::video::IImage* preview = load((BuildDir() / "door-preview.out.png").string());
    ASSERT_NE(preview, nullptr);
    const vector3df start = tool.m_StartPoint;
    // The darkest pixel within one pixel of the point (a line 1.5 wide may fall either side).
    auto darkest = [&](const vector3df& p)
    {
        const irr::core::position2di c = m_ViewManager.GetScreenPoint(p);
        unsigned best = 3 * 255;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const irr::video::SColor px = preview->getPixel(c.X + dx, c.Y + dy);
                best = std::min(best, px.getRed() + px.getGreen() + px.getBlue());
            }
        return best;
    };
    EXPECT_LT(darkest(vector3df(-10, 0, start.Z)), 3 * 90u);
    EXPECT_LT(darkest(vector3df(-10, 0, start.Z + 80)), 3 * 90u);
    EXPECT_GT(darkest(vector3df(-10, 0, start.Z + 40)), 3 * 120u);
    preview->drop();
}
TEST_F(WallToolPictureTest, TheWallPickerShowsTheNearestWallBeforeThePointerMoves)
{
    ASSERT_NO_FATAL_FAILURE(LoadTestRoom(m_Room));
    m_view.SetDisplayMode(EViewMode::kPlan);
    // The pointer rests 60 in front of wall A (x from -20 to 0) as the picker starts, where the
    // flyout's item was clicked; the view's frame is read before any input reaches the tool,
    // then Escape ends it.
    const irr::core::position2di cursor = m_ViewManager.GetScreenPoint(vector3df(60, 0, 300));
    CPoint screen(cursor.X, cursor.Y);
    m_view.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    const std::string path = (BuildDir() / "wall-picker-start.out.png").string();
    AfxPostCallback(
        [&]
        {
            EXPECT_TRUE(WriteShownFrame(m_ViewManager, path));
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    CEditingArchTools tools;
    CWall2D* wall = nullptr;
    ASSERT_EQ(tools.SelectWall2D(wall), EToolResult::kCancelled);
    irr::video::IImage* shown = m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
    ASSERT_NE(shown, nullptr);
    // Wall A in the highlight's red (200, 0, 0), and the line from it to the pointer dark.
    const irr::video::SColor red = PixelAt(shown, m_ViewManager.GetScreenPoint(vector3df(-10, 0, 300)));
    EXPECT_GT(red.getRed(), 150u) << path;
    EXPECT_LT(red.getGreen() + red.getBlue(), 100u) << path;
    int dark = 0;
    for (float x = 20; x <= 40; x += 2)
    {
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(vector3df(x, 0, 300));
        bool seen = false;
        for (int dx = -3; dx <= 3; ++dx) // the thin line's pixel column, within a few pixels
            seen = seen || PixelAt(shown, {p.X + dx, p.Y}).getLuminance() < 100;
        dark += seen;
    }
    EXPECT_GT(dark, 5) << path;
    shown->drop();
}

TEST_F(WallToolPictureTest, APickedWallLeavesNoLineOrPromptInTheViewBehindTheNextDialog)
{
    ASSERT_NO_FATAL_FAILURE(LoadTestRoom(m_Room));
    m_view.SetDisplayMode(EViewMode::kPlan);
    // The cursor 60 in front of wall A (x from -20 to 0) at z = 300: each step draws a black
    // line from the wall's nearest point to the cursor and the prompt's box below and right
    // of it. The click picks the wall; the view then shows the room as it stands, which the
    // door's dialog opens over.
    const irr::core::position2di cursor = m_ViewManager.GetScreenPoint(vector3df(60, 0, 300));
    const CPoint client(cursor.X, cursor.Y);
    AfxPostCallback(
        [&]
        {
            CPoint screen = client;
            m_view.ClientToScreen(&screen);
            SetCursorPos(screen.x, screen.y);
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, client);
            AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        });
    CEditingArchTools tools;
    CWall2D* wall = nullptr;
    ASSERT_EQ(tools.SelectWall2D(wall), EToolResult::kAccepted);
    ASSERT_EQ(wall, m_Room.FindWall2D(static_cast<CWall*>(m_Room.m_Walls.GetHead())));
    const std::string path = (BuildDir() / "wall-picked.out.png").string();
    ASSERT_TRUE(WriteShownFrame(m_ViewManager, path));
    irr::video::IImage* shown = m_ViewManager.m_p2DDriver->createImageFromFile(path.c_str());
    ASSERT_NE(shown, nullptr);
    // Along the line's middle (x 20 to 40) and where the prompt's text starts (20 to 70
    // pixels right of the cursor, about 20 below it; wall B's edge stands 80 right of it), no
    // dark pixel: the floor and the grid only.
    int dark = 0;
    for (float x = 20; x <= 40; x += 2)
    {
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(vector3df(x, 0, 300));
        dark += PixelAt(shown, p).getLuminance() < 100;
    }
    for (int dx = 20; dx <= 70; ++dx)
        for (int dy = 18; dy <= 28; ++dy)
            dark += PixelAt(shown, {cursor.X + dx, cursor.Y + dy}).getLuminance() < 100;
    EXPECT_EQ(dark, 0) << path;
    shown->drop();
}
} // namespace
