#include "platform/Sound.h"

#include <QFile>
#include <SDL.h>
#include <algorithm>
#include <chrono>

#include "platform/Exceptions.h"
#include "platform/PeakLimiter.h"
#include "platform/Resampler.h"
#include "platform/WaveData.h"

class TDXSound::Lock {
public:
    explicit Lock(const TDXSound& sound) : device_(sound.device_)
    {
        if (device_)
            SDL_LockAudioDevice(device_);
    }
    ~Lock()
    {
        if (device_)
            SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

namespace {

// A little under the mixer's limit, so one sound alone never sets the limiter off.
constexpr float SinglePeakCeiling = TPeakLimiter::Ceiling - 0.01f;

int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void MixCallback(void* userdata, Uint8* stream, int len)
{
    auto* mixer = static_cast<TSoundMixer*>(userdata);
    mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t),
               SteadyNanoseconds());
}

// The rate the system's sound card runs at, so SDL has nothing to convert; the disk and dummy drivers
// do not say, and take the common rate of today's cards.
int DeviceRate()
{
    SDL_AudioSpec card{};
    if (SDL_GetDefaultAudioInfo(nullptr, &card, 0) == 0 && card.freq >= 8000 && card.freq <= 384000)
        return card.freq;
    return TDXSound::FallbackRate;
}

// The largest power of two that keeps one block within the buffer limit at `rate`.
Uint16 BufferFor(int rate)
{
    Uint16 samples = 64;
    while (samples * 2 <= TDXSound::MaxBufferSeconds * rate && samples < 8192)
        samples = static_cast<Uint16>(samples * 2);
    return samples;
}

}  // namespace

TDXSound::~TDXSound()
{
    Finalize();
    for (TDXWaveList* list : lists_)
        list->sound_ = nullptr;
}

bool TDXSound::Initialize()
{
    if (Initialized())
        return true;
    // SDL must leave SIGINT and SIGTERM to the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;

    // Mixed at the card's own rate: the sounds are converted once, carefully, rather than by SDL on
    // every block. SDL still adapts the sample format and channels if the card wants others.
    SDL_AudioSpec want{};
    want.freq = DeviceRate();
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BufferFor(want.freq);  // under 12 ms: a shot is heard with the frame that fired it
    want.callback = MixCallback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferSamples_ = have.samples;
    mixer_.Prepare(have.freq);  // the device is still paused: no audio thread mixes yet
    for (TDXWaveList* list : lists_)
        for (const auto& item : list->Items())
            item->PrepareFor(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void TDXSound::Finalize()
{
    if (!Initialized())
        return;
    // Closing the device ends the audio thread, so every sound stops at once.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    bufferSamples_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer_.Reset();
    for (TDXWaveList* list : lists_)
        list->ReleaseCopies();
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
    : Name(name), owner_(owner), wave_(wave)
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

TWaveCollectionItem::~TWaveCollectionItem() = default;

void TWaveCollectionItem::PrepareFor(int rate)
{
    if (rate == outputRate_)
        return;
    output_ = ResampleSound(samples_, recordedRate_, rate);
    TamePeaks(output_, SinglePeakCeiling, rate);
    outputRate_ = rate;
}

void TWaveCollectionItem::Play()
{
    TDXSound* sound = owner_.DXSound();
    if (!sound || !sound->Initialized() || output_.empty())
        return;
    const int64_t now = SteadyNanoseconds();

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
    sound->mixer_.Start(*chosen, output_.data(), output_.size(), Looped, now);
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
