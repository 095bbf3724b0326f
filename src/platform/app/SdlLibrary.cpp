// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/SdlLibrary.h"

#include <dlfcn.h>

#include <future>
#include <mutex>

namespace {
// SDL 2's stable binary interface.
constexpr const char* LibraryName = "libSDL2-2.0.so.0";

template <typename F>
bool Bind(void* library, F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const TSdlLibrary* Open()
{
    // Loaded for good: the audio thread and the joystick live until the program ends.
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static TSdlLibrary sdl{};
    decltype(&::SDL_SetHintWithPriority) setHintWithPriority = nullptr;
    const bool complete = Bind(library, setHintWithPriority, "SDL_SetHintWithPriority")
                          && Bind(library, sdl.InitSubSystem, "SDL_InitSubSystem")
                          && Bind(library, sdl.QuitSubSystem, "SDL_QuitSubSystem")
                          && Bind(library, sdl.GetDefaultAudioInfo, "SDL_GetDefaultAudioInfo")
                          && Bind(library, sdl.OpenAudioDevice, "SDL_OpenAudioDevice")
                          && Bind(library, sdl.CloseAudioDevice, "SDL_CloseAudioDevice")
                          && Bind(library, sdl.PauseAudioDevice, "SDL_PauseAudioDevice")
                          && Bind(library, sdl.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus")
                          && Bind(library, sdl.LockAudioDevice, "SDL_LockAudioDevice")
                          && Bind(library, sdl.UnlockAudioDevice, "SDL_UnlockAudioDevice")
                          && Bind(library, sdl.JoystickEventState, "SDL_JoystickEventState")
                          && Bind(library, sdl.NumJoysticks, "SDL_NumJoysticks")
                          && Bind(library, sdl.JoystickOpen, "SDL_JoystickOpen")
                          && Bind(library, sdl.JoystickClose, "SDL_JoystickClose")
                          && Bind(library, sdl.JoystickUpdate, "SDL_JoystickUpdate")
                          && Bind(library, sdl.JoystickGetAttached, "SDL_JoystickGetAttached")
                          && Bind(library, sdl.JoystickNumAxes, "SDL_JoystickNumAxes")
                          && Bind(library, sdl.JoystickGetAxis, "SDL_JoystickGetAxis")
                          && Bind(library, sdl.JoystickNumHats, "SDL_JoystickNumHats")
                          && Bind(library, sdl.JoystickGetHat, "SDL_JoystickGetHat")
                          && Bind(library, sdl.JoystickNumButtons, "SDL_JoystickNumButtons")
                          && Bind(library, sdl.JoystickGetButton, "SDL_JoystickGetButton")
                          && Bind(library, sdl.JoystickInstanceID, "SDL_JoystickInstanceID")
                          && Bind(library, sdl.EventState, "SDL_EventState")
                          && Bind(library, sdl.PeepEvents, "SDL_PeepEvents")
                          && Bind(library, sdl.IsGameController, "SDL_IsGameController")
                          && Bind(library, sdl.GameControllerOpen, "SDL_GameControllerOpen")
                          && Bind(library, sdl.GameControllerClose, "SDL_GameControllerClose")
                          && Bind(library, sdl.GameControllerGetJoystick, "SDL_GameControllerGetJoystick")
                          && Bind(library, sdl.GameControllerGetAxis, "SDL_GameControllerGetAxis")
                          && Bind(library, sdl.GameControllerGetButton, "SDL_GameControllerGetButton");
    if (!complete)
        return nullptr;  // an SDL older than the program needs: as if it were not installed
    // Overriding, so that not even an SDL_NO_SIGNAL_HANDLERS=0 in the environment brings them back:
    // otherwise SDL would turn them into events the program never reads.
    setHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    return &sdl;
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
        if (sdl && sdl->InitSubSystem(SDL_INIT_JOYSTICK) == 0)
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
