// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/MenuColours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

// Recolours a menu bar through its own palette: a copy is taken, eight colour roles are
// overwritten in three colour groups, and the copy is set back, so other roles keep their values.
// Both functions write the same eight roles, so calling one fully replaces the colours set by the
// other.
void UseStandardMenuColours(QWidget* menuBar)
{
    // The application's palette for this class of widget, which the colours of the window around
    // the bar do not affect.
    const QPalette standard = QApplication::palette(menuBar);
    QPalette palette = menuBar->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                                     QPalette::Highlight, QPalette::HighlightedText, QPalette::Base, QPalette::Text})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, standard.color(group, role));
    menuBar->setPalette(palette);
    menuBar->setAutoFillBackground(true);
}

void UseDarkMenuColours(QWidget* menuBar)
{
    const QColor background(0x1E, 0x1E, 0x1E), text(0xE6, 0xE6, 0xE6), disabledText(0x9A, 0x9A, 0x9A);
    const QColor chosen(0x2F, 0x4F, 0x7F);  // white on it: 8.2:1
    QPalette palette = menuBar->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the Disabled group gets the dimmer text; Inactive matches Active, so the bar keeps
        // its colours when its window loses the focus.
        const QColor& writing = group == QPalette::Disabled ? disabledText : text;
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            palette.setColor(group, role, background);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, writing);
        palette.setColor(group, QPalette::Highlight, chosen);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    menuBar->setPalette(palette);
    menuBar->setAutoFillBackground(true);
}
