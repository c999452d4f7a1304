// Private to platform/ui: the toolkit's side of the layer's objects. Only the layer's .cpp files
// include this header; module code never sees a toolkit type.
#pragma once

#include "ui/Gdi.h"
#include "ui/WinTypes.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

class wxWindow;
class wxDC;

// The bitmap's pixels as read the last time, kept while no device context draws on the bitmap:
// converting the toolkit's bitmap to pixels costs as much as the whole picture, so reading pixel
// after pixel converted it once per pixel. A device context holding the bitmap owns a share of
// this record (the bitmap may go first) and drops the kept pixels when it lets the bitmap go.
struct SBitmapPixels
{
    int drawers = 0; // device contexts the bitmap is selected into
    wxImage kept;
    // The bitmap made ready to draw with its colour key left out, and that key: the buttons
    // draw their picture this way at every paint.
    wxGraphicsBitmap keyed;
    COLORREF keyedColour = 0;

    // What a device context may have drawn on the bitmap makes both stale.
    void Forget()
    {
        kept = wxImage();
        keyed = wxGraphicsBitmap();
    }
};

struct CBitmap::CImpl
{
    wxBitmap bitmap;
    std::shared_ptr<SBitmapPixels> pixels = std::make_shared<SBitmapPixels>();

    // The pixels now: kept when nothing draws on the bitmap, else converted for this read.
    wxImage Pixels() const
    {
        if (pixels->drawers > 0)
            return bitmap.ConvertToImage();
        if (!pixels->kept.IsOk())
            pixels->kept = bitmap.ConvertToImage();
        return pixels->kept;
    }
};

struct CIconData
{
    wxImage image; // with alpha: the mask's transparent pixels have alpha 0
    wxBitmap bitmap;
};

inline wxColour ToWx(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromWx(const wxColour& c)
{
    return RGB(c.Red(), c.Green(), c.Blue());
}
inline wxRect ToWx(const RECT& r)
{
    return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
inline CRect FromWx(const wxRect& r)
{
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}
inline wxString ToWx(const wchar_t* text)
{
    return wxString(text ? text : L"");
}
inline CString FromWx(const wxString& text)
{
    return CString(text.wc_str());
}

// The toolkit font a CFont describes (the desktop's GUI font for every Windows face name).
wxFont MakeWxFont(const CFont& font);
// The desktop's GUI font at the size a dialog template asks for (8 points: its normal size).
wxFont DialogFont(unsigned short templatePoints);
// An icon made from a decoded image, scaled to cx x cy when they are not 0.
HICON MakeIcon(wxImage image, int cx, int cy);
