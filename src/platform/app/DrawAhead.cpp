// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/DrawAhead.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
bool Exposed(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed();
}
}  // namespace

void DrawAheadUntilExposed(QWidget* window)
{
    if (!window->windowHandle())
        return;
    const qreal ratio = window->devicePixelRatio();
    QImage unseen(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    unseen.setDevicePixelRatio(ratio);
    // The window itself first, without its children, then every widget in it on its own.
    // Guarded: the events handled between two widgets might delete one.
    QList<QPointer<QWidget>> widgets{window};
    for (QWidget* child : window->findChildren<QWidget*>())
        widgets.append(child);
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (widget != window && (widget->isWindow() || !widget->isVisibleTo(window)))
            continue;  // a menu's own window, a hidden widget
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (Exposed(window))
            return;
        widget->render(&unseen, widget->mapTo(window, QPoint()), QRegion(), QWidget::DrawWindowBackground);
    }
}
