// The play window's commands that open the program's other windows. Each hides the target window (the
// menu window may have opened it without modality) and shows it modally; the command returns once that
// window is closed. The game goes on behind it: the frame timer ticks from the modal window's loop.
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"

namespace {
// The help and about windows belong to the program's shell, which is built on top of the play window,
// so they are found among the program's windows by name and asked to show themselves modally.
void ShowWindowModally(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != name)
            continue;
        window->hide();
        QMetaObject::invokeMethod(window, "ShowModal", Qt::DirectConnection);
        return;
    }
}
}  // namespace

void TGamePlayForm::HelpMenuItemClick()
{
    ShowWindowModally(QStringLiteral("HelpForm"));
}

void TGamePlayForm::AboutMenuItemClick()
{
    ShowWindowModally(QStringLiteral("AboutForm"));
}

void TGamePlayForm::HighScoresMenuItemClick()
{
    if (!HiScoreForm)
        return;
    HiScoreForm->hide();
    HiScoreForm->ShowModal(this);
}
