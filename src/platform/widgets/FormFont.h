// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>

// The face of the windows' labels and buttons, standing in for the original's "MS Sans Serif": Liberation
// Sans, built into the program so that every machine draws the same letters. The size is the character
// height in pixels, as the windows were laid out.
QFont FormFont(int pixelHeight, bool bold = false);
