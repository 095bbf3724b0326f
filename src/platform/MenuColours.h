// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// A window's menu bar in the desktop's standard menu colours, whatever colour the window itself has:
// otherwise the bar takes the window's background (the menu window's dark grey) under black text.
void UseStandardMenuColours(QWidget* menuBar);
