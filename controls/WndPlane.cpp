/*
 * Implements a picture button window that keeps its own hover, push and frame state instead of
 * relying on a system button. Loaders fill the bitmap, icon or picture slots, and painting takes
 * the bitmap first, then the icon, then the picture. Mouse handlers record the last position and
 * change the look through SetLook and SetPushed. Two timers undo those changes: one ends the hover
 * when the pointer has left, the other releases the press after a delay. The painting variants
 * share the same state and the helpers for background, keyed drawing and caption.
 */
#include "WndPlane.h"

#include "BuiltInIcons.h"
#include "Resources.h"
#include "ui/CursorPosition.h"
#include "ui/DrawPixels.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>

namespace
{
std::unique_ptr<CBitmap> LoadBitmapResource(UINT bitmapId)
{
    auto bitmap = std::make_unique<CBitmap>();
    return bitmap->LoadBitmap(bitmapId) ? std::move(bitmap) : nullptr;
}

// Reads width, height and colour depth straight from the header, low 16 bits only, so the image
// must hold at least 16 bytes. The stored height covers the colour and the mask rows together: 32
// and 64 in the header give a 32 x 32 icon. The size is set even when no icon results.
HICON IconFromImage(const std::string& image, CSize& size)
{
    const auto* bits = reinterpret_cast<const BYTE*>(image.data());
    const int width = bits[4] | (bits[5] << 8);
    const int height = (bits[8] | (bits[9] << 8)) / 2;
    const int bitsPerPixel = bits[14] | (bits[15] << 8);
    size = CSize(width, height);
    HICON icon = CreateIconFromResourceEx(bits, static_cast<DWORD>(image.size()), TRUE, 0x30000,
                                          width, height, 0);
    // The second attempt passes no wanted size, which lets the system take the size of the image
    // itself. Images of 16 bits per pixel are not tried again.
    if (!icon && bitsPerPixel != 16)
        icon = CreateIconFromResourceEx(bits, static_cast<DWORD>(image.size()), TRUE, 0x30000, 0, 0,
                                        0);
    return icon;
}

bool EndsWithNoCase(const std::wstring& text, const std::wstring& end)
{
    // Without this test the iterator below would be moved to before the start of a shorter text.
    if (text.size() < end.size())
        return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<long>(end.size()),
                      [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}
} // namespace

// The system colour is read once, at construction.
CWndPlane::CWndPlane() : m_crBackground(GetSysColor(COLOR_BTNFACE)) {}

CWndPlane::~CWndPlane()
{
    ReleaseIcons();
}

void CWndPlane::ReleaseIcons()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    if (m_hIcon2)
        DestroyIcon(m_hIcon2);
    // Clearing both handles keeps a later release, or the destructor, from destroying the same
    // icon twice.
    m_hIcon = m_hIcon2 = nullptr;
}

BOOL CWndPlane::TakeBitmap(std::unique_ptr<CBitmap>& slot, UINT bitmapId)
{
    // The slot is replaced before the check, so a failed load leaves it empty while m_imageSize
    // keeps its previous value. The first and second bitmaps both write that one size.
    slot = LoadBitmapResource(bitmapId);
    if (!slot)
        return FALSE;
    m_imageSize = slot->GetSize();
    return TRUE;
}

BOOL CWndPlane::SetBitmap(UINT bitmapId)
{
    return TakeBitmap(m_bitmap, bitmapId);
}

BOOL CWndPlane::SetBitmap(const wchar_t* bitmapName)
{
    // The old bitmap goes first, so every failure below leaves the slot empty.
    m_bitmap.reset();
    CResourceModule* module = AfxGetResourceHandle();
    const std::string* bytes = module ? module->FindData(L"BITMAP", bitmapName) : nullptr;
    if (!bytes)
        return FALSE;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadFromMemory(bytes->data(), bytes->size()))
        return FALSE;
    m_imageSize = bitmap->GetSize();
    m_bitmap = std::move(bitmap);
    return TRUE;
}

BOOL CWndPlane::SetSecondBitmap(UINT bitmapId)
{
    return TakeBitmap(m_bitmap2, bitmapId);
}

BOOL CWndPlane::SetThirdBitmap(UINT bitmapId)
{
    m_bitmap3 = LoadBitmapResource(bitmapId);
    // The third bitmap has a size of its own, zero when the load fails, so it never changes
    // m_imageSize.
    m_thirdSize = m_bitmap3 ? m_bitmap3->GetSize() : CSize();
    return m_bitmap3 != nullptr;
}

BOOL CWndPlane::CreateOverControl(CWnd* parent, UINT controlId, DWORD style)
{
    CWnd* control = parent ? parent->GetDlgItem(static_cast<int>(controlId)) : nullptr;
    if (!control)
        return FALSE;
    CRect place;
    control->GetWindowRect(&place);
    // GetWindowRect gives screen coordinates, but a child window is created in its parent's client
    // coordinates. The new window also takes the control's id, which SetPushed later sends to the
    // parent.
    parent->ScreenToClient(&place);
    control->ShowWindow(SW_HIDE);
    return Create(L"VlcrPlane", L"", style | WS_CHILD, place, parent, controlId);
}

BOOL CWndPlane::LoadImageFile(const CString& pathWithoutExtension)
{
    namespace fs = std::filesystem;
    const fs::path given(ToUtf8(pathWithoutExtension.Str()));
    std::error_code error;
    fs::path found;
    // An existing file with exactly the given name wins over the search by extension.
    if (fs::exists(given, error) && !fs::is_directory(given, error))
        found = given;
    else
    {
        // The dot belongs to the stem so that \"plane\" finds \"Plane.JPG\" but not
        // \"plane2.jpg\".
        const std::wstring stem = FromUtf8(given.filename().string()).Str() + L".";
        for (const auto& entry : fs::directory_iterator(given.parent_path(), error))
        {
            const std::wstring name = FromUtf8(entry.path().filename().string()).Str();
            // The length test comes first because the comparison reads as many characters of the
            // name as the stem has.
            if (name.size() <= stem.size() ||
                !std::equal(stem.begin(), stem.end(), name.begin(),
                            [](wchar_t a, wchar_t b)
                            { return std::towlower(a) == std::towlower(b); }))
                continue;
            if (EndsWithNoCase(name, L"bmp") || EndsWithNoCase(name, L"jpg") ||
                EndsWithNoCase(name, L"tga"))
            {
                // The first match in directory order is taken; that order is unspecified, so a
                // folder holding both a bmp and a jpg of one name may give either.
                found = entry.path();
                break;
            }
        }
    }
    // Nothing has been changed up to here, so a missing file keeps the present image. A file that
    // fails to load drops the bitmap.
    if (found.empty())
        return FALSE;
    m_bitmap.reset();
    if (!m_picture.LoadFromFile(FromUtf8(found.string())))
        return FALSE;
    m_bitmap = m_picture.CopyBitmap();
    m_imageSize = m_picture.m_size;
    return m_bitmap != nullptr;
}

void CWndPlane::SetClickMessage(UINT message, WPARAM wParam, LPARAM lParam, int value)
{
    m_clickMessage = message;
    m_clickWParam = wParam;
    m_clickLParam = lParam;
    m_clickValue = value;
    // Both the message and its wParam must be nonzero; a zero in either switches the click message
    // off.
    m_bClickMessage = message != 0 && wParam != 0;
}

BOOL CWndPlane::SetIcon(UINT iconId)
{
    ReleaseIcons();
    // Painting prefers the bitmap, so a bitmap left in place would hide the new icon.
    m_bitmap.reset();
    m_hIcon = AfxLoadIcon(iconId, 32, 32);
    m_imageSize = CSize(32, 32);
    if (m_hWnd)
        Invalidate();
    return m_hIcon != nullptr;
}

void CWndPlane::SetTooltipText(const wchar_t* text)
{
    if (!text)
        return;
    if (!m_ToolTip.GetSafeHwnd())
    {
        m_ToolTip.Create(this);
        m_ToolTip.Activate(FALSE);
    }
    // The tool is added once; later calls only change its text. While the tooltip is held, the new
    // text is stored but the tooltip stays inactive.
    if (m_ToolTip.GetToolCount() == 0)
        m_ToolTip.AddTool(this, text);
    m_ToolTip.UpdateTipText(text, this);
    m_ToolTip.Activate(!m_bToolTipHeld);
}

void CWndPlane::HoldToolTip(bool hold)
{
    // Ending the hold only clears the flag; it does not activate the tooltip by itself.
    m_bToolTipHeld = hold;
    // A tooltip the toolkit is about to show (the pointer rested on the button) finds none.
    if (hold && m_ToolTip.GetToolCount() > 0)
        m_ToolTip.Activate(FALSE);
}

BOOL CWndPlane::PreTranslateMessage(MSG* message)
{
    if (!m_ToolTip.GetSafeHwnd())
    {
        m_ToolTip.Create(this);
        m_ToolTip.Activate(FALSE);
    }
    // The tooltip control learns of mouse activity in this window only through the relayed
    // messages.
    m_ToolTip.RelayEvent(message);
    // A null insert-after handle means the top of the Z order, and the flags leave position, size
    // and activation alone, so this only raises the tooltip.
    m_ToolTip.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return CWnd::PreTranslateMessage(message);
}

// A coordinate of -1 asks for centring on that axis; other values pass through. A 32 pixel image
// in a 100 pixel wide client gets x = 34.
CPoint CWndPlane::CenterInClient(CPoint position, CSize size) const
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    if (position.x == -1)
        position.x = (client.Width() - size.cx) / 2;
    if (position.y == -1)
        position.y = (client.Height() - size.cy) / 2;
    return position;
}

BOOL CWndPlane::ReplaceIcon(HICON& icon, HICON made)
{
    // The old icon is destroyed even when the new one is null, so a failed load leaves the slot
    // empty.
    if (icon)
        DestroyIcon(icon);
    icon = made;
    if (icon && m_hWnd)
        Invalidate();
    return icon != nullptr;
}

BOOL CWndPlane::LoadBuiltInIcon()
{
    return ReplaceIcon(m_hIcon, IconFromImage(BuiltInPlaneIcon(), m_imageSize));
}

BOOL CWndPlane::LoadBuiltInHoverIcon()
{
    // This writes m_imageSize too, the size at which the normal icon is drawn, so the icon loaded
    // last decides it.
    return ReplaceIcon(m_hIcon2, IconFromImage(BuiltInPlaneHoverIcon(), m_imageSize));
}

void CWndPlane::DrawKeyed(CDC* dc, CBitmap* bitmap, CSize size, int offsetX, int offsetY, int x,
                          int y)
{
    if (!dc || !bitmap || !bitmap->IsCreated())
        return;
    // A negative offset moves the picture right and down instead of cutting it.
    const int fromX = std::max(0, offsetX), fromY = std::max(0, offsetY);
    // An offset of 5 skips five source columns and still draws at x, because the target is x + 5 -
    // 5. An offset of -3 skips none and draws at x + 3.
    const int width = size.cx - fromX, height = size.cy - fromY;
    if (width <= 0 || height <= 0)
        return;
    // Straight from the bitmap, so its keyed picture is made once, not at every paint.
    if (DrawKeyedBitmap(*dc, x + fromX - offsetX, y + fromY - offsetY, *bitmap, fromX, fromY,
                        width, height, m_crTransparent))
        return;
    // When the direct drawing reports failure, the bitmap goes through a memory context with the
    // same source and target rectangles.
    CDC memory;
    memory.CreateCompatibleDC(dc);
    memory.SelectObject(bitmap);
    dc->TransparentBlt(x + fromX - offsetX, y + fromY - offsetY, width, height, &memory, fromX,
                       fromY, width, height, m_crTransparent);
}

void CWndPlane::DrawTransparent(CDC* dc, int offsetX, int offsetY, int x, int y)
{
    DrawKeyed(dc, m_bitmap.get(), m_imageSize, offsetX, offsetY, x, y);
}

void CWndPlane::DrawTransparentDisabled(CDC* dc, int offsetX, int offsetY, int x, int y)
{
    DrawKeyed(dc, m_bitmap.get(), m_imageSize, offsetX, offsetY, x, y);
}

void CWndPlane::DrawTransparentThird(CDC* dc, int offsetX, int offsetY)
{
    if (m_bitmap3)
        DrawKeyed(dc, m_bitmap3.get(), m_thirdSize, offsetX, offsetY, 0, 0);
    else
        DrawKeyed(dc, m_bitmap.get(), m_imageSize, offsetX, offsetY, 0, 0);
}

// Expresses the look through window styles: flat has neither border nor dialog frame, raised has
// both, sunken has the border alone. SWP_FRAMECHANGED is needed because Windows caches the frame
// and would otherwise not recalculate it.
void CWndPlane::SetLook(ELook look)
{
    m_look = look;
    if (!m_hWnd)
        return;
    if (look == kFlat)
        ModifyStyle(WS_BORDER | WS_DLGFRAME, 0, SWP_FRAMECHANGED);
    else
        ModifyStyle(look == kRaised ? 0u : DWORD(WS_DLGFRAME),
                    WS_BORDER | (look == kRaised ? DWORD(WS_DLGFRAME) : 0u), SWP_FRAMECHANGED);
}

void CWndPlane::SetPushed(bool pushed, bool notify)
{
    m_bPushed = pushed;
    // A disabled window stays flat whatever the push state, but m_bPushed is still recorded.
    if (m_hWnd && !IsWindowEnabled())
        SetLook(kFlat);
    else if (pushed)
        SetLook(kSunken);
    else
    {
        // Ending the hover here lets the next mouse move inside the window start a new one, with
        // its raised look and timer.
        m_bHover = false;
        SetLook(kFlat);
    }
    // The command is posted, so the parent handles it after the current mouse handling has
    // returned. For an id that fits in 16 bits the high word is 0, the code of a button click.
    if (notify && m_hWnd && GetParent())
        GetParent()->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()),
                                 reinterpret_cast<LPARAM>(m_hWnd));
    if (m_hWnd && IsWindowVisible())
        Invalidate();
}

bool CWndPlane::IsCursorInside() const
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    return client.PtInRect(m_lastMouse);
}

bool CWndPlane::IsPointerStillInside() const
{
    if (!IsCursorInside())
        return false;
    // Once the pointer has left, no more moves arrive and m_lastMouse still lies inside, so the
    // real pointer is checked against the window in screen coordinates. If it cannot be read, the
    // recorded position decides.
    POINT pointer;
    if (!m_hWnd || !GetPointerScreenPos(pointer))
        return true;
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(CPoint(pointer.x, pointer.y));
}

bool CWndPlane::EndHoverWhenLeft()
{
    if (IsPointerStillInside())
        return false;
    // The timer is needed only during a hover; the caller is told to restore the look and repaint.
    KillTimer(kHoverTimer);
    m_bHover = false;
    return true;
}

// Returns whether to draw as enabled, which is also the case without a window. Then the client
// rectangle is left as the caller passed it.
bool CWndPlane::PaintBackground(CDC* dc, CRect& client)
{
    if (m_hWnd)
        GetClientRect(&client);
    if (m_bFillBackground)
        dc->FillSolidRect(&client, m_crBackground);
    return !m_hWnd || IsWindowEnabled();
}

bool CWndPlane::GetPointerScreenPos(POINT& point) const
{
    return AfxGetCursorScreenPos(&point) != FALSE;
}

void CWndPlane::OnMouseMove(UINT, CPoint point)
{
    m_lastMouse = point;
    if (m_hWnd && !IsWindowEnabled())
        return;
    if (m_bHover || !IsCursorInside())
        return;
    m_bHover = true;
    // While pushed, the hover is recorded but the sunken look is kept.
    if (m_bPushed)
        return;
    if (m_bClickable)
        SetLook(kRaised);
    SetTimer(kHoverTimer, 125);
}

void CWndPlane::OnLButtonDown(UINT, CPoint point)
{
    m_lastMouse = point;
    if (!m_bClickable)
        return;
    // Each press flips the state, which is what makes a toggle button work; a plain one is
    // released on button up. The release timer covers a button up that happens outside the window.
    SetPushed(!m_bPushed, true);
    SetTimer(kReleaseTimer, m_nReleaseDelay);
    if (m_bClickMessage)
        SendMessage(m_clickMessage, m_clickWParam, m_clickLParam);
}

void CWndPlane::OnLButtonUp(UINT, CPoint)
{
    if (m_bPushed && !m_bToggle)
        SetPushed(false, false);
}

void CWndPlane::OnTimer(UINT_PTR id)
{
    if (id == kHoverTimer)
    {
        if (!EndHoverWhenLeft())
            return;
        SetLook(m_bPushed && m_bClickable ? kSunken : kFlat);
        if (m_hWnd)
            Invalidate();
    }
    else if (id == kReleaseTimer && !m_bHover)
    {
        // The timer repeats while the hover lasts and is killed only at the first tick after it. A
        // toggle button passes its own state again, which just refreshes the look.
        KillTimer(kReleaseTimer);
        SetPushed(m_bToggle ? m_bPushed : false, false);
    }
}

void CWndPlane::OnEnable(BOOL enable)
{
    // Disabling flattens the look without touching m_bPushed, so enabling can bring the sunken
    // look back from it.
    if (enable)
        SetPushed(m_bPushed, false);
    else
        SetLook(kFlat);
    if (m_hWnd)
        Invalidate();
}

void CWndPlane::OnPaint()
{
    // The paint context is made even for a hidden window, because creating it validates the update
    // region; without that Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (IsWindowVisible())
        Paint(&dc);
}

void CWndPlane::Paint(CDC* dc)
{
    CRect client;
    const bool enabled = PaintBackground(dc, client);
    if (m_pSmallImage)
    {
        CBitmap small;
        // m_pSmallImage must point to 16 x 16 pixels of 32 bits, 1024 bytes. It is drawn first, so
        // the main image covers it where they overlap.
        small.CreateBitmap(16, 16, 1, 32, m_pSmallImage);
        CDC memory;
        memory.CreateCompatibleDC(dc);
        memory.SelectObject(&small);
        dc->BitBlt(0, 0, 16, 16, &memory, 0, 0, SRCCOPY);
    }
    if (m_bitmap)
    {
        // Without centring the bitmap sits at (3, 3) at rest, (-1, -1) under the mouse and (1, 1)
        // while pushed. Centred, the same shifts apply except that hover adds none.
        CPoint at = m_bCenterImage ? CenterInClient(CPoint(-1, -1), m_imageSize) : CPoint();
        if (m_bPushed)
            at.Offset(1, 1);
        else if (m_bHover)
            at.Offset(m_bCenterImage ? 0 : -1, m_bCenterImage ? 0 : -1);
        else
            at.Offset(3, 3);
        DrawTransparent(dc, 0, 0, at.x, at.y);
        DrawCaption(dc, client);
        // Leaving here means the click message below is sent only when an icon or the picture is
        // shown.
        return;
    }
    if (m_hIcon)
    {
        CPoint at = CenterInClient(CPoint(-1, -1), m_imageSize);
        if (m_bPushed || m_bHover)
            at.Offset(1, 1);
        dc->DrawState(at, m_imageSize, m_hIcon, DST_ICON | (enabled ? DSS_NORMAL : DSS_DISABLED));
    }
    else
        m_picture.Draw(dc, CPoint(), client.Size(), false);
    if (m_bClickMessage && m_bPushed && GetParent())
        GetParent()->SendMessage(m_clickMessage, m_clickWParam, m_clickLParam);
}

void CWndPlaneButton::Paint(CDC* dc)
{
    CRect client;
    const bool enabled = PaintBackground(dc, client);
    if (m_bitmap)
    {
        if (m_bPushed || m_bHover)
        {
            if (!enabled)
                DrawTransparentDisabled(dc, m_ptImage.x, m_ptImage.y);
            else if (m_bHover && m_bitmap3)
                DrawTransparentThird(dc, m_ptImage.x - 3, m_ptImage.y - 3);
            else
                DrawTransparent(dc, m_ptImage.x, m_ptImage.y);
        }
        else if (!enabled)
            DrawTransparentDisabled(dc, m_ptImage.x - 3, m_ptImage.y - 3);
        else
            DrawTransparent(dc, m_ptImage.x - 3, m_ptImage.y - 3);
        return;
    }
    if (!m_hIcon)
        return;
    const CPoint at = CenterInClient(CPoint(-1, -1), m_imageSize);
    if (!enabled)
        dc->DrawState(at, m_imageSize, m_hIcon, DST_ICON | DSS_DISABLED);
    else if (m_bHover && m_hIcon2)
        dc->DrawState(at, m_thirdSize.cx ? m_thirdSize : AfxGetIconSize(m_hIcon2), m_hIcon2,
                      DST_ICON);
    else
        dc->DrawState(at, m_imageSize, m_hIcon, DST_ICON);
}

void CWndPlane::DrawCaption(CDC* dc, const CRect& client)
{
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    if (text.IsEmpty())
        return;
    CFont font;
    // The size is in tenths of a point, so this is 7 point.
    font.CreatePointFont(70, L"MS sans Serif");
    CFont* old = dc->SelectObject(&font);
    // The strip rises with the look, so the caption moves with the pressed picture.
    const int rise = m_bPushed ? 16 : m_bHover ? 17 : 20;
    // In a 60 pixel high client the strip starts at 40 at rest, 43 under the mouse and 44 while
    // pushed.
    CRect strip(client.left + (m_bPushed ? 1 : 0), client.bottom - rise, client.right,
                client.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &strip, DT_CENTER | DT_WORDBREAK);
    // The font is local, so it must be out of the context before it is destroyed on return.
    dc->SelectObject(old);
}
