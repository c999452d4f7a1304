#include "HeapRules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kMiB = 1024 * 1024;

// Under the rules, in a process of its own: a large block (a project file's bytes) comes from
// the heap, and memory freed by many small blocks (an emptied scene) and by the large one stays
// with the process. Exits 0 when both hold, else names what failed.
[[noreturn]] void CheckFreedMemoryIsKept()
{
    KeepFreedMemoryForReuse();
    const struct mallinfo2 start = mallinfo2();
    // Through a volatile pointer: the compiler may not leave the allocation out.
    char* volatile file = static_cast<char*>(std::malloc(16 * kMiB));
    const bool mapped = mallinfo2().hblks != start.hblks;

    std::vector<char*> pieces(8 * 1024);
    for (char*& piece : pieces)
        piece = static_cast<char*>(std::malloc(1024));
    const std::size_t heapAtPeak = mallinfo2().arena;
    for (char* piece : pieces)
        std::free(piece);
    std::free(file);
    const std::size_t heapAfter = mallinfo2().arena;

    if (mapped)
        std::fprintf(stderr, "a 16 MB block was mapped on its own\n");
    if (heapAfter < heapAtPeak)
        std::fprintf(stderr, "the heap gave back %zu of %zu bytes\n", heapAtPeak - heapAfter,
                     heapAtPeak);
    std::_Exit(!mapped && heapAfter >= heapAtPeak ? 0 : 1);
}

// The rules hold for the whole process that sets them, so they are checked in a child.
TEST(HeapRules, LargeBlocksComeFromTheHeapAndFreedMemoryStays)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        CheckFreedMemoryIsKept();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
} // namespace
