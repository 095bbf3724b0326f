// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/MenuCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/app/Application.h"

// Builds two kinds of menu item: live commands, whose handler goes through RunHandler when
// triggered, and an Edit menu whose items are disabled as they are made. The menus own the
// actions, so the returned pointers last no longer than their menu.
QAction* AddMenuCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut,
                        std::function<void()> handler)
{
    QAction* action = menu->addAction(text);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The action is also the connection's context, so the handler and the captured pointer go when
    // the action does.
    QObject::connect(action, &QAction::triggered, action, [action, handler = std::move(handler)] {
        // Qt flips the mark before it emits triggered. An unchecked item arrives here checked and
        // is unchecked again, so the handler sees the state from before the click.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        RunHandler(handler);
    });
    return action;
}

namespace {
QAction* AddGrey(QMenu* menu, const QString& text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}
}  // namespace

TEditMenu AddGreyEditMenu(QMenuBar* bar)
{
    TEditMenu edit{};
    edit.Menu = bar->addMenu(QStringLiteral("&Edit"));
    edit.Undo = AddGrey(edit.Menu, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit.Menu->addSeparator();
    edit.Cut = AddGrey(edit.Menu, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    edit.Copy = AddGrey(edit.Menu, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    edit.Paste = AddGrey(edit.Menu, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_P));
    edit.Delete = AddGrey(edit.Menu, QStringLiteral("&Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    return edit;
}
