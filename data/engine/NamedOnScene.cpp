/*
 * Keeps plain pointers as named attributes of a scene manager and reads them back; a missing
 * scene, parameter set or name reads as null.
 */
#include "engine/NamedOnScene.h"

void NameOnScene(irr::scene::ISceneManager* scene, const char* name, void* object)
{
    if (scene && scene->getParameters())
        scene->getParameters()->setAttribute(name, object);
}

void* NamedOnScene(irr::scene::ISceneManager* scene, const char* name)
{
    irr::io::IAttributes* parameters = scene ? scene->getParameters() : nullptr;
    if (!parameters || !parameters->existsAttribute(name))
        return nullptr;
    return parameters->getAttributeAsUserPointer(name);
}
