// Private to platform/ui: the toolkit's side of the layer's objects. Only the layer's .cpp files
// include this header; module code never sees a toolkit type.
#pragma once

#include "ui/Gdi.h"
#include "ui/WinTypes.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;
class wxDC;

struct CBitmap::CImpl
{
    wxBitmap bitmap;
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
