#include "shell/PoliteEnd.h"

#include <QCoreApplication>

#include "platform/app/PoliteStop.h"
#include "scores/HiScoreForm.h"
#include "shell/MainForm.h"

void EndPolitelyWhenAsked()
{
    StopPolitelyOnSignals([] {
        if (MainForm)
            MainForm->ExitMemuItemClick();  // also ends any modal box or window that is open
        else
            QCoreApplication::quit();
    });
    CommitWhenTheSessionSaves([] {
        if (HiScoreForm)
            HiScoreForm->CommitScores();
    });
}
