// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The program's command line. It is read before the application object exists, so that --help and
// --version answer without a display.
struct CommandLine {
    bool help = false;
    bool version = false;
    // Keep "HiScores.txt" in the per-user data folder instead of the current folder (the launcher
    // passes this; from a terminal the current folder stays the home of the table).
    bool userData = false;
    std::string recordFile;  // --record FILE: write the game's input to FILE
    std::string replayFile;  // --replay FILE: play a recorded game back from FILE
    bool headless = false;   // --headless: run the game without opening a window
    // --full-screen=whole: full screen in whole pixels with bars; --full-screen=fill: filling the screen,
    // the fraction scaled sharply. Empty: whole pixels unless they leave much of the screen unused.
    std::string fullScreenFit;
    // Set when the line cannot be used: one line telling what is wrong.
    std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
CommandLine ParseCommandLine(int argc, char** argv);

std::string UsageText();
std::string VersionText();

// The per-user data folder by the XDG rule: $XDG_DATA_HOME/kelvari when that is an absolute path,
// otherwise $HOME/.local/share/kelvari. Empty when neither gives a folder.
std::filesystem::path UserDataFolder(const char* xdgDataHome, const char* home);

// Answers what the command line asks for before any window opens: the help or version text (exit 0),
// an unusable line (one line on stderr, exit 2), or a user data folder that cannot be made (exit 1; the
// line, without the program's name, also in dataFolderProblem). Otherwise it has made the user data
// folder the working directory if asked, and returns nothing: the program goes on.
std::optional<int> AnswerBeforeWindows(const CommandLine& options, std::string* dataFolderProblem = nullptr);
