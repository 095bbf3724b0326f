// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading RIFF WAVE data into mixable samples.
#include <gtest/gtest.h>

#include "support/MediaTestSupport.h"
#include "platform/app/Exceptions.h"
#include "platform/sound/WaveData.h"

// Each byte b becomes (b - 128) * 256: 0x80 is silence, 0xff gives 32512 and 0x00 gives -32768.
// The file's rate equals the mixing rate, so no resampling blurs the values.
TEST(WaveData, EightBitUnsignedBecomesSignedSixteenBit)
{
    // The length is spelled out because the zero byte would otherwise end the string early.
    const QByteArray data("\x80\xff\x00\x81", 4);
    const TWaveSamples wave = DecodeWave(MakeWave(1, 1, 11025, 8, data), 11025);
    EXPECT_EQ(wave.SourceRate, 11025);
    EXPECT_EQ(wave.Samples, (std::vector<int16_t>{0, 127 * 256, -32768, 256}));
}

// The samples are little-endian pairs: (16 + 48) / 2 = 32. The second pair adds up to -65536, so
// the sum needs more than 16 bits before it is halved.
TEST(WaveData, StereoSixteenBitIsAveragedToMono)
{
    const QByteArray data("\x10\x00\x30\x00\x00\x80\x00\x80", 8);  // (16, 48), (-32768, -32768)
    const TWaveSamples wave = DecodeWave(MakeWave(1, 2, 11025, 16, data), 11025);
    EXPECT_EQ(wave.Samples, (std::vector<int16_t>{32, -32768}));
}

TEST(WaveData, OtherRatesAreResampledToTheMixingRate)
{
    const QByteArray data(2000, '\xc0');
    const TWaveSamples wave = DecodeWave(MakeWave(1, 1, 22050, 8, data), 11025);
    EXPECT_EQ(wave.SourceRate, 22050);
    ASSERT_EQ(wave.Samples.size(), 1000u);
    // 0xc0 is 192, or 64 above silence, and a steady level must survive resampling. It is read in
    // the middle, away from the edges, where a filter runs out of neighbours.
    EXPECT_EQ(wave.Samples[500], 64 * 256);
}

TEST(WaveData, SkipsUnknownChunksIncludingOddSizedOnes)
{
    // The chunk declares 3 bytes and the pad byte is not part of that size; a reader that skips
    // just 3 looks for the next chunk one byte early. The literal is split because a, b and c
    // would be read as more digits of the hex escape.
    const QByteArray list = QByteArray("LIST\x03\x00\x00\x00" "abc", 11) + QByteArray(1, '\0');  // padded to even
    const TWaveSamples wave = DecodeWave(MakeWave(1, 1, 11025, 8, QByteArray("\x90\x70", 2), list), 11025);
    EXPECT_EQ(wave.Samples, (std::vector<int16_t>{16 * 256, -16 * 256}));
}

TEST(WaveData, RejectsWhatIsNotUncompressedPcm)
{
    const QByteArray pcm = MakeWave(1, 1, 11025, 8, QByteArray(10, '\x80'));
    // Cut right before the data chunk's name, so the format chunk stays whole.
    QByteArray noData = pcm.left(pcm.indexOf("data"));
    // The 24-bit and six-channel data hold whole frames (9 bytes are three samples, 12 bytes are
    // two frames), so the format itself has to be the reason for refusal.
    const struct {
        const char* What;
        QByteArray Data;
    } cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("RIFX") + pcm.mid(4)},
        {"floating point", MakeWave(3, 1, 11025, 32, QByteArray(8, '\0'))},
        {"24-bit", MakeWave(1, 1, 11025, 24, QByteArray(9, '\0'))},
        {"six channels", MakeWave(1, 6, 11025, 8, QByteArray(12, '\0'))},
        {"no data chunk", noData},
        {"no format chunk", QByteArray("RIFF\x0c\x00\x00\x00WAVEdata\x00\x00\x00\x00", 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            DecodeWave(c.Data, 11025);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            // Only the start of the message is compared, which leaves room for a different reason
            // after it.
            EXPECT_TRUE(std::string(e.what()).starts_with("Invalid wave data")) << e.what();
        }
    }
}

// The header is checked before anything is allocated: a few bytes declaring 1 Hz would otherwise
// decode to millions of samples.
TEST(WaveData, HeadersOutsideSaneBoundsAreRejectedBeforeDecoding)
{
    // Whole frames in every layout below that has channels and bits, so the header is what gets
    // refused.
    const QByteArray hundred(100, '\x80');
    // 3999 and 96001 lie one step outside the accepted rates, and the last case is two samples
    // over ten minutes at 4000 Hz. At 1 Hz the hundred bytes would last 100 seconds, or 1,102,500
    // samples at 11025 Hz.
    const struct {
        const char* What;
        QByteArray Data;
    } rejected[] = {
        {"1 Hz", MakeWave(1, 1, 1, 8, hundred)},
        {"3999 Hz", MakeWave(1, 1, 3999, 8, hundred)},
        {"96001 Hz", MakeWave(1, 1, 96001, 8, hundred)},
        {"rate past 2^31", MakeWave(1, 1, 0x80000000u, 8, hundred)},
        {"largest rate", MakeWave(1, 2, 0xFFFFFFFFu, 16, hundred)},
        {"no channels", MakeWave(1, 0, 11025, 8, hundred)},
        {"no bits", MakeWave(1, 1, 11025, 0, hundred)},
        {"ten minutes and more", MakeWave(1, 1, 4000, 8, QByteArray(4000 * 600 + 2, '\x80'))},
    };
    for (const auto& c : rejected) {
        SCOPED_TRACE(c.What);
        try {
            const TWaveSamples wave = DecodeWave(c.Data, 11025);
            ADD_FAILURE() << "accepted, " << wave.Samples.size() << " samples";
        } catch (const Exception& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Invalid wave data")) << e.what();
        }
    }
    // The bounds themselves are fine.
    EXPECT_EQ(DecodeWave(MakeWave(1, 1, 4000, 8, QByteArray(400, '\x80')), 11025).Samples.size(), 1102u);
    EXPECT_EQ(DecodeWave(MakeWave(1, 2, 96000, 16, QByteArray(9600 * 4, '\0')), 11025).Samples.size(), 1102u);
}
