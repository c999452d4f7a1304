// CSXButton: the push button of every dialog, drawn by the program (an owner-drawn button of the
// dialog's template, attached by id with DDX_Control): the classic frame, an icon or a bitmap,
// the text, the focus rectangle, an optional drop-down marker and a tooltip.
#pragma once

#include "ui/Controls.h"
#include "ui/ToolTip.h"

#include <memory>
#include <string>

class CSXButton : public CButton
{
public:
    CSXButton() = default;
    ~CSXButton() override;

    // Loads the icon resource of that id at that size (the previous icon is released first);
    // false, with no icon kept, when no module has it.
    BOOL SetIcon(UINT iconId, int cx, int cy);
    // Builds the icon from one icon image in memory (header, colour table, colour and mask rows,
    // height stored doubled); false when no icon results.
    BOOL SetIconFromBits(const BYTE* bits, DWORD size);
    BOOL SetIconFromBits(const std::string& image)
    {
        return SetIconFromBits(reinterpret_cast<const BYTE*>(image.data()),
                               static_cast<DWORD>(image.size()));
    }
    // The bitmap (and the one shown while disabled) from "BITMAP" resources; drawn when there
    // is no icon.
    BOOL SetBitmaps(UINT bitmapId, UINT disabledId = 0);
    // Nothing for a null text.
    void SetTooltipText(const wchar_t* text);

    BOOL PreTranslateMessage(MSG* message) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    HICON GetButtonIcon() const { return m_hIcon; }
    CSize GetImageSize() const { return m_imageSize; }
    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }

    // Where image and text go in a client area of that size (before the pressed offset):
    // imageSize 0 x 0 when there is no image.
    struct CPlacement
    {
        CPoint image;
        CPoint text;
    };
    CPlacement Place(CSize client, CSize imageSize, CSize textSize, bool hasText) const;
    // The inset of the focus rectangle: 3 pixels, or a quarter of the smaller side under 16.
    static int GetFocusInset(CSize client);

    CToolTipCtrl m_ToolTip;
    bool m_bAutoPlace = true;
    CPoint m_ptImage{-1, -1};
    CPoint m_ptText{-1, -1};
    int m_nImageMargin = 4;
    int m_nTextMargin = 8;
    bool m_bDropDown = false;
    COLORREF m_crMarker = 0;
    bool m_bFrame = false;

private:
    void ReleaseImages();
    void DrawFace(CDC* dc, const CRect& item, bool pressed);
    void DrawImageAndText(CDC* dc, const CRect& item, bool pressed, bool disabled);
    void CreateToolTip();

    HICON m_hIcon = nullptr;
    std::unique_ptr<CBitmap> m_bitmap;
    std::unique_ptr<CBitmap> m_disabledBitmap;
    CSize m_imageSize;
    UINT m_lastAction = 0;
    UINT m_lastState = 0;
};
