// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Sound command and PlaySound: sounds play only while the mark is set, switching off stops them at
// once, and a sound device that cannot open leaves the mark off without a word.
#include <gtest/gtest.h>

#include "CommandsFixture.h"
#include "platform/app/Exceptions.h"

namespace {
// Drives the play form through its Sound menu item and PlaySound, then checks that the menu mark,
// DXSound and the wave counts agree. A trigger flips the mark and opens or closes the device;
// PlaySound then adds a playing copy to the named wave, or none while the device is closed. The
// names in `sounds` tell which requests got through, so tests clear it before checking for
// silence.
class SoundSwitch : public CommandsFixture {
protected:
    // The result of Find is dereferenced unchecked, so pass only names that the wave list holds.
    TWaveCollectionItem& Wave(const char* name) { return *form->DXWaveList.Find(name); }
};
}  // namespace

TEST_F(SoundSwitch, PlaySoundStartsTheSoundAndReturnsWhileItPlays)
{
    ASSERT_TRUE(form->DXSound.Initialized());
    form->PlaySound("HighScore");  // nearly four seconds long
    EXPECT_EQ(Wave("HighScore").PlayingCount(), 1) << "returned before the sound ended";
    // Another spelling reaches the same wave, so its count rises from 1 to 2, while `sounds` keeps
    // each name as passed.
    form->PlaySound("highscore");
    EXPECT_EQ(Wave("HighScore").PlayingCount(), 2) << "overlapping starts both play";
    EXPECT_EQ(sounds, (QStringList{"HighScore", "highscore"}));
}

TEST_F(SoundSwitch, SwitchingOffStopsThePlayingSoundAndLaterStartsAreSilent)
{
    form->PlaySound("HighScore");
    ASSERT_EQ(Wave("HighScore").PlayingCount(), 1);

    form->SoundMenuItem->trigger();
    EXPECT_FALSE(form->SoundMenuItem->isChecked());
    EXPECT_FALSE(form->DXSound.Initialized());
    EXPECT_EQ(Wave("HighScore").PlayingCount(), 0);
    // Switching off drops the copies themselves; it does not just halt them.
    EXPECT_EQ(Wave("HighScore").CopyCount(), 0);

    sounds.clear();
    form->PlaySound("GunShot");
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(Wave("GunShot").CopyCount(), 0);

    form->SoundMenuItem->trigger();
    EXPECT_TRUE(form->SoundMenuItem->isChecked());
    EXPECT_TRUE(form->DXSound.Initialized());
    EXPECT_EQ(Wave("HighScore").PlayingCount(), 0) << "switching on again does not replay it";
    form->PlaySound("GunShot");
    EXPECT_EQ(Wave("GunShot").PlayingCount(), 1);
}

TEST_F(SoundSwitch, ADeviceThatCannotOpenLeavesTheMarkOffSilently)
{
    form->SoundMenuItem->trigger();  // off
    {
        // The driver name matters when the device opens, so it covers only the switching on;
        // leaving the block ends the override before the last trigger.
        ScopedVariable driver("SDL_AUDIODRIVER", "nonexistent");
        form->SoundMenuItem->trigger();  // on: the device fails
    }
    EXPECT_FALSE(form->SoundMenuItem->isChecked());
    EXPECT_FALSE(form->DXSound.Initialized());
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join("\n").toStdString();
    sounds.clear();
    form->PlaySound("LevelDone");
    EXPECT_TRUE(sounds.isEmpty());

    form->SoundMenuItem->trigger();  // with a working device again
    EXPECT_TRUE(form->SoundMenuItem->isChecked());
    EXPECT_TRUE(form->DXSound.Initialized());
}

TEST(SoundAtCreation, AWindowCreatedWithoutASoundDeviceRunsTheGameSilently)
{
    RecordedErrors().clear();
    // Must be set before the form is built, since the constructor already tries the device.
    ScopedVariable driver("SDL_AUDIODRIVER", "nonexistent");
    auto form = std::make_unique<TGamePlayForm>();
    EXPECT_TRUE(form->GameCreated);
    EXPECT_FALSE(form->SoundMenuItem->isChecked());
    EXPECT_FALSE(form->DXSound.Initialized());
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join("\n").toStdString();
    QStringList heard;
    form->SoundObserver = [&](const QString& name) { heard.append(name); };
    form->StartMenuItemClick();  // "LevelDone" would play
    EXPECT_EQ(form->World->GameState, gsPlaying);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(SoundSwitch, AnUnknownSoundNameIsAnError)
{
    try {
        form->PlaySound("Fanfare");
        FAIL() << "played a sound that is not there";
    } catch (const EWaveCollectionError& e) {
        EXPECT_STREQ(e.what(), "Wave 'Fanfare' not found");
    }
}
