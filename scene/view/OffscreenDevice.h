// Drawing devices that render off screen: a device on a hidden window of its own, a render
// target of the driver's screen size, and the frame read back from it. The view and
// VlcrSetup's test window both show their scenes this way, so a real display, Xvfb and a saved
// picture see the same pixels.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CDeviceWindow;

// Hands out storage whose elements are left as they are when the vector grows: a frame's
// buffer is read into at once, so filling it with zeros first only cost a pass over the
// view-sized buffer (and a frame's time) for nothing.
template <class T>
struct CUnfilledAllocator : std::allocator<T>
{
    template <class U>
    struct rebind
    {
        using other = CUnfilledAllocator<U>;
    };
    CUnfilledAllocator() = default;
    template <class U>
    CUnfilledAllocator(const CUnfilledAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using CFrameBytes = std::vector<std::uint8_t, CUnfilledAllocator<std::uint8_t>>;

// One frame read back from a render target: width x height pixels, 4 bytes each (blue, green,
// red, and a fourth byte that is not part of the picture), rows from the top. A frame is
// opaque: the fourth byte holds whatever alpha the target had, which nothing showing the frame
// reads, so the read-back spends no pass on it; GetPixel and CopyOpaque give it as 255. A
// frame kept by a shared pointer can be shown by a window without a copy (see CFramePair).
struct CViewFrame : std::enable_shared_from_this<CViewFrame>
{
    int width = 0;
    int height = 0;
    CFrameBytes pixels;
    // A buffer made ready for the next read-back (CFramePair::Reserve), which takes it when it
    // has the size the read needs instead of growing pixels; empty otherwise.
    CFrameBytes reserved;
    // The colour at (x, y) as the engine's colour, opaque; transparent black outside the frame.
    irr::video::SColor GetPixel(int x, int y) const;
    // Copies the pixels to out (width x height x 4 bytes, the same layout), alpha 255: for
    // pictures written from the frame, where the fourth byte is the picture's alpha.
    void CopyOpaque(std::uint8_t* out) const;
};

// The frames of one view: the last one read back, which the window showing it shares instead of
// copying, and a spare one that the next frame is read into while the window still shows the
// last. Once the window has let go of the older frame, its buffer takes the frame after: in a
// steady run of frames two buffers of the view's size serve, and no frame is copied, allocated
// or zeroed.
class CFramePair
{
public:
    CFramePair() = default;
    CFramePair(const CFramePair&) = delete;
    CFramePair& operator=(const CFramePair&) = delete;
    ~CFramePair();

    // The last frame read back (empty before the first).
    const CViewFrame& Last() const { return *m_pLast; }
    // Called before a frame of width x height is drawn: when the buffer the next read-back goes
    // into must grow (the first frame, a larger view), a new buffer of that size has its pages
    // touched on a thread of its own while the scene is drawn. A view-sized buffer's first
    // touch cost the read-back some 7 ms of page faults, which the drawing thread no longer
    // waits for. No frame changes until the read.
    void Reserve(int width, int height);
    // The frame the next read-back goes into: the last one itself while nobody else holds it,
    // else the spare while nobody else holds that, else a new one, with the buffer Reserve made
    // ready as its reserved one. Holds an older picture (or none) until it is read into.
    CViewFrame& Next();
    // Ends the read-back into Next(): read, that frame becomes the last; else the last one stays.
    void Finish(bool read);

private:
    // The frame Next() reads into, made when it must be; intoSpare receives whether it is not
    // the last one.
    std::shared_ptr<CViewFrame>& Choose(bool& intoSpare);
    // Waits for the buffer being made ready.
    void WaitForReserved();

    std::shared_ptr<CViewFrame> m_pLast = std::make_shared<CViewFrame>();
    std::shared_ptr<CViewFrame> m_pSpare;
    bool m_bIntoSpare = false;
    CFrameBytes m_Reserved;
    std::thread m_Toucher; // touches m_Reserved's pages
};

// The value of Mesa's extension override that leaves the ARB assembly shader programs out of
// every GL context, kept after the user's own value (null or empty: none). The engine compiles
// its normal-map and parallax programs on every new OpenGL driver when they are offered, which
// nothing of the program draws with; under llvmpipe those compiles were a fifth of the start.
std::string ExtensionOverrideWithoutAssemblyPrograms(const char* userValue);
// Sets that override in the process's environment, once; the first OpenGL device does it. A
// program calls it first thing, before the toolkit starts threads of its own that read the
// environment (setting it is not safe beside them).
void LeaveOutAssemblyPrograms();

// Whether devices of the driver type are made on OpenGL (the Direct3D 9 choice included).
bool RunsOnOpenGL(irr::video::E_DRIVER_TYPE driverType);

// A device of the driver type drawing on a new hidden window of width x height, which window
// receives (it must outlive the device). The Direct3D 9 choice is served by OpenGL here. With
// softwareFallback, Burning's Video (without stencil) takes over when the driver does not
// start. The null driver gets no window. The first OpenGL device sets the extension override
// above for the process (before any GL context is made, which reads it once). Null, with window empty, when no device starts.
// Creation: 32 bits, stencil, no vsync, no anti-aliasing, errors logged only.
irr::IrrlichtDevice* CreateOffscreenDevice(irr::video::E_DRIVER_TYPE driverType, int width,
                                           int height, bool softwareFallback,
                                           std::unique_ptr<CDeviceWindow>& window);

// The render target of the driver's screen size kept in target (named name when made), made
// again when the size changed. Null for the null driver or one without render targets.
irr::video::ITexture* EnsureRenderTarget(irr::video::IVideoDriver* driver,
                                         irr::video::ITexture*& target, const char* name);

// Copies the target's pixels into frame in one pass over the pixels. False, frame kept, when
// the target cannot be read.
bool ReadBackTarget(irr::video::IVideoDriver* driver, irr::video::ITexture* target,
                    CViewFrame& frame);

// The same for an OpenGL driver while target is still the one drawn into (before the driver is
// given the screen back): the pixels are read once, straight into frame's buffer, top row
// first, as they are (no pass makes their alpha opaque: see CViewFrame). False, nothing done,
// for other drivers.
bool ReadBackDrawnTarget(irr::video::IVideoDriver* driver, irr::video::ITexture* target,
                         CViewFrame& frame);
