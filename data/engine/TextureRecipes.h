// How the textures of a stand-in driver were made. The view builds its 3D scene on a device
// that draws nothing until the 3D driver is first needed, then moves the scene to the real
// device (scene/view/EngineMove.h). A stand-in driver's textures hold no pixels, so it remembers
// how each was made (a file, an archive picture, a generated picture), and `RemakeTexture`
// makes the same texture on the real driver.
#pragma once

#include "archive/EngineHeaders.h"

#include <functional>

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
