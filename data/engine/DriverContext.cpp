/*
 * Switches the current GLX context to a driver's own for the length of a scope and loads textures
 * inside such scopes. The constructors record what was current, and the destructor puts it back if
 * another context is current by then. The texture functions hold a CDriverContext while they call
 * the driver, then leave a recipe with the book, if given, that repeats the same call on another
 * driver.
 */
#include "engine/DriverContext.h"

#include "engine/TextureRecipes.h"

#include <string>

#include <GL/glx.h>

namespace
{
struct SContext
{
    Display* display;
    GLXDrawable drawable;
    GLXContext context;
};

bool DriverContextOf(irr::video::IVideoDriver* driver, SContext& out)
{
    // A false result covers a null driver, another driver type, and an OpenGL driver without a
    // display or context; callers then leave GLX alone.
    if (!driver || driver->getDriverType() != irr::video::EDT_OPENGL)
        return false;
    const irr::video::SExposedVideoData& data = driver->getExposedVideoData();
    out.display = static_cast<Display*>(data.OpenGLLinux.X11Display);
    out.drawable = static_cast<GLXDrawable>(data.OpenGLLinux.X11Window);
    out.context = static_cast<GLXContext>(data.OpenGLLinux.X11Context);
    return out.display && out.context;
}
} // namespace

CDriverContext::CDriverContext()
{
    SaveCurrent();
}

CDriverContext::CDriverContext(irr::video::IVideoDriver* driver)
{
    SContext own{};
    // On this early return the members stay null, so the destructor restores nothing.
    if (!DriverContextOf(driver, own) || glXGetCurrentContext() == own.context)
        return;
    // Must come before glXMakeCurrent, or the driver's own context would be saved as the one to go
    // back to.
    SaveCurrent();
    glXMakeCurrent(own.display, own.drawable, own.context);
}

void CDriverContext::SaveCurrent()
{
    m_pDisplay = glXGetCurrentDisplay();
    m_nDrawable = glXGetCurrentDrawable();
    m_pContext = glXGetCurrentContext();
}

CDriverContext::~CDriverContext()
{
    // With no context current before, the one made current meanwhile stays: releasing it would
    // leave nothing for the driver work that follows.
    if (m_pDisplay && m_pContext && glXGetCurrentContext() != m_pContext)
        glXMakeCurrent(static_cast<Display*>(m_pDisplay), m_nDrawable,
                       static_cast<GLXContext>(m_pContext));
}

bool CDriverContext::IsCurrent(irr::video::IVideoDriver* driver)
{
    SContext own{};
    return !DriverContextOf(driver, own) || glXGetCurrentContext() == own.context;
}

irr::video::ITexture* GetDriverTexture(irr::video::IVideoDriver* driver, const char* file,
                                       CTextureRecipes* recipes)
{
    if (!driver)
        return nullptr;
    const CDriverContext context(driver);
    irr::video::ITexture* texture = driver->getTexture(file);
    if (recipes)
    {
        // The recipe runs after this call has returned, so it holds its own copy of the name
        // rather than the caller's pointer.
        const std::string name = file;
        recipes->Note(driver, texture, [name](irr::video::IVideoDriver* to) {
            return GetDriverTexture(to, name.c_str(), nullptr);
        });
    }
    return texture;
}

irr::video::ITexture* GetDriverPicture(irr::video::IVideoDriver* driver, const char* file,
                                       CTextureRecipes* recipes)
{
    if (!driver)
        return nullptr;
    const CDriverContext context(driver);
    // The flags belong to the driver and would shape every texture it makes later, so both are
    // read first and put back right after the load.
    const bool anySize = driver->getTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2);
    const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, true);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    irr::video::ITexture* texture = driver->getTexture(file);
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, anySize);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
    if (recipes)
    {
        const std::string name = file;
        recipes->Note(driver, texture, [name](irr::video::IVideoDriver* to) {
            return GetDriverPicture(to, name.c_str(), nullptr);
        });
    }
    return texture;
}
