// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/HudText.h"

#include <algorithm>

#include "scores/HiScoreTable.h"

QString OrdinalText(int n)
{
    const QString digits = QString::number(n);
    const int units = digits.back().digitValue();
    const int tens = digits.size() > 1 ? digits.at(digits.size() - 2).digitValue() : 0;
    QString suffix = QStringLiteral("th");
    if (tens != 1) {
        if (units == 1)
            suffix = QStringLiteral("st");
        else if (units == 2)
            suffix = QStringLiteral("nd");
        else if (units == 3)
            suffix = QStringLiteral("rd");
    }
    return digits + suffix;
}

QString PluralSuffix(int n)
{
    return n == 0 || n == 1 ? QString() : QStringLiteral("s");
}

QColor FadeColor(int numerator, int denominator)
{
    if (denominator <= 0)
        return QColor(0, 0, 0);
    // 256 steps, not 255: at exactly 1 the step is 256, which the colour value 257 * 256 carries into the
    // green and blue bytes. Past the ends the fraction is held at 0 or 1.
    const long long step = std::clamp(256LL * numerator / denominator, 0LL, 256LL);
    const long long value = 257 * step;  // red in the lowest byte, then green, then blue
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

THudScoreHints ScoreHints(const THiScoreTable& table, int score)
{
    THudScoreHints hints;
    hints.Rank = table.RankOf(score);
    // Outside the table the entry to beat is the tenth, as if the score stood at an eleventh place.
    const int place = hints.Rank == 0 ? THiScoreTable::RankCount + 1 : hints.Rank;
    hints.ShowNext = place != 1;
    if (hints.ShowNext) {
        hints.NextScore = table.Entry(place - 1).Score;
        hints.BestScore = table.Entry(1).Score;
    }
    return hints;
}
