#include "engine/TextureRecipes.h"

#include "engine/DriverContext.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
std::mutex g_lock;

struct STextureMaking
{
    irr::video::IVideoDriver* driver;
    std::function<irr::video::ITexture*(irr::video::IVideoDriver*)> make;
};
std::unordered_set<const irr::video::IVideoDriver*> g_standIns;
std::unordered_map<const irr::video::ITexture*, STextureMaking> g_making;
} // namespace

void MarkStandInDriver(irr::video::IVideoDriver* driver, bool standIn)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    if (standIn)
        g_standIns.insert(driver);
    else
        g_standIns.erase(driver);
}

bool IsStandInDriver(const irr::video::IVideoDriver* driver)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    return g_standIns.count(driver) != 0;
}

void NoteTextureMaking(irr::video::IVideoDriver* driver, irr::video::ITexture* texture,
                       std::function<irr::video::ITexture*(irr::video::IVideoDriver*)> make)
{
    if (!driver || !texture)
        return;
    const std::lock_guard<std::mutex> hold(g_lock);
    if (g_standIns.count(driver) != 0)
        g_making[texture] = STextureMaking{driver, std::move(make)};
}

irr::video::ITexture* RemakeTexture(irr::video::ITexture* texture,
                                    irr::video::IVideoDriver* driver)
{
    if (!texture || !driver)
        return nullptr;
    std::function<irr::video::ITexture*(irr::video::IVideoDriver*)> make;
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        const auto found = g_making.find(texture);
        if (found != g_making.end())
            make = found->second.make;
    }
    if (make)
        return make(driver);
    return GetDriverTexture(driver, texture->getName().getPath().c_str());
}

void ForgetTextureMaking(irr::video::IVideoDriver* driver)
{
    // The pictures kept by the makings are dropped outside the lock.
    std::vector<STextureMaking> dropped;
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        for (auto it = g_making.begin(); it != g_making.end();)
        {
            if (it->second.driver == driver)
            {
                dropped.push_back(std::move(it->second));
                it = g_making.erase(it);
            }
            else
                ++it;
        }
    }
}

irr::video::ITexture* AddDriverTexture(irr::video::IVideoDriver* driver, const char* name,
                                       irr::video::IImage* image)
{
    if (!driver || !image)
        return nullptr;
    const CDriverContext context(driver);
    irr::video::ITexture* texture = driver->addTexture(name, image);
    if (texture && IsStandInDriver(driver))
    {
        image->grab();
        const std::shared_ptr<irr::video::IImage> kept(image,
                                                       [](irr::video::IImage* i) { i->drop(); });
        const std::string keptName = name;
        NoteTextureMaking(driver, texture, [kept, keptName](irr::video::IVideoDriver* to) {
            if (irr::video::ITexture* made = to->findTexture(keptName.c_str()))
                return made;
            return AddDriverTexture(to, keptName.c_str(), kept.get());
        });
    }
    return texture;
}
