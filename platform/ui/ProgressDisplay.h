// Progress shown in a small floating frame of its own: a bar 600 x 24 pixels, centred over the
// main window (or the screen), shown without taking the focus, gone when the bar is closed.
// The program installs it where its main window has no status bar to hold the bar.
#pragma once

#include "PlatformApi.h"
#include "services/ProgressService.h"
#include "ui/Wnd.h"

#include <map>
#include <memory>

// The bar itself: the filled share of its client area in the highlight colour.
class VLCR_PLATFORM_API CProgressCtrl : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange32(int lower, int upper);
    int SetPos(int position);
    int GetPos() const { return m_position; }
    // One step on; a full bar stays full.
    int StepIt();
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
};

class VLCR_PLATFORM_API CFloatingProgressService : public IProgressService
{
public:
    CFloatingProgressService();
    ~CFloatingProgressService() override;
    int Open(int range) override;
    void Step(int bar) override;
    void Close(int bar) override;

    // The frame of an open bar (null when closed), and its bar.
    CWnd* GetFrame(int bar) const;
    CProgressCtrl* GetBar(int bar) const;

    static constexpr int kFrameWidth = 600;
    static constexpr int kFrameHeight = 24;

private:
    struct SFrame
    {
        CWnd frame;
        CProgressCtrl bar;
    };
    std::map<int, std::unique_ptr<SFrame>> m_frames;
    int m_next = 1;
};
