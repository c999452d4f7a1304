/*
 * One armed step and its countdown live in file-wide state: the guard object sets and clears them,
 * and each matching check uses up one failure.
 */
#include "InjectedFaults.h"

#include <cstring>
#include <new>

namespace
{
const char* g_armedStep = nullptr;
int g_failuresLeft = 0;
} // namespace

bool TakeInjectedMemoryFailure(const char* step)
{
    if (!g_armedStep || g_failuresLeft <= 0 || std::strcmp(g_armedStep, step) != 0)
        return false;
    --g_failuresLeft;
    return true;
}

void ThrowIfMemoryFailureInjected(const char* step)
{
    if (TakeInjectedMemoryFailure(step))
        throw std::bad_alloc();
}

CInjectedMemoryFailure::CInjectedMemoryFailure(const char* step, int times)
{
    // Only the pointer is kept, so the step's text must outlive this object.
    g_armedStep = step;
    g_failuresLeft = times;
}

CInjectedMemoryFailure::~CInjectedMemoryFailure()
{
    g_armedStep = nullptr;
    g_failuresLeft = 0;
}

int CInjectedMemoryFailure::GetUnused() const
{
    return g_failuresLeft;
}
