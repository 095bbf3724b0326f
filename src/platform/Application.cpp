/*
 * Passes Qt events on to their receivers and turns an exception that escapes a handler into an
 * error message, so the event loop carries on.
 */
#include "platform/Application.h"

#include <QMessageBox>
#include <QWidget>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    // An event whose handler threw is reported to Qt as not handled.
    return false;
}

void TApplication::ShowException(const std::exception& error)
{
    QString message = QString::fromLocal8Bit(error.what());
    if (!message.endsWith('.'))
        message += '.';
    // A depth rather than a flag: the message box runs its own event loop, where another exception
    // can open a second box.
    ++errorBoxDepth_;
    if (reporter_) {
        reporter_(Title, message);
    } else {
        QMessageBox::critical(activeWindow(), Title, message);
    }
    --errorBoxDepth_;
}

bool TApplication::Active() const
{
    return applicationState() == Qt::ApplicationActive;
}
