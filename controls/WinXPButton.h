// CWinXPButtonST: the large icon-and-text button of the tool flyouts (an owner-drawn button of
// the flyout's template, attached by id): the icon on the left, the text beside it, and under
// the mouse or while pressed a rounded frame filled with the frame colour.
#pragma once

#include "ui/Controls.h"

class CWinXPButtonST : public CButton
{
public:
    ~CWinXPButtonST() override;

    // The icon resource at its default size (32 x 32); false, with no icon, when missing.
    BOOL SetIcon(UINT iconId);
    HICON GetButtonIcon() const { return m_hIcon; }
    void SetRounded(bool rounded) { m_bRounded = rounded; }
    void SetFrameColors(COLORREF fill, COLORREF pen)
    {
        m_crFrameFill = fill;
        m_crFramePen = pen;
    }
    // Draws the frame as if the mouse were over the button (a gallery or a test).
    void SetHot(bool hot);

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    // The painting itself on any context.
    void Paint(CDC* dc, const CRect& client, bool pressed, bool disabled);

    COLORREF m_crFrameFill = RGB(196, 222, 240);
    COLORREF m_crFramePen = RGB(17, 54, 102);
    bool m_bRounded = true;

private:
    static constexpr UINT_PTR kHotTimer = 123;
    HICON m_hIcon = nullptr;
    bool m_bHot = false;
};
