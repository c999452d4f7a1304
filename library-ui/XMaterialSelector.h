// CXMaterialSelector: a material swatch with a caption under it and a drop button at its right
// edge, as a static that reports clicks to its owning dialog. The dialog decides what a click
// offers (the item list) and which item the swatch shows.
#pragma once

#include "ImageHolder.h"
#include "ui/Controls.h"

class CXMLDataList;
class CXMLItem;

class CXMaterialSelector : public CStatic
{
public:
    CXMaterialSelector();

    // Keeps and loads the path (empty: no picture) as the picture static does, with this
    // control's fit mode, and repaints at once.
    void SetPicture(const CString& path);
    bool HasPicture() const { return m_bHasPicture; }
    const CString& GetPicturePath() const { return m_strPath; }
    // The drop button: the rightmost strip of the client area, a scroll bar wide, full height.
    CRect GetDropButtonRect() const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    BYTE m_bFill = 1;
    CImageHolder m_holder;
    CString m_strCaption;
    BYTE m_nFitMode = 1;
    CXMLDataList* m_pItemList = nullptr;
    CXMLItem* m_pItem = nullptr;
    int m_nSwatchWidth = 48;
    int m_nSwatchHeight = 48;
    COLORREF m_crBackground = RGB(255, 255, 255);
    // Set by a press on the drop button; the next paint shows the button pushed and clears it.
    bool m_bPressed = false;

private:
    void PaintOver(CDC& dc, const CRect& client);

    CString m_strPath;
    bool m_bHasPicture = false;
};
