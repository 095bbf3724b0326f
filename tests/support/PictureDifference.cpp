// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PictureDifference.h"

#include <QRect>

// Compares two pictures pixel by pixel and puts the result into words; equal pictures give a count
// of 0.
std::string PictureDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "the sizes differ";
    QRect around;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                // Uniting with the empty starting rectangle gives the pixel's own, so the first
                // difference sets the position.
                around |= QRect(x, y, 1, 1);
            }
    return std::to_string(count) + " pixels differ within " + std::to_string(around.x()) + "," +
           std::to_string(around.y()) + " " + std::to_string(around.width()) + "x" + std::to_string(around.height());
}
