// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Where a recorded or mixed stretch of sound first stops being silent, searching from `from`; the
// stretch's length if it never does.
size_t FirstSound(const std::vector<int16_t>& samples, size_t from = 0);
