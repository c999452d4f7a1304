// Device contexts: drawing with pens, brushes, fonts, bitmaps, icons and text on a window (paint
// and client contexts) or on a bitmap (a memory context made with CreateCompatibleDC). Selected
// objects are not owned; they must outlive their selection, as with the class library.
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/Gdi.h"
#include "ui/WinTypes.h"

#include <memory>

class CWnd;

// DrawText formats.
enum : UINT
{
    DT_LEFT = 0x0,
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000,
};
// Background modes.
enum : int
{
    TRANSPARENT = 1,
    OPAQUE = 2,
};
// Stock objects.
enum : int
{
    WHITE_BRUSH = 0,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    DEFAULT_GUI_FONT = 17,
};
// DrawFrameControl and DrawState.
enum : UINT
{
    DFC_SCROLL = 3,
    DFC_BUTTON = 4,
    DFCS_SCROLLDOWN = 0x0001,
    DFCS_SCROLLCOMBOBOX = 0x0005, // a combo box's drop button: a down arrow on a button
    DFCS_BUTTONCHECK = 0x0000,
    DFCS_BUTTONRADIO = 0x0004,
    DFCS_BUTTONPUSH = 0x0010,
    DFCS_INACTIVE = 0x0100,
    DFCS_PUSHED = 0x0200,
    DFCS_CHECKED = 0x0400,
    DFCS_TRANSPARENT = 0x0800,
    DST_ICON = 0x0003,
    DST_BITMAP = 0x0004,
    DSS_NORMAL = 0x0000,
    DSS_DISABLED = 0x0020,
};
// Raster operations: only copying is supported; colour keys go through TransparentBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
// GetDeviceCaps.
enum : int
{
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
};
// System colours.
enum : int
{
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
};
VLCR_PLATFORM_API COLORREF GetSysColor(int index);
// System measures in pixels: SM_CXVSCROLL, the width of a vertical scroll bar.
enum : int
{
    SM_CXVSCROLL = 2,
};
VLCR_PLATFORM_API int GetSystemMetrics(int index);

class VLCR_PLATFORM_API CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context for drawing on a bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* other);
    BOOL DeleteDC();
    bool IsValid() const;

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Selects a stock pen, brush or font (they live as long as the process).
    void SelectStockObject(int index);

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    // Outlined with the pen, filled with the brush; right and bottom edges excluded.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect)
    {
        return Rectangle(rect->left, rect->top, rect->right, rect->bottom);
    }
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    int FillRect(const RECT* rect, CBrush* brush);
    void FrameRect(const RECT* rect, CBrush* brush);
    void DrawFocusRect(const RECT* rect);
    // DFC_BUTTON with DFCS_BUTTONRADIO or DFCS_BUTTONCHECK (without DFCS_BUTTONPUSH): the radio
    // mark (a white disc in a grey ring, a black dot when DFCS_CHECKED) or the check box (a
    // white square in a grey frame, a black tick when checked), at most 13 pixels, centred in
    // the rectangle; the rest of the rectangle takes the button face unless DFCS_TRANSPARENT.
    // DFCS_INACTIVE greys the inside and the mark.
    // The classic push-button frame: raised, or sunken with DFCS_PUSHED; DFC_SCROLL with
    // DFCS_SCROLLCOMBOBOX (or DFCS_SCROLLDOWN) adds a down arrow, shifted one pixel down and
    // right while pushed, grey with DFCS_INACTIVE.
    BOOL DrawFrameControl(RECT* rect, UINT type, UINT state);
    COLORREF SetPixel(int x, int y, COLORREF color);

    // Text in the selected font and text colour; returns the text's height. DT_CALCRECT only
    // measures: the rectangle's right and bottom are set to what the text needs.
    int DrawText(const CString& text, RECT* rect, UINT format);
    BOOL TextOut(int x, int y, const CString& text);
    CSize GetTextExtent(const CString& text) const;

    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(CPoint point, HICON icon) { return DrawIcon(point.x, point.y, icon); }
    // An icon or bitmap at a size; DSS_DISABLED draws it greyed.
    BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags);
    BOOL DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags);

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY,
                    int srcWidth, int srcHeight, DWORD rop);
    // Copies the source area leaving out the pixels of the key colour; the source is unchanged.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY,
                        int srcWidth, int srcHeight, COLORREF keyColor);

    int GetDeviceCaps(int index) const;

    struct CImpl;
    CImpl* GetImpl() const { return m_impl.get(); }

protected:
    std::unique_ptr<CImpl> m_impl;
};

// The context of a paint handler: only valid inside OnPaint (or an owner-draw request).
class VLCR_PLATFORM_API CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    // The box of the client area this paint redraws, in client coordinates: the whole client
    // area when the context was not made by a paint.
    CRect GetPaintBox() const { return m_PaintBox; }

private:
    CRect m_PaintBox;
};

// A context for drawing on a window's client area outside its paint handler.
class VLCR_PLATFORM_API CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;
};
