// Named points where a test makes the program run out of memory. The steps of an operation
// that builds much (a project's parse, its scene, its tree, its encoding, a device's sizing)
// each call ThrowIfMemoryFailureInjected with the step's name; in the program nothing is ever
// armed and the call only compares a pointer with null. A test arms one step with
// CInjectedMemoryFailure and sees what the program does when memory runs out exactly there,
// without failing allocations inside the engine, the toolkit or the libraries below, which
// would test those and fail at places that change from one run to the next.
#pragma once

#include "PlatformApi.h"

// Throws std::bad_alloc when a test armed the named step and its failures are not used up.
VLCR_PLATFORM_API void ThrowIfMemoryFailureInjected(const char* step);
// The same as a status, for a step whose reader reports memory running out by a status of its
// own: true once for each armed failure.
VLCR_PLATFORM_API bool TakeInjectedMemoryFailure(const char* step);

// While it lives, the next `times` passes through the named step fail (one step armed at a
// time; its destruction disarms it).
class VLCR_PLATFORM_API CInjectedMemoryFailure
{
public:
    explicit CInjectedMemoryFailure(const char* step, int times = 1);
    ~CInjectedMemoryFailure();
    CInjectedMemoryFailure(const CInjectedMemoryFailure&) = delete;
    CInjectedMemoryFailure& operator=(const CInjectedMemoryFailure&) = delete;

    // How many of the armed failures were not met (0 once the step failed as often as armed).
    int GetUnused() const;
};
