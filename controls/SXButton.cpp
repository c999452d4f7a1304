/*
 * An owner-drawn push button with an icon or bitmap, a text and a tooltip. The setters release the
 * old images first, so an icon and a bitmap are not held together, and record m_imageSize for the
 * layout. DrawItem paints the face, then the image and text where Place puts them, then the focus
 * rectangle. It compares the item's state with the one saved by the previous call, so m_lastState
 * must be updated at the end of each completed paint.
 */
#include "SXButton.h"

#include <algorithm>

CSXButton::~CSXButton()
{
    ReleaseImages();
}

// Clearing the handle makes a second call harmless. m_imageSize keeps its old value, which
// DrawImageAndText ignores while there is no image.
void CSXButton::ReleaseImages()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    m_bitmap.reset();
    m_disabledBitmap.reset();
}

BOOL CSXButton::SetIcon(UINT iconId, int cx, int cy)
{
    // Released before the load, so a failed load leaves the button without an image.
    ReleaseImages();
    m_hIcon = AfxLoadIcon(iconId, cx, cy);
    if (!m_hIcon)
        return FALSE;
    m_imageSize = CSize(cx, cy);
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CSXButton::SetIconFromBits(const BYTE* bits, DWORD size)
{
    ReleaseImages();
    // The bits start with a 40-byte bitmap header; the check keeps the reads below, which go up to
    // byte 15, inside the buffer.
    if (!bits || size < 40)
        return FALSE;
    const auto readU32 = [bits](int at)
    {
        return static_cast<int>(bits[at] | (bits[at + 1] << 8) | (bits[at + 2] << 16) |
                                (bits[at + 3] << 24));
    };
    const int width = readU32(4);
    // An icon's header counts the rows of the colour image and the mask together, so a stored 64
    // means an icon 32 high.
    const int height = readU32(8) / 2;
    const int bitsPerPixel = bits[14] | (bits[15] << 8);
    m_hIcon = CreateIconFromResourceEx(bits, size, TRUE, 0x30000, width, height, 0);
    // At 16 bits a pixel a failure is not tried again: the header's size is recorded and the
    // result is FALSE.
    if (!m_hIcon && bitsPerPixel != 16)
    {
        // The system's default icon size.
        m_hIcon = CreateIconFromResourceEx(bits, size, TRUE, 0x30000, 32, 32, 0);
        if (m_hIcon)
            m_imageSize = CSize(32, 32);
    }
    else
        m_imageSize = CSize(width, height);
    if (m_hWnd)
        Invalidate();
    return m_hIcon != nullptr;
}

BOOL CSXButton::SetBitmaps(UINT bitmapId, UINT disabledId)
{
    ReleaseImages();
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadBitmap(bitmapId))
        return FALSE;
    m_imageSize = bitmap->GetSize();
    m_bitmap = std::move(bitmap);
    if (disabledId)
    {
        m_disabledBitmap = std::make_unique<CBitmap>();
        // The disabled bitmap is optional: when it does not load, the method still succeeds and
        // DrawImageAndText uses the normal one for both states.
        if (!m_disabledBitmap->LoadBitmap(disabledId))
            m_disabledBitmap.reset();
    }
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

void CSXButton::CreateToolTip()
{
    if (!m_ToolTip.GetSafeHwnd())
    {
        m_ToolTip.Create(this);
        // Kept inactive until SetTooltipText supplies a text.
        m_ToolTip.Activate(FALSE);
    }
}

void CSXButton::SetTooltipText(const wchar_t* text)
{
    if (!text)
        return;
    CreateToolTip();
    // The button is registered as a tool once; later texts go through UpdateTipText alone.
    if (m_ToolTip.GetToolCount() == 0)
        m_ToolTip.AddTool(this, text);
    m_ToolTip.UpdateTipText(text, this);
    m_ToolTip.Activate(TRUE);
}

BOOL CSXButton::PreTranslateMessage(MSG* message)
{
    CreateToolTip();
    m_ToolTip.RelayEvent(message);
    // A null window to insert after means the top of the Z order, so this raises the tip without
    // moving, resizing or activating it.
    m_ToolTip.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return CButton::PreTranslateMessage(message);
}

int CSXButton::GetFocusInset(CSize client)
{
    const int smaller = std::min(client.cx, client.cy);
    // A quarter of the smaller side on small buttons: 8 gives 2 and 12 gives 3. From 16 up the
    // inset stays 3.
    return smaller < 16 ? smaller / 4 : 3;
}

CSXButton::CPlacement CSXButton::Place(CSize client, CSize imageSize, CSize textSize,
                                       bool hasText) const
{
    const auto centred = [](int clientSide, int side) { return (clientSide - side) / 2; };
    CPlacement at;
    const bool hasImage = imageSize.cx > 0 || imageSize.cy > 0;
    if (m_bAutoPlace)
    {
        at.image.y = centred(client.cy, imageSize.cy);
        at.image.x = hasText ? m_nImageMargin : centred(client.cx, imageSize.cx);
        if (hasImage)
        {
            // The room left over is split evenly around the text. For a client 100 wide, an image
            // and a text of 16 and 40, and both margins 4, free is 36 and the text starts at 4 +
            // 16 + 4 + 18 = 42. The floor of 0 makes a text that is too long start right after the
            // image instead of under it.
            const int free = std::max(0, client.cx - m_nTextMargin - imageSize.cx - m_nImageMargin -
                                             textSize.cx);
            at.text.x = m_nTextMargin + imageSize.cx + m_nImageMargin + free / 2;
        }
        else
            at.text.x = centred(client.cx, textSize.cx);
        at.text.y = centred(client.cy, textSize.cy) - 1;
        return at;
    }
    // In manual placement -1 centres that one coordinate, so x can be fixed while y is centred.
    // Positions are relative to the item's top-left corner.
    at.image.x = m_ptImage.x == -1 ? centred(client.cx, imageSize.cx) : m_ptImage.x;
    at.image.y = m_ptImage.y == -1 ? centred(client.cy, imageSize.cy) : m_ptImage.y;
    at.text.x = m_ptText.x == -1 ? centred(client.cx, textSize.cx) : m_ptText.x;
    at.text.y = m_ptText.y == -1 ? centred(client.cy, textSize.cy) : m_ptText.y;
    return at;
}

void CSXButton::DrawFace(CDC* dc, const CRect& item, bool pressed)
{
    CRect face = item;
    if (m_bFrame)
    {
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(&face, &black);
        // The face moves inside the frame, which it would otherwise paint over.
        face.DeflateRect(1, 1);
    }
    dc->DrawFrameControl(&face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? UINT(DFCS_PUSHED) : 0u));
    if (m_bDropDown)
    {
        CPen pen(PS_SOLID, 1, m_crMarker);
        CPen* old = dc->SelectObject(&pen);
        const int offset = pressed ? 1 : 0;
        // LineTo leaves out its end point, so the rows are 7, 6 and so on down to 1 pixel long and
        // the last draws nothing: a triangle in the top-left corner.
        for (int i = 0; i < 8; ++i)
        {
            const int x = face.left + 1 + offset;
            const int y = face.top + 1 + offset + i;
            dc->MoveTo(x, y);
            dc->LineTo(x + 7 - i, y);
        }
        // The pen must leave the context before it is destroyed at the end of the block.
        dc->SelectObject(old);
    }
}

void CSXButton::DrawImageAndText(CDC* dc, const CRect& item, bool pressed, bool disabled)
{
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    CFont* old = nullptr;
    if (m_hWnd && GetFont())
        old = dc->SelectObject(GetFont());
    const CSize textSize = text.IsEmpty() ? CSize() : dc->GetTextExtent(text);
    CBitmap* bitmap = disabled && m_disabledBitmap ? m_disabledBitmap.get() : m_bitmap.get();
    const bool hasImage = m_hIcon || bitmap;
    const CPlacement at =
        Place(item.Size(), hasImage ? m_imageSize : CSize(), textSize, !text.IsEmpty());
    // A pressed button shifts image and text by one pixel down and to the right, so they move
    // together.
    const int offset = pressed ? 1 : 0;
    const CPoint image(item.left + at.image.x + offset, item.top + at.image.y + offset);
    const UINT look = disabled ? DSS_DISABLED : DSS_NORMAL;
    if (m_hIcon)
        dc->DrawState(image, m_imageSize, m_hIcon, DST_ICON | look);
    else if (bitmap)
        dc->DrawState(image, m_imageSize, bitmap, DST_BITMAP | look);
    if (!text.IsEmpty())
    {
        CRect place(CPoint(item.left + at.text.x + offset, item.top + at.text.y + offset),
                    textSize);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        dc->DrawText(text, &place, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    }
    if (old)
        dc->SelectObject(old);
}

void CSXButton::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!draw || !draw->pDC)
        return;
    CDC* dc = draw->pDC;
    const CRect item = draw->rcItem;
    const bool pressed = (draw->itemState & ODS_SELECTED) != 0;
    const bool disabled = (draw->itemState & ODS_DISABLED) != 0;
    // A change of focus alone leaves the face as it is, and just the focus rectangle below is
    // drawn.
    if (draw->itemAction != ODA_FOCUS)
    {
        DrawFace(dc, item, pressed);
        DrawImageAndText(dc, item, pressed, disabled);
    }
    // DrawFocusRect inverts pixels, so a second call over the same rectangle removes it. With the
    // face untouched, one call per change of focus therefore shows or removes it.
    const bool focusChanged = ((draw->itemState ^ m_lastState) & ODS_FOCUS) != 0;
    // A full paint has just covered the old rectangle, so it is drawn again even though the focus
    // has not changed.
    const bool fullPaintWithFocus =
        (draw->itemAction & ODA_DRAWENTIRE) && (draw->itemState & ODS_FOCUS);
    if (!disabled && (focusChanged || fullPaintWithFocus))
    {
        CRect focus = item;
        const int inset = GetFocusInset(item.Size());
        focus.DeflateRect(inset, inset);
        dc->DrawFocusRect(&focus);
    }
    m_lastAction = draw->itemAction;
    m_lastState = draw->itemState;
}
