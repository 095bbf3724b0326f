// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/FormShowing.h"

#include <QEvent>
#include <QEventLoop>
#include <QWidget>

#include "platform/widgets/ModalShowing.h"
#include "platform/widgets/WindowPlacement.h"

// Handles a form from outside by filtering its events: the first Show places it, and a Close ends
// the nested loop ShowModal waits in. ShowModally sets modalLoop_ through a reference and clears
// it once the loop ends, so non-null means a modal showing is running.
TFormShowing::TFormShowing(QWidget* form) : form_(form)
{
    form_->installEventFilter(this);
}

TFormShowing::~TFormShowing()
{
    if (modalLoop_)
        modalLoop_->quit();
}

void TFormShowing::ShowModal(QWidget* opener)
{
    ShowModally(form_, modalLoop_, opener);
}

bool TFormShowing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_) {
        if (event->type() == QEvent::Show && !placed_) {
            placed_ = true;
            CentreOnScreen(form_);
        } else if (event->type() == QEvent::Close && modalLoop_) {
            modalLoop_->quit();  // a modal showing ends with the form's closing
        }
    }
    // Neither event is swallowed, so the form still handles its own show and close.
    return QObject::eventFilter(watched, event);
}
