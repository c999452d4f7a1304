/*
 * Cuts a bitmap strip into equally wide images and draws them with a colour key. Both ways of
 * creating end in a private copy of the pixels in m_strip, and an image is then only an offset
 * into it: its index times the image width. m_count is set on success alone and zeroed on
 * deletion, so an empty list refuses every index.
 */
#include "ui/ImageList.h"

#include <vector>

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(UINT bitmapId, int imageWidth, int, COLORREF maskColor)
{
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId))
        return FALSE;
    return Create(strip, imageWidth, maskColor);
}

BOOL CImageList::Create(const CBitmap& strip, int imageWidth, COLORREF maskColor)
{
    // The old images go before the checks, so a refused strip leaves the list empty.
    DeleteImageList();
    const CSize size = strip.GetSize();
    if (imageWidth <= 0 || size.cx < imageWidth || size.cy <= 0)
        return FALSE;
    // The pixels are copied so that the list keeps its images whatever becomes of the strip.
    std::vector<COLORREF> pixels = strip.GetPixels();
    std::vector<DWORD> bits(pixels.size());
    // COLORREF keeps red in the low byte, the bitmap blue: 0x0000FF becomes 0xFF0000.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        bits[i] = (static_cast<DWORD>(GetRValue(pixels[i])) << 16) |
                  (static_cast<DWORD>(GetGValue(pixels[i])) << 8) | GetBValue(pixels[i]);
    if (!m_strip.CreateBitmap(size.cx, size.cy, 1, 32, bits.data()))
        return FALSE;
    m_size = CSize(imageWidth, size.cy);
    // Left-over columns are ignored: 50 pixels cut by 16 give 3 images.
    m_count = size.cx / imageWidth;
    m_mask = maskColor;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    m_strip.DeleteObject();
    m_count = 0;
    m_size = CSize();
    return TRUE;
}

COLORREF CImageList::GetPixel(int image, int x, int y) const
{
    if (image < 0 || image >= m_count || x < 0 || x >= m_size.cx || y < 0 || y >= m_size.cy)
        return 0;
    return m_strip.GetPixel(image * m_size.cx + x, y);
}

BOOL CImageList::Draw(CDC* dc, int image, CPoint point, UINT) const
{
    if (!dc || image < 0 || image >= m_count)
        return FALSE;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return FALSE;
    CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(&m_strip));
    const BOOL done = dc->TransparentBlt(point.x, point.y, m_size.cx, m_size.cy, &memory,
                                         image * m_size.cx, 0, m_size.cx, m_size.cy, m_mask);
    memory.SelectObject(old);
    return done;
}
