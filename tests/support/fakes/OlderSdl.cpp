// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for SDL 2 libraries other than the one installed, for the tests of how SDL is bound: each
// function here forwards to the installed SDL, and the build leaves some out. Built twice:
//   KELVARI_SDL_2_0_20  as SDL 2.0.20 of older distributions: no SDL_GetDefaultAudioInfo (new in 2.24)
//   KELVARI_SDL_NO_AUDIO  an SDL built without its audio functions
//   KELVARI_SDL_NO_GAMECONTROLLER  an SDL without the pads' layouts (the game-controller functions)
#include <SDL.h>
#include <dlfcn.h>

namespace {
// Offers SDL functions under their own names and passes each call to the installed SDL library.
// Installed() looks a function up by name, and FORWARD generates an exported function that keeps
// the pointer it finds and calls through it. The KELVARI_SDL_ macros remove chosen forwards at
// build time, so a program that looks for those symbols here does not find them. State such as
// open devices and joysticks stays in the installed library; nothing here keeps any beyond the
// library handles and function pointers.
template <typename F>
F Installed(const char* name)
{
    // The static sits inside a template, so there is one handle for each function type, opened on
    // first use and kept for the life of the process. RTLD_LOCAL keeps the installed library's
    // names out of the global scope, where they could be confused with the forwards of the same
    // name.
    static void* const sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return sdl ? reinterpret_cast<F>(dlsym(sdl, name)) : nullptr;
}
}  // namespace

// The pointer type comes from the declaration in SDL.h, and #name turns the function's name into
// the string to look up. The arguments bring their own parentheses: for SDL_NumJoysticks, () makes
// the last line "return installed();". Returning a void expression is valid C++, so one macro
// serves the void functions too. The default visibility exports the name even in a build that
// hides symbols.
#define FORWARD(result, name, parameters, arguments)                                   \
    extern "C" __attribute__((visibility("default"))) result name parameters           \
    {                                                                                  \
        static const auto installed = Installed<decltype(&::name)>(#name);             \
        return installed arguments;                                                    \
    }

// Each entry has to repeat the signature in SDL.h, because a C-linkage function that differs from
// its earlier declaration does not compile.
FORWARD(SDL_bool, SDL_SetHintWithPriority, (const char* name, const char* value, SDL_HintPriority priority),
        (name, value, priority))
FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))

#if !defined(KELVARI_SDL_NO_AUDIO)
FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
        (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
         int allowed_changes),
        (device, iscapture, desired, obtained, allowed_changes))
#endif
FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
FORWARD(SDL_AudioStatus, SDL_GetAudioDeviceStatus, (SDL_AudioDeviceID dev), (dev))
FORWARD(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
FORWARD(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))
#if !defined(KELVARI_SDL_2_0_20)
FORWARD(int, SDL_GetDefaultAudioInfo, (char** name, SDL_AudioSpec* format, int iscapture), (name, format, iscapture))
#endif

FORWARD(int, SDL_JoystickEventState, (int state), (state))
FORWARD(int, SDL_NumJoysticks, (void), ())
FORWARD(SDL_Joystick*, SDL_JoystickOpen, (int device_index), (device_index))
FORWARD(void, SDL_JoystickClose, (SDL_Joystick * joystick), (joystick))
FORWARD(void, SDL_JoystickUpdate, (void), ())
FORWARD(SDL_bool, SDL_JoystickGetAttached, (SDL_Joystick * joystick), (joystick))
FORWARD(int, SDL_JoystickNumAxes, (SDL_Joystick * joystick), (joystick))
FORWARD(Sint16, SDL_JoystickGetAxis, (SDL_Joystick * joystick, int axis), (joystick, axis))
FORWARD(int, SDL_JoystickNumHats, (SDL_Joystick * joystick), (joystick))
FORWARD(Uint8, SDL_JoystickGetHat, (SDL_Joystick * joystick, int hat), (joystick, hat))
FORWARD(int, SDL_JoystickNumButtons, (SDL_Joystick * joystick), (joystick))
FORWARD(Uint8, SDL_JoystickGetButton, (SDL_Joystick * joystick, int button), (joystick, button))
FORWARD(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))
FORWARD(Uint8, SDL_EventState, (Uint32 type, int state), (type, state))
FORWARD(int, SDL_PeepEvents, (SDL_Event * events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType),
        (events, numevents, action, minType, maxType))

#if !defined(KELVARI_SDL_NO_GAMECONTROLLER)
FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
FORWARD(void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
FORWARD(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller), (gamecontroller))
FORWARD(Sint16, SDL_GameControllerGetAxis, (SDL_GameController * gamecontroller, SDL_GameControllerAxis axis),
        (gamecontroller, axis))
FORWARD(Uint8, SDL_GameControllerGetButton, (SDL_GameController * gamecontroller, SDL_GameControllerButton button),
        (gamecontroller, button))
#endif
