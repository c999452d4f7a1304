// CWndPlane: a flat button window drawn by the program: a bitmap with a colour key, an icon or a
// picture from a file, a caption strip, a flat look that rises under the mouse and sinks when
// pushed, a tooltip, and a WM_COMMAND posted to the parent on every press. Owns its bitmaps,
// icons, picture holder and tooltip.
#pragma once

#include "ImageHolder.h"
#include "ui/ToolTip.h"
#include "ui/Wnd.h"

#include <memory>

class CWndPlane : public CWnd
{
public:
    // The frame looks: no frame, raised (border and dialog frame), sunken (border, client edge).
    enum ELook
    {
        kFlat,
        kRaised,
        kSunken
    };
    static constexpr UINT_PTR kHoverTimer = 123;
    static constexpr UINT_PTR kReleaseTimer = 124;

    CWndPlane();
    ~CWndPlane() override;

    // The main bitmap from a "BITMAP" resource (of whichever module holds it); its size becomes
    // the image size. False when no module has it.
    virtual BOOL SetBitmap(UINT bitmapId);
    virtual BOOL SetBitmap(const wchar_t* bitmapName);
    virtual BOOL SetSecondBitmap(UINT bitmapId);
    // The third bitmap keeps its own size.
    virtual BOOL SetThirdBitmap(UINT bitmapId);
    // Nothing without a parent or when it has no such control; else hides that control and
    // takes its place, rectangle and id.
    virtual BOOL CreateOverControl(CWnd* parent, UINT controlId, DWORD style);
    // Finds the picture file (the path itself, else path.bmp/.jpg/.tga in any case) and makes it
    // the main bitmap; nothing changes when none is found.
    virtual BOOL LoadImageFile(const CString& pathWithoutExtension);
    // A message sent to this window on every press; off when message or first parameter is 0.
    virtual void SetClickMessage(UINT message, WPARAM wParam, LPARAM lParam, int value);

    // The icon resource at 32 x 32 in place of icon and main bitmap; false when missing.
    BOOL SetIcon(UINT iconId);
    void SetTooltipText(const wchar_t* text);
    // While held, the tooltip does not show, not even at the next hover (a popup of the button's
    // own, as a flyout under its launcher, stands where the tooltip would be drawn); let go, it
    // shows again from the next hover on.
    void HoldToolTip(bool hold);
    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }
    // Replaces each -1 coordinate by the value that centres size in the client area.
    CPoint CenterInClient(CPoint position, CSize size) const;

    // The icons built into the library: the normal picture and the one under the mouse.
    BOOL LoadBuiltInIcon();
    BOOL LoadBuiltInHoverIcon();
    // The main bitmap with its colour key left out: the image pixel at (offsetX, offsetY) lands
    // at (x, y); the bitmap is unchanged. Disabled: the same drawing.
    void DrawTransparent(CDC* dc, int offsetX, int offsetY, int x = 0, int y = 0);
    void DrawTransparentDisabled(CDC* dc, int offsetX, int offsetY, int x = 0, int y = 0);
    // The same at the origin with the third bitmap when there is one.
    void DrawTransparentThird(CDC* dc, int offsetX, int offsetY);

    // Stores the state, sets the look, posts WM_COMMAND (id, window) to the parent with notify,
    // repaints a visible button.
    void SetPushed(bool pushed, bool notify);
    bool IsPushed() const { return m_bPushed; }
    bool IsHover() const { return m_bHover; }
    ELook GetLook() const { return m_look; }
    CSize GetImageSize() const { return m_imageSize; }
    bool HasMainBitmap() const { return m_bitmap != nullptr; }
    HICON GetPlaneIcon() const { return m_hIcon; }
    HICON GetHoverIcon() const { return m_hIcon2; }

    void OnPaint() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnEnable(BOOL enable) override;
    BOOL PreTranslateMessage(MSG* message) override;
    // The painting itself on any context (the paint handler's, a test's memory context).
    virtual void Paint(CDC* dc);

    bool m_bClickable = true;
    bool m_bFillBackground = false;
    UINT m_nReleaseDelay = 130;
    COLORREF m_crBackground;
    CImageHolder m_picture;
    bool m_bCenterImage = false;
    const DWORD* m_pSmallImage = nullptr; // 16 x 16 pixels of 32 bits, not owned
    COLORREF m_crTransparent = RGB(255, 0, 255);
    bool m_bToggle = false;
    CPoint m_ptImage{0, 0};
    CSize m_thirdSize;

protected:
    // The window text centred in a strip along the bottom of the client area.
    void DrawCaption(CDC* dc, const CRect& client);
    void SetLook(ELook look);
    // Whether the cursor, as last seen by the mouse handler, lies in the client area.
    bool IsCursorInside() const;
    // Whether the pointer is still on the button. The button sees no move once the pointer has
    // left it (for the bar around it, a flyout, a dialog that opened, another program): without
    // the pointer's place now, a hover would never end and a press never be let go.
    bool IsPointerStillInside() const;
    // The pointer's place on the screen as the desktop reports it; false when none is known.
    virtual bool GetPointerScreenPos(POINT& point) const;
    void ReleaseIcons();
    // The client area (empty before the window exists), filled with the background colour when
    // the plane fills it; true when the plane is enabled.
    bool PaintBackground(CDC* dc, CRect& client);
    // For the hover timer: true, the hover over and its timer killed, once the pointer has left.
    bool EndHoverWhenLeft();

    std::unique_ptr<CBitmap> m_bitmap;
    std::unique_ptr<CBitmap> m_bitmap2;
    std::unique_ptr<CBitmap> m_bitmap3;
    HICON m_hIcon = nullptr;
    HICON m_hIcon2 = nullptr;
    bool m_bPushed = false;
    bool m_bHover = false;
    CSize m_imageSize{32, 32};
    ELook m_look = kFlat;
    CPoint m_lastMouse{-1, -1};
    bool m_bClickMessage = false;
    UINT m_clickMessage = 0;
    WPARAM m_clickWParam = 0;
    LPARAM m_clickLParam = 0;
    int m_clickValue = 0;
    CToolTipCtrl m_ToolTip;
    bool m_bToolTipHeld = false;

private:
    // The bitmap resource into slot; its size becomes the image size. False when it is missing.
    BOOL TakeBitmap(std::unique_ptr<CBitmap>& slot, UINT bitmapId);
    // The icon held in icon (destroyed) replaced by made, shown; true when made is one.
    BOOL ReplaceIcon(HICON& icon, HICON made);
    void DrawKeyed(CDC* dc, CBitmap* bitmap, CSize size, int offsetX, int offsetY, int x, int y);
};

// The square picture button of the insertion pad and the move dialog: a plane button with its
// own painting (the main bitmap shifted by 3 pixels at rest, the hover icon under the mouse).
class CWndPlaneButton : public CWndPlane
{
public:
    void Paint(CDC* dc) override;
};

// The image button of Vellicor's dialog bars and start dialog: a plane button with a rounded
// frame, a corner marker and its own hover handling (the frame style never changes).
class CVlButton : public CWndPlane
{
public:
    void Paint(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    COLORREF m_crFrameFill = RGB(235, 235, 235);
    COLORREF m_crFramePen = RGB(0, 0, 0);
    bool m_bCornerMarker = false;
    bool m_bRoundFrame = false;

private:
    void RepaintOnParent();
};
