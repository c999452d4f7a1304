// CStaticMenu: a static turned into a caption strip: its text on a flat background and a row of
// up to 20 small square icon buttons at its right end that light up under the mouse, show a
// tooltip, can show one button as checked, and report a click to the parent as the static's own
// command (the clicked button's index is kept for the parent to read).
// CPopupText: a borderless tooltip-like window that sizes itself to its text and shows itself,
// without taking the focus, when its timer fires.
#pragma once

#include "Collections.h"
#include "ui/Controls.h"
#include "ui/ListCtrl.h"
#include "ui/ToolTip.h"

#include <array>

class CStaticMenu : public CStatic
{
public:
    static constexpr int kMaxButtons = 20;
    static constexpr UINT_PTR kHoverTimer = 123;

    void LayoutButtons();
    // The buttons' pictures: image i of the image list for button i.
    void LoadButtonIcons();
    void SetTipText(const wchar_t* text);
    const CRect& GetButtonRect(int index) const { return m_buttons[index]; }
    int ButtonAt(CPoint point) const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

    CFont* m_pFont = nullptr;
    CToolTipCtrl m_ToolTip;
    const CStringArray* m_pTips = nullptr;
    CImageList* m_pImages = nullptr;
    bool m_bTimer = false;
    int m_nButtons = 0;
    int m_nClicked = -1;
    int m_nHot = -1;
    bool m_bPressed = false;
    int m_nGap = 1;
    int m_nMargin = 1;
    UINT m_nTextFormat = DT_SINGLELINE | DT_VCENTER;
    COLORREF m_crBackground = static_cast<COLORREF>(-1);
    int m_nChecked = -1;
    bool m_bChecked = false;

private:
    void InvalidateButton(int index);
    std::array<CRect, kMaxButtons> m_buttons{};
    bool m_bIcons = false;
};

class CPopupText : public CWnd
{
public:
    using CWnd::Create;
    // A popup with a thin border that never takes the focus; hidden until its timer fires.
    BOOL Create(CWnd* owner, const CPoint& topLeft);
    // Sizes the window to the text and keeps it.
    void SetPopupText(const CString& text);

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    // Any timer: shown without activation and painted at once; timer 1 is stopped.
    void OnTimer(UINT_PTR id) override;

    int m_nMarginX = 4;
    int m_nMarginY = 4;
    CFont m_font;
    // Bit 0: a change of size keeps the right edge where it is, else the left edge.
    UINT m_nAlign = 0;
};
