#include "platform/FrameLog.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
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

void WriteLine(const char* what)
{
    // Unbuffered lines: the measuring script ends the program with a signal, and nothing may be lost.
    std::fprintf(logFile, "%s %lld\n", what, RealTimeNs());
    std::fflush(logFile);
}

// Notes the moment the first window's first paint has been handed to the window system.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window()->isVisible()) {
                seen_ = true;
                // The timer fires once the paint has been flushed to the window.
                QTimer::singleShot(0, [this] {
                    WriteLine("shown");
                    qApp->removeEventFilter(this);
                });
            }
        }
        return false;
    }

private:
    bool seen_ = false;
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
    WriteLine("present");
}
