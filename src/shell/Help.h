// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shell/InfoForm.h"

class QLabel;

// The help window: what the game is about, and its keys shown in pictures.
class THelpForm : public TInfoForm {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);  // FormCreate
    ~THelpForm() override;

    QLabel* HelpLabel;
    QLabel* HelpTextLabel;
    QLabel* UpLabel;
    QLabel* UpImage;
    QLabel* LeftImage;
    QLabel* DownImage;
    QLabel* RightImage;
    QLabel* LeftLabel;
    QLabel* RightLabel;
    QLabel* DownLabel;
    QLabel* SpaceBarImage;
    QLabel* FireLabel;
};

// The program's one help window (null while there is none).
extern THelpForm* HelpForm;
