// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shell/InfoForm.h"

class QLabel;
class TClickLabel;

// The about window: the game's name, its author, version and year, and a blurb that a click on the small
// "©" sign swaps for a text of hints.
class TAboutForm : public TInfoForm {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);  // FormCreate
    ~TAboutForm() override;

    QLabel* TitleLabel;
    QLabel* NameLabel;
    QLabel* VersionLabel;
    QLabel* YearLabel;
    QLabel* AboutLabel;
    QLabel* CheatLabel;
    TClickLabel* CheateShowLabel;

    // "©" clicked: the blurb and the hints trade places.
    void CheateShowLabelClick();
};

// The program's one about window (null while there is none).
extern TAboutForm* AboutForm;
