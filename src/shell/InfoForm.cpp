// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/InfoForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include "platform/widgets/WindowPlacement.h"
#include "platform/widgets/Background.h"
#include "platform/widgets/ColorButton.h"
#include "platform/widgets/FormFont.h"
#include "platform/widgets/ModalShowing.h"

namespace {
const QColor DarkGrey(64, 64, 64);
}

TInfoForm::TInfoForm(const QString& caption, QSize clientSize, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);  // fitted to its contents
    setAttribute(Qt::WA_QuitOnClose, false);  // only the menu window's closing ends the program
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DarkGrey);
    setPalette(palette);
    setAutoFillBackground(true);

    Panel1 = new QWidget(this);
    Panel1->setGeometry(rect());
    Bkgrnd = new TBackground(Panel1);
}

TInfoForm::~TInfoForm()
{
    if (modalLoop_)
        modalLoop_->quit();
}

void TInfoForm::MakeCloseButton(const QRect& place)
{
    CloseBTN = new TColor95Button(QStringLiteral("Done"), Panel1);
    CloseBTN->setFont(FormFont(15, true));
    CloseBTN->setGeometry(place);
    CloseBTN->OnClick = [this] { CloseBTNClick(); };
}

void TInfoForm::ShowModal()
{
    ShowModally(this, modalLoop_);
}

void TInfoForm::CloseBTNClick()
{
    close();
}

void TInfoForm::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TInfoForm::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window; a modal showing ends with it.
    if (modalLoop_)
        modalLoop_->quit();
    event->accept();
}
