// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifndef KELVARI_VERSION
// Turns the program's arguments into a plain options record, then acts on those that must be
// settled before a window opens. Parsing touches nothing outside the record and leaves a problem
// as text in its error field. AnswerBeforeWindows reads that record and does the visible work:
// printing, making the data folder and changing the working directory. Its result is an exit code,
// or nothing when the program should go on.
#define KELVARI_VERSION "unknown"
#endif

namespace {

// An option that takes a file, given as "--name FILE" or "--name=FILE".
bool TakeFileOption(const std::string& name, const std::vector<std::string>& arguments, size_t& i,
                    std::string& into, std::string& error)
{
    const std::string& argument = arguments[i];
    // A prefix test: for "--record=a.txt" the name and "=" take 9 characters, and the rest,
    // "a.txt", is the file. "--recorder" matches no branch and is left to the caller.
    if (argument.rfind(name + "=", 0) == 0)
        into = argument.substr(name.size() + 1);
    else if (argument == name && i + 1 < arguments.size())
        into = arguments[++i];
    else if (argument == name)
        into.clear();
    else
        return false;
    // Both "--record=" and a final "--record" arrive here with an empty name. The argument still
    // counts as taken, so the caller does not replace this message with "unknown option".
    if (into.empty())
        error = name + " needs a file name";
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine options;
    // Stops at the first error, so that is the one reported. TakeFileOption may advance i past a
    // separate file name. A repeated file option keeps its last value.
    for (size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--version")
            options.version = true;
        else if (argument == "--user-data")
            options.userData = true;
        else if (argument == "--headless")
            options.headless = true;
        else if (argument.rfind("--full-screen=", 0) == 0) {
            // 14 is the length of "--full-screen=". An empty value is refused below, so an empty
            // fullScreenFit after a good parse means the option was not given.
            options.fullScreenFit = argument.substr(14);
            if (options.fullScreenFit != "whole" && options.fullScreenFit != "fill")
                options.error = "--full-screen takes 'whole' or 'fill'";
        } else if (TakeFileOption("--record", arguments, i, options.recordFile, options.error) ||
                 TakeFileOption("--replay", arguments, i, options.replayFile, options.error))
            continue;
        else if (argument.rfind('-', 0) == 0)
            options.error = "unknown option '" + argument + "'";
        else
            options.error = "unexpected argument '" + argument + "'";
    }
    // Checked after the loop because the two options may come in either order.
    if (options.error.empty() && !options.recordFile.empty() && !options.replayFile.empty())
        options.error = "--record and --replay cannot be used together";
    return options;
}

CommandLine ParseCommandLine(int argc, char** argv)
{
    // Skips the program's name. With argc 0 both ends of the range are argv, which gives an empty
    // list instead of a reversed range.
    return ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

std::string UsageText()
{
    // The frame limit works out as 100000000 / 60 = about 1666667 seconds, or 19.3 days.
    return "Usage: kelvari [OPTION]...\n"
           "Kelvari, an arcade space shooter: steer a ship over a wrap-around field and shoot the asteroids.\n"
           "\n"
           "  --user-data      keep HiScores.txt in the per-user data folder\n"
           "                   ($XDG_DATA_HOME/kelvari, by default ~/.local/share/kelvari)\n"
           "                   instead of the current folder\n"
           "  --record FILE    record the game's input to FILE\n"
           "  --replay FILE    play a recorded game back from FILE: a regular file of at\n"
           "                   most 256 MiB and 100000000 frames (over 19 days of play\n"
           "                   at 60 frames a second)\n"
           "  --headless       run the game without opening a window\n"
           "  --full-screen=whole  full screen in whole pixels, with black bars around\n"
           "  --full-screen=fill   full screen as large as the screen allows, the fraction\n"
           "                   scaled sharply (by default whole pixels, unless they leave\n"
           "                   much of the screen unused)\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n";
}

std::string VersionText()
{
    return std::string("kelvari ") + KELVARI_VERSION + "\n";
}

std::filesystem::path UserDataFolder(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is invalid by the XDG rule and is ignored.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "kelvari";
    // Reached when XDG_DATA_HOME is unset, empty or relative: "data" with a home of "/home/user"
    // gives "/home/user/.local/share/kelvari".
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kelvari";
    return {};
}

std::optional<int> AnswerBeforeWindows(const CommandLine& options, std::string* dataFolderProblem)
{
    // An error outranks the rest: "--help --bogus" prints the error and gives 2, not the help
    // text. Help in turn comes before version.
    if (!options.error.empty()) {
        std::fprintf(stderr, "kelvari: %s (try 'kelvari --help')\n", options.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }
    if (options.userData) {
        const std::filesystem::path folder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        // Returns the exit code, so each failure below can report and leave in one statement.
        auto refuse = [dataFolderProblem](const std::string& problem) {
            std::fprintf(stderr, "kelvari: %s\n", problem.c_str());
            if (dataFolderProblem)
                *dataFolderProblem = problem;
            return 1;
        };
        if (folder.empty())
            return refuse("no user data folder: neither XDG_DATA_HOME nor HOME is set");
        std::error_code error;
        // False without an error means the folder was already there.
        const bool created = std::filesystem::create_directories(folder, error);
        // Private to the user, as the XDG rule asks of the folders it creates; a folder that is there
        // already keeps the permissions its owner gave it.
        if (created && !error)
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        // Each step runs only if the ones before it succeeded, so error still holds the first
        // failure when it is reported. The working directory belongs to the whole process:
        // relative paths opened later resolve inside this folder.
        if (!error)
            std::filesystem::current_path(folder, error);
        if (error)
            return refuse("cannot use the data folder " + folder.string() + ": " + error.message());
    }
    return std::nullopt;
}
