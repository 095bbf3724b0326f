#include "platform/app/FrameLog.h"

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

// The frames' lines are handed to the file half a second's worth at a time: a write per frame would add
// its own cost to what is being measured. The file is flushed when the program ends, also when a
// signal ends it politely, as the measuring script does.
constexpr int PresentsPerFlush = 30;
int unflushedPresents = 0;

void WriteLine(const char* what, bool flush)
{
    std::fprintf(logFile, "%s %lld\n", what, RealTimeNs());
    if (flush)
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
                    WriteLine("shown", true);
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
    const bool flush = ++unflushedPresents >= PresentsPerFlush;
    if (flush)
        unflushedPresents = 0;
    WriteLine("present", flush);
}
