// CImageList: a row of equally wide images cut from one bitmap strip, drawn with a colour key
// (the pixels of that colour are not drawn).
#pragma once

#include "PlatformApi.h"
#include "ui/Dc.h"
#include "ui/Gdi.h"

class VLCR_PLATFORM_API CImageList
{
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // The strip from the "BITMAP" resource, cut into images imageWidth pixels wide; false when
    // the bitmap is missing or narrower than one image.
    BOOL Create(UINT bitmapId, int imageWidth, int grow, COLORREF maskColor);
    // The same from a bitmap already made (copied).
    BOOL Create(const CBitmap& strip, int imageWidth, COLORREF maskColor);
    BOOL DeleteImageList();
    bool IsCreated() const { return m_count > 0; }

    int GetImageCount() const { return m_count; }
    CSize GetImageSize() const { return m_size; }
    COLORREF GetMaskColor() const { return m_mask; }
    // A pixel of one image; 0 outside.
    COLORREF GetPixel(int image, int x, int y) const;
    // Draws one image with its top left corner at the point; false for an image that is not
    // there.
    BOOL Draw(CDC* dc, int image, CPoint point, UINT style) const;

private:
    CBitmap m_strip;
    CSize m_size;
    int m_count = 0;
    COLORREF m_mask = RGB(255, 0, 255);
};
