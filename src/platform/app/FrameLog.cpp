// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/FrameLog.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
std::FILE* logFile = nullptr;

long long RealTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The frames' lines are handed to the file half a second's worth at a time: a write per frame would add
// its own cost to what is being measured. The file is flushed when the program ends, also when a
// signal ends it politely, as the measuring script does.
constexpr int PresentsPerFlush = 30;
int unflushedPresents = 0;

void WriteLine(const char* what, bool flush, const char* detail = nullptr)
{
    if (detail)
        std::fprintf(logFile, "%s %lld %s\n", what, RealTimeNs(), detail);
    else
        std::fprintf(logFile, "%s %lld\n", what, RealTimeNs());
    if (flush)
        std::fflush(logFile);
}

// Notes the moment the first window's first paint has been handed to the window system ("shown"), and
// that of every other window's first paint ("window <ns> <title>"), so that the time from a click to the
// window it opens can be measured from outside.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->window()->isVisible() || painted_.contains(widget->window()))
            return false;
        // A window is drawn where nobody sees it while the window manager maps it (platform/app/DrawAhead):
        // until it is exposed, no picture of it reaches the screen.
        const QWindow* handle = widget->window()->windowHandle();
        if (!handle || !handle->isExposed())
            return false;
        QWidget* window = widget->window();
        painted_.append(window);
        const bool first = painted_.size() == 1;
        // The timer fires once the paint has been flushed to the window.
        QTimer::singleShot(0, [first, title = window->windowTitle().toLocal8Bit()] {
            if (first)
                WriteLine("shown", true);
            else
                WriteLine("window", true, title.constData());
        });
        return false;
    }

private:
    QList<QPointer<QWidget>> painted_;
};
}  // namespace

void FrameLog::Install(QApplication& app)
{
    const char* path = std::getenv("KELVARI_FRAME_LOG");
    if (!path || !*path || logFile)
        return;
    logFile = std::fopen(path, "a");
    if (!logFile)
        return;
    enabled = true;
    app.installEventFilter(new FirstPaintWatch(&app));
}

void FrameLog::WritePresent()
{
    const bool flush = ++unflushedPresents >= PresentsPerFlush;
    if (flush)
        unflushedPresents = 0;
    WriteLine("present", flush);
}
