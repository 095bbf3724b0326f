#include "platform/Sound.h"

#include <QFile>
#include <SDL.h>
#include <algorithm>

#include "platform/Exceptions.h"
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

void MixCallback(void* userdata, Uint8* stream, int len)
{
    auto* mixer = static_cast<TSoundMixer*>(userdata);
    mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t));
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

    // Ask for what the mixer produces; SDL converts to whatever the hardware wants.
    SDL_AudioSpec want{};
    want.freq = MixingRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 256;  // about 23 ms: a shot is heard with the frame that fired it
    want.callback = MixCallback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer_.DetachAll();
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
                mixer_.Detach(copy.get());
    }
    lists_.erase(std::remove(lists_.begin(), lists_.end(), list), lists_.end());
}

TWaveCollectionItem::TWaveCollectionItem(TDXWaveList& owner, const QString& name, const QByteArray& wave)
    : Name(name), owner_(owner), wave_(wave), samples_(DecodeWave(wave, TDXSound::MixingRate).Samples)
{
}

TWaveCollectionItem::~TWaveCollectionItem() = default;

void TWaveCollectionItem::Play()
{
    TDXSound* sound = owner_.DXSound();
    if (!sound || !sound->Initialized() || samples_.empty())
        return;

    TSoundCopy* chosen = nullptr;
    {
        TDXSound::Lock lock(*sound);
        for (const auto& copy : copies_)
            if (!copy->Playing) {
                chosen = copy.get();
                break;
            }
        if (!chosen && MaxPlayingCount > 0 && CopyCount() >= MaxPlayingCount)
            chosen = copies_.front().get();  // at the limit the oldest copy starts over
    }
    if (!chosen) {
        // Made outside the lock so the audio thread is never held up by an allocation.
        auto copy = std::make_unique<TSoundCopy>();
        copy->Samples = samples_.data();
        copy->Length = samples_.size();
        chosen = copy.get();
        copies_.push_back(std::move(copy));
    }
    TDXSound::Lock lock(*sound);
    sound->mixer_.Attach(chosen);
    chosen->Position = 0;
    chosen->Looped = Looped;
    chosen->Playing = true;
}

void TWaveCollectionItem::Stop()
{
    TDXSound* sound = owner_.DXSound();
    if (!sound)
        return;
    TDXSound::Lock lock(*sound);
    for (const auto& copy : copies_)
        copy->Playing = false;
}

int TWaveCollectionItem::PlayingCount() const
{
    TDXSound* sound = owner_.DXSound();
    if (!sound)
        return 0;
    TDXSound::Lock lock(*sound);
    return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [](const auto& c) { return c->Playing; }));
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
