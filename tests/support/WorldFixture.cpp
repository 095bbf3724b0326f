// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WorldFixture.h"

#include "game/Catalogue.h"

// Runs the game world without a window: the host loads the play images, SetUp() builds the world
// on it and fixes the seed so that random choices repeat, and PlayFrames() advances it.
TTestHost::TTestHost()
{
    LoadGamePlayImages(Images);
}

void WorldFixture::SetUp()
{
    world = std::make_unique<TGameWorld>(host, nullptr);
    world->Randomness.FixSeed(12345);
}

void WorldFixture::TearDown()
{
    world.reset();
}

void WorldFixture::PlayFrames(int n)
{
    for (int i = 0; i < n; ++i)
        world->PlayFrame();
}
