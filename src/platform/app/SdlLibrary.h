// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <SDL.h>

#include "platform/app/SdlLoading.h"

// The sound and joystick library, opened the first time sound or a joystick is wanted instead of when
// the program starts: linked directly, it and the thirty-odd libraries it brings along (sound servers,
// codecs, Wayland, DRM) are loaded and bound before main() runs, a sixth of the time it takes the menu
// window to show. Each member is the library's function of that name without its "SDL_" prefix.
struct TSdlLibrary {
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;

    decltype(&::SDL_GetDefaultAudioInfo) GetDefaultAudioInfo;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice;

    decltype(&::SDL_JoystickEventState) JoystickEventState;
    decltype(&::SDL_NumJoysticks) NumJoysticks;
    decltype(&::SDL_JoystickOpen) JoystickOpen;
    decltype(&::SDL_JoystickClose) JoystickClose;
    decltype(&::SDL_JoystickUpdate) JoystickUpdate;
    decltype(&::SDL_JoystickGetAttached) JoystickGetAttached;
    decltype(&::SDL_JoystickNumAxes) JoystickNumAxes;
    decltype(&::SDL_JoystickGetAxis) JoystickGetAxis;
    decltype(&::SDL_JoystickNumHats) JoystickNumHats;
    decltype(&::SDL_JoystickGetHat) JoystickGetHat;
    decltype(&::SDL_JoystickNumButtons) JoystickNumButtons;
    decltype(&::SDL_JoystickGetButton) JoystickGetButton;
    decltype(&::SDL_JoystickInstanceID) JoystickInstanceID;

    // Pads plugged in and out while the game runs, and the pads SDL knows the layout of.
    decltype(&::SDL_EventState) EventState;
    decltype(&::SDL_PeepEvents) PeepEvents;
    decltype(&::SDL_IsGameController) IsGameController;
    decltype(&::SDL_GameControllerOpen) GameControllerOpen;
    decltype(&::SDL_GameControllerClose) GameControllerClose;
    decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick;
    decltype(&::SDL_GameControllerGetAxis) GameControllerGetAxis;
    decltype(&::SDL_GameControllerGetButton) GameControllerGetButton;
};

// The library, opened on the first call; null when it is not installed (then there is no sound and no
// joystick, as with no device). Once open, it is told never to catch SIGINT and SIGTERM itself, whatever
// the environment says, so that the program can always be stopped from outside.
const TSdlLibrary* Sdl();
