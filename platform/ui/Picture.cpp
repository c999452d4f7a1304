/*
 * Produces new 32-bit bitmaps from existing ones: fitted onto a coloured canvas, copied, or loaded
 * from a resource with one colour replaced. Scaling goes through wxImage, whose result
 * BitmapFromImage turns back into a CBitmap. The target is emptied before the source is looked at,
 * so source and target must be different objects.
 */
#include "ui/Picture.h"

#include "ui/Dc.h"
#include "ui/WxBridge.h"

#include <algorithm>

namespace
{
// wxImage stores red, green, blue bytes; the bitmap takes words with blue lowest. Bytes 11 22 33
// (hex) become 0x00112233.
BOOL BitmapFromImage(const wxImage& image, CBitmap& target)
{
    const int width = image.GetWidth(), height = image.GetHeight();
    std::vector<DWORD> bits(static_cast<std::size_t>(width) * height);
    const unsigned char* rgb = image.GetData();
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = DWORD(rgb[3 * i + 2]) | DWORD(rgb[3 * i + 1]) << 8 | DWORD(rgb[3 * i]) << 16;
    return target.CreateBitmap(width, height, 1, 32, bits.data());
}
} // namespace

BOOL AfxDrawPictureFitted(const CBitmap& source, int width, int height, const RECT& place,
                          COLORREF background, CBitmap& target)
{
    target.DeleteObject();
    if (!source.IsCreated() || width <= 0 || height <= 0)
        return FALSE;
    wxImage canvas(width, height, false);
    canvas.SetRGB(wxRect(0, 0, width, height), GetRValue(background), GetGValue(background),
                  GetBValue(background));
    const CRect fit(place);
    // An empty place is no error: the target is then plain background.
    if (fit.Width() > 0 && fit.Height() > 0)
    {
        wxImage picture = source.GetImpl()->bitmap.ConvertToImage();
        picture.Rescale(fit.Width(), fit.Height(), wxIMAGE_QUALITY_BICUBIC);
        if (picture.HasAlpha())
            picture.ClearAlpha();
        canvas.Paste(picture, fit.left, fit.top);
    }
    return BitmapFromImage(canvas, target);
}

BOOL AfxCopyBitmap(const CBitmap& source, CBitmap& target)
{
    target.DeleteObject();
    if (!source.IsCreated())
        return FALSE;
    const CSize size = source.GetSize();
    std::vector<DWORD> bits;
    // A COLORREF has red in its low byte and the bitmap word has blue there, so 0x00332211 is
    // stored as 0x00112233.
    for (COLORREF c : source.GetPixels())
        bits.push_back(DWORD(GetBValue(c)) | DWORD(GetGValue(c)) << 8 | DWORD(GetRValue(c)) << 16);
    return target.CreateBitmap(size.cx, size.cy, 1, 32, bits.data());
}

BOOL AfxLoadMappedBitmap(UINT resourceId, COLORREF colour, bool map, int width, int height,
                         CBitmap& target)
{
    target.DeleteObject();
    CBitmap loaded;
    if (!loaded.LoadBitmap(resourceId) || width <= 0 || height <= 0)
        return FALSE;
    wxImage image = loaded.GetImpl()->bitmap.ConvertToImage();
    if (image.HasAlpha())
        image.ClearAlpha();
    if (map)
    {
        // The colour is replaced before scaling, on the pixels as loaded.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        image.Replace(GetRValue(colour), GetGValue(colour), GetBValue(colour), GetRValue(face),
                      GetGValue(face), GetBValue(face));
    }
    // Nearest pixels: a colour key must stay exact.
    image.Rescale(width, height, wxIMAGE_QUALITY_NEAREST);
    return BitmapFromImage(image, target);
}
