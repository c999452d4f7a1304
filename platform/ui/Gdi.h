// Drawing objects: pens, brushes and fonts (plain descriptions the device context realises when
// it draws), bitmaps (pixels owned by the object) and icons (handles from the loaders below,
// released with DestroyIcon by whoever holds them).
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/WinTypes.h"

#include <memory>
#include <vector>

enum : int
{
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_NULL = 5,
};

enum : int
{
    FW_NORMAL = 400,
    FW_BOLD = 700,
};

// What pens, brushes and fonts share: made by one of their Create calls, unmade by
// DeleteObject.
class VLCR_PLATFORM_API CGdiObject
{
public:
    // TRUE when the object was made.
    BOOL DeleteObject();
    bool IsCreated() const { return m_created; }

protected:
    bool m_created = false;
};

class VLCR_PLATFORM_API CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);

    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

class VLCR_PLATFORM_API CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    // A brush that paints nothing (the hollow stock brush).
    BOOL CreateHollowBrush();
    bool IsHollow() const { return m_hollow; }

    COLORREF m_color = 0;

private:
    bool m_hollow = false;
};

struct LOGFONT
{
    int lfHeight = 0; // pixels; negative: character height, positive: cell height
    int lfWidth = 0;
    int lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    wchar_t lfFaceName[32] = {};
};

class VLCR_PLATFORM_API CFont : public CGdiObject
{
public:
    // A font of the face at a point size given in tenths of a point.
    BOOL CreatePointFont(int pointSizeTenths, const wchar_t* faceName);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // The desktop's default GUI font, which every Windows dialog face name stands for.
    BOOL CreateDefaultGuiFont();
    int GetLogFont(LOGFONT* logFont) const;

    // Size in points (tenths) when made from a point size, else 0 and the pixel height counts.
    int m_pointTenths = 0;
    LOGFONT m_logFont;
};

struct BITMAP
{
    int bmWidth = 0;
    int bmHeight = 0;
    int bmBitsPixel = 0;
};

// The pixels of a bitmap are owned by the object.
class VLCR_PLATFORM_API CBitmap
{
public:
    CBitmap();
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // From the bytes of a BMP file in the "BITMAP" resources; false when absent or unreadable.
    BOOL LoadBitmap(UINT resourceId);
    // width x height pixels of 32 bits (blue, green, red, unused), rows from the top; null bits
    // give a black bitmap.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // From the bytes of an image file (BMP, PNG, JPEG, GIF, TGA).
    BOOL LoadFromMemory(const void* bytes, std::size_t size);
    BOOL DeleteObject();
    bool IsCreated() const;
    int GetBitmap(BITMAP* info) const;
    CSize GetSize() const;
    // The colour of one pixel (for tests and colour keys); 0 outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    // Every pixel at once, rows from the top; empty when the bitmap is not made.
    std::vector<COLORREF> GetPixels() const;

    struct CImpl;
    CImpl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<CImpl> m_impl;
};

// Icons. A handle is owned by its holder and released with DestroyIcon.
struct CIconData;
using HICON = CIconData*;

// An icon resource ("ICON" type: an .ico file with one or more images, a single icon image, or
// a PNG picture with transparency) at the given size, the image nearest that size being
// scaled; null when no module has it.
VLCR_PLATFORM_API HICON AfxLoadIcon(UINT resourceId, int cx, int cy);
// An icon from one icon image in memory: a bitmap header (its height counts the colour and the
// mask rows, so it is twice the icon's height), the colour table, the colour bits and the mask
// bits. cx, cy 0: the image's own size. Null when the bytes are not such an image.
VLCR_PLATFORM_API HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL isIcon,
                                                 DWORD version, int cx, int cy, UINT flags);
VLCR_PLATFORM_API BOOL DestroyIcon(HICON icon);
VLCR_PLATFORM_API CSize AfxGetIconSize(HICON icon);
