// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include "platform/widgets/FormShowing.h"

class TBackground;
class TColor95Button;

// What the help and about windows share: a dark grey window of a fixed size, one panel filling it with a
// tiled starfield background, a "Done" button, and two ways of being shown. Opened without modality the
// window stays open until "Done" or the close box hide it; shown modally, the other windows wait until it
// is closed. It is centred on the screen the first time it is shown.
class TInfoForm : public QWidget {
    Q_OBJECT
public:
    TInfoForm(const QString& caption, QSize clientSize, QWidget* parent = nullptr);
    ~TInfoForm() override;

    QWidget* Panel1;
    TBackground* Bkgrnd;
    TColor95Button* CloseBTN = nullptr;

    // Shows the window modally and returns once it is closed again. A window already open without
    // modality is hidden first.
    Q_INVOKABLE void ShowModal();
    bool Modal() const { return showing_.Modal(); }

    // "Done" and the close box: hides the window, or ends its modal showing.
    void CloseBTNClick();

protected:
    // Adds the "Done" button at its place on the panel.
    void MakeCloseButton(const QRect& place);

private:
    TFormShowing showing_{this};
};
