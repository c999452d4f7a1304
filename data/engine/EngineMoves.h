// Engine objects that were replaced by others of a new device. The view builds its 3D scene on a
// device that draws nothing until the 3D driver is first needed; then the scene moves to the
// real device, and its scene manager, root, driver and textures are replaced. Model parts keep
// the engine objects they were built with (a unit its scene and driver, a wall its scene, a
// molding its texture): a `TFollowed` reads as the replacement once its object was replaced,
// so what they make later lands in the scene that is drawn.
//
// A stand-in driver remembers how each of its textures was made (a file, an archive picture,
// a generated picture), since its textures hold no pixels; `RemakeTexture` makes the same
// texture on another driver.
#pragma once

#include "archive/EngineHeaders.h"

#include <functional>

// --- replacements ---------------------------------------------------------------------------
// From now on, from reads as to (from must stay alive until ForgetReplaced: its address names
// it).
void NoteReplaced(const void* from, void* to);
// What the object was replaced by (itself when it was not).
void* Replacement(const void* object);
// from reads as itself again: its owner is about to go.
void ForgetReplaced(const void* from);

// An engine object held by a model part, read as its replacement when it was replaced.
template <class T> class TFollowed
{
public:
    TFollowed(T* object = nullptr) : m_pObject(object) {}
    TFollowed& operator=(T* object)
    {
        m_pObject = object;
        return *this;
    }
    T* Get() const { return m_pObject ? static_cast<T*>(Replacement(m_pObject)) : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    T* m_pObject;
};

// --- stand-in drivers ----------------------------------------------------------------------------
// Marks a driver whose textures will be made again on another (or no longer, with false).
void MarkStandInDriver(irr::video::IVideoDriver* driver, bool standIn);
bool IsStandInDriver(const irr::video::IVideoDriver* driver);
// Remembers how texture of a stand-in driver is made on a driver (nothing for other drivers).
void NoteTextureMaking(irr::video::IVideoDriver* driver, irr::video::ITexture* texture,
                       std::function<irr::video::ITexture*(irr::video::IVideoDriver*)> make);
// The same texture made on driver (in its context): as noted, else loaded by its name; null
// when it cannot be.
irr::video::ITexture* RemakeTexture(irr::video::ITexture* texture,
                                    irr::video::IVideoDriver* driver);
// Forgets how the stand-in driver's textures were made (its pictures are dropped).
void ForgetTextureMaking(irr::video::IVideoDriver* driver);
// driver->addTexture(name, image) in the driver's context; a stand-in driver keeps the
// picture to make the texture again.
irr::video::ITexture* AddDriverTexture(irr::video::IVideoDriver* driver, const char* name,
                                       irr::video::IImage* image);
