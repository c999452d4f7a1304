#include "view/OffscreenDevice.h"

#include "engine/DriverContext.h"
#include "view/DeviceWindow.h"

#include <algorithm>

irr::video::SColor CViewFrame::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return irr::video::SColor(0);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return irr::video::SColor(p[3], p[2], p[1], p[0]);
}

irr::IrrlichtDevice* CreateOffscreenDevice(irr::video::E_DRIVER_TYPE driverType, int width,
                                           int height, bool softwareFallback,
                                           std::unique_ptr<CDeviceWindow>& window)
{
    // Direct3D 9 does not exist here: that choice is served by OpenGL.
    if (driverType == irr::video::EDT_DIRECT3D9)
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

    window = CDeviceWindow::Create(width, height);
    if (!window)
        return nullptr;
    // A new device makes its context current; the context of a device made before stays the
    // one that is current.
    const CDriverContext keep;
    params.WindowId = window->GetWindowId();
    if (driverType != irr::video::EDT_BURNINGSVIDEO)
        device = irr::createDeviceEx(params);
    if (!device && (softwareFallback || driverType == irr::video::EDT_BURNINGSVIDEO))
    {
        params.DriverType = irr::video::EDT_BURNINGSVIDEO;
        params.Stencilbuffer = false;
        device = irr::createDeviceEx(params);
    }
    if (!device)
        window.reset();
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

bool ReadBackTarget(irr::video::IVideoDriver* driver, irr::video::ITexture* target,
                    CViewFrame& frame)
{
    const irr::core::dimension2du size = target->getSize();
    const void* data = target->lock(irr::video::ETLM_READ_ONLY);
    if (!data)
        return false;
    frame.width = static_cast<int>(size.Width);
    frame.height = static_cast<int>(size.Height);
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 0);
    if (target->getColorFormat() == irr::video::ECF_A8R8G8B8)
    {
        const auto* source = static_cast<const std::uint8_t*>(data);
        for (int y = 0; y < frame.height; ++y)
        {
            const std::uint8_t* row = source + static_cast<std::size_t>(y) * target->getPitch();
            std::copy(row, row + frame.width * 4, &frame.pixels[static_cast<std::size_t>(y) *
                                                                 frame.width * 4]);
        }
    }
    else
    {
        irr::video::IImage* image = driver->createImageFromData(
            target->getColorFormat(), size, const_cast<void*>(data), false, false);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
            {
                const irr::video::SColor c = image->getPixel(x, y);
                std::uint8_t* p = &frame.pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4];
                p[0] = static_cast<std::uint8_t>(c.getBlue());
                p[1] = static_cast<std::uint8_t>(c.getGreen());
                p[2] = static_cast<std::uint8_t>(c.getRed());
            }
        image->drop();
    }
    target->unlock();
    // The shown picture has no transparency: the clear colours' alpha only matters to the engine.
    for (std::size_t i = 3; i < frame.pixels.size(); i += 4)
        frame.pixels[i] = 255;
    return true;
}
