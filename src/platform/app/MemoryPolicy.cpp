// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/MemoryPolicy.h"

#include <cstdlib>  // says whether this is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HandLargeBlocksBackWhenFreed()
{
#if defined(__GLIBC__)
    // glibc maps blocks from 128 KB up on their own, but raises that limit to the size of each such block
    // freed: after the start-up's temporary pictures, later large blocks went into the heap, and the
    // holes they left there stayed resident for good (about 0.6 MB while playing). Setting the limit
    // keeps it where it is.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
