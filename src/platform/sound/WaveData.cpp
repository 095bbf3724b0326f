// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/WaveData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/app/Exceptions.h"

namespace {

[[noreturn]] void Invalid(const std::string& why)
{
    throw Exception("Invalid wave data: " + why);
}

// Builds the value byte by byte, lowest first, so it needs neither an aligned pointer nor a
// little-endian host. The caller must have made sure that four bytes are there. The top byte is
// widened to unsigned before its shift, as 128 or more shifted by 24 does not fit a signed int.
uint32_t Read32(const char* p)
{
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}

uint16_t Read16(const char* p)
{
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

// What a sound of the game can sensibly be; anything outside is a broken or hostile header, refused
// before a single sample is allocated.
constexpr int MinRate = 4000;
constexpr int MaxRate = 96000;
constexpr double MaxSeconds = 600;

struct Format {
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
};

// Relies on DecodeWave having checked the format: with no channels or under 8 bits the frame size
// would be 0 and divide by zero. An incomplete last frame is dropped, so 7 bytes of 16-bit stereo
// give one frame.
std::vector<int16_t> ToMono16(const char* data, size_t bytes, const Format& f)
{
    const size_t frameBytes = static_cast<size_t>(f.Channels) * (f.Bits / 8);
    const size_t frames = bytes / frameBytes;
    std::vector<int16_t> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        const char* frame = data + i * frameBytes;
        int sum = 0;
        for (int c = 0; c < f.Channels; ++c) {
            // Maps 0 to -32768, 128 to 0 and 255 to 32512.
            if (f.Bits == 8)
                sum += (static_cast<uint8_t>(frame[c]) - 128) * 256;  // 8-bit PCM is unsigned
            else
                sum += static_cast<int16_t>(Read16(frame + 2 * c));
        }
        mono[i] = static_cast<int16_t>(sum / f.Channels);
    }
    return mono;
}

// Linear interpolation is enough for the odd sound recorded at another rate.
std::vector<int16_t> Resample(std::vector<int16_t> in, int from, int to)
{
    if (from == to || in.empty())
        return in;  // handed on, not copied
    // Keeps the duration, rounded down: 1000 samples from 11025 to 48000 Hz become 4353.
    const size_t count = static_cast<size_t>(static_cast<double>(in.size()) * to / from);
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double pos = static_cast<double>(i) * from / to;
        const size_t k = static_cast<size_t>(pos);
        const double f = pos - static_cast<double>(k);
        // The last outputs can lie past the final input sample, which is then held: in that
        // example output 4352 falls at 999.6, between sample 999 and a missing 1000.
        const int16_t a = in[std::min(k, in.size() - 1)];
        const int16_t b = in[std::min(k + 1, in.size() - 1)];
        out[i] = static_cast<int16_t>(a + (b - a) * f);
    }
    return out;
}

}  // namespace

TWaveSamples DecodeWave(const QByteArray& riff, int mixingRate)
{
    const char* p = riff.constData();
    const size_t size = static_cast<size_t>(riff.size());
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        Invalid("not a RIFF WAVE stream");

    Format format;
    const char* data = nullptr;
    size_t dataBytes = 0;
    // Chunks may come in any order and unknown ones are skipped; a repeated one replaces the
    // earlier. The condition also keeps the subtraction for the available bytes from wrapping
    // below zero.
    for (size_t at = 12; at + 8 <= size;) {
        const uint32_t chunkSize = Read32(p + at + 4);
        const char* body = p + at + 8;
        const size_t available = size - (at + 8);
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            // The claimed size and the bytes really present must both reach 16, since the bit
            // depth is read from bytes 14 and 15.
            if (chunkSize < 16 || available < 16)
                Invalid("short format chunk");
            if (Read16(body) != 1)
                Invalid("not uncompressed PCM");
            format.Channels = Read16(body + 2);
            // Capped so that a huge rate cannot turn negative as an int; it then fails the MaxRate
            // check.
            format.Rate = static_cast<int>(std::min<uint32_t>(Read32(body + 4), INT32_MAX));
            format.Bits = Read16(body + 14);
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            data = body;
            dataBytes = std::min<size_t>(chunkSize, available);  // a truncated stream keeps what it has
        }
        at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (format.Channels == 0)
        Invalid("no format chunk");
    if (format.Channels < 1 || format.Channels > 2 || (format.Bits != 8 && format.Bits != 16))
        Invalid("unsupported sample format");
    if (format.Rate < MinRate || format.Rate > MaxRate)
        Invalid("unsupported sample rate");
    if (!data)
        Invalid("no data chunk");
    // The divisor is 1, 2 or 4 by now. An empty data chunk passes and gives no samples.
    const size_t frames = dataBytes / (static_cast<size_t>(format.Channels) * (format.Bits / 8));
    if (static_cast<double>(frames) / format.Rate > MaxSeconds)
        Invalid("longer than ten minutes");

    TWaveSamples result;
    result.SourceRate = format.Rate;
    result.Samples = Resample(ToMono16(data, dataBytes, format), format.Rate, mixingRate);
    return result;
}
