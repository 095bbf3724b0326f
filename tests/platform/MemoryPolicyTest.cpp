// Large blocks keep mappings of their own even after a larger one was freed, so what the start-up frees
// goes back to the system instead of staying in the heap.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>

TEST(MemoryPolicy, ALargeBlockFreedDoesNotDrawLaterOnesIntoTheHeap)
{
    HandLargeBlocksBackWhenFreed();
    void* big = std::malloc(4 << 20);
    ASSERT_NE(big, nullptr);
    static_cast<volatile char*>(big)[0] = 1;
    std::free(big);  // left alone, glibc would now keep blocks of up to 4 MB in the heap
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* later = std::malloc(300 << 10);
    ASSERT_NE(later, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (300 << 10)) << "the block went into the heap";
    std::free(later);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "freed, it is handed back";
}
#endif
