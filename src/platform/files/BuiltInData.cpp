// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/BuiltInData.h"

#include <QDirIterator>
#include <QResource>
#include <cstdint>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

void HandBackBuiltInDataPages()
{
    // Every resource is looked up first and the pages are dropped after: a lookup reads the program's
    // table of resources, and the system maps the pages around each page read, dropped ones included.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    QDirIterator files(QStringLiteral(":/assets"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QResource resource(files.next());
        const auto start = reinterpret_cast<uintptr_t>(resource.data());
        if (!resource.isValid() || !start || resource.size() <= 0)
            continue;
        // Only data that lies in a program file loaded from disk: a page dropped there is read from the
        // file again. Resources registered from memory at run time would be lost, and are left alone.
        Dl_info where{};
        if (!dladdr(resource.data(), &where) || !where.dli_fname)
            continue;
        // Only whole pages, so that whatever shares the first and last page stays as it is.
        const uintptr_t first = (start + page - 1) & ~(page - 1);
        const uintptr_t end = (start + static_cast<uintptr_t>(resource.size())) & ~(page - 1);
        if (end > first)
            ranges.emplace_back(first, end);
    }
    for (const auto& [first, end] : ranges)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}
