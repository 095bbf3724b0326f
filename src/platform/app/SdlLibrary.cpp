// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <utility>

namespace {
// Binds each function it is given and collects the names of those the library lacks.
class TBinder {
public:
    explicit TBinder(void* library) : library_(library) {}

    template <typename F>
    TBinder& operator()(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(library_, name));
        if (!function)
            missing_ += (missing_.empty() ? "" : ", ") + std::string(name);
        return *this;
    }
    // The names missing since the last call, and starts a new group.
    std::string TakeMissing() { return std::exchange(missing_, {}); }

private:
    void* library_;
    std::string missing_;
};

void Say(std::string& complaint, const std::string& what)
{
    complaint += (complaint.empty() ? "Kelvari: " : "; ") + what;
}
}  // namespace

TSdlOpening OpenSdlLibrary(const char* file)
{
    TSdlOpening opening;
    // Loaded for good: the audio thread and the joystick live until the program ends.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        Say(opening.Complaint, std::string("no sound and no joystick: SDL 2 (") + file + ") cannot be loaded"
                                   + (reason ? std::string(": ") + reason : std::string()));
        return opening;
    }
    auto sdl = std::make_unique<TSdlLibrary>();
    TBinder bind(handle);
    decltype(&::SDL_SetHintWithPriority) setHintWithPriority = nullptr;
    bind(setHintWithPriority, "SDL_SetHintWithPriority")(sdl->InitSubSystem, "SDL_InitSubSystem")(
        sdl->QuitSubSystem, "SDL_QuitSubSystem");
    if (const std::string missing = bind.TakeMissing(); !missing.empty()) {
        Say(opening.Complaint, std::string("no sound and no joystick: ") + file + " lacks " + missing);
        return opening;
    }

    bind(sdl->OpenAudioDevice, "SDL_OpenAudioDevice")(sdl->CloseAudioDevice, "SDL_CloseAudioDevice")(
        sdl->PauseAudioDevice, "SDL_PauseAudioDevice")(sdl->GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus")(
        sdl->LockAudioDevice, "SDL_LockAudioDevice")(sdl->UnlockAudioDevice, "SDL_UnlockAudioDevice");
    const std::string soundMissing = bind.TakeMissing();
    sdl->Sound = soundMissing.empty();
    if (!sdl->Sound)
        Say(opening.Complaint, std::string("no sound: ") + file + " lacks " + soundMissing);
    bind(sdl->GetDefaultAudioInfo, "SDL_GetDefaultAudioInfo");
    bind.TakeMissing();  // an SDL before 2.24: the sound card's rate is not asked

    bind(sdl->JoystickEventState, "SDL_JoystickEventState")(sdl->NumJoysticks, "SDL_NumJoysticks")(
        sdl->JoystickOpen, "SDL_JoystickOpen")(sdl->JoystickClose, "SDL_JoystickClose")(
        sdl->JoystickUpdate, "SDL_JoystickUpdate")(sdl->JoystickGetAttached, "SDL_JoystickGetAttached")(
        sdl->JoystickNumAxes, "SDL_JoystickNumAxes")(sdl->JoystickGetAxis, "SDL_JoystickGetAxis")(
        sdl->JoystickNumHats, "SDL_JoystickNumHats")(sdl->JoystickGetHat, "SDL_JoystickGetHat")(
        sdl->JoystickNumButtons, "SDL_JoystickNumButtons")(sdl->JoystickGetButton, "SDL_JoystickGetButton")(
        sdl->JoystickInstanceID, "SDL_JoystickInstanceID")(sdl->EventState, "SDL_EventState")(
        sdl->PeepEvents, "SDL_PeepEvents");
    const std::string joystickMissing = bind.TakeMissing();
    sdl->Joystick = joystickMissing.empty();
    if (!sdl->Joystick)
        Say(opening.Complaint, std::string("no joystick: ") + file + " lacks " + joystickMissing);

    bind(sdl->IsGameController, "SDL_IsGameController")(sdl->GameControllerOpen, "SDL_GameControllerOpen")(
        sdl->GameControllerClose, "SDL_GameControllerClose")(
        sdl->GameControllerGetJoystick, "SDL_GameControllerGetJoystick")(
        sdl->GameControllerGetAxis, "SDL_GameControllerGetAxis")(
        sdl->GameControllerGetButton, "SDL_GameControllerGetButton");
    // Without them the joystick still works, each pad read by its raw axes and buttons: not worth a word.
    sdl->GameController = sdl->Joystick && bind.TakeMissing().empty();

    // Overriding, so that not even an SDL_NO_SIGNAL_HANDLERS=0 in the environment brings them back:
    // otherwise SDL would turn them into events the program never reads.
    setHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    opening.Library = std::move(sdl);
    return opening;
}

namespace {
// The library, kept for the whole run. Held here as well as in the loading's future, which static
// destruction takes away at exit while the audio thread may still be using the library; volatile, as
// nothing reads it and the compiler would otherwise drop it.
const TSdlLibrary* volatile loadedLibrary = nullptr;

const TSdlLibrary* Open()
{
    TSdlOpening opening = OpenSdlLibrary(SdlLibraryName);
    if (!opening.Complaint.empty())
        std::fprintf(stderr, "%s\n", opening.Complaint.c_str());
    loadedLibrary = opening.Library.release();
    return loadedLibrary;
}

std::once_flag loadingStarted;
std::shared_future<const TSdlLibrary*> loading;

template <typename F>
void StartLoading(std::launch how, F load)
{
    std::call_once(loadingStarted, [&] { loading = std::async(how, load).share(); });
}
}  // namespace

void LoadSdlInBackground()
{
    StartLoading(std::launch::async, [] {
        const TSdlLibrary* sdl = Open();
        if (sdl && sdl->Joystick && sdl->InitSubSystem(SDL_INIT_JOYSTICK) == 0)
            sdl->JoystickEventState(SDL_IGNORE);  // polled: its events would pile up unread
        return sdl;
    });
}

const TSdlLibrary* Sdl()
{
    // Opened here, on the caller's thread, unless a loading in the background came first; only the first
    // caller waits on the loading, every later call (the audio thread's among them) reads the pointer.
    static const TSdlLibrary* const library = [] {
        StartLoading(std::launch::deferred, Open);
        return loading.get();
    }();
    return library;
}
