#include "ui/Dc.h"
#include "ui/DrawPixels.h"
#include "ui/DrawnTexts.h"
#include "ui/GtkCalls.h"
#include "ui/TextWrap.h"

#include "ui/Display.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include "ui/OwnerDrawn.h"

#include <cairo.h>

#include <cmath>
#include <algorithm>
#include <vector>

struct CDC::CImpl
{
    wxDC* dc = nullptr;
    std::unique_ptr<wxDC> owned;
    wxMemoryDC* memory = nullptr;
    // The clip a paint event starts with (the part no sibling above covers); every clip the
    // layer sets for a while (DrawText's rectangle) returns to it, not to the whole window.
    bool hasBaseClip = false;
    wxRegion baseClip;
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;
    std::shared_ptr<SBitmapPixels> bitmapPixels; // the selected bitmap's, which it may outlive
    COLORREF text = 0;
    COLORREF back = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    CPoint position;

    // Lets the selected bitmap go: what was drawn on it makes its kept pixels stale.
    void ReleaseBitmap()
    {
        if (memory)
            memory->SelectObject(wxNullBitmap);
        if (bitmapPixels)
        {
            --bitmapPixels->drawers;
            bitmapPixels->Forget();
            bitmapPixels.reset();
        }
        bitmap = nullptr;
    }

    void Attach(wxDC* target)
    {
        dc = target;
        if (dc)
            dc->SetFont(MakeWxFont(CFont()));
    }

    void ApplyPen() const
    {
        if (!pen || !pen->IsCreated())
            dc->SetPen(*wxBLACK_PEN);
        else if (pen->m_style == PS_NULL)
            dc->SetPen(*wxTRANSPARENT_PEN);
        else
        {
            const wxPenStyle style = pen->m_style == PS_DASH  ? wxPENSTYLE_SHORT_DASH
                                     : pen->m_style == PS_DOT ? wxPENSTYLE_DOT
                                                              : wxPENSTYLE_SOLID;
            dc->SetPen(wxPen(ToWx(pen->m_color), pen->m_width, style));
        }
    }
    void ApplyBrush() const
    {
        if (!brush || !brush->IsCreated())
            dc->SetBrush(*wxWHITE_BRUSH);
        else if (brush->IsHollow())
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
        else
            dc->SetBrush(wxBrush(ToWx(brush->m_color)));
    }
    // Draws with the selected pen, and when `filled` the selected brush inside; FALSE, and
    // nothing drawn, without a usable device.
    template <typename Draw> BOOL DrawShape(bool filled, Draw draw) const
    {
        if (!dc || !dc->IsOk())
            return FALSE;
        ApplyPen();
        if (filled)
            ApplyBrush();
        draw(*dc);
        return TRUE;
    }
    void ApplyText() const
    {
        dc->SetFont(MakeWxFont(font ? *font : CFont()));
        dc->SetTextForeground(ToWx(text));
        dc->SetTextBackground(ToWx(back));
        dc->SetBackgroundMode(bkMode == OPAQUE ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
    }
};

namespace
{
CPen g_blackPen(PS_SOLID, 1, RGB(0, 0, 0));
CPen g_whitePen(PS_SOLID, 1, RGB(255, 255, 255));
CPen g_nullPen(PS_NULL, 1, 0);

CBrush* StockBrush(int index)
{
    static CBrush white(RGB(255, 255, 255));
    static CBrush black(RGB(0, 0, 0));
    static CBrush hollow;
    if (!hollow.IsCreated())
        hollow.CreateHollowBrush();
    return index == WHITE_BRUSH ? &white : index == BLACK_BRUSH ? &black : &hollow;
}

// Removes the mnemonic marks: "&x" shows x, "&&" shows one "&".
CString StripPrefix(const CString& text)
{
    CString result;
    const std::wstring& s = text.Str();
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == L'&' && i + 1 < s.size())
            ++i;
        else if (s[i] == L'&')
            continue;
        result.AppendChar(s[i]);
    }
    return result;
}

// A line of text to draw and its width, or -1 while it has not been measured.
struct SLine
{
    wxString text;
    int width = -1;
};

std::vector<SLine> SingleLine(wxString all)
{
    all.Replace(L"\n", L" ");
    return {SLine{all}};
}

// Paragraphs as they are, or each wrapped at spaces to the width.
std::vector<SLine> WrappedLines(wxDC& dc, const wxString& all, int width, UINT format)
{
    std::vector<SLine> lines;
    const auto measure = [&dc](const std::wstring& text) { return dc.GetTextExtent(wxString(text)).x; };
    for (const wxString& paragraph : wxSplit(all, L'\n', 0))
    {
        if (!(format & DT_WORDBREAK))
            lines.push_back({paragraph});
        else
            for (SWrappedLine& line : WrapParagraph(paragraph.ToStdWstring(), width, measure))
                lines.push_back({wxString(line.text), line.width});
    }
    return lines;
}

// Wrapped text that ends in an ellipsis when it cannot show whole: it keeps to the rows its box
// holds, each line whole, and only the last one ends in "…".
bool FitsInRows(UINT format, int height, int lineHeight)
{
    return (format & DT_WORDBREAK) && (format & DT_END_ELLIPSIS) && lineHeight > 0 &&
           !((format & DT_CALCRECT) && height <= 0);
}

std::vector<SLine> FittedLines(wxDC& dc, const wxString& all, int width, int rows, bool& ellipsised)
{
    std::vector<std::wstring> paragraphs;
    for (const wxString& paragraph : wxSplit(all, L'\n', 0))
        paragraphs.push_back(paragraph.ToStdWstring());
    const auto measure = [&dc](const std::wstring& text) { return dc.GetTextExtent(wxString(text)).x; };
    const SFittedText fitted = FitText(paragraphs, width, rows, measure);
    ellipsised = !fitted.whole;
    std::vector<SLine> lines;
    for (const std::wstring& line : fitted.lines)
        lines.push_back({wxString(line)});
    if (!fitted.whole)
        lines.back().text = wxControl::Ellipsize(lines.back().text, dc, wxELLIPSIZE_END, width);
    return lines;
}

// Where a line of the width starts in the box: left, centred or right aligned.
int LineLeft(UINT format, const RECT& box, int lineWidth)
{
    if (format & DT_CENTER)
        return box.left + (box.right - box.left - lineWidth) / 2;
    if (format & DT_RIGHT)
        return box.right - lineWidth;
    return box.left;
}

// Whether a line drawn in the box loses ink to its clip: only a line whose advance passes the
// box can, and then only if its glyphs' ink does (the advance holds blank side bearings).
bool LosesInk(wxDC& dc, UINT format, const RECT& box, const wxString& text, int lineWidth)
{
    if (lineWidth <= box.right - box.left)
        return false;
    const gtk::SInkSpan ink = gtk::InkSpanOf(dc.GetFont(), text, lineWidth);
    const int left = LineLeft(format, box, lineWidth);
    return left + ink.left < box.left || left + ink.right > box.right;
}

} // namespace

int GetSystemMetrics(int index)
{
    if (index != SM_CXVSCROLL)
        return 0;
    // Themes that overlay their scroll bars report none; a drop button still needs a width.
    const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    return width > 0 ? width : 16;
}

COLORREF GetSysColor(int index)
{
    wxSystemColour colour = wxSYS_COLOUR_BTNFACE;
    switch (index)
    {
    case COLOR_WINDOW:
        colour = wxSYS_COLOUR_WINDOW;
        break;
    case COLOR_WINDOWTEXT:
        colour = wxSYS_COLOUR_WINDOWTEXT;
        break;
    case COLOR_HIGHLIGHT:
        colour = wxSYS_COLOUR_HIGHLIGHT;
        break;
    case COLOR_BTNSHADOW:
        colour = wxSYS_COLOUR_BTNSHADOW;
        break;
    case COLOR_GRAYTEXT:
        colour = wxSYS_COLOUR_GRAYTEXT;
        break;
    case COLOR_BTNTEXT:
        colour = wxSYS_COLOUR_BTNTEXT;
        break;
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
        return RGB(0, 0, 0);
    case COLOR_3DLIGHT:
        colour = wxSYS_COLOUR_3DLIGHT;
        break;
    default:
        break;
    }
    return FromWx(wxSystemSettings::GetColour(colour));
}

CDC::CDC() : m_impl(std::make_unique<CImpl>()) {}

CDC::~CDC()
{
    m_impl->ReleaseBitmap();
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    DeleteDC();
    auto memory = std::make_unique<wxMemoryDC>();
    m_impl->memory = memory.get();
    m_impl->Attach(memory.get());
    m_impl->owned = std::move(memory);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    m_impl->ReleaseBitmap();
    const bool was = m_impl->owned != nullptr;
    m_impl->owned.reset();
    m_impl->memory = nullptr;
    m_impl->dc = nullptr;
    m_impl->bitmap = nullptr;
    return was;
}

bool CDC::IsValid() const
{
    return m_impl->dc && m_impl->dc->IsOk();
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_impl->pen ? m_impl->pen : &g_blackPen;
    m_impl->pen = pen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* previous = m_impl->brush ? m_impl->brush : StockBrush(WHITE_BRUSH);
    m_impl->brush = brush;
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    static CFont guiFont;
    if (!guiFont.IsCreated())
        guiFont.CreateDefaultGuiFont();
    CFont* previous = m_impl->font ? m_impl->font : &guiFont;
    m_impl->font = font;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = m_impl->bitmap;
    if (!m_impl->memory)
        return nullptr;
    m_impl->ReleaseBitmap();
    m_impl->bitmap = bitmap;
    if (bitmap && bitmap->IsCreated())
    {
        m_impl->bitmapPixels = bitmap->GetImpl()->pixels;
        ++m_impl->bitmapPixels->drawers;
        m_impl->bitmapPixels->Forget();
        m_impl->memory->SelectObject(bitmap->GetImpl()->bitmap);
    }
    return previous;
}

void CDC::SelectStockObject(int index)
{
    switch (index)
    {
    case WHITE_PEN:
        m_impl->pen = &g_whitePen;
        break;
    case BLACK_PEN:
        m_impl->pen = &g_blackPen;
        break;
    case NULL_PEN:
        m_impl->pen = &g_nullPen;
        break;
    case DEFAULT_GUI_FONT:
        m_impl->font = nullptr;
        break;
    default:
        m_impl->brush = StockBrush(index);
        break;
    }
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_impl->text, color);
}

COLORREF CDC::GetTextColor() const
{
    return m_impl->text;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_impl->back, color);
}

COLORREF CDC::GetBkColor() const
{
    return m_impl->back;
}

int CDC::SetBkMode(int mode)
{
    return std::exchange(m_impl->bkMode, mode);
}

CPoint CDC::MoveTo(int x, int y)
{
    return std::exchange(m_impl->position, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_impl->position;
    if (!m_impl->DrawShape(false, [&](wxDC& dc) { dc.DrawLine(from.x, from.y, x, y); }))
        return FALSE;
    m_impl->position = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return m_impl->DrawShape(true, [&](wxDC& dc)
                             { dc.DrawRectangle(left, top, right - left, bottom - top); });
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int)
{
    return m_impl->DrawShape(
        true, [&](wxDC& dc)
        { dc.DrawRoundedRectangle(left, top, right - left, bottom - top, ellipseWidth / 2.0); });
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return m_impl->DrawShape(true, [&](wxDC& dc)
                             { dc.DrawEllipse(left, top, right - left, bottom - top); });
}

namespace
{
std::vector<wxPoint> ToWxPoints(const POINT* points, int count)
{
    std::vector<wxPoint> list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(points[i].x, points[i].y);
    return list;
}
} // namespace

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    const std::vector<wxPoint> list = ToWxPoints(points, count);
    return m_impl->DrawShape(true, [&](wxDC& dc) { dc.DrawPolygon(count, list.data()); });
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    const std::vector<wxPoint> list = ToWxPoints(points, count);
    return m_impl->DrawShape(false, [&](wxDC& dc) { dc.DrawLines(count, list.data()); });
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    if (rect)
        FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                      color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    m_impl->back = color;
    if (!IsValid() || cx <= 0 || cy <= 0)
        return;
    m_impl->dc->SetPen(*wxTRANSPARENT_PEN);
    m_impl->dc->SetBrush(wxBrush(ToWx(color)));
    m_impl->dc->DrawRectangle(x, y, cx, cy);
}

int CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated())
        return 0;
    if (!brush->IsHollow())
    {
        const COLORREF back = m_impl->back;
        FillSolidRect(rect, brush->m_color);
        m_impl->back = back;
    }
    return 1;
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!IsValid() || !rect || !brush || !brush->IsCreated() || brush->IsHollow())
        return;
    m_impl->dc->SetPen(wxPen(ToWx(brush->m_color)));
    m_impl->dc->SetBrush(*wxTRANSPARENT_BRUSH);
    m_impl->dc->DrawRectangle(ToWx(*rect));
}

void CDC::DrawFocusRect(const RECT* rect)
{
    if (!IsValid() || !rect)
        return;
    m_impl->dc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    m_impl->dc->SetBrush(*wxTRANSPARENT_BRUSH);
    m_impl->dc->DrawRectangle(ToWx(*rect));
}

namespace
{
// A filled triangle pointing down in the middle of the button: its top row 2a + 1 pixels wide,
// each row below one pixel narrower on each side, down to a single pixel.
void DrawDownArrow(CDC& dc, const CRect& button, bool pushed, bool inactive)
{
    const int a = std::max(2, std::min(button.Width(), button.Height()) / 5);
    const int shift = pushed ? 1 : 0;
    const int cx = button.left + button.Width() / 2 + shift;
    const int top = button.top + (button.Height() - (a + 1)) / 2 + shift;
    const COLORREF colour = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (int row = 0; row <= a; ++row)
        dc.FillSolidRect(cx - a + row, top + row, 2 * (a - row) + 1, 1, colour);
}

// The side of a radio mark or check box drawn into a rectangle.
int MarkSide(const CRect& r)
{
    return std::max(0, std::min({r.Width(), r.Height(), 13}));
}

// A disc of the mark's side centred in the rectangle, pixel by pixel (no smoothing, so the
// colours stay exact): the outer ring in the shadow colour, the inside white (face grey when
// inactive), a dot of a third of the side when checked.
void DrawRadioMark(CDC& dc, const CRect& r, UINT state)
{
    const int side = MarkSide(r);
    const int left = r.left + (r.Width() - side) / 2;
    const int top = r.top + (r.Height() - side) / 2;
    const double centre = (side - 1) / 2.0;
    const double radius = side / 2.0;
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    const COLORREF ring = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF inside = GetSysColor(inactive ? COLOR_BTNFACE : COLOR_WINDOW);
    const COLORREF dot = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const double d = std::hypot(x - centre, y - centre);
            if (d > radius)
                continue;
            COLORREF colour = d > radius - 1.25 ? ring : inside;
            if ((state & DFCS_CHECKED) && d <= side / 6.0 + 0.5)
                colour = dot;
            dc.SetPixel(left + x, top + y, colour);
        }
}

// A square check box: a one-pixel shadow frame, white inside, a two-pixel tick when checked.
void DrawCheckBox(CDC& dc, const CRect& r, UINT state)
{
    const int side = MarkSide(r);
    const CRect box(r.left + (r.Width() - side) / 2, r.top + (r.Height() - side) / 2,
                    r.left + (r.Width() - side) / 2 + side, r.top + (r.Height() - side) / 2 + side);
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    dc.FillSolidRect(&box, GetSysColor(COLOR_BTNSHADOW));
    CRect inside(box);
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, GetSysColor(inactive ? COLOR_BTNFACE : COLOR_WINDOW));
    if (!(state & DFCS_CHECKED) || inside.Width() < 5)
        return;
    // Down from the left third to the bottom, then up to the top right corner.
    const COLORREF tick = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    const int w = inside.Width();
    const int x0 = inside.left + 1, y0 = inside.top + w / 2 - 1;
    const int down = w / 3;
    for (int i = 0; i <= down; ++i)
        dc.FillSolidRect(x0 + i, y0 + i, 1, 2, tick);
    const int xb = x0 + down, yb = y0 + down;
    for (int i = 1; xb + i < inside.right - 1 && yb - i >= inside.top; ++i)
        dc.FillSolidRect(xb + i, yb - i, 1, 2, tick);
}
} // namespace

BOOL CDC::DrawFrameControl(RECT* rect, UINT type, UINT state)
{
    const UINT part = state & 0xF;
    if (type == DFC_BUTTON && !(state & DFCS_BUTTONPUSH) &&
        (part == DFCS_BUTTONRADIO || part == DFCS_BUTTONCHECK))
    {
        if (!IsValid() || !rect)
            return FALSE;
        const CRect r(*rect);
        if (!(state & DFCS_TRANSPARENT))
            FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        if (part == DFCS_BUTTONRADIO)
            DrawRadioMark(*this, r, state);
        else
            DrawCheckBox(*this, r, state);
        return TRUE;
    }
    const bool dropButton =
        type == DFC_SCROLL && (part == DFCS_SCROLLCOMBOBOX || part == DFCS_SCROLLDOWN);
    if (!IsValid() || !rect || (type != DFC_BUTTON && !dropButton))
        return FALSE;
    const CRect r(*rect);
    FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    const bool pushed = (state & DFCS_PUSHED) != 0;
    // Two bevels: the outer lines, then the inner ones, lit from the top left unless pushed.
    const COLORREF outerLit =
        pushed ? GetSysColor(COLOR_3DDKSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF outerDark =
        pushed ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF innerLit = pushed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_3DLIGHT);
    const COLORREF innerDark = pushed ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_BTNSHADOW);
    auto bevel = [&](CRect b, COLORREF lit, COLORREF dark)
    {
        FillSolidRect(b.left, b.top, b.Width(), 1, lit);
        FillSolidRect(b.left, b.top, 1, b.Height(), lit);
        FillSolidRect(b.left, b.bottom - 1, b.Width(), 1, dark);
        FillSolidRect(b.right - 1, b.top, 1, b.Height(), dark);
    };
    bevel(r, outerLit, outerDark);
    CRect inner(r);
    inner.DeflateRect(1, 1);
    bevel(inner, innerLit, innerDark);
    if (dropButton)
        DrawDownArrow(*this, r, pushed, (state & DFCS_INACTIVE) != 0);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!IsValid())
        return 0;
    m_impl->dc->SetPen(wxPen(ToWx(color)));
    m_impl->dc->DrawPoint(x, y);
    return color;
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    if (!IsValid() || !rect)
        return 0;
    wxDC& dc = *m_impl->dc;
    m_impl->ApplyText();
    const CString shown = (format & DT_NOPREFIX) ? text : StripPrefix(text);
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    const int lineHeight = dc.GetCharHeight();
    wxString all = ToWx(shown.GetString());
    all.Replace(L"\r", L"");
    bool ellipsised = false;
    std::vector<SLine> lines =
        (format & DT_SINGLELINE) ? SingleLine(all)
        : FitsInRows(format, height, lineHeight)
            ? FittedLines(dc, all, width, std::max(1, height / lineHeight), ellipsised)
            : WrappedLines(dc, all, width, format);
    if ((format & DT_END_ELLIPSIS) && !FitsInRows(format, height, lineHeight))
        for (SLine& line : lines)
        {
            const wxString shortened = wxControl::Ellipsize(line.text, dc, wxELLIPSIZE_END, width);
            if (shortened != line.text)
                line = SLine{shortened, -1}, ellipsised = true;
        }
    const auto widthOf = [&dc](SLine& line)
    {
        if (line.width < 0)
            line.width = dc.GetTextExtent(line.text).x;
        return line.width;
    };
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT)
    {
        int widest = 0;
        for (SLine& line : lines)
            widest = std::max(widest, widthOf(line));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    // The rectangle's clip meets the clip the DC has (a new clipping region is the
    // intersection with the old); afterwards the paint event's own clip comes back whole (a
    // wxDCClipper would restore only its bounding box and so uncover what siblings above hide).
    const bool clip = !(format & DT_NOCLIP);
    // Measured only for the shown-texts hook: a left-aligned line is drawn without its width.
    // A line whose ink passes the box, or rows below it, are clipped whether or not the text
    // was shortened.
    if (DrawnTextsWanted())
    {
        bool clipped = false;
        if (clip)
        {
            for (SLine& line : lines)
                clipped = clipped || LosesInk(dc, format, *rect, line.text, widthOf(line));
            clipped = clipped || (lines.size() > 1 && total > height + 1);
        }
        NoteDrawnText(dc.GetWindow(), shown.GetString(),
                      clipped      ? EShown::Cut
                      : ellipsised ? EShown::Ellipsised
                                   : EShown::Whole);
    }
    if (clip)
        dc.SetClippingRegion(ToWx(*rect));
    for (SLine& line : lines)
    {
        // Only a centred or right-aligned line needs its width.
        const int x =
            (format & (DT_CENTER | DT_RIGHT)) ? LineLeft(format, *rect, widthOf(line)) : rect->left;
        dc.DrawText(line.text, x, y);
        y += lineHeight;
    }
    if (clip)
    {
        dc.DestroyClippingRegion();
        if (m_impl->hasBaseClip)
            dc.SetDeviceClippingRegion(m_impl->baseClip);
    }
    return total;
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    if (!IsValid())
        return FALSE;
    m_impl->ApplyText();
    m_impl->dc->DrawText(ToWx(text.GetString()), x, y);
    return TRUE;
}

CSize CDC::GetTextExtent(const CString& text) const
{
    if (!IsValid())
        return CSize();
    m_impl->dc->SetFont(MakeWxFont(m_impl->font ? *m_impl->font : CFont()));
    const wxSize size = m_impl->dc->GetTextExtent(ToWx(text.GetString()));
    return CSize(size.x, std::max(size.y, m_impl->dc->GetCharHeight()));
}

namespace
{
// What DrawState shows of an image: scaled to size unless that is empty, greyed when disabled.
wxImage StateImage(wxImage image, CSize size, UINT flags)
{
    if (size.cx > 0 && size.cy > 0 && (image.GetWidth() != size.cx || image.GetHeight() != size.cy))
        image.Rescale(size.cx, size.cy, wxIMAGE_QUALITY_HIGH);
    if (flags & DSS_DISABLED)
        image = image.ConvertToDisabled();
    return image;
}
} // namespace

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!IsValid() || !icon)
        return FALSE;
    m_impl->dc->DrawBitmap(icon->bitmap, x, y, true);
    return TRUE;
}

BOOL CDC::DrawState(CPoint point, CSize size, HICON icon, UINT flags)
{
    if (!IsValid() || !icon)
        return FALSE;
    const bool ownSize = size.cx <= 0 || size.cy <= 0 ||
                         (icon->image.GetWidth() == size.cx && icon->image.GetHeight() == size.cy);
    // At its own size and enabled the icon's bitmap, made once, is what would be made again.
    if (ownSize && !(flags & DSS_DISABLED))
    {
        m_impl->dc->DrawBitmap(icon->bitmap, point.x, point.y, true);
        return TRUE;
    }
    m_impl->dc->DrawBitmap(wxBitmap(StateImage(icon->image, size, flags), 32), point.x, point.y,
                           true);
    return TRUE;
}

BOOL CDC::DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags)
{
    if (!IsValid() || !bitmap || !bitmap->IsCreated())
        return FALSE;
    const wxImage image = bitmap->GetImpl()->bitmap.ConvertToImage();
    m_impl->dc->DrawBitmap(wxBitmap(StateImage(image, size, flags), 32), point.x, point.y, false);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD)
{
    if (!IsValid() || !source || !source->IsValid())
        return FALSE;
    return m_impl->dc->Blit(x, y, width, height, source->m_impl->dc, srcX, srcY);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY,
                     int srcWidth, int srcHeight, DWORD)
{
    if (!IsValid() || !source || !source->IsValid())
        return FALSE;
    return m_impl->dc->StretchBlit(x, y, width, height, source->m_impl->dc, srcX, srcY, srcWidth,
                                   srcHeight);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY,
                         int srcWidth, int srcHeight, COLORREF keyColor)
{
    if (!IsValid() || !source || !source->m_impl->bitmap || !source->m_impl->bitmap->IsCreated() ||
        width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    const wxBitmap& whole = source->m_impl->bitmap->GetImpl()->bitmap;
    const wxRect area = wxRect(srcX, srcY, srcWidth, srcHeight)
                            .Intersect(wxRect(0, 0, whole.GetWidth(), whole.GetHeight()));
    if (area.IsEmpty())
        return FALSE;
    // The bitmap is read through its context so that drawing done on it so far is included.
    wxImage image = source->m_impl->dc->GetAsBitmap(&area).ConvertToImage();
    image.SetMaskColour(GetRValue(keyColor), GetGValue(keyColor), GetBValue(keyColor));
    if (width != srcWidth || height != srcHeight)
        image.Rescale(width * area.width / srcWidth, height * area.height / srcHeight);
    m_impl->dc->DrawBitmap(wxBitmap(image), x, y, true);
    return TRUE;
}

namespace
{
// The picture with the key colour's pixels transparent, as the toolkit's context draws it.
wxGraphicsBitmap MakeKeyedBitmap(wxGraphicsContext& graphics, const wxImage& pixels, COLORREF key)
{
    // A copy of its own: images share their data, and the bitmap's kept pixels stay as they are.
    wxImage image = pixels.Copy();
    if (!image.HasAlpha())
        image.InitAlpha();
    const unsigned char red = GetRValue(key), green = GetGValue(key), blue = GetBValue(key);
    const unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (long i = 0, n = static_cast<long>(image.GetWidth()) * image.GetHeight(); i < n;
         ++i, rgb += 3)
        if (rgb[0] == red && rgb[1] == green && rgb[2] == blue)
            alpha[i] = 0;
    return graphics.CreateBitmapFromImage(image);
}
} // namespace

bool DrawKeyedBitmap(CDC& dc, int x, int y, CBitmap& bitmap, int srcX, int srcY, int width,
                     int height, COLORREF key)
{
    const CDC::CImpl* impl = dc.GetImpl();
    wxGraphicsContext* graphics = impl && impl->dc ? impl->dc->GetGraphicsContext() : nullptr;
    if (!graphics || !bitmap.IsCreated() || width <= 0 || height <= 0)
        return false;
    CBitmap::CImpl& source = *bitmap.GetImpl();
    const wxSize size = source.bitmap.GetSize();
    const wxRect area = wxRect(srcX, srcY, width, height).Intersect(wxRect(size));
    if (area.IsEmpty())
        return false;
    SBitmapPixels& record = *source.pixels;
    wxGraphicsBitmap keyed = record.keyed;
    if (keyed.IsNull() || record.keyedColour != key || record.drawers > 0)
    {
        keyed = MakeKeyedBitmap(*graphics, source.Pixels(), key);
        // While a context holds the bitmap it may still draw on it.
        if (record.drawers == 0)
        {
            record.keyed = keyed;
            record.keyedColour = key;
        }
    }
    // The whole picture placed so that the area lands at (x, y), cut to the area.
    graphics->PushState();
    graphics->Clip(x, y, area.width, area.height);
    graphics->DrawBitmap(keyed, x - area.x, y - area.y, size.x, size.y);
    graphics->PopState();
    return true;
}

bool DrawPixels(CDC& dc, int x, int y, int width, int height, const std::uint8_t* pixels)
{
    const CDC::CImpl* impl = dc.GetImpl();
    if (!impl || !impl->dc || impl->memory || !pixels || width <= 0 || height <= 0)
        return false;
    // A window's context draws through cairo: the pixels are its "RGB24" layout already (one
    // 32-bit word a pixel, blue in the lowest byte), so cairo reads them where they are. A
    // bitmap would have converted them twice on the way (into a pixbuf, then a surface).
    wxGraphicsContext* graphics = impl->dc->GetGraphicsContext();
    auto* cr = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
    const int stride = width * 4;
    if (!cr || cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width) != stride)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, width, height, stride);
    const bool made = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (made)
    {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface, x, y);
        cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
        cairo_restore(cr);
        // The pixels are read now, not when the context is flushed later.
        cairo_surface_finish(surface);
    }
    cairo_surface_destroy(surface);
    return made;
}

int CDC::GetDeviceCaps(int index) const
{
    switch (index)
    {
    case BITSPIXEL:
        return AfxGetDisplayBitsPerPixel();
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    case VERTRES:
        return wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    default:
        return 0;
    }
}

void AttachDrawingContext(CDC& dc, wxDC& target)
{
    dc.GetImpl()->Attach(&target);
}

CPaintDC::CPaintDC(CWnd* window)
{
    wxWindow* target = WindowOf(window);
    ForgetDrawnTexts(target); // what this painting draws replaces what the last one drew
    if (wxDC* painting = CurrentPaintDC(window))
    {
        m_impl->Attach(painting);
        m_impl->hasBaseClip = PaintVisibleRegion(StateOf(window), m_impl->baseClip);
    }
    else if (target)
    {
        m_impl->owned = std::make_unique<wxClientDC>(target);
        m_impl->Attach(m_impl->owned.get());
    }
    if (!target)
        return;
    const wxSize client = target->GetClientSize();
    wxRect box(client);
    if (CurrentPaintDC(window) && !target->GetUpdateRegion().IsEmpty())
        box = target->GetUpdateRegion().GetBox().Intersect(wxRect(client));
    m_PaintBox = CRect(box.x, box.y, box.x + box.width, box.y + box.height);
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* window)
{
    if (wxWindow* target = WindowOf(window))
    {
        m_impl->owned = std::make_unique<wxClientDC>(target);
        m_impl->Attach(m_impl->owned.get());
    }
}

CClientDC::~CClientDC() = default;
