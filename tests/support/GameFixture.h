// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "play/GamePlayForm.h"

// A fresh play window for each test, with a fixed random seed, frames unpaced, and the sounds started
// recorded instead of played.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n play frames (moves, removal, drawing and the level decision), without the timer.
    void PlayFrames(int n);
    // Counts the game objects of one kind in the sprite engine.
    template <typename T>
    int CountOf() const
    {
        int n = 0;
        for (int i = 0; i < form->World->SpriteEngine.Engine.Count(); ++i)
            n += dynamic_cast<T*>(form->World->SpriteEngine.Engine.Sprite(i)) != nullptr;
        return n;
    }
    template <typename T>
    T* FirstOf() const
    {
        for (int i = 0; i < form->World->SpriteEngine.Engine.Count(); ++i)
            if (auto* s = dynamic_cast<T*>(form->World->SpriteEngine.Engine.Sprite(i)))
                return s;
        return nullptr;
    }

    std::unique_ptr<TGamePlayForm> form;
    QStringList sounds;
};
