// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/video/PaletteEntry.h"

class TDXImageList;

// The shared 256-colour table: the 16 fixed colours at 0-7 and 248-255, then the colours of the
// indexed pictures (8 bits or fewer per pixel) in the order given, each new colour in the lowest free
// entry, until the table is full. Pictures with more bits per pixel add nothing.
TColorTable BuildColorTable(const std::vector<QImage>& pictures);
TColorTable BuildColorTable(const TDXImageList& images);

// The fixed colours and their entries.
TPaletteEntry FixedColor(int index);
bool IsFixedIndex(int index);
