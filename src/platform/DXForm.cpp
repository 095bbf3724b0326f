#include "platform/DXForm.h"

#include <QGuiApplication>
#include <QPointer>
#include <QShowEvent>
#include <QWindow>

#include "platform/Application.h"

TDXForm::TDXForm(QWidget* parent)
    : QMainWindow(parent)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TDXForm::FocusWindowChanged);
}

void TDXForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TDXForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormHide(); });
}

static bool IsModal(QWindow* w)
{
    return w && w->modality() != Qt::NonModal;
}

void TDXForm::FocusWindowChanged(QWindow* focus)
{
    if (!focus)
        return;  // another program took the focus: the program's windows keep their roles
    QWindow* previous = lastFocus_.data();  // null when it was a box that has been destroyed
    lastFocus_ = focus;
    QWindow* mine = windowHandle();
    if (!mine || previous == focus)
        return;
    if (focus == mine && previous && !IsModal(previous))
        RunHandler([this] { FormActivate(); });
    else if (previous == mine && !IsModal(focus))
        RunHandler([this] { FormDeactivate(); });
}
