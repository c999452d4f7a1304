// The engine's headers, for every file of the project that uses the engine. The engine's own
// XML header does not compile as C++20, so our declaration of its XML reader stands in for it
// (xml/IrrXml.h sets that header's include guard) before the rest of the engine is included.
#pragma once

#include "xml/IrrXml.h"

#include <irrlicht.h>
