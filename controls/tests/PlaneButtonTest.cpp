// Flat image buttons: presses post commands, hover and release timers, toggles, finding a
// picture file by its extensions, the fitted picture, and the plane button's painting.
#include "BuiltInIcons.h"
#include "ControlsTestSupport.h"
#include "IconPainter.h"
#include "WndPlane.h"

#include <filesystem>
#include <fstream>

namespace
{
constexpr int kPlaneId = 77;

template <class T> void CreatePlane(T& plane, CWnd& parent)
{
    ASSERT_TRUE(plane.Create(L"VlcrPlane", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 58, 58),
                             &parent, kPlaneId));
}

// A button whose pointer place on the screen the test sets: the desktop's pointer is shared by
// the tests that run at once.
template <class TButton> class CPointed : public TButton
{
public:
    bool GetPointerScreenPos(POINT& point) const override
    {
        point = m_pointer;
        return true;
    }
    // The pointer to a point of the button's client area.
    void PointerAt(CPoint client)
    {
        this->ClientToScreen(&client);
        m_pointer = client;
    }
    POINT m_pointer{-1000, -1000};
};

// A picture file of 20 x 10 green pixels.
std::filesystem::path GreenPictureFile()
{
    const auto path = std::filesystem::temp_directory_path() / "vlcr_plane_green.bmp";
    std::ofstream(path, std::ios::binary)
        << PaintBitmapFile(20, 10, [](int, int) { return RGB(10, 200, 10); });
    return path;
}
} // namespace

using PlaneButton = UiTest;

TEST_F(PlaneButton, EveryPressPostsOneCommandToTheParent)
{
    const struct
    {
        const char* name;
        bool clickable;
        bool toggle;
        int presses;
        int commands;
        bool pushedAfter;
    } cases[] = {
        {"one press", true, false, 1, 1, true},
        {"a toggle pressed twice posts twice and is released", true, true, 2, 2, false},
        {"not clickable: nothing", false, false, 1, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        controlstest::CHost host;
        CWndPlane plane;
        CreatePlane(plane, host);
        plane.m_bClickable = c.clickable;
        plane.m_bToggle = c.toggle;
        for (int i = 0; i < c.presses; ++i)
            plane.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
        EXPECT_EQ(plane.IsPushed(), c.pushedAfter);
        uitest::PumpUntil([&] { return host.m_commands >= c.commands; });
        AfxPumpMessages();
        EXPECT_EQ(host.m_commands, c.commands);
        if (c.commands)
        {
            EXPECT_EQ(host.m_lastId, kPlaneId);
        }
    }
}

TEST_F(PlaneButton, HoverRisesAndTheTimersRelease)
{
    const struct
    {
        const char* name;
        bool toggle;
        bool pushedAfterRelease;
    } cases[] = {{"an ordinary button is released once the cursor has left", false, false},
                 {"a toggle button stays pushed", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        controlstest::CHost host;
        CWndPlane plane;
        CreatePlane(plane, host);
        plane.m_bToggle = c.toggle;
        plane.OnMouseMove(0, CPoint(20, 20));
        EXPECT_TRUE(plane.IsHover());
        EXPECT_EQ(plane.GetLook(), CWndPlane::kRaised);
        plane.OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
        EXPECT_EQ(plane.GetLook(), CWndPlane::kSunken);
        plane.OnMouseMove(MK_LBUTTON, CPoint(200, 20)); // held and moved away
        plane.OnTimer(CWndPlane::kReleaseTimer);
        EXPECT_TRUE(plane.IsPushed()) << "not released while still hovering";
        plane.OnTimer(CWndPlane::kHoverTimer);
        EXPECT_FALSE(plane.IsHover());
        plane.OnTimer(CWndPlane::kReleaseTimer);
        EXPECT_EQ(plane.IsPushed(), c.pushedAfterRelease);
        EXPECT_EQ(plane.GetLook(), c.pushedAfterRelease ? CWndPlane::kSunken : CWndPlane::kFlat);
    }
}

// A button sees no move once the pointer has left it: for the bar around it, a flyout under it,
// a dialog the press opened (which takes the press's release too). The hover and a press left
// down end by the pointer's place when the timers tick, as on the top bar, whose buttons kept
// the grey of the hover (and a press its sunken look) for good after the pointer had gone.
TEST_F(PlaneButton, HoverAndAPressLeftDownEndOnceThePointerHasGoneWithoutAMoveSeen)
{
    const std::filesystem::path picture = GreenPictureFile();
    const struct
    {
        const char* name;
        bool pressed;
        bool pointerStays;
    } cases[] = {
        {"the pointer went away: the hover ends", false, false},
        {"a press whose release a dialog took: let go once the pointer went", true, false},
        {"the pointer still on the button: hover and press stay", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        controlstest::CHost host;
        // A button of the top bar: a picture, the round frame and the bar's colours.
        CPointed<CVlButton> button;
        CreatePlane(button, host);
        ASSERT_TRUE(button.LoadImageFile(FromUtf8(picture.string())));
        button.m_bRoundFrame = true;
        button.m_crFrameFill = RGB(196, 222, 240);
        // A plain plane button beside it: the raised look under the mouse.
        CPointed<CWndPlane> plane;
        ASSERT_TRUE(plane.Create(L"VlcrPlane", L"", WS_CHILD | WS_VISIBLE, CRect(60, 10, 108, 58),
                                 &host, kPlaneId + 1));
        const auto paintedAt = [&](int x, int y)
        {
            controlstest::CCanvas canvas(48, 48, RGB(0, 0, 0));
            button.Paint(&canvas.Dc());
            return canvas.Bitmap().GetPixel(x, y);
        };
        button.PointerAt(CPoint(20, 40));
        plane.PointerAt(CPoint(20, 40));
        button.OnMouseMove(0, CPoint(20, 40));
        plane.OnMouseMove(0, CPoint(20, 40));
        ASSERT_EQ(paintedAt(24, 40), RGB(200, 200, 200)) << "the grey under the mouse";
        ASSERT_EQ(plane.GetLook(), CWndPlane::kRaised);
        if (c.pressed)
        {
            button.OnLButtonDown(MK_LBUTTON, CPoint(20, 40));
            plane.OnLButtonDown(MK_LBUTTON, CPoint(20, 40));
        }
        // The last move either button saw was inside; the pointer is now elsewhere, or not.
        if (!c.pointerStays)
        {
            button.m_pointer = plane.m_pointer = POINT{-1000, -1000};
        }
        for (CWndPlane* b : {static_cast<CWndPlane*>(&button), static_cast<CWndPlane*>(&plane)})
        {
            b->OnTimer(CWndPlane::kHoverTimer);
            b->OnTimer(CWndPlane::kReleaseTimer);
        }
        EXPECT_EQ(button.IsHover(), c.pointerStays);
        EXPECT_EQ(plane.IsHover(), c.pointerStays);
        EXPECT_EQ(button.IsPushed(), c.pressed && c.pointerStays);
        EXPECT_EQ(plane.IsPushed(), c.pressed && c.pointerStays);
        if (!c.pointerStays)
        {
            EXPECT_EQ(paintedAt(24, 40), RGB(196, 222, 240)) << "the bar button kept a grey look";
            EXPECT_EQ(plane.GetLook(), CWndPlane::kFlat);
        }
    }
    std::filesystem::remove(picture);
}

TEST_F(PlaneButton, NotClickableShowsNoHoverFrame)
{
    controlstest::CHost host;
    CWndPlane plane;
    CreatePlane(plane, host);
    plane.m_bClickable = false;
    plane.OnMouseMove(0, CPoint(20, 20));
    EXPECT_EQ(plane.GetLook(), CWndPlane::kFlat);
}

TEST_F(PlaneButton, PictureFilesAreFoundByTheirExtensions)
{
    namespace fs = std::filesystem;
    const std::string picture = PaintBitmapFile(20, 10, [](int, int) { return RGB(10, 200, 10); });
    const struct
    {
        const char* name;
        std::vector<std::string> files;
        bool found;
    } cases[] = {
        {"door finds door.JPG", {"door.JPG"}, true},
        {"the file without extension comes first", {"door", "door.txt"}, true},
        {"other extensions are not pictures", {"door.txt", "doorway.bmp"}, false},
        {"nothing there", {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::temp_directory_path() / "vlcr_plane_pictures";
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const std::string& name : c.files)
            std::ofstream(folder / name, std::ios::binary) << picture;
        CWndPlane plane;
        EXPECT_EQ(plane.LoadImageFile(FromUtf8((folder / "door").string())) != FALSE, c.found);
        EXPECT_EQ(plane.HasMainBitmap(), c.found);
        EXPECT_EQ(plane.GetImageSize(), c.found ? CSize(20, 10) : CSize(32, 32));
        fs::remove_all(folder);
    }
}

TEST(ImageHolderFit, PicturesKeepTheirProportions)
{
    const struct
    {
        const char* name;
        CSize picture, area;
        CRect drawn;
    } cases[] = {
        {"200 x 100 into 100 x 100", {200, 100}, {100, 100}, {0, 25, 100, 75}},
        {"100 x 200 into 100 x 100", {100, 200}, {100, 100}, {25, 0, 75, 100}},
        {"small pictures grow", {10, 10}, {100, 50}, {25, 0, 75, 50}},
        {"an empty picture fills the area", {0, 0}, {40, 30}, {0, 0, 40, 30}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CImageHolder::FitRect(c.picture, c.area), c.drawn);
    }
}

TEST_F(PlaneButton, BuiltInIconsShowNormalUnderTheMouseAndGreyed)
{
    controlstest::CHost host;
    CWndPlaneButton button;
    CreatePlane(button, host);
    ASSERT_TRUE(button.LoadBuiltInIcon());
    ASSERT_TRUE(button.LoadBuiltInHoverIcon());
    EXPECT_EQ(button.GetImageSize(), CSize(32, 32));
    const auto paintedAt = [&](int x, int y)
    {
        controlstest::CCanvas canvas(48, 48, RGB(0, 0, 0));
        button.Paint(&canvas.Dc());
        return canvas.Bitmap().GetPixel(x, y);
    };
    // The icon is centred: (48 - 32) / 2 = 8; its squares alternate every 7 pixels.
    const COLORREF normal = paintedAt(8 + 8, 8 + 4);
    button.OnMouseMove(0, CPoint(20, 20));
    const COLORREF hover = paintedAt(8 + 8, 8 + 4);
    EXPECT_NE(normal, hover) << "the second icon under the mouse";
    EXPECT_EQ(normal, RGB(196, 222, 240));
    EXPECT_EQ(hover, RGB(255, 200, 120));
    button.EnableWindow(FALSE);
    EXPECT_NE(paintedAt(8 + 8, 8 + 4), normal) << "greyed while disabled";
}
