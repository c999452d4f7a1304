#include "HeapRules.h"

#include <climits>
#include <malloc.h>

void KeepFreedMemoryForReuse()
{
    // Left to its own rules the allocator gives the heap's free top back to the system (above
    // 128 KB, a bound it raises only after a large mapped block is freed) and maps large blocks
    // on their own: a project file's bytes, a view-sized picture. Both come back as fresh
    // pages on the next open or frame. A fixed bound also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}
