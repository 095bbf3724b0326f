// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/SharpScale.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KELVARI_AVX2_ROWS 1
#endif

namespace {
// Columns [from, to) of a row enlarged by K: the usual factors get loops of their own, which the compiler
// unrolls.
template <int K>
void EnlargeRowBy(const uint32_t* src, uint32_t* out, int from, int to)
{
    int x = from;
    for (; x < to && x % K; ++x)
        *out++ = src[x / K];
    const int wholeEnd = to - to % K;
    const uint32_t* s = src + x / K;
#if defined(__SSE2__)
    // Four pixels read at once and written as whole 16-byte stores: at 3840 x 2160 a frame's changed
    // tiles are some 2 MB of enlarged pixels.
    if constexpr (K == 2 || K == 4) {
        for (; x + 4 * K <= wholeEnd; x += 4 * K, s += 4, out += 4 * K) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            auto* to16 = reinterpret_cast<__m128i*>(out);
            if constexpr (K == 2) {
                _mm_storeu_si128(to16, _mm_unpacklo_epi32(four, four));
                _mm_storeu_si128(to16 + 1, _mm_unpackhi_epi32(four, four));
            } else {
                _mm_storeu_si128(to16, _mm_shuffle_epi32(four, 0x00));
                _mm_storeu_si128(to16 + 1, _mm_shuffle_epi32(four, 0x55));
                _mm_storeu_si128(to16 + 2, _mm_shuffle_epi32(four, 0xAA));
                _mm_storeu_si128(to16 + 3, _mm_shuffle_epi32(four, 0xFF));
            }
        }
    }
#endif
    for (; x < wholeEnd; x += K, ++s)
        for (int j = 0; j < K; ++j)
            *out++ = *s;
    for (; x < to; ++x)
        *out++ = src[x / K];
}
}  // namespace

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
        // At factor 3, output rows 3, 4 and 5 all map to source row 1. A part that begins at row 4
        // still enlarges that row first, because previousSourceRow starts at -1.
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

#if defined(__SSE2__)
// Four pixels at once, the same sums in 16-bit lanes (at most 255 * 256 + 128: no lane overflows), so the
// result is Mix's to the bit. Weights come per channel: four 16-bit lanes a pixel.
inline __m128i MixFour(__m128i a, __m128i b, __m128i weightLow, __m128i weightHigh)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256), half = _mm_set1_epi16(128);
    const auto mixHalf = [&](__m128i x, __m128i y, __m128i w) {
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, w), _mm_mullo_epi16(y, _mm_sub_epi16(full, w))), half);
        return _mm_srli_epi16(sum, 8);
    };
    const __m128i low = mixHalf(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), weightLow);
    const __m128i high = mixHalf(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), weightHigh);
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int(0xFF000000u)));
}
#endif

#if KELVARI_AVX2_ROWS
// (a * w + b * (256 - w)) / 256 rounded, in sixteen 16-bit lanes: MixFour's sums.
__attribute__((target("avx2"))) inline __m256i MixLanes(__m256i a, __m256i b, __m256i w)
{
    const __m256i full = _mm256_set1_epi16(256), half = _mm256_set1_epi16(128);
    const __m256i sum =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, w), _mm256_mullo_epi16(b, _mm256_sub_epi16(full, w))), half);
    return _mm256_srli_epi16(sum, 8);
}

// Eight columns at a time, on processors that have AVX2 (checked when running: the program is built for
// every x86-64). Enlarging, eight neighbouring columns take their pixels from at most eight source pixels
// in a row, so one load and a shuffle pick them all, where the four-at-a-time loop reads each pixel on its
// own; the sums are MixFour's, to the bit. Returns the first column left for the narrower loops.
__attribute__((target("avx2"))) int ScaleRowEight(const uint32_t* src, int sourceWidth, const int32_t* columnFrom,
                                                  const uint16_t* weights, uint32_t* out, int x, int to)
{
    const __m256i zero = _mm256_setzero_si256();
    for (; x + 8 <= to; x += 8, out += 8) {
        const int base = columnFrom[x];
        if (base + 9 > sourceWidth)
            break;  // the next pixels would be read past the row's end
        const __m256i index = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columnFrom + x)),
                                               _mm256_set1_epi32(base));
        const __m256i first =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + base)), index);
        const __m256i next =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + base + 1)), index);
        // Per 128-bit half, unpacking takes pixels 0, 1 (low) and 2, 3 (high) of each four: the weights
        // are laid out to match.
        const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + size_t(x) * 4));
        const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + size_t(x) * 4 + 16));
        const __m256i low = MixLanes(_mm256_unpacklo_epi8(first, zero), _mm256_unpacklo_epi8(next, zero),
                                     _mm256_permute2x128_si256(w0, w1, 0x20));
        const __m256i high = MixLanes(_mm256_unpackhi_epi8(first, zero), _mm256_unpackhi_epi8(next, zero),
                                      _mm256_permute2x128_si256(w0, w1, 0x31));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                            _mm256_or_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(int(0xFF000000u))));
    }
    return x;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// A row blended from two at one weight.
void MixRows(const uint32_t* first, const uint32_t* second, uint32_t* out, int width, uint32_t weight)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i w = _mm_set1_epi16(short(weight));
    for (; x + 4 <= width; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), MixFour(a, b, w, w));
    }
#endif
    // The last zero to three pixels, or the whole row without SSE2, come out the same as in the
    // vector loop.
    for (; x < width; ++x)
        out[x] = Mix(first[x], second[x], weight);
}
}  // namespace

// Output pixel x covers the source from x * source / shown to (x + 1) * source / shown: at most one
// pixel's width, so at most two source pixels.
void TSharpScale::MakeSteps(int source, int shown, std::vector<Step>& steps)
{
    steps.resize(size_t(shown));
    for (int x = 0; x < shown; ++x) {
        // Counting in 1/shown of a source pixel keeps positions exact, and 64 bits keep the
        // products from overflowing. This needs shown >= source, or an output pixel could span
        // more than two source pixels.
        const long long from = (long long)x * source, to = from + source;  // in 1/shown of a source pixel
        const int first = int(from / shown);
        const long long firstEnds = (long long)(first + 1) * shown;
        int weight = 256;
        if (to > firstEnds)
            weight = int(((firstEnds - from) * 256 + source / 2) / source);
        // A share that rounds to 0 moves the step wholly onto the next pixel. That one exists,
        // since the output pixel reaches past the border. Next is clamped so that the last column
        // never points outside the row.
        const int at = weight <= 0 ? first + 1 : first;
        steps[size_t(x)] = {at, std::min(at + 1, source - 1), weight <= 0 ? 256 : std::min(weight, 256)};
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
    columnWeights_.assign(size_t(shown.width()) * 4, 0);
    columnFrom_.resize(columns_.size());
    for (size_t x = 0; x < columns_.size(); ++x) {
        std::fill_n(&columnWeights_[x * 4], 4, uint16_t(columns_[x].Weight));
        columnFrom_[x] = columns_[x].From;
    }
    // Eight columns' pixels from one load of eight: true of any enlargement, checked all the same.
    eightFromOneLoad_ = true;
    for (size_t x = 0; x + 7 < columns_.size() && eightFromOneLoad_; ++x)
        eightFromOneLoad_ = columns_[x + 7].From - columns_[x].From <= 7;
    above_.resize(size_t(shown.width()));
    below_.resize(size_t(shown.width()));
}

QRect TSharpScale::Covering(QSize source, QSize shown, const QRect& changed)
{
    if (source.isEmpty())
        return {};
    // The start rounds down and the end rounds up, so blended edge pixels are included. With 2
    // source pixels shown as 3, a change in pixel 1 gives start 3 / 2 = 1 and end 7 / 2 = 3:
    // columns 1 and 2, of which column 1 also shows pixel 0.
    const auto first = [](int at, int from, int to) { return int((long long)at * to / from); };
    const auto end = [](int at, int from, int to) { return int(((long long)at * to + from - 1) / from); };
    const QRect r = changed & QRect(QPoint(0, 0), source);
    if (r.isEmpty())
        return {};
    const QPoint from(first(r.left(), source.width(), shown.width()), first(r.top(), source.height(), shown.height()));
    const QPoint to(end(r.right() + 1, source.width(), shown.width()), end(r.bottom() + 1, source.height(), shown.height()));
    // The computed end is exclusive, while QRect takes its bottom right corner as inclusive.
    return QRect(from, QPoint(to.x() - 1, to.y() - 1));
}

void TSharpScale::ScaleRow(const uint32_t* src, uint32_t* out, int from, int to) const
{
    int x = from;
#if KELVARI_AVX2_ROWS
    if (eightFromOneLoad_ && HasAvx2()) {
        x = ScaleRowEight(src, source_.width(), columnFrom_.data(), columnWeights_.data(), out, x, to);
        out += x - from;
    }
#endif
#if defined(__SSE2__)
    // Every column mixed, a whole one with weight 256 (its neighbour then counts for nothing): no branch.
    for (; x + 4 <= to; x += 4, out += 4) {
        const Step* c = &columns_[size_t(x)];
        const __m128i a = _mm_set_epi32(int(src[c[3].From]), int(src[c[2].From]), int(src[c[1].From]), int(src[c[0].From]));
        const __m128i b = _mm_set_epi32(int(src[c[3].Next]), int(src[c[2].Next]), int(src[c[1].Next]), int(src[c[0].Next]));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columnWeights_[size_t(x) * 4]));
        const __m128i w2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columnWeights_[size_t(x) * 4 + 8]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), MixFour(a, b, w, w2));
    }
#endif
    for (; x < to; ++x) {
        const Step& c = columns_[size_t(x)];
        *out++ = c.Weight == 256 ? src[c.From] : Mix(src[c.From], src[c.Next], uint32_t(c.Weight));
    }
}

void TSharpScale::Scale(const QImage& src, QImage& dst, QPoint to, QRect part)
{
    part &= QRect(QPoint(0, 0), shown_);
    // The steps are valid only for the sizes last given to Prepare, so an image of another size
    // draws nothing.
    if (part.isEmpty() || src.size() != source_)
        return;
    if (factor_) {
        ScaleWholeFactor(src, factor_, dst, to, part);
        return;
    }
    // The stride is counted in pixels, hence the bytes divided by 4.
    Scale(src, reinterpret_cast<uint32_t*>(dst.scanLine(to.y())) + to.x(), dst.bytesPerLine() / 4, part);
}

void TSharpScale::Scale(const QImage& src, uint32_t* dst, qsizetype stride, QRect part)
{
    part &= QRect(QPoint(0, 0), shown_);
    if (part.isEmpty() || src.size() != source_)
        return;
    const int width = part.width();
    const auto sourceRow = [&](int y) { return reinterpret_cast<const uint32_t*>(src.constScanLine(y)); };
    if (factor_) {
        for (int y = part.top(); y <= part.bottom(); ++y, dst += stride)
            EnlargeRow(sourceRow(y / factor_), factor_, dst, part.left(), part.left() + width);
        return;
    }
    // The two source rows last enlarged across: a row is enlarged once however many output rows use it.
    int held[2] = {-1, -1};
    std::vector<uint32_t>* rows[2] = {&above_, &below_};
    // Returns source row y enlarged across, from a buffer if it is held there. Either buffer may
    // hold the upper row. With 2 rows shown as 3, output row 0 enlarges source row 0, row 1 adds
    // source row 1 and row 2 finds it ready. What is held lasts for this call only, as the next
    // may bring another part or changed pixels.
    const auto enlarged = [&](int y, int keep) -> const uint32_t* {
        for (int i = 0; i < 2; ++i)
            if (held[i] == y)
                return rows[i]->data();
        const int i = held[0] == keep ? 1 : 0;  // the row still wanted stays
        ScaleRow(sourceRow(y), rows[i]->data(), part.left(), part.left() + width);
        held[i] = y;
        return rows[i]->data();
    };
    for (int y = part.top(); y <= part.bottom(); ++y, dst += stride) {
        uint32_t* out = dst;
        const Step& r = rows_[size_t(y)];
        const uint32_t* first = enlarged(r.From, -1);
        if (r.Weight == 256) {
            std::memcpy(out, first, sizeof(uint32_t) * size_t(width));
            continue;
        }
        // Passing r.From as the row to keep stops the fetch of the second row from overwriting the
        // buffer that first points into.
        MixRows(first, enlarged(r.Next, r.From), out, width, uint32_t(r.Weight));
    }
}
