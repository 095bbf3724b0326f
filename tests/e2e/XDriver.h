// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The test X server seen from outside, as a player sees it: xdotool presses keys and moves and clicks
// the mouse, xwininfo tells where windows are, import takes screenshots. Every call gives up after a
// few seconds.
class XDriver {
public:
    explicit XDriver(QString display) : display_(std::move(display)) {}

    // Runs a tool on the display; `ok` tells whether it ran and exited with 0. Returns its output.
    QString Run(const QString& program, const QStringList& arguments, bool* ok = nullptr,
                int timeoutMs = 5000) const;

    // The visible windows of a process whose title matches `title` in full.
    QStringList Windows(qint64 pid, const QRegularExpression& title) const;
    // Waits for such a window; empty when none shows within the time.
    QString WaitForWindow(qint64 pid, const QRegularExpression& title, int timeoutMs) const;
    // The same, waited for by xdotool itself (`search --sync`, its extended regular expression matched
    // against the title), so no window list is walked here: lighter on a loaded machine.
    QString WaitForTitle(qint64 pid, const QString& titlePattern, int timeoutMs) const;
    QString Title(const QString& window) const;
    // The window's inside (below its frame and title bar) in screen coordinates; empty when unknown.
    QRect Geometry(const QString& window) const;
    bool Viewable(const QString& window) const;
    QString ActiveWindow() const;

    // A left click at a point of the window's inside, the mouse moved there first as a hand would.
    void Click(const QString& window, QPoint at) const;
    void Keys(const QString& keys) const;
    void KeyDown(const QString& keys) const;
    void KeyUp(const QString& keys) const;
    void Type(const QString& text) const;

    // What the screen shows of a window; saved as PNG when `saveAs` is given.
    QImage Screenshot(const QString& window, const QString& saveAs = {}) const;

private:
    QString display_;
};

// Waits until a file exists; false when it does not within the time.
bool WaitForFile(const QString& path, int timeoutMs);
