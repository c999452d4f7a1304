// The printing context: one sheet of paper at a printer's resolution, drawn in device pixels
// (the text mapping mode). It draws into a PDF file (one page per sheet), into a white picture
// (for previews and tests), or nowhere at all (measuring only, for counting sheets). Text is laid
// out by one routine (word wrap, alignment, vertical centring, tabs, clipping, measuring) for
// drawing and measuring alike, with hinting off, so a measured sheet and a drawn sheet agree.
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/Dc.h"
#include "ui/Gdi.h"
#include "ui/WinTypes.h"

#include <memory>
#include <vector>

// Mapping modes: only the text mode (device pixels) is drawn; the anisotropic mode is reported
// for callers that ask.
enum : int
{
    MM_TEXT = 1,
    MM_ANISOTROPIC = 8,
};
// Paper orientation as the printer settings give it.
enum : int
{
    DMORIENT_PORTRAIT = 1,
    DMORIENT_LANDSCAPE = 2,
};
// Device capabilities beyond the screen's (HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY).
enum : int
{
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};
// Text formats beyond the screen's.
enum : UINT
{
    DT_EXPANDTABS = 0x40,
};
// Pen styles beyond the screen's.
enum : int
{
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
};
// Stock brushes beyond the screen's.
enum : int
{
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    HOLLOW_BRUSH = NULL_BRUSH,
};

struct TEXTMETRIC
{
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// A decoded picture: 32-bit pixels (red, green, blue, alpha), rows from the top. Read by the
// toolkit's image reader (BMP, JPEG, PNG, GIF, TGA), which checks the file's headers. Bitmaps
// with the 12-byte core header are read, and so is a bitmap without its file header (the info or
// core header first, then the colour table and the pixel rows).
struct VLCR_PLATFORM_API CPrintImage
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // False when the file cannot be read or decoded; the picture is then empty.
    bool LoadFile(const CString& path);
    // Writes the picture in the format its extension names (".png", ".jpg", ".bmp").
    bool SaveFile(const CString& path) const;
};

class VLCR_PLATFORM_API CPrintDC
{
public:
    CPrintDC();
    ~CPrintDC();
    CPrintDC(const CPrintDC&) = delete;
    CPrintDC& operator=(const CPrintDC&) = delete;

    // A sheet of width x height device pixels at dpiX x dpiY. "printing" marks a printer's
    // context (the page then reads the orientation); orientation is a DMORIENT_ value or 0.
    // Measuring only: nothing is drawn.
    bool CreateMeasuring(int dpiX, int dpiY, int width, int height, bool printing = true,
                         int orientation = DMORIENT_PORTRAIT);
    // A white picture of the sheet.
    bool CreatePicture(int dpiX, int dpiY, int width, int height, bool printing = true,
                       int orientation = DMORIENT_PORTRAIT);
    // A PDF document whose pages have the sheet's size; written to a temporary file beside the
    // path and put in its place by Close, so a failed job leaves an earlier file intact.
    bool CreatePdf(const CString& path, int dpiX, int dpiY, int width, int height,
                   int orientation = DMORIENT_PORTRAIT);
    // The printable area: the paper less these margins on each side (device pixels). Drawing
    // then starts at the area's top-left corner and HORZRES/VERTRES give its size, as a
    // printer's context does.
    void SetMargins(int x, int y);
    // Ends the current sheet: a PDF gets a new page, a picture is painted white again.
    void EndPage();
    // Finishes the document; false when the file could not be written.
    bool Close();

    bool IsPrinting() const;
    int GetOrientation() const;
    int GetDeviceCaps(int index) const;
    int SetMapMode(int mode);
    int GetMapMode() const;
    // Logical and device units are the same in the text mode.
    void LPtoDP(RECT* rect) const;
    void DPtoLP(RECT* rect) const;
    // Saves the drawing state (font, pen, brush, colours, background mode, clip); returns its
    // level, or 0 when the state could not be saved. RestoreDC(-1) restores the last one.
    int SaveDC();
    BOOL RestoreDC(int level);

    // The font, pen and brush are descriptions copied into the context.
    void SelectFont(const LOGFONT& font);
    const LOGFONT& GetFont() const;
    void SelectPen(int style, int width, COLORREF color);
    void SelectStockBrush(int index);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    int SetBkMode(int mode);

    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    // Fills with a stock brush; the hollow brush leaves the sheet untouched.
    void FillRect(const RECT* rect, int stockBrush);
    // Text in the selected font in the rectangle (DT_ formats). DT_CALCRECT measures only and
    // sets the rectangle's right and bottom to what the text takes. Returns the text's height;
    // an empty text draws nothing and returns 0.
    int DrawText(const CString& text, RECT* rect, UINT format);
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    // The picture stretched into the rectangle.
    BOOL StretchPicture(int x, int y, int width, int height, const CPrintImage& picture);

    // The picture of the sheet (CreatePicture only): a pixel's colour, and a PNG file.
    COLORREF GetPixel(int x, int y) const;
    bool WritePng(const CString& path) const;

    struct CImpl;

private:
    std::unique_ptr<CImpl> m_impl;
};

// What the printing framework tells a report about the sheet it asks for.
struct CPrintInfo
{
    RECT m_rectDraw = {}; // the drawing rectangle of the sheet, in device pixels
    UINT m_nCurPage = 1;  // the sheet asked for, from 1
    bool m_bPreview = false;
    UINT GetMinPage() const { return 1; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }

private:
    UINT m_nMaxPage = 0xFFFF;
};
