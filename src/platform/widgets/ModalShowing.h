// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QEventLoop;
class QWidget;

// A window's modal showing: shows it application-modal and returns once it is hidden or closed. While it
// runs, `loop` points to the nested event loop, which the window quits when it hides or closes.
// A window already open without modality is hidden first, since a visible window cannot turn modal.
// While shown it is a child (transient) of the window that opened it, by default the one in front, so
// that the window system gives the focus back to that window when it closes (Wayland compositors do
// nothing else).
void ShowModally(QWidget* window, QEventLoop*& loop, QWidget* opener = nullptr);
