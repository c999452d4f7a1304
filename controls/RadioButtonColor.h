// CRadioButtonColor: a static drawn as a radio button on a background colour of its own (so a
// choice can sit on a white page): the radio mark in the leftmost 24 pixels, the caption in the
// rest. A click marks it chosen and tells the parent (the static needs SS_NOTIFY); it never
// clears itself: the owner keeps one of a pair chosen.
#pragma once

#include "ui/Controls.h"

class CRadioButtonColor : public CStatic
{
    DECLARE_DYNAMIC(CRadioButtonColor)

public:
    static constexpr int kMarkWidth = 24;

    CRadioButtonColor();
    ~CRadioButtonColor() override;

    // The caption's font and extra text-drawing flags (as CStaticColor::SetTextFont).
    void SetTextFont(int pointTenths, const wchar_t* faceName, bool bold, UINT extraFlags = 0);

    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    // The painting itself, on any context.
    void Paint(CDC* dc, const CRect& client);

    COLORREF m_crBackground;
    CFont m_font;
    bool m_bChosen = false;
    UINT m_nTextFormat = DT_WORDBREAK;
};
