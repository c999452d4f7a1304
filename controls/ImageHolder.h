// CImageHolder: the picture of a flat button or a photo control: a picture read from a file
// (BMP, JPEG, PNG, GIF, TGA), drawn stretched or fitted into a rectangle, with an optional
// overlay bitmap in one corner. Owns its bitmaps.
#pragma once

#include "CString.h"
#include "ui/Dc.h"

#include <memory>

class CImageHolder
{
public:
    CImageHolder();

    // Replaces the picture by the file's; false (and no picture) when it cannot be read.
    BOOL LoadFromFile(const CString& path);
    // The same from the bytes of a picture file held in memory.
    BOOL LoadFromMemory(const void* bytes, std::size_t size);
    // No picture any more (the overlay stays).
    void ReleasePicture();
    // Fills the rectangle with the background colour when asked, then draws the image (the
    // use-image flag), else the picture, stretched or fitted, then the overlay in its corner.
    void Draw(CDC* dc, CPoint position, CSize size, bool fill);
    // A copy of the picture, or null when there is none; the caller owns it.
    std::unique_ptr<CBitmap> CopyBitmap() const;
    bool HasPicture() const { return m_picture != nullptr; }

    // Where a picture of that size is drawn inside an area when fitted: scaled by the larger of
    // the two ratios, centred, in whole pixels, relative to the area's top-left corner.
    static CRect FitRect(CSize picture, CSize area);

    COLORREF m_crBackground;
    int m_nOverlayCorner = 3; // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    std::unique_ptr<CBitmap> m_overlay;
    COLORREF m_crOverlayKey = RGB(255, 0, 255);
    // An image drawn instead of the picture while m_bUseImage is set.
    std::unique_ptr<CBitmap> m_image;
    bool m_bUseImage = false;
    CSize m_size;
    CSize m_overlaySize{16, 16};
    bool m_bFit = false;

private:
    std::unique_ptr<CBitmap> m_picture;
};

// A copy of a bitmap's pixels (null for a bitmap that holds none).
std::unique_ptr<CBitmap> CopyBitmapPixels(const CBitmap& bitmap);
