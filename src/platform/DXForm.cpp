#include "platform/DXForm.h"

#include <QApplication>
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

static bool IsPopup(const QWindow* w)
{
    const Qt::WindowType type = w->type();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// A menu, or any other popup or tooltip, is part of the window it belongs to: the focus it takes while it
// is open never leaves that window.
static QWindow* OwnerOf(QWindow* w)
{
    for (int depth = 0; w && IsPopup(w) && depth < 16; ++depth) {
        QWindow* owner = w->transientParent();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == w && widget->parentWidget()) {
                owner = widget->parentWidget()->window()->windowHandle();
                break;
            }
        }
        if (!owner)
            break;
        w = owner;
    }
    return w;
}

void TDXForm::FocusWindowChanged(QWindow* focus)
{
    if (!focus)
        return;  // another program took the focus: the program's windows keep their roles
    focus = OwnerOf(focus);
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
