// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/Resampler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <numeric>
#include <utility>

namespace {

constexpr int ZeroCrossings = 64;   // filter half-width, in periods of the lower of the two rates
constexpr double Cutoff = 0.48;     // cut-off in cycles per sample of the lower rate, whose limit is 0.5
constexpr double KaiserBeta = 9.0;  // stop band about 90 dB down
constexpr long MaxPhases = 4096;    // finer than this, the start of each output sample is rounded

double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50 && term > 1e-12 * sum; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// The filter's taps for each position of an output sample between two source samples. Between the
// game's 11025 Hz and the usual card rates there are few such positions (640 for 48000 Hz), so every
// output sample is one plain sum of products.
class PhaseTable {
public:
    PhaseTable(int fromRate, int toRate)
    {
        const long divisor = std::gcd(static_cast<long>(fromRate), static_cast<long>(toRate));
        phases_ = std::min(static_cast<long>(toRate) / divisor, MaxPhases);
        const double scale = std::min(1.0, static_cast<double>(toRate) / fromRate);
        const double reach = ZeroCrossings / scale;  // in source samples
        taps_ = 2 * static_cast<long>(std::ceil(reach));
        const double fc = Cutoff * scale;  // cycles per source sample
        const double norm = BesselI0(KaiserBeta);
        table_.resize(static_cast<size_t>(phases_ * taps_));
        for (long p = 0; p < phases_; ++p) {
            const double frac = static_cast<double>(p) / phases_;
            float* row = &table_[static_cast<size_t>(p * taps_)];
            double sum = 0.0;
            std::vector<double> h(static_cast<size_t>(taps_));
            for (long j = 0; j < taps_; ++j) {
                const double u = frac - static_cast<double>(j - taps_ / 2 + 1);  // distance to the tap
                const double w = u / reach;
                const double window = std::fabs(w) >= 1.0 ? 0.0 : BesselI0(KaiserBeta * std::sqrt(1.0 - w * w)) / norm;
                const double x = 2.0 * fc * u;
                const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                h[static_cast<size_t>(j)] = sinc * window;
                sum += h[static_cast<size_t>(j)];
            }
            // Each row sums to 1, so a steady level passes at exactly its level.
            for (long j = 0; j < taps_; ++j)
                row[j] = static_cast<float>(h[static_cast<size_t>(j)] / sum);
        }
    }

    long Phases() const { return phases_; }
    long Taps() const { return taps_; }
    const float* Row(long phase) const { return &table_[static_cast<size_t>(phase * taps_)]; }

private:
    long phases_ = 1, taps_ = 2;
    std::vector<float> table_;
};

// The table for one pair of rates, built the first time the pair is asked for and kept: every sound
// converted between the same two rates uses the same taps, and building them costs more than converting
// a short sound. Several threads may convert at once; the first to need a pair builds it.
const PhaseTable& TableFor(int fromRate, int toRate)
{
    static std::mutex guard;
    static std::map<std::pair<int, int>, std::unique_ptr<const PhaseTable>> tables;
    const std::lock_guard lock(guard);
    auto& table = tables[{fromRate, toRate}];
    if (!table)
        table = std::make_unique<const PhaseTable>(fromRate, toRate);
    return *table;
}

}  // namespace

std::vector<float> ResampleSound(const std::vector<int16_t>& samples, int fromRate, int toRate)
{
    constexpr float FullScale = 32768.0f;
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0) {
        std::vector<float> out(samples.size());
        std::transform(samples.begin(), samples.end(), out.begin(), [](int16_t s) { return s / FullScale; });
        return out;
    }
    const PhaseTable& table = TableFor(fromRate, toRate);
    const long taps = table.Taps(), before = taps / 2 - 1;
    // The source with silence around it, so every sum reads whole rows.
    std::vector<float> padded(samples.size() + static_cast<size_t>(2 * taps), 0.0f);
    std::transform(samples.begin(), samples.end(), padded.begin() + taps, [](int16_t s) { return s / FullScale; });

    const double step = static_cast<double>(fromRate) / toRate;  // source samples per output sample
    const auto count = static_cast<size_t>(std::ceil(static_cast<double>(samples.size()) / step));
    std::vector<float> out(count);
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) * step;
        auto k = static_cast<long>(std::floor(t));
        long phase = std::lround((t - static_cast<double>(k)) * table.Phases());
        if (phase == table.Phases()) {
            phase = 0;
            ++k;
        }
        const float* row = table.Row(phase);
        const float* src = &padded[static_cast<size_t>(k - before + taps)];
        double sum = 0.0;
        for (long j = 0; j < taps; ++j)
            sum += double(row[j]) * src[j];
        out[n] = static_cast<float>(sum);
    }
    return out;
}
