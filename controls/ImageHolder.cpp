/*
 * Holds a picture loaded from a file or from memory and draws it into a given rectangle, stretched
 * or fitted, with an optional overlay in one corner. Loading first drops the old picture, so after
 * a failure the holder is empty and not showing stale content. Draw has two sources: with
 * m_bUseImage set it shows m_image, otherwise the loaded picture, and a load switches back to the
 * latter.
 */
#include "ImageHolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

CImageHolder::CImageHolder() : m_crBackground(GetSysColor(COLOR_BTNFACE)) {}

BOOL CImageHolder::LoadFromFile(const CString& path)
{
    m_picture.reset();
    m_size = CSize();
    m_bUseImage = false;
    std::ifstream in(ToUtf8(path.Str()), std::ios::binary);
    if (!in)
        return FALSE;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    return LoadFromMemory(bytes.data(), bytes.size());
}

BOOL CImageHolder::LoadFromMemory(const void* bytes, std::size_t size)
{
    // Comes before the checks, so that a failed load leaves no picture behind.
    ReleasePicture();
    auto picture = std::make_unique<CBitmap>();
    if (!bytes || size == 0 || !picture->LoadFromMemory(bytes, size))
        return FALSE;
    m_size = picture->GetSize();
    m_picture = std::move(picture);
    return TRUE;
}

void CImageHolder::ReleasePicture()
{
    m_picture.reset();
    m_size = CSize();
    m_bUseImage = false;
}

CRect CImageHolder::FitRect(CSize picture, CSize area)
{
    // An empty picture or area has no usable scale, so the whole area is returned.
    if (picture.cx <= 0 || picture.cy <= 0 || area.cx <= 0 || area.cy <= 0)
        return CRect(0, 0, area.cx, area.cy);
    // The larger ratio wins, so that both sides fit: 400 x 200 in 100 x 100 gives scale 4, a size
    // of 100 x 50 and an offset of (0, 25).
    const double scale = std::max(static_cast<double>(picture.cy) / area.cy,
                                  static_cast<double>(picture.cx) / area.cx);
    const int width = std::min(static_cast<int>(picture.cx / scale), area.cx);
    const int height = std::min(static_cast<int>(picture.cy / scale), area.cy);
    const CPoint offset((area.cx - width) / 2, (area.cy - height) / 2);
    return CRect(offset, CSize(width, height));
}

std::unique_ptr<CBitmap> CopyBitmapPixels(const CBitmap& bitmap)
{
    if (!bitmap.IsCreated())
        return nullptr;
    const CSize size = bitmap.GetSize();
    auto copy = std::make_unique<CBitmap>();
    copy->CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    CDC source, target;
    source.CreateCompatibleDC(nullptr);
    target.CreateCompatibleDC(nullptr);
    // The cast only satisfies SelectObject; the bitmap is read as the source of the copy and not
    // drawn on.
    source.SelectObject(const_cast<CBitmap*>(&bitmap));
    target.SelectObject(copy.get());
    target.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    return copy;
}

std::unique_ptr<CBitmap> CImageHolder::CopyBitmap() const
{
    return m_picture ? CopyBitmapPixels(*m_picture) : nullptr;
}

void CImageHolder::Draw(CDC* dc, CPoint position, CSize size, bool fill)
{
    if (!dc)
        return;
    const CRect target(position, size);
    // Paints the whole target first, because a fitted picture leaves margins uncovered.
    if (fill)
        dc->FillSolidRect(&target, m_crBackground);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    if (m_bUseImage)
    {
        // The image is stretched over the full target; neither the fitting nor the overlay applies
        // to it, and without a created image nothing more is drawn.
        if (m_image && m_image->IsCreated())
        {
            const CSize from = m_image->GetSize();
            memory.SelectObject(m_image.get());
            dc->StretchBlt(target.left, target.top, size.cx, size.cy, &memory, 0, 0, from.cx,
                           from.cy, SRCCOPY);
        }
        return;
    }
    if (!m_picture)
        return;
    const CRect drawn = m_bFit ? FitRect(m_size, size) : CRect(0, 0, size.cx, size.cy);
    memory.SelectObject(m_picture.get());
    dc->StretchBlt(target.left + drawn.left, target.top + drawn.top, drawn.Width(), drawn.Height(),
                   &memory, 0, 0, m_size.cx, m_size.cy, SRCCOPY);
    if (!m_overlay || !m_overlay->IsCreated())
        return;
    const int w = m_overlaySize.cx, h = m_overlaySize.cy;
    // The corner below is worked out in the full area and then moved by the offset of the fitted
    // picture.
    const CPoint fitOffset = m_bFit ? drawn.TopLeft() : CPoint();
    CPoint corner;
    switch (m_nOverlayCorner)
    {
    case 0:
        corner = CPoint(0, 0);
        break;
    case 1:
        corner = CPoint(size.cx - w, 0);
        break;
    case 2:
        corner = CPoint(0, size.cy - h);
        break;
    // Any value other than 0, 1 or 2 means bottom right.
    default:
        corner = CPoint(size.cx - w, size.cy - h);
        break;
    }
    CDC overlay;
    overlay.CreateCompatibleDC(dc);
    overlay.SelectObject(m_overlay.get());
    // Overlay pixels in the key colour are skipped, so the picture shows through there.
    dc->TransparentBlt(target.left + corner.x + fitOffset.x, target.top + corner.y + fitOffset.y, w,
                       h, &overlay, 0, 0, w, h, m_crOverlayKey);
}
