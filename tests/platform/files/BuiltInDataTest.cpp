// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the built-in fonts, pictures and sounds are handed back once read, and what is read from
// them afterwards is still the same.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QResource>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files/BuiltInData.h"

namespace {
QByteArray Digest(const QResource& resource)
{
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()),
        QCryptographicHash::Sha256);
}

// How many of the whole pages of the range are mapped in this process, as /proc/self/pagemap tells.
int PagesPresent(const void* data, qint64 size)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + page - 1) / page, end = (start + static_cast<uintptr_t>(size)) / page;
    const int map = open("/proc/self/pagemap", O_RDONLY);
    if (map < 0)
        return -1;
    int present = 0;
    for (uintptr_t p = first; p < end; ++p) {
        uint64_t entry = 0;
        if (pread(map, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) == sizeof entry)
            present += (entry >> 63) & 1;
    }
    close(map);
    return present;
}
}  // namespace

TEST(BuiltInData, PagesAreHandedBackOnceReadAndReadAgainUnchanged)
{
    const struct {
        const char* Path;
    } resources[] = {{":/assets/LiberationSans-Regular.ttf"}, {":/assets/Asteroids.bmp"},
                     {":/assets/icons/kelvari-256.png"}};
    std::vector<QByteArray> before;
    for (const auto& r : resources) {
        const QResource resource(QString::fromLatin1(r.Path));
        ASSERT_TRUE(resource.isValid()) << r.Path;
        before.push_back(Digest(resource));  // reads every byte: every page is mapped now
        ASSERT_GT(PagesPresent(resource.data(), resource.size()), 0) << r.Path;
    }

    HandBackBuiltInDataPages();

    // All looked at before any is read again: reading one maps its neighbours' pages along with its own.
    std::deque<QResource> after;  // made in place: a resource cannot be moved
    for (const auto& r : resources)
        after.emplace_back(QString::fromLatin1(r.Path));
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(PagesPresent(after[i].data(), after[i].size()), 0) << resources[i].Path;
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(Digest(after[i]), before[i]) << resources[i].Path;
}
