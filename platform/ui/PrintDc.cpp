/*
 * Draws printed pages with cairo and Pango behind a device context in the style of GDI. A Create
 * method opens one of three surfaces: a tiny one for measuring, a picture in memory or a PDF file.
 * Drawing calls then work in device pixels with the pen, brush, font and colours held in
 * DrawState. EndPage moves on to a blank page, and Close ends the job, puts a PDF under its final
 * name and resets the state. Pictures for StretchPicture come from CPrintImage, which keeps RGBA
 * bytes.
 */
#include "ui/PrintDc.h"
#include "ui/DrawnTexts.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// The values that cairo does not hold for the context. SaveDC copies the whole struct, RestoreDC
// brings it back and Close returns it to these defaults.
struct DrawState
{
    LOGFONT font;
    int penStyle = PS_SOLID;
    int penWidth = 1;
    COLORREF penColor = 0;
    int brush = WHITE_BRUSH;
    COLORREF text = 0;
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
};

void SetColor(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The colours of the stock brushes; -1 for the hollow brush.
long StockBrushColor(int index)
{
    // Callers skip the fill for a negative result, so an index not listed here acts like the
    // hollow brush.
    switch (index)
    {
    case WHITE_BRUSH: return RGB(255, 255, 255);
    case LTGRAY_BRUSH: return RGB(192, 192, 192);
    case GRAY_BRUSH: return RGB(128, 128, 128);
    case DKGRAY_BRUSH: return RGB(64, 64, 64);
    case BLACK_BRUSH: return RGB(0, 0, 0);
    default: return -1;
    }
}

// "Times New Roman" and the other Windows faces are asked of fontconfig by name; the desktop's
// metric-compatible aliases (Liberation) answer them.
PangoFontDescription* MakeFont(const LOGFONT& font)
{
    // The caller frees the description with pango_font_description_free.
    PangoFontDescription* desc = pango_font_description_new();
    const std::string face = ToUtf8(CString(font.lfFaceName).Str());
    pango_font_description_set_family(desc, face.empty() ? "serif" : face.c_str());
    // A negative height is the character (em) height in device pixels, as with the printer.
    const int height = std::max(1, std::abs(font.lfHeight));
    // An absolute size counts device units, not points, so no resolution enters into it: lfHeight
    // -100 gives 100 * 1024 Pango units. A height of 0 is raised to 1.
    pango_font_description_set_absolute_size(desc, static_cast<double>(height) * PANGO_SCALE);
    // There are just two weights: 700 (FW_BOLD) and above is bold, 600 still prints as normal.
    pango_font_description_set_weight(desc, font.lfWeight >= FW_BOLD ? PANGO_WEIGHT_BOLD
                                                                     : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, font.lfItalic ? PANGO_STYLE_ITALIC
                                                         : PANGO_STYLE_NORMAL);
    return desc;
}
} // namespace

namespace
{
void InitImageHandlers()
{
    // The initialiser of a local static runs once, at the first call, so later loads and saves
    // cost nothing here.
    static const bool handlers = []
    {
        // Without the toolkit's application the standard (BMP) reader is not there yet.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::InitStandardHandlers();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        return true;
    }();
    (void)handlers;
}
} // namespace

namespace
{
std::uint32_t Read32(const unsigned char* p)
{
    // Low byte first: 28 00 00 00 (hex) reads as 40. The top byte is cast before the shift because
    // it would otherwise be shifted as a signed int, which 0x80 and above overflow.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

unsigned Read16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

// The reverse of Read32, low byte first whatever the byte order of the machine.
void Put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A bitmap without its file header (a packed DIB: the 40-byte info header or the 12-byte core
// header, the colour table, the pixel rows) gets the 14-byte file header in front, with the bits
// offset behind the colour table, so the bitmap reader takes it as a bitmap file. Empty when the
// bytes are no such bitmap.
std::vector<unsigned char> BitmapFileOfPackedDib(const std::vector<unsigned char>& dib)
{
    // Twelve bytes are the smaller of the two headers, so the size field and the core header's bit
    // count can be read after this test. Empty input, as ReadHeaderlessFile gives for a BM file,
    // ends here too.
    if (dib.size() < 12)
        return {};
    const std::uint32_t headerSize = Read32(dib.data());
    std::uint64_t table = 0;
    if (headerSize == 12)
    {
        // Core header: width, height, planes, bit count as 16-bit fields; 3 bytes a colour.
        const unsigned bits = Read16(&dib[10]);
        // Up to 8 bits a pixel there is a table with one entry per possible value: 8 bits take 256
        // * 3 = 768 bytes. Deeper pixels hold their colour themselves.
        table = bits <= 8 ? (std::uint64_t{1} << bits) * 3 : 0;
    }
    else if (headerSize == 40 && dib.size() >= 40)
    {
        const unsigned bits = Read16(&dib[14]);
        const std::uint32_t compression = Read32(&dib[16]);
        const std::uint32_t used = Read32(&dib[32]);
        if (used > 256)
            return {};
        // A count of 0 means the full table for the bit depth. Entries take 4 bytes here.
        const std::uint64_t colours = used ? used : bits <= 8 ? std::uint64_t{1} << bits : 0;
        table = colours * 4 + (compression == 3 ? 12 : 0); // BI_BITFIELDS: three masks
    }
    else
        return {};
    // For 8 bits and a full table this is 14 + 40 + 1024 = 1078; with 16 colours used it is 14 +
    // 40 + 64 = 118.
    const std::uint64_t offset = 14 + headerSize + table;
    // At least one byte must follow the table, otherwise there are no pixels to read.
    if (offset >= 14 + dib.size())
        return {};
    // The vector starts zeroed, which leaves the reserved bytes 6 to 9 of the file header at 0.
    std::vector<unsigned char> file(14 + dib.size());
    file[0] = 'B';
    file[1] = 'M';
    Put32(&file[2], static_cast<std::uint32_t>(file.size()));
    Put32(&file[10], static_cast<std::uint32_t>(offset));
    std::copy(dib.begin(), dib.end(), file.begin() + 14);
    return file;
}

// The whole file when it is a regular file that does not start with a bitmap file header
// ("BM"); empty otherwise.
std::vector<unsigned char> ReadHeaderlessFile(const std::string& name)
{
    // With an error_code a missing or unreadable path answers false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error))
        return {};
    std::ifstream in(name, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return {};
    return bytes;
}
} // namespace

bool CPrintImage::LoadFile(const CString& path)
{
    // Cleared before anything can fail, so a false result leaves an image without size or pixels
    // and not the previous one.
    width = height = 0;
    rgba.clear();
    InitImageHandlers();
    wxLogNull quiet; // a bad picture is a false result, not a message
    wxImage image;
    const std::string name = ToUtf8(path.Str());
    // The packed form is tried first, from memory. An empty result, or bytes that merely resembled
    // such a bitmap and fail to decode, leads to the normal load by file type below.
    const std::vector<unsigned char> dib = BitmapFileOfPackedDib(ReadHeaderlessFile(name));
    bool read = false;
    if (!dib.empty())
    {
        wxMemoryInputStream stream(dib.data(), dib.size());
        read = image.LoadFile(stream, wxBITMAP_TYPE_BMP) && image.IsOk();
    }
    if (!read && (!image.LoadFile(wxString::FromUTF8(name), wxBITMAP_TYPE_ANY) || !image.IsOk()))
        return false;
    width = image.GetWidth();
    height = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    // The toolkit keeps alpha in a separate plane. It is merged into every fourth byte, and a
    // picture without alpha becomes fully opaque (255).
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
    {
        rgba[4 * i] = rgb[3 * i];
        rgba[4 * i + 1] = rgb[3 * i + 1];
        rgba[4 * i + 2] = rgb[3 * i + 2];
        rgba[4 * i + 3] = alpha ? alpha[i] : 255;
    }
    return true;
}

bool CPrintImage::SaveFile(const CString& path) const
{
    // The loop below indexes rgba by width and height, so a buffer of any other length is refused
    // first.
    if (IsEmpty() || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    InitImageHandlers();
    wxImage image(width, height, false);
    // Allocates the alpha plane that GetAlpha writes to in the loop.
    image.SetAlpha();
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
    {
        image.GetData()[3 * i] = rgba[4 * i];
        image.GetData()[3 * i + 1] = rgba[4 * i + 1];
        image.GetData()[3 * i + 2] = rgba[4 * i + 2];
        image.GetAlpha()[i] = rgba[4 * i + 3];
    }
    const std::string name = ToUtf8(path.Str());
    // A name longer than 4 characters has at least 5, so size() - 5 cannot wrap around. The
    // endings are compared in lower case, and a name with none of them is written as PNG.
    const bool jpeg = name.size() > 4 && (name.substr(name.size() - 4) == ".jpg" ||
                                          name.substr(name.size() - 5) == ".jpeg");
    const bool bmp = name.size() > 4 && name.substr(name.size() - 4) == ".bmp";
    // Transparency is dropped, not blended with a background: the colour bytes are saved as they
    // are.
    if (jpeg || bmp)
        image.ClearAlpha();
    wxLogNull quiet;
    return image.SaveFile(wxString::FromUTF8(name), jpeg  ? wxBITMAP_TYPE_JPEG
                                                    : bmp ? wxBITMAP_TYPE_BMP
                                                          : wxBITMAP_TYPE_PNG);
}

// The open surface, its cairo context and the drawing state. surface and cr are set together by
// Start and released together; while kind is None both are null, which is why methods usable
// without a surface test cr.
struct CPrintDC::CImpl
{
    enum class Kind
    {
        None,
        // Text can be laid out and measured, but drawing calls leave no marks.
        Measuring,
        Picture,
        Pdf
    };
    Kind kind = Kind::None;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // Width and height are those of the whole sheet in device pixels, margins included.
    int dpiX = 600, dpiY = 600, width = 0, height = 0;
    int marginX = 0, marginY = 0;
    bool printing = true;
    int orientation = DMORIENT_PORTRAIT;
    std::string path, tempPath;
    DrawState state;
    // Runs in step with cairo's own stack of saved states: each entry here has one cairo_save, so
    // both must be pushed and popped together.
    std::vector<DrawState> saved;

    // Takes over the surface, also on failure, when it destroys it. The previous one must have
    // been released, so the Create methods call Close first.
    bool Start(Kind k, cairo_surface_t* s)
    {
        // cairo reports failure through the surface's status, not a null pointer. Returning here
        // leaves kind at None and cr null.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(s);
            return false;
        }
        kind = k;
        surface = s;
        cr = cairo_create(s);
        // Lets the drawing code use the same pixel coordinates for a PDF as for a picture: at 600
        // dpi the factor is 0.12, so pixel 4960 lies at 595.2 points.
        if (k == Kind::Pdf) // device pixels in points
            cairo_scale(cr, 72.0 / dpiX, 72.0 / dpiY);
        Clear();
        return true;
    }
    void Clear()
    {
        if (kind != Kind::Picture)
            return;
        // Saved and restored so that the white source does not stay behind in the context.
        cairo_save(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    void Release()
    {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
        cr = nullptr;
        surface = nullptr;
        kind = Kind::None;
    }
    bool Draws() const { return kind == Kind::Picture || kind == Kind::Pdf; }

    // A new layout with the current font, for the caller to fill and release with g_object_unref.
    // It needs an open context.
    PangoLayout* MakeLayout() const
    {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting would round glyph widths to the pixel grid. Without it they stay in proportion
        // to the font size, so text breaks at nearly the same places at different resolutions.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        PangoContext* context = pango_layout_get_context(layout);
        pango_cairo_context_set_font_options(context, options);
        pango_cairo_context_set_resolution(context, 72.0);
        cairo_font_options_destroy(options);
        // Pango asks for this call after its context was changed, or the layout could go on using
        // cached results.
        pango_layout_context_changed(layout);
        PangoFontDescription* desc = MakeFont(state.font);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        // A Pango font description has no underline or strike-out, so they are added as attributes
        // that span the whole text.
        if (state.font.lfUnderline || state.font.lfStrikeOut)
        {
            PangoAttrList* attributes = pango_attr_list_new();
            if (state.font.lfUnderline)
                pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (state.font.lfStrikeOut)
                pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
            pango_layout_set_attributes(layout, attributes);
            // The layout holds its own reference to the list; this gives up the one from creation.
            pango_attr_list_unref(attributes);
        }
        return layout;
    }
    void Stroke(int width)
    {
        // A width of 0 or less draws as one pixel. The dash lengths are multiplied by the same
        // width: PS_DASH with a pen of 2 gives 36 on and 12 off.
        const double w = std::max(1, width);
        cairo_set_line_width(cr, w);
        static const double dash[] = {18, 6};
        static const double dot[] = {3, 3};
        static const double dashDot[] = {9, 6, 3, 6};
        static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
        const double scale = w;
        auto setDash = [&](const double* pattern, int count)
        {
            // Six is the length of the longest pattern, dashDotDot; a longer one needs a larger
            // array.
            double scaled[6];
            for (int i = 0; i < count; ++i)
                scaled[i] = pattern[i] * scale;
            cairo_set_dash(cr, scaled, count, 0);
        };
        switch (state.penStyle)
        {
        case PS_DASH: setDash(dash, 2); break;
        case PS_DOT: setDash(dot, 2); break;
        case PS_DASHDOT: setDash(dashDot, 4); break;
        case PS_DASHDOTDOT: setDash(dashDotDot, 6); break;
        default: cairo_set_dash(cr, nullptr, 0, 0); break;
        }
        SetColor(cr, state.penColor);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    // The line through the points with the pen (closed for a polygon); nothing with a null pen.
    void StrokePath(const POINT* points, int count, bool close)
    {
        if (state.penStyle == PS_NULL)
            return;
        cairo_new_path(cr);
        // Pixel centres: a one-pixel line covers exactly one row of pixels.
        for (int i = 0; i < count; ++i)
            (i ? cairo_line_to : cairo_move_to)(cr, points[i].x + 0.5, points[i].y + 0.5);
        if (close)
            cairo_close_path(cr);
        Stroke(state.penWidth);
    }
};

CPrintDC::CPrintDC() : m_impl(std::make_unique<CImpl>()) {}

CPrintDC::~CPrintDC()
{
    // An open PDF is finished and renamed here too, but the result is lost. Call Close directly to
    // learn whether the file was written.
    Close();
}

bool CPrintDC::CreateMeasuring(int dpiX, int dpiY, int width, int height, bool printing,
                               int orientation)
{
    Close();
    CImpl& d = *m_impl;
    d.dpiX = dpiX, d.dpiY = dpiY, d.width = width, d.height = height;
    d.printing = printing;
    d.orientation = printing ? orientation : 0;
    // One pixel is enough, since the surface merely gives Pango a context to lay out text in. The
    // given size is what GetDeviceCaps reports.
    return d.Start(CImpl::Kind::Measuring, cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
}

bool CPrintDC::CreatePicture(int dpiX, int dpiY, int width, int height, bool printing,
                             int orientation)
{
    // The previous job ends even when the new sizes are then refused.
    Close();
    if (width <= 0 || height <= 0)
        return false;
    CImpl& d = *m_impl;
    d.dpiX = dpiX, d.dpiY = dpiY, d.width = width, d.height = height;
    d.printing = printing;
    // A context that is not for printing reports orientation 0.
    d.orientation = printing ? orientation : 0;
    return d.Start(CImpl::Kind::Picture,
                   cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
}

bool CPrintDC::CreatePdf(const CString& path, int dpiX, int dpiY, int width, int height,
                         int orientation)
{
    Close();
    // The resolutions are divisors below and in Start, so 0 must be refused as well as an empty
    // sheet.
    if (width <= 0 || height <= 0 || dpiX <= 0 || dpiY <= 0)
        return false;
    CImpl& d = *m_impl;
    d.dpiX = dpiX, d.dpiY = dpiY, d.width = width, d.height = height;
    d.printing = true;
    d.orientation = orientation;
    d.path = ToUtf8(path.Str());
    // Pages are written under this name and renamed by Close, so the final path does not show a
    // half-written file.
    d.tempPath = d.path + ".part";
    // The sheet size is given in points: 4960 x 7016 pixels at 600 dpi make 595.2 x 841.92.
    return d.Start(CImpl::Kind::Pdf,
                   cairo_pdf_surface_create(d.tempPath.c_str(), width * 72.0 / dpiX,
                                            height * 72.0 / dpiY));
}

void CPrintDC::SetMargins(int x, int y)
{
    CImpl& d = *m_impl;
    // Margins that would leave no printable width or height are refused, and the old ones stay.
    if (!d.cr || x < 0 || y < 0 || 2 * x >= d.width || 2 * y >= d.height)
        return;
    // Translations add up in cairo, so it moves by the difference: from a margin of 100 to 150 the
    // origin shifts by 50. Call this outside a SaveDC and RestoreDC pair, because the restore
    // takes back the translation but not marginX and marginY.
    cairo_translate(d.cr, x - d.marginX, y - d.marginY);
    d.marginX = x;
    d.marginY = y;
}

void CPrintDC::EndPage()
{
    CImpl& d = *m_impl;
    // A PDF gets its page written out and a blank one begun. A picture is simply wiped white, so
    // read it with GetPixel or WritePng before this call.
    if (d.kind == CImpl::Kind::Pdf)
        cairo_show_page(d.cr);
    d.Clear();
}

bool CPrintDC::Close()
{
    CImpl& d = *m_impl;
    // Closing a context that is not open succeeds, so the Create methods and the destructor can
    // call this freely.
    if (d.kind == CImpl::Kind::None)
        return true;
    if (d.Draws())
        ForgetPrintedTexts(); // its pages are no longer shown
    const bool pdf = d.kind == CImpl::Kind::Pdf;
    // Finishing writes the rest of the file, so it comes before the status is read; a failure
    // while writing shows up there. The status in turn must be read before Release destroys the
    // surface.
    if (pdf)
        cairo_surface_finish(d.surface);
    const bool ok = cairo_surface_status(d.surface) == CAIRO_STATUS_SUCCESS;
    d.Release();
    d.marginX = d.marginY = 0;
    d.saved.clear();
    d.state = DrawState();
    if (!pdf)
        return ok;
    // The rename replaces a file already at the path. If writing or renaming failed, the partial
    // file is removed and the one at the path is left alone.
    if (!ok || std::rename(d.tempPath.c_str(), d.path.c_str()) != 0)
    {
        std::remove(d.tempPath.c_str());
        return false;
    }
    return true;
}

bool CPrintDC::IsPrinting() const { return m_impl->printing; }
int CPrintDC::GetOrientation() const { return m_impl->orientation; }

int CPrintDC::GetDeviceCaps(int index) const
{
    const CImpl& d = *m_impl;
    switch (index)
    {
    case LOGPIXELSX: return d.dpiX;
    case LOGPIXELSY: return d.dpiY;
    // The printable part: a sheet of 4960 with margins of 100 gives 4760. The PHYSICAL values
    // describe the whole sheet and where that part begins.
    case HORZRES: return d.width - 2 * d.marginX;
    case VERTRES: return d.height - 2 * d.marginY;
    case PHYSICALWIDTH: return d.width;
    case PHYSICALHEIGHT: return d.height;
    case PHYSICALOFFSETX: return d.marginX;
    case PHYSICALOFFSETY: return d.marginY;
    case BITSPIXEL: return 24;
    default: return 0;
    }
}

int CPrintDC::SetMapMode(int mode)
{
    const int previous = m_impl->state.mapMode;
    // Remembered for GetMapMode and SaveDC; drawing does not consult it.
    m_impl->state.mapMode = mode;
    return previous;
}
int CPrintDC::GetMapMode() const { return m_impl->state.mapMode; }
// Coordinates are device pixels in any map mode, so both conversions leave the rectangle as it is.
void CPrintDC::LPtoDP(RECT*) const {}
void CPrintDC::DPtoLP(RECT*) const {}

int CPrintDC::SaveDC()
{
    CImpl& d = *m_impl;
    if (!d.cr)
        return 0;
    cairo_save(d.cr);
    d.saved.push_back(d.state);
    // The level to pass to RestoreDC, counted from 1; 0 means that nothing is open.
    return static_cast<int>(d.saved.size());
}

BOOL CPrintDC::RestoreDC(int level)
{
    CImpl& d = *m_impl;
    const int count = static_cast<int>(d.saved.size());
    // Negative levels count back from the latest save: with 3 saved, -1 becomes 3 and -3 becomes
    // 1. Level 0 and levels beyond the stack are refused below.
    if (level < 0)
        level = count + 1 + level;
    if (!d.cr || level < 1 || level > count)
        return FALSE;
    // Unwinds through the wanted level itself: level 1 of 3 pops three entries and ends with the
    // state saved first. The cairo side also takes back clips and translations made since.
    while (static_cast<int>(d.saved.size()) >= level)
    {
        d.state = d.saved.back();
        d.saved.pop_back();
        cairo_restore(d.cr);
    }
    return TRUE;
}

void CPrintDC::SelectFont(const LOGFONT& font) { m_impl->state.font = font; }
const LOGFONT& CPrintDC::GetFont() const { return m_impl->state.font; }

void CPrintDC::SelectPen(int style, int width, COLORREF color)
{
    m_impl->state.penStyle = style;
    m_impl->state.penWidth = width;
    m_impl->state.penColor = color;
}

void CPrintDC::SelectStockBrush(int index) { m_impl->state.brush = index; }

COLORREF CPrintDC::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_impl->state.text;
    m_impl->state.text = color;
    return previous;
}
COLORREF CPrintDC::GetTextColor() const { return m_impl->state.text; }

int CPrintDC::SetBkMode(int mode)
{
    const int previous = m_impl->state.bkMode;
    m_impl->state.bkMode = mode;
    return previous;
}

BOOL CPrintDC::Polygon(const POINT* points, int count)
{
    CImpl& d = *m_impl;
    if (!points || count < 2)
        return FALSE;
    // Valid calls on a measuring context succeed without drawing, so the same page code can run on
    // any kind of context.
    if (!d.Draws())
        return TRUE;
    const long fill = StockBrushColor(d.state.brush);
    if (fill >= 0)
    {
        // Filled before the outline is stroked, so the pen's line lies on top of the fill.
        cairo_new_path(d.cr);
        for (int i = 0; i < count; ++i)
            (i ? cairo_line_to : cairo_move_to)(d.cr, points[i].x, points[i].y);
        cairo_close_path(d.cr);
        SetColor(d.cr, static_cast<COLORREF>(fill));
        cairo_fill(d.cr);
    }
    d.StrokePath(points, count, true);
    return TRUE;
}

BOOL CPrintDC::Polyline(const POINT* points, int count)
{
    CImpl& d = *m_impl;
    if (!points || count < 2)
        return FALSE;
    if (d.Draws())
        d.StrokePath(points, count, false);
    return TRUE;
}

void CPrintDC::FillRect(const RECT* rect, int stockBrush)
{
    CImpl& d = *m_impl;
    const long fill = StockBrushColor(stockBrush);
    if (!rect || !d.Draws() || fill < 0)
        return;
    cairo_new_path(d.cr);
    // The right and bottom edges are exclusive: left 10 and right 20 fill pixels 10 to 19. No
    // outline is drawn.
    cairo_rectangle(d.cr, rect->left, rect->top, rect->right - rect->left,
                    rect->bottom - rect->top);
    SetColor(d.cr, static_cast<COLORREF>(fill));
    cairo_fill(d.cr);
}

// Lays the text out once and uses that layout for measuring and drawing alike. Returns the height
// of the text in pixels, or 0 for a null rectangle, an empty text or a context that is not open. A
// measuring context returns the height without drawing.
int CPrintDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    CImpl& d = *m_impl;
    if (!rect || !d.cr || text.IsEmpty())
        return 0;
    std::wstring source = text.Str();
    // Pango would start a new line at these characters, so a single line needs them as spaces.
    if (format & DT_SINGLELINE)
        std::replace_if(source.begin(), source.end(),
                        [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    if (!(format & DT_EXPANDTABS))
        std::replace(source.begin(), source.end(), L'\t', L' ');
    const std::string utf8 = ToUtf8(source);

    PangoLayout* layout = d.MakeLayout();
    pango_layout_set_text(layout, utf8.c_str(), -1);
    const int boxWidth = rect->right - rect->left;
    // DT_SINGLELINE wins over DT_WORDBREAK, and a box without width does not wrap. In such cases
    // no width is set and the text runs on until its own line breaks.
    const bool wrap = !(format & DT_SINGLELINE) && (format & DT_WORDBREAK) && boxWidth > 0;
    if (wrap)
    {
        pango_layout_set_width(layout, boxWidth * PANGO_SCALE);
        // Breaks between words, but inside a word that is wider than the whole box.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    else if ((format & DT_SINGLELINE) && (format & DT_END_ELLIPSIS) && boxWidth > 0)
    {
        pango_layout_set_width(layout, boxWidth * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    // Ink and logical extents in device pixels (rounded outwards).
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    const int textWidth = logical.width;
    const int textHeight = logical.height;
    // Measuring calls are not noted, as they put nothing on the page. A text of 120 in a box of
    // 100 counts as cut when clipped; with an ellipsis the layout was already narrowed to the box
    // and is noted as ellipsised.
    if (d.Draws() && !(format & DT_CALCRECT) && DrawnTextsWanted())
        NotePrintedText(source, !(format & DT_NOCLIP) && textWidth > boxWidth ? EShown::Cut
                                : pango_layout_is_ellipsized(layout)       ? EShown::Ellipsised
                                                                           : EShown::Whole);

    if (format & DT_CALCRECT)
    {
        // Left and top stay. Wrapped text never makes the rectangle wider than it came in; other
        // text sets the width it needs.
        rect->right = rect->left + (wrap ? std::min(textWidth, boxWidth) : textWidth);
        rect->bottom = rect->top + textHeight;
        g_object_unref(layout);
        return textHeight;
    }

    int x = rect->left;
    if (format & DT_CENTER)
        x = rect->left + (boxWidth - textWidth) / 2;
    else if (format & DT_RIGHT)
        x = rect->right - textWidth;
    if (wrap)
    {
        // Lines align within the box's width.
        pango_layout_set_alignment(layout, (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                           : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_LEFT);
        // Pango now places each line within the box, so the offset computed above for the whole
        // block must not be added as well.
        x = rect->left;
    }
    int y = rect->top;
    // Vertical placement applies to single lines; text of several lines starts at the top of the
    // box.
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE))
        y = rect->top + (rect->bottom - rect->top - textHeight) / 2;
    else if ((format & DT_BOTTOM) && (format & DT_SINGLELINE))
        y = rect->bottom - textHeight;

    if (d.Draws())
    {
        // The clip set below lasts until the matching restore; without the pair it would limit
        // later drawing too.
        cairo_save(d.cr);
        if (!(format & DT_NOCLIP))
        {
            cairo_rectangle(d.cr, rect->left, rect->top, boxWidth, rect->bottom - rect->top);
            cairo_clip(d.cr);
        }
        cairo_new_path(d.cr);
        if (d.state.bkMode == OPAQUE)
        {
            // The background colour of an opaque text is the sheet's white.
            cairo_rectangle(d.cr, x + logical.x, y, textWidth, textHeight);
            cairo_set_source_rgb(d.cr, 1, 1, 1);
            cairo_fill(d.cr);
        }
        SetColor(d.cr, d.state.text);
        // Takes away the layout's own offset, so that its logical box, not its origin, starts at
        // x, y.
        cairo_move_to(d.cr, x - logical.x, y - logical.y);
        pango_cairo_show_layout(d.cr, layout);
        cairo_restore(d.cr);
    }
    g_object_unref(layout);
    return textHeight;
}

BOOL CPrintDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    const CImpl& d = *m_impl;
    if (!metrics || !d.cr)
        return FALSE;
    PangoLayout* layout = d.MakeLayout();
    PangoContext* context = pango_layout_get_context(layout);
    PangoFontDescription* desc = MakeFont(d.state.font);
    PangoFontMetrics* fm = pango_context_get_metrics(context, desc, nullptr);
    // Each part is rounded up before they are added, so the height is exactly their sum: 40.2 and
    // 10.1 give 41 + 11 = 52.
    metrics->tmAscent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(fm));
    metrics->tmDescent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(fm));
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    metrics->tmAveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(fm));
    // The widest of the common letters stands for the font's widest character.
    pango_layout_set_text(layout, "W", -1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    metrics->tmMaxCharWidth = std::max(logical.width, metrics->tmAveCharWidth);
    // The metrics, description and layout were all created in this method and are released here.
    pango_font_metrics_unref(fm);
    pango_font_description_free(desc);
    g_object_unref(layout);
    return TRUE;
}

// Converts the picture to a cairo surface of its own size, then paints that surface scaled into
// the given box.
BOOL CPrintDC::StretchPicture(int x, int y, int width, int height, const CPrintImage& picture)
{
    CImpl& d = *m_impl;
    if (picture.IsEmpty() || width <= 0 || height <= 0)
        return FALSE;
    if (!d.Draws())
        return TRUE;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(image);
        return FALSE;
    }
    // cairo wants a flush before its pixels are touched directly and mark_dirty afterwards, so
    // that it notices the change.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = 0; row < picture.height; ++row)
    {
        // Rows are found by cairo's stride in bytes, which may be larger than the pixels of a row
        // need.
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(row) * stride);
        const unsigned char* in = &picture.rgba[static_cast<std::size_t>(row) * picture.width * 4];
        for (int col = 0; col < picture.width; ++col, in += 4)
        {
            // Example: red 200 with alpha 128 is stored as 200 * 128 / 255 = 100. The shifts build
            // a whole word, the form in which cairo defines ARGB32.
            const uint32_t a = in[3];
            // Premultiplied alpha, as cairo keeps it.
            out[col] = (a << 24) | ((in[0] * a / 255) << 16) | ((in[1] * a / 255) << 8) |
                       (in[2] * a / 255);
        }
    }
    cairo_surface_mark_dirty(image);
    cairo_save(d.cr);
    cairo_new_path(d.cr);
    cairo_rectangle(d.cr, x, y, width, height);
    cairo_clip(d.cr);
    // Moved before scaling, so x and y count in device pixels. After the scale one unit is one
    // picture pixel: a picture 200 wide in a box of 600 is enlarged 3 times.
    cairo_translate(d.cr, x, y);
    cairo_scale(d.cr, static_cast<double>(width) / picture.width,
                static_cast<double>(height) / picture.height);
    cairo_set_source_surface(d.cr, image, 0, 0);
    // The filter belongs to the source pattern, which the line above has just created, so it
    // cannot be set earlier.
    cairo_pattern_set_filter(cairo_get_source(d.cr), CAIRO_FILTER_GOOD);
    cairo_paint(d.cr);
    cairo_restore(d.cr);
    // Gives up this method's reference; cairo holds its own for as long as it needs the pixels.
    cairo_surface_destroy(image);
    return TRUE;
}

COLORREF CPrintDC::GetPixel(int x, int y) const
{
    const CImpl& d = *m_impl;
    // Coordinates count from the corner of the sheet, without the margins that drawing calls add.
    // The result 0 for a point outside is also the value of a black pixel.
    if (d.kind != CImpl::Kind::Picture || x < 0 || y < 0 || x >= d.width || y >= d.height)
        return 0;
    cairo_surface_flush(d.surface);
    const unsigned char* data = cairo_image_surface_get_data(d.surface);
    const int stride = cairo_image_surface_get_stride(d.surface);
    // The word holds red in bits 16 to 23 and blue lowest, so the channels are picked out and put
    // in COLORREF order.
    const uint32_t v = reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool CPrintDC::WritePng(const CString& path) const
{
    const CImpl& d = *m_impl;
    // Only a picture has pixels worth saving; a PDF reaches its file through Close.
    if (d.kind != CImpl::Kind::Picture)
        return false;
    cairo_surface_flush(d.surface);
    return cairo_surface_write_to_png(d.surface, ToUtf8(path.Str()).c_str()) == CAIRO_STATUS_SUCCESS;
}
