// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "platform/sound/SoundMixer.h"

class QTimer;
class TDXWaveList;

// The sound device: SDL audio output at the sound card's own rate, mixing every playing copy itself.
class TDXSound {
public:
    static constexpr int RecordedRate = 11025;  // the rate the game's sounds are recorded at
    static constexpr int FallbackRate = 48000;  // when the system does not say what its card runs at
    // A block of the mixer's at most this long: a shot is handed to the device within about a frame and a
    // half of its key on average (the frame that reads the key, then half a block), while the audio thread
    // wakes only about 47 times a second at 48000 Hz.
    static constexpr double MaxBlockSeconds = 0.022;
    // A little under the mixer's limit, so one sound alone never sets the limiter off.
    static constexpr float SinglePeakCeiling = TPeakLimiter::Ceiling - 0.01f;
    // While nothing sounds the device is paused, and after a while closed altogether, so that no audio
    // thread wakes at all; the next sound opens it again. Checked this often (a paused device's thread
    // still wakes for every block, so it is closed within half a second):
    static constexpr int RestCheckMs = 250;

    TDXSound();
    ~TDXSound();
    TDXSound(const TDXSound&) = delete;
    TDXSound& operator=(const TDXSound&) = delete;

    // Opens the system's sound device. When no device can be opened it finalizes itself and returns
    // false; it never throws, so the caller can switch sound off silently.
    bool Initialize();
    // Stops every sound at once, releases every sound copy and the device.
    void Finalize();
    bool Initialized() const { return on_; }

    // While initialized: the rate the sounds are mixed and played at, and the samples the device asks
    // for at a time (one mixing block), as the device granted them.
    int OutputRate() const { return mixer_.Rate(); }
    int BufferSamples() const { return bufferSamples_; }
    // True while nothing has sounded for a while (or ever): the device is paused or, after a longer
    // silence, closed (resting); the next sound wakes it.
    bool Sleeping() const;
    bool Resting() const { return on_ && device_ == 0; }
    // Closes the device if it is asleep: the check the rest timer makes, exposed for tests.
    void RestIfAsleep();

private:
    friend class TDXWaveList;
    friend class TWaveCollectionItem;

    class Lock;  // holds the audio thread off while a wave list goes away

    static void MixBlock(void* userdata, unsigned char* stream, int len);  // the audio thread's callback
    bool Open(int rate, int samples, bool anyRate);
    void WakeIfAsleep();  // after a start: resumes the device if the mixer had paused it, or opens it again
    void CheckRest();

    void Bind(TDXWaveList* list);
    void Unbind(TDXWaveList* list);

    bool on_ = false;      // switched on: a device was opened and sounds play
    uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while switched off or resting
    int bufferSamples_ = 0;
    std::unique_ptr<QTimer> restTimer_;
    int asleepChecks_ = 0;  // rest checks in a row that found the mixer asleep
    TSoundMixer mixer_;
    std::vector<TDXWaveList*> lists_;
};

// One named sound of a wave list.
class TWaveCollectionItem {
public:
    TWaveCollectionItem(TDXWaveList& owner, const QString& name, const QByteArray& wave);
    ~TWaveCollectionItem();

    QString Name;
    bool Looped = false;
    int MaxPlayingCount = 0;  // 0: any number of copies may play at once

    size_t SampleCount() const { return samples_.size(); }  // as recorded
    int RecordedRate() const { return recordedRate_; }

    // Starts the sound and returns at once: the first copy that has finished is reused, otherwise a new
    // copy is made, so overlapping starts are all heard. Does nothing while the device is not initialized.
    void Play();
    // Stops every copy of this sound.
    void Stop();

    int CopyCount() const { return static_cast<int>(copies_.size()); }
    int PlayingCount() const;

private:
    friend class TDXWaveList;
    friend class TDXSound;
    void ReleaseCopies();  // the device is closed, so no copy is being mixed
    using Conversion = std::shared_future<std::vector<int16_t>>;
    // Starts converting the samples to the output rate on a thread of its own, if not done yet, once
    // `after` is done: the careful conversion of the five sounds takes a few hundredths of a second of
    // CPU, which the window that switches sound on would otherwise wait for, and one at a time they
    // leave the other core to that window. Returns the conversion.
    Conversion PrepareFor(int rate, Conversion after = {});
    // The samples at the output rate; waits for their conversion if it is still running (only a sound
    // started within moments of switching sound on can find it so).
    const std::vector<int16_t>& Output();

    TDXWaveList& owner_;
    int recordedRate_ = 0;
    std::vector<int16_t> samples_;
    int outputRate_ = 0;
    Conversion output_;  // the samples at the output rate, once converted
    std::vector<std::unique_ptr<TSoundCopy>> copies_;
};

// The named list of sounds, bound to a sound device.
class TDXWaveList {
public:
    explicit TDXWaveList(TDXSound& sound);
    ~TDXWaveList();
    TDXWaveList(const TDXWaveList&) = delete;
    TDXWaveList& operator=(const TDXWaveList&) = delete;

    // Adds a sound from RIFF WAVE data; raises Exception for data that is not uncompressed PCM.
    TWaveCollectionItem& Add(const QString& name, const QByteArray& wave);

    // The sound of that name, letter case ignored; raises EWaveCollectionError "Wave '%s' not found".
    TWaveCollectionItem* Find(const QString& name) const;

    const std::vector<std::unique_ptr<TWaveCollectionItem>>& Items() const { return items_; }
    TDXSound* DXSound() const { return sound_; }

private:
    friend class TDXSound;
    void ReleaseCopies();

    TDXSound* sound_;
    std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};

// The game's five sounds, "GunShot", "AsteroidBoom", "ShipBoom", "LevelDone" and "HighScore", from the
// program's resources.
void LoadGameSounds(TDXWaveList& list);
