// CViewWindow: the window that shows the view. Painting renders the current mode and shows the
// frame; a size change resizes the driver of the current mode; the wheel zooms the camera.
// Mouse and key messages go to the input listener (the interactive tools, the view commands).
// When the mode has no device at all the window says so instead of staying empty.
#pragma once

#include "ui/Wnd.h"
#include "view/ViewManager.h"

#include <functional>
#include <memory>

// Who handles the view's mouse and keys besides the window itself.
class IViewInput
{
public:
    virtual ~IViewInput() = default;
    virtual void OnViewMouse(UINT message, UINT flags, CPoint point) = 0;
    virtual void OnViewKey(UINT key) = 0;
};

// The painting shared by every window that shows the view manager's frames: the frame of the
// current mode, rendered during the paint, or a text saying why there is none.
class CViewPainter
{
public:
    // Keeps the frame (shared when a shared pointer holds it, else copied); a frame rendered
    // outside a paint invalidates the window.
    void Present(CWnd& window, const CViewFrame& frame);
    // Paints the window: shows the frame presented since the last paint, or the frame shown
    // before when the window system alone asks for the paint and that frame is still the
    // view's last of the current mode and of the window's size; else renders the current mode
    // with render() and shows that.
    void Paint(CWnd& window, CViewManager* view, const std::function<void()>& render);
    // The text shown instead of the view, empty while the mode has a device.
    static CString GetStatusText(const CViewManager* view);
    // The frame the window shows (for tests and screenshots), made into a bitmap when asked.
    const CBitmap& GetShownBitmap() const;
    // The frame the window shows (null before the first).
    const CViewFrame* GetShownFrame() const { return m_pShown.get(); }

private:
    // The frame shown, the view manager's own pixels: a paint draws them straight onto the
    // window (a bitmap made of each frame cost two conversions of a view-sized picture). Shared
    // with the view manager, which reads its next frame into another buffer meanwhile.
    std::shared_ptr<const CViewFrame> m_pShown;
    mutable CBitmap m_Bitmap;
    mutable bool m_bBitmapCurrent = false;
    bool m_bPainting = false;
    bool m_bFreshFrame = false; // presented outside a paint, not shown yet
    CSize m_PaintedSize{0, 0};  // of the frame the last paint showed
};

class CViewWindow : public CWnd, public IViewPresenter
{
public:
    CViewWindow() = default;
    ~CViewWindow() override = default;

    // Not owned; both may be null.
    void SetViewManager(CViewManager* view) { m_pView = view; }
    void SetInput(IViewInput* input) { m_pInput = input; }
    // The camera step of one wheel notch: delta / 12 times this factor.
    void SetSpeedFactor(double factor) { m_dSpeedFactor = factor; }

    // Shows the frame now or at the next paint.
    void PresentFrame(const CViewFrame& frame) override;
    // The text shown instead of the view, empty while the mode has a device.
    CString GetStatusText() const;
    // The picture shown at the last paint (for tests and screenshots).
    const CBitmap& GetShownBitmap() const { return m_Painter.GetShownBitmap(); }
    // The frame shown (for tests; null before the first).
    const CViewFrame* GetShownFrame() const { return m_Painter.GetShownFrame(); }

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    CViewManager* m_pView = nullptr;
    IViewInput* m_pInput = nullptr;
    CViewPainter m_Painter;
    double m_dSpeedFactor = 1.0;
};
