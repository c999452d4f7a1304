#include "view/OffscreenDevice.h"

#include "engine/DriverContext.h"
#include "view/DeviceWindow.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

irr::video::SColor CViewFrame::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return irr::video::SColor(0);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return irr::video::SColor(255, p[2], p[1], p[0]);
}

void CViewFrame::CopyOpaque(std::uint8_t* out) const
{
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const std::uint8_t* in = pixels.data();
    for (std::size_t i = 0; i < count; ++i, in += 4, out += 4)
    {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
    }
}

CFramePair::~CFramePair()
{
    WaitForReserved();
}

std::shared_ptr<CViewFrame>& CFramePair::Choose(bool& intoSpare)
{
    intoSpare = m_pLast.use_count() > 1;
    if (!intoSpare)
        return m_pLast;
    if (!m_pSpare || m_pSpare.use_count() > 1)
        m_pSpare = std::make_shared<CViewFrame>();
    return m_pSpare;
}

void CFramePair::WaitForReserved()
{
    if (m_Toucher.joinable())
        m_Toucher.join();
}

void CFramePair::Reserve(int width, int height)
{
    WaitForReserved();
    const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4;
    bool intoSpare = false;
    if (bytes == 0 || Choose(intoSpare)->pixels.size() == bytes || m_Reserved.size() == bytes)
        return;
    CFrameBytes().swap(m_Reserved);
    m_Reserved.resize(bytes);
    // One write a page: the kernel gives each page its memory at its first touch.
    std::uint8_t* const begin = m_Reserved.data();
    try
    {
        m_Toucher = std::thread([begin, bytes] {
            constexpr std::size_t kPage = 4096;
            for (std::size_t i = 0; i < bytes; i += kPage)
                static_cast<volatile std::uint8_t*>(begin)[i] = 0;
        });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the read-back touches the pages itself, as it would unreserved.
    }
}

CViewFrame& CFramePair::Next()
{
    WaitForReserved();
    CViewFrame& frame = *Choose(m_bIntoSpare);
    if (!m_Reserved.empty())
        frame.reserved.swap(m_Reserved);
    CFrameBytes().swap(m_Reserved);
    return frame;
}

void CFramePair::Finish(bool read)
{
    if (read && m_bIntoSpare)
        m_pLast.swap(m_pSpare);
    m_bIntoSpare = false;
}

namespace
{
const char* const kExtensionOverride = "MESA_EXTENSION_OVERRIDE";
const char* const kAssemblyPrograms[] = {"GL_ARB_vertex_program", "GL_ARB_fragment_program"};
} // namespace

void LeaveOutAssemblyPrograms()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::string value = ExtensionOverrideWithoutAssemblyPrograms(std::getenv(kExtensionOverride));
    setenv(kExtensionOverride, value.c_str(), 1);
}

std::string ExtensionOverrideWithoutAssemblyPrograms(const char* userValue)
{
    std::string value = userValue ? userValue : "";
    for (const char* name : kAssemblyPrograms)
    {
        // Each name as a whole word of the list, with or without its sign.
        bool listed = false;
        std::size_t start = 0;
        while (start < value.size())
        {
            const std::size_t end = std::min(value.find(' ', start), value.size());
            std::string word = value.substr(start, end - start);
            if (!word.empty() && (word[0] == '+' || word[0] == '-'))
                word.erase(0, 1);
            if (word == name)
                listed = true;
            start = end + 1;
        }
        // A user who named the extension decides about it.
        if (listed)
            continue;
        if (!value.empty() && value.back() != ' ')
            value += ' ';
        value += '-';
        value += name;
    }
    return value;
}

bool RunsOnOpenGL(irr::video::E_DRIVER_TYPE driverType)
{
    // Direct3D 9 does not exist here: that choice is served by OpenGL.
    return driverType == irr::video::EDT_OPENGL || driverType == irr::video::EDT_DIRECT3D9;
}

irr::IrrlichtDevice* CreateOffscreenDevice(irr::video::E_DRIVER_TYPE driverType, int width,
                                           int height, bool softwareFallback,
                                           std::unique_ptr<CDeviceWindow>& window)
{
    if (RunsOnOpenGL(driverType))
        driverType = irr::video::EDT_OPENGL;
    irr::SIrrlichtCreationParameters params;
    params.DriverType = driverType;
    params.WindowSize = irr::core::dimension2du(static_cast<irr::u32>(width > 0 ? width : 1),
                                                static_cast<irr::u32>(height > 0 ? height : 1));
    params.Bits = 32;
    // The plan's fills a few hundredths of a unit apart need more than the engine's 16 bits.
    params.ZBufferBits = 24;
    params.Fullscreen = false;
    params.Stencilbuffer = true;
    params.Vsync = false;
    params.AntiAlias = 0;
    params.HighPrecisionFPU = false;
    params.EventReceiver = nullptr;
    params.LoggingLevel = irr::ELL_ERROR;

    window.reset();
    irr::IrrlichtDevice* device = nullptr;
    if (driverType == irr::video::EDT_NULL)
        return irr::createDeviceEx(params);

    // Nothing is ever shown through the device's own window (frames are drawn into a render
    // target and read back), so it stays at one pixel: at the view's size the engine would keep
    // a software picture of that size beside it for nothing. The driver takes the view's size.
    window = CDeviceWindow::Create(1, 1);
    if (!window)
        return nullptr;
    // A new device makes its context current; the context of a device made before stays the
    // one that is current.
    const CDriverContext keep;
    params.WindowId = window->GetWindowId();
    params.WindowSize = irr::core::dimension2du(1, 1);
    if (driverType != irr::video::EDT_BURNINGSVIDEO)
    {
        if (driverType == irr::video::EDT_OPENGL)
            LeaveOutAssemblyPrograms();
        device = irr::createDeviceEx(params);
    }
    if (!device && (softwareFallback || driverType == irr::video::EDT_BURNINGSVIDEO))
    {
        params.DriverType = irr::video::EDT_BURNINGSVIDEO;
        params.Stencilbuffer = false;
        device = irr::createDeviceEx(params);
    }
    if (!device)
    {
        window.reset();
        return nullptr;
    }
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    // Mesa generates mip levels by drawing them, which compiles a shader for each kind of
    // picture on each context (a third of the start under llvmpipe). The engine's own levels
    // take one pixel per texel (thin lines drop out), so the texture makers hand it levels
    // averaged from the picture (data/engine/MipLevels.h), in a fraction of Mesa's time.
    if (driver->getDriverType() == irr::video::EDT_OPENGL)
        driver->disableFeature(irr::video::EVDF_MIP_MAP_AUTO_UPDATE);
    driver->OnResize(irr::core::dimension2du(static_cast<irr::u32>(width > 0 ? width : 1),
                                             static_cast<irr::u32>(height > 0 ? height : 1)));
    return device;
}

irr::video::ITexture* EnsureRenderTarget(irr::video::IVideoDriver* driver,
                                         irr::video::ITexture*& target, const char* name)
{
    if (driver->getDriverType() == irr::video::EDT_NULL ||
        !driver->queryFeature(irr::video::EVDF_RENDER_TO_TARGET))
        return nullptr;
    const irr::core::dimension2du size = driver->getScreenSize();
    if (target && target->getSize() != size)
    {
        driver->removeTexture(target);
        target = nullptr;
    }
    if (!target)
        target = driver->addRenderTargetTexture(size, name, irr::video::ECF_A8R8G8B8);
    return target;
}

namespace
{
// Sizes the frame's buffer for width x height without touching its bytes, old or new: the
// read-back writes every one of them.
std::uint8_t* SizeFrame(CViewFrame& frame, const irr::core::dimension2du& size)
{
    frame.width = static_cast<int>(size.Width);
    frame.height = static_cast<int>(size.Height);
    const std::size_t bytes = static_cast<std::size_t>(frame.width) * frame.height * 4;
    if (frame.pixels.size() != bytes && frame.reserved.size() == bytes)
        frame.pixels.swap(frame.reserved);
    CFrameBytes().swap(frame.reserved);
    frame.pixels.resize(bytes);
    return frame.pixels.data();
}

// Mesa's packing order that hands rows over top row first.
constexpr GLenum kPackInvertMesa = 0x8758;

bool HasPackInvert()
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_MESA_pack_invert");
}
} // namespace

bool ReadBackTarget(irr::video::IVideoDriver* driver, irr::video::ITexture* target,
                    CViewFrame& frame)
{
    const irr::core::dimension2du size = target->getSize();
    const void* data = target->lock(irr::video::ETLM_READ_ONLY);
    if (!data)
        return false;
    std::uint8_t* pixels = SizeFrame(frame, size);
    if (target->getColorFormat() == irr::video::ECF_A8R8G8B8)
    {
        // Copied as they are: the frame's fourth byte is not part of the picture.
        const auto* source = static_cast<const std::uint8_t*>(data);
        const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(pixels + y * rowBytes, source + static_cast<std::size_t>(y) * target->getPitch(),
                        rowBytes);
    }
    else
    {
        irr::video::IImage* image = driver->createImageFromData(
            target->getColorFormat(), size, const_cast<void*>(data), false, false);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
            {
                const irr::video::SColor c = image->getPixel(x, y);
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4];
                p[0] = static_cast<std::uint8_t>(c.getBlue());
                p[1] = static_cast<std::uint8_t>(c.getGreen());
                p[2] = static_cast<std::uint8_t>(c.getRed());
                p[3] = 255;
            }
        image->drop();
    }
    target->unlock();
    return true;
}

bool ReadBackDrawnTarget(irr::video::IVideoDriver* driver, irr::video::ITexture* target,
                         CViewFrame& frame)
{
    if (!driver || !target || driver->getDriverType() != irr::video::EDT_OPENGL ||
        !CDriverContext::IsCurrent(driver))
        return false;
    const irr::core::dimension2du size = target->getSize();
    // Errors left by the engine are not this read's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    GLint alignment = 4, rowLength = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    std::uint8_t* pixels = SizeFrame(frame, size);
    const GLsizei width = static_cast<GLsizei>(size.Width);
    const GLsizei height = static_cast<GLsizei>(size.Height);
    static const bool packInvert = HasPackInvert();
    if (packInvert)
    {
        glPixelStorei(kPackInvertMesa, GL_TRUE);
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(kPackInvertMesa, GL_FALSE);
    }
    else
    {
        // GL hands rows over from the bottom: each is read into its place from the top.
        for (GLsizei y = 0; y < height; ++y)
            glReadPixels(0, height - 1 - y, width, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                         pixels + static_cast<std::size_t>(y) * width * 4);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    return glGetError() == GL_NO_ERROR;
}
