// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>
#include <array>

// The program's icon, the fighter on a patch of night sky, drawn for each of the desktop's usual icon
// sizes and built into the program (the same files are installed into the desktop's icon theme).
inline constexpr std::array<int, 8> ProgramIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QIcon ProgramIcon();
