// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>

class QWidget;

// A window's position, size and state, kept while the window is full screen and put back afterwards.
class TWindowPlacement {
public:
    void Store(const QWidget* window);
    // Puts the stored placement back, if one was stored, and forgets it.
    void Restore(QWidget* window);
    bool Stored() const { return stored_; }

private:
    bool stored_ = false;
    QRect normalGeometry_;
    bool maximized_ = false;
};

// Centres a window on the screen's work area by its frame (title bar and borders included), as it is shown
// for the first time. Until the window manager has framed the window its frame is not known, so the frame
// of a window of the program already on the screen stands in for it, and the window is centred again by
// its own frame as soon as that is known (unless it has been moved meanwhile).
void CentreOnScreen(QWidget* window);
// The same, but placed clear of a rectangle of the screen: centred across it just below it, or just above
// it where there is no room below; centred on the screen when the rectangle is empty.
void PlaceClearOf(QWidget* window, const QRect& clear);
