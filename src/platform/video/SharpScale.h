// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// Enlarges a picture to any larger size the sharp way: every output pixel takes the colours of the source
// pixels it covers, weighted by how much of it each covers (an area-weighted filter). Enlarged by a whole
// factor, each source pixel becomes an even block; by a fraction, each becomes a solid block of the whole
// part with at most one blended pixel on each edge, where it meets its neighbour: strokes stay even and
// sharp instead of some pixels doubled (nearest) or all of them blurred (bilinear).
class TSharpScale {
public:
    // Makes the tables for enlarging a picture of `source` size to `shown` size (at least as large in
    // both directions). Nothing is done when they are already made for these sizes.
    void Prepare(QSize source, QSize shown);
    QSize Source() const { return source_; }
    QSize Shown() const { return shown_; }
    // Each source pixel becomes a whole block: the enlargement is the same whole factor both ways.
    bool WholeFactor() const { return factor_ > 0; }

    // Writes the rectangle `part` of the enlarged picture into dst, its top-left corner at `to`. src
    // (of the prepared size) and dst hold 32-bit pixels with full alpha.
    void Scale(const QImage& src, QImage& dst, QPoint to, QRect part);
    // The same into raw 32-bit pixels, `stride` pixels a row, the part's top-left corner at dst[0]. Makes
    // nothing on the heap: frames shown this way cost no allocation.
    void Scale(const QImage& src, uint32_t* dst, qsizetype stride, QRect part);

    // The pixels of a picture enlarged from `source` to `shown` size that show something of the source's
    // rectangle `changed`, blended edges included.
    static QRect Covering(QSize source, QSize shown, const QRect& changed);

private:
    struct Step {
        int From;      // the first source pixel
        int Next;      // the next one, or the last of the row again
        int Weight;    // the first one's share in 1/256; the rest comes from the next one
    };
    static void MakeSteps(int source, int shown, std::vector<Step>& steps);
    void ScaleRow(const uint32_t* src, uint32_t* out, int from, int to) const;

    QSize source_, shown_;
    int factor_ = 0;  // the whole factor, when the enlargement is one
    std::vector<Step> columns_, rows_;
    std::vector<uint16_t> columnWeights_;  // each column's weight four times over, once for each channel
    std::vector<int32_t> columnFrom_;      // each column's first source pixel, eight read at a time
    bool eightFromOneLoad_ = false;        // any eight neighbouring columns take their pixels from eight in a row
    std::vector<uint32_t> above_, below_;  // two source rows, enlarged across
};

// Columns [from, to) of the row `src` enlarged by a whole factor (each pixel repeated `factor` times),
// written from `out` on.
void EnlargeRow(const uint32_t* src, int factor, uint32_t* out, int from, int to);

// Enlarges the pixels of src by a whole factor (nearest neighbour) into the rectangle `part` of the
// enlarged picture, writing them at `to` (the enlarged picture's top-left corner lies at to - part's
// top-left). src must be 32 bits per pixel; dst a 32-bit image with room for the part.
void ScaleWholeFactor(const QImage& src, int factor, QImage& dst, QPoint to, QRect part);
