/*
 * Turns plain descriptions and raw bytes into the wxWidgets fonts, bitmaps and images the rest of
 * the platform layer draws with. Pens, brushes and fonts only store values; a font becomes a real
 * one when MakeWxFont resolves it against the desktop's GUI font. CBitmap holds its pixels in
 * m_impl, and the functions that fill it drop the old picture first. Icon bytes are recognised by
 * format, decoded to an image and passed to MakeIcon, which scales them and allocates the handle
 * that DestroyIcon later deletes.
 */
#include "ui/Gdi.h"

#include "Resources.h"
#include "ui/WxBridge.h"

#include <wx/fontenum.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>
#include <wx/settings.h>

#include <cstring>
#include <cwctype>
#include <string>

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    m_style = style;
    // A width of 0 or less is stored as 1.
    m_width = width < 1 ? 1 : width;
    m_color = color;
    m_created = true;
    return TRUE;
}

// Clears only the made flag; style, colour and size fields keep their values. A second call in a
// row returns FALSE.
BOOL CGdiObject::DeleteObject()
{
    const bool was = m_created;
    m_created = false;
    return was;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color;
    // Needed when the same object was made hollow before; otherwise the new colour would be
    // ignored.
    m_hollow = false;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateHollowBrush()
{
    // m_color keeps its former value, so ask IsHollow before using the colour.
    m_hollow = true;
    m_created = true;
    return TRUE;
}

namespace
{
void CopyFace(LOGFONT& logFont, const wchar_t* face)
{
    // wcsncpy writes no terminator when the name has 31 or more characters, so the last element is
    // set by hand below. A null face becomes the empty name, which IsWindowsUiFace counts as the
    // GUI font.
    std::wcsncpy(logFont.lfFaceName, face ? face : L"", 31);
    logFont.lfFaceName[31] = 0;
}

// Face names of Windows user-interface fonts: all of them stand for the desktop's GUI font.
bool IsWindowsUiFace(const wchar_t* face)
{
    static const wchar_t* const kFaces[] = {
        L"",       L"MS Shell Dlg", L"MS Shell Dlg 2", L"MS Sans Serif", L"Microsoft Sans Serif",
        L"Tahoma", L"Segoe UI",     L"System"};
    for (const wchar_t* known : kFaces)
        if (EqualNoCase(face, known))
            return true;
    return false;
}

// Windows dialogs are laid out for 8-point fonts; the desktop's GUI font is that size here, so
// every point size is scaled by the same ratio and layouts keep their proportions.
double PointScale()
{
    // With a 10-point GUI font the ratio is 1.25: an 8-point dialog font becomes 10 points and a
    // 12-point one 15.
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFractionalPointSize() / 8.0;
}
} // namespace

BOOL CFont::CreatePointFont(int pointSizeTenths, const wchar_t* faceName)
{
    // Starts from a fresh LOGFONT so that weight, italics or height of an earlier description do
    // not carry over.
    m_logFont = LOGFONT();
    CopyFace(m_logFont, faceName);
    m_pointTenths = pointSizeTenths;
    // A size of 0 or less leaves the font unmade, and MakeWxFont then returns the plain GUI font.
    m_created = pointSizeTenths > 0;
    return m_created;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return FALSE;
    m_logFont = *logFont;
    // MakeWxFont prefers a point size over lfHeight, so one left from CreatePointFont must be
    // cleared for the new height to count.
    m_pointTenths = 0;
    m_created = true;
    return TRUE;
}

BOOL CFont::CreateDefaultGuiFont()
{
    // 80 tenths are 8 points, which PointScale maps exactly to the GUI font's own size.
    return CreatePointFont(80, L"MS Shell Dlg");
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    if (!logFont || !m_created)
        return 0;
    *logFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONT));
}

wxFont MakeWxFont(const CFont& font)
{
    // Everything not set below, such as the family, stays as the desktop has it.
    wxFont result = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!font.IsCreated())
        return result;
    const LOGFONT& lf = font.m_logFont;
    // The point size wins, then the pixel height taken at 96 dots per inch, then 8 points. A
    // height of -16 gives 16 * 72 / 96 = 12 points; a cell height of 20 is first cut to 16 and
    // gives 12 as well.
    double points = 8.0;
    if (font.m_pointTenths > 0)
        points = font.m_pointTenths / 10.0;
    else if (lf.lfHeight != 0)
        points = (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight * 0.8) * 72.0 / 96.0;
    result.SetFractionalPointSize(points * PointScale());
    // A face this machine lacks keeps the GUI font's family, as the Windows font mapper
    // substitutes a face and keeps the size; the toolkit would instead make the whole font
    // invalid, and the control would draw in its default size.
    if (!IsWindowsUiFace(lf.lfFaceName) && wxFontEnumerator::IsValidFacename(lf.lfFaceName))
        result.SetFaceName(lf.lfFaceName);
    // Only two weights come out: 600 and above is bold, so FW_BOLD (700) is and FW_NORMAL (400) is
    // not.
    result.SetWeight(lf.lfWeight >= 600 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    result.SetStyle(lf.lfItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    result.SetUnderlined(lf.lfUnderline != 0);
    return result;
}

wxFont DialogFont(unsigned short templatePoints)
{
    CFont font;
    // The template counts whole points and CreatePointFont tenths, so 9 becomes 90; 0 is taken as
    // 8 points.
    font.CreatePointFont((templatePoints ? templatePoints : 8) * 10, L"MS Shell Dlg");
    return MakeWxFont(font);
}

// Defined here rather than in the header because the unique_ptr needs the complete CImpl to delete
// it, and the header only declares that type.
CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    const std::string* bytes = AfxFindResourceData(L"BITMAP", resourceId);
    // When the resource is absent LoadFromMemory is not reached, so a picture loaded earlier
    // stays.
    return bytes && LoadFromMemory(bytes->data(), bytes->size());
}

BOOL CBitmap::LoadFromMemory(const void* bytes, std::size_t size)
{
    // Dropping the old picture first means that a failed load leaves the bitmap unmade, not
    // showing stale pixels.
    DeleteObject();
    if (!bytes || size == 0)
        return FALSE;
    wxLogNull quiet; // a bad picture is a false result, not a message
    wxMemoryInputStream stream(bytes, size);
    wxImage image;
    // The toolkit detects the format by asking its registered image handlers, so those must be
    // registered before the first load.
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return FALSE;
    m_impl = std::make_unique<CImpl>();
    m_impl->bitmap = wxBitmap(image, 32);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits)
{
    DeleteObject();
    // The depth matters only when pixels are given; with null bits it is ignored. Rows are read
    // without padding, so 4 x 2 pixels take 32 bytes.
    if (width <= 0 || height <= 0 || (bits && bitsPerPixel != 32))
        return FALSE;
    m_impl = std::make_unique<CImpl>();
    if (bits)
    {
        // The pixels go straight into the bitmap's own buffer: a picture the size of a view
        // passed through an image first cost a cleared copy more of it for every frame.
        m_impl->bitmap = wxBitmap(width, height, 24);
        wxNativePixelData data(m_impl->bitmap);
        // If the toolkit gives no direct access to the buffer, control falls through to the slower
        // path below, which replaces this bitmap.
        if (data)
        {
            const auto* src = static_cast<const unsigned char*>(bits);
            wxNativePixelData::Iterator row(data);
            for (int y = 0; y < height; ++y)
            {
                wxNativePixelData::Iterator p = row;
                for (int x = 0; x < width; ++x, ++p, src += 4)
                {
                    // The source order is blue, green, red, unused, hence the reversed indices.
                    p.Red() = src[2];
                    p.Green() = src[1];
                    p.Blue() = src[0];
                }
                // Moves by the bitmap's own row stride, which may include padding, while src
                // simply runs on.
                row.OffsetY(data, 1);
            }
            return TRUE;
        }
    }
    // The last argument clears the image to black, which is the whole result when bits is null.
    wxImage image(width, height, true);
    if (bits)
    {
        const auto* src = static_cast<const unsigned char*>(bits);
        unsigned char* dst = image.GetData();
        for (long i = 0, n = static_cast<long>(width) * height; i < n; ++i)
        {
            // Three bytes out for four in: pixel 2 fills dst[6] to dst[8] from src[10], src[9] and
            // src[8].
            dst[3 * i] = src[4 * i + 2];
            dst[3 * i + 1] = src[4 * i + 1];
            dst[3 * i + 2] = src[4 * i];
        }
    }
    m_impl->bitmap = wxBitmap(image, 32);
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    return CreateBitmap(width, height, 1, 32, nullptr);
}

BOOL CBitmap::DeleteObject()
{
    const bool was = m_impl != nullptr;
    m_impl.reset();
    return was;
}

bool CBitmap::IsCreated() const
{
    // m_impl can exist while the toolkit failed to make its bitmap, so both are checked.
    return m_impl && m_impl->bitmap.IsOk();
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!info || !IsCreated())
        return 0;
    info->bmWidth = m_impl->bitmap.GetWidth();
    info->bmHeight = m_impl->bitmap.GetHeight();
    info->bmBitsPixel = 32;
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const
{
    return IsCreated() ? CSize(m_impl->bitmap.GetWidth(), m_impl->bitmap.GetHeight()) : CSize();
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
    // The 0 returned here equals the colour black, so a caller who must tell them apart checks the
    // size first.
    if (!IsCreated() || x < 0 || y < 0 || x >= m_impl->bitmap.GetWidth() ||
        y >= m_impl->bitmap.GetHeight())
        return 0;
    // Asks for the whole picture to read one colour; for many pixels use GetPixels, which asks
    // once.
    const wxImage image = m_impl->Pixels();
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

std::vector<COLORREF> CBitmap::GetPixels() const
{
    std::vector<COLORREF> pixels;
    if (!IsCreated())
        return pixels;
    const wxImage image = m_impl->Pixels();
    const unsigned char* rgb = image.GetData();
    // The cast makes the product a size_t. Pixel (x, y) ends up at y * width + x: in a picture 10
    // wide, (3, 2) is element 23.
    pixels.resize(static_cast<std::size_t>(image.GetWidth()) * image.GetHeight());
    for (COLORREF& pixel : pixels)
    {
        pixel = RGB(rgb[0], rgb[1], rgb[2]);
        rgb += 3;
    }
    return pixels;
}

// An invalid image gives null, so callers can pass a failed decode straight in. The caller owns
// the returned handle.
HICON MakeIcon(wxImage image, int cx, int cy)
{
    if (!image.IsOk())
        return nullptr;
    // Must come before scaling: smooth scaling blends neighbouring pixels, which would spoil the
    // exact colour a mask relies on, whereas alpha blends properly.
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    // If either wanted size is 0 or less, the image keeps its own size.
    if (cx > 0 && cy > 0 && (image.GetWidth() != cx || image.GetHeight() != cy))
        image.Rescale(cx, cy, wxIMAGE_QUALITY_HIGH);
    auto* icon = new CIconData;
    icon->image = image;
    icon->bitmap = wxBitmap(image, 32);
    return icon;
}

namespace
{
std::uint32_t ReadU32(const BYTE* p)
{
    // Assembles little-endian bytes one at a time, so p needs no alignment. The top byte is
    // widened first because shifting it as an int could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const BYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::int32_t ReadI32(const BYTE* p)
{
    return static_cast<std::int32_t>(ReadU32(p));
}

// Checks that the bytes hold a whole icon image: the header, the colour table, the colour rows
// and the mask rows. Returns the icon's width and height (half the stored height).
bool CheckIconImage(const BYTE* bits, DWORD size, int& width, int& height, int& bpp)
{
    // The size test comes first, so that the header fields read below lie inside the buffer.
    if (!bits || size < 40 || ReadU32(bits) != 40)
        return false;
    width = ReadI32(bits + 4);
    const int storedHeight = ReadI32(bits + 8);
    bpp = ReadU16(bits + 14);
    // The stored height covers colour and mask rows together, so it must be even and may reach
    // twice the 256 limit. Negative heights are refused.
    if (width <= 0 || width > 256 || storedHeight <= 0 || storedHeight > 512 || storedHeight % 2)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    height = storedHeight / 2;
    std::uint32_t colours = ReadU32(bits + 32);
    // A count of 0 means a full table at 8 bits or fewer: 4 bits give 16 entries. At higher depths
    // it means no table.
    if (colours == 0 && bpp <= 8)
        colours = 1u << bpp;
    if (colours > 256)
        return false;
    // Rows are padded to 4 bytes. For 32 x 32 at 4 bits a colour row takes 16 bytes and a mask row
    // 4, so 40 + 64 + 20 * 32 = 744 bytes are needed.
    const std::uint64_t colourRow = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
    const std::uint64_t maskRow = ((static_cast<std::uint64_t>(width) + 31) / 32) * 4;
    const std::uint64_t needed = 40 + 4ull * colours + (colourRow + maskRow) * height;
    return needed <= size;
}

// One icon image framed as an icon file of one entry, so the toolkit's icon reader takes it.
std::string FrameAsIconFile(const BYTE* bits, DWORD size, int width, int height, int bpp)
{
    // 22 bytes are the 6-byte file header plus one 16-byte directory entry; the image follows
    // directly, hence the offset 22 written below.
    std::string file(22, '\0');
    file[2] = 1; // type: icon
    file[4] = 1; // one image
    // The directory has one byte per dimension and writes 256 as 0.
    file[6] = static_cast<char>(width >= 256 ? 0 : width);
    file[7] = static_cast<char>(height >= 256 ? 0 : height);
    file[10] = 1; // planes
    file[12] = static_cast<char>(bpp);
    for (int i = 0; i < 4; ++i)
    {
        file[14 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        file[18 + i] = static_cast<char>((22u >> (8 * i)) & 0xFF);
    }
    file.append(reinterpret_cast<const char*>(bits), size);
    return file;
}

wxImage ReadIconFile(const std::string& file, int index)
{
    wxLogNull quiet;
    wxMemoryInputStream stream(file.data(), file.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ICO, index))
        return wxImage();
    return image;
}

// The entry of an icon file nearest the wanted width; -1 when the directory is broken.
int ChooseIconEntry(const std::string& file, int wantedWidth)
{
    const auto* p = reinterpret_cast<const BYTE*>(file.data());
    if (file.size() < 6 || ReadU16(p) != 0 || ReadU16(p + 2) != 1)
        return -1;
    const int count = ReadU16(p + 4);
    // The whole directory must be present before its entries are read: 3 entries need 54 bytes.
    if (count == 0 || file.size() < 6 + 16u * count)
        return -1;
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < count; ++i)
    {
        const int width = p[6 + 16 * i] ? p[6 + 16 * i] : 256;
        // With no wanted width the negated width makes the widest entry win. For entries 16, 32
        // and 48 and a wanted 40, the distances are 24, 8 and 8, and the strict comparison keeps
        // the earlier one, 32.
        const int distance = wantedWidth > 0 ? std::abs(width - wantedWidth) : -width;
        if (distance < bestDistance)
            best = i, bestDistance = distance;
    }
    return best;
}
} // namespace

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL, DWORD, int cx, int cy, UINT)
{
    int width = 0, height = 0, bpp = 0;
    // Also fills width, height and bpp, which the directory entry built by FrameAsIconFile needs.
    if (!CheckIconImage(bits, size, width, height, bpp))
        return nullptr;
    return MakeIcon(ReadIconFile(FrameAsIconFile(bits, size, width, height, bpp), 0), cx, cy);
}

HICON AfxLoadIcon(UINT resourceId, int cx, int cy)
{
    const std::string* bytes = AfxFindResourceData(L"ICON", resourceId);
    if (!bytes)
        return nullptr;
    // An icon may also be kept as a PNG picture with transparency.
    if (bytes->size() > 8 && bytes->compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
    {
        wxLogNull quiet;
        wxMemoryInputStream stream(bytes->data(), bytes->size());
        wxImage image;
        if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG) || !image.IsOk())
            return nullptr;
        return MakeIcon(image, cx, cy);
    }
    // A single icon image starts with its header size, 40, where an icon file has 0, so it yields
    // -1 here and is handled by the last return.
    const int entry = ChooseIconEntry(*bytes, cx);
    if (entry >= 0)
        return MakeIcon(ReadIconFile(*bytes, entry), cx, cy);
    return CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(bytes->data()),
                                    static_cast<DWORD>(bytes->size()), TRUE, 0x30000, cx, cy, 0);
}

BOOL DestroyIcon(HICON icon)
{
    // Deleting null does nothing; the result only tells whether there was an icon.
    delete icon;
    return icon != nullptr;
}

CSize AfxGetIconSize(HICON icon)
{
    return icon ? CSize(icon->image.GetWidth(), icon->image.GetHeight()) : CSize();
}
