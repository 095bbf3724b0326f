// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/InfoForm.h"

#include "platform/widgets/Background.h"
#include "platform/widgets/ColorButton.h"
#include "platform/widgets/FormFont.h"

namespace {
// Builds the frame that derived windows fill: the base constructor makes the panel and background,
// and the derived one adds its contents and asks for the close button.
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
    // Needs the fixed size set above, since rect() is the window's current area.
    Panel1->setGeometry(rect());
    Bkgrnd = new TBackground(Panel1);
}

TInfoForm::~TInfoForm() = default;

void TInfoForm::MakeCloseButton(const QRect& place)
{
    // Until a derived constructor calls this, CloseBTN stays null.
    CloseBTN = new TColor95Button(QStringLiteral("Done"), Panel1);
    CloseBTN->setFont(FormFont(15, true));
    CloseBTN->setGeometry(place);
    CloseBTN->OnClick = [this] { CloseBTNClick(); };
}

void TInfoForm::ShowModal()
{
    showing_.ShowModal();
}

void TInfoForm::CloseBTNClick()
{
    // Takes the same path as the window's close box, so both end a showing alike.
    close();
}
