/*
 * Saves a window's geometry and maximized state, to be put back once.
 */
#include "platform/WindowPlacement.h"

#include <QWidget>

void TWindowPlacement::Store(const QWidget* window)
{
    maximized_ = window->isMaximized();
    normalGeometry_ = maximized_ ? window->normalGeometry() : window->geometry();
    stored_ = true;
}

void TWindowPlacement::Restore(QWidget* window)
{
    if (!stored_)
        return;
    stored_ = false;
    window->setWindowState(Qt::WindowNoState);
    // Set before maximizing, so that leaving the maximized state later returns to this size.
    window->setGeometry(normalGeometry_);
    if (maximized_)
        window->setWindowState(Qt::WindowMaximized);
}
