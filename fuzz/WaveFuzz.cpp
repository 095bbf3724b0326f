// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a sound: decoding either refuses them with the decoder's own error or gives at most ten
// minutes of samples at the mixing rate; it never overruns, and never allocates more than that.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/app/Exceptions.h"
#include "platform/sound/WaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    constexpr int MixingRate = 11025;
    try {
        const TWaveSamples wave = DecodeWave(bytes, MixingRate);
        if (wave.Samples.size() > static_cast<size_t>(MixingRate) * 600 + 1)
            std::abort();
    } catch (const Exception&) {
    }
    return 0;
}
