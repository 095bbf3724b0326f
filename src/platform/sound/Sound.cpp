// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/Sound.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/app/Exceptions.h"
#include "platform/sound/PeakLimiter.h"
#include "platform/sound/Resampler.h"
#include "platform/app/SdlLibrary.h"
#include "platform/sound/WaveData.h"

class TDXSound::Lock {
public:
    explicit Lock(const TDXSound& sound) : device_(sound.device_)
    {
        if (device_)
            Sdl()->LockAudioDevice(device_);
    }
    ~Lock()
    {
        if (device_)
            Sdl()->UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

namespace {


int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The rate the system's sound card runs at, so SDL has nothing to convert; the disk and dummy drivers
// do not say, nor does an SDL before 2.24, and take the common rate of today's cards.
int DeviceRate()
{
    SDL_AudioSpec card{};
    if (Sdl()->GetDefaultAudioInfo && Sdl()->GetDefaultAudioInfo(nullptr, &card, 0) == 0 && card.freq >= 8000
        && card.freq <= 384000)
        return card.freq;
    return TDXSound::FallbackRate;
}

// The largest power of two that keeps one block within the limit at `rate`.
Uint16 BlockFor(int rate)
{
    Uint16 samples = 64;
    while (samples * 2 <= TDXSound::MaxBlockSeconds * rate && samples < 8192)
        samples = static_cast<Uint16>(samples * 2);
    return samples;
}

}  // namespace

void TDXSound::MixBlock(void* userdata, unsigned char* stream, int len)
{
    auto* sound = static_cast<TDXSound*>(userdata);
    sound->mixer_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t),
                      SteadyNanoseconds());
    // A paused device no longer mixes; SDL takes no lock for a call from the audio thread itself.
    if (sound->mixer_.FallAsleep())
        Sdl()->PauseAudioDevice(sound->device_, 1);
}

TDXSound::TDXSound() : restTimer_(std::make_unique<QTimer>())
{
    restTimer_->setInterval(RestCheckMs);
    QObject::connect(restTimer_.get(), &QTimer::timeout, [this] { CheckRest(); });
}

TDXSound::~TDXSound()
{
    Finalize();
    for (TDXWaveList* list : lists_)
        list->sound_ = nullptr;
}

bool TDXSound::Open(int rate, int samples, bool anyRate)
{
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(samples);
    want.callback = MixBlock;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer mixes blocks of whatever size the device takes: were SDL to hold it to the size asked for,
    // it would put a buffer of its own between the two, adding its length to every sound's delay.
    int allowed = SDL_AUDIO_ALLOW_SAMPLES_CHANGE;
    if (anyRate)
        allowed |= SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
    // Opened paused: the mixer is asleep until a sound starts.
    device_ = Sdl()->OpenAudioDevice(nullptr, 0, &want, &have, allowed);
    if (device_ == 0)
        return false;
    bufferSamples_ = have.samples;
    if (anyRate)
        mixer_.Prepare(have.freq);  // no audio thread mixes yet
    asleepChecks_ = 0;
    restTimer_->start();
    return true;
}

bool TDXSound::Initialize()
{
    if (Initialized())
        return true;
    // Without the library, or one without sound, there is no sound, as without a device.
    const TSdlLibrary* sdl = Sdl();
    if (!sdl || !sdl->Sound || sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;

    // Mixed at the card's own rate: the sounds are converted once, carefully, rather than by SDL on
    // every block. SDL still adapts the sample format and channels if the card wants others.
    const int rate = DeviceRate();
    if (!Open(rate, BlockFor(rate), true)) {
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    on_ = true;
    TWaveCollectionItem::Conversion previous;
    for (TDXWaveList* list : lists_)
        for (const auto& item : list->Items())
            previous = item->PrepareFor(mixer_.Rate(), previous);
    return true;
}

void TDXSound::Finalize()
{
    if (!Initialized())
        return;
    restTimer_->stop();
    // Closing the device ends the audio thread, so every sound stops at once.
    if (device_)
        Sdl()->CloseAudioDevice(device_);
    device_ = 0;
    on_ = false;
    bufferSamples_ = 0;
    Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    mixer_.Reset();
    for (TDXWaveList* list : lists_)
        list->ReleaseCopies();
}

void TDXSound::WakeIfAsleep()
{
    if (!mixer_.WakeUp())
        return;
    // Opened again exactly as before, so the sounds already converted and the start just queued fit it.
    if (device_ == 0 && !Open(mixer_.Rate(), bufferSamples_, false)) {
        Finalize();  // the device went away: sound is switched off silently
        return;
    }
    Sdl()->PauseAudioDevice(device_, 0);
}

bool TDXSound::Sleeping() const
{
    return Resting() || (on_ && Sdl()->GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED);
}

void TDXSound::CheckRest()
{
    asleepChecks_ = mixer_.Asleep() ? asleepChecks_ + 1 : 0;
    if (asleepChecks_ >= 2)  // asleep for at least one whole check
        RestIfAsleep();
}

void TDXSound::RestIfAsleep()
{
    if (device_ == 0)
        return;
    {
        // Held off, the audio thread cannot be between falling asleep and finding a late start.
        Lock lock(*this);
        if (!mixer_.Asleep())
            return;
    }
    // No start can arrive meanwhile: starts come from this thread. The paused device has nothing to
    // play, so closing it loses nothing; the mixer stays asleep and the next start opens it again.
    restTimer_->stop();
    Sdl()->CloseAudioDevice(device_);
    device_ = 0;
}

void TDXSound::Bind(TDXWaveList* list)
{
    lists_.push_back(list);
}

void TDXSound::Unbind(TDXWaveList* list)
{
    {
        Lock lock(*this);
        for (const auto& item : list->Items())
            for (const auto& copy : item->copies_)
                mixer_.Forget(*copy);
    }
    lists_.erase(std::remove(lists_.begin(), lists_.end(), list), lists_.end());
}

TWaveCollectionItem::TWaveCollectionItem(TDXWaveList& owner, const QString& name, const QByteArray& wave)
    : Name(name), owner_(owner)
{
    // Decoded at the rate it was recorded at; the output rate is reached by the careful converter.
    TWaveSamples decoded = DecodeWave(wave, TDXSound::RecordedRate);
    if (decoded.SourceRate != TDXSound::RecordedRate)
        decoded = DecodeWave(wave, decoded.SourceRate);
    recordedRate_ = decoded.SourceRate;
    samples_ = std::move(decoded.Samples);
    if (TDXSound* sound = owner_.DXSound(); sound && sound->Initialized())
        PrepareFor(sound->OutputRate());
}

TWaveCollectionItem::~TWaveCollectionItem()
{
    // Its conversion reads the samples until it is done; a copy of it may be waited on elsewhere.
    if (output_.valid())
        output_.wait();
}

namespace {
// The samples as the mixer will play them. Rounded as the mixer rounds what it sends out, so a sound that
// plays alone comes out exactly as converted, and overlapping ones within half a step per copy (over
// 90 dB down). Kept as 16-bit samples, half the room of floats.
std::vector<int16_t> ConvertForOutput(const std::vector<int16_t>& samples, int fromRate, int toRate)
{
    std::vector<float> converted = ResampleSound(samples, fromRate, toRate);
    TamePeaks(converted, TDXSound::SinglePeakCeiling, toRate);
    std::vector<int16_t> rounded(converted.size());
    std::transform(converted.begin(), converted.end(), rounded.begin(), [](float s) {
        return static_cast<int16_t>(std::clamp(std::lrint(s * 32768.0f), -32768L, 32767L));
    });
    return rounded;
}
}  // namespace

TWaveCollectionItem::Conversion TWaveCollectionItem::PrepareFor(int rate, Conversion after)
{
    if (rate == outputRate_)
        return output_;
    if (output_.valid())
        output_.wait();  // a conversion to an earlier rate still reads the samples
    outputRate_ = rate;
    output_ = std::async(std::launch::async, [this, rate, after] {
                  if (after.valid())
                      after.wait();
                  return ConvertForOutput(samples_, recordedRate_, rate);
              }).share();
    return output_;
}

const std::vector<int16_t>& TWaveCollectionItem::Output()
{
    static const std::vector<int16_t> none;
    return output_.valid() ? output_.get() : none;
}

void TWaveCollectionItem::Play()
{
    TDXSound* sound = owner_.DXSound();
    if (!sound || !sound->Initialized())
        return;
    const int64_t now = SteadyNanoseconds();
    const std::vector<int16_t>& output = Output();
    if (output.empty())
        return;

    TSoundCopy* chosen = nullptr;
    for (const auto& copy : copies_)
        if (!copy->Playing()) {
            chosen = copy.get();
            break;
        }
    if (!chosen && MaxPlayingCount > 0 && CopyCount() >= MaxPlayingCount)
        chosen = copies_.front().get();  // at the limit the oldest copy starts over
    if (!chosen) {
        copies_.push_back(std::make_unique<TSoundCopy>());
        chosen = copies_.back().get();
    }
    sound->mixer_.Start(*chosen, output.data(), output.size(), Looped, now);
    sound->WakeIfAsleep();
}

void TWaveCollectionItem::Stop()
{
    TDXSound* sound = owner_.DXSound();
    if (!sound || !sound->Initialized())
        return;
    for (const auto& copy : copies_)
        if (copy->Playing())
            sound->mixer_.Stop(*copy);
}

int TWaveCollectionItem::PlayingCount() const
{
    return static_cast<int>(
        std::count_if(copies_.begin(), copies_.end(), [](const auto& c) { return c->Playing(); }));
}

void TWaveCollectionItem::ReleaseCopies()
{
    copies_.clear();
}

TDXWaveList::TDXWaveList(TDXSound& sound) : sound_(&sound)
{
    sound.Bind(this);
}

TDXWaveList::~TDXWaveList()
{
    if (sound_)
        sound_->Unbind(this);
}

TWaveCollectionItem& TDXWaveList::Add(const QString& name, const QByteArray& wave)
{
    items_.push_back(std::make_unique<TWaveCollectionItem>(*this, name, wave));
    return *items_.back();
}

TWaveCollectionItem* TDXWaveList::Find(const QString& name) const
{
    for (const auto& item : items_)
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    throw EWaveCollectionError(QStringLiteral("Wave '%1' not found").arg(name).toStdString());
}

void TDXWaveList::ReleaseCopies()
{
    for (const auto& item : items_)
        item->ReleaseCopies();
}

void LoadGameSounds(TDXWaveList& list)
{
    static const char* const Names[] = {"GunShot", "AsteroidBoom", "ShipBoom", "LevelDone", "HighScore"};
    for (const char* name : Names) {
        QFile file(QStringLiteral(":/assets/%1.wav").arg(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Sound '%1' is missing from the program").arg(QLatin1String(name)).toStdString());
        list.Add(QLatin1String(name), file.readAll());
    }
}
