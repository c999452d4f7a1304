// CSliderCtrl: a horizontal (or TBS_VERT vertical) slider drawn by the layer: a channel, tick
// marks every SetTicFreq positions (TBS_AUTOTICKS) and a thumb. Dragging the thumb, clicking
// the channel and the arrow, Page and Home/End keys move it and tell the parent through
// OnHScroll (OnVScroll when vertical) with the TB_ codes: TB_THUMBTRACK while dragging,
// TB_THUMBPOSITION at the release, TB_LINEUP/DOWN, TB_PAGEUP/DOWN, TB_TOP/BOTTOM, and
// TB_ENDTRACK after each. SetPos alone tells nobody. Positions stay inside the range.
#pragma once

#include "ui/Wnd.h"

enum : DWORD
{
    TBS_HORZ = 0x0000,
    TBS_AUTOTICKS = 0x0001,
    TBS_VERT = 0x0002,
    TBS_NOTICKS = 0x0010,
};

class VLCR_PLATFORM_API CSliderCtrl : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }
    void SetPos(int position);
    int GetPos() const { return m_pos; }
    void SetTicFreq(int frequency);
    int SetLineSize(int size);
    int SetPageSize(int size);
    int GetLineSize() const { return m_line; }
    int GetPageSize() const { return m_page; }

    // The position a point of the client area stands for (the thumb's centre there).
    int PositionFromPoint(CPoint point) const;
    // The thumb's rectangle in the client area.
    CRect GetThumbRect() const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    UINT OnGetDlgCode() override;

private:
    void MoveTo(int position, UINT code);
    bool IsVertical() const;
    CRect ChannelRect() const;

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_tic = 1;
    int m_line = 1;
    int m_page = 20;
    bool m_dragging = false;
};
