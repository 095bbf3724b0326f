// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SoundSamples.h"

size_t FirstSound(const std::vector<int16_t>& samples, size_t from)
{
    for (size_t i = from; i < samples.size(); ++i)
        if (samples[i] != 0)
            return i;
    return samples.size();
}
