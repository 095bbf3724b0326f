// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <cstdint>
#include <vector>

// The samples of a RIFF WAVE stream (uncompressed PCM, 8 or 16 bits, mono or stereo), as signed
// 16-bit mono at the mixing rate, ready to be mixed without further conversion.
struct TWaveSamples {
    int SourceRate = 0;
    std::vector<int16_t> Samples;
};

// Raises Exception "Invalid wave data: ..." for anything that is not such a stream, and for a header out of
// bounds (a rate outside 4000 to 96000 Hz, more than ten minutes of sound) before anything is allocated.
TWaveSamples DecodeWave(const QByteArray& riff, int mixingRate);
