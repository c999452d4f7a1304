#include "startup/LibraryAttach.h"

#include "resources/OrvexResources.h"

CResourceModule* g_hOrvexInstance = nullptr;

namespace
{
// One object per loaded library: made while the library loads, destroyed while it unloads.
// The library's classes register themselves with the platform's registry as their objects'
// files load; nothing else must be started (pictures are read by the platform layer).
class COrvexLibrary
{
public:
    COrvexLibrary() { g_hOrvexInstance = &OrvexResourceModule(); }
    ~COrvexLibrary() { g_hOrvexInstance = nullptr; }
};

const COrvexLibrary s_library;
} // namespace
