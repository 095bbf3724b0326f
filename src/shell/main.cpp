#include <cstdio>

#include "platform/Application.h"
#include "platform/MemoryPolicy.h"
#include "platform/ScaledDisplay.h"
#include "shell/CommandLine.h"
#include "shell/PoliteEnd.h"
#include "shell/RecordReplay.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    HandLargeBlocksBackWhenFreed();
    // Read before any window system is touched, so that --help and --version need no display.
    const CommandLine options = ParseCommandLine(argc, argv);
    if (const std::optional<int> exitCode = AnswerBeforeWindows(options))
        return *exitCode;
    if (const std::optional<int> exitCode = AnswerWithoutWindows(options, argc, argv))
        return *exitCode;
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "kelvari: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "start it from a graphical desktop session.\n");
        return 1;
    }
    TRecordReplay recordReplay;
    if (!recordReplay.Prepare(options))
        return 1;
    // The player's choice of full screen. Kept settings, once the program keeps them, hold it too: the
    // command line then overrides what they hold.
    if (!options.fullScreenFit.empty())
        TScaledDisplay::SetFit(options.fullScreenFit == "whole" ? TScreenFit::WholePixels : TScreenFit::Fill);
    TApplication app(argc, argv);
    EndPolitelyWhenAsked();
    PrepareApplication();
    CreateWindows();
    recordReplay.Begin();
    const int exitCode = RunMessageLoop();
    DestroyWindows();  // finishes the recording, if one is made
    return exitCode == 0 && recordReplay.RecordingFailed() ? 1 : exitCode;
}
