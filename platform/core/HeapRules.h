// How the program's heap treats freed memory, set once at the start of a program that opens
// projects (the program itself, and the benchmarks that measure its opening).
#pragma once

#include "PlatformApi.h"

// Freed memory stays with the process for the next allocations, and blocks below 64 MB come
// from the heap. Opening a project again first empties the old scene, then builds the new one
// in the memory just freed: given back to the system, each of those pages is faulted in anew
// (tens of microseconds a page here, some 200,000 pages for 4,000 units), which made the
// reopen cost more than reading and building. The price: after a large project is closed the
// process keeps the memory it took at its peak, and reuses it for whatever comes next.
VLCR_PLATFORM_API void KeepFreedMemoryForReuse();
