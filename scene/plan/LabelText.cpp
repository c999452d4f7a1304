#include "plan/LabelText.h"

#include <algorithm>
#include <atomic>

namespace
{
// Characters of a line drawn in one call of the font: a long line is drawn only where it
// crosses the screen.
constexpr std::size_t kPieceLength = 256;

std::atomic<std::size_t> g_nLayouts{0};
} // namespace

CLabelText::CLabelText(const CString& text, irr::gui::IGUIFont* font, double widthFactor,
                       double heightFactor, bool border)
    : m_strText(text), m_pFont(font), m_dWidthFactor(widthFactor), m_dHeightFactor(heightFactor),
      m_bBorder(border)
{
    ++g_nLayouts;
    if (!font)
        return;
    const wchar_t* chars = text.GetString();
    const irr::core::dimension2du size = font->getDimension(chars);
    m_Size = irr::core::dimension2di(static_cast<int>(size.Width * widthFactor),
                                     static_cast<int>(size.Height * heightFactor));
    m_nLineHeight =
        static_cast<int>(font->getDimension(L"A").Height) + font->getKerningHeight();
    // The lines of its breaks ("\r\n", "\r" or "\n"). The box is wider than the widest line, so
    // the engine's word wrap never broke a line of a label elsewhere.
    const std::size_t length = static_cast<std::size_t>(text.GetLength());
    std::size_t start = 0;
    for (std::size_t i = 0; i <= length; ++i)
    {
        const bool end = i == length;
        if (!end && chars[i] != L'\r' && chars[i] != L'\n')
            continue;
        std::vector<SPiece> line;
        int x = 0;
        for (std::size_t at = start; at < i; at += kPieceLength)
        {
            const std::size_t count = std::min(kPieceLength, i - at);
            SPiece piece{irr::core::stringw(chars + at, static_cast<irr::u32>(count)), x, 0};
            piece.width = static_cast<int>(font->getDimension(piece.text.c_str()).Width);
            x += piece.width;
            line.push_back(std::move(piece));
        }
        m_Lines.push_back(std::move(line));
        if (!end && chars[i] == L'\r' && i + 1 < length && chars[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
}

bool CLabelText::IsLayoutOf(const CString& text, const irr::gui::IGUIFont* font,
                            double widthFactor, double heightFactor, bool border) const
{
    return font == m_pFont && widthFactor == m_dWidthFactor && heightFactor == m_dHeightFactor &&
           border == m_bBorder && text == m_strText;
}

void CLabelText::Draw(irr::gui::IGUISkin* skin, const irr::core::recti& box,
                      irr::video::SColor colour, const irr::core::recti& clip) const
{
    if (!skin || !m_pFont || m_nLineHeight <= 0)
        return;
    irr::core::recti frame = box;
    if (m_bBorder)
    {
        skin->draw3DSunkenPane(nullptr, 0, true, false, frame, &clip);
        frame.UpperLeftCorner.X += skin->getSize(irr::gui::EGDS_TEXT_DISTANCE_X);
    }
    // Only the lines that reach into the clip, and of them only the pieces.
    const int top = frame.UpperLeftCorner.Y;
    const int count = static_cast<int>(m_Lines.size());
    const int first = std::max(0, (clip.UpperLeftCorner.Y - top) / m_nLineHeight - 1);
    for (int i = first; i < count; ++i)
    {
        const int y = top + i * m_nLineHeight;
        if (y > clip.LowerRightCorner.Y)
            break;
        for (const SPiece& piece : m_Lines[static_cast<std::size_t>(i)])
        {
            const int x = frame.UpperLeftCorner.X + piece.x;
            if (x > clip.LowerRightCorner.X)
                break;
            if (x + piece.width < clip.UpperLeftCorner.X)
                continue;
            const irr::core::recti at(x, y, frame.LowerRightCorner.X,
                                      y + frame.getHeight());
            m_pFont->draw(piece.text, at, colour, false, false, &clip);
        }
    }
}

std::size_t CLabelText::GetLayoutCount()
{
    return g_nLayouts;
}
