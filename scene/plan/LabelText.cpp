#include "plan/LabelText.h"

#include <algorithm>
#include <atomic>
#include <functional>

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

template <typename Show>
void CLabelText::ForEachShownPiece(const irr::core::recti& frame, const irr::core::recti& clip,
                                   Show show) const
{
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
            show(piece, irr::core::recti(x, y, frame.LowerRightCorner.X, y + frame.getHeight()));
        }
    }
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
    ForEachShownPiece(frame, clip, [&](const SPiece& piece, const irr::core::recti& at)
                      { m_pFont->draw(piece.text, at, colour, false, false, &clip); });
}

namespace
{
// The glyph's part of the picture where it reaches into the clip, as the driver's batch of
// pictures clips it; false when nothing of it shows.
bool ClipGlyph(SLabelGlyph& glyph, const irr::core::recti& clip)
{
    if (!glyph.source.isValid())
        return false;
    irr::core::position2di& at = glyph.at;
    irr::core::position2di from = glyph.source.UpperLeftCorner;
    irr::core::dimension2di size = glyph.source.getSize();
    // One axis: the part before low is cut from the start, the part past high from the end.
    const auto cut = [](int& place, int& start, int& length, int low, int high)
    {
        if (place < low)
        {
            length += place - low;
            start -= place - low;
            place = low;
        }
        if (place + length > high)
            length -= place + length - high;
    };
    cut(at.X, from.X, size.Width, clip.UpperLeftCorner.X, clip.LowerRightCorner.X);
    cut(at.Y, from.Y, size.Height, clip.UpperLeftCorner.Y, clip.LowerRightCorner.Y);
    if (size.Width <= 0 || size.Height <= 0)
        return false;
    glyph.source = irr::core::recti(from, size);
    return true;
}

// The glyphs the bitmap font draws for a line of text from the point, clipped: the font's own
// placing (each character's underhang before it, its width, overhang and the font's kerning
// after it; spaces take their room but show nothing), read through its public interface.
void AppendLineGlyphs(irr::gui::IGUIFontBitmap* font, const irr::core::stringw& text,
                      irr::core::position2di at, const irr::core::recti& clip,
                      std::vector<SLabelGlyph>& glyphs)
{
    const irr::core::dimension2du size = font->getDimension(text.c_str());
    irr::core::recti shown(at, irr::core::dimension2di(static_cast<int>(size.Width),
                                                       static_cast<int>(size.Height)));
    shown.clipAgainst(clip);
    irr::gui::IGUISpriteBank* bank = font->getSpriteBank();
    if (!shown.isValid() || !bank || bank->getTextureCount() == 0)
        return;
    const irr::core::array<irr::gui::SGUISprite>& sprites = bank->getSprites();
    const irr::core::array<irr::core::recti>& parts = bank->getPositions();
    // The font draws its glyphs texture by texture.
    std::vector<std::vector<SLabelGlyph>> byTexture(bank->getTextureCount());
    for (irr::u32 i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        const wchar_t alone[2] = {c, 0};
        const int under = font->getKerningWidth(&c, &c) - font->getKerningWidth(&c, nullptr);
        const int advance = static_cast<int>(font->getDimension(alone).Width);
        at.X += under;
        const irr::u32 sprite = c == L' ' ? sprites.size() : font->getSpriteNoFromChar(&c);
        if (sprite < sprites.size() && !sprites[sprite].Frames.empty())
        {
            const irr::gui::SGUISpriteFrame& frame = sprites[sprite].Frames[0];
            // A sprite naming no part ends the font's batch: nothing of the line is drawn.
            if (frame.rectNumber >= parts.size())
                return;
            if (frame.textureNumber < byTexture.size())
                byTexture[frame.textureNumber].push_back(
                    {bank->getTexture(frame.textureNumber), at, parts[frame.rectNumber]});
        }
        at.X += advance - under;
    }
    for (std::vector<SLabelGlyph>& shownGlyphs : byTexture)
        for (SLabelGlyph& glyph : shownGlyphs)
            if (glyph.texture && ClipGlyph(glyph, clip))
                glyphs.push_back(glyph);
}
} // namespace

bool CLabelText::AppendGlyphs(const irr::core::recti& box, const irr::core::recti& clip,
                              std::vector<SLabelGlyph>& glyphs) const
{
    if (m_bBorder || !m_pFont || m_pFont->getType() != irr::gui::EGFT_BITMAP)
        return false;
    if (m_nLineHeight <= 0)
        return true;
    auto* font = static_cast<irr::gui::IGUIFontBitmap*>(m_pFont);
    ForEachShownPiece(box, clip, [&](const SPiece& piece, const irr::core::recti& at)
                      { AppendLineGlyphs(font, piece.text, at.UpperLeftCorner, clip, glyphs); });
    return true;
}

std::size_t CLabelText::GetLayoutCount()
{
    return g_nLayouts;
}

std::shared_ptr<const CLabelText> CLabelTexts::LayOut(const CString& text, irr::gui::IGUIFont* font,
                                                      double widthFactor, double heightFactor,
                                                      bool border)
{
    std::vector<std::weak_ptr<const CLabelText>>& alike =
        m_Known[std::hash<std::wstring>{}(text.Str())];
    for (const std::weak_ptr<const CLabelText>& known : alike)
        if (std::shared_ptr<const CLabelText> held = known.lock())
            if (held->IsLayoutOf(text, font, widthFactor, heightFactor, border))
                return held;
    auto laid = std::make_shared<const CLabelText>(text, font, widthFactor, heightFactor, border);
    alike.push_back(laid);
    if (++m_nKnown >= m_nForgetAt)
        ForgetUnheld();
    return laid;
}

void CLabelTexts::ForgetUnheld()
{
    m_nKnown = 0;
    for (auto known = m_Known.begin(); known != m_Known.end();)
    {
        std::vector<std::weak_ptr<const CLabelText>>& alike = known->second;
        alike.erase(std::remove_if(alike.begin(), alike.end(),
                                   [](const std::weak_ptr<const CLabelText>& laid)
                                   { return laid.expired(); }),
                    alike.end());
        m_nKnown += alike.size();
        known = alike.empty() ? m_Known.erase(known) : std::next(known);
    }
    m_nForgetAt = std::max<std::size_t>(64, 2 * m_nKnown);
}
