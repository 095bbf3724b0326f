// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/SharpScale.h"

#include <algorithm>
#include <cstring>

namespace {
// One row of the enlarged picture, columns [from, to) of it.
template <int K>
void EnlargeRowBy(const uint32_t* src, uint32_t* out, int from, int to)
{
    int x = from;
    for (; x < to && x % K; ++x)
        *out++ = src[x / K];
    const int wholeEnd = to - to % K;
    for (const uint32_t* s = src + x / K; x < wholeEnd; x += K, ++s)
        for (int j = 0; j < K; ++j)
            *out++ = *s;
    for (; x < to; ++x)
        *out++ = src[x / K];
}

void EnlargeRow(const uint32_t* src, int factor, uint32_t* out, int from, int to)
{
    switch (factor) {
    case 1: std::memcpy(out, src + from, sizeof(uint32_t) * (to - from)); return;
    case 2: EnlargeRowBy<2>(src, out, from, to); return;
    case 3: EnlargeRowBy<3>(src, out, from, to); return;
    case 4: EnlargeRowBy<4>(src, out, from, to); return;
    default:
        for (int x = from; x < to; ++x)
            *out++ = src[x / factor];
    }
}
}  // namespace

void ScaleWholeFactor(const QImage& src, int factor, QImage& dst, QPoint to, QRect part)
{
    part &= QRect(QPoint(0, 0), src.size() * factor);
    if (part.isEmpty())
        return;
    const qsizetype rowBytes = sizeof(uint32_t) * part.width();
    const uint32_t* previous = nullptr;
    int previousSourceRow = -1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(dst.scanLine(to.y() + y - part.top())) + to.x();
        const int sourceRow = y / factor;
        if (sourceRow == previousSourceRow) {
            std::memcpy(out, previous, rowBytes);  // the other rows of a block repeat the first
        } else {
            EnlargeRow(reinterpret_cast<const uint32_t*>(src.constScanLine(sourceRow)), factor, out, part.left(),
                       part.left() + part.width());
            previousSourceRow = sourceRow;
        }
        previous = out;
    }
}

namespace {
// (a * weight + b * (256 - weight)) / 256, channel by channel, rounded; the result is opaque.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight)
{
    const uint32_t rest = 256 - weight;
    const uint32_t redBlue = (((a & 0xFF00FF) * weight + (b & 0xFF00FF) * rest + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t green = (((a & 0x00FF00) * weight + (b & 0x00FF00) * rest + 0x008000) >> 8) & 0x00FF00;
    return 0xFF000000u | redBlue | green;
}
}  // namespace

// Output pixel x covers the source from x * source / shown to (x + 1) * source / shown: at most one
// pixel's width, so at most two source pixels.
void TSharpScale::MakeSteps(int source, int shown, std::vector<Step>& steps)
{
    steps.resize(size_t(shown));
    for (int x = 0; x < shown; ++x) {
        const long long from = (long long)x * source, to = from + source;  // in 1/shown of a source pixel
        const int first = int(from / shown);
        const long long firstEnds = (long long)(first + 1) * shown;
        int weight = 256;
        if (to > firstEnds)
            weight = int(((firstEnds - from) * 256 + source / 2) / source);
        if (weight <= 0)
            steps[size_t(x)] = {first + 1, 256};
        else
            steps[size_t(x)] = {first, std::min(weight, 256)};
    }
}

void TSharpScale::Prepare(QSize source, QSize shown)
{
    if (source == source_ && shown == shown_)
        return;
    source_ = source;
    shown_ = shown;
    factor_ = 0;
    if (source.isEmpty() || shown.isEmpty())
        return;
    if (shown.width() % source.width() == 0 && shown.width() / source.width() == shown.height() / source.height() &&
        shown.height() % source.height() == 0)
        factor_ = shown.width() / source.width();
    MakeSteps(source.width(), shown.width(), columns_);
    MakeSteps(source.height(), shown.height(), rows_);
    above_.resize(size_t(shown.width()));
    below_.resize(size_t(shown.width()));
}

QRect TSharpScale::Covering(QSize source, QSize shown, const QRect& changed)
{
    if (source.isEmpty())
        return {};
    const auto first = [](int at, int from, int to) { return int((long long)at * to / from); };
    const auto end = [](int at, int from, int to) { return int(((long long)at * to + from - 1) / from); };
    const QRect r = changed & QRect(QPoint(0, 0), source);
    if (r.isEmpty())
        return {};
    const QPoint from(first(r.left(), source.width(), shown.width()), first(r.top(), source.height(), shown.height()));
    const QPoint to(end(r.right() + 1, source.width(), shown.width()), end(r.bottom() + 1, source.height(), shown.height()));
    return QRect(from, QPoint(to.x() - 1, to.y() - 1));
}

void TSharpScale::ScaleRow(const uint32_t* src, uint32_t* out, int from, int to) const
{
    for (int x = from; x < to; ++x) {
        const Step& c = columns_[size_t(x)];
        *out++ = c.Weight == 256 ? src[c.From] : Mix(src[c.From], src[c.From + 1], uint32_t(c.Weight));
    }
}

void TSharpScale::Scale(const QImage& src, QImage& dst, QPoint to, QRect part)
{
    part &= QRect(QPoint(0, 0), shown_);
    if (part.isEmpty() || src.size() != source_)
        return;
    if (factor_) {
        ScaleWholeFactor(src, factor_, dst, to, part);
        return;
    }
    const int width = part.width();
    const auto sourceRow = [&](int y) { return reinterpret_cast<const uint32_t*>(src.constScanLine(y)); };
    // The two source rows last enlarged across: a row is enlarged once however many output rows use it.
    int held[2] = {-1, -1};
    std::vector<uint32_t>* rows[2] = {&above_, &below_};
    const auto enlarged = [&](int y, int keep) -> const uint32_t* {
        for (int i = 0; i < 2; ++i)
            if (held[i] == y)
                return rows[i]->data();
        const int i = held[0] == keep ? 1 : 0;  // the row still wanted stays
        ScaleRow(sourceRow(y), rows[i]->data(), part.left(), part.left() + width);
        held[i] = y;
        return rows[i]->data();
    };
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(dst.scanLine(to.y() + y - part.top())) + to.x();
        const Step& r = rows_[size_t(y)];
        const uint32_t* first = enlarged(r.From, -1);
        if (r.Weight == 256) {
            std::memcpy(out, first, sizeof(uint32_t) * size_t(width));
            continue;
        }
        const uint32_t* second = enlarged(r.From + 1, r.From);
        for (int x = 0; x < width; ++x)
            out[x] = Mix(first[x], second[x], uint32_t(r.Weight));
    }
}
