// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>


// A window of the game with the application's own idea of activation: it is activated or deactivated
// only when the focus moves between it and another non-modal window of the program. A modal box opened
// over it, one of its menus opening and closing, or a switch to another program and back, raises neither.
class TDXForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TDXForm(QWidget* parent = nullptr);

    // Shows the visible window anew where the window system gives the focus only to a window that
    // appears (a Wayland compositor: a program cannot move the focus itself). A window going full screen
    // or back there would otherwise leave the focus wherever the compositor put it. Neither the show and
    // hide handlers nor the activation handlers see it: for the game it is the same window all along.
    void TakeFocusBack();

protected:
    virtual void FormShow() {}
    virtual void FormHide() {}
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FocusWindowChanged(QWindow* focus);
    void ShowAnew();
    QPointer<QWindow> lastFocus_;  // the program's last focused window, kept across other programs
    bool showingAnew_ = false;      // hidden and shown again to take the focus back
    QTimer focusWait_;
    int showAnewLeft_ = 0;          // how often it may be, so a compositor's choice never makes it flicker on
    bool focusComingBack_ = false;  // until then the focus moves are not changes of window
};
