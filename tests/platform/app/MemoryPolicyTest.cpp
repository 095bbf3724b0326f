// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Large blocks keep mappings of their own even after a larger one was freed, so what the start-up frees
// goes back to the system instead of staying in the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/app/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>

TEST(MemoryPolicy, ALargeBlockFreedDoesNotDrawLaterOnesIntoTheHeap)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator takes the place of the C library's";
#endif
    HandLargeBlocksBackWhenFreed();
    // The later block is larger than all the heap has free, so it cannot be carved from what is there;
    // the first is larger still.
    const size_t later = std::max<size_t>(300 << 10, mallinfo2().fordblks + (64 << 10));
    const size_t first = std::max<size_t>(4 << 20, 2 * later);
    void* big = std::malloc(first);
    ASSERT_NE(big, nullptr);
    static_cast<volatile char*>(big)[0] = 1;
    std::free(big);  // left alone, glibc would now keep blocks up to this size in the heap
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(later);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + later) << "the block went into the heap";
    std::free(block);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "freed, it is handed back";
}
#endif
