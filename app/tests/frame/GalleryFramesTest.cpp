// The gallery of the main window's pictures: the seven flyouts, the start dialog and the About
// box in ENU and ESP (gallery/Vellicor_<Name>_<LANG>.png under the build folder), each checked
// where a user would look: icons drawn, texts written.
#include "AboutDlg.h"
#include "DlgEntry.h"
#include "MainFrameTestSupport.h"
#include "MainWindowIds.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <functional>
#include <iterator>

namespace
{
bool LoadPng(const std::string& path, CBitmap& bitmap)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() && bitmap.LoadFromMemory(bytes.data(), bytes.size());
}

// Pixels of a rectangle of the picture that pass a test, sampled every third pixel each way
// (a sample stands for nine pixels; reading a pixel of a bitmap is slow).
int Count(const CBitmap& picture, const CRect& area, const std::function<bool(COLORREF)>& test)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; y += 3)
        for (int x = area.left; x < area.right; x += 3)
            count += test(picture.GetPixel(x, y)) ? 1 : 0;
    return count;
}

bool IsDark(COLORREF c)
{
    return GetRValue(c) < 110 && GetGValue(c) < 110 && GetBValue(c) < 110;
}

// Anything but the button face (a greyed icon or text of a disabled button).
bool IsDrawn(COLORREF c)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return std::abs(GetRValue(c) - GetRValue(face)) + std::abs(GetGValue(c) - GetGValue(face)) +
               std::abs(GetBValue(c) - GetBValue(face)) >
           40;
}

// Coloured: far from any grey (the pictures are coloured, faces and texts are grey or black).
bool IsColoured(COLORREF c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

// Where a child lies in its window's client area.
CRect PlaceIn(CWnd& window, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    window.ScreenToClient(&rect);
    return rect;
}

// A flyout's button as a user sees it: an icon at its left and dark text right of it when it
// is enabled; greyed, but there, when it is disabled.
struct SButtonLook
{
    bool icon;
    bool text;
};
SButtonLook LookOfButton(const CBitmap& picture, const CRect& button, bool enabled)
{
    const int middle = button.top + button.Height() / 2;
    const CRect icon(button.left + 4, middle - 16, button.left + 36, middle + 16);
    const CRect text(button.left + 40, button.top + 2, button.right - 4, button.bottom - 2);
    // A 32 x 32 drawing covers well over a tenth of its square (over 12 of its 121 samples); a
    // caption of a few letters leaves some dozens of pixels of ink (a few samples).
    const int ink = Count(picture, text, enabled ? IsDark : IsDrawn);
    return {Count(picture, icon, IsDrawn) > 12, ink > 3};
}

// The screen is read back: windows of tests running beside these must not lie over them, so
// the pictures are taken in the bottom-right corner of the screen, away from the middle where
// dialogs open.
void MoveToCorner(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    window.MoveWindow(1910 - rect.Width(), 1070 - rect.Height(), rect.Width(), rect.Height());
    for (int round = 0; round < 20; ++round)
    {
        AfxPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class GalleryFramesTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        PlaceFrame();
    }
    // The frame low on the right, so that its flyouts open below its bar inside the screen.
    void PlaceFrame()
    {
        m_frame->MoveWindow(1000, 560, 900, 480);
        Settle();
    }
    // Time for the windows to be drawn, also on a busy machine.
    static void Settle()
    {
        for (int round = 0; round < 20; ++round)
        {
            AfxPumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void Flyouts();
    void TheButtonCheckSeesAMissingText();
    void StartDialogAndAboutBox();
    void MainWindow();

    std::string Path(const char* name, const wchar_t* language)
    {
        return GalleryPath(std::string("Vellicor_") + name + "_" + ToUtf8(language) + ".png");
    }
};
} // namespace

// One test, so that its windows never lie over each other when tests run side by side.
TEST_F(GalleryFramesTest, GalleryPictures)
{
    Flyouts();
    TheButtonCheckSeesAMissingText();
    StartDialogAndAboutBox();
    MainWindow();
}

void GalleryFramesTest::Flyouts()
{
    const struct
    {
        const char* name;
        int launcher;
    } flyouts[] = {
        {"DlgProjectTool", IDC_TOP_PROJECT}, {"DlgArchTool", IDC_TOP_ARCH},
        {"DlgEditArchTool", IDC_TOP_EDIT_ARCH}, {"DlgInsertTool", IDC_TOP_INSERT},
        {"DlgEditTool", IDC_TOP_CHANGE},     {"DlgPaintTool", IDC_TOP_PAINT},
        {"DlgViewsTool", IDC_TOP_VIEWS},
    };
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        m_settings.Language(language);
        // Flyouts take their texts when they are made: a frame of this language.
        m_frame->DestroyWindow();
        m_app.OnFileNew();
        m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        PlaceFrame();
        for (const auto& entry : flyouts)
        {
            const std::string path = Path(entry.name, language);
            SCOPED_TRACE(path);
            m_frame->m_wndTopBar.SendMessage(WM_COMMAND, entry.launcher, 0);
            CDlgToolFlyout* flyout = m_frame->m_wndTopBar.GetFlyout(entry.launcher);
            ASSERT_NE(flyout, nullptr);
            Settle();
            ASSERT_TRUE(AfxWriteWindowPicture(*flyout, path.c_str()));
            CBitmap picture;
            ASSERT_TRUE(LoadPng(path, picture));
            for (int i = 0; i < flyout->GetButtonCount(); ++i)
            {
                CWinXPButtonST& button = flyout->GetButton(i);
                const SButtonLook look =
                    LookOfButton(picture, PlaceIn(*flyout, button), button.IsWindowEnabled() != FALSE);
                EXPECT_TRUE(look.icon) << "button " << i;
                EXPECT_TRUE(look.text) << "button " << i;
            }
            flyout->ShowWindow(SW_HIDE);
        }
    }
}

void GalleryFramesTest::TheButtonCheckSeesAMissingText()
{
    SCOPED_TRACE("the check itself");
    m_settings.Language(L"ENU");
    // The same check on a flyout whose texts are missing must say so.
    ASSERT_TRUE(theLabels.LoadFromString(L"<XLabels><Group ID=\"TopBar\"/></XLabels>"));
    CacheLabelGroups();
    m_frame->DestroyWindow();
    m_app.OnFileNew();
    m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    PlaceFrame();
    m_frame->m_wndTopBar.SendMessage(WM_COMMAND, IDC_TOP_ARCH, 0);
    CDlgToolFlyout* flyout = m_frame->m_wndTopBar.GetFlyout(IDC_TOP_ARCH);
    ASSERT_NE(flyout, nullptr);
    AfxPumpMessages();
    Settle();
    const std::string path = GalleryPath("check_flyout_without_texts.png");
    ASSERT_TRUE(AfxWriteWindowPicture(*flyout, path.c_str()));
    flyout->ShowWindow(SW_HIDE);
    ASSERT_TRUE(LoadDemoLabels());
    CBitmap picture;
    ASSERT_TRUE(LoadPng(path, picture));
    ASSERT_TRUE(flyout->GetButton(0).IsWindowEnabled());
    const SButtonLook look = LookOfButton(picture, PlaceIn(*flyout, flyout->GetButton(0)), true);
    EXPECT_TRUE(look.icon);
    EXPECT_FALSE(look.text);
}

// Runs a modal dialog, writes its picture in the screen's corner, hands the picture to check
// and closes the dialog with Escape.
void PictureOfModal(CDialog& dialog, const std::string& path,
                    const std::function<void(const CBitmap&)>& check)
{
    SCOPED_TRACE(path);
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            MoveToCorner(d.Dialog());
            CBitmap picture;
            EXPECT_TRUE(AfxWriteWindowPicture(d.Dialog(), path.c_str()));
            if (LoadPng(path, picture))
                check(picture);
            else
                ADD_FAILURE() << "no picture";
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

void GalleryFramesTest::StartDialogAndAboutBox()
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        m_settings.Language(language);
        CDlgEntry entry;
        PictureOfModal(entry, Path("DlgEntry", language),
                       [&](const CBitmap& picture)
                       {
                           for (int i = 0; i < 4; ++i)
                           {
                               // Each paragraph: a picture inside its button's frame (the
                               // frame's pen left out, its pale fill not counted), a dark title.
                               CRect button = PlaceIn(entry, entry.m_Buttons[i]);
                               button.DeflateRect(4, 4);
                               const auto onTheFill = [](COLORREF c)
                               {
                                   return std::abs(GetRValue(c) - 245) + std::abs(GetGValue(c) - 245) +
                                              std::abs(GetBValue(c) - 255) >
                                          60;
                               };
                               EXPECT_GT(Count(picture, button, onTheFill), 12) << i;
                               const CRect title = PlaceIn(entry, entry.m_Texts[2 * i]);
                               EXPECT_GT(Count(picture, title, IsDark), 4) << i;
                           }
                           // The paragraphs stand on white.
                           const CRect frame = PlaceIn(entry, entry.m_Frame);
                           EXPECT_EQ(picture.GetPixel(frame.right - 4, frame.bottom - 4),
                                     RGB(255, 255, 255));
                       });
        CAboutDlg about;
        PictureOfModal(about, Path("AboutBox", language),
                       [&](const CBitmap& picture)
                       {
                           EXPECT_GT(Count(picture, PlaceIn(about, about.m_Icon), IsColoured), 6);
                           CWnd* version = about.GetDlgItem(IDC_ABOUT_VERSION);
                           ASSERT_NE(version, nullptr);
                           EXPECT_GT(Count(picture, PlaceIn(about, *version), IsDark), 4);
                       });
    }
}

void GalleryFramesTest::MainWindow()
{
    SCOPED_TRACE("main window");
    m_settings.Language(L"ENU");
    m_frame->DestroyWindow();
    m_app.OnFileNew();
    m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    PlaceFrame();
    m_frame->GetActiveView()->Invalidate();
    Settle();
    const std::string path = GalleryPath("Vellicor_MainFrame_ENU.png");
    ASSERT_TRUE(AfxWriteWindowPicture(*m_frame, path.c_str()));
    CBitmap picture;
    ASSERT_TRUE(LoadPng(path, picture));
    // The top bar's buttons are drawn: colour in the first launcher's place.
    CVlButton* project = m_frame->m_wndTopBar.GetImageButton(IDC_TOP_PROJECT);
    ASSERT_NE(project, nullptr);
    EXPECT_GT(Count(picture, PlaceIn(*m_frame, *project), IsColoured), 12);
    // The view takes what the bars leave: its white page reaches the right bar.
    const CRect view = PlaceIn(*m_frame, *m_frame->GetActiveView());
    const CRect right = PlaceIn(*m_frame, m_frame->m_wndRightBar);
    EXPECT_EQ(view.right, right.left);
    EXPECT_EQ(picture.GetPixel(view.right - 3, view.CenterPoint().y), RGB(255, 255, 255));
    EXPECT_EQ(picture.GetPixel(view.left + 3, view.bottom - 3), RGB(255, 255, 255));
}
