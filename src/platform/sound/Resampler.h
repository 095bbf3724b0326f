// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

// Converts a sound to another sample rate with a band-limited (Kaiser-windowed sinc) filter, so the
// 11025 Hz sounds play at the sound card's own rate without the aliasing or muffling of a cheap
// interpolation. The result is in floating point, full scale 1.0; equal rates copy the samples exactly.
// The filter's taps are built once per pair of rates and kept. Safe to call from several threads at once;
// never called on the audio thread.
std::vector<float> ResampleSound(const std::vector<int16_t>& samples, int fromRate, int toRate);
