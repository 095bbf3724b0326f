// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "game/GameWorld.h"
#include "engine/ImageList.h"

// A host without a window: the input states and the field size are set by the test, sounds and state
// changes are recorded, nothing is drawn.
class TTestHost : public TGameHost {
public:
    TTestHost();

    const TDXInputStates& InputStates() const override { return Inputs; }
    void PlaySound(const QString& name) override { Sounds.append(name); }
    const TDXImageList& Sheets() const override { return Images; }
    int FieldWidth() const override { return Width; }
    int FieldHeight() const override { return Height; }
    uint32_t NewShipSeed() override { return Seed; }
    void SetTimerEnabled(bool enabled) override { TimerEnabled = enabled; }

    TDXImageList Images;
    TDXInputStates Inputs;
    QStringList Sounds;
    int Width = 636, Height = 476;  // the windowed drawing area
    uint32_t Seed = 1;
    bool TimerEnabled = false;
};

// A fresh game world for each test, with a fixed random seed, on a host without a window.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n play frames (moves, removal and the level decision).
    void PlayFrames(int n);
    TSpriteEngine& Engine() { return world->SpriteEngine.Engine; }

    template <typename T>
    int CountOf() const
    {
        int n = 0;
        for (int i = 0; i < world->SpriteEngine.Engine.Count(); ++i)
            n += dynamic_cast<T*>(world->SpriteEngine.Engine.Sprite(i)) != nullptr;
        return n;
    }
    template <typename T>
    T* FirstOf() const
    {
        for (int i = 0; i < world->SpriteEngine.Engine.Count(); ++i)
            if (auto* s = dynamic_cast<T*>(world->SpriteEngine.Engine.Sprite(i)))
                return s;
        return nullptr;
    }

    TTestHost host;
    std::unique_ptr<TGameWorld> world;
    QStringList& sounds = host.Sounds;
};
