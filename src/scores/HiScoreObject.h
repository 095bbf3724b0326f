// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// One high-score entry. All four fields are texts: they are shown and stored exactly as they stand, and the
// score is turned into a number only where two scores are compared.
struct THiScoreObject {
    QString Name;
    QString Score;
    QString Date;
    QString Time;

    bool operator==(const THiScoreObject&) const = default;
};
