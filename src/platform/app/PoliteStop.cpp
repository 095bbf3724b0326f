#include "platform/app/PoliteStop.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int PoliteSignals[] = {SIGTERM, SIGINT, SIGHUP};

int wakeRead = -1;
int wakeWrite = -1;
std::atomic<bool> stopping = false;
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Only async-signal-safe calls here.
void OnPoliteSignal(int number)
{
    if (stopping.exchange(true)) {
        // Already closing: this one ends the program now, with the signal's own status.
        std::signal(number, SIG_DFL);
        ::raise(number);  // delivered as soon as the handler returns and unblocks it
        return;
    }
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    errno = savedErrno;
}
}  // namespace

void StopPolitelyOnSignals(std::function<void()> stop)
{
    if (wakeRead < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;  // the signals keep their default: stopping still works, only without the save
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    auto* notifier = new QSocketNotifier(wakeRead, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [stop = std::move(stop)] {
        char bytes[16];
        while (::read(wakeRead, bytes, sizeof bytes) > 0) {
        }
        stop();
    });

    struct sigaction action {};
    action.sa_handler = OnPoliteSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int number : PoliteSignals)
        sigaddset(&action.sa_mask, number);  // one handler at a time decides first or second
    for (int number : PoliteSignals)
        ::sigaction(number, &action, nullptr);
}

void CommitWhenTheSessionSaves(std::function<void()> commit)
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [commit = std::move(commit)](QSessionManager&) { commit(); });
}
