// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/FontConfigWarmUp.h"
#include "platform/app/MemoryPolicy.h"
#include "platform/video/ScaledDisplay.h"
#include "shell/CommandLine.h"
#include "shell/PlayWindowOnDemand.h"
#include "shell/PoliteEnd.h"
#include "shell/RecordReplay.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    HandLargeBlocksBackWhenFreed();
    // Read before any window system is touched, so that --help and --version need no display.
    const CommandLine options = ParseCommandLine(argc, argv);
    std::string dataFolderProblem;
    if (const std::optional<int> exitCode = AnswerBeforeWindows(options, &dataFolderProblem)) {
        // Started from the launcher, nobody reads stderr: the player sees the problem in a box too.
        if (!dataFolderProblem.empty() && DisplayAvailable())
            ShowProblemBeforeWindows(argc, argv, dataFolderProblem);
        return *exitCode;
    }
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
    // The player's choice of full screen picture; the kept settings hold it too, and the command line
    // replaces what they hold.
    if (!options.fullScreenFit.empty())
        TScaledDisplay::SetFit(options.fullScreenFit == "whole" ? TScreenFit::WholePixels : TScreenFit::Fill);
    TFontConfigWarmUp fonts;
    TApplication app(argc, argv);
    EndPolitelyWhenAsked();
    PrepareApplication();
    fonts.Wait();
    CreateWindows();
    // A recorded game is played back as it was recorded, whatever the player has chosen since.
    if (options.replayFile.empty())
        KeepPlayerSettings(QString::fromStdString(options.fullScreenFit));
    recordReplay.Begin();
    const int exitCode = RunMessageLoop();
    recordReplay.End();
    // A save that failed at the end is a failure of the run, whatever else went well; destroying the
    // windows also finishes the recording, if one is made.
    const bool saved = DestroyWindows();
    return !saved || (exitCode == 0 && recordReplay.RecordingFailed()) ? 1 : exitCode;
}
