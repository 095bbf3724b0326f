// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// A window's menu bar in the desktop's standard menu colours, whatever colour the window itself has:
// otherwise the bar takes the window's background (the menu window's dark grey) under black text.
void UseStandardMenuColours(QWidget* menuBar);

// A menu bar that suits a dark full screen: light grey text on near-black, the text's contrast well above
// 4.5:1 (enabled 14:1, disabled 5.9:1), the chosen item in a muted blue. The bar's menus keep theirs.
void UseDarkMenuColours(QWidget* menuBar);
