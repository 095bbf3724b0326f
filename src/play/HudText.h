// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QString>

class THiScoreTable;

// n in decimal with its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th.
QString OrdinalText(int n);

// "s" for every count but 0 and 1, so that "1 Life" and "5 Lifes" read as the game always wrote them.
QString PluralSuffix(int n);

// The colour of a text fading out as the fraction numerator / denominator falls from 1 to 0: yellow at
// full strength growing darker down to black. A fraction of exactly 1 gives the nearly black (0, 1, 1),
// as the game's colour arithmetic carried into the next byte there.
QColor FadeColor(int numerator, int denominator);

// The high-score hints of the heads-up display for the current score.
struct THudScoreHints {
    int Rank = 0;             // the place the score would take, 0 outside the table
    bool ShowNext = false;    // false when the score would already be the best
    QString NextScore;        // the score of the entry to beat next (the tenth when outside the table)
    QString BestScore;        // the score of the first entry
};
THudScoreHints ScoreHints(const THiScoreTable& table, int score);
