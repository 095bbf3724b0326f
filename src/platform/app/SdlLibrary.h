// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/app/SdlLoading.h"

// The sound and joystick library, opened the first time sound or a joystick is wanted instead of when
// the program starts: linked directly, it and the thirty-odd libraries it brings along (sound servers,
// codecs, Wayland, DRM) are loaded and bound before main() runs, a sixth of the time it takes the menu
// window to show. Each function member is the library's function of that name without its "SDL_" prefix.
//
// Any SDL 2 will do: what sound needs, what the joystick needs and the pads' layouts are bound as groups,
// each usable when all of its functions are there, and a function the game can do without (added in a
// later SDL than some systems ship) is null when missing.
struct TSdlLibrary {
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;

    // Sound, when every function of the group is there.
    bool Sound = false;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus = nullptr;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice = nullptr;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
    // Since SDL 2.24 (null before): the rate the sound card runs at.
    decltype(&::SDL_GetDefaultAudioInfo) GetDefaultAudioInfo = nullptr;

    // The joystick, plugged in and out while the game runs, when every function of the group is there.
    bool Joystick = false;
    decltype(&::SDL_JoystickEventState) JoystickEventState = nullptr;
    decltype(&::SDL_NumJoysticks) NumJoysticks = nullptr;
    decltype(&::SDL_JoystickOpen) JoystickOpen = nullptr;
    decltype(&::SDL_JoystickClose) JoystickClose = nullptr;
    decltype(&::SDL_JoystickUpdate) JoystickUpdate = nullptr;
    decltype(&::SDL_JoystickGetAttached) JoystickGetAttached = nullptr;
    decltype(&::SDL_JoystickNumAxes) JoystickNumAxes = nullptr;
    decltype(&::SDL_JoystickGetAxis) JoystickGetAxis = nullptr;
    decltype(&::SDL_JoystickNumHats) JoystickNumHats = nullptr;
    decltype(&::SDL_JoystickGetHat) JoystickGetHat = nullptr;
    decltype(&::SDL_JoystickNumButtons) JoystickNumButtons = nullptr;
    decltype(&::SDL_JoystickGetButton) JoystickGetButton = nullptr;
    decltype(&::SDL_JoystickInstanceID) JoystickInstanceID = nullptr;
    decltype(&::SDL_EventState) EventState = nullptr;
    decltype(&::SDL_PeepEvents) PeepEvents = nullptr;

    // The pads SDL knows the layout of, when every function of the group is there (and the joystick's
    // are); without them every pad is read as a plain joystick.
    bool GameController = false;
    decltype(&::SDL_IsGameController) IsGameController = nullptr;
    decltype(&::SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&::SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick = nullptr;
    decltype(&::SDL_GameControllerGetAxis) GameControllerGetAxis = nullptr;
    decltype(&::SDL_GameControllerGetButton) GameControllerGetButton = nullptr;
};

// A library opened and bound: null when it cannot be loaded or lacks even SDL_InitSubSystem. The
// complaint is the line to show the player (empty when everything needed is there): what is missing and
// what the game goes without because of it.
struct TSdlOpening {
    std::unique_ptr<TSdlLibrary> Library;
    std::string Complaint;
};
TSdlOpening OpenSdlLibrary(const char* file);

// SDL 2's stable binary interface.
inline constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// The library, opened on the first call; null when it is not installed (then there is no sound and no
// joystick, as with no device). A library that cannot be loaded at all, or lacks what sound or the
// joystick needs, is said once on stderr. Once open, it is told never to catch SIGINT and SIGTERM
// itself, whatever the environment says, so that the program can always be stopped from outside.
const TSdlLibrary* Sdl();
