// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a long valid recording for measuring a replay's speed and memory:
//   build/bench/bench_long_recording FILE FRAMES
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "LongRecording.h"
#include "game/Recording.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_long_recording FILE FRAMES\n");
        return 2;
    }
    try {
        const long long frames = WriteLongRecording(QString::fromLocal8Bit(argv[1]), std::atoll(argv[2]));
        std::printf("%lld frames\n", frames);
    } catch (const TRecordingError& error) {
        std::fprintf(stderr, "bench_long_recording: %s\n", error.what());
        return 1;
    }
    return 0;
}
