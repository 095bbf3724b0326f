// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QSize>
#include <QString>

// The player's choices that are kept from one run to the next. The high-score table is not among them:
// it keeps its own file and format.
struct TPlayerSettings {
    bool Sound = true;
    bool ShowFps = false;
    bool FullScreen = false;
    QSize WindowSize;  // the play window's size in windowed mode; empty: the size it opens with
    // The full-screen picture: "whole" (whole pixels with bars) or "fill" (the whole screen); empty: the
    // game chooses by the screen.
    QString FullScreenPicture;

    bool operator==(const TPlayerSettings&) const = default;
};

// The file that keeps them: an INI file written whole through a temporary file, so that a crash never
// leaves half of one. Problems never stop the game: each is told in one line on stderr, and the game goes
// on with the defaults for what could not be read, or without keeping what could not be written.
class TSettingsFile {
public:
    explicit TSettingsFile(QString path);

    // $XDG_CONFIG_HOME/kelvari/kelvari.conf (by default ~/.config/kelvari/kelvari.conf), the same file
    // whether or not the game keeps its scores in the user's data folder; empty when neither
    // XDG_CONFIG_HOME (absolute) nor HOME is set.
    static QString DefaultPath();

    const QString& Path() const { return path_; }
    // A missing file gives the defaults silently; an unreadable or damaged one gives the defaults (each
    // value that is there and valid still counts) and one line on stderr.
    TPlayerSettings Load() const;
    // Writes every value; returns false (with a line on stderr) when the file cannot be written.
    bool Save(const TPlayerSettings& settings) const;

private:
    QString path_;
};
