#include "platform/app/Application.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include "platform/app/DisplayOpening.h"
#include "platform/app/FrameLog.h"

TApplication* Application = nullptr;

namespace {
// Runs before the base class opens the display, so a display that cannot be opened gets a clear message.
int& BeforeOpeningTheDisplay(int& argc)
{
    BeginDisplayOpening();
    return argc;
}
}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(BeforeOpeningTheDisplay(argc), argv)
{
    EndDisplayOpening();
    Application = this;
    FrameLog::Install(*this);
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
    return false;
}

void TApplication::ShowException(const std::exception& error)
{
    QString message = QString::fromLocal8Bit(error.what());
    if (!message.endsWith('.'))
        message += '.';
    ++errorBoxDepth_;
    if (reporter_) {
        reporter_(Title, message);
    } else {
        QMessageBox::critical(activeWindow(), Title, message);
    }
    --errorBoxDepth_;
}

void ShowAndPaintNow(QWidget* window, int timeoutMs)
{
    window->show();
    QElapsedTimer waited;
    waited.start();
    const QWindow* handle = window->windowHandle();
    QTimer wake;  // ends the last wait when the window system never maps the window
    wake.start(timeoutMs);
    while (handle && !handle->isExposed() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (handle && handle->isExposed()) {
        window->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // sends the picture on its way
    }
}

bool TApplication::Active() const
{
    return applicationState() == Qt::ApplicationActive;
}
