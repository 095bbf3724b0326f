// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongRecording.h"

#include <random>

#include "engine/ImageList.h"
#include "game/Catalogue.h"
#include "game/GameWorld.h"
#include "game/Recording.h"

namespace {
constexpr int FieldW = 636, FieldH = 476;  // the windowed drawing area

// The world's host while the recording is made: inputs from the player below, seeds written as given.
class TRecordingHost : public TGameHost {
public:
    TRecordingHost(TRecordingWriter& writer, unsigned seed) : writer_(writer), seeds_(seed)
    {
        LoadGamePlayImages(images_);
    }

    TDXInputStates Inputs;

    const TDXInputStates& InputStates() const override { return Inputs; }
    void PlaySound(const QString&) override {}
    const TDXImageList& Sheets() const override { return images_; }
    int FieldWidth() const override { return FieldW; }
    int FieldHeight() const override { return FieldH; }
    uint32_t NewShipSeed() override
    {
        const uint32_t seed = seeds_() % 86400000u;  // a time of day in milliseconds, as the clock gives
        writer_.Seed(seed);
        return seed;
    }
    void SetTimerEnabled(bool) override {}

private:
    TRecordingWriter& writer_;
    std::mt19937 seeds_;
    TDXImageList images_;
};
}  // namespace

long long WriteLongRecording(const QString& path, long long frames, unsigned seed)
{
    TRecordingWriter writer(path);
    TRecordingHost host(writer, seed * 104729u + 1u);
    TGameWorld world(host, nullptr);
    std::mt19937 dice(seed);
    writer.Field(FieldW, FieldH);
    long long frame = 0;
    int runLeft = 0;
    while (frame < frames) {
        if (world.GameState == gsStopped) {
            writer.Start();
            world.StartNewGame();
        }
        if (runLeft-- <= 0) {
            runLeft = int(dice() % 8);
            host.Inputs = InputStatesFromBits(dice() % 16 | (dice() % 4 ? 16 : 0));  // fire held mostly
        }
        writer.Tick(host.Inputs);
        ++frame;
        world.RunStateTick();
    }
    writer.Finish();
    return frame;
}
