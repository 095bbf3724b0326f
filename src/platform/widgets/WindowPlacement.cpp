// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void TWindowPlacement::Store(const QWidget* window)
{
    maximized_ = window->isMaximized();
    normalGeometry_ = maximized_ ? window->normalGeometry() : window->geometry();
    stored_ = true;
}

namespace {
constexpr int SizeKeepingMs = 1500;  // the window system answers a change of state well within this
constexpr int SizeKeepingTries = 3;

// Puts a window's size back whenever the window system resizes it shortly after it has left full screen.
// A window manager on X puts back the size the window had; a Wayland compositor may instead hand the
// window a size of its own choosing (the work area's, for one), which the window may decline.
class TSizeKeeper : public QObject {
public:
    TSizeKeeper(QWidget* window, QSize size)
        : QObject(window), window_(window), size_(size)
    {
        window->installEventFilter(this);
        QTimer::singleShot(SizeKeepingMs, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Resize && window_->windowState() == Qt::WindowNoState &&
            window_->size() != size_ && triesLeft_ > 0) {
            --triesLeft_;
            QTimer::singleShot(0, window_, [window = window_, size = size_] { window->resize(size); });
        }
        return false;
    }

private:
    QWidget* window_;
    QSize size_;
    int triesLeft_ = SizeKeepingTries;
};
}  // namespace

void TWindowPlacement::Restore(QWidget* window)
{
    if (!stored_)
        return;
    stored_ = false;
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(normalGeometry_);
    if (maximized_)
        window->setWindowState(Qt::WindowMaximized);
    else
        new TSizeKeeper(window, normalGeometry_.size());
}

namespace {
constexpr int FramePollMs = 25;
constexpr int FramePollTries = 40;  // a window manager frames a window well within a second

QMargins FrameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameMargins() : QMargins();
}

// Every window of the program carries the same kind of title bar, so one already framed is a fair guess.
QMargins GuessedFrame(const QWidget* window)
{
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || other->isFullScreen() || other->windowType() != Qt::Window)
            continue;
        const QMargins frame = FrameOf(other);
        if (!frame.isNull())
            return frame;
    }
    return {};
}

constexpr int ClearGap = 8;  // between a window and the rectangle it keeps clear of

// The client area that puts the frame around it in the middle of the area, or clear of a rectangle in it.
QRect PlacedClientArea(QSize client, QMargins frame, const QRect& area, const QRect& clear)
{
    QRect outer(QPoint(), client.grownBy(frame));
    outer.moveCenter(area.center());
    if (!clear.isEmpty()) {
        outer.moveLeft(clear.center().x() - outer.width() / 2);
        outer.moveTop(clear.bottom() + 1 + ClearGap);
        if (outer.bottom() > area.bottom())
            outer.moveBottom(clear.top() - 1 - ClearGap);
        if (outer.top() < area.top())  // no room either side: as low as the screen allows
            outer.moveBottom(area.bottom());
        outer.moveLeft(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    }
    return QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), client);
}
}  // namespace

void CentreOnScreen(QWidget* window)
{
    PlaceClearOf(window, QRect());
}

void PlaceClearOf(QWidget* window, const QRect& clear)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QMargins frame = FrameOf(window);
    const bool known = !frame.isNull();
    if (!known)
        frame = GuessedFrame(window);
    // The client area is placed, not the frame: before the window is framed, Qt cannot place a frame.
    const QRect placed = PlacedClientArea(window->size(), frame, area, clear);
    window->setGeometry(placed);
    if (known)
        return;
    auto* poll = new QTimer(window);
    poll->setInterval(FramePollMs);
    QObject::connect(poll, &QTimer::timeout, window, [=, tries = 0]() mutable {
        const QMargins real = FrameOf(window);
        if (real.isNull() && ++tries < FramePollTries)
            return;
        // Stopped at once: a deferred delete posted before the message loop runs can wait a long time, and
        // meanwhile the timer would wake the program 40 times a second.
        poll->stop();
        poll->deleteLater();
        if (!real.isNull() && real != frame && window->geometry() == placed)
            window->setGeometry(PlacedClientArea(window->size(), real, area, clear));
    });
    poll->start();
}
