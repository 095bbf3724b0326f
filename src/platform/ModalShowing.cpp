/*
 * Shows a window application-modal by running a nested event loop around it.
 */
#include "platform/ModalShowing.h"

#include <QEventLoop>
#include <QWidget>

void ShowModally(QWidget* window, QEventLoop*& loop)
{
    // A non-null loop means a showing is already running, so this call changes nothing.
    if (loop)
        return;
    if (window->isVisible())
        window->hide();
    QEventLoop modal;
    loop = &modal;
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    modal.exec(QEventLoop::DialogExec);
    loop = nullptr;
    window->hide();
    window->setWindowModality(Qt::NonModal);
}
