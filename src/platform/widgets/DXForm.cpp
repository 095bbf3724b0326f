// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/DXForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "platform/app/Application.h"

TDXForm::TDXForm(QWidget* parent)
    : QMainWindow(parent)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TDXForm::FocusWindowChanged);
    focusWait_.setSingleShot(true);
    connect(&focusWait_, &QTimer::timeout, this, [this] { focusComingBack_ = false; });
}

void TDXForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !showingAnew_)
        RunHandler([this] { FormShow(); });
}

void TDXForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous() && !showingAnew_)
        RunHandler([this] { FormHide(); });
}

static bool IsModal(QWindow* w)
{
    return w && w->modality() != Qt::NonModal;
}

static bool IsPopup(const QWindow* w)
{
    const Qt::WindowType type = w->type();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// A menu, or any other popup or tooltip, is part of the window it belongs to: the focus it takes while it
// is open never leaves that window.
static QWindow* OwnerOf(QWindow* w)
{
    for (int depth = 0; w && IsPopup(w) && depth < 16; ++depth) {
        QWindow* owner = w->transientParent();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == w && widget->parentWidget()) {
                owner = widget->parentWidget()->window()->windowHandle();
                break;
            }
        }
        if (!owner)
            break;
        w = owner;
    }
    return w;
}

void TDXForm::FocusWindowChanged(QWindow* focus)
{
    if (!focus)
        return;  // another program took the focus: the program's windows keep their roles
    focus = OwnerOf(focus);
    QWindow* previous = lastFocus_.data();  // null when it was a box that has been destroyed
    lastFocus_ = focus;
    QWindow* mine = windowHandle();
    if (focusComingBack_) {
        focusComingBack_ = focus != mine;
        if (focusComingBack_ && !IsModal(focus))
            QTimer::singleShot(0, this, [this] { ShowAnew(); });
        return;
    }
    if (!mine || previous == focus)
        return;
    if (focus == mine && previous && !IsModal(previous))
        RunHandler([this] { FormActivate(); });
    else if (previous == mine && !IsModal(focus))
        RunHandler([this] { FormDeactivate(); });
}

static bool FocusGoesOnlyToWindowsThatAppear()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TDXForm::TakeFocusBack()
{
    if (!isVisible() || !FocusGoesOnlyToWindowsThatAppear())
        return;
    // The compositor moves the focus when it has handled the change, which may be after the window has
    // been shown anew; so the window is shown anew once the focus has gone to another of the program's
    // windows, and the wait is bounded for a compositor that leaves the focus where it was.
    constexpr int FocusWaitMs = 2000;
    focusComingBack_ = true;
    showAnewLeft_ = 1;
    focusWait_.start(FocusWaitMs);  // a wait of an earlier switch ends here
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus && OwnerOf(focus) != windowHandle() && !IsModal(focus))
        ShowAnew();
}

void TDXForm::ShowAnew()
{
    if (showAnewLeft_ <= 0 || !isVisible())
        return;
    --showAnewLeft_;
    showingAnew_ = true;
    const Qt::WindowStates states = windowState();
    hide();
    setWindowState(states);
    show();
    showingAnew_ = false;
}
