// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AreaScaled.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Enlarges a picture by averaging areas, one axis at a time. Covers lists the source pixels under
// one output pixel along an axis, with shares that add up to 1, and AreaScaled multiplies the
// column and row shares to weight each colour. ChannelDifference then measures how far two pixels
// are apart.
struct Cover {
    int Pixel;
    double Share;
};
// The source pixels (of m) that output pixel i (of n) covers, with the share of it each covers.
std::vector<Cover> Covers(int i, int n, int m)
{
    // With 2 source pixels shown as 3, output pixel 1 spans 2/3 to 4/3 and takes half of source
    // pixels 0 and 1 each.
    const double from = double(i) * m / n, to = double(i + 1) * m / n;
    std::vector<Cover> covers;
    for (int j = int(std::floor(from)); j < m && j < to; ++j) {
        const double share = (std::min(to, j + 1.0) - std::max(from, double(j))) * n / m;
        // Drops slivers that come only from rounding in the two bounds.
        if (share > 1e-9)
            covers.push_back({j, share});
    }
    return covers;
}
}  // namespace

QImage AreaScaled(const QImage& source, QSize shown)
{
    QImage out(shown, QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        const std::vector<Cover> down = Covers(y, shown.height(), source.height());
        for (int x = 0; x < shown.width(); ++x) {
            double sum[3] = {};
            for (const Cover& across : Covers(x, shown.width(), source.width()))
                for (const Cover& row : down) {
                    const QRgb p = source.pixel(across.Pixel, row.Pixel);
                    const double w = across.Share * row.Share;
                    sum[0] += w * qRed(p), sum[1] += w * qGreen(p), sum[2] += w * qBlue(p);
                }
            // Rounded, because cutting off would turn a sum of 254.9999 into 254.
            out.setPixel(x, y, qRgb(int(std::lround(sum[0])), int(std::lround(sum[1])), int(std::lround(sum[2]))));
        }
    }
    return out;
}

int ChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}
