// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PoliteEnd.h"

#include <QCoreApplication>

#include "platform/widgets/Boxes.h"
#include "platform/app/PoliteStop.h"
#include "scores/HiScoreForm.h"
#include "shell/MainForm.h"

void EndPolitelyWhenAsked()
{
    StopPolitelyOnSignals([] {
        // Whatever box is open (the name box keeps what was typed), and whatever window is shown
        // modally, ends; so does the message loop, even before it runs (a box at start-up) or after it
        // ended (a box while the windows are destroyed).
        CloseOpenBoxes();
        if (MainForm)
            MainForm->ExitMemuItemClick();
        QCoreApplication::exit(0);
    });
    CommitWhenTheSessionSaves([] {
        if (HiScoreForm)
            HiScoreForm->SaveChangesNow();
    });
}
