// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameFixture.h"

#include <QAction>

#include "platform/app/VBlankClock.h"

// Makes a play window before each test and destroys it afterwards, while PlayFrames steps the
// world and then draws it, frame by frame.
void GameFixture::SetUp()
{
    VBlankClock::Instance().SetPacing(false);
    form = std::make_unique<TGamePlayForm>();
    form->World->Randomness.FixSeed(12345);
    form->SoundMenuItem->setChecked(true);
    // The observer keeps a pointer to the fixture, whose list collects the names.
    form->SoundObserver = [this](const QString& name) { sounds.append(name); };
}

void GameFixture::TearDown()
{
    form.reset();
}

void GameFixture::PlayFrames(int n)
{
    for (int i = 0; i < n; ++i) {
        form->World->PlayFrame();
        form->DrawPlayFrame();
    }
}
