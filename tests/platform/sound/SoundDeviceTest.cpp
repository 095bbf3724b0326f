// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device and wave list on SDL's disk driver, which writes the mixed output to a file, so
// what the player would hear can be read back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "support/MediaTestSupport.h"
#include "platform/app/Exceptions.h"
#include "platform/sound/PeakLimiter.h"
#include "platform/sound/Resampler.h"
#include "platform/sound/Sound.h"
#include "platform/sound/WaveData.h"
#include "support/SoundSamples.h"

namespace {

using namespace std::chrono_literals;

class DiskSound : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string file = (dir.path() + "/out.raw").toStdString();
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv output{"SDL_DISKAUDIOFILE", file};
    TDXSound sound;
    TDXWaveList waves{sound};

    std::vector<int16_t> Written()
    {
        QFile f(QString::fromStdString(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = f.readAll();
        std::vector<int16_t> out(static_cast<size_t>(raw.size()) / 2);
        if (!out.empty())  // an empty vector's data() may be null, which memcpy must not be given
            std::memcpy(out.data(), raw.constData(), out.size() * 2);
        return out;
    }

    // Waits (in real time: the disk driver plays at the device's pace) until no copy of `item` plays.
    static bool WaitUntilQuiet(const TWaveCollectionItem& item, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (item.PlayingCount() > 0) {
            if (clock.elapsed() > timeoutMs)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        std::this_thread::sleep_for(80ms);  // let the last buffers reach the file
        return true;
    }

    // A sound of `count` samples all at the same level above silence.
    TWaveCollectionItem& Flat(const char* name, int level, int count)
    {
        return waves.Add(name, MakeWave(1, 1, 11025, 8, QByteArray(count, static_cast<char>(128 + level))));
    }
};

}  // namespace

TEST_F(DiskSound, PlaysAtTheCardsRateInTheLargestBlocksThatKeepAShotPrompt)
{
    ASSERT_TRUE(sound.Initialize());
    EXPECT_EQ(sound.OutputRate(), TDXSound::FallbackRate) << "the disk driver does not name a rate";
    // The disk driver grants the block asked for: 1024 samples, 21 ms at 48000 Hz.
    EXPECT_EQ(sound.BufferSamples(), 1024);
    EXPECT_LE(sound.BufferSamples(), TDXSound::MaxBlockSeconds * sound.OutputRate());
    sound.Finalize();
}

TEST_F(DiskSound, AShotAloneKeepsTheLevelAndShapeOfItsFile)
{
    LoadGameSounds(waves);
    ASSERT_TRUE(sound.Initialize());
    const int rate = sound.OutputRate();
    TWaveCollectionItem* shot = waves.Find("GunShot");
    shot->Play();
    ASSERT_TRUE(WaitUntilQuiet(*shot));
    sound.Finalize();

    const std::vector<uint8_t> bytes = WaveBytes(LoadWave("GunShot"));
    ASSERT_EQ(bytes.size(), 2151u);
    std::vector<double> file;
    for (uint8_t b : bytes)
        file.push_back((b - 128) / 128.0);  // 8-bit samples are unsigned
    const std::vector<int16_t> heard = Written();
    const size_t start = FirstSound(heard);
    ASSERT_LT(start, heard.size());

    // The same peak level, within 1 dB.
    double filePeak = 0.0, heardPeak = 0.0;
    for (double s : file)
        filePeak = std::max(filePeak, std::fabs(s));
    for (int16_t s : heard)
        heardPeak = std::max(heardPeak, std::fabs(s / 32768.0));
    EXPECT_NEAR(20 * std::log10(heardPeak / filePeak), 0.0, 1.0) << heardPeak << " against " << filePeak;

    // The same shape: the recording follows the file's samples, stretched to the card's rate, closely,
    // carries the same energy (all but the little above the recording's own upper limit) and ends
    // where the file's sound ends.
    const double stretch = double(TDXSound::RecordedRate) / rate;
    double both = 0.0, linearEnergy = 0.0, heardEnergy = 0.0, fileEnergy = 0.0;
    for (size_t n = start; n < heard.size(); ++n) {
        const double t = double(n - start) * stretch;
        const auto k = static_cast<size_t>(t);
        const double f = k + 1 < file.size() ? file[k] + (file[k + 1] - file[k]) * (t - k) : 0.0;
        const double h = heard[n] / 32768.0;
        both += f * h;
        linearEnergy += f * f;
        heardEnergy += h * h;
    }
    for (double f : file)
        fileEnergy += f * f / stretch;
    EXPECT_GT(both / std::sqrt(linearEnergy * heardEnergy), 0.95);
    EXPECT_NEAR(10 * std::log10(heardEnergy / fileEnergy), 0.0, 0.5);
    const auto lastAbove = [](const auto& samples, double level) {
        size_t end = samples.size();
        while (end > 0 && std::fabs(double(samples[end - 1])) < level)
            --end;
        return end;
    };
    const double fileEnds = double(lastAbove(file, 1.0 / 128)) / TDXSound::RecordedRate;
    const double heardEnds = double(lastAbove(heard, 128.0) - start) / rate;
    EXPECT_NEAR(heardEnds, fileEnds, 0.005);
}

TEST_F(DiskSound, EachSoundAloneComesOutSampleForSampleAsConvertedToTheCardsRate)
{
    // The sounds are kept as 16-bit samples at the card's rate: nothing may be lost on the way between
    // the careful conversion and the card, for a loud shot whose peaks are tamed and a long rumble.
    LoadGameSounds(waves);
    ASSERT_TRUE(sound.Initialize());
    const int rate = sound.OutputRate();
    for (const char* name : {"GunShot", "AsteroidBoom"}) {
        SCOPED_TRACE(name);
        const size_t before = Written().size();
        TWaveCollectionItem* item = waves.Find(name);
        item->Play();
        ASSERT_TRUE(WaitUntilQuiet(*item));

        std::vector<float> converted = ResampleSound(DecodeWave(LoadWave(name), TDXSound::RecordedRate).Samples,
                                                     TDXSound::RecordedRate, rate);
        TamePeaks(converted, TDXSound::SinglePeakCeiling, rate);
        std::vector<int16_t> expected;
        for (float s : converted)
            expected.push_back(static_cast<int16_t>(std::lrint(s * 32768.0f)));

        const std::vector<int16_t> heard = Written();
        const size_t heardStart = FirstSound(heard, before), expectedStart = FirstSound(expected);
        ASSERT_LT(heardStart, heard.size());
        ASSERT_GE(heard.size() - heardStart, expected.size() - expectedStart);
        for (size_t i = 0; i + expectedStart < expected.size(); ++i)
            ASSERT_EQ(heard[heardStart + i], expected[expectedStart + i]) << "sample " << i;
    }
    sound.Finalize();
}

TEST_F(DiskSound, OverlappingStartsAreAllHeardInFull)
{
    TWaveCollectionItem& boom = Flat("Boom", 10, 4000);
    ASSERT_TRUE(sound.Initialize());
    boom.Play();
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(boom.PlayingCount(), 1);
    boom.Play();  // the first is still playing: a second copy joins it
    EXPECT_EQ(boom.CopyCount(), 2);
    ASSERT_TRUE(WaitUntilQuiet(boom));
    const double stretch = double(sound.OutputRate()) / TDXSound::RecordedRate;
    sound.Finalize();

    const std::vector<int16_t> heard = Written();
    double total = 0;
    int doubled = 0;
    for (int16_t s : heard) {
        total += s;
        doubled += std::abs(s - 20 * 256) <= 1 ? 1 : 0;
    }
    EXPECT_NEAR(total / (2.0 * 4000 * stretch * 10 * 256), 1.0, 0.001) << "both copies played every sample";
    EXPECT_GT(doubled, 0) << "the copies were heard at the same time";
}

// While nothing sounds the device is paused, and after a longer silence closed, so no audio thread
// wakes; the first sound after the silence wakes it and is heard whole, from its very first sample, at
// the front of a block.
TEST_F(DiskSound, SleepsWhileSilentAndASoundAfterASilenceIsHeardWholeFromItsFirstSample)
{
    ASSERT_TRUE(sound.Initialize());
    EXPECT_TRUE(sound.Sleeping()) << "no sound has played yet";
    const int rate = sound.OutputRate();
    const auto block = static_cast<size_t>(sound.BufferSamples());
    QByteArray ramp(200, 0);
    for (int i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<char>(128 + 1 + i % 100);
    TWaveCollectionItem& item = waves.Add("Ramp", MakeWave(1, 1, rate, 8, ramp));  // no conversion

    // Waits in real time, the message loop running, so the rest check can close the device.
    const auto waitFor = [&](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 6000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    };
    const auto written = [&] { return static_cast<size_t>(QFileInfo(QString::fromStdString(file)).size() / 2); };

    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "after the device was closed" : "after the device was paused");
        item.Play();
        EXPECT_FALSE(sound.Sleeping()) << "a start wakes the device at once";
        ASSERT_TRUE(WaitUntilQuiet(item));
        ASSERT_TRUE(waitFor([&] { return sound.Sleeping(); })) << "the device never paused after the sound";
        if (closed)
            ASSERT_TRUE(waitFor([&] { return sound.Resting(); })) << "the device was never closed";
        else
            std::this_thread::sleep_for(300ms);  // a long silence, paused
        ASSERT_TRUE(sound.Sleeping());

        const size_t askedAt = closed ? 0 : written();  // the disk driver starts its file again on opening
        item.Play();
        EXPECT_FALSE(sound.Sleeping());
        ASSERT_TRUE(WaitUntilQuiet(item));
        const std::vector<int16_t> heard = Written();
        const size_t first = FirstSound(heard, askedAt);
        ASSERT_LT(first + ramp.size(), heard.size());
        for (int i = 0; i < ramp.size(); ++i)
            ASSERT_EQ(heard[first + i], (1 + i % 100) * 256) << "sample " << i;
        EXPECT_EQ(FirstSound(heard, first + ramp.size()), heard.size()) << "and nothing after it";
        // Each sound comes out one look-ahead of the limiter after its place in the block.
        EXPECT_EQ(first % block, TPeakLimiter(rate).Lookahead())
            << "the start is placed at the front of the first block after waking";
        const double latencyMs = 1000.0 * double(first - askedAt) / rate;
        RecordProperty(closed ? "reopen_latency_ms" : "resume_latency_ms", std::to_string(latencyMs));
        EXPECT_LT(latencyMs, 100.0) << "heard within a few blocks of being asked for";
    }
    sound.Finalize();
}

TEST_F(DiskSound, FinishedCopiesAreReusedWhenFiringSteadily)
{
    TWaveCollectionItem& shot = Flat("Shot", 20, 300);
    ASSERT_TRUE(sound.Initialize());
    for (int i = 0; i < 5; ++i) {
        shot.Play();
        ASSERT_TRUE(WaitUntilQuiet(shot));
    }
    EXPECT_EQ(shot.CopyCount(), 1);
    sound.Finalize();
}

TEST_F(DiskSound, FinalizeStopsEverySoundAtOnceAndReleasesTheCopies)
{
    TWaveCollectionItem& tune = Flat("Tune", 30, 40000);  // over three seconds
    ASSERT_TRUE(sound.Initialize());
    tune.Play();
    std::this_thread::sleep_for(150ms);
    QElapsedTimer clock;
    clock.start();
    sound.Finalize();
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(sound.Initialized());
    EXPECT_EQ(tune.CopyCount(), 0);
    EXPECT_EQ(tune.PlayingCount(), 0);

    const std::vector<int16_t> heard = Written();
    const long played = std::count(heard.begin(), heard.end(), static_cast<int16_t>(30 * 256));
    EXPECT_GT(played, 0);
    EXPECT_LT(played, 40000 * double(TDXSound::FallbackRate) / TDXSound::RecordedRate);

    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Written().size(), heard.size()) << "nothing is written once the device is closed";
}

TEST_F(DiskSound, SwitchingBackOnDoesNotReplayTheStoppedSound)
{
    TWaveCollectionItem& tune = Flat("Tune", 30, 40000);
    ASSERT_TRUE(sound.Initialize());
    tune.Play();
    std::this_thread::sleep_for(100ms);
    sound.Finalize();
    ASSERT_TRUE(sound.Initialize());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(tune.PlayingCount(), 0);
    tune.Play();
    EXPECT_EQ(tune.PlayingCount(), 1);
    EXPECT_EQ(tune.CopyCount(), 1);
    sound.Finalize();
}

TEST_F(DiskSound, PlayDoesNothingWhileTheDeviceIsClosed)
{
    TWaveCollectionItem& shot = Flat("Shot", 20, 300);
    shot.Play();
    EXPECT_EQ(shot.CopyCount(), 0);
    EXPECT_EQ(shot.PlayingCount(), 0);
}

TEST(SoundDevice, ADeviceThatCannotOpenReportsFailureQuietly)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    TDXSound sound;
    TDXWaveList waves(sound);
    LoadGameSounds(waves);
    EXPECT_FALSE(sound.Initialize());
    EXPECT_FALSE(sound.Initialized());
    waves.Find("ShipBoom")->Play();
    EXPECT_EQ(waves.Find("ShipBoom")->CopyCount(), 0);
    sound.Finalize();  // harmless when never opened
}

TEST(SoundDevice, OpensOnTheDefaultTestDriverAndClosesAgain)
{
    TDXSound sound;
    ASSERT_TRUE(sound.Initialize());
    EXPECT_TRUE(sound.Initialized());
    EXPECT_TRUE(sound.Initialize()) << "a second call keeps the open device";
    sound.Finalize();
    EXPECT_FALSE(sound.Initialized());
}

TEST(WaveList, FindsSoundsIgnoringCaseAndNamesTheMissingOne)
{
    TDXSound sound;
    TDXWaveList waves(sound);
    LoadGameSounds(waves);
    const struct {
        const char* Name;
        size_t Samples;
    } game[] = {{"GunShot", 2151}, {"AsteroidBoom", 7748}, {"ShipBoom", 11360}, {"LevelDone", 17855},
                {"HighScore", 41926}};
    ASSERT_EQ(waves.Items().size(), 5u);
    for (const auto& g : game) {
        SCOPED_TRACE(g.Name);
        TWaveCollectionItem* item = waves.Find(QString::fromLatin1(g.Name).toLower());
        EXPECT_EQ(item->Name, QLatin1String(g.Name));
        EXPECT_EQ(item->SampleCount(), g.Samples);
        EXPECT_FALSE(item->Looped);
        EXPECT_EQ(item->MaxPlayingCount, 0);
    }
    try {
        waves.Find("GunShots");
        FAIL() << "found a sound that is not there";
    } catch (const EWaveCollectionError& e) {
        EXPECT_STREQ(e.what(), "Wave 'GunShots' not found");
    }
}

TEST(WaveList, OutlivingItsSoundDeviceIsSafe)
{
    auto sound = std::make_unique<TDXSound>();
    TDXWaveList waves(*sound);
    waves.Add("Shot", MakeWave(1, 1, 11025, 8, QByteArray(100, '\x90')));
    sound.reset();
    EXPECT_EQ(waves.DXSound(), nullptr);
    waves.Find("shot")->Play();  // no device: nothing happens
}
