// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/ModalShowing.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

#include "platform/app/PoliteStop.h"

namespace {
// The window in front: a menu or other popup stands for the window it belongs to.
QWidget* WindowInFront()
{
    QWidget* window = QApplication::activeWindow();
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}
}  // namespace

void ShowModally(QWidget* window, QEventLoop*& loop, QWidget* opener)
{
    if (loop || StopRequested())
        return;  // a window is not shown modally once the program is on its way to its end
    if (window->isVisible())
        window->hide();
    if (!opener)
        opener = WindowInFront();
    QWindow* parent = opener && opener->window() != window ? opener->window()->windowHandle() : nullptr;
    window->winId();  // the native window exists from here on, so it can be given its parent
    QWindow* handle = window->windowHandle();
    if (handle)
        handle->setTransientParent(parent);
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
    if (handle && window->windowHandle() == handle)
        handle->setTransientParent(nullptr);  // shown again from the menu window, it stands on its own
}
