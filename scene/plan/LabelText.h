// A label's text laid out once for its font: its box size and its lines, drawn at each frame
// without being measured or broken again. A text of a few thousand characters or more costs a
// frame only the pieces of it on the screen.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"
#include "plan/LabelLayout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CLabelText
{
public:
    // Lays the text out in the font: its box is the text's size times the factors (whole
    // pixels), its lines those of the text's line breaks. Counted (see GetLayoutCount).
    CLabelText(const CString& text, irr::gui::IGUIFont* font, double widthFactor,
               double heightFactor, bool border);

    // True when this is the layout of the text in the font with these factors.
    bool IsLayoutOf(const CString& text, const irr::gui::IGUIFont* font, double widthFactor,
                    double heightFactor, bool border) const;
    const CString& GetText() const { return m_strText; }
    irr::core::dimension2di GetSize() const { return m_Size; }
    bool HasBorder() const { return m_bBorder; }

    // Draws the lines from the box's upper left corner down (after the skin's text distance
    // when bordered), as the engine's static text with word wrap does, in the colour; nothing
    // outside clip.
    void Draw(irr::gui::IGUISkin* skin, const irr::core::recti& box, irr::video::SColor colour,
              const irr::core::recti& clip) const;

    // Appends the glyphs Draw draws with a bitmap font, in its order: the part of the font's
    // picture each shows and where, clipped as the driver clips them, so that the glyphs of
    // many labels can be drawn in one call. False (nothing appended) for a bordered label or
    // a font of another kind: only Draw draws those.
    bool AppendGlyphs(const irr::core::recti& box, const irr::core::recti& clip,
                      std::vector<struct SLabelGlyph>& glyphs) const;

    // How many texts have been laid out in this process: a frame that changed no label adds
    // none.
    static std::size_t GetLayoutCount();

private:
    // Calls show(piece, box) for each piece of a line that reaches into the clip, with the box
    // the font draws it in.
    template <typename Show>
    void ForEachShownPiece(const irr::core::recti& frame, const irr::core::recti& clip,
                           Show show) const;

    // A piece of a line, a few hundred characters at most, at its distance from the line's
    // start.
    struct SPiece
    {
        irr::core::stringw text;
        int x;
        int width;
    };
    CString m_strText;
    irr::gui::IGUIFont* m_pFont;
    double m_dWidthFactor;
    double m_dHeightFactor;
    bool m_bBorder;
    irr::core::dimension2di m_Size{0, 0};
    int m_nLineHeight = 0;
    std::vector<std::vector<SPiece>> m_Lines;
};

// The layouts of a plan's labels, one for each text, font, factors and border some label still
// shows, shared by the labels that show it. A plan of thousands of units shows a few dozen
// lengths: a frame drew each of its thousands of labels from a layout of its own, scattered in
// memory, where a few dozen stay at hand.
class CLabelTexts
{
public:
    // The layout of the text: the one a label holds already, or laid out anew.
    std::shared_ptr<const CLabelText> LayOut(const CString& text, irr::gui::IGUIFont* font,
                                             double widthFactor, double heightFactor, bool border);

private:
    // Forgets the layouts no label holds any more, once as many were made again as are held.
    void ForgetUnheld();

    // By the hash of their texts.
    std::unordered_map<std::size_t, std::vector<std::weak_ptr<const CLabelText>>> m_Known;
    std::size_t m_nKnown = 0;
    std::size_t m_nForgetAt = 64;
};

// A glyph of a label's text: the part of the font's picture shown at a screen point, already
// clipped to the label.
struct SLabelGlyph
{
    irr::video::ITexture* texture;
    irr::core::position2di at;
    irr::core::recti source;
};

// A label of the plan frame: its laid-out text in its box on a fill of the colour.
struct SPlanLabel
{
    std::shared_ptr<const CLabelText> text;
    irr::core::recti box;
    irr::video::SColor fill;
};

// A dimension's label the plan frame asked for, not placed yet: its text and where it asks to
// stand (its box centred on its line, and that centre), and its line's length on the screen,
// squared (what orders the placing first).
struct SAskedPlanLabel
{
    std::shared_ptr<const CLabelText> text;
    CLabelLayout::SRequest request;
    irr::core::position2di centre;
    long long lineLengthSQ;
};

// Whether the labels of a plan frame overfilled its screen, that screen, and, when they did,
// the labels it showed, those under the others first (indices into its asks): a frame asking
// for just the same on the same screen neither counts them against it again nor works out
// again which lie wholly under others.
struct SOverfilledPlanLabels
{
    bool overfilled = false;
    irr::core::dimension2du screen;
    std::vector<std::uint32_t> shown;
};

// What puts a plan label on the screen: the scene's camera (its projection and view), the
// size of the picture drawn, and the font labels are laid out in. While it stays, a label that
// did not change asks for the place it asked for before.
struct SPlanLabelSight
{
    const irr::scene::ISceneManager* scene = nullptr;
    const irr::scene::ICameraSceneNode* camera = nullptr;
    irr::core::matrix4 projection, view;
    irr::core::dimension2du screen;
    const irr::gui::IGUIFont* font = nullptr;

    bool operator==(const SPlanLabelSight& other) const;
};
