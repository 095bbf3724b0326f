// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <optional>

// Keeps the desktop's screen saver from starting while asked to, through the freedesktop.org
// ScreenSaver interface on the session bus (org.freedesktop.ScreenSaver Inhibit and UnInhibit): a game
// played with a pad alone gives the desktop no key or mouse movement to see. Without a session bus, or
// without that service on it, it does nothing, quietly. Lets go when it is destroyed.
class TScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    explicit TScreenSaverInhibitor(QString reason, QObject* parent = nullptr);
    ~TScreenSaverInhibitor() override;

    // Asks for the inhibition or lets it go; the bus is called only when this changes. The calls do
    // not wait for the answer, so a frame is never held up by the bus.
    void SetInhibited(bool on);
    bool Wanted() const { return wanted_; }
    // True while the desktop has granted an inhibition that was not let go yet.
    bool Held() const { return cookie_.has_value(); }

private:
    void Ask();
    void LetGo(bool wait);

    void TakeAnswer(class QDBusPendingCallWatcher* answered);

    QString reason_;
    bool wanted_ = false;
    class QDBusPendingCallWatcher* asking_ = nullptr;  // an Inhibit call on its way
    std::optional<uint> cookie_;
};
