// Thumbnails of photos in a data folder of the test's own: fitted on white, decoded once per
// shared photo, the built-in picture for a photo that is missing (one message naming all) or
// cannot be decoded, and the photo choice dialog's preselection and filter.
#include "ArchiveTestFixture.h"
#include "DlgSelectPhoto.h"
#include "GalleryCheck.h"
#include "HostWindow.h"
#include "IconPainter.h"
#include "LibraryDialogTemplates.h"
#include "Resources.h"
#include "XListCtrlPhoto.h"
#include "XListCtrlPhotoNew.h"
#include "XPhoto.h"
#include "services/MessageRecorder.h"
#include "ui/ModalDriver.h"
#include "ui/Menu.h"
#include "ui/PopupMenuDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

namespace
{
// A 24-bit BMP file of one colour with a black frame one pixel wide.
std::string FramedBmp(int width, int height, COLORREF colour)
{
    return PaintBitmapFile(width, height,
                           [&](int x, int y)
                           {
                               const bool frame =
                                   x == 0 || y == 0 || x == width - 1 || y == height - 1;
                               return frame ? RGB(0, 0, 0) : colour;
                           });
}

class ThumbnailList : public CArchiveTestFixture
{
protected:
    void SetUp() override
    {
        CArchiveTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display";
        AddLibraryDialogTemplates(m_module);
        m_previous = AfxSetResourceHandle(&m_module);
        WriteDiskFile("photos/wide.bmp", FramedBmp(400, 200, RGB(200, 0, 0)));
        WriteDiskFile("photos/tall.bmp", FramedBmp(200, 400, RGB(0, 0, 200)));
        WriteDiskFile("photos/broken.jpg", "not a picture at all");
        ASSERT_TRUE(m_items.LoadFromString(
            L"<R><I Name='Wide' Photo='wide.bmp' K='a'/><I Name='Tall' Photo='tall' K='b'/>"
            L"<I Name='Wide again' Photo='WIDE.bmp' K='a'/><I Name='Broken' Photo='broken.jpg'/>"
            L"<I Name='Gone' Photo='gone.jpg'/><I Name='Gone too' Photo='nowhere'/></R>"));
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_previous);
        CArchiveTestFixture::TearDown();
    }
    CXMLDataList* Items() { return m_items.FindRoot()->FindChildList(L"I"); }
    CXMLItem* Item(int index) { return Items()->GetAt(Items()->FindIndex(index)); }

    CResourceModule m_module{"ThumbnailListTest"};
    CResourceModule* m_previous = nullptr;
    CXMLFileGenericNew m_items;
    CMessageRecorder m_messages;
};

// The colour of a thumbnail's pixel, drawn into a memory bitmap.
COLORREF ThumbnailPixel(CXListCtrlPhotoNew& list, int index, int x, int y)
{
    CBitmap canvas;
    canvas.CreateBitmap(64, 64, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&canvas);
    list.GetImageList(LVSIL_NORMAL)->Draw(&dc, list.GetItemImage(index), CPoint(0, 0));
    dc.DeleteDC();
    return canvas.GetPixel(x, y);
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 40 &&
           std::abs(GetGValue(a) - GetGValue(b)) < 40 && std::abs(GetBValue(a) - GetBValue(b)) < 40;
}

// A photo list of 380 x 280 in a window of its own, with its cache and cells of 69 x 69.
struct SPhotoListWindow
{
    SPhotoListWindow(const wchar_t* first, const wchar_t* second)
    {
        created = CreateHostWindow(host, L"Photos", CRect(0, 0, 400, 300)) &&
                  list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &host, 1030);
        list.m_pCache = &cache;
        list.SetImageSize(69, 69);
        list.SetPhotoFolders(first, second);
    }
    CWnd host;
    CXListCtrlPhoto list;
    CXListCtrlPhoto::CDLListCtrlPhotos cache;
    bool created = false;
};

TEST_F(ThumbnailList, PhotosAreFittedOnWhiteAndSharedPhotosDecodedOnce)
{
    CDlgSelectPhoto dialog;
    dialog.m_pItems = Items();
    dialog.m_strPhotoFolder = L"photos\\";
    const long decodesBefore = GetPictureDecodeCount();
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CXListCtrlPhotoNew& list = dialog.m_list;
            ASSERT_EQ(list.GetItemCount(), 6);
            // Wide 400 x 200 in 64 x 64: 64 x 32 at (0, 16); white above and below.
            EXPECT_EQ(ThumbnailPixel(list, 0, 32, 8), RGB(255, 255, 255));
            EXPECT_TRUE(Near(ThumbnailPixel(list, 0, 32, 32), RGB(200, 0, 0)));
            EXPECT_EQ(ThumbnailPixel(list, 0, 32, 56), RGB(255, 255, 255));
            // Tall 200 x 400: 32 x 64 at (16, 0); white left and right.
            EXPECT_EQ(ThumbnailPixel(list, 1, 8, 32), RGB(255, 255, 255));
            EXPECT_TRUE(Near(ThumbnailPixel(list, 1, 32, 32), RGB(0, 0, 200)));
            EXPECT_EQ(ThumbnailPixel(list, 1, 56, 32), RGB(255, 255, 255));
            // The same photo in other letter case shares the thumbnail.
            EXPECT_TRUE(Near(ThumbnailPixel(list, 2, 32, 32), RGB(200, 0, 0)));
            EXPECT_EQ(dialog.m_thumbnails.GetCount(), 3); // wide, tall, broken
            gallery::WritePicture(d.Dialog(), "Orvex_DlgSelectPhoto");
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // wide, tall and the broken file: three decodings for six entries.
    EXPECT_EQ(GetPictureDecodeCount() - decodesBefore, 3);
    // One message names both missing photos.
    ASSERT_EQ(m_messages.GetCount(), 1);
    const CString text = m_messages.GetLastText();
    EXPECT_NE(text.Find(L"photos\\gone.jpg"), -1);
    EXPECT_NE(text.Find(L"photos\\nowhere"), -1);
}

TEST_F(ThumbnailList, PreselectionAndFilter)
{
    struct SCase
    {
        const char* name;
        std::function<void(CDlgSelectPhoto&)> setUp;
        std::function<void(CDialogDriver&, CDlgSelectPhoto&)> act;
        int result;
        int chosen; // index into the items, -1 for null
    };
    CXMLFileGenericNew stranger;
    ASSERT_TRUE(stranger.LoadFromString(L"<R><I Name='Other'/></R>"));
    const SCase cases[] = {
        {"preselected item", [&](CDlgSelectPhoto& p) { p.m_pSelected = Item(1); },
         [](CDialogDriver& d, CDlgSelectPhoto&) { d.Click(IDOK); }, IDOK, 1},
        {"an item not listed leaves the first entry",
         [&](CDlgSelectPhoto& p)
         { p.m_pSelected = stranger.FindRoot()->FindChildList(L"I")->GetFirstItem(); },
         [](CDialogDriver& d, CDlgSelectPhoto&) { d.Click(IDOK); }, IDOK, 0},
        {"a click chooses", [](CDlgSelectPhoto&) {},
         [](CDialogDriver& d, CDlgSelectPhoto& p)
         {
             AfxClickListItem(p.m_list, 3);
             d.Click(IDOK);
         },
         IDOK, 3},
        {"a filter admitting nothing gives no item",
         [](CDlgSelectPhoto& p)
         {
             p.m_strFilterAttribute = L"K";
             p.m_strFilterValue = L"zzz";
         },
         [](CDialogDriver& d, CDlgSelectPhoto&) { d.Click(IDOK); }, IDOK, -1},
        {"the filter keeps the matching items",
         [](CDlgSelectPhoto& p)
         {
             p.m_strFilterAttribute = L"K";
             p.m_strFilterValue = L"B";
         },
         [](CDialogDriver& d, CDlgSelectPhoto& p)
         {
             EXPECT_EQ(p.m_list.GetItemCount(), 1);
             d.Click(IDOK);
         },
         IDOK, 1},
        {"Cancel keeps what was given", [&](CDlgSelectPhoto& p) { p.m_pSelected = Item(4); },
         [](CDialogDriver& d, CDlgSelectPhoto&) { d.Key(VK_ESCAPE); }, IDCANCEL, 4},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDlgSelectPhoto dialog;
        dialog.m_pItems = Items();
        dialog.m_strPhotoFolder = L"photos\\";
        c.setUp(dialog);
        CModalDrivers drivers;
        drivers.Add([&](CDialogDriver& d) { c.act(d, dialog); });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_pSelected, c.chosen < 0 ? nullptr : Item(c.chosen));
    }
}
} // namespace

namespace
{
TEST_F(ThumbnailList, APhotoControlShowsTheFirstPhotoFoundOrItsPathAsText)
{
    CWnd host;
    ASSERT_TRUE(CreateHostWindow(host, L"Photo", CRect(0, 0, 200, 200)));
    CXPhoto photo;
    ASSERT_TRUE(photo.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 100), &host, 1042));
    CPhotoSlideCtrl slide;
    slide.m_pPhoto = &photo;
    slide.SetFolder(L"photos");
    EXPECT_EQ(slide.m_strFolder1, L"photos\\");
    // An empty first name: only the second is looked at.
    EXPECT_TRUE(slide.ShowPhotos(L"", L"tall"));
    EXPECT_TRUE(photo.HasPicture());
    EXPECT_EQ(photo.GetPicturePath(), L"photos/tall.bmp");
    EXPECT_FALSE(slide.ShowPhoto(L"missing.jpg"));
    EXPECT_FALSE(photo.HasPicture());
    // A picture that exists but is no picture: the control shows its path.
    photo.SetPicture(L"photos\\broken.jpg");
    EXPECT_FALSE(photo.HasPicture());
    photo.UpdateWindow();
    CString text;
    photo.GetWindowText(text);
    EXPECT_EQ(text, L"photos\\broken.jpg");
}
} // namespace

#include "DlgShowPhoto.h"

namespace
{
TEST_F(ThumbnailList, ADoubleClickOpensThePhotoViewAndAClickOnThePictureClosesIt)
{
    CWnd host;
    ASSERT_TRUE(CreateHostWindow(host, L"Photos", CRect(0, 0, 400, 300)));
    CXListCtrlPhoto list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &host, 1030));
    list.SetImageSize(69, 69);
    list.SetPhotoFolders(L"photos\\", L"");
    list.SetItemList(Items(), true);
    CModalDrivers drivers;
    bool viewed = false;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto* picture = dynamic_cast<CXPhoto*>(d.Dialog().GetDlgItem(1000));
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->HasPicture());
            EXPECT_EQ(picture->GetPicturePath(), L"photos/tall.bmp");
            viewed = true;
            EXPECT_TRUE(d.Click(1000));
        });
    ASSERT_TRUE(AfxClickListItem(list, 1, true));
    EXPECT_TRUE(viewed);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    // With the view off, a double click opens nothing: the driver waiting for it stays unused.
    list.m_bPhotoView = false;
    drivers.Add([](CDialogDriver& d) { d.Click(1000); });
    EXPECT_TRUE(AfxClickListItem(list, 0, true));
    EXPECT_EQ(drivers.GetPending(), 1);
}
} // namespace

namespace
{
TEST_F(ThumbnailList, PhotoListLooksEachPhotoUpOnceAndDecodesOnlyPaintedCells)
{
    SPhotoListWindow window(L"photos\\", L"");
    ASSERT_TRUE(window.created);
    CXListCtrlPhoto& list = window.list;
    CXListCtrlPhoto::CDLListCtrlPhotos& cache = window.cache;
    const long before = GetPictureDecodeCount();
    list.SetItemList(Items(), true);
    EXPECT_EQ(GetPictureDecodeCount(), before) << "nothing is decoded before a paint";
    list.Invalidate();
    list.UpdateWindow();
    for (int i = 0; i < 100 && list.GetLastPaintedCount() == 0; ++i)
        AfxPumpMessages();
    ASSERT_EQ(list.GetLastPaintedCount(), 6);
    // One entry per item, the missing photos' included; wide, tall and broken are read.
    EXPECT_EQ(cache.GetCount(), 5); // "wide.bmp" and "WIDE.bmp" share one entry
    EXPECT_EQ(GetPictureDecodeCount() - before, 3);
    // Painting again reads nothing more.
    list.Invalidate();
    list.UpdateWindow();
    AfxPumpMessages();
    EXPECT_EQ(cache.GetCount(), 5);
    EXPECT_EQ(GetPictureDecodeCount() - before, 3);
}

TEST_F(ThumbnailList, ThePointedEntrysWholeNameIsItsTooltip)
{
    // A name longer than two label lines under a photo: the tooltip has it whole.
    CXMLFileGenericNew items;
    ASSERT_TRUE(items.LoadFromString(
        L"<R><I Name='Integrated dishwasher, 60 cm, fourteen place settings' Photo='wide.bmp'/>"
        L"<I Name='Tall' Photo='tall'/></R>"));
    SPhotoListWindow window(L"photos\\", L"");
    ASSERT_TRUE(window.created);
    CXListCtrlPhoto& list = window.list;
    list.SetItemList(items.FindRoot()->FindChildList(L"I"), true);
    AfxPumpMessages();
    const struct
    {
        const char* name;
        int entry; // -1: a point below every entry
        const wchar_t* tip;
    } cases[] = {{"long name", 0, L"Integrated dishwasher, 60 cm, fourteen place settings"},
                 {"short name", 1, L"Tall"},
                 {"no entry", -1, L""},
                 {"long name again", 0, L"Integrated dishwasher, 60 cm, fourteen place settings"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPoint point(5, 270);
        if (c.entry >= 0)
        {
            CRect icon;
            ASSERT_TRUE(list.GetItemRect(c.entry, &icon, LVIR_ICON));
            point = icon.CenterPoint();
        }
        AfxSimulateMouse(list, WM_MOUSEMOVE, point, 0);
        AfxPumpMessages();
        EXPECT_EQ(list.GetTipText(), c.tip);
    }
}

TEST_F(ThumbnailList, APhotoMissingFromBothFoldersIsFoundInTheNextFirstFolder)
{
    // The list's folders change with the catalog shown: a photo that the first catalog's
    // folders lack shows once the folders are those of a catalog that has it.
    WriteDiskFile("other/cabinet/only.bmp", FramedBmp(64, 64, RGB(0, 160, 0)));
    CXMLFileGenericNew items;
    ASSERT_TRUE(items.LoadFromString(L"<R><I Name='Only' Photo='only.bmp'/></R>"));
    SPhotoListWindow window(L"photos\\", L"common\\");
    ASSERT_TRUE(window.created);
    CXListCtrlPhoto& list = window.list;
    list.SetItemList(items.FindRoot()->FindChildList(L"I"), true);
    ASSERT_NE(list.GetPhotoEntry(0), nullptr);
    EXPECT_FALSE(list.GetPhotoEntry(0)->m_bFound);
    list.SetPhotoFolders(L"other\\cabinet\\", L"common\\");
    ASSERT_NE(list.GetPhotoEntry(0), nullptr);
    EXPECT_TRUE(list.GetPhotoEntry(0)->m_bFound);
    m_messages.Clear();
}
} // namespace

namespace
{
class CDropHost : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<std::pair<int, int>> commands;
};

// Drags entry 0 of the list and lets it go over the centre of the window.
void DragOnto(CListCtrl& list, CWnd& target)
{
    CRect icon;
    list.GetItemRect(0, &icon, LVIR_ICON);
    AfxSimulateMouse(list, WM_LBUTTONDOWN, icon.CenterPoint(), MK_LBUTTON);
    CRect over;
    target.GetWindowRect(&over);
    CPoint point = over.CenterPoint();
    list.ScreenToClient(&point);
    AfxSimulateMouse(list, WM_MOUSEMOVE, icon.CenterPoint() + CPoint(12, 0), MK_LBUTTON);
    AfxSimulateMouse(list, WM_MOUSEMOVE, point, MK_LBUTTON);
    AfxSimulateMouse(list, WM_LBUTTONUP, point);
    for (int i = 0; i < 5; ++i)
        AfxPumpMessages();
}

TEST_F(ThumbnailList, AMaterialDroppedOnAPhotoListBoxOfTheSameDialogIsPosted)
{
    CDropHost host, other;
    ASSERT_TRUE(CreateHostWindow(host, L"Materials", CRect(0, 0, 500, 300)));
    ASSERT_TRUE(CreateHostWindow(other, L"Other", CRect(600, 0, 800, 300)));
    CXListCtrlPhotoMaterial list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 280), &host, 1001));
    list.SetImageSize(64, 64);
    list.m_strFolder1 = L"photos\\";
    list.SetItemList(Items());
    CXListBoxPhotos box, foreign;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(320, 20, 480, 200), &host, 1200));
    ASSERT_TRUE(foreign.Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 180, 200), &other, 1201));

    DragOnto(list, box);
    EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>{{1200, 61}}));
    EXPECT_EQ(list.m_drag.m_pTarget, &box);

    host.commands.clear();
    DragOnto(list, foreign);
    EXPECT_EQ(list.m_drag.m_pTarget, &foreign);
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(other.commands.empty());
}

TEST_F(ThumbnailList, ADragEndingOverThePhotoListItselfDropsOnIt)
{
    SPhotoListWindow window(L"photos\\", L"");
    ASSERT_TRUE(window.created);
    CXListCtrlPhoto& list = window.list;
    list.SetItemList(Items(), true);
    DragOnto(list, list);
    EXPECT_EQ(list.m_drag.m_pTarget, &list);
    EXPECT_FALSE(list.m_drag.IsDragging());
}
} // namespace

namespace
{
// Receives the commands of the photo list's context menu.
class CMenuReceiver : public CWnd
{
public:
    std::vector<UINT> m_commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

TEST_F(ThumbnailList, ARightClickSelectsTheEntryAndItsMenuCommandGoesToTheReceiver)
{
    constexpr UINT kMenuId = 7200;
    constexpr UINT kAdd = 33001;
    constexpr UINT kInfo = 33002;
    m_module.AddData(L"MENU", kMenuId, "POPUP Photo\nITEM 33001 Add\nITEM 33002 Info\nEND\n");
    m_module.AddData(L"MENU", kMenuId + 1, "ITEM 33001 Add\n"); // no drop-down
    CWnd host;
    ASSERT_TRUE(CreateHostWindow(host, L"Photos", CRect(0, 0, 400, 300)));
    CXListCtrlPhoto list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &host, 1030));
    list.SetImageSize(69, 69);
    list.SetItemList(Items(), true);
    CMenuReceiver receiver;

    const struct
    {
        const char* name;
        UINT menuId;
        bool withReceiver;
        UINT choose; // 0: dismissed
        bool shown;
        std::vector<UINT> received;
    } cases[] = {
        {"command chosen", kMenuId, true, kInfo, true, {kInfo}},
        {"dismissed", kMenuId, true, 0, true, {}},
        {"no receiver", kMenuId, false, kAdd, false, {}},
        {"no menu id", 0, true, kAdd, false, {}},
        {"menu resource missing", 9999, true, kAdd, false, {}},
        {"menu without a drop-down", kMenuId + 1, true, kAdd, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        list.m_nMenuId = c.menuId;
        list.m_pMenuReceiver = c.withReceiver ? &receiver : nullptr;
        receiver.m_commands.clear();
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        CPopupMenuDrivers drivers;
        int selectedWhenShown = -1;
        drivers.Add([&](CPopupMenuDriver& menu) {
            selectedWhenShown = list.GetNextItem(-1, LVNI_SELECTED);
            EXPECT_EQ(menu.GetFlags() & TPM_RETURNCMD, 0u);
            if (c.choose)
            {
                EXPECT_TRUE(menu.Choose(c.choose));
            }
        });
        CRect entry;
        ASSERT_TRUE(list.GetItemRect(2, &entry, LVIR_BOUNDS));
        AfxSimulateMouse(list, WM_RBUTTONDOWN, entry.CenterPoint(), MK_RBUTTON);
        // The entry under the click is selected whether or not a menu shows.
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_EQ(list.m_bMenuShown, c.shown);
        const bool tracked = drivers.GetPending() == 0;
        EXPECT_EQ(tracked, c.shown && c.menuId == kMenuId);
        if (tracked)
        {
            EXPECT_EQ(selectedWhenShown, 2);
        }
        EXPECT_EQ(receiver.m_commands, c.received);
    }
}
} // namespace

#include "XMaterialSelector.h"

#include <cstdlib>

namespace
{
TEST_F(ThumbnailList, AMaterialSwatchShowsItsPictureCaptionAndDropButton)
{
    CWnd host;
    ASSERT_TRUE(CreateHostWindow(host, L"Swatch", CRect(0, 0, 200, 150)));
    CXMaterialSelector swatch;
    ASSERT_TRUE(swatch.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 110, 100),
                              &host, 1050));
    const COLORREF back = RGB(255, 255, 200);
    swatch.m_crBackground = back;
    swatch.m_strCaption = L"Oak";
    swatch.SetPicture(L"photos\\wide.bmp");
    EXPECT_TRUE(swatch.HasPicture());
    EXPECT_EQ(swatch.GetPicturePath(), L"photos\\wide.bmp");

    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/MaterialSwatch.png";
    for (int i = 0; i < 20; ++i)
        AfxPumpMessages();
    ASSERT_TRUE(AfxWriteWindowPicture(swatch, path.c_str()));
    CBitmap picture;
    ASSERT_TRUE(gallery::LoadPicture(path, picture));
    // W x H is the client (a frame stretches its only child), B a scroll bar's width. The
    // swatch's corner is ((W - 48 - B) / 2, (H - 48 - 14) / 2); the 400 x 200 photo fitted into
    // 48 x 48 is 48 x 24 from the swatch's row 12, so the swatch's middle (24, 24) is red.
    CRect client;
    swatch.GetClientRect(&client);
    const int w = client.Width(), h = client.Height(), b = GetSystemMetrics(SM_CXVSCROLL);
    const int left = (w - 48 - b) / 2, top = (h - 48 - 14) / 2;
    EXPECT_TRUE(Near(picture.GetPixel(left + 24, top + 24), RGB(200, 0, 0)));
    EXPECT_EQ(picture.GetPixel(2, 2), back) << "the fill around the swatch";
    // The caption strip (the last 14 rows left of the button) holds dark text on the fill.
    bool ink = false;
    for (int y = h - 14; y < h; ++y)
        for (int x = 1; x < w - b; ++x)
            ink = ink || GetRValue(picture.GetPixel(x, y)) < 100;
    EXPECT_TRUE(ink) << "the caption";
    EXPECT_EQ(picture.GetPixel(2, h - 2), back);
    // The drop button's arrow: a = max(2, min(B, H) / 5), its top row at (H - (a + 1)) / 2 in
    // the middle column W - B + B / 2; one row down it is still drawn.
    const int a = std::max(2, std::min(b, h) / 5);
    const CPoint arrow(w - b + b / 2, (h - (a + 1)) / 2 + 1);
    EXPECT_EQ(picture.GetPixel(arrow.x, arrow.y), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(picture.GetPixel(w - b + 3, 3), GetSysColor(COLOR_BTNFACE));

    // A press marks the button pushed only inside its strip; the release clears it.
    const struct
    {
        CPoint at;
        bool pressed;
    } presses[] = {
        {CPoint(w - 1, 5), true}, {CPoint(w - b, h - 1), true}, {CPoint(w - b - 1, 5), false}};
    for (const auto& p : presses)
    {
        SCOPED_TRACE(p.at.x);
        swatch.OnLButtonDown(MK_LBUTTON, p.at);
        EXPECT_EQ(swatch.m_bPressed, p.pressed);
        swatch.OnLButtonUp(0, p.at);
        EXPECT_FALSE(swatch.m_bPressed);
    }
}
} // namespace
