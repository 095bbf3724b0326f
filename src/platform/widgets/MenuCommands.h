// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// A menu command: its handler runs with errors reported in the error box. A checkable command's handler
// sets its mark itself (Qt's flip on a click is undone first), so a command refused leaves it as it was.
QAction* AddMenuCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut,
                        std::function<void()> handler);

// The Edit menu the game's windows show for the look of a desktop program: its items are always grey.
// Paste shows Ctrl+P too, but being disabled it leaves the key to a command that has it.
struct TEditMenu {
    QMenu* Menu;
    QAction* Undo;
    QAction* Cut;
    QAction* Copy;
    QAction* Paste;
    QAction* Delete;
};
TEditMenu AddGreyEditMenu(QMenuBar* bar);
