// The 3D test window with real drivers under Xvfb: what its frame shows after a few 30 ms
// ticks, that the picture moves, and that closing it leaves no device behind.
#include "SetupTestSupport.h"
#include "VlcrSetupDlg.h"
#include "VlcrSetupResourceIds.h"
#include "ui/ModalDriver.h"

#include <algorithm>
#include <functional>
#include <string>

namespace
{
struct CDriverCase
{
    const char* name;
    bool openGL;
};

// What the frame shows, sampled from the picture on screen.
struct CSeen
{
    int width = 0, height = 0;
    COLORREF corner = 0;
    int redPixels = 0;   // the cube: strong red, little green and blue
    int brightestRed = 0, dimmestRed = 255; // over the cube's pixels (red well above the rest)
    int darkInText = 0;  // glyphs of "123456 ABCD" in the text box (10, 10)-(100, 24)
    int lightInText = 0; // the text box's filled background
};

bool IsRed(COLORREF c)
{
    return GetRValue(c) > 90 && GetGValue(c) < 40 && GetBValue(c) < 40;
}

CSeen Look(const CBitmap& shown)
{
    CSeen seen;
    const CSize size = shown.GetSize();
    seen.width = size.cx, seen.height = size.cy;
    seen.corner = shown.GetPixel(size.cx - 4, size.cy - 4);
    for (int y = 30; y < size.cy - 2; y += 3)
        for (int x = 2; x < size.cx - 2; x += 3)
        {
            const COLORREF c = shown.GetPixel(x, y);
            seen.redPixels += IsRed(c) ? 1 : 0;
            if (GetRValue(c) > GetGValue(c) + 30 && GetGValue(c) < 40)
            {
                seen.brightestRed = std::max(seen.brightestRed, int(GetRValue(c)));
                seen.dimmestRed = std::min(seen.dimmestRed, int(GetRValue(c)));
            }
        }
    for (int y = 11; y < 24; ++y)
        for (int x = 11; x < 100; x += 2)
        {
            const COLORREF c = shown.GetPixel(x, y);
            const int grey = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
            seen.darkInText += grey < 60 ? 1 : 0;
            seen.lightInText += grey > 150 ? 1 : 0;
        }
    return seen;
}

// Runs one test window with the action inside its modal loop.
int RunTestWindow(bool openGL, const std::function<void(CDialogDriver&, CDlgIrrTest&)>& act)
{
    CModalDrivers drivers;
    drivers.Add([&](CDialogDriver& d) { act(d, static_cast<CDlgIrrTest&>(d.Dialog())); });
    CDlgIrrTest test;
    test.m_bOpenGL = openGL;
    return test.DoModal();
}

void PrintTo(const CDriverCase& driver, std::ostream* out)
{
    *out << driver.name;
}

class TestWindowTest : public SetupTest, public ::testing::WithParamInterface<CDriverCase>
{
};
} // namespace

TEST_P(TestWindowTest, FrameShowsGreyClearLitRedCubeAndTextAndMoves)
{
    const CDriverCase driver = GetParam();
    const int result = RunTestWindow(
        driver.openGL,
        [&](CDialogDriver& d, CDlgIrrTest& test)
        {
            ASSERT_NE(test.GetDevice(), nullptr);
            RunFor(std::chrono::milliseconds(150)); // a few ticks
            const CSeen seen = Look(test.GetShownBitmap());
            CRect frame;
            test.GetDlgItem(IDC_IRR_FRAME)->GetClientRect(&frame);
            // The picture fills the frame.
            EXPECT_EQ(seen.width, frame.Width());
            EXPECT_EQ(seen.height, frame.Height());
            // Cleared to grey 128 (its alpha 100 is not shown).
            EXPECT_EQ(seen.corner, RGB(128, 128, 128));
            // The red cube fills a good part of the frame (about a fifth of the samples).
            EXPECT_GT(seen.redPixels, 150);
            // Lit by the light above it: its faces run from bright to dark red. Unlit, every
            // pixel would be the texture's flat red 200.
            EXPECT_GT(seen.brightestRed - seen.dimmestRed, 100)
                << seen.brightestRed << " " << seen.dimmestRed;
            // The text in its filled box at the upper left.
            EXPECT_GT(seen.darkInText, 20);
            EXPECT_GT(seen.lightInText, 100);

            // Two ticks later the camera has moved on: the picture differs.
            const CFrameBytes before = test.GetShownFrame().pixels;
            RunFor(std::chrono::milliseconds(2 * CDlgIrrTest::kFrameMilliseconds + 10));
            EXPECT_NE(test.GetShownFrame().pixels, before);
            EXPECT_TRUE(d.Click(IDOK));
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(CDlgIrrTest::GetLiveDevices(), 0);
}

TEST_P(TestWindowTest, OpenAndCloseCyclesLeaveNoDeviceBehind)
{
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        const int result = RunTestWindow(GetParam().openGL,
                                         [](CDialogDriver& d, CDlgIrrTest& test)
                                         {
                                             EXPECT_NE(test.GetDevice(), nullptr);
                                             EXPECT_EQ(CDlgIrrTest::GetLiveDevices(), 1);
                                             RunFor(std::chrono::milliseconds(40));
                                             d.Key(VK_ESCAPE);
                                         });
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(CDlgIrrTest::GetLiveDevices(), 0) << "cycle " << cycle;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, TestWindowTest,
                         ::testing::Values(CDriverCase{"DirectX9", false},
                                           CDriverCase{"OpenGL", true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
// The button as it paints itself onto a bitmap filled with the marker colour.
void PaintOver(CWinXPButtonST& button, COLORREF marker, CBitmap& bitmap)
{
    CRect client;
    button.GetClientRect(&client);
    bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&client, marker);
    button.Paint(&dc, client, false, false);
    dc.SelectObject(previous);
}

std::filesystem::path DemoDataFolder()
{
    const char* build = std::getenv("VLCR_BINARY_DIR");
    return std::filesystem::path(build ? build : ".") / "demo-data";
}
} // namespace

// The data folder comes from the "\R2.0" key, else from "\D2.0"; its "data.dll" gives the
// GUI font. Whatever is missing, the scene is built all the same.
TEST_F(SetupTest, TestWindowMountsTheDataArchiveOfTheDataFolder)
{
    const std::filesystem::path demo = DemoDataFolder();
    ASSERT_TRUE(std::filesystem::exists(demo / "data.dll")) << "build the demo data first";
    // A folder whose name is not ASCII, and one whose "data.dll" has no font.
    const std::filesystem::path wide = m_registry / u8"datos-cocina-ñ-日本";
    const std::filesystem::path fontless = m_registry / "fontless";
    const std::filesystem::path empty = m_registry / "empty";
    for (const auto& folder : {wide, fontless, empty})
        std::filesystem::create_directories(folder);
    std::filesystem::copy_file(demo / "data.dll", wide / "data.dll");
    std::filesystem::copy_file(demo / "Vlcr.dll", fontless / "data.dll");
    const auto text = [](const std::filesystem::path& p) { return FromUtf8(p.string()); };

    const struct
    {
        const char* name;
        CString twinFolder, settingsFolder; // default values; empty: key not made
        bool mounted, ownFont, faceAlpha215;
    } cases[] = {
        {"no data folder", L"", L"", false, false, false},
        {"the twin's folder wins", text(demo), L"/nowhere/else", true, true, true},
        {"the settings key's folder when the twin has none", L"", text(demo), true, true, true},
        {"a folder name that is not ASCII", text(wide), L"", true, true, true},
        {"an archive without the font", text(fontless), L"", true, false, true},
        {"a folder without the archive", text(empty), L"", false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE");
        if (!c.twinFolder.IsEmpty())
        {
            ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kTwinKey, L"", c.twinFolder));
        }
        if (!c.settingsFolder.IsEmpty())
        {
            ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kSettingsKey, L"", c.settingsFolder));
        }
        RunTestWindow(false,
                      [&](CDialogDriver& d, CDlgIrrTest& test)
                      {
                          irr::IrrlichtDevice* device = test.GetDevice();
                          ASSERT_NE(device, nullptr);
                          irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();
                          EXPECT_EQ(device->getFileSystem()->getFileArchiveCount(),
                                    c.mounted ? 1u : 0u);
                          EXPECT_EQ(gui->getSkin()->getFont() != gui->getBuiltInFont(),
                                    c.ownFont);
                          EXPECT_EQ(gui->getSkin()->getColor(irr::gui::EGDC_3D_FACE).getAlpha() ==
                                        0xD7,
                                    c.faceAlpha215);
                          // Camera, light and cube are there all the same.
                          EXPECT_EQ(device->getSceneManager()->getRootSceneNode()->getChildren().size(),
                                    3u);
                          d.Key(VK_ESCAPE);
                      });
    }
}

// The gallery: the set-up dialog and the test window as they look. VlcrSetup reads no UI text
// table, so both languages show the same texts.
TEST_F(SetupTest, GalleryPictures)
{
    ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, kSettingsKey, L"Flags", 1));
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kSettingsKey, L"",
                               FromUtf8(DemoDataFolder().string())));
    for (const char* language : {"ENU", "ESP"})
    {
        const auto path = [&](const char* name)
        {
            return (GalleryFolder() /
                    (std::string("VlcrSetup_") + name + "_" + language + ".png"))
                .string();
        };
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                auto& dialog = static_cast<CVlcrSetupDlg&>(d.Dialog());
                dialog.m_btnTestOpenGL.SetHot(true); // as under the mouse
                RunFor(std::chrono::milliseconds(50));
                EXPECT_TRUE(AfxWriteWindowPicture(d.Dialog(), path("VlcrSetupDlg").c_str()));
                // The test buttons draw over the dialog without a face of their own: painted
                // over a marker colour, the flat one leaves it showing; the hot one has its
                // pale blue fill and dark rim.
                constexpr COLORREF kMarker = RGB(1, 200, 3);
                CBitmap flat, hot;
                PaintOver(dialog.m_btnTestDirectX, kMarker, flat);
                PaintOver(dialog.m_btnTestOpenGL, kMarker, hot);
                const CSize size = flat.GetSize();
                EXPECT_EQ(flat.GetPixel(size.cx - 6, 4), kMarker);
                EXPECT_EQ(hot.GetPixel(size.cx - 6, 4), RGB(196, 222, 240));
                EXPECT_EQ(hot.GetPixel(size.cx - 1, size.cy / 2), RGB(17, 54, 102));
                EXPECT_TRUE(d.Click(IDC_TEST_DIRECTX));
                d.Key(VK_ESCAPE);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                RunFor(std::chrono::milliseconds(120));
                EXPECT_TRUE(AfxWriteWindowPicture(d.Dialog(), path("DlgIrrTest").c_str()));
                EXPECT_TRUE(d.Click(IDOK));
            });
        CVlcrSetupDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(drivers.GetPending(), 0);
    }
}
