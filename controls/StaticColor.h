// CStaticColor: a static text that paints its own background colour and draws its text with its
// own font and text-drawing flags (attached by id to a static of a dialog's template).
#pragma once

#include "ui/Controls.h"

// Makes `font` a font of that face and size (tenths of a point), bold or normal, and adds the
// extra flags to the text-drawing flags (the coloured statics' common font set-up).
void SetUpTextFont(CFont& font, UINT& drawFlags, int pointTenths, const wchar_t* faceName,
                   bool bold, UINT extraFlags);

class CStaticColor : public CStatic
{
public:
    explicit CStaticColor(COLORREF background = RGB(0, 0, 0), UINT drawFlags = DT_WORDBREAK)
        : m_crBackground(background), m_nDrawFlags(drawFlags)
    {
    }

    // A font of that face and size (tenths of a point), bold or normal, becomes the control's
    // font; extraFlags are added to the text-drawing flags.
    void SetTextFont(int pointTenths, const wchar_t* faceName, bool bold, UINT extraFlags = 0);
    void SetBkColor(COLORREF colour);
    void SetTextColor(COLORREF colour);

    void OnPaint() override;
    // The painting itself, on any context (the paint handler's, or a test's memory context).
    void Paint(CDC* dc, const CRect& client);

    COLORREF m_crBackground;
    COLORREF m_crText = RGB(0, 0, 0);
    CFont m_font;
    UINT m_nDrawFlags;
};
