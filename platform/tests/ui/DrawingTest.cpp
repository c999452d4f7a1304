// Drawing through CDC: an owner-drawn button and a coloured static checked in the picture of a
// shown dialog, icons from memory and from resources, bitmaps drawn with a colour key.
#include "UiTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Display.h"
#include "ui/DrawPixels.h"
#include "ui/ModalDriver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
enum : unsigned
{
    kDlgDrawn = 300,
    kStaticColour = 301,
    kIconGroup = 310,
};

constexpr COLORREF kFace = RGB(200, 30, 30);
constexpr COLORREF kIconColour = RGB(20, 40, 220);
constexpr COLORREF kStaticBack = RGB(30, 180, 60);

// A button that paints itself: a face colour, an icon at (4, 4), pushed one pixel when held.
class CPaintedButton : public CButton
{
public:
    HICON m_icon = nullptr;
    UINT m_lastState = 0;
    int m_draws = 0;
    bool m_sawPressed = false;

    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        ++m_draws;
        m_lastState = draw->itemState;
        m_sawPressed |= (draw->itemState & ODS_SELECTED) != 0;
        CDC* dc = draw->pDC;
        dc->FillSolidRect(&draw->rcItem, kFace);
        const int shift = (draw->itemState & ODS_SELECTED) ? 1 : 0;
        dc->DrawIcon(4 + shift, 4 + shift, m_icon);
    }
};

class CDlgDrawn : public CDialog
{
public:
    CDlgDrawn() : CDialog(kDlgDrawn) {}
    ~CDlgDrawn() override { DestroyIcon(m_button.m_icon); }
    CPaintedButton m_button;
    CBrush m_staticBrush{kStaticBack};

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDOK, m_button); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        const std::string image = uitest::MakeIconImage(kIconColour);
        m_button.m_icon =
            CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(image.data()),
                                     static_cast<DWORD>(image.size()), TRUE, 0x30000, 0, 0, 0);
        return TRUE;
    }
    CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT kind) override
    {
        if (kind == CTLCOLOR_STATIC && child->GetDlgCtrlID() == kStaticColour)
        {
            dc->SetTextColor(RGB(255, 255, 255));
            return &m_staticBrush;
        }
        return CDialog::OnCtlColor(dc, child, kind);
    }
};

CResourceModule& DrawingModule()
{
    static CResourceModule module("DrawingTest");
    static const bool filled = []
    {
        const DWORD child = WS_CHILD | WS_VISIBLE;
        module.AddDialog(
            kDlgDrawn, {WS_POPUP | WS_CAPTION,
                        0,
                        0,
                        0,
                        120,
                        60,
                        L"Drawn",
                        L"MS Shell Dlg",
                        8,
                        {{L"Button", L"", IDOK, child | WS_TABSTOP | BS_OWNERDRAW, 10, 10, 40, 20},
                         {L"Static", L"", kStaticColour, child, 60, 10, 40, 20}}});
        module.AddData(L"ICON", kIconGroup, uitest::MakeIconFile({16, 32}, kIconColour));
        return true;
    }();
    (void)filled;
    return module;
}

class Drawing : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previous = AfxSetResourceHandle(&DrawingModule());
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    CResourceModule* m_previous = nullptr;
    CMessageRecorder m_messages;
};

CRect RectOf(CWnd& dialog, int id)
{
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}
} // namespace

TEST_F(Drawing, OwnerDrawnButtonAndColouredStaticAppearInTheDialogsPicture)
{
    const std::string path = uitest::OutputPath("gallery-owner-drawn.png");
    std::remove(path.c_str());
    CModalDrivers drivers;
    CRect button, colouredStatic;
    bool written = false;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto& dialog = static_cast<CDlgDrawn&>(d.Dialog());
            button = RectOf(dialog, IDOK);
            colouredStatic = RectOf(dialog, kStaticColour);
            written = AfxWriteWindowPicture(dialog, path.c_str());
            // Held down, the button is drawn pushed; released over it, it clicks.
            AfxSimulateMouse(dialog.m_button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
            dialog.m_button.UpdateWindow();
            uitest::PumpUntil([&] { return dialog.m_button.m_sawPressed; });
            AfxSimulateMouse(dialog.m_button, WM_LBUTTONUP, CPoint(5, 5));
        });
    CDlgDrawn dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_button.m_sawPressed);
    ASSERT_TRUE(written);

    CBitmap picture;
    ASSERT_TRUE(uitest::LoadPicture(path, picture));
    const struct
    {
        const char* name;
        CPoint at;
        COLORREF expected;
    } pixels[] = {
        {"button face", CPoint(button.right - 2, button.bottom - 2), kFace},
        {"icon", CPoint(button.left + 4 + 10, button.top + 4 + 10), kIconColour},
        {"masked corner of the icon shows the face", CPoint(button.left + 5, button.top + 5),
         kFace},
        {"static background from the parent's brush",
         CPoint(colouredStatic.left + 3, colouredStatic.top + 3), kStaticBack},
    };
    for (const auto& p : pixels)
    {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(picture.GetPixel(p.at.x, p.at.y), p.expected);
    }
}

TEST_F(Drawing, IconImagesInMemoryAreCheckedBeforeUse)
{
    const std::string good = uitest::MakeIconImage(kIconColour);
    auto damaged = [&](std::size_t offset, char value)
    {
        std::string bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    const struct
    {
        const char* name;
        std::string bytes;
        CSize wanted;
        CSize expected; // 0 x 0: no icon
    } cases[] = {
        {"16 x 16 image of 296 bytes", good, CSize(0, 0), CSize(16, 16)},
        {"scaled to the size asked", good, CSize(32, 32), CSize(32, 32)},
        {"cut short", good.substr(0, 200), CSize(0, 0), CSize(0, 0)},
        {"odd stored height", damaged(8, 33), CSize(0, 0), CSize(0, 0)},
        {"unknown bits per pixel", damaged(14, 3), CSize(0, 0), CSize(0, 0)},
        {"not a bitmap header", damaged(0, 12), CSize(0, 0), CSize(0, 0)},
        {"empty", std::string(), CSize(0, 0), CSize(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HICON icon = CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(c.bytes.data()),
                                              static_cast<DWORD>(c.bytes.size()), TRUE, 0x30000,
                                              c.wanted.cx, c.wanted.cy, 0);
        EXPECT_EQ(AfxGetIconSize(icon), c.expected);
        DestroyIcon(icon);
    }
}

// An icon drawn at its size, scaled, or greyed when disabled: its transparent corner (the top
// left 4 x 4 pixels) shows what lay under it.
TEST_F(Drawing, IconsAreDrawnAtTheSizeAskedWithTheirTransparency)
{
    const std::string image = uitest::MakeIconImage(kIconColour);
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(image.data()),
                                          static_cast<DWORD>(image.size()), TRUE, 0x30000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    constexpr COLORREF kUnder = RGB(250, 250, 250);
    const struct
    {
        const char* name;
        CSize size;
        UINT state;
        CPoint inside, transparent, outside;
        bool coloured;
    } cases[] = {
        {"its own size", CSize(16, 16), DSS_NORMAL, CPoint(8, 8), CPoint(1, 1), CPoint(17, 17), true},
        {"no size given", CSize(0, 0), DSS_NORMAL, CPoint(8, 8), CPoint(1, 1), CPoint(17, 17), true},
        {"twice its size", CSize(32, 32), DSS_NORMAL, CPoint(24, 24), CPoint(2, 2), CPoint(33, 33),
         true},
        {"disabled", CSize(16, 16), DSS_DISABLED, CPoint(8, 8), CPoint(1, 1), CPoint(17, 17), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBitmap canvas;
        ASSERT_TRUE(canvas.CreateBitmap(40, 40, 1, 32, nullptr));
        {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SelectObject(&canvas);
            dc.FillSolidRect(0, 0, 40, 40, kUnder);
            EXPECT_TRUE(dc.DrawState(CPoint(0, 0), c.size, icon, DST_ICON | c.state));
        }
        const COLORREF inside = canvas.GetPixel(c.inside.x, c.inside.y);
        // Scaling may shift a channel by a step or two.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
        EXPECT_EQ(near(GetRValue(inside), GetRValue(kIconColour)) &&
                      near(GetGValue(inside), GetGValue(kIconColour)) &&
                      near(GetBValue(inside), GetBValue(kIconColour)),
                  c.coloured)
            << std::hex << inside;
        EXPECT_NE(inside, kUnder) << "the icon is drawn";
        EXPECT_EQ(canvas.GetPixel(c.transparent.x, c.transparent.y), kUnder);
        EXPECT_EQ(canvas.GetPixel(c.outside.x, c.outside.y), kUnder);
    }
    DestroyIcon(icon);
}

TEST_F(Drawing, IconResourcesGiveTheImageNearestTheSizeAsked)
{
    const struct
    {
        const char* name;
        UINT id;
        int size;
        bool found;
    } cases[] = {{"small", kIconGroup, 16, true},
                 {"large", kIconGroup, 32, true},
                 {"scaled from the nearest", kIconGroup, 48, true},
                 {"missing id", 999, 16, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HICON icon = AfxLoadIcon(c.id, c.size, c.size);
        EXPECT_EQ(icon != nullptr, c.found);
        if (icon)
        {
            EXPECT_EQ(AfxGetIconSize(icon), CSize(c.size, c.size));
        }
        DestroyIcon(icon);
    }
}

// Both ways of drawing with a colour key: from a context holding the bitmap, and from the bitmap.
TEST_F(Drawing, BitmapsDrawnWithAColourKeyLeaveTheKeyedPixelsOut)
{
    constexpr COLORREF kKey = RGB(255, 0, 255);
    // A 4 x 2 source: key, red, key, green / blue, key, key, white (blue, green, red, unused).
    const unsigned char bits[] = {255, 0, 255, 0, 0,   0, 200, 0, 255, 0, 255, 0, 0,   200, 0,   0,
                                  200, 0, 0,   0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 255, 255, 0};
    for (const bool fromContext : {true, false})
    {
        SCOPED_TRACE(fromContext ? "through a context" : "straight from the bitmap");
        CBitmap source, target;
        ASSERT_TRUE(source.CreateBitmap(4, 2, 1, 32, bits));
        ASSERT_TRUE(target.CreateBitmap(4, 2, 1, 32, nullptr));
        {
            CDC sourceDc, targetDc;
            targetDc.CreateCompatibleDC(nullptr);
            targetDc.SelectObject(&target);
            targetDc.FillSolidRect(0, 0, 4, 2, RGB(10, 10, 10));
            if (fromContext)
            {
                sourceDc.CreateCompatibleDC(nullptr);
                sourceDc.SelectObject(&source);
                EXPECT_TRUE(targetDc.TransparentBlt(0, 0, 4, 2, &sourceDc, 0, 0, 4, 2, kKey));
            }
            else
                EXPECT_TRUE(DrawKeyedBitmap(targetDc, 0, 0, source, 0, 0, 4, 2, kKey));
        }
        const COLORREF dark = RGB(10, 10, 10);
        const COLORREF expected[2][4] = {{dark, RGB(200, 0, 0), dark, RGB(0, 200, 0)},
                                         {RGB(0, 0, 200), dark, dark, RGB(255, 255, 255)}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
            {
                SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
                EXPECT_EQ(target.GetPixel(x, y), expected[y][x]);
            }
        EXPECT_EQ(source.GetPixel(0, 0), kKey) << "the source is left unchanged";
    }
}

// A bitmap drawn with a key keeps the picture made for it; drawing on the bitmap, or another key,
// shows at the next drawing. Only the area asked for is drawn, where it is asked.
TEST_F(Drawing, AKeyedBitmapShowsWhatWasDrawnOnItSinceAndTheKeyAskedFor)
{
    constexpr COLORREF kMagenta = RGB(255, 0, 255), kRed = RGB(200, 0, 0),
                       kBlue = RGB(0, 0, 200), kUnder = RGB(10, 10, 10);
    CBitmap source;
    ASSERT_TRUE(source.CreateBitmap(3, 1, 1, 32, nullptr));
    const auto paintSource = [&source](COLORREF left, COLORREF middle, COLORREF right)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&source);
        dc.FillSolidRect(0, 0, 1, 1, left);
        dc.FillSolidRect(1, 0, 1, 1, middle);
        dc.FillSolidRect(2, 0, 1, 1, right);
    };
    // The source drawn at (1, 0) of a 5 x 1 target, or only its area from x = 1 on at (2, 0).
    const auto drawKeyed = [&source](COLORREF key, bool wholeSource)
    {
        CBitmap target;
        target.CreateBitmap(5, 1, 1, 32, nullptr);
        {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SelectObject(&target);
            dc.FillSolidRect(0, 0, 5, 1, kUnder);
            if (wholeSource)
                DrawKeyedBitmap(dc, 1, 0, source, 0, 0, 3, 1, key);
            else
                DrawKeyedBitmap(dc, 2, 0, source, 1, 0, 2, 1, key);
        }
        return target.GetPixels();
    };
    using Row = std::vector<COLORREF>;
    paintSource(kMagenta, kRed, kBlue);
    EXPECT_EQ(drawKeyed(kMagenta, true), (Row{kUnder, kUnder, kRed, kBlue, kUnder}));
    paintSource(kRed, kMagenta, kBlue);
    EXPECT_EQ(drawKeyed(kMagenta, true), (Row{kUnder, kRed, kUnder, kBlue, kUnder}))
        << "what was drawn on the bitmap since shows";
    EXPECT_EQ(drawKeyed(kBlue, true), (Row{kUnder, kRed, kMagenta, kUnder, kUnder}))
        << "another key leaves its own colour out";
    EXPECT_EQ(drawKeyed(kBlue, false), (Row{kUnder, kUnder, kMagenta, kUnder, kUnder}))
        << "only the area asked for";
}

// Pixels read from a bitmap are kept between reads; whatever a device context drew on the bitmap
// shows in the next read, however the context let the bitmap go, and a bitmap may go before the
// context that held it.
TEST_F(Drawing, PixelsReadFromABitmapShowWhatWasDrawnOnItSince)
{
    enum class ELetGo { SelectAnother, DeleteDC, ContextEnds };
    const struct
    {
        const char* name;
        ELetGo letGo;
    } cases[] = {{"another bitmap selected", ELetGo::SelectAnother},
                 {"the context deleted", ELetGo::DeleteDC},
                 {"the context destroyed", ELetGo::ContextEnds}};
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        CBitmap picture, other;
        ASSERT_TRUE(picture.CreateBitmap(3, 2, 1, 32, nullptr));
        ASSERT_TRUE(other.CreateBitmap(1, 1, 1, 32, nullptr));
        EXPECT_EQ(picture.GetPixel(2, 1), RGB(0, 0, 0)) << "a new bitmap is black";
        for (const COLORREF colour : {RGB(200, 30, 30), RGB(20, 40, 220)})
        {
            {
                CDC dc;
                dc.CreateCompatibleDC(nullptr);
                dc.SelectObject(&picture);
                dc.FillSolidRect(0, 0, 3, 2, colour);
                if (each.letGo == ELetGo::SelectAnother)
                    dc.SelectObject(&other);
                else if (each.letGo == ELetGo::DeleteDC)
                    dc.DeleteDC();
            }
            EXPECT_EQ(picture.GetPixel(2, 1), colour);
            EXPECT_EQ(picture.GetPixels().at(5), colour);
        }
    }
    // The bitmap gone first: the context lets go of what is left of it.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    {
        CBitmap brief;
        ASSERT_TRUE(brief.CreateBitmap(2, 2, 1, 32, nullptr));
        dc.SelectObject(&brief);
        dc.FillSolidRect(0, 0, 2, 2, RGB(1, 2, 3));
        EXPECT_EQ(brief.GetPixel(1, 1), RGB(1, 2, 3)) << "read while the context holds it";
    }
    dc.DeleteDC();
}

TEST_F(Drawing, TheXvfbDisplayStores32BitsPerPixel)
{
    EXPECT_EQ(AfxGetDisplayBitsPerPixel(), 32);
    CDC dc;
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
}

TEST_F(Drawing, TheComboDropButtonShowsADownArrowThatMovesWhenPushed)
{
    // A 17 x 20 button: a = max(2, min(17, 20) / 5) = 3, the middle column 17 / 2 = 8, the
    // top row (20 - 4) / 2 = 8. Rows 8..11 span columns 5..11, 6..10, 7..9 and 8 alone; a
    // pushed button moves that one pixel right and down.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const struct
    {
        const char* name;
        UINT type, state;
        COLORREF arrow;
        int shift;
    } cases[] = {
        {"combo", DFC_SCROLL, DFCS_SCROLLCOMBOBOX, GetSysColor(COLOR_BTNTEXT), 0},
        {"pushed", DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_PUSHED, GetSysColor(COLOR_BTNTEXT), 1},
        {"inactive", DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE, GetSysColor(COLOR_GRAYTEXT),
         0},
        {"push button, no arrow", DFC_BUTTON, DFCS_BUTTONPUSH, face, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(17, 20, 1, 32, nullptr));
        {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SelectObject(&bitmap);
            CRect button(0, 0, 17, 20);
            EXPECT_TRUE(dc.DrawFrameControl(&button, c.type, c.state));
        }
        const int s = c.shift;
        for (CPoint p : {CPoint(5, 8), CPoint(11, 8), CPoint(8, 9), CPoint(8, 11)})
            EXPECT_EQ(bitmap.GetPixel(p.x + s, p.y + s), c.arrow) << p.x << ", " << p.y;
        // Beside the top row's ends, above it, and beside and below the tip: the face.
        for (CPoint p : {CPoint(4, 8), CPoint(12, 8), CPoint(8, 7), CPoint(7, 11), CPoint(9, 11),
                         CPoint(8, 12)})
            EXPECT_EQ(bitmap.GetPixel(p.x + s, p.y + s), face) << p.x << ", " << p.y;
    }
}

TEST_F(Drawing, AFontOfAFaceThisMachineLacksKeepsItsSize)
{
    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateBitmap(200, 100, 1, 32, nullptr));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&canvas);
    auto heightOf = [&dc](int pointTenths, const wchar_t* face)
    {
        CFont font;
        font.CreatePointFont(pointTenths, face);
        CFont* old = dc.SelectObject(&font);
        const int height = dc.GetTextExtent(L"Step 5").cy;
        dc.SelectObject(old);
        return height;
    };
    const int small = heightOf(80, L"MS Shell Dlg");
    const int large = heightOf(150, L"MS Shell Dlg");
    // The Windows font mapper keeps the size of a face it has to substitute.
    EXPECT_EQ(heightOf(150, L"Estático"), large);
    EXPECT_GT(large, small * 3 / 2) << "15 points against 8";
}

namespace
{
// A window that paints a picture held in memory, 4 bytes a pixel (blue, green, red, unused),
// as the view paints its frames; its left 3 columns stay the grey painted before it.
class CPixelWnd : public CWnd
{
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 40;
    static constexpr int kLeft = 3;
    static constexpr COLORREF kUnder = RGB(128, 128, 128);
    // Red grows to the right, green downwards, blue is 200; the unused byte is 0.
    static COLORREF Expected(int x, int y) { return RGB(4 * x, 6 * y, 200); }
    bool m_drawn = false;
    bool m_memoryRefused = false;

protected:
    void OnPaint() override
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                p[0] = 200;
                p[1] = static_cast<std::uint8_t>(6 * y);
                p[2] = static_cast<std::uint8_t>(4 * x);
                p[3] = 0;
            }
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kUnder);
        m_drawn = DrawPixels(dc, kLeft, 0, kWidth, kHeight, pixels.data());
        // A memory context says no, so its caller draws through a bitmap.
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        m_memoryRefused = !DrawPixels(memory, 0, 0, kWidth, kHeight, pixels.data());
    }
};
} // namespace

// The view's frames reach its window this way: each pixel where it belongs, colours in their
// channels, the top row on top, what lies outside the picture left as it was.
TEST_F(Drawing, PixelsFromMemoryAreDrawnWhereAndAsTheyAre)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"", L"Pixels", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 200, 120), nullptr, 0));
    CPixelWnd window;
    ASSERT_TRUE(window.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 85, 55),
                              &frame, 1));
    const std::string path = uitest::OutputPath("pixels-from-memory.png");
    std::remove(path.c_str());
    ASSERT_TRUE(AfxWriteWindowPicture(window, path.c_str()));
    EXPECT_TRUE(window.m_drawn);
    EXPECT_TRUE(window.m_memoryRefused);
    CBitmap picture;
    ASSERT_TRUE(uitest::LoadPicture(path, picture));
    const int left = CPixelWnd::kLeft;
    const struct
    {
        const char* name;
        CPoint at;
        COLORREF expected;
    } pixels[] = {
        {"top left", CPoint(left, 0), CPixelWnd::Expected(0, 0)},
        {"top right", CPoint(left + 63, 0), CPixelWnd::Expected(63, 0)},
        {"bottom left", CPoint(left, 39), CPixelWnd::Expected(0, 39)},
        {"bottom right", CPoint(left + 63, 39), CPixelWnd::Expected(63, 39)},
        {"inside", CPoint(left + 21, 13), CPixelWnd::Expected(21, 13)},
        {"left of the picture", CPoint(left - 1, 20), CPixelWnd::kUnder},
        {"right of the picture", CPoint(left + 64, 20), CPixelWnd::kUnder},
        {"under the picture", CPoint(left + 10, 40), CPixelWnd::kUnder},
    };
    for (const auto& p : pixels)
    {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(picture.GetPixel(p.at.x, p.at.y), p.expected);
    }
    window.DestroyWindow();
    frame.DestroyWindow();
}

namespace
{
// A memory picture of the given size, white, with black text in the GUI font.
struct STextCanvas
{
    STextCanvas(int width, int height)
    {
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
    }
    std::vector<COLORREF> Pixels()
    {
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        return bitmap.GetPixels();
    }
    CBitmap bitmap;
    CDC dc;
};

CString Repeat(const wchar_t* word, int count)
{
    CString text;
    for (int i = 0; i < count; ++i)
        text += (i ? CString(L" ") : CString()) + word;
    return text;
}
} // namespace

// Word wrapping: a line takes words while it fits the rectangle, its first word always; a cut
// drops the space it falls on. The words are runs of one letter, so where the lines break does
// not depend on the font: four, twelve and sixteen letters against a width of six four-letter
// words. The wrapped text must look exactly like its lines drawn one by one, left or centred.
TEST_F(Drawing, WrappedTextBreaksWhereTheNextWordWouldNotFit)
{
    const CString four = L"xxxx", twelve = L"xxxxxxxxxxxx";
    const struct
    {
        const char* name;
        CString widthOf; // the rectangle is as wide as this text
        std::vector<CString> lines;
        CString text;
    } cases[] = {
        {"lines of six, two, four and five words", Repeat(four, 6),
         {Repeat(four, 6), twelve + L" " + twelve, twelve + L" " + Repeat(four, 3), Repeat(four, 5)},
         Repeat(four, 6) + L" " + Repeat(twelve, 3) + L" " + Repeat(four, 8)},
        {"lines of equal words", Repeat(four, 3),
         {Repeat(four, 3), Repeat(four, 3), four},
         Repeat(four, 7)},
        {"a cut on a double space", Repeat(four, 2), {Repeat(four, 2), four}, L"xxxx xxxx  xxxx"},
        {"a word wider than the rectangle", four, {twelve, four}, twelve + L" " + four},
    };
    for (const UINT align : {UINT(DT_LEFT), UINT(DT_CENTER)})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << (align == DT_CENTER ? ", centred" : ""));
            STextCanvas wrapped(400, 200), expected(400, 200);
            const int width = wrapped.dc.GetTextExtent(c.widthOf).cx;
            ASSERT_LT(width, 400);
            CRect area(0, 0, width, 200);
            wrapped.dc.DrawText(c.text, &area, DT_WORDBREAK | align);
            const int lineHeight = expected.dc.GetTextExtent(L"x").cy;
            for (std::size_t i = 0; i < c.lines.size(); ++i)
            {
                CRect line(0, lineHeight * static_cast<int>(i), width,
                           lineHeight * static_cast<int>(i + 1));
                expected.dc.DrawText(c.lines[i], &line, DT_SINGLELINE | align);
            }
            CRect measured(0, 0, width, 200);
            wrapped.dc.DrawText(c.text, &measured, DT_WORDBREAK | DT_CALCRECT | align);
            EXPECT_EQ(measured.Height(), lineHeight * static_cast<int>(c.lines.size()));
            const std::vector<COLORREF> shown = wrapped.Pixels(), lines = expected.Pixels();
            EXPECT_TRUE(shown == lines) << "the wrapped text differs from its lines";
            EXPECT_NE(std::count(shown.begin(), shown.end(), RGB(255, 255, 255)),
                      static_cast<long>(shown.size()))
                << "some text is drawn";
        }
}

// Wrapped text that is to end in an ellipsis keeps to the rows its rectangle holds whole: each
// row as it wraps, a word wider than the rectangle broken between its letters, and when text is
// left over the last row takes the rest shortened at its end, as one line shortened alone is.
// Nothing is drawn below the rows (no row half shown), and the measured height is the rows'.
TEST_F(Drawing, WrappedTextThatCannotShowWholeEndsInAnEllipsisOnItsLastRow)
{
    const CString four = L"xxxx", twelve = L"xxxxxxxxxxxx";
    const struct
    {
        const char* name;
        CString widthOf;
        int rows;
        std::vector<CString> lines; // the last one drawn shortened at its end
        CString text;
    } cases[] = {
        {"a text that fits", Repeat(four, 3), 3, {Repeat(four, 3), four}, Repeat(four, 4)},
        {"a word wider than the rectangle", four, 3, {four, four, four}, twelve},
        {"two rows for four lines", Repeat(four, 3), 2,
         {Repeat(four, 3), Repeat(four, 3) + L" " + Repeat(four, 3) + L" " + four}, Repeat(four, 10)},
        {"one row for a broken word", four, 1, {twelve}, twelve},
        {"a rectangle lower than a row", Repeat(four, 2), 0, {Repeat(four, 3)}, Repeat(four, 3)},
    };
    for (const UINT align : {UINT(DT_LEFT), UINT(DT_CENTER)})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << (align == DT_CENTER ? ", centred" : ""));
            STextCanvas fitted(400, 200), expected(400, 200);
            const int width = fitted.dc.GetTextExtent(c.widthOf).cx;
            const int lineHeight = expected.dc.GetTextExtent(L"x").cy;
            const int height = c.rows ? c.rows * lineHeight : lineHeight / 2;
            CRect area(0, 0, width, height);
            fitted.dc.DrawText(c.text, &area, DT_WORDBREAK | DT_END_ELLIPSIS | align);
            for (std::size_t i = 0; i < c.lines.size(); ++i)
            {
                CRect line(0, lineHeight * static_cast<int>(i), width,
                           lineHeight * static_cast<int>(i + 1));
                line.bottom = std::min(static_cast<int>(line.bottom), height);
                expected.dc.DrawText(c.lines[i], &line, DT_SINGLELINE | DT_END_ELLIPSIS | align);
            }
            CRect measured(0, 0, width, height);
            fitted.dc.DrawText(c.text, &measured, DT_WORDBREAK | DT_END_ELLIPSIS | DT_CALCRECT | align);
            EXPECT_EQ(measured.Height(), lineHeight * static_cast<int>(c.lines.size()));
            const std::vector<COLORREF> shown = fitted.Pixels(), lines = expected.Pixels();
            EXPECT_TRUE(shown == lines) << "the fitted text differs from its rows";
        }
}
