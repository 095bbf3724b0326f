// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own sound output, recorded by SDL's disk driver while the game runs at its real pace:
// the two "LevelDone" of a game's start and the "ShipBoom" that restarts every frame while an asteroid
// stays on an exploding ship must not clip, though both are far louder than full scale when summed.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "CommandsFixture.h"
#include "game/AsteroidSprite.h"
#include "game/PlayerSprite.h"
#include "support/SoundSamples.h"

namespace {

using Clock = std::chrono::steady_clock;

class RecordedSound : public CommandsFixture {
protected:
    QTemporaryDir dir;
    QString file = dir.path() + "/game.raw";
    ScopedVariable driver{"SDL_AUDIODRIVER", "disk"};
    ScopedVariable output{"SDL_DISKAUDIOFILE", file.toLocal8Bit().constData()};

    int Rate() const { return form->DXSound.OutputRate(); }
    size_t RecordedSoFar() const { return static_cast<size_t>(QFileInfo(file).size() / 2); }

    // Play frames at the game's own 60 a second, as the frame timer would, for `seconds`.
    void PlayInRealTime(double seconds, const std::function<void()>& eachFrame = {})
    {
        const auto frame = std::chrono::microseconds(16667);
        auto next = Clock::now();
        for (int i = 0; i < seconds * 60; ++i) {
            if (eachFrame)
                eachFrame();
            form->World->PlayFrame();
            next += frame;
            std::this_thread::sleep_until(next);
        }
    }

    std::vector<int16_t> Recording()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the last blocks reach the file
        form->DXSound.Finalize();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = f.readAll();
        std::vector<int16_t> samples(static_cast<size_t>(raw.size()) / 2);
        std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
        return samples;
    }

    struct Stretch {
        double AtFullScale = 0;  // fraction of the samples
        double Peak = 0;         // of full scale
        size_t Sounding = 0;     // samples louder than a whisper
    };
    static Stretch Measure(const std::vector<int16_t>& s, size_t from, size_t count)
    {
        Stretch m;
        size_t full = 0, n = 0;
        for (size_t i = from; i < std::min(s.size(), from + count); ++i, ++n) {
            const int level = std::abs(int{s[i]});
            full += level >= 32767;
            m.Peak = std::max(m.Peak, level / 32768.0);
            m.Sounding += level > 256;
        }
        m.AtFullScale = n ? double(full) / n : 0.0;
        return m;
    }
};

}  // namespace

TEST_F(RecordedSound, TheOpeningTuneOfAGameDoesNotClip)
{
    ASSERT_TRUE(form->DXSound.Initialized());
    form->StartMenuItemClick();
    PlayInRealTime(2.2);
    ASSERT_GE(sounds.count("LevelDone"), 2) << sounds.join(", ").toStdString();
    const int rate = Rate();
    const std::vector<int16_t> heard = Recording();

    const size_t start = FirstSound(heard);
    ASSERT_LT(start, heard.size());
    const Stretch first2s = Measure(heard, start, static_cast<size_t>(2 * rate));
    RecordProperty("FullScalePercent", std::to_string(100 * first2s.AtFullScale));
    std::printf("first 2 s after Start: %.4f %% of the samples at full scale, peak %.3f\n",
                100 * first2s.AtFullScale, first2s.Peak);
    EXPECT_LT(first2s.AtFullScale, 0.001);
    EXPECT_GT(first2s.Peak, 0.8) << "the tune is heard at its full level";
    // Both copies play to the end: sound for well over the 1.62 s of one.
    EXPECT_GT(first2s.Sounding, static_cast<size_t>(1.3 * rate));
}

TEST_F(RecordedSound, AShipLostUnderAnAsteroidDoesNotClip)
{
    ASSERT_TRUE(form->DXSound.Initialized());
    form->StartMenuItemClick();
    form->World->PlayFrame();  // the empty level 0 gives way to level 1
    auto* ship = FirstOf<TPlayer1Sprite>();
    auto* rock = FirstOf<TAsteroidSprite>();
    ASSERT_TRUE(ship && rock);
    ship->Age = Rules::InvincibleDuration;  // no waiting for the new ship's invincibility to run out
    // The level's tune first, so the ship's explosion is heard alone.
    while (form->DXWaveList.Find("LevelDone")->PlayingCount() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    sounds.clear();
    const size_t from = RecordedSoFar();
    PlayInRealTime(1.5, [&] {
        rock->X = ship->X;
        rock->Y = ship->Y;
        rock->Speed = 0;
    });
    ASSERT_GT(sounds.count("ShipBoom"), 30) << "the explosion restarts while the asteroid stays";
    const int rate = Rate();
    const std::vector<int16_t> heard = Recording();

    const Stretch loss = Measure(heard, from, static_cast<size_t>(1.6 * rate));
    std::printf("ship loss under an asteroid: %.4f %% of the samples at full scale, peak %.3f\n",
                100 * loss.AtFullScale, loss.Peak);
    EXPECT_LT(loss.AtFullScale, 0.005);
    EXPECT_GT(loss.Peak, 0.8) << "the explosion is heard at its full level";
}
