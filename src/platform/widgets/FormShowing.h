// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class QEventLoop;
class QWidget;

// How the game's forms are shown: centred on the screen the first time they show, and, shown modally,
// until they are closed or hidden; closing one only hides it. Watches its form's events, so forms of
// any widget class share it.
class TFormShowing : public QObject {
public:
    explicit TFormShowing(QWidget* form);
    ~TFormShowing() override;

    // Shows the form modally over the window that opened it (by default the one in front) and returns
    // once it is closed or hidden. A form already open without modality is hidden first.
    void ShowModal(QWidget* opener = nullptr);
    bool Modal() const { return modalLoop_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    bool placed_ = false;
    QEventLoop* modalLoop_ = nullptr;
};
