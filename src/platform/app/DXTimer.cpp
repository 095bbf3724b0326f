// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/DXTimer.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <cmath>

#include "platform/app/Application.h"

TDXTimer::TDXTimer(QObject* parent)
    : QObject(parent)
{
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &TDXTimer::IdleStep);
    appActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TDXTimer::ApplicationStateChanged);
    // Menus open and close as windows of their own; the timer watches for them.
    qApp->installEventFilter(this);
}

TDXTimer::~TDXTimer()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TDXTimer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && menu->isWindow())
            MenuShownOrHidden();
    }
    return QObject::eventFilter(watched, event);
}

// While a menu is being tracked the platform's idle step does not run, so the game stands still. When the
// last menu closes it goes on from the same frame: the time spent in the menu is not counted as lag.
void TDXTimer::MenuShownOrHidden()
{
    bool open = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        open = open || (window->isVisible() && qobject_cast<QMenu*>(window));
    if (open == HeldByMenu())
        return;
    const qint64 now = NowMs();
    if (open) {
        heldSince_ = now;
    } else {
        // A time base set during the hold (the timer switched on from the menu) skips only the rest of it.
        auto skipHeldTime = [&](qint64& since) { since += now - std::max(since, heldSince_); };
        skipHeldTime(lastTick_);
        skipHeldTime(measureStart_);
        heldSince_ = -1;
    }
    UpdateIdle();
}

qint64 TDXTimer::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(VBlankClock::Instance().Source().Now().time_since_epoch()).count();
}

void TDXTimer::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on) {
        // A new start restarts the time base and the rate measurement (the count carries on).
        lastTick_ = NowMs();
        measureStart_ = lastTick_;
    }
    UpdateIdle();
    if (OnSwitched)
        OnSwitched();
}

void TDXTimer::UpdateIdle()
{
    const bool run = enabled_ && !HeldByMenu() && (!ActiveOnly || appActive_);
    if (run && !idle_.isActive())
        idle_.start();
    else if (!run && idle_.isActive())
        idle_.stop();
}

void TDXTimer::ApplicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    if (active == appActive_)
        return;
    appActive_ = active;
    UpdateIdle();
    RunHandler([&] {
        if (active && OnActivate)
            OnActivate();
        if (!active && OnDeactivate)
            OnDeactivate();
    });
}

void TDXTimer::IdleStep()
{
    if (!enabled_ || HeldByMenu() || (ActiveOnly && !appActive_))
        return;
    // No tick runs while an error box is open: an error repeating every tick would open boxes in boxes.
    if (Application && Application->ErrorBoxOpen())
        return;
    const qint64 now = NowMs();
    const qint64 elapsed = now - lastTick_;
    if (elapsed < Interval)
        return;
    const int lagCount = std::max<qint64>(1, elapsed / std::max(1, Interval));
    lastTick_ = now;

    ++tickCount_;
    const qint64 sinceMeasure = now - measureStart_;
    if (sinceMeasure >= 1000) {
        tickRate_ = static_cast<int>(std::nearbyint(tickCount_ * 1000.0 / sinceMeasure));
        tickCount_ = 0;
        measureStart_ = now;
    }
    RunHandler([&] {
        if (OnTimer)
            OnTimer(lagCount);
    });
}
