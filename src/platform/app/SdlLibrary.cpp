#include "platform/app/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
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
        sdl->JoystickNumButtons, "SDL_JoystickNumButtons")(sdl->JoystickGetButton, "SDL_JoystickGetButton");
    const std::string joystickMissing = bind.TakeMissing();
    sdl->Joystick = joystickMissing.empty();
    if (!sdl->Joystick)
        Say(opening.Complaint, std::string("no joystick: ") + file + " lacks " + joystickMissing);
    // Overriding, so that not even an SDL_NO_SIGNAL_HANDLERS=0 in the environment brings them back:
    // otherwise SDL would turn them into events the program never reads.
    setHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    opening.Library = std::move(sdl);
    return opening;
}

const TSdlLibrary* Sdl()
{
    static const TSdlLibrary* const library = [] {
        TSdlOpening opening = OpenSdlLibrary(SdlLibraryName);
        if (!opening.Complaint.empty())
            std::fprintf(stderr, "%s\n", opening.Complaint.c_str());
        return opening.Library.release();  // kept for the whole run
    }();
    return library;
}
