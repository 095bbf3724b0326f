#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/VBlankClock.h"

// The frame timer. It ticks from the application's idle step: a zero-interval Qt timer fires whenever
// the event queue is empty, nested modal loops included, and the tick itself is paced by presenting
// the frame (which waits for the vertical blank).
class TDXTimer : public QObject {
    Q_OBJECT
public:
    explicit TDXTimer(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    int Interval = 1;        // milliseconds at least between ticks
    bool ActiveOnly = true;  // ticking pauses while the application is inactive

    std::function<void(int lagCount)> OnTimer;
    std::function<void()> OnActivate;    // the application became active
    std::function<void()> OnDeactivate;  // the application became inactive

    // Ticks per second, measured over stretches of at least a second; 0 until the first measurement.
    int TickRate() const { return tickRate_; }

    // One idle step: delivers a tick if one is due. Exposed so tests can step the timer by hand.
    void IdleStep();

    // True while the idle step is armed (enabled, and the application active where ActiveOnly).
    bool Ticking() const { return idle_.isActive(); }

private:
    void ApplicationStateChanged(Qt::ApplicationState state);
    void UpdateIdle();
    qint64 NowMs();

    QTimer idle_;
    bool enabled_ = false;
    bool appActive_ = false;
    qint64 lastTick_ = 0;
    qint64 measureStart_ = 0;
    int tickCount_ = 0;
    int tickRate_ = 0;
};
