// Image lists cut from one bitmap strip, drawn with a colour key (the grids' bulbs and icons).
#include "ui/ListCtrl.h"

#include <vector>

BOOL CImageList::Create(UINT bitmapId, int cx, int, COLORREF maskColor)
{
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId))
        return FALSE;
    return CreateFromStrip(strip, cx, maskColor);
}

// Cuts the strip into separate bitmaps, one for each image, and hands them to Add. The colour key
// is switched on only after the last one, so a list left half filled by a failure is drawn without
// it.
BOOL CImageList::CreateFromStrip(const CBitmap& strip, int cx, COLORREF maskColor)
{
    const CSize size = strip.GetSize();
    m_bMasked = false;
    if (cx <= 0 || size.cx < cx || size.cy <= 0 || !Create(cx, size.cy, 0, 0, 0))
        return FALSE;
    const std::vector<COLORREF> pixels = strip.GetPixels();
    std::vector<DWORD> bits(static_cast<std::size_t>(cx) * static_cast<std::size_t>(size.cy));
    for (int index = 0; index < size.cx / cx; ++index)
    {
        // 32-bit pixels: blue in the low byte.
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < cx; ++x)
            {
                // In a strip 48 wide cut by 16, pixel (3, 1) of image 2 is at 1 * 48 + 2 * 16 + 3
                // = 83.
                const COLORREF c = pixels[static_cast<std::size_t>(y) * size.cx + index * cx + x];
                bits[static_cast<std::size_t>(y) * cx + x] =
                    (static_cast<DWORD>(GetRValue(c)) << 16) |
                    (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
            }
        CBitmap image;
        // Add stores a copy, so this bitmap may go at the end of the round.
        if (!image.CreateBitmap(cx, size.cy, 1, 32, bits.data()) || Add(&image) < 0)
            return FALSE;
    }
    m_bMasked = true;
    m_crMask = maskColor;
    return TRUE;
}

BOOL CImageList::DrawMasked(CDC& dc, const CBitmap& image, CPoint point, COLORREF key)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return FALSE;
    CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(&image));
    const CSize size = image.GetSize();
    const BOOL done =
        dc.TransparentBlt(point.x, point.y, size.cx, size.cy, &memory, 0, 0, size.cx, size.cy, key);
    // The image is put down again before the memory DC goes, as it belongs to the caller.
    memory.SelectObject(old);
    return done;
}
