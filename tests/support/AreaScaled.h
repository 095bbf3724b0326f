// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>

// A picture enlarged to `shown` by the area filter, worked out plainly with real numbers: each output
// pixel is the mix of the source pixels it covers, weighted by how much of it each covers. The reference
// that the game's sharp enlargement is checked against.
QImage AreaScaled(const QImage& source, QSize shown);

// The largest difference of one colour channel between two pixels.
int ChannelDifference(QRgb a, QRgb b);
