#include "platform/SoundLibrarySignals.h"

#include <SDL.h>

void LeaveTerminationSignalsToTheProgram()
{
    // Overriding, so that not even an SDL_NO_SIGNAL_HANDLERS=0 in the environment brings them back.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
}
