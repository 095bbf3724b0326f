#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/Application.h"

QStringList& RecordedErrors()
{
    static QStringList errors;
    return errors;
}

void InstallTestErrorRecorder()
{
    Application->SetErrorReporter([](const QString& caption, const QString& message) {
        RecordedErrors().append(caption + ": " + message);
    });
}

void ProcessEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}
