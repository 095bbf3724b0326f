// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/app/VBlankClock.h"

// The frame timer. It ticks from the application's idle step: a zero-interval Qt timer fires whenever
// the event queue is empty, nested modal loops included, and the tick itself is paced by presenting
// the frame (which waits for the vertical blank).
class TDXTimer : public QObject {
    Q_OBJECT
public:
    explicit TDXTimer(QObject* parent = nullptr);
    ~TDXTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    int Interval = 1;        // milliseconds at least between ticks
    bool ActiveOnly = true;  // ticking pauses while the application is inactive

    std::function<void(int lagCount)> OnTimer;
    std::function<void()> OnActivate;    // the application became active
    std::function<void()> OnDeactivate;  // the application became inactive
    std::function<void()> OnSwitched;    // the timer was switched on or off

    // Ticks per second, measured over stretches of at least a second; 0 until the first measurement.
    int TickRate() const { return tickRate_; }

    // One idle step: delivers a tick if one is due. Exposed so tests can step the timer by hand.
    void IdleStep();

    // True while the idle step is armed (enabled, no menu open, and the application active where ActiveOnly).
    bool Ticking() const { return idle_.isActive(); }

    // True while a menu of the program is open: no tick runs, and the time spent there is no lag.
    bool HeldByMenu() const { return heldSince_ >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplicationStateChanged(Qt::ApplicationState state);
    void UpdateIdle();
    void MenuShownOrHidden();
    qint64 NowMs();

    QTimer idle_;
    bool enabled_ = false;
    bool appActive_ = false;
    qint64 lastTick_ = 0;
    qint64 measureStart_ = 0;
    int tickCount_ = 0;
    int tickRate_ = 0;
    qint64 heldSince_ = -1;  // when the open menu began to hold the ticks; -1 while none is open
};
